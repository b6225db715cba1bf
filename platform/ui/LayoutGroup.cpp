#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Gui {
using Engine::Rect;
using Engine::Vector2;

void LayoutGroup::Collect() {
  _children.clear();
  for (Engine::Transform* t : GetTransform().Children()) {
    auto& go = t->GetGameObject();
    if (!go.ActiveSelf() || go.IsDestroying()) continue;
    if (auto* rt = go.GetComponent<RectTransform>()) _children.push_back(rt);
  }
}

Vector2 LayoutGroup::ChildSize(RectTransform& child) {
  auto* fitter = child.GetComponent<ContentSizeFitter>();
  if (fitter != nullptr && fitter->Enabled()) fitter->Fit(child);
  return child.SizeDelta();
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& local, float x, float y, Vector2 size) {
  // Anchored at the group's top-left corner, so the child's place does not depend on the group's
  // own size.
  child._anchorMin = child._anchorMax = {0, 1};
  child._sizeDelta = size;
  Vector2 p = child.Pivot();
  (void)local;
  child.SetAnchoredPosition({x + p.x * size.x, -(y + (1 - p.y) * size.y)});
}

namespace {
// Offset of content of the given extent inside space along one axis, for alignment column or row
// index 0 (start), 1 (middle), 2 (end).
float Align(int32_t index, float space, float extent) {
  return index == 0 ? 0 : index == 1 ? (space - extent) * 0.5f : space - extent;
}
}  // namespace

Vector2 LinearLayoutGroup::Preferred() {
  Collect();
  float along = 0, across = 0;
  for (size_t i = 0; i < _children.size(); ++i) {
    Vector2 s = ChildSize(*_children[i]);
    along += _horizontal ? s.x : s.y;
    across = std::max(across, _horizontal ? s.y : s.x);
    if (i > 0) along += _spacing;
  }
  return _horizontal
             ? Vector2{along + _padding.left + _padding.right, across + _padding.top + _padding.bottom}
             : Vector2{across + _padding.left + _padding.right, along + _padding.top + _padding.bottom};
}

void LinearLayoutGroup::Arrange(const Rect& local) {
  Vector2 content = Preferred();  // collects too
  float innerW = local.width - _padding.left - _padding.right;
  float innerH = local.height - _padding.top - _padding.bottom;
  int32_t col = static_cast<int32_t>(_childAlignment) % 3, row = static_cast<int32_t>(_childAlignment) / 3;
  float startX = _padding.left, startY = _padding.top;
  if (_horizontal)
    startX += Align(col, innerW, content.x - _padding.left - _padding.right);
  else
    startY += Align(row, innerH, content.y - _padding.top - _padding.bottom);
  float cursor = _horizontal ? startX : startY;
  for (RectTransform* c : _children) {
    Vector2 s = c->SizeDelta();
    if (_horizontal) {
      if (_childControlHeight) s.y = innerH;
      if (_childControlWidth && !_children.empty())
        s.x = (innerW - _spacing * static_cast<float>(_children.size() - 1)) /
              static_cast<float>(_children.size());
      PlaceChild(*c, local, cursor, _padding.top + Align(row, innerH, s.y), s);
      cursor += s.x + _spacing;
    } else {
      if (_childControlWidth) s.x = innerW;
      if (_childControlHeight && !_children.empty())
        s.y = (innerH - _spacing * static_cast<float>(_children.size() - 1)) /
              static_cast<float>(_children.size());
      PlaceChild(*c, local, _padding.left + Align(col, innerW, s.x), cursor, s);
      cursor += s.y + _spacing;
    }
  }
}

int32_t GridLayoutGroup::Columns(float width) const {
  if (_constraintCount > 0) return _constraintCount;
  float inner = width - _padding.left - _padding.right;
  auto n = static_cast<int32_t>(std::floor((inner + _spacing.x) / (_cellSize.x + _spacing.x)));
  return std::max(n, 1);
}

Vector2 GridLayoutGroup::Preferred() {
  Collect();
  auto n = static_cast<int32_t>(_children.size());
  int32_t cols = _constraintCount > 0 ? _constraintCount : std::max(n, 1);
  int32_t usedCols = std::min(cols, std::max(n, 1));
  int32_t rows = n == 0 ? 0 : (n + cols - 1) / cols;
  float w =
      static_cast<float>(usedCols) * _cellSize.x + static_cast<float>(std::max(usedCols - 1, 0)) * _spacing.x;
  float h = static_cast<float>(rows) * _cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * _spacing.y;
  return {w + _padding.left + _padding.right, h + _padding.top + _padding.bottom};
}

void GridLayoutGroup::Arrange(const Rect& local) {
  Collect();
  int32_t cols = Columns(local.width);
  for (size_t i = 0; i < _children.size(); ++i) {
    auto index = static_cast<int32_t>(i);
    float x = _padding.left + static_cast<float>(index % cols) * (_cellSize.x + _spacing.x);
    const auto row = index / cols;
    float y = _padding.top + static_cast<float>(row) * (_cellSize.y + _spacing.y);
    PlaceChild(*_children[i], local, x, y, _cellSize);
  }
}

void ContentSizeFitter::Fit(RectTransform& self) {
  if (!_horizontalFit && !_verticalFit) return;
  Vector2 want = self.SizeDelta();
  if (auto* group = GetComponent<LayoutGroup>(); group != nullptr && group->Enabled()) {
    Vector2 p = group->Preferred();
    if (_horizontalFit) want.x = p.x;
    if (_verticalFit) want.y = p.y;
  } else if (auto* text = GetComponent<Text>()) {
    Vector2 p = text->PreferredSize();
    if (_horizontalFit) want.x = p.x;
    if (_verticalFit) want.y = _horizontalFit ? p.y : text->PreferredHeight(self.Size().x);
  }
  if (!(want == self.SizeDelta())) self.SetSizeDelta(want);
}

}  // namespace Gui
