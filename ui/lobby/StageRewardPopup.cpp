/*
 * Shows the stage missions as a carousel of cards and lets the player claim the first box not yet
 * opened. Initialize builds the entries; UpdateInfo, run by Show and after a successful claim,
 * works out their states from the stage data, picks the entry and fills the carousel, the texts
 * and the button. The scroll view keeps only a pointer to the popup's vector, so a redraw reads
 * the states the popup wrote last. Initialize has to come before Show, since UpdateInfo leaves at
 * once without a stage.
 */
#include "ui/lobby/StageRewardPopup.h"

#include <algorithm>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

// ---- StageRewardCell

void StageRewardCell::UpdateContent(const StageRewardItemData& itemData) {
  if (auto* text = _title.Get()) text->SetText(FormatText("STAGE {0}-{1}", itemData.chapter, itemData.stage));
  if (auto* text = _chapter.Get()) text->SetText(FormatText(Localization::Get("info_056"), itemData.chapter));
  if (auto* box = _box.Get()) {
    // None and BeRewarded share the closed box; only an opened or an unreached stage has a sprite
    // of its own.
    const char* sprite = itemData.rewardState == RewardState::Take       ? StageSelectItem::OPEN_BOX
                         : itemData.rewardState == RewardState::InActive ? StageSelectItem::INACTIVE_BOX
                                                                         : StageSelectItem::NORMAL_BOX;
    if (auto* manager = Manager::Verify() ? Manager::Instance() : nullptr)
      manager->sprites().SetSprite(box, sprite);
    else
      box->SetSprite(sprite);
  }
}

// ---- StageRewardScrollView

void StageRewardScrollView::Awake() {
  // Selection changes are not subscribed to, so a drag updates the card positions but leaves
  // SelectedIndex alone. The handler captures a raw this, hence the token that OnDestroy gives
  // back.
  if (auto* scroller = _scroller.Get())
    _positionToken = scroller->PositionChanged().Subscribe([this](float) { UpdatePositions(); });
  _context.OnClicked = [this](int32_t index) { SelectCell(index); };
}

void StageRewardScrollView::OnDestroy() {
  if (auto* scroller = _scroller.Get()) scroller->PositionChanged().Unsubscribe(_positionToken);
}

void StageRewardScrollView::Set(const std::vector<StageRewardItemData>& datas) {
  _items = &datas;
  // The count goes first, since both calls below reach the cards through the scroller.
  if (auto* scroller = _scroller.Get()) scroller->SetCount(static_cast<int32_t>(datas.size()));
  RefreshCells();
  UpdatePositions();
}

StageRewardCell* StageRewardScrollView::Cell(int32_t index) const {
  auto* scroller = _scroller.Get();
  Engine::GameObject* go = scroller != nullptr ? scroller->Cell(index) : nullptr;
  return go != nullptr ? go->GetComponent<StageRewardCell>() : nullptr;
}

void StageRewardScrollView::RefreshCells() {
  if (_items == nullptr) return;
  for (size_t i = 0; i < _items->size(); ++i)
    if (auto* cell = Cell(static_cast<int32_t>(i))) cell->UpdateContent((*_items)[i]);
}

void StageRewardScrollView::UpdatePositions() {
  auto* scroller = _scroller.Get();
  if (scroller == nullptr) return;
  for (int32_t i = 0; i < scroller->Count(); ++i)
    if (auto* cell = Cell(i)) cell->UpdatePosition(scroller->OffsetOf(i));
}

// Unlike the chapter carousel, selecting the same index again still redraws and scrolls:
// UpdateInfo calls this after each Set, when the index may be unchanged.
void StageRewardScrollView::SelectCell(int32_t index) {
  const int32_t count = _items != nullptr ? static_cast<int32_t>(_items->size()) : 0;
  if (index < 0 || index >= count) return;
  UpdateSelection(index);
  if (auto* scroller = _scroller.Get()) scroller->ScrollTo(index, SCROLL_DURATION, Gui::Ease::OutCubic);
}

void StageRewardScrollView::UpdateSelection(int32_t index) {
  _context.SelectedIndex = index;
  RefreshCells();
}

// ---- StageRewardPopup

void StageRewardPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

void StageRewardPopup::Initialize(Data::Stage* stage, const Data::Currency* currency,
                                  const Data::Item* item) {
  _stage = stage;
  _stageRewardItemDatas.clear();
  // With one source missing the list stays empty and UpdateInfo finds nothing to select. The
  // entries get no manager because these cards do not pass clicks through it.
  if (stage != nullptr && currency != nullptr && item != nullptr)
    _stageRewardItemDatas = BuildStageRewardItems(*stage, *currency, *item, nullptr);
}

