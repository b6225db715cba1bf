#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/ScreenButton.h"

namespace Ostrelvane::UI {

// The battle's control panel ("ScreenController"): the stick, the avoid (dash) button and the
// special-skill button, whose delays the game mode sets, and the special button's first reveal.
class ScreenController : public Engine::Component {
 public:
  static constexpr float REVEAL_GROW_SECONDS = 0.3f;
  static constexpr float REVEAL_HOLD_SECONDS = 1.3f;
  static constexpr float REVEAL_MOVE_SECONDS = 1.25f;
  static constexpr float REVEAL_SCALE = 2.0f;

  void SetAvoidInterval(float interval);
  void SetSpecialSkillInterval(float interval);
  void ShowSpecialSkillButton(bool show);
  // The special button grows in the middle of the panel, then flies to its place; run it on real
  // time while the battle is paused.
  Engine::Routine FirstShowSpecialSkillButton();

  [[nodiscard]] float avoidInterval() const noexcept;
  [[nodiscard]] float specialSkillInterval() const noexcept;

  // Template fields.
  Engine::Ref<ScreenButton> _avoidButton;
  Engine::Ref<ScreenButton> _specialSkillButton;
  Engine::Ref<Gui::RectTransform> _specialSkillRect;
  Engine::Ref<Gui::RectTransform> _specialSkillTargetPos;

 private:
  // The special button back in its slot, centred.
  void DockSpecialSkillButton();
};

}  // namespace Ostrelvane::UI
