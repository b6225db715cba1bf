/*
 * Runs a screen that lists upgrades in rows, each with a sample and sometimes a core, beside two
 * progress bars and a tooltip. BuildRows turns the game data into records, RefreshRows renews them
 * on later openings, and UpdateIndexes derives from them the positions that the bars and the
 * opening scroll use. A tap travels from DnaItem through DnaItemGroup to the popup, which shows
 * the tooltip; OnClick sends the purchase and updates the records from the reply. Initialize must
 * come before Show, as the rows are built from the data it stores.
 */
#include "ui/screens/EvolutionPopup.h"

#include <algorithm>
#include <cmath>

#include "data/Currency.h"
#include "data/Dna.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScrollRect.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Manager.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using DnaPopupData::DnaInfo;
using ItemViews::SetActive;
using ItemViews::SetSprite;
using ItemViews::SetText;

void DnaItem::Awake() {
  if (auto* b = _button.Get())
    b->OnClick().Subscribe([this] {
      // Before the first Set there is no record to report, and without a rect the tooltip has
      // nothing to point at.
      if (_hasData && _manager != nullptr && _rect) _manager->OnClick(_data.idx, _alignment, *_rect);
    });
}

void DnaItem::Set(const DnaInfo& data) {
  _data = data;
  _hasData = true;
  UpdateInfo();
}

void DnaItem::UpdateInfo() {
  if (!_hasData) return;
  // An upgrade not yet bought adds a suffix to its icon name, so "x" becomes "x_disable" and both
  // sprites have to exist.
  SetSprite(_icon, _data.levelUp ? _data.icon : _data.icon + "_disable");
  SetActive(_glowEffect, _data.levelUp);
  SetActive(_levelUpArrow, _data.enableLevelUp);
  SetActive(_disable, !_data.levelUp);
}

void DnaItemGroup::Set(const DnaPopupData::ItemInfo& data) {
  if (auto* sample = _sample.Get()) {
    sample->Set(data.sample);
    sample->SetManager(this);
  }
  if (auto* core = _core.Get(); core != nullptr && data.core) {
    core->Set(*data.core);
    core->SetManager(this);
  }
  // A reused view may still hold another row's core, so a row without one hides it.
  SetActive(_core, data.core.has_value());
  if (data.showLevel) SetText(_levelText, std::to_string(data.unlockLevel));
  SetSprite(_levelBackground, data.userLevel < data.unlockLevel ? LEVEL_BG_DISABLE_NAME : LEVEL_BG_NAME);
  SetActive(_level, data.showLevel);
  // Marks the player's own level: at level 7 the line shows on the labelled row that unlocks at 7,
  // not on those for 6 or 8.
  SetActive(_line, data.showLevel && data.userLevel == data.unlockLevel);
}

DnaItem* DnaItemGroup::GetItem(DnaType type) const {
  return type == DnaType::Sample ? _sample.Get() : type == DnaType::Core ? _core.Get() : nullptr;
}

void DnaItemGroup::OnClick(int32_t idx, TooltipAlignment alignment, Gui::RectTransform& target) {
  if (_manager != nullptr) _manager->OnShowTooltip(idx, alignment, target);
}

// The pointers are kept but not owned, so their objects must stay alive while the popup uses them;
// ReleaseNotify lets go of the notify manager earlier.
void DnaPopup::Initialize(Data::Dna* dna, Data::Currency* currency, Data::User* user,
                          INotifyManager* notifyManager) {
  _dna = dna;
  _currency = currency;
  _user = user;
  _notifyManager = notifyManager;
  _notifyListeners.clear();
  if (auto* list = _list.Get()) {
    list->SetBinder([this](Engine::GameObject& view, int32_t index) { BindRow(view, index); });
    list->OnMoved().Subscribe([this](Engine::Vector2) {
      // OnShowTooltip moves the list itself to bring a row into view; the flag keeps that movement
      // from closing the tooltip.
      if (!_showingTooltip) HideTooltip(true);
      UpdateCoreProgress();
    });
  }
}

void DnaPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _backgroundButton.Get())
    b->OnClick().Subscribe([this] {
      _showingTooltip = false;
      // Without this reset, the next tap on the same item would count as the tap that closes its
      // tooltip.
      _selectIdx = 0;
      HideTooltip(true);
    });
}

void DnaPopup::OnDisable() {
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
}

// Unregisters while the pointer is still set and then drops it; the other order would leave the
// badges registered.
void DnaPopup::ReleaseNotify() {
  OnDisable();
  _notifyManager = nullptr;
}

