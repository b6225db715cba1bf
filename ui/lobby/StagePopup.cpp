/*
 * Builds one card per chapter for a scroll list, follows the selected card and reports the
 * confirmed chapter to the manager. Initialize creates the cards, and Show refreshes them before
 * the panel appears. OnSelectionChange stores the chapter that OnSelct later checks and passes on.
 */
#include "ui/lobby/StagePopup.h"

#include <algorithm>

#include "core/Localization.h"
#include "data/ChapterRules.h"
#include "platform/engine/Log.h"
#include "tables/TableConstraints.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {

void StagePopup::Awake() {
  UIPanel::Awake();
  if (_select) _select->OnClick().Subscribe([this] { OnSelct(); });
}

void StagePopup::Initialize(Data::Stage* stage) {
  _stage = stage;
  _stageItemDatas.clear();
  if (_stage == nullptr) return;
  const auto& infos = _stage->stageInfos();
  const int32_t max = Table::Constraints::CHAPTER_MAX;
  // Too few rows leaves the list empty, which keeps the indexing below in range; rows beyond the
  // maximum are ignored.
  if (static_cast<int32_t>(infos.size()) < max) {
    Engine::Log::Error("Lobby", "the stage table has {} rows, fewer than the {} chapters", infos.size(), max);
    return;
  }
  for (int32_t i = 0; i < max; ++i) {
    const auto& row = infos[static_cast<size_t>(i)];
    _stageItemDatas.emplace_back(i, row.chapter, _stage->bestChapter(), row.name, row.mapIcon,
                                 row.mapCharIcon);
  }
  if (auto* view = _scrollView.Get()) {
    view->Set(_stageItemDatas);
    view->SetManager(this);
  }
}

void StagePopup::Show() {
  if (_stage != nullptr) {
    for (auto& item : _stageItemDatas) item.SetBestChapter(_stage->bestChapter());
    if (auto* view = _scrollView.Get()) {
      view->Set(_stageItemDatas);
      // A current chapter past the last row shows the last card.
      const auto last = static_cast<int32_t>(_stageItemDatas.size()) - 1;
      // Chapters count from 1 and cells from 0: with 10 cards, chapter 3 selects cell 2 and
      // chapter 12 is held at cell 9. The inner max keeps the upper bound at 0 for an empty list,
      // since std::clamp needs low <= high.
      view->SelectCell(std::clamp(_stage->currentChapter - 1, 0, std::max(0, last)));
    }
  }
  UIPanel::Show();
}

// The pointer refers into _stageItemDatas, so it is valid only until Initialize rebuilds the list;
// an unknown index gives null.
const StageItemData* StagePopup::GetStageItemData(int32_t index) const {
  auto it = std::find_if(_stageItemDatas.begin(), _stageItemDatas.end(),
                         [index](const StageItemData& d) { return d.index == index; });
  return it != _stageItemDatas.end() ? &*it : nullptr;
}

void StagePopup::OnSelectionChange(int32_t index) {
  const StageItemData* item = GetStageItemData(index);
  if (item == nullptr || _stage == nullptr) return;
  // Stored for locked chapters too, so OnSelct must test the chapter again.
  _currentChapter = item->chapter;
  if (_title) _title->SetText(Localization::Get(item->title));
  const bool locked = item->Locked();
  if (locked && _lockDesc) _lockDesc->SetText(FormatText(Localization::Get("info_065"), _currentChapter));
  if (_lockDesc) _lockDesc->GetGameObject().SetActive(locked);
  if (_select) _select->GetGameObject().SetActive(!locked);
}

void StagePopup::OnSelct() {
  if (_stage == nullptr || !Data::IsChapterOpen(_currentChapter, _stage->bestChapter())) return;
  if (_manager != nullptr) _manager->OnSelect(_currentChapter);
  Hide();
}

}  // namespace Ostrelvane::UI