// Looks the entry up by idx, not by position. The pointer leads into _stageRewardItemDatas, so it
// must not be kept across Initialize, which rebuilds that list.
const StageRewardItemData* StageRewardPopup::SelectData() const {
  auto it = std::find_if(_stageRewardItemDatas.begin(), _stageRewardItemDatas.end(),
                         [this](const StageRewardItemData& e) { return e.idx == _selectIdx; });
  return _selectIdx != 0 && it != _stageRewardItemDatas.end() ? &*it : nullptr;
}

void StageRewardPopup::Show() {
  // Shown first: cards made while the panel is hidden would take their box sprites only later.
  ManagedUIPanel::Show();
  UpdateInfo();
}

void StageRewardPopup::UpdateInfo() {
  if (_stage == nullptr) return;
  // The missions hold only whether a box was opened; reached and current come from the progress,
  // as on the bar.
  const int32_t best = _stage->bestChapter();
  const int32_t received = _stage->chapterRewardRecieveCount();
  for (size_t at = 0; at < _stageRewardItemDatas.size(); ++at) {
    auto& entry = _stageRewardItemDatas[at];
    if (const auto* mission = _stage->GetStageMissionInfo(entry.idx)) {
      // A mission marked opened wins over the progress. Otherwise, with the missions in stage
      // order, best 5 and received 2, positions 0 and 1 are Take, 2 and 3 BeRewarded, 4 None and
      // the later ones InActive.
      entry.SetRewardState(mission->rewardState == RewardState::Take
                               ? RewardState::Take
                               : StageBoxState(static_cast<int32_t>(at), entry, best, received));
      for (auto& reward : entry.rewards) reward.SetTakeReward(entry.rewardState == RewardState::Take);
    }
  }
  int32_t selected = 0;
  // In the same example this stops at position 2. The entry found may also be unreached; it then
  // shows its description and no button.
  auto open = std::find_if(_stageRewardItemDatas.begin(), _stageRewardItemDatas.end(),
                           [](const StageRewardItemData& e) { return e.rewardState != RewardState::Take; });
  if (open != _stageRewardItemDatas.end()) {
    _selectIdx = open->idx;
    selected = static_cast<int32_t>(open - _stageRewardItemDatas.begin());
  }
  if (auto* view = _scrollView.Get()) {
    // Set comes before SelectCell, which checks the index against the items it was given.
    view->Set(_stageRewardItemDatas);
    view->SelectCell(selected);
  }
  const auto* select = SelectData();
  const auto* mission = select != nullptr ? _stage->GetStageMissionInfo(select->idx) : nullptr;
  if (mission == nullptr) {
    if (auto* b = _button.Get()) b->GetGameObject().SetActive(false);
    return;
  }
  // A chapter-clear mission keeps its target in the first value, the other types in the second;
  // both texts show the same number.
  const int32_t value =
      mission->type == MissionType::M_CHAPTER_CLEAR ? mission->missionValue1 : mission->missionValue2;
  if (auto* text = _missionName.Get()) text->SetText(FormatText(Localization::Get(mission->name02), value));
  if (auto* text = _missionDesc.Get()) {
    text->SetText(FormatText(Localization::Get(mission->desc), value));
    // The description and the button exclude each other: the button appears only for BeRewarded,
    // the description for the other states.
    text->GetGameObject().SetActive(select->rewardState != RewardState::BeRewarded);
  }
  if (auto* b = _button.Get()) b->GetGameObject().SetActive(select->rewardState == RewardState::BeRewarded);
}

void StageRewardPopup::OnClick() {
  const auto* select = SelectData();
  if (select == nullptr || _requesting || select->rewardState != RewardState::BeRewarded) return;
  // Set before the request goes out, so a second press returns above until the answer clears it.
  _requesting = true;
  Loading::Show();
  // The answer may come after the popup is gone, so the callback goes through the reference and
  // not through this.
  Engine::Ref<StageRewardPopup> self(this);
  Network::NetworkManager::RequestReceiveStageReward(
      select->idx, [self](bool success, const std::vector<Data::Reward>& /*rewards*/) {
        if (auto* popup = self.Get()) {
          popup->_requesting = false;
          if (success) {
            // Redrawn before the manager is told, so the manager meets the popup in its new state.
            popup->UpdateInfo();
            if (popup->_manager != nullptr) popup->_manager->CompleteReceiveStageReward();
          }
        }
        // Outside the popup check, so the indicator is taken down on failure and without a popup
        // too.
        Loading::Hide();
      });
}

}  // namespace Ostrelvane::UI
