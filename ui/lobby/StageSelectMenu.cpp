/*
 * Builds the reward boxes from the mission table and runs the bar that shows one chapter of them.
 * UpdateSlider recomputes the states of that chapter's entries, copies them to the list and then
 * marks the selected box. A press goes from StageSelectItem through the entry's manager pointer
 * back to StageSelectMenu::OnClicked, which shows a tooltip, selects the stage or sends a claim,
 * depending on the state. A successful claim runs UpdateSlider again. The reward popup shares
 * BuildStageRewardItems and StageBoxState, so a change to either shows in both views.
 */
#include "ui/lobby/StageSelectMenu.h"

#include <algorithm>

#include "data/Currency.h"
#include "data/Item.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/Time.h"
#include "tables/TableConstraints.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

namespace {

// At least 1, because BuildStageRewardItems divides by it and UpdateSlider uses it as a clamp
// bound.
int32_t StageCount() {
  return std::max(1, Table::Constraints::STAGE_COUNT);
}

// Decides where a reward's icon and slot come from: types in this closed range are looked up in
// the item data, the others in the currency data.
bool IsEquipment(RewardType type) {
  const auto t = static_cast<int32_t>(type);
  return t >= 2000 && t <= 2005;
}

void SetSprite(AtlasImage* image, const std::string& name) {
  SetSpriteThroughRoot(image, name);
}

void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (auto* g = go.Get()) g->SetActive(shown);
}

}  // namespace

std::vector<StageRewardItemData> BuildStageRewardItems(Data::Stage& stage, const Data::Currency& currency,
                                                       const Data::Item& item,
                                                       IStageSelectItemManager* manager) {
  const int32_t s = StageCount();
  std::vector<StageRewardItemData> items;
  auto& missions = stage.stageMissionInfos();
  items.reserve(missions.size());
  for (const auto& mission : missions) {
    std::vector<StageReward> rewards;
    for (const auto* row : stage.GetStageMissionRewardInfos(mission.rewardGroup)) {
      const std::string* icon = nullptr;
      const std::string* slot = nullptr;
      if (IsEquipment(row->type)) {
        if (const auto* info = item.GetItemInfo(Data::Item::GetRewardTypeToItemType(row->type), row->idx)) {
          icon = &info->icon;
          slot = &info->slot;
        }
      } else if (const auto* info = currency.GetCurrencyInfo(row->type)) {
        icon = &info->icon;
        slot = &info->slot;
      }
      // No definition was found, so the reward is dropped; the mission keeps its box even if no
      // reward remains.
      if (icon == nullptr) continue;
      rewards.emplace_back(row->type, BigInteger(row->count), *icon, *slot, row->idx,
                           mission.rewardState == RewardState::Take);
    }
    // The mission's chapter counts stages across the chapters, from 1. With 10 stages to a
    // chapter, 23 gives at 22 and so chapter 3, stage 3; values below 1 fall on the opening stage.
    const int32_t at = std::max(mission.chapter - 1, 0);
    items.emplace_back(mission.idx, at / s + 1, at % s + 1, std::move(rewards), mission.rewardState, manager);
  }
  return items;
}

RewardState StageBoxState(int32_t position, const StageRewardItemData& e, int32_t best,
                          int32_t received) noexcept {
  // The stage's running number from 1. With best 3 and received 1, stage 1 is Take, stage 2
  // BeRewarded, stage 3 None and stage 4 InActive. With best 0 and received 0, the opening stage
  // passes the first check and ends as None.
  const int32_t n = StageCount() * (e.chapter - 1) + e.stage;
  const bool opening = e.chapter == 1 && e.stage == 1;
  if (best < n && !opening) return RewardState::InActive;
  if (position < received) return RewardState::Take;
  if (position >= best - 1) return RewardState::None;
  // The entry's earlier state counts here: one already stored as Take does not fall back to
  // claimable when the opened count lags behind.
  return e.rewardState == RewardState::Take ? RewardState::Take : RewardState::BeRewarded;
}

// ---- StageSelectItem

void StageSelectItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

void StageSelectItem::Set(const StageRewardItemData& data) {
  _data = data;
  if (auto* text = _stageText.Get()) text->SetText(std::to_string(data.stage));
  // Draws by state alone, with the arrow on the current stage; Selected has to follow to move the
  // slot highlight and the arrow to the chosen box.
  UpdateInfo(data.isCurrentStage);
}

std::string StageSelectItem::GetIconName() const {
  switch (_data.rewardState) {
    case RewardState::InActive:
      return INACTIVE_BOX;
    case RewardState::Take:
      return OPEN_BOX;
    default:
      return NORMAL_BOX;
  }
}

