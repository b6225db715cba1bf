#include "base/AliveMark.h"

#include <vector>

namespace Ostrelvane {

namespace {
// One table for the process: it holds only which marks live, no state of any world, and a slot
// is reused once its mark ends (its generation moves on, so old tokens stay dead).
struct Slots {
  std::vector<uint32_t> generation;  // odd while a mark holds the slot
  std::vector<uint32_t> free;
};
Slots& Table() {
  static auto* slots = new Slots;  // never freed: marks may end during static destruction
  return *slots;
}
}  // namespace

AliveMark::AliveMark() {
  Slots& t = Table();
  if (t.free.empty()) {
    _slot = static_cast<uint32_t>(t.generation.size());
    t.generation.push_back(1);
  } else {
    _slot = t.free.back();
    t.free.pop_back();
    ++t.generation[_slot];
  }
}

AliveMark::~AliveMark() {
  Slots& t = Table();
  ++t.generation[_slot];
  t.free.push_back(_slot);
}

void AliveMark::Renew() noexcept {
  // By two: the generation stays odd, as a held slot's is.
  Table().generation[_slot] += 2;
}

AliveToken AliveMark::Token() const noexcept {
  AliveToken token;
  token._slot = _slot;
  token._generation = Table().generation[_slot];
  return token;
}

bool AliveToken::Alive() const noexcept {
  const Slots& t = Table();
  return _slot < t.generation.size() && t.generation[_slot] == _generation;
}

}  // namespace Ostrelvane
