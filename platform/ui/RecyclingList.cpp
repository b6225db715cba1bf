#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Gui {
using Engine::Vector2;

bool RecyclingList::Vertical() const {
  ScrollRect* s = _scrollRect.Get();
  return s == nullptr || s->_vertical;
}

void RecyclingList::SetCount(int32_t count) {
  _count = std::max(count, 0);
  ScrollRect* s = _scrollRect.Get();
  if (RectTransform* content = s != nullptr ? s->Content() : nullptr) {
    float step = (Vertical() ? _itemSize.y : _itemSize.x) + _spacing;
    float length = _count > 0 ? static_cast<float>(_count) * step - _spacing : 0;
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

void RecyclingList::LateUpdate() {
  Layout(false);
}

void RecyclingList::Layout(bool rebindAll) {
  ScrollRect* s = _scrollRect.Get();
  RectTransform* content = s != nullptr ? s->Content() : nullptr;
  RectTransform* view = s != nullptr ? s->Viewport() : nullptr;
  if (content == nullptr || view == nullptr) return;
  bool vertical = Vertical();
  float step = (vertical ? _itemSize.y : _itemSize.x) + _spacing;
  if (step <= 0) return;
  Vector2 d = s->ScrollDistance();
  float distance = std::max(0.0f, vertical ? d.y : d.x);
  float viewLength = vertical ? view->LocalRect().height : view->LocalRect().width;
  int32_t first = std::max(0, static_cast<int32_t>(std::floor(distance / step)) - _buffer);
  int32_t shown = static_cast<int32_t>(std::ceil(viewLength / step)) + 1 + 2 * _buffer;
  int32_t need = std::min(shown, _count);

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
    rt->SetSizeDelta(_itemSize);
    float offset = static_cast<float>(it.index) * step;
    rt->SetAnchoredPosition(vertical ? Vector2{0, -offset} : Vector2{offset, 0});
    if (rebind && _binder) _binder(*go, it.index);
  }
}

}  // namespace Gui