std::string StageSelectItem::GetSlotName() const {
  return _data.rewardState == RewardState::InActive ? INACTIVE_SLOT : ACTIVE_SLOT;
}

std::string StageSelectItem::GetMarkName() const {
  // The current stage's mark goes before the state, so an opened current stage still shows it.
  if (_data.isCurrentStage) return CURRENT_MARK;
  return _data.rewardState == RewardState::InActive ? INACTIVE_MARK : ACTIVE_MARK;
}

void StageSelectItem::SetArrow(bool isActive, bool isCurrentStage) {
  if (auto* arrow = _arrowImage.Get()) arrow->SetColor(isActive ? ARROW_ACTIVE_COLOR : ARROW_INACTIVE_COLOR);
  SetShown(_arrowObject, isCurrentStage);
}

void StageSelectItem::UpdateInfo(bool isCurrentStage) {
  SetSprite(_rewardBoxImage.Get(), GetIconName());
  SetSprite(_slotImage.Get(), GetSlotName());
  SetSprite(_markImage.Get(), GetMarkName());
  SetShown(_checkMark, _data.rewardState == RewardState::Take);
  SetShown(_redDot, _data.rewardState == RewardState::BeRewarded);
  SetArrow(_data.rewardState != RewardState::InActive, isCurrentStage);
}

void StageSelectItem::Selected(int32_t chapter, int32_t stage) {
  // An unreached box cannot look selected: it keeps its inactive slot and the arrow set by
  // UpdateInfo.
  if (_data.rewardState == RewardState::InActive) {
    SetSprite(_slotImage.Get(), INACTIVE_SLOT);
    return;
  }
  const bool selected = _data.chapter == chapter && _data.stage == stage;
  SetSprite(_slotImage.Get(), selected ? SELECTED_SLOT : ACTIVE_SLOT);
  SetArrow(true, selected);
}

void StageSelectItem::OnClick() {
  // Entries built without a manager ignore presses.
  if (_data.manager == nullptr) return;
  if (auto* rect = _boxRect.Get()) _data.manager->OnClicked(_data.idx, _data.rewardState, *rect);
}

// ---- StageSelectMenu

void StageSelectMenu::Initialize(Data::Stage* stage, const Data::Currency* currency, const Data::Item* item,
                                 IStageSelecteMenuManager* manager) {
  _stage = stage;
  _manager = manager;
  if (currency != nullptr && item != nullptr) _looks = std::make_unique<DataRewardLooks>(*currency, *item);
  _stageRewardItemDatas.clear();
  // Passing this as the manager routes each box's press to OnClicked. The entries hold that raw
  // pointer, so they must not be used after the menu is gone.
  if (stage != nullptr && currency != nullptr && item != nullptr)
    _stageRewardItemDatas = BuildStageRewardItems(*stage, *currency, *item, this);
}

void StageSelectMenu::UpdateSlider(int32_t chapter, int32_t selectedStage) {
  if (_stage == nullptr) return;
  const int32_t s = StageCount();
  const int32_t best = _stage->bestChapter();
  const int32_t received = _stage->chapterRewardRecieveCount();
  // List position of the chapter's first entry; the lookup below relies on the missions standing
  // in stage order without gaps.
  const int32_t first = s * (chapter - 1);
  _currentChapterInfos.clear();
  for (int32_t i = 0; i < s; ++i) {
    const auto at = static_cast<size_t>(first + i);
    if (first + i < 0 || at >= _stageRewardItemDatas.size())
      break;  // a chapter past the missions shows what it has
    auto& e = _stageRewardItemDatas[at];
    const int32_t n = s * (e.chapter - 1) + e.stage;
    const bool opening = e.chapter == 1 && e.stage == 1;
    e.SetCurrentStage(n == best || (opening && best == 0));
    // On a move to the chapter holding the best stage, that stage replaces the caller's choice.
    // _prevChapter holds the last call's list offset, not a chapter number, so a redraw of the
    // same chapter, as after a claim, keeps the stage passed in.
    if (n == best && first != _prevChapter) selectedStage = e.stage;
    // Written to the full list and not just to the copy below, so that an opened state is
    // remembered when another chapter is shown.
    e.SetRewardState(StageBoxState(first + i, e, best, received));
    for (auto& reward : e.rewards) reward.SetTakeReward(e.rewardState == RewardState::Take);
    _currentChapterInfos.push_back(e);
  }
  // The slider counts the chapter's passed stages, from the first box to the last: all of an
  // earlier chapter, none of a later one.
  if (auto* slider = _stageProgressSlider.Get()) {
    // With 10 stages, chapter 2 and best 13, first is 10 and passed is 3, so the slider stands at
    // 2 of 9, on the third box.
    const int32_t passed = std::clamp(best - first, 0, s);
    slider->_minValue = 0;
    slider->_maxValue = static_cast<float>(s - 1);
    slider->SetValue(static_cast<float>(std::max(passed - 1, 0)), false);
  }
  if (auto* list = _stageBoxList.Get()) {
    list->Set<StageSelectItem>(_currentChapterInfos);
    for (auto* row : list->GetEnumerable<StageSelectItem>()) row->Selected(chapter, selectedStage);
  }
  _prevChapter = first;
}

