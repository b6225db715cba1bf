/*
 * Fills, places and animates the tooltip of an evolution node, and decides when a node's red dot
 * is lit. Show copies the record, writes the texts, refreshes the layout and only then positions
 * the tooltip, because the arrow needs the final height. Opening and closing are two routines that
 * share _elapsed as their progress, so one is stopped before the other starts. The button hands
 * the stored record to the manager, which does the buying.
 */
#include "ui/screens/EvolutionTooltip.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Dna.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSystem.h"
#include "ui/framework/LocalizedText.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using ItemViews::SetActive;
using ItemViews::SetText;

namespace {
// A small overshoot on opening, a plain shrink on closing.
float OpenCurve(float t) {
  // The curve starts at 0 and ends at 1. With c at 1.7 it peaks at about 1.10 near t = 0.58, so
  // the tooltip swells a tenth past its size before settling.
  const float c = 1.7f;
  const float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

void DnaTooltip::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
  // Read once, before an animation has touched the scale. SetScale multiplies this value, so
  // repeated openings do not add up.
  _restingScale = GetGameObject().GetTransform().LocalScale();
}

void DnaTooltip::OnClick() {
  if (_hasData && _manager != nullptr) _manager->OnClick(_data);
}

void DnaTooltip::SetScale(float s) {
  GetGameObject().GetTransform().SetLocalScale(
      {_restingScale.x * s, _restingScale.y * s, _restingScale.z * s});
}

float DnaTooltip::GetTooltipHeight(const DnaPopupData::DnaInfo& data) {
  SetActive(_buttonArea, data.unlocked && !data.levelUp);
  auto* rect = _rect.Get();
  return rect != nullptr ? rect->LocalRect().height : 0;
}

void DnaTooltip::Show(const DnaPopupData::DnaInfo& data, TooltipAlignment alignment,
                      Gui::RectTransform& target, float offset) {
  _data = data;
  _hasData = true;
  SetText(_name, Localization::Get(data.name));
  SetText(_desc, Localization::Get(data.desc));
  SetText(_ability, data.ability);
  // Every currency other than Gold gets the dna sprite.
  const char* sprite = data.currencyType == CurrencyType::Gold ? "\"gold\"" : "\"dna\"";
  if (auto* cost = _currencyValue.Get()) {
    cost->SetText(FormatText("<sprite name={0}>x {1}", sprite, data.currencyValue));
    cost->SetColor(data.enableLevelUp ? Engine::Color::White() : Engine::Color{1, 0, 0, 1});
  }
  SetActive(_buttonArea, data.unlocked && !data.levelUp);
  GetGameObject().SetActive(true);
  // The anchor point beside the target, in the target's own space; the tooltip hangs below it
  // when the point lies below the target's centre, else stands on it.
  Gui::UiSystem::Refresh();
  const Engine::Rect r = target.LocalRect();
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  Engine::Vector3 anchor{cx, cy, 0};
  switch (alignment) {
    case TooltipAlignment::Top:
      anchor = {cx, r.y + r.height + offset, 0};
      break;
    case TooltipAlignment::Bottom:
      anchor = {cx, r.y + offset, 0};
      break;
    case TooltipAlignment::Right:
      anchor = {r.x + r.width + offset, cy, 0};
      break;
    case TooltipAlignment::Left:
      anchor = {r.x + offset, cy, 0};
      break;
  }
  // Left and Right anchor at the centre height, so they count as not below and the tooltip stands
  // on the point. For a target from y -50 to 50 and an offset of 10, Top anchors at y 60 and the
  // pivot is the bottom edge.
  const bool below = anchor.y < cy;
  if (auto* rect = _rect.Get()) {
    rect->SetPivot({0.5f, below ? 1.0f : 0.0f});
    rect->GetTransform().SetPosition(target.GetTransform().TransformPoint(anchor));
    if (auto* arrow = _arrow.Get()) {
      arrow->GetTransform().SetLocalScale({1, below ? -1.0f : 1.0f, 1});
      arrow->SetAnchoredPosition({0, below ? rect->LocalRect().height : 6.0f});
    }
  }
  // Both routines write _elapsed and the scale, so neither may still run when a new opening
  // starts.
  StopCoroutine(_hideAnim);
  StopCoroutine(_showAnim);
  _showAnim = StartCoroutine(Open(), Engine::RoutineSegment::RealtimeUpdate);
}

void DnaTooltip::Hide(bool showAnimation) {
  StopCoroutine(_showAnim);
  if (!GetGameObject().ActiveSelf()) return;
  if (!showAnimation) {
    StopCoroutine(_hideAnim);
    GetGameObject().SetActive(false);
    return;
  }
  StopCoroutine(_hideAnim);
  _hideAnim = StartCoroutine(Close(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine DnaTooltip::Open() {
  _elapsed = 0;
  while (_elapsed < 1) {
    // At the default _animSpeed of 6, going from 0 to 1 takes a sixth of a second. The clamp keeps
    // a long frame from running past the end of the curve.
    _elapsed = std::min(1.0f, _elapsed + Engine::Time::unscaledDeltaTime() * _animSpeed);
    SetScale(OpenCurve(_elapsed));
    co_await Engine::Wait::NextFrame();
  }
  SetScale(1);
}

Engine::Routine DnaTooltip::Close() {
  // Counts down from wherever the opening stopped: at 0.5 only half the closing time is left.
  while (_elapsed > 0) {
    _elapsed = std::max(0.0f, _elapsed - Engine::Time::unscaledDeltaTime() * _animSpeed);
    SetScale(_elapsed);
    co_await Engine::Wait::NextFrame();
  }
}

void NotifyDnaItem::Set(int32_t idx) {
  _idx = idx;
}

void NotifyDnaItem::Notify(NotifyType type) {
  if (type != NotifyType::All && type != NotifyType::Currency) return;
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  const auto* node = network != nullptr ? network->data().dna().GetItemInfo(_idx) : nullptr;
  // Without a network instance or a node for _idx the dot keeps its last state.
  if (node == nullptr) return;
  // Despite its name, cost is the player's entry for the currency the node needs, and its value is
  // the amount held.
  const auto* cost = network->data().currency().GetCurrencyInfo(node->needCurrencyType);
  NotifyHandler::Set(RedDotType::LevelUp);
  Show(!node->levelUp && cost != nullptr &&
       node->EnableLevelUp(network->data().dna(), network->data().user().level(), cost->value));
}

}  // namespace Ostrelvane::UI
