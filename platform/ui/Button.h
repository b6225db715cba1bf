#pragma once
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace Gui {

// Raises OnClick when clicked while interactable. Handlers run inside the pointer routing (or
// inside Press); they may hide, show or destroy anything, this button included.
class Button : public Selectable {
 public:
  Engine::Event<>& OnClick() noexcept { return _onClick; }
  // Clicks it as a player would; false (and nothing raised) when not interactable.
  bool Press();

  [[nodiscard]] uint32_t Handles() const noexcept override { return Down | Up | Click; }
  void OnPointerClick(const PointerEventData&) override { Press(); }

 private:
  Engine::Event<> _onClick;
};

}  // namespace Gui
