#pragma once

namespace Engine {

class Component;

namespace Detail {

// For an engine system that keeps the live flags of its parts beside its own list of them, so
// that its pass need not read the components: told each time a component's IsActiveAndEnabled()
// turns false, and once when its IsDestroying() turns true (which may come while it is still
// active and enabled). Component::BecameActiveAndEnabled tells the other way. One watcher, null
// for none; it is code, the same for every world, and finds the world's list from the component.
// Nothing may be created, activated or destroyed inside.
using FlagsLeftHook = void (*)(Component&) noexcept;
inline FlagsLeftHook g_flagsLeft = nullptr;

inline void TellFlagsLeft(Component& c) noexcept {
  if (g_flagsLeft != nullptr) g_flagsLeft(c);
}

}  // namespace Detail
}  // namespace Engine
