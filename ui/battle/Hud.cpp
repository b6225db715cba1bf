// The battle HUD: top bar, wave slider, experience and boss gauges, alert banner.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/battle/ExpGuageBar.h"
#include "ui/battle/UIHpGuageBar.h"
#include "ui/battle/WaveSlider.h"

namespace Ostrelvane::UI {
namespace {

void SetText(Engine::Ref<Gui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

// The slider gets a share from 0 to 1: 30 of 120 fills 0.25, and 150 of 100 stays at 1. A maximum
// of 0 or less gives an empty bar and avoids the division.
void SetFill(Engine::Ref<Gui::Slider>& slider, float value, float max) {
  if (auto* s = slider.Get()) s->SetNormalizedValue(max > 0 ? std::clamp(value / max, 0.0f, 1.0f) : 0.0f);
}

}  // namespace

void WaveSlider::Initialize(int32_t totalTime, const std::vector<int32_t>& /*bossWaves*/) {
  _totalTime = totalTime;
  if (auto* s = _waveSlider.Get()) {
    s->_minValue = 0;
    s->_maxValue = static_cast<float>(totalTime);
    s->SetValue(0, false);
  }
}

void WaveSlider::SetWaveProgress(int32_t time) {
  if (auto* s = _waveSlider.Get()) s->SetValue(static_cast<float>(time), false);
}

// LevelUpEffect paints over the fill colour, so the template's own colour is kept here for
// SetLevel to restore.
void ExpGuageBar::Awake() {
  if (auto* fill = _fillImage.Get()) _initialColor = fill->GetColor();
}

// Both effects stop first, since a running one would write its colour or fill over the reset. The
// new maximum is set before SetShown, which divides by it. Levels count from 0 here and from 1 on
// screen: level 0 reads "1".
void ExpGuageBar::SetLevel(int32_t level, int32_t maxValue, bool /*levelUp*/) {
  _levelUpEffect.Stop();
  _fillEffect.Stop();
  if (auto* fill = _fillImage.Get()) fill->SetColor(_initialColor);
  _currentValue = 0;
  _currentMaxValue = static_cast<float>(maxValue);
  SetShown(0);
  SetText(_levelText, std::to_string(level + 1));
}

// _currentValue may grow past the maximum; only the drawn bar is capped. Reaching the maximum
// starts the colour cycle, which goes on until SetLevel ends it or a further AddValue restarts it.
void ExpGuageBar::AddValue(float value) {
  _currentValue += value;
  if (_currentMaxValue <= 0 || _currentValue >= _currentMaxValue) {
    _levelUpEffect.Stop();
    // An empty colour list must not start the effect, which takes its index modulo the list's
    // size.
    if (!_levelUpColorEffects.empty())
      _levelUpEffect = StartCoroutine(LevelUpEffect(), Engine::RoutineSegment::RealtimeUpdate);
  }
  _fillEffect.Stop();
  if (_guageEffect.Get() != nullptr)
    _fillEffect = StartCoroutine(FillEffect(), Engine::RoutineSegment::RealtimeUpdate);
}

void ExpGuageBar::Show() {
  GetGameObject().SetActive(true);
}

void ExpGuageBar::Hide() {
  GetGameObject().SetActive(false);
}

// A maximum of 0 or less (a level that needs nothing) shows the bar empty.
void ExpGuageBar::SetShown(float value) {
  _shownValue = value;
  SetFill(_guage, value, _currentMaxValue);
}

// Starts from what the bar shows, not from the last total, so quick gains join without a jump:
// with 3 shown on the way to 5, a gain of 4 runs on from 3 to 9.
Engine::Routine ExpGuageBar::FillEffect() {
  const float start = _shownValue;
  float e = 0;
  while (e < 1) {
    e += Engine::Time::unscaledDeltaTime() * _addExpEffectSpeed;
    const float c = std::clamp(e, 0.0f, 1.0f);
    if (auto* marker = _guageEffect.Get())
      marker->SetAnchoredPosition(Engine::Vector2::Lerp(FLICKER_EFFECT_START_POS, FLICKER_EFFECT_END_POS, c));
    SetShown(start + c * (_currentValue - start));
    co_await Engine::Wait::NextFrame();
  }
}

// Never ends by itself. Each colour blends into the next and the last into the first, so three
// colours go 0 to 1, 1 to 2, 2 to 0. Unscaled time keeps it moving while game time stands still.
Engine::Routine ExpGuageBar::LevelUpEffect() {
  const size_t n = _levelUpColorEffects.size();
  for (size_t i = 0;; i = (i + 1) % n) {
    float e = 0;
    while (e < 1) {
      e += Engine::Time::unscaledDeltaTime() * COLOR_STEPS_PER_SECOND;
      if (auto* fill = _fillImage.Get())
        fill->SetColor(Engine::Color::Lerp(_levelUpColorEffects[i], _levelUpColorEffects[(i + 1) % n],
                                           std::clamp(e, 0.0f, 1.0f)));
      co_await Engine::Wait::NextFrame();
    }
  }
}

// The raw value is stored, while the text cuts fractions and shows no negative health: -5 of 100
// reads "0/100".
void UIHpGuageBar::SetHealth(float newValue, float maxValue) {
  _health = newValue;
  _maxHealth = maxValue;
  SetFill(_slider, newValue, maxValue);
  SetText(_text, fmt::format("{}/{}", static_cast<int64_t>(std::max(0.0f, newValue)),
                             static_cast<int64_t>(maxValue)));
}

void UIHpGuageBar::Hide() {
  GetGameObject().SetActive(false);
}

}  // namespace Ostrelvane::UI
