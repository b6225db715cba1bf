#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/ui/DrawList.h"

namespace Gui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children (those with a RectTransform) of its object in a row, a column or a
// grid, every layout pass, before the children are laid out. Children keep their own sizes except
// along an axis the group controls. The group's object may also size itself to its content
// through a ContentSizeFitter.
class LayoutGroup : public Engine::Component {
 public:
  // Arranges the children inside the group's local rectangle (around its pivot).
  virtual void Arrange(const Engine::Rect& local) = 0;
  // Size the content needs (canvas units), padding included.
  [[nodiscard]] virtual Engine::Vector2 Preferred() = 0;

  Padding _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;

 protected:
  // Active children with a RectTransform, in sibling order (into a reused list).
  void Collect();
  // Puts a child's top-left corner at (x, -y) from the group rectangle's top-left corner, size s.
  static void PlaceChild(RectTransform& child, const Engine::Rect& local, float x, float y,
                         Engine::Vector2 size);
  static Engine::Vector2 ChildSize(RectTransform& child);
  std::vector<RectTransform*> _children;
};

// A row (horizontal) or a column (vertical) with spacing; with control of the cross axis the
// children are stretched to the group's inner height (row) or width (column).
class LinearLayoutGroup : public LayoutGroup {
 public:
  explicit LinearLayoutGroup(bool horizontal) : _horizontal(horizontal) {}
  void Arrange(const Engine::Rect& local) override;
  [[nodiscard]] Engine::Vector2 Preferred() override;

  float _spacing = 0;
  bool _childControlWidth = false;
  bool _childControlHeight = false;

 private:
  bool _horizontal;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of one size, row by row from the upper left; a column count of 0 fits as many columns as
// the width allows.
class GridLayoutGroup : public LayoutGroup {
 public:
  void Arrange(const Engine::Rect& local) override;
  [[nodiscard]] Engine::Vector2 Preferred() override;
  [[nodiscard]] int32_t Columns(float width) const;

  Engine::Vector2 _cellSize{100, 100};
  Engine::Vector2 _spacing;
  int32_t _constraintCount = 0;
};

// Sets its object's size to the preferred size of its content (a layout group, else a text) along
// the chosen axes, before the object is laid out.
class ContentSizeFitter : public Engine::Component {
 public:
  void Fit(RectTransform& self);

  bool _horizontalFit = false;
  bool _verticalFit = false;
};

}  // namespace Gui
