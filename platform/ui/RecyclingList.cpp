#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Gui {
using Engine::Vector2;

bool RecyclingList::Vertical() const {
  ScrollRect* s = _scrollRect.Get();
  return s == nullptr || s->_vertical;
}

float RecyclingList::Step() const {
  return (Vertical() ? _itemSize.y : _itemSize.x) + _spacing;
}

float RecyclingList::LeadPadding() const {
  return Vertical() ? _padding.top : _padding.left;
}

void RecyclingList::SetCount(int32_t count) {
  _count = std::max(count, 0);
  ScrollRect* s = _scrollRect.Get();
  if (RectTransform* content = s != nullptr ? s->Content() : nullptr) {
    const int32_t lines = (_count + PerLine() - 1) / PerLine();
    const float trail = Vertical() ? _padding.bottom : _padding.right;
    const float length =
        LeadPadding() + trail + (lines > 0 ? static_cast<float>(lines) * Step() - _spacing : 0);
    Vector2 d = s->ScrollDistance();
    if (Vertical()) {
      content->SetAnchorMin({0, 1});
      content->SetAnchorMax({1, 1});
      content->SetPivot({0, 1});
      content->SetSizeDelta({0, length});
      content->SetAnchoredPosition({0, d.y});
    } else {
      content->SetAnchorMin({0, 0});
      content->SetAnchorMax({0, 1});
      content->SetPivot({0, 1});
      content->SetSizeDelta({length, 0});
      content->SetAnchoredPosition({-d.x, 0});
    }
  }
  Layout(true);
}

void RecyclingList::RefreshItems() {
  Layout(true);
}

Engine::GameObject* RecyclingList::ItemAt(int32_t index) const {
  for (const auto& it : _items)
    if (it.index == index && it.go) return it.go.Get();
  return nullptr;
}

void RecyclingList::JumpTo(int32_t index, float cellOffset, float duration, Ease ease,
                           std::function<void()> done) {
  ScrollRect* s = _scrollRect.Get();
  if (s == nullptr) return;
  const Vector2 max = s->MaxScrollDistance();
  const float line = static_cast<float>(std::max(index, 0) / PerLine()) + cellOffset;
  const float target = std::clamp(LeadPadding() + line * Step(), 0.0f, Vertical() ? max.y : max.x);
  s->StopMovement();
  _jump = {};
  if (duration <= 0) {
    SetDistance(target);
    Layout(false);
    if (done) done();
    return;
  }
  const Vector2 d = s->ScrollDistance();
  _jump = {true, Vertical() ? d.y : d.x, target, duration, 0, ease, std::move(done)};
}

void RecyclingList::SetDistance(float distance) {
  ScrollRect* s = _scrollRect.Get();
  if (s == nullptr) return;
  const Vector2 d = s->ScrollDistance();
  s->SetScrollDistance(Vertical() ? Vector2{d.x, distance} : Vector2{distance, d.y});
}

void RecyclingList::StepJump() {
  ScrollRect* s = _scrollRect.Get();
  if (!_jump.active || s == nullptr) return;
  if (s->IsDragging()) {  // the player took the list over
    _jump = {};
    return;
  }
  _jump.elapsed += Engine::Time::unscaledDeltaTime();
  const float t = std::min(_jump.elapsed / _jump.duration, 1.0f);
  SetDistance(_jump.from + (_jump.to - _jump.from) * Evaluate(_jump.ease, t));
  if (t < 1) return;
  auto done = std::move(_jump.done);
  _jump = {};
  if (done) done();
}

void RecyclingList::LateUpdate() {
  StepJump();
  Layout(false);
  if (ScrollRect* s = _scrollRect.Get()) {
    const Vector2 d = s->ScrollDistance();
    if (d.x != _lastDistance.x || d.y != _lastDistance.y) {
      _lastDistance = d;
      _onMoved.Raise(d);
    }
  }
}

void RecyclingList::Layout(bool rebindAll) {
  ScrollRect* s = _scrollRect.Get();
  RectTransform* content = s != nullptr ? s->Content() : nullptr;
  RectTransform* view = s != nullptr ? s->Viewport() : nullptr;
  if (content == nullptr || view == nullptr) return;
  const bool vertical = Vertical();
  const float step = Step();
  if (step <= 0) return;
  const int32_t perLine = PerLine();
  const float across = (vertical ? _itemSize.x : _itemSize.y) + _spacing;
  // A single line of cells with no size across spans the viewport, so its rows follow the screen.
  Vector2 cell = _itemSize;
  if (perLine == 1) {
    if (vertical && cell.x <= 0) cell.x = view->LocalRect().width - _padding.left - _padding.right;
    if (!vertical && cell.y <= 0) cell.y = view->LocalRect().height - _padding.top - _padding.bottom;
  }
  Vector2 d = s->ScrollDistance();
  float distance = std::max(0.0f, (vertical ? d.y : d.x) - LeadPadding());
  float viewLength = vertical ? view->LocalRect().height : view->LocalRect().width;
  int32_t firstLine = std::max(0, static_cast<int32_t>(std::floor(distance / step)) - _buffer);
  int32_t lines = static_cast<int32_t>(std::ceil(viewLength / step)) + 1 + 2 * _buffer;
  int32_t first = firstLine * perLine;
  const auto need = static_cast<int32_t>(std::min<int64_t>(int64_t{lines} * perLine, _count));
  while (static_cast<int32_t>(_items.size()) < need) {
    Engine::GameObject* go = Engine::Templates::Instantiate(_itemTemplate, &content->GetTransform());
    if (go == nullptr) {
      Engine::Log::Error("UI", "recycling list cannot make items from '{}'", _itemTemplate);
      return;
    }
    if (go->GetComponent<RectTransform>() == nullptr) go->AddComponent<RectTransform>();
    _items.push_back({go, -1});
  }
  // Items keep their index where it is still in view, so scrolling rebinds only those that
  // changed; the rest take the indices that came into view.
  int32_t last = std::min(first + need, _count);
  auto& taken = _taken;
  taken.assign(static_cast<size_t>(std::max(last - first, 0)), 0);
  for (auto& it : _items) {
    if (it.index >= first && it.index < last)
      taken[static_cast<size_t>(it.index - first)] = 1;
    else
      it.index = -1;
  }
  int32_t next = first;
  for (auto& it : _items) {
    Engine::GameObject* go = it.go.Get();
    if (go == nullptr) continue;
    bool rebind = rebindAll;
    if (it.index < 0) {
      while (next < last && taken[static_cast<size_t>(next - first)]) ++next;
      if (next >= last) {
        go->SetActive(false);
        it.index = -1;
        continue;
      }
      taken[static_cast<size_t>(next - first)] = 1;
      it.index = next;
      rebind = true;
    }
    go->SetActive(true);
    auto* rt = go->GetComponent<RectTransform>();
    rt->_anchorMin = rt->_anchorMax = {0, 1};
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(cell);
    const float along = LeadPadding() + static_cast<float>(it.index / perLine) * step;
    const float side =
        (vertical ? _padding.left : _padding.top) + static_cast<float>(it.index % perLine) * across;
    rt->SetAnchoredPosition(vertical ? Vector2{side, -along} : Vector2{along, -side});
    if (rebind && _binder) _binder(*go, it.index);
  }
}

}  // namespace Gui
