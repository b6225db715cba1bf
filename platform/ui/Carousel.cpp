/*
 * Drives the strip by one float position, which drags, jumps and timed animations all write
 * through SetPosition; that places the cells first and raises the event after. Releasing a drag
 * starts an animation to the nearest cell, and Update advances it and decides at its end whether
 * the selection changed. Dragging and animating exclude each other: starting either one clears the
 * other's flag.
 */
#include "platform/ui/Carousel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSystem.h"

namespace Gui {

void Carousel::SetCount(int32_t count) {
  count = std::max(0, count);
  RectTransform* content = _content ? _content.Get() : GetComponent<RectTransform>();
  while (Count() > count) {
    if (auto* go = _cells.back().Get()) {
      if (auto* runtime = Engine::Runtime::Current()) runtime->Destroy(go);
    }
    _cells.pop_back();
  }
  while (Count() < count && content != nullptr) {
    Engine::GameObject* go = Engine::Templates::Instantiate(_cellTemplate, &content->GetTransform());
    if (go == nullptr) {
      Engine::Log::Error("Gui", "carousel cell template '{}' cannot be made", _cellTemplate);
      // Count() would not grow here, so going on would loop forever; the strip keeps the cells
      // made so far.
      break;
    }
    go->SetName(_cellTemplate + "_" + std::to_string(Count()));
    _cells.emplace_back(go);
  }
  // An animation survives only while its target cell exists. Shrinking from 5 to 3 cells while
  // heading for 4 stops it, and the clamp below moves position 3.4 to 2.
  _animating = _animating && _to <= static_cast<float>(std::max(0, Count() - 1));
  SetPosition(std::clamp(_position, 0.0f, static_cast<float>(std::max(0, Count() - 1))));
}

Engine::GameObject* Carousel::Cell(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return _cells[static_cast<size_t>(index)].Get();
}

int32_t Carousel::CurrentIndex() const noexcept {
  if (_cells.empty()) return 0;
  // Halves round away from zero, so position 1.5 gives cell 2.
  return std::clamp(static_cast<int32_t>(std::lround(_position)), 0, Count() - 1);
}

void Carousel::ScrollTo(int32_t index, float duration, Ease ease) {
  if (_cells.empty()) return;
  index = std::clamp(index, 0, Count() - 1);
  _dragging = false;
  // A drag settle interrupted here must not report a selection when the new animation ends.
  _settleReports = false;
  if (duration <= 0) {
    _animating = false;
    SetPosition(static_cast<float>(index));
    return;
  }
  _animating = true;
  _from = _position;
  _to = static_cast<float>(index);
  _elapsed = 0;
  _duration = duration;
  _ease = ease;
}

void Carousel::OnBeginDrag(const PointerEventData&) {
  if (_cells.empty()) return;
  _dragging = true;
  _animating = false;
  _dragStartIndex = CurrentIndex();
}

void Carousel::OnDrag(const PointerEventData& e) {
  if (!_dragging || _cellWidth <= 0) return;
  // The scale turns the pointer delta into canvas units: at scale 2 and cell width 300, a delta of
  // -150 moves the position by +0.25.
  const float scale = UiSystem::ScaleAt(GetGameObject());
  if (scale <= 0) return;
  // Dragging left brings the next cell in.
  const float cells = -e.delta.x / scale / _cellWidth;
  SetPosition(std::clamp(_position + cells, 0.0f, static_cast<float>(Count() - 1)));
}

void Carousel::OnEndDrag(const PointerEventData&) {
  if (!_dragging) return;
  _dragging = false;
  _animating = true;
  _settleReports = true;
  _from = _position;
  _to = static_cast<float>(CurrentIndex());
  _elapsed = 0;
  _duration = _snapDuration;
  _ease = _snapEase;
}

void Carousel::Update() {
  if (!_animating) return;
  _elapsed += Engine::Time::unscaledDeltaTime();
  const float t = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
  SetPosition(_from + (_to - _from) * Evaluate(_ease, t));
  if (t < 1) return;
  // Cleared before the selection event, so that a ScrollTo made by its handler starts an animation
  // that this method does not cancel.
  _animating = false;
  const int32_t settled = CurrentIndex();
  if (_settleReports && settled != _dragStartIndex) {
    _settleReports = false;
    _selectionChanged.Raise(settled);
  }
  _settleReports = false;
}

void Carousel::SetPosition(float position) {
  _position = position;
  Layout();
  _positionChanged.Raise(_position);
}

void Carousel::Layout() {
  for (int32_t i = 0; i < Count(); ++i) {
    Engine::GameObject* go = _cells[static_cast<size_t>(i)].Get();
    if (go == nullptr) continue;
    auto* rect = go->GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    const float offset = OffsetOf(i);
    const bool visible = _visibleCells <= 0 || std::abs(offset) <= _visibleCells;
    if (go->ActiveSelf() != visible) go->SetActive(visible);
    rect->SetAnchoredPosition({offset * _cellWidth, 0});
    // With a side scale of 0.8, offset 0.5 gives 0.9, and offsets of 1 or more give 0.8.
    const float s = 1.0f - (1.0f - _sideScale) * std::min(1.0f, std::abs(offset));
    go->GetTransform().SetLocalScale({s, s, 1});
  }
}

}  // namespace Gui