// Renews what depends on the player's level and currency. If a data source or the node is missing,
// the record keeps its old values.
void DnaPopup::RefreshRecord(DnaInfo& record) const {
  const auto* node = _dna != nullptr ? _dna->GetItemInfo(record.idx) : nullptr;
  if (node == nullptr || _currency == nullptr || _user == nullptr) return;
  const auto* cost = _currency->GetCurrencyInfo(node->needCurrencyType);
  record.unlocked = node->IsUnlock(*_dna, _user->level());
  record.enableLevelUp = cost != nullptr && node->EnableLevelUp(*_dna, _user->level(), cost->value);
}

// Makes one row per sample. A level group with samples A, B, C and a core gives three rows, and
// only C's carries the core and the level label.
void DnaPopup::BuildRows() {
  _itemInfos.clear();
  if (_dna == nullptr) return;
  auto record = [this](const Data::Dna::ItemInfo& node) {
    DnaInfo info{node.idx,
                 node.type,
                 node.name,
                 node.desc,
                 node.icon,
                 node.GetAbility(),
                 node.needCurrencyType,
                 "",
                 node.needCurrencyValue,
                 false,
                 false,
                 node.levelUp};
    if (const auto* cost = _currency != nullptr ? _currency->GetCurrencyInfo(node.needCurrencyType) : nullptr)
      info.currencyIcon = cost->icon;
    RefreshRecord(info);
    return info;
  };
  for (const auto& [level, group] : _dna->levelGroupInfos()) {
    for (size_t i = 0; i < group.samples.size(); ++i) {
      const auto* sample = group.samples[i];
      const bool last = i + 1 == group.samples.size();
      DnaPopupData::ItemInfo row;
      row.sample = record(*sample);
      row.unlockLevel = sample->unlockLevel;
      row.showLevel = sample->unlockLevel > 0 && last;
      if (last && group.core != nullptr) row.core = record(*group.core);
      row.userLevel = _user != nullptr ? _user->level() : 0;
      _itemInfos.push_back(std::move(row));
    }
  }
  // The indexes and bars read the rows as one sequence, so they are ordered by sample idx,
  // whatever order the groups came in.
  std::stable_sort(_itemInfos.begin(), _itemInfos.end(),
                   [](const auto& a, const auto& b) { return a.sample.idx < b.sample.idx; });
}

// Only records not yet bought get new flags, but the player's level is renewed on every row,
// because the label background depends on it.
void DnaPopup::RefreshRows() {
  for (auto& row : _itemInfos) {
    row.userLevel = _user != nullptr ? _user->level() : 0;
    if (!row.sample.levelUp) RefreshRecord(row.sample);
    if (row.core && !row.core->levelUp) RefreshRecord(*row.core);
  }
}

// With 10 rows and samples bought up to row 2, _lastSampleIndex is 3, the next to buy. With none
// bought it is 0, and once the last row is bought it becomes -1, meaning complete.
void DnaPopup::UpdateIndexes() {
  const auto rows = static_cast<int32_t>(_itemInfos.size());
  _lastSampleIndex = 0;
  for (int32_t i = 0; i < rows; ++i)
    if (_itemInfos[static_cast<size_t>(i)].sample.levelUp) _lastSampleIndex = i + 1;
  if (_lastSampleIndex == rows && rows > 0) _lastSampleIndex = -1;
  // Cores sit on some rows only. With cores on rows 2, 5 and 8 and the one on 2 bought, the result
  // is 5; with none bought it is 2, and after 8 it is -1.
  int32_t lastCore = -1;
  for (int32_t i = rows - 1; i >= 0; --i) {
    const auto& core = _itemInfos[static_cast<size_t>(i)].core;
    if (core && core->levelUp) {
      lastCore = i;
      break;
    }
  }
  _lastCoreIndex = -1;
  for (int32_t i = lastCore + 1; i < rows; ++i)
    if (_itemInfos[static_cast<size_t>(i)].core) {
      _lastCoreIndex = i;
      break;
    }
}

