#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Ostrelvane::UI {

// The battle level and the experience toward the next one ("ExpGuage"); the level shown is the
// battle level + 1. A gain sweeps a marker across the bar while the fill grows; a full bar cycles
// its colours until the next level is set. Both run on real time, so they play while the
// level-up choice holds the battle.
class ExpGuageBar : public Engine::Component {
 public:
  static constexpr Engine::Vector2 FLICKER_EFFECT_START_POS{-720, 0};
  static constexpr Engine::Vector2 FLICKER_EFFECT_END_POS{1360, 0};
  static constexpr float COLOR_STEPS_PER_SECOND = 10;

  void Show();
  void Hide();
  void AddValue(float value);
  // levelUp is kept for the callers; the fill always starts again from 0.
  void SetLevel(int32_t level, int32_t maxValue, bool levelUp);

  [[nodiscard]] float currentValue() const noexcept { return _currentValue; }
  [[nodiscard]] float currentMaxValue() const noexcept { return _currentMaxValue; }
  [[nodiscard]] bool levelUpEffect() const noexcept { return _levelUpEffect.IsRunning(); }

  void Awake() override;

  // Template fields.
  Engine::Ref<Gui::Slider> _guage;
  Engine::Ref<Gui::Image> _fillImage;
  Engine::Ref<Gui::RectTransform> _guageEffect;
  Engine::Ref<Gui::Text> _levelText;
  float _addExpEffectSpeed = 2;
  std::vector<Engine::Color> _levelUpColorEffects;

 private:
  Engine::Routine FillEffect();
  Engine::Routine LevelUpEffect();
  void SetShown(float value);

  Engine::Color _initialColor;
  float _currentValue = 0;
  float _currentMaxValue = 0;
  float _shownValue = 0;
  Engine::RoutineHandle _fillEffect;
  Engine::RoutineHandle _levelUpEffect;
};

}  // namespace Ostrelvane::UI
