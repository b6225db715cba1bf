/*
 * Holds each runtime's list of layer names and decides which of two renderers is drawn first.
 * IndexOf turns a name into its position in the list, and DrawsBefore compares such positions
 * before anything else. Set replaces the list and raises the version, which tells holders of an
 * index to look it up again.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"

namespace Render {
namespace {
// A runtime's layers start as those set while no runtime existed.
struct State {
  std::vector<std::string> names{"Default"};
  int32_t fallback = 0;
  uint32_t version = 1;
  std::unordered_set<std::string> warned;
  State() = default;
  explicit State(Engine::Runtime&) : State(Engine::RuntimeService<State>::Detached()) {}
};
State& S() {
  return Engine::RuntimeService<State>::GetOrDetached();
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  auto& s = S();
  // Keeps the list from being empty, so that names[fallback] exists.
  if (names.empty()) names.emplace_back("Default");
  s.names = std::move(names);
  auto it = std::find(s.names.begin(), s.names.end(), "Default");
  // With {"Back", "Default", "Front"} the fallback is 1.
  s.fallback = it == s.names.end() ? 0 : static_cast<int32_t>(it - s.names.begin());
  s.version += 1;
  // A name still missing from the new list warns once more.
  s.warned.clear();
}

// The reference is to the live list: a later Set changes its contents and invalidates iterators
// into it.
const std::vector<std::string>& SortingLayers::Names() {
  return S().names;
}

int32_t SortingLayers::IndexOf(std::string_view name) {
  auto& s = S();
  for (size_t i = 0; i < s.names.size(); ++i)
    if (s.names[i] == name) return static_cast<int32_t>(i);
  // emplace reports true only on the first insertion of a name, which limits the warning to one.
  if (s.warned.emplace(name).second)
    Engine::Log::Warning("Render", "sorting layer \"{}\" is not configured; it sorts as \"{}\"", name,
                         s.names[static_cast<size_t>(s.fallback)]);
  return s.fallback;
}

uint32_t SortingLayers::Version() noexcept {
  return S().version;
}

bool DrawsBefore(const SortKey& a, const SortKey& b, bool sortByY) noexcept {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (sortByY && a.y != b.y) return a.y > b.y;
  return a.creation < b.creation;
}

}  // namespace Render
