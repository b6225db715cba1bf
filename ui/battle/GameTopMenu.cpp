/*
 * Drives the battle's top bar: a routine counts the wave time and writes clock and progress, while
 * setters fill in gold, kills and effect icons from outside. Awake wires the pause and
 * fast-forward buttons, which pass the player's wish on to the manager given to Initialize;
 * without a manager both leave the battle as it is. WaveClock advances _waveTime and SyncWaveTime
 * overwrites it, so each frame counts on from whatever was written last.
 */
#include "ui/battle/GameTopMenu.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"
#include "tables/TableConstraints.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {
namespace {

void Write(Engine::Ref<Gui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

void ShowObject(Engine::Ref<Engine::GameObject>& object, bool show) {
  if (auto* go = object.Get()) go->SetActive(show);
}

}  // namespace

// A comma goes before a digit when the digits from there on are a multiple of three: in 1234567
// that holds at index 1 (6 left) and 4 (3 left), giving "1,234,567". The test i > 0 keeps 123 from
// becoming ",123". Widening to long long comes before the absolute value because the lowest
// int32_t has no positive counterpart in 32 bits.
std::string GroupedCount(int32_t value) {
  if (value == 0) return "";
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

void BattleIcon::Initialzie(const std::string& iconName, const std::string& text) {
  if (auto* icon = _icon.Get()) icon->SetSprite(Gui::Sprite::Named(iconName));
  SetText(text);
}

void BattleIcon::SetText(const std::string& text) {
  Write(_text, text);
}

void GameTopMenu::Awake() {
  if (auto* pause = _pauseButton.Get()) pause->OnClick().Subscribe([this] { Pause(); });
  if (auto* fast = _fastForwardButton.Get()) fast->OnClick().Subscribe([this] { OnFastForward(); });
}

void GameTopMenu::Initialize(GameModeType gameMode, float waveStartTime, float waveEndTime,
                             IGameTopMenuUIManager* manager) {
  ShowObject(_currencyInfoObject, gameMode != GameModeType::Challenge);
  ShowObject(_countObject, gameMode != GameModeType::GoldMine);
  _waveStartTime = waveStartTime;
  _waveEndTime = waveEndTime;
  _gameTopMenuUIManager = manager;
  // A clock left from an earlier Initialize has to stop first, or two routines would both add the
  // frame time. The new one reads the start and end times set above.
  _clock.Stop();
  _clock = StartCoroutine(WaveClock());
  if (auto* level = _levelButton.Get()) level->GetGameObject().SetActive(false);
}

Engine::Routine GameTopMenu::WaveClock() {
  if (_waveStartTime > 0) co_await Engine::Wait::Seconds(_waveStartTime);
  const std::string label = LocalizedText::Get("info_133");
  // Counting starts from 0 only after the start delay, so a time synced during the delay is
  // dropped here.
  _waveTime = 0;
  while (_waveTime < _waveEndTime) {
    _waveTime += Engine::Time::deltaTime();
    ShowWaveTime(label);
    co_await Engine::Wait::NextFrame();
  }
}

void GameTopMenu::ShowWaveTime(const std::string& label) {
  // Fractions are cut, not rounded: 125.7 of 300 seconds reads "02:05" and 41%. Minutes don't roll
  // over into hours, so 3661 seconds read "61:01". An end time of 0 gives 0% instead of a division
  // by zero.
  const auto whole = static_cast<int32_t>(std::max(0.0f, _waveTime));
  Write(_time, fmt::format("{:02}:{:02}", whole / 60, whole % 60));
  const auto percent = _waveEndTime > 0 ? static_cast<int32_t>(_waveTime / _waveEndTime * 100) : 0;
  Write(_progress, fmt::format("{}: {}%", label, percent));
}

void GameTopMenu::ActiveTopButton(bool active) {
  if (auto* pause = _pauseButton.Get()) pause->SetInteractable(active);
  if (auto* fast = _fastForwardButton.Get()) fast->SetInteractable(active);
}

void GameTopMenu::SetCurrency(int32_t value) {
  Write(_currency, GroupedCount(value));
}

void GameTopMenu::SetKillCount(int32_t value) {
  Write(_killCount, GroupedCount(value));
}

void GameTopMenu::Pause() {
  if (_gameTopMenuUIManager != nullptr) _gameTopMenuUIManager->OnPause(true);
}

void GameTopMenu::PauseWaveTime() {
  ShowObject(_timeInfoObject, false);
  _clock.Pause();
}

void GameTopMenu::ResumeWaveTime() {
  ShowObject(_timeInfoObject, true);
  _clock.Resume();
}

void GameTopMenu::OnFastForward() {
  _fastForward = !_fastForward;
  if (_gameTopMenuUIManager == nullptr) return;
  const float speed = _fastForward ? Table::Constraints::FAST_FORWARD_SPEED : 1.0f;
  Write(_fastForwardText, fmt::format("x{}", speed));
  _gameTopMenuUIManager->SetInitTimeScale(speed);
}

void GameTopMenu::AddBattleEffect(BattleEffectType effectType, const std::string& iconName,
                                  const std::string& text) {
  BattleIcon* icon = nullptr;
  if (auto it = _battleIcons.find(effectType); it != _battleIcons.end()) icon = it->second.Get();
  // An entry whose icon no longer exists counts as missing too: a new icon is loaded and replaces
  // it in the map. A live icon is reused, so a repeated effect changes its picture and text
  // without adding a second one to the row.
  if (icon == nullptr) {
    auto* manager = Manager::Instance();
    icon = manager != nullptr ? manager->LoadUI<BattleIcon>(BATTLE_ICON_NAME, CANVAS) : nullptr;
    if (icon == nullptr) return;
    if (auto* row = _battleIconParent.Get()) icon->GetTransform().SetParent(&row->GetTransform(), false);
    _battleIcons[effectType] = icon;
  }
  icon->Initialzie(iconName, text);
}

void GameTopMenu::UpdateBattleEffect(BattleEffectType effectType, const std::string& text) {
  auto it = _battleIcons.find(effectType);
  if (it == _battleIcons.end()) return;
  if (auto* icon = it->second.Get()) icon->SetText(text);
}

}  // namespace Ostrelvane::UI
