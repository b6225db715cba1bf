/*
 * Scrolls a content rectangle inside a viewport by dragging, by inertia after a release, or by
 * gliding to a multiple of the snap size. Position is held only in the content's anchored
 * position; scroll distances are derived from it, growing as the content moves left or up. Drags,
 * flings and snaps all pass through Move, which raises the change event, and then Clamp, which
 * keeps the distance between 0 and its maximum. LateUpdate drives the fling or the snap, never
 * both in one frame.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Gui {
namespace {
constexpr float FLING_SPEED = 300;  // canvas units per second
}  // namespace
using Engine::Rect;
using Engine::Vector2;

RectTransform* ScrollRect::Viewport() const {
  if (auto* v = _viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

// The content's rectangle in its parent's space. It is compared directly with the viewport's local
// rectangle, which requires the content to be a direct, unscaled child of the viewport.
Rect ScrollRect::ContentBounds() const {
  RectTransform* c = _content.Get();
  if (c == nullptr) return {};
  Engine::Vector3 lp = c->GetTransform().LocalPosition();
  Rect r = c->LocalRect();
  return {lp.x + r.x, lp.y + r.y, r.width, r.height};
}

Vector2 ScrollRect::ScrollDistance() const {
  RectTransform* v = Viewport();
  if (v == nullptr || !_content) return {};
  Rect c = ContentBounds(), view = v->LocalRect();
  // The signs differ because y points up: a content top at 80 over a view top at 50 gives 30, and
  // a content left edge at -30 with the view's at 0 also gives 30.
  return {_horizontal ? view.x - c.x : 0, _vertical ? c.YMax() - view.YMax() : 0};
}

Vector2 ScrollRect::MaxScrollDistance() const {
  RectTransform* v = Viewport();
  if (v == nullptr || !_content) return {};
  Rect c = ContentBounds(), view = v->LocalRect();
  return {_horizontal ? std::max(0.0f, c.width - view.width) : 0,
          _vertical ? std::max(0.0f, c.height - view.height) : 0};
}

void ScrollRect::SetScrollDistance(Vector2 d) {
  Vector2 now = ScrollDistance();
  Move({_horizontal ? -(d.x - now.x) : 0, _vertical ? d.y - now.y : 0});
  Clamp();
}

void ScrollRect::Move(Vector2 canvasDelta) {
  RectTransform* c = _content.Get();
  if (c == nullptr) return;
  if (!_horizontal) canvasDelta.x = 0;
  if (!_vertical) canvasDelta.y = 0;
  // Returning before the event means that setting the distance the list already has notifies
  // nobody.
  if (canvasDelta == Vector2{}) return;
  c->SetAnchoredPosition(c->AnchoredPosition() + canvasDelta);
  _onValueChanged.Raise(ScrollDistance());
}

void ScrollRect::Clamp() {
  Vector2 d = ScrollDistance(), max = MaxScrollDistance();
  Vector2 fix{0, 0};
  // Moving the content right lowers the horizontal distance, hence the minus: at -20 the
  // correction is a move of -20, which brings it to 0.
  if (_horizontal) fix.x = -(std::clamp(d.x, 0.0f, max.x) - d.x);
  if (_vertical) fix.y = std::clamp(d.y, 0.0f, max.y) - d.y;
  if (fix.x != 0 || fix.y != 0) {
    Move(fix);
    if (fix.x != 0) _velocity.x = 0;
    if (fix.y != 0) _velocity.y = 0;
  }
}

float ScrollRect::Step() const {
  return _vertical ? _snapSize.y : _snapSize.x;
}

int32_t ScrollRect::SnapIndex() const {
  float step = Step();
  if (step <= 0) return 0;
  Vector2 d = ScrollDistance();
  return static_cast<int32_t>(std::lround((_vertical ? d.y : d.x) / step));
}

void ScrollRect::SnapTo(int32_t index, bool immediate) {
  float step = Step();
  if (step <= 0) return;
  Vector2 max = MaxScrollDistance();
  // The target can be less than the index asks for: with a step of 100 and a maximum of 240, index
  // 5 stops at 240, and SnapIndex then reports 2.
  _snapTarget = std::clamp(static_cast<float>(index) * step, 0.0f, _vertical ? max.y : max.x);
  _velocity = {};
  _snapping = true;
  if (immediate) {
    Vector2 d = ScrollDistance();
    SetScrollDistance(_vertical ? Vector2{d.x, _snapTarget} : Vector2{_snapTarget, d.y});
    // Cleared before the event, so that a handler may start another snap without having it
    // cancelled here.
    _snapping = false;
    _onSnapped.Raise(SnapIndex());
  }
}

void ScrollRect::StopMovement() noexcept {
  _velocity = {};
  _snapping = false;
}

void ScrollRect::BeginSnap() {
  float step = Step();
  if (step <= 0) return;
  Vector2 d = ScrollDistance();
  float s = _vertical ? d.y : d.x;
  // A fling goes on to the next cell in its direction; a release at rest settles on the nearest.
  float v = _vertical ? _velocity.y : -_velocity.x;
  float cells = s / step;
  // At distance 130 with a step of 100, a forward fling goes to cell 2, while a backward fling or
  // a slow release goes to cell 1.
  float target = v > FLING_SPEED    ? std::ceil(cells)
                 : v < -FLING_SPEED ? std::floor(cells)
                                    : std::round(cells);
  SnapTo(static_cast<int32_t>(target));
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  _dragging = true;
  StopMovement();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  float scale = UiSystem::ScaleAt(GetGameObject());
  if (scale <= 0) return;
  Vector2 delta{e.delta.x / scale, -e.delta.y / scale};  // screen y is down
  Move(delta);
  Clamp();
  float dt = Engine::Time::unscaledDeltaTime();
  // Averages the old and new speed to smooth out jitter: a steady 600 from rest gives 300, 450,
  // then 525.
  if (dt > 0) _velocity = Vector2::Lerp(_velocity, delta / dt, 0.5f);
  _lastDragTime = Engine::Time::RealtimeAsDouble();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  _dragging = false;
  // A pointer that stood still before the release throws nothing.
  if (Engine::Time::RealtimeAsDouble() - _lastDragTime > 0.05) _velocity = {};
  if (_snap)
    BeginSnap();
  else if (!_inertia)
    _velocity = {};
}

void ScrollRect::LateUpdate() {
  if (_dragging) return;
  float dt = Engine::Time::unscaledDeltaTime();
  if (dt <= 0) return;
  if (_snapping) {
    Vector2 d = ScrollDistance();
    float s = _vertical ? d.y : d.x;
    float remaining = _snapTarget - s;
    // Covers a share of the remaining way per frame: 100 units left at speed 10 and 0.02 seconds
    // moves 20. The cap of 1 prevents overshoot in a long frame, and the last half unit is jumped
    // so that the glide ends.
    float next = std::fabs(remaining) < 0.5f ? _snapTarget : s + remaining * std::min(1.0f, _snapSpeed * dt);
    SetScrollDistance(_vertical ? Vector2{d.x, next} : Vector2{next, d.y});
    if (next == _snapTarget) {
      _snapping = false;
      _onSnapped.Raise(SnapIndex());
    }
    return;
  }
  if (!_inertia || (_velocity.x == 0 && _velocity.y == 0)) return;
  // The rate is the share of speed kept after one second; raising it to dt makes the slowdown
  // independent of the frame rate.
  _velocity *= std::pow(_decelerationRate, dt);
  if (_velocity.Magnitude() < 1) _velocity = {};
  Move(_velocity * dt);
  Clamp();
}

}  // namespace Gui
