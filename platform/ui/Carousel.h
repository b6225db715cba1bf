#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/Easing.h"

namespace Gui {

// A horizontal strip of cells along one scroll position counted in cells (0 centres the first
// cell, Count() - 1 the last). A drag moves the position; on release it settles on the nearest
// cell on real time. ScrollTo moves to a cell over a duration with an easing. Cells are made from
// a template under the content, named "<template>_<index>", one per item, and placed each frame
// the position changes: cell i sits (i - position) cell widths from the centre.
//
// Events are raised on the main thread: PositionChanged after every move (also inside ScrollTo's
// first step), SelectionChanged when a drag settles on a cell other than the one it started
// from. ScrollTo never raises SelectionChanged: its caller already chose the cell. Handlers may
// call ScrollTo or SetCount; a SetCount inside a handler takes effect at once.
class Carousel : public Engine::Component, public IPointerTarget {
 public:
  // Makes or destroys cells to match; the position is clamped into the new range.
  void SetCount(int32_t count);
  [[nodiscard]] int32_t Count() const noexcept { return static_cast<int32_t>(_cells.size()); }
  // The cell object of that index, or null.
  [[nodiscard]] Engine::GameObject* Cell(int32_t index) const;
  [[nodiscard]] float Position() const noexcept { return _position; }
  // The cell nearest the position.
  [[nodiscard]] int32_t CurrentIndex() const noexcept;
  // Moves to the cell (clamped into range); duration 0 jumps at once.
  void ScrollTo(int32_t index, float duration, Ease ease);
  [[nodiscard]] bool IsMoving() const noexcept { return _dragging || _animating; }
  // A cell's place relative to the centre, in cells (negative: left of the centre).
  [[nodiscard]] float OffsetOf(int32_t index) const noexcept { return static_cast<float>(index) - _position; }

  Engine::Event<float>& PositionChanged() noexcept { return _positionChanged; }
  Engine::Event<int32_t>& SelectionChanged() noexcept { return _selectionChanged; }

  [[nodiscard]] uint32_t Handles() const noexcept override { return Drag; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void Update() override;

  Engine::Ref<RectTransform> _content;  // the cells' parent; the carousel's own rectangle when unset
  std::string _cellTemplate;
  float _cellWidth = 300;   // canvas units between two cell centres
  float _sideScale = 0.8f;  // a cell's scale one cell away from the centre and beyond
  float _visibleCells = 0;  // cells farther from the centre than this are hidden; 0 shows all
  float _snapDuration = 0.25f;
  Ease _snapEase = Ease::OutCubic;

 private:
  void SetPosition(float position);
  void Layout();

  std::vector<Engine::Ref<Engine::GameObject>> _cells;
  float _position = 0;
  bool _dragging = false;
  int32_t _dragStartIndex = 0;
  bool _animating = false;
  float _from = 0, _to = 0, _elapsed = 0, _duration = 0;
  Ease _ease = Ease::Linear;
  bool _settleReports = false;  // the running animation settles a drag
  Engine::Event<float> _positionChanged;
  Engine::Event<int32_t> _selectionChanged;
};

}  // namespace Gui
