#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/tween/Easing.h"

namespace Gui {

class ScrollRect;

// A long list in a scroll view that keeps only as many item objects as fit in the viewport (plus
// a buffer) and moves and rebinds them as the content scrolls. Items are made from a template
// the first time they are needed and never destroyed while the list lives; an item is rebound
// only when the index it shows changes. The content is set to the list's length (anchored at its
// top for a vertical list, at its left for a horizontal one). With several cells per line it is a
// grid: a vertical list fills each row left to right, a horizontal one each column top down, the
// spacing the same both ways, the padding around the whole. A list of one cell per line whose
// item size across is 0 stretches its cells across the viewport, inside the padding.
class RecyclingList : public Engine::Component {
 public:
  // Called for an item each time it is given an index; it must not change the list's count.
  using Binder = std::function<void(Engine::GameObject& item, int32_t index)>;
  void SetBinder(Binder binder) { _binder = std::move(binder); }
  void SetCount(int32_t count);
  [[nodiscard]] int32_t Count() const noexcept { return _count; }
  // Rebinds every shown item (the data behind them changed).
  void RefreshItems();
  // Objects made so far (the pool's size).
  [[nodiscard]] int32_t MadeCount() const noexcept { return static_cast<int32_t>(_items.size()); }
  // The item showing that index, or null when it is not shown.
  [[nodiscard]] Engine::GameObject* ItemAt(int32_t index) const;

  // Scrolls so that the line of the item at index (plus cellOffset lines, which may be negative or
  // a fraction) stands at the start of the viewport (its edge there, the padding before it out of
  // view), clamped to the list's ends: at once for a
  // duration of 0, else eased over that many real seconds. `done` runs once the list stands
  // there (at once for an immediate jump); a later jump or a drag drops an unfinished one
  // without calling its `done`.
  void JumpTo(int32_t index, float cellOffset = 0, float duration = 0, Ease ease = Ease::Linear,
              std::function<void()> done = {});
  [[nodiscard]] bool IsJumping() const noexcept { return _jump.active; }
  // Raised in the layout pass after the content moved (a drag, a fling, a jump), with the
  // scroll distance; handlers may jump or change the count.
  Engine::Event<Engine::Vector2>& OnMoved() noexcept { return _onMoved; }

  void LateUpdate() override;

  Engine::Ref<ScrollRect> _scrollRect;
  std::string _itemTemplate;
  Engine::Vector2 _itemSize{100, 100};
  float _spacing = 0;
  int32_t _buffer = 1;  // lines kept beyond each end of the viewport
  int32_t _cellsPerLine = 1;
  Padding _padding;

 private:
  struct Item {
    Engine::Ref<Engine::GameObject> go;
    int32_t index = -1;
  };
  void Layout(bool rebindAll);
  [[nodiscard]] bool Vertical() const;
  [[nodiscard]] int32_t PerLine() const noexcept { return _cellsPerLine > 1 ? _cellsPerLine : 1; }
  [[nodiscard]] float Step() const;
  [[nodiscard]] float LeadPadding() const;

  struct Jump {
    bool active = false;
    float from = 0, to = 0, duration = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    std::function<void()> done;
  };
  void StepJump();
  void SetDistance(float distance);

  Binder _binder;
  Jump _jump;
  Engine::Event<Engine::Vector2> _onMoved;
  Engine::Vector2 _lastDistance{0, 0};
  int32_t _count = 0;
  std::vector<Item> _items;
  std::vector<uint8_t> _taken;  // reused each layout
};

}  // namespace Gui
