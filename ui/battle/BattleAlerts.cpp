// The battle's overlays that inform rather than ask: the alert banner, the effect list of a
// challenge phase and the first battle's control hint.
#include <algorithm>
#include <cmath>

#include "core/SoundManager.h"
#include "data/GameMode.h"
#include "data/Option.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "tables/TableConstraints.h"
#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/ControlTutorialPopup.h"
#include "ui/battle/PanelHelpers.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {

using PanelHelpers::ObjectOf;
using PanelHelpers::SetShown;

// --- the alert banner -------------------------------------------------------------------------------

void BattleAlertPopup::Show(const std::string& alertTextId) {
  _alertTextId = alertTextId;
  if (auto* text = _alertText.Get()) text->SetText(LocalizedText::Get(alertTextId));
  UIPanel::Show();
  // Without this an earlier Bounce would keep writing the label's scale beside the new one and
  // hide the new banner at its own, earlier end.
  StopCoroutine(_bounce);
  StopCoroutine(_sound);
  _soundsPlayed = 0;
  _bounce = StartCoroutine(Bounce());
  if (_option == nullptr || _option->sfx) _sound = StartCoroutine(AlertSound());
}

void BattleAlertPopup::Hide() {
  UIPanel::Hide();
  // Puts the label back to rest, as a hide can come in the middle of a bounce.
  SetLabelScale(INIT_SCALE);
}

void BattleAlertPopup::OnDisable() {
  StopCoroutine(_bounce);
  StopCoroutine(_sound);
}

void BattleAlertPopup::SetLabelScale(Engine::Vector3 scale) {
  if (auto* label = _labelTransform.Get()) label->GetTransform().SetLocalScale(scale);
}

Engine::Routine BattleAlertPopup::Bounce() {
  float e = 0;
  SetLabelScale(INIT_SCALE);
  for (;;) {
    auto frame = Engine::Wait::NextFrame();
    co_await frame;
    // Tested before this frame's time is added, so the frame that reaches the duration is still
    // drawn and the banner hides on the next one. Hiding stops this same routine through
    // OnDisable, so nothing but the return follows it.
    if (e >= Table::Constraints::BATTLE_ALERT_DURATION) {
      Hide();
      co_return;
    }
    e += Engine::Time::deltaTime();
    // _animSpeed stretches or squeezes the curve, not the time on screen. The clamp keeps the
    // scale between the two constants even where the curve overshoots: 0.5 gives 1 + 0.2 * 0.5 =
    // 1.1 in x and y.
    const float a = std::clamp(_labelAnimCurve.Evaluate(e * _animSpeed), 0.0f, 1.0f);
    SetLabelScale(INIT_SCALE + (TARGET_SCALE - INIT_SCALE) * a);
  }
}

Engine::Routine BattleAlertPopup::AlertSound() {
  for (int32_t i = 0; i < ALERT_SOUND_COUNT; ++i) {
    // No wait before the first sound, so the three fall at about 0, 1.5 and 3 seconds.
    if (i > 0) {
      auto wait = Engine::Wait::Seconds(ALERT_SOUND_INTERVAL);
      co_await wait;
    }
    // Counted even when there is no sound manager to play it.
    ++_soundsPlayed;
    if (auto* sound = SoundManager::Verify() ? SoundManager::Instance() : nullptr)
      sound->Play(SoundType::Sfx, ALERT_SOUND);
  }
}

// --- the effect list --------------------------------------------------------------------------------

void BattleEffectInfoItem::Set(const std::string& icon, const std::string& name, const std::string& desc) {
  if (auto* image = _icon.Get()) image->SetSprite(Gui::Sprite::Named(icon));
  // The colour tag wraps the name alone; the description keeps the text's own colour.
  if (auto* text = _description.Get())
    text->SetText("<color=#0BFF00>" + LocalizedText::Get(name) + "</color> : " + LocalizedText::Get(desc));
}

void BattleEffectInfoPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null for another type instead of throwing, so unsuitable
  // data shows an empty list.
  const auto* effects = std::any_cast<BattleEffects>(&data);
  _effects = effects != nullptr ? *effects : BattleEffects{};
  SetShown(ObjectOf(_closeText), false);
  if (auto* close = _close.Get()) close->SetInteractable(false);
  _closable = false;
  size_t count = 0;
  for (const auto& entry : _effects) {
    const BattleEffectType type = entry.first;
    // The map runs in key order, so effects with the highest keys are the ones dropped. With 3
    // rows and 5 effects, the warning names the fourth and the break skips the fifth as well.
    if (count >= _items.size()) {
      Engine::Log::Warning("Battle", "the effect list has {} rows: effect {} is left out", _items.size(),
                           static_cast<int>(type));
      break;
    }
    const Data::GameMode::BattleEffectInfo* info = nullptr;
    if (_gameMode != nullptr) {
      const auto& infos = _gameMode->battleEffectInfo();
      if (const auto it = infos.find(type); it != infos.end()) info = &it->second;
    }
    if (auto* item = _items[count].Get()) {
      if (info != nullptr)
        item->Set(info->icon, info->name, info->desc);
      else
        item->Set("", "", "");
    }
    ++count;
  }
  // Rows are filled first and all hidden before the panel shows; Reveal turns on the first
  // `count`, so rows left from a longer list stay hidden.
  ShowRows(_items.size(), false);
  SetCallback(std::move(callback));
  UIPanel::Show();
  // A reveal left from an earlier showing would otherwise unlock the close button too early for
  // this one.
  StopCoroutine(_reveal);
  if (GetGameObject().ActiveInHierarchy())
    _reveal = StartCoroutine(Reveal(count), Engine::RoutineSegment::RealtimeUpdate);
}

