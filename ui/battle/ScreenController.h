#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"

namespace Ostrelvane::UI {

// The on-screen dash and special-skill buttons ("ScreenController"). A press reaches the player
// through the input manager's dash and special values; after a press a button is usable again
// only after its interval (real seconds, so a pause does not shorten it).
class ScreenController : public Engine::Component {
 public:
  static constexpr float FIRST_SHOW_DELAY = 1.0f;  // real seconds before the first showing

  void SetAvoidInterval(float seconds) noexcept { _avoidInterval = seconds; }
  void SetSpecialSkillInterval(float seconds) noexcept { _specialSkillInterval = seconds; }
  void ShowSpecialSkillButton(bool show);
  // Shows the special-skill button the first time, after a short delay.
  Engine::Routine FirstShowSpecialSkillButton();

  [[nodiscard]] float avoidInterval() const noexcept { return _avoidInterval; }
  [[nodiscard]] float specialSkillInterval() const noexcept { return _specialSkillInterval; }

  void Awake() override;
  void Update() override;

  Engine::Ref<Gui::Button> _avoidButton;
  Engine::Ref<Gui::Button> _specialSkillButton;

 private:
  void OnAvoid();
  void OnSpecialSkill();

  float _avoidInterval = 0;
  float _specialSkillInterval = 0;
  float _avoidReadyAt = 0;  // real time at which the button is usable again
  float _specialReadyAt = 0;
  int32_t _releaseAvoid = 0;  // Update passes until a press is released
  int32_t _releaseSpecial = 0;
};

}  // namespace Ostrelvane::UI