void DnaPopup::Show() {
  ManagedUIPanel::Show();
  if (_itemInfos.empty())
    BuildRows();
  else
    RefreshRows();
  UpdateIndexes();
  if (auto* list = _list.Get()) {
    list->SetCount(static_cast<int32_t>(_itemInfos.size()));
    list->JumpTo(0);
    list->RefreshItems();
  }
  // An earlier opening may still be waiting for its frame, so it is stopped before a new one
  // starts.
  StopCoroutine(_openRoutine);
  _openRoutine = StartCoroutine(OpenAtProgress(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine DnaPopup::OpenAtProgress() {
  co_await Engine::Wait::NextFrame();
  // Opens four rows before the next one to buy: index 10 scrolls to 6. Index 3 gives -1, which is
  // raised to 0, the first row.
  const int32_t k = _lastSampleIndex > 0 ? _lastSampleIndex - 4 : _lastSampleIndex;
  if (auto* list = _list.Get()) list->JumpTo(std::max(0, k));
  _shownProgress = -1;
  UpdateSampleProgress(false);
  // UpdateIndexes gives nothing below -1, so -2 differs from whatever it found and forces the core
  // bar to be set.
  _prevCoreIndex = -2;
  UpdateCoreProgress();
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::Currency);
}

void DnaPopup::UpdateSampleProgress(bool animate) {
  auto* slider = _sampleSlider.Get();
  if (slider == nullptr || _itemInfos.empty()) return;
  // All bought fills the bar; otherwise it reaches the row before the first one to buy.
  const float v = _lastSampleIndex < 0
                      ? 1.0f
                      : static_cast<float>(_lastSampleIndex - 1) / static_cast<float>(_itemInfos.size());
  if (animate && _shownProgress >= 0 && v != _shownProgress) {
    StopCoroutine(_sliderRoutine);
    _sliderRoutine = StartCoroutine(AnimateSlider(v), Engine::RoutineSegment::RealtimeUpdate);
  } else {
    // With 10 rows, index 3 gives 2 / 10 = 0.2. Index 0 gives -0.1, shown as 0; _shownProgress
    // keeps the negative value, so the next change sets the bar directly instead of easing it.
    slider->SetValue(std::max(v, 0.0f), false);
  }
  _shownProgress = v;
}

// Starts from the slider's present value, so a run that replaces another goes on from where that
// one stopped.
Engine::Routine DnaPopup::AnimateSlider(float to) {
  auto* slider = _sampleSlider.Get();
  if (slider == nullptr) co_return;
  const float from = slider->Value();
  float t = 0;
  while (t < 1) {
    // Four times the unscaled seconds makes the run a quarter of a second long, whatever the
    // game's time scale.
    t = std::min(1.0f, t + Engine::Time::unscaledDeltaTime() * 4);
    // Fetched again on each step, as the slider may be gone after a frame's wait.
    if (auto* s = _sampleSlider.Get()) s->SetValue(std::max(0.0f, from + (to - from) * t), false);
    co_await Engine::Wait::NextFrame();
  }
}

// List movement calls this too, so it leaves at once when the index is unchanged. With 10 rows,
// index 5 fills half the bar and -1 fills it all.
void DnaPopup::UpdateCoreProgress() {
  if (_lastCoreIndex == _prevCoreIndex) return;
  _prevCoreIndex = _lastCoreIndex;
  auto* slider = _coreSlider.Get();
  if (slider == nullptr || _itemInfos.empty()) return;
  const float v =
      _lastCoreIndex < 0 ? 1.0f : static_cast<float>(_lastCoreIndex) / static_cast<float>(_itemInfos.size());
  slider->SetValue(std::max(0.0f, v), false);
}

void DnaPopup::BindRow(Engine::GameObject& view, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_itemInfos.size())) return;
  auto* group = view.GetComponent<DnaItemGroup>();
  if (group == nullptr) return;
  view.SetName("DnaItemGroup" + std::to_string(index));
  group->Set(_itemInfos[static_cast<size_t>(index)]);
  group->SetManager(this);
  if (auto* sample = group->GetItem(DnaType::Sample))
    if (auto* badge = sample->GetGameObject().GetComponentInChildren<NotifyDnaItem>(true)) {
      badge->Set(_itemInfos[static_cast<size_t>(index)].sample.idx);
      // A view can return for another row with the same badge. It is listed once, and
      // unregistering before registering keeps it from being registered twice.
      if (std::find(_notifyListeners.begin(), _notifyListeners.end(), badge) == _notifyListeners.end())
        _notifyListeners.push_back(badge);
      if (_notifyManager != nullptr) {
        _notifyManager->UnRegister(badge);
        _notifyManager->Register(badge);
      }
    }
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::Currency);
}

// The pointer leads into _itemInfos, so it must not be kept across BuildRows. *row is written only
// on a hit.
DnaInfo* DnaPopup::FindRecord(int32_t idx, int32_t* row) {
  for (size_t i = 0; i < _itemInfos.size(); ++i) {
    auto& r = _itemInfos[i];
    DnaInfo* hit = r.sample.idx == idx ? &r.sample : r.core && r.core->idx == idx ? &*r.core : nullptr;
    if (hit == nullptr) continue;
    if (row != nullptr) *row = static_cast<int32_t>(i);
    return hit;
  }
  return nullptr;
}

void DnaPopup::HideTooltip(bool animate) {
  if (auto* tooltip = _tooltip.Get()) tooltip->Hide(animate);
}

void DnaPopup::Hide() {
  _showingTooltip = false;
  _selectIdx = 0;
  HideTooltip(false);
  ManagedUIPanel::Hide();
}

