// The battle HUD: top bar, wave slider, experience and boss gauges, alert banner.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tables/TableConstraints.h"
#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/ExpGuageBar.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/UIHpGuageBar.h"
#include "ui/battle/WaveSlider.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
namespace {

void SetText(Engine::Ref<Gui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

void SetFill(Engine::Ref<Gui::Slider>& slider, float value, float max) {
  if (auto* s = slider.Get()) s->SetNormalizedValue(max > 0 ? std::clamp(value / max, 0.0f, 1.0f) : 0.0f);
}

}  // namespace

void GameTopMenu::Awake() {
  if (auto* pause = _pauseButton.Get())
    pause->OnClick().Subscribe([this] {
      if (_manager != nullptr) _manager->OnPause(true);
    });
  if (auto* fast = _fastForwardToggle.Get())
    fast->OnValueChanged().Subscribe([this](bool on) { OnFastForward(on); });
  ShowWaveTime();
}

void GameTopMenu::Initialize(GameModeType gameMode, float waveStartTime, float waveEndTime,
                             IGameTopMenuUIManager* manager) {
  _gameMode = gameMode;
  _waveTime = waveStartTime;
  _waveEndTime = waveEndTime;
  _manager = manager;
  _pauseWaveTime = false;
  ShowWaveTime();
}

void GameTopMenu::Update() {
  if (_pauseWaveTime) return;
  _waveTime += Engine::Time::deltaTime();
  ShowWaveTime();
}

void GameTopMenu::ShowWaveTime() {
  const auto second = static_cast<int32_t>(std::max(0.0f, _waveTime));
  if (second == _shownSecond) return;
  _shownSecond = second;
  SetText(_waveTimeText, fmt::format("{:02}:{:02}", second / 60, second % 60));
}

void GameTopMenu::SetCurrency(int32_t value) {
  _currency = value;
  SetText(_currencyText, std::to_string(value));
}

void GameTopMenu::SetKillCount(int32_t value) {
  _killCount = value;
  SetText(_killCountText, std::to_string(value));
}

void GameTopMenu::PauseWaveTime() {
  _pauseWaveTime = true;
}

void GameTopMenu::ResumeWaveTime() {
  _pauseWaveTime = false;
}

void GameTopMenu::AddBattleEffect(BattleEffectType type, const std::string& icon, const std::string& text) {
  _battleEffects[type] = {icon, text};
  ShowBattleEffects();
}

void GameTopMenu::UpdateBattleEffect(BattleEffectType type, const std::string& text) {
  auto it = _battleEffects.find(type);
  if (it == _battleEffects.end()) return;
  it->second.text = text;
  ShowBattleEffects();
}

void GameTopMenu::ShowBattleEffects() {
  std::string line;
  for (const auto& [type, effect] : _battleEffects) {
    if (!line.empty()) line += "  ";
    line += effect.text.empty() ? effect.icon : effect.icon + " " + effect.text;
  }
  SetText(_battleEffectText, line);
}

void GameTopMenu::ActiveTopButton(bool active) {
  if (auto* pause = _pauseButton.Get()) pause->GetGameObject().SetActive(active);
  if (auto* fast = _fastForwardToggle.Get()) fast->GetGameObject().SetActive(active);
}

void GameTopMenu::OnFastForward(bool on) {
  if (_manager != nullptr) _manager->SetInitTimeScale(on ? Table::Constraints::FAST_FORWARD_SPEED : 1.0f);
}

void WaveSlider::Initialize(float totalTime, const std::vector<float>& bossWaves) {
  _totalTime = totalTime;
  _bossWaves = bossWaves;
  _time = 0;
  std::string marks;
  for (float wave : bossWaves)
    marks += fmt::format("{}{}", marks.empty() ? "Boss waves " : ", ", static_cast<int32_t>(wave));
  SetText(_bossText, marks);
  SetFill(_slider, 0, _totalTime);
}

void WaveSlider::SetWaveProgress(float time) {
  _time = time;
  SetFill(_slider, time, _totalTime);
}

void ExpGuageBar::SetLevel(int32_t level, int32_t maxValue, bool levelUp) {
  _level = level;
  _maxValue = maxValue;
  if (!levelUp) _value = 0;
  Refresh();
}

void ExpGuageBar::AddValue(int32_t value) {
  _value += value;
  Refresh();
}

void ExpGuageBar::Show() {
  GetGameObject().SetActive(true);
}

void ExpGuageBar::Refresh() {
  SetText(_levelText, fmt::format("Lv.{}", _level + 1));
  SetFill(_slider, static_cast<float>(_value), static_cast<float>(_maxValue));
}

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

void BattleAlertPopup::Show(const std::string& alertTextId) {
  _alertTextId = alertTextId;
  SetText(_text, LocalizedText::Get(alertTextId));
  UIPanel::Show();
  StopCoroutine(_hide);
  _hide = StartCoroutine(HideLater());
}

Engine::Routine BattleAlertPopup::HideLater() {
  co_await Engine::Wait::Seconds(Table::Constraints::BATTLE_ALERT_DURATION);
  Hide();
}

}  // namespace Ostrelvane::UI
