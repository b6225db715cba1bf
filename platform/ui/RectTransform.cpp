#include "platform/ui/RectTransform.h"

#include "platform/engine/Transform.h"

namespace Gui {
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

Vector2 RectTransform::AnchorReference(const Rect& p) const {
  Vector2 a = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
  return Vector2{p.x, p.y} + Mul(Vector2{p.width, p.height}, a);
}

Vector2 RectTransform::AnchoredPosition() const {
  if (!_placed) return _anchoredPosition;
  Vector3 lp = GetTransform().LocalPosition();
  if (lp == _written) return _anchoredPosition;
  return Vector2{lp.x, lp.y} - _appliedRef;  // moved directly since the last placement
}

void RectTransform::Write(Vector2 anchored) {
  _anchoredPosition = anchored;
  if (!_placed) return;
  Vector3 lp = GetTransform().LocalPosition();
  _written = {_appliedRef.x + anchored.x, _appliedRef.y + anchored.y, lp.z};
  GetTransform().SetLocalPosition(_written);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Write(v);
}

Rect RectTransform::Place(const Rect& parentLocal) {
  Vector2 anchored = AnchoredPosition();
  if (!_placed) {
    // The first placement adds what a template put into the transform's position.
    Vector3 lp = GetTransform().LocalPosition();
    anchored += Vector2{lp.x, lp.y};
    _placed = true;
  }
  _parentLocal = parentLocal;
  _appliedRef = AnchorReference(parentLocal);
  Write(anchored);
  Vector2 span = Mul(Vector2{parentLocal.width, parentLocal.height}, _anchorMax - _anchorMin);
  Vector2 size = span + _sizeDelta;
  _localRect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
  return _localRect;
}

void RectTransform::ReplaceNow() {
  if (_placed) Place(_parentLocal);
}

void RectTransform::Reshape(Vector2& member, Vector2 v) {
  // The anchored position stays what it was against the new shape.
  Vector2 a = AnchoredPosition();
  member = v;
  _anchoredPosition = a;
  ReplaceNow();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Reshape(_anchorMin, v);
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Reshape(_anchorMax, v);
}
void RectTransform::SetPivot(Vector2 v) {
  Reshape(_pivot, v);
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Reshape(_sizeDelta, v);
}

Vector2 RectTransform::OffsetMin() const {
  return AnchoredPosition() - Mul(_sizeDelta, _pivot);
}
Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Mul(_sizeDelta, Vector2{1, 1} - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - OffsetMin();
  Vector2 anchored = AnchoredPosition() + Mul(offset, Vector2{1, 1} - _pivot);
  _sizeDelta = _sizeDelta - offset;
  Write(anchored);
  ReplaceNow();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - OffsetMax();
  Vector2 anchored = AnchoredPosition() + Mul(offset, _pivot);
  _sizeDelta = _sizeDelta + offset;
  Write(anchored);
  ReplaceNow();
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 span = Mul(Vector2{_parentLocal.width, _parentLocal.height}, _anchorMax - _anchorMin);
  SetSizeDelta(size - span);
}

}  // namespace Gui
