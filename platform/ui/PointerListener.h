#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

namespace Gui {

// Raises the pointer events that reach its object (press, hold each frame, release, click) for
// code that is not a widget. Handlers run inside the pointer routing at frame start.
class PointerListener : public Engine::Component, public IPointerTarget {
 public:
  Engine::Event<const PointerEventData&>& Down() noexcept { return _down; }
  Engine::Event<const PointerEventData&>& Up() noexcept { return _up; }
  Engine::Event<const PointerEventData&>& Clicked() noexcept { return _click; }
  Engine::Event<const PointerEventData&>& Held() noexcept { return _hold; }

  [[nodiscard]] uint32_t Handles() const noexcept override {
    return IPointerTarget::Down | IPointerTarget::Up | Click | Hold;
  }
  void OnPointerDown(const PointerEventData& e) override { _down.Raise(e); }
  void OnPointerUp(const PointerEventData& e) override { _up.Raise(e); }
  void OnPointerClick(const PointerEventData& e) override { _click.Raise(e); }
  void OnPointerHold(const PointerEventData& e) override { _hold.Raise(e); }

 private:
  Engine::Event<const PointerEventData&> _down, _up, _click, _hold;
};

}  // namespace Gui
