#include "platform/engine/Object.h"

namespace Engine {
namespace Detail {

std::vector<ObjectSlot>& ObjectSlots() {
  static std::vector<ObjectSlot> slots;
  return slots;
}

static std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

}  // namespace Detail

Object::Object() {
  auto& slots = Detail::ObjectSlots();
  auto& free = Detail::FreeSlots();
  if (!free.empty()) {
    _slot = free.back();
    free.pop_back();
  } else {
    _slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[_slot].object = this;
  _generation = slots[_slot].generation;
}

Object::~Object() {
  auto& slots = Detail::ObjectSlots();
  slots[_slot].object = nullptr;
  ++slots[_slot].generation;
  Detail::FreeSlots().push_back(_slot);
}

}  // namespace Engine
