#pragma once

#include "battle/characters/Health.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Ostrelvane::UI {

// The boss health gauge ("BossGuage"): the health display of the boss that fights.
class UIHpGuageBar : public Engine::Component, public IHealthManager {
 public:
  void SetHealth(float newValue, float maxValue) override;
  void Hide();

  [[nodiscard]] float health() const noexcept { return _health; }
  [[nodiscard]] float maxHealth() const noexcept { return _maxHealth; }

  Engine::Ref<Gui::Slider> _slider;
  Engine::Ref<Gui::Text> _text;

 private:
  float _health = 0;
  float _maxHealth = 0;
};

}  // namespace Ostrelvane::UI
