#include "platform/engine/Object.h"

#include <atomic>

namespace Engine {
namespace {

// Generations are unique across runtimes: a Ref kept past its runtime (in a static, say) then
// never matches an object of a later runtime that took the same slot number.
std::atomic<uint32_t> g_lastGeneration{0};

uint32_t NextGeneration() noexcept {
  uint32_t g = g_lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
  if (g == 0) g = g_lastGeneration.fetch_add(1, std::memory_order_relaxed) + 1;  // 0 marks a free slot
  return g;
}

}  // namespace

Object::Object() : _table(Detail::g_currentSlots) {
  auto& slots = _table->slots;
  auto& free = _table->free;
  if (!free.empty()) {
    _slot = free.back();
    free.pop_back();
  } else {
    _slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[_slot].object = this;
  slots[_slot].generation = NextGeneration();
  _generation = slots[_slot].generation;
}

Object::~Object() {
  auto& slots = _table->slots;
  assert(_slot < slots.size() && slots[_slot].object == this && "an object outlived its slot");
  slots[_slot].object = nullptr;
  slots[_slot].generation = 0;
  _table->free.push_back(_slot);
}

}  // namespace Engine