void BattleEffectInfoPopup::ShowRows(size_t count, bool shown) {
  for (size_t i = 0; i < count && i < _items.size(); ++i) SetShown(ObjectOf(_items[i]), shown);
}

Engine::Routine BattleEffectInfoPopup::Reveal(size_t count) {
  for (size_t i = 0; i < count; ++i) {
    SetShown(ObjectOf(_items[i]), true);
    // The wait also follows the last row, so three rows unlock the close after at least 3 * 0.075
    // + 0.75 = 0.975 seconds, and an empty list after 0.75.
    auto wait = Engine::Wait::RealSeconds(ROW_INTERVAL);
    co_await wait;
  }
  auto wait = Engine::Wait::RealSeconds(CLOSE_DELAY);
  co_await wait;
  SetShown(ObjectOf(_closeText), true);
  if (auto* close = _close.Get()) close->SetInteractable(true);
  _closable = true;
}

// Nothing closes it before its reveal has ended, a tap beside it included.
void BattleEffectInfoPopup::Close() {
  if (!_closable || !IsShow()) return;
  // Cleared before the panel closes, so a second call during or after the close returns at the
  // test above.
  _closable = false;
  ShowRows(_items.size(), false);
  UIPanel::Close();
}

void BattleEffectInfoPopup::OnDisable() {
  StopCoroutine(_reveal);
}

// --- the control hint -------------------------------------------------------------------------------

void ControlTutorialPopup::OnEnable() {
  if (auto* text = _description.Get()) text->SetText(LocalizedText::Get("battle_006"));
  // Stopping first keeps a single pair of routines running, however often the hint is enabled.
  StopCoroutine(_move);
  StopCoroutine(_flicker);
  _move = StartCoroutine(Move(), Engine::RoutineSegment::RealtimeUpdate);
  _flicker = StartCoroutine(Flicker(), Engine::RoutineSegment::RealtimeUpdate);
}

void ControlTutorialPopup::OnDisable() {
  StopCoroutine(_move);
  StopCoroutine(_flicker);
}

// Traces an ellipse that starts and ends at _startPos, with its centre _scale.x to one side. With
// a scale of (100, 50), a quarter turn is offset by (100, 50) and a half turn by (200, 0). The
// second loop mirrors x, so both together draw a figure eight lying on its side.
Engine::Vector2 ControlTutorialPopup::FingerPosition(float theta, bool secondLoop) const {
  const float x = _scale.x - _scale.x * std::cos(theta);
  return {_startPos.x + (secondLoop ? -x : x), _startPos.y + _scale.y * std::sin(theta)};
}

Engine::Routine ControlTutorialPopup::Move() {
  float theta = 0;
  bool secondLoop = false;
  for (;;) {
    if (auto* finger = _finger.Get()) finger->SetAnchoredPosition(FingerPosition(theta, secondLoop));
    auto frame = Engine::Wait::NextFrame();
    co_await frame;
    theta += Engine::Time::unscaledDeltaTime() * _speed;
    if (theta > TWO_PI) {
      // Subtracting a turn instead of resetting to zero keeps the overshoot, so the speed stays
      // even. Both loops meet at _startPos, so the change of side makes no jump.
      theta -= TWO_PI;
      secondLoop = !secondLoop;
    }
  }
}

Engine::Routine ControlTutorialPopup::Flicker() {
  constexpr Engine::Color OPAQUE{1, 1, 1, 1};
  constexpr Engine::Color CLEAR{1, 1, 1, 0};
  float t = 0;  // within one cycle: up for a second, down for a second
  for (;;) {
    // A triangle wave from 0 to 1 and back. It measures how far the text has faded: the hint
    // starts opaque, is clear at FLICKER_SECONDS, and at one and a half times that is half faded,
    // 2 - 1.5 = 0.5.
    const float e = t < FLICKER_SECONDS ? t / FLICKER_SECONDS : 2 - t / FLICKER_SECONDS;
    if (auto* text = _description.Get()) text->SetColor(Engine::Color::Lerp(OPAQUE, CLEAR, e));
    auto frame = Engine::Wait::NextFrame();
    co_await frame;
    // The wrap keeps t below two spans even after a long frame, which holds the fade within 0 and
    // 1.
    t = std::fmod(t + Engine::Time::unscaledDeltaTime(), 2 * FLICKER_SECONDS);
  }
}

}  // namespace Ostrelvane::UI
