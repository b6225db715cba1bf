/*
 * Drives the chapter carousel: binds items to cards by index, passes scroll offsets on to them and
 * keeps one selected index in the shared context. A selection arrives from SelectCell or from the
 * scroller's own event, and both end in UpdateSelection, which redraws the cards and tells the
 * manager. The items are held by pointer and read again on each redraw.
 */
#include "ui/lobby/StageScrollView.h"

#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

void StageCell::UpdateContent(const StageItemData& itemData) {
  if (_stageIcon) {
    if (auto* manager = Manager::Verify() ? Manager::Instance() : nullptr)
      manager->sprites().SetSprite(_stageIcon.Get(), itemData.icon);
    else
      _stageIcon->SetSprite(itemData.icon);
  }
  if (_lock) _lock->SetActive(itemData.Locked());
}

void StageCell::UpdatePosition(float position) {
  _currentPosition = position;
}

void StageCell::OnEnable() {
  UpdatePosition(_currentPosition);
}

void StageScrollView::Awake() {
  Initialize();
}

// Runs from Awake or from the first Set, whichever comes first; the flag keeps the handlers from
// being subscribed twice. Without a scroller the flag stays unset, so a later call can still do
// the work.
void StageScrollView::Initialize() {
  if (_initialized || !_scroller) return;
  _initialized = true;
  _context.OnClicked = [this](int32_t index) { SelectCell(index); };
  _positionToken = _scroller->PositionChanged().Subscribe([this](float) { UpdatePositions(); });
  _selectionToken =
      _scroller->SelectionChanged().Subscribe([this](int32_t index) { OnSelectionChanged(index); });
}

void StageScrollView::OnDestroy() {
  if (auto* scroller = _scroller.Get()) {
    scroller->PositionChanged().Unsubscribe(_positionToken);
    scroller->SelectionChanged().Unsubscribe(_selectionToken);
  }
}

// SelectedIndex is left as it was, so choosing the same index after new items reports nothing to
// the manager.
void StageScrollView::Set(const std::vector<StageItemData>& datas) {
  Initialize();
  _items = &datas;
  if (auto* scroller = _scroller.Get()) scroller->SetCount(static_cast<int32_t>(datas.size()));
  RefreshCells();
  UpdatePositions();
}

StageCell* StageScrollView::Cell(int32_t index) const {
  auto* scroller = _scroller.Get();
  Engine::GameObject* go = scroller != nullptr ? scroller->Cell(index) : nullptr;
  return go != nullptr ? go->GetComponent<StageCell>() : nullptr;
}

void StageScrollView::RefreshCells() {
  if (_items == nullptr) return;
  for (size_t i = 0; i < _items->size(); ++i) {
    if (auto* cell = Cell(static_cast<int32_t>(i))) cell->UpdateContent((*_items)[i]);
  }
}

void StageScrollView::UpdatePositions() {
  auto* scroller = _scroller.Get();
  if (scroller == nullptr) return;
  for (int32_t i = 0; i < scroller->Count(); ++i) {
    if (auto* cell = Cell(i)) cell->UpdatePosition(scroller->OffsetOf(i));
  }
}

void StageScrollView::SelectCell(int32_t index) {
  const int32_t count = _items != nullptr ? static_cast<int32_t>(_items->size()) : 0;
  if (index < 0 || index >= count || index == _context.SelectedIndex) return;
  // The index is stored before scrolling, so when the scroller reports this same index,
  // UpdateSelection returns early and the manager hears of it once.
  UpdateSelection(index);
  if (auto* scroller = _scroller.Get()) scroller->ScrollTo(index, SCROLL_DURATION, Gui::Ease::OutCubic);
}

void StageScrollView::UpdateSelection(int32_t index) {
  if (index == _context.SelectedIndex) return;
  _context.SelectedIndex = index;
  RefreshCells();
  if (_manager != nullptr) _manager->OnSelectionChange(index);
}

void StageScrollView::OnSelectionChanged(int32_t index) {
  UpdateSelection(index);
}

}  // namespace Ostrelvane::UI