void DnaPopup::OnShowTooltip(int32_t idx, TooltipAlignment alignment, Gui::RectTransform& target) {
  // Loaded on first use and hidden at once, so it does not show before its row is in view.
  if (!_tooltip) {
    _tooltip = Manager::Instance()->LoadUI<DnaTooltip>(DNA_TOOLTIP_PATH, TOOLTIP_CANVAS);
    if (auto* tooltip = _tooltip.Get()) {
      tooltip->SetManager(this);
      tooltip->Hide(false);
    }
  }
  auto* tooltip = _tooltip.Get();
  if (tooltip == nullptr) return;
  // A second tap on the same item closes its tooltip; 0 stands for no selection.
  if (idx == _selectIdx) {
    _selectIdx = 0;
    _showingTooltip = false;
    tooltip->Hide(true);
    return;
  }
  int32_t row = 0;
  DnaInfo* record = FindRecord(idx, &row);
  if (record == nullptr) return;
  _selectIdx = idx;
  _showingTooltip = true;
  // Level or currency may have changed since the last refresh, so the flags are renewed before the
  // tooltip gets its copy.
  RefreshRecord(*record);
  (void)tooltip->GetTooltipHeight(*record);
  auto* list = _list.Get();
  auto* scroll = list != nullptr ? list->_scrollRect.Get() : nullptr;
  auto* view = scroll != nullptr ? scroll->Viewport() : nullptr;
  // The tooltip may open only after the list has moved, so the target is held by a reference that
  // can be tested then, and the record by value.
  Engine::Ref<Gui::RectTransform> targetRef(&target);
  const DnaInfo shown = *record;
  auto show = [this, shown, alignment, targetRef] {
    if (auto* t = _tooltip.Get(); t != nullptr && targetRef) t->Show(shown, alignment, *targetRef, 0);
  };
  if (list == nullptr || view == nullptr) return show();
  // The row wholly in view shows the tooltip at once; otherwise the list eases it into view
  // first (to the right edge or the left one, whichever it lies beyond).
  const float step = list->_itemSize.x + list->_spacing;
  // With rows 100 wide and 10 apart the step is 110, so row 7 starts at 770.
  const float left = static_cast<float>(row) * step;
  const float scrolled = scroll->ScrollDistance().x;
  const float width = view->LocalRect().width;
  // The half unit absorbs rounding. Scrolled to 220 in a view 500 wide, row 3 spans 330 to 430 and
  // shows at once; row 7 ends at 870, past 720.
  if (left >= scrolled - 0.5f && left + list->_itemSize.x <= scrolled + width + 0.5f) return show();
  // Here 500 / 110 gives 4 whole steps. The minimum of 1 makes a view narrower than a step aim at
  // the row itself.
  const auto visible = std::max(1, static_cast<int32_t>(std::floor(width / step)));
  // Row 7 lies to the right, so the list goes to 7 - 4 + 1 = 4 and the view covers 440 to 940. Row
  // 1 lies to the left and becomes the first in view.
  const int32_t to = left > scrolled ? row - visible + 1 : row;
  list->JumpTo(std::max(0, to), 0, JUMP_DURATION, Gui::Ease::OutSine, show);
}

void DnaPopup::OnClick(const DnaInfo& info) {
  if (_requesting) return;
  // Looked up again because info may be an older copy, like the one handed to the tooltip.
  DnaInfo* record = FindRecord(info.idx);
  if (record == nullptr) return;
  if (!record->enableLevelUp) {
    if (_manager != nullptr) _manager->LevelUpFail(record->idx);
    return;
  }
  // Stays set until the reply, so repeated taps do not send a second request.
  _requesting = true;
  Loading::Show();
  // The reply may come after the popup is gone; the reference then gives null and only the loading
  // display is closed.
  Engine::Ref<DnaPopup> self(this);
  const int32_t idx = record->idx;
  Network::NetworkManager::RequestLevelUpDna(idx, [self, idx](bool success) {
    auto* screen = self.Get();
    if (screen == nullptr) {
      Loading::Hide();
      return;
    }
    screen->_requesting = false;
    if (success && screen->_dna != nullptr) {
      if (DnaInfo* r = screen->FindRecord(idx)) {
        const auto* node = screen->_dna->GetItemInfo(idx);
        if (node != nullptr) r->SetLevelUp(node->levelUp);
      }
      // Buying this node can unlock the one that depends on it, so that record is renewed too.
      if (const auto* next = screen->_dna->GetItemInfoByUnlockIdx(idx))
        if (DnaInfo* r = screen->FindRecord(next->idx)) screen->RefreshRecord(*r);
      screen->_showingTooltip = false;
      screen->_selectIdx = 0;
      screen->HideTooltip(true);
      // The indexes come first, as both bars read them.
      screen->UpdateIndexes();
      screen->UpdateSampleProgress(true);
      screen->UpdateCoreProgress();
      if (screen->_manager != nullptr) screen->_manager->CompleteLevelUp();
    }
    if (auto* list = screen->_list.Get()) list->RefreshItems();
    Loading::Hide();
  });
}

}  // namespace Ostrelvane::UI