void StageSelectMenu::OnClicked(int32_t idx, RewardState state, Gui::RectTransform& rectTransform) {
  if (_manager == nullptr) return;
  auto it = std::find_if(_stageRewardItemDatas.begin(), _stageRewardItemDatas.end(),
                         [idx](const StageRewardItemData& e) { return e.idx == idx; });
  if (it == _stageRewardItemDatas.end()) return;
  // Copied out now, because the claim's callback runs after the iterator's scope has ended.
  const int32_t chapter = it->chapter;
  const int32_t stage = it->stage;
  auto tooltip = [&] {
    std::vector<RewardData> rewards;
    rewards.reserve(it->rewards.size());
    for (const auto& r : it->rewards) rewards.push_back({r.type, r.idx, r.count, r.icon, r.slot});
    OnShowTooltip(rewards, rectTransform);
  };
  switch (state) {
    case RewardState::InActive:
      // An unreached box only shows its rewards; returning here leaves the selection as it is.
      tooltip();
      return;
    case RewardState::None:
      tooltip();
      _manager->SelectStage(stage);
      break;
    case RewardState::BeRewarded: {
      // Only the request is skipped; the pressed box still becomes the selected one below.
      if (_requesting) break;  // one claim per press until it is answered
      _requesting = true;
      Loading::Show();
      Engine::Ref<StageSelectMenu> self(this);
      Network::NetworkManager::RequestReceiveStageReward(
          idx, [self, chapter, stage](bool success, const std::vector<Data::Reward>& rewards) {
            // The menu may be gone when the answer comes, so it is reached through the reference;
            // the indicator is hidden in either case.
            if (auto* menu = self.Get()) {
              menu->_requesting = false;
              if (success) {
                // The chapter and stage of the press are passed back, so the claimed box stays
                // selected, and the bar is redrawn before the manager hears of the rewards.
                menu->UpdateSlider(chapter, stage);
                if (menu->_manager != nullptr) menu->_manager->CompleteReceiveStageReward(rewards);
              }
            }
            Loading::Hide();
          });
      break;
    }
    case RewardState::Take:
      _manager->SelectStage(stage);
      break;
  }
  if (auto* list = _stageBoxList.Get())
    for (auto* row : list->GetEnumerable<StageSelectItem>()) row->Selected(chapter, stage);
}

void StageSelectMenu::OnShowTooltip(const std::vector<RewardData>& data, Gui::RectTransform& target) {
  // Loaded on the first use and kept; after a failed load the reference stays empty and the next
  // press tries again.
  if (!_tooltip) {
    auto* tooltip = Manager::Instance()->LoadUI<RewardTooltip>(TOOLTIP_PATH, TOOLTIP_CANVAS);
    if (tooltip == nullptr) return;
    // The tooltip receives a plain pointer to the looks, which the menu owns.
    tooltip->Initialize(_looks.get());
    tooltip->Hide(false);
    _tooltip = tooltip;
  }
  auto* tooltip = _tooltip.Get();
  // The bubble stands on its lower edge, so a small gap keeps it at the box.
  tooltip->Show(data, TooltipAlignment::Top, target, TOOLTIP_GAP);
  // Update compares against this frame, since the press that opens the tooltip would otherwise
  // hide it again at once.
  _tooltipFrame = Engine::Time::frameCount();
}

void StageSelectMenu::Update() {
  auto* tooltip = _tooltip.Get();
  auto* bubble = tooltip != nullptr ? tooltip->_rectTransform.Get() : nullptr;
  if (bubble == nullptr || !bubble->GetGameObject().ActiveSelf()) return;
  if (Engine::Time::frameCount() == _tooltipFrame) return;  // the touch that opened it
  const auto& events = Engine::RawInput::Get().Events();
  // A press of the first pointer anywhere closes the tooltip; other fingers do not.
  const bool down = std::any_of(events.begin(), events.end(), [](const Engine::RawInputEvent& e) {
    return e.kind == Engine::RawInputEvent::Kind::PointerDown && e.pointerId == 0;
  });
  if (down) tooltip->Hide(true);
}

}  // namespace Ostrelvane::UI
