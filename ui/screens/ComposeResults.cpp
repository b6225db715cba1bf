/*
 * Shows what composing produced: one result with before and after values, the details of a
 * possible result, or a grid of many results revealed one by one, plus the spinning effect that
 * comes before the grid. Each popup unpacks its data from a std::any whose type must match exactly
 * what the caller passed. The two animations are coroutines, and each stops its earlier run before
 * starting again.
 */
#include "ui/screens/ComposeResults.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "core/Localization.h"
#include "core/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using ItemViews::SetText;

namespace {
void PlaySfx(int32_t idx) {
  // Without a sound manager the call does nothing, and the popups carry on silently.
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, idx);
}
}  // namespace

void ItemComposeResultItem::Set(const ComposeResultInfo::ResultInfo& data) {
  SetText(_title, data.title);
  SetText(_currentValue, std::to_string(data.currentValue));
  SetText(_nextValue, std::to_string(data.nextValue));
}

void ItemComposeResultPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null on a type mismatch. The popup then still opens and
  // plays its sound, with its fields left as they were.
  if (const auto* info = std::any_cast<ComposeResultInfo>(&data)) {
    if (auto* item = _item.Get()) item->Set(info->item);
    SetText(_title, Localization::Get(info->name));
    if (auto* rows = _results.Get()) rows->Set<ItemComposeResultItem>(info->resultInfos);
  }
  PlaySfx(SOUND);
  UIPanel::ShowData(data, std::move(callback));
}

void ItemComposeResultInfoPopup::ShowData(const std::any& data, Callback callback) {
  // Keeps the caller's pointer and not a copy, so the record has to live as long as the popup may
  // read it.
  if (const auto* record = std::any_cast<const ItemPopupData::ItemDetailInfo*>(&data)) _data = *record;
  if (_data != nullptr) {
    const auto& item = _data->item;
    Set(item.icon, item.slot, item.itemTypeIcon, item.gradeIcon, item.gradeCountSlot, item.gradeCount,
        _data->abilityType, _data->name, _data->desc, _data->grade);
  }
  ItemInfoPopup::ShowData(data, std::move(callback));
}

void ItemComposeResultInfoPopup::UpdateInfo() {
  if (_data == nullptr) return;
  SetLevel(_data->item.level, _data->maxLevel);
  SetStat(_data->abilityValue);
}

void ItemComposeResultInfoPopup::SetItemOptions() {
  if (_data == nullptr) return;
  // Emptied first, or reopening the popup would add the options to those of the previous item.
  _optionInfos.clear();
  for (const auto& option : _data->options) _optionInfos.emplace_back(option.icon, option.desc);
  ItemInfoPopup::SetItemOptions();
}

void ItemComposeAllResultPopup::ShowData(const std::any& data, Callback callback) {
  // Blocked until Reveal reaches its end, so the popup cannot be closed through this button
  // halfway.
  if (auto* close = _close.Get()) close->SetInteractable(false);
  UIPanel::ShowData(data, std::move(callback));
  std::vector<ItemPopupData::ItemInfo> items;
  if (const auto* list = std::any_cast<std::vector<ItemPopupData::ItemInfo>>(&data)) items = *list;
  // Highest grade first; equal grades keep the order they came in.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.grade > b.grade; });
  if (auto* presenter = _items.Get()) presenter->Set<ItemSlot>(items);
  // Two runs at once would hide and show the same children against each other.
  StopCoroutine(_reveal);
  _reveal = StartCoroutine(Reveal(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine ItemComposeAllResultPopup::Reveal() {
  auto* presenter = _items.Get();
  const int32_t n = presenter != nullptr ? presenter->GetCount() : 0;
  for (int32_t i = 0; i < n; ++i)
    if (auto* child = presenter->GetChild(i)) child->SetActive(false);
  for (int32_t i = 0; i < n; ++i) {
    PlaySfx(SOUND);
    if (auto* child = presenter->GetChild(i)) child->SetActive(true);
    // Also waits after the last item, so n items take n intervals before closing is possible. With
    // none, the button is enabled at once.
    co_await Engine::Wait::Seconds(REVEAL_INTERVAL);
  }
  if (auto* close = _close.Get()) close->SetInteractable(true);
}

void ItemComposeEffectPopup::ShowComposeEffect(const std::vector<ItemPopupData::ItemInfo>& composeInfo,
                                               std::function<void()> done) {
  // A run stopped here does not get to call its done.
  StopCoroutine(_playing);
  GetGameObject().SetActive(true);
  _playing = StartCoroutine(Play(composeInfo, std::move(done)), Engine::RoutineSegment::RealtimeUpdate);
}

// The parameters are taken by value, so they live in the coroutine's frame. References could
// dangle after the first co_await.
Engine::Routine ItemComposeEffectPopup::Play(std::vector<ItemPopupData::ItemInfo> infos,
                                             std::function<void()> done) {
  GetGameObject().SetActive(true);
  const int32_t n =
      std::min<int32_t>({MAX_SLOTS, static_cast<int32_t>(infos.size()), static_cast<int32_t>(_slots.size())});
  _shown = n;
  float radius = 150, angle = 0;
  constexpr float SPEED = 200;
  // Whole degrees: 4 slots sit 90 apart, 7 sit 51 apart. The check avoids dividing by zero.
  const int32_t apart = n > 0 ? 360 / n : 0;
  auto place = [&] {
    for (int32_t i = 0; i < n; ++i) {
      auto* slot = _slots[static_cast<size_t>(i)].Get();
      auto* rect = slot != nullptr ? slot->GetComponent<Gui::RectTransform>() : nullptr;
      if (rect == nullptr) continue;
      // Angle 0 is straight up and grows clockwise: slot 1 of 4 starts at 90 degrees, at (150, 0).
      const float a = (angle + static_cast<float>(apart * i)) * 3.14159265f / 180.0f;
      rect->SetAnchoredPosition({radius * std::sin(a), radius * std::cos(a)});
    }
  };
  for (size_t i = 0; i < _slots.size(); ++i)
    if (auto* slot = _slots[i].Get()) {
      slot->GetGameObject().SetActive(static_cast<int32_t>(i) < n);
      if (static_cast<int32_t>(i) < n) slot->Set(infos[i]);
    }
  place();
  co_await Engine::Wait::Seconds(0.5);
  while (angle < 150) {
    // Both change by 200 per second from 0 and 150, so the slots reach the centre as the turn
    // ends, after about 0.75 seconds. The clamp keeps a long frame from pushing the radius below
    // zero.
    angle += Engine::Time::unscaledDeltaTime() * SPEED;
    radius = std::max(0.0f, radius - Engine::Time::unscaledDeltaTime() * SPEED);
    place();
    co_await Engine::Wait::NextFrame();
  }
  for (auto& slot : _slots)
    if (auto* s = slot.Get()) s->GetGameObject().SetActive(false);
  co_await Engine::Wait::Seconds(0.75);
  // Comes about 2 seconds after the start (0.5 + 0.75 + 0.75), even with no slots to show.
  if (done) done();
  GetGameObject().SetActive(false);
}

}  // namespace Ostrelvane::UI
