#include "platform/engine/Object.h"

namespace Engine {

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
  _generation = slots[_slot].generation;
}

Object::~Object() {
  auto& slots = _table->slots;
  assert(_slot < slots.size() && slots[_slot].object == this && "an object outlived its slot");
  slots[_slot].object = nullptr;
  ++slots[_slot].generation;
  _table->free.push_back(_slot);
}

}  // namespace Engine
