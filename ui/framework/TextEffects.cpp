/*
 * Scrolls, tints and types out label text with coroutines, and lays children out in triangular
 * rows. Each text effect stops its earlier coroutine before it starts another, so two runs don't
 * write to one label in turn. The marquee measures in SetText, and its loop then works from those
 * stored figures. Preferred and Arrange share one row plan and one cell size, so the size asked
 * for matches the rows placed.
 */
#include "ui/framework/TextEffects.h"

#include <algorithm>

#include "platform/base/Utf8.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/DeviceServices.h"

namespace Ostrelvane::UI {
namespace {

// With both anchors and the pivot on one point, the anchored position is the offset between that
// point of the label and the same point of its parent: {0, 0.5} makes x the label's left edge,
// {0.5, 0.5} its middle.
void SetAnchors(Gui::RectTransform& rect, Engine::Vector2 at) {
  rect.SetAnchorMin(at);
  rect.SetAnchorMax(at);
  rect.SetPivot(at);
}

}  // namespace

// ---- FlowText

Gui::RectTransform* FlowText::LabelRect() const {
  return _text ? _text->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
}

bool FlowText::CheckOverflow() {
  return _text && _text->PreferredSize().x > _parentWith;
}

void FlowText::SetText(const std::string& text) {
  Gui::RectTransform* label = LabelRect();
  if (!_text || label == nullptr || !_parentRect) return;
  _text->SetText(text);
  // Stored before CheckOverflow, which compares against it. Example: with the frame at x 0 and 300
  // wide and a text 500 wide, a leftward run starts at 300 and restarts below -500; a rightward
  // one starts at -500 and restarts above 300.
  _parentWith = _parentRect->Size().x;
  float frameX = _parentRect->AnchoredPosition().x;
  float y = label->AnchoredPosition().y;
  // Left: enter at the frame's right edge; right: enter from its left edge.
  _startPos = _left ? Engine::Vector2{frameX + _parentWith, y}
                    : Engine::Vector2{frameX - _text->PreferredSize().x, y};
  // A text that fits needs this too: a scroll left running would drag the centred label away.
  StopCoroutine(_flowTextCoroutine);
  if (CheckOverflow()) {
    SetAnchors(*label, {0, 0.5f});
    label->SetAnchoredPosition(_startPos);
    _flowTextCoroutine = StartCoroutine(Flow(), Engine::RoutineSegment::RealtimeUpdate);
  } else {
    SetAnchors(*label, {0.5f, 0.5f});
    label->SetAnchoredPosition({0, y});
  }
}

Engine::Routine FlowText::Flow() {
  const float direction = _left ? -1.0f : 1.0f;
  const float width = _text->PreferredSize().x;
  while (true) {
    co_await Engine::Wait::NextFrame();
    Gui::RectTransform* label = LabelRect();
    if (label == nullptr || !_parentRect) co_return;
    Engine::Vector2 p = label->AnchoredPosition();
    p.x += direction * _moveSpeed * Engine::Time::unscaledDeltaTime();
    float frameX = _parentRect->AnchoredPosition().x;
    bool out = _left ? p.x < frameX - width : p.x > frameX + _parentWith;
    label->SetAnchoredPosition(out ? _startPos : p);
  }
}

// ---- TextColorEffect

void TextColorEffect::StartEffect(bool unscale) {
  StopEffect();
  _effectCoroutine = StartCoroutine(
      Pulse(unscale), unscale ? Engine::RoutineSegment::RealtimeUpdate : Engine::RoutineSegment::Update);
}

void TextColorEffect::StopEffect() {
  StopCoroutine(_effectCoroutine);
}

// The elapsed time is not wrapped, so whether the pulse repeats rests on what _animCurve gives
// past its last key. With _speed 2, half a second reads the curve at 1.
Engine::Routine TextColorEffect::Pulse(bool unscale) {
  for (float elapsed = 0;;) {
    float t = std::clamp(_animCurve.Evaluate(elapsed), 0.0f, 1.0f);
    if (_text) _text->SetColor(Engine::Color::Lerp(_startColor, _endColor, t));
    co_await Engine::Wait::NextFrame();
    elapsed += (unscale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime()) * _speed;
  }
}

// ---- TextTypingEffect

void TextTypingEffect::Show(const std::string& text) {
  if (!_wait) _wait = _delay;
  _originText = text;
  Clear();
  if (GetGameObject().ActiveInHierarchy()) StartCoroutine(Type(), Engine::RoutineSegment::RealtimeUpdate);
}

void TextTypingEffect::Complete() {
  // Typing is stopped first, or its next step would put a shorter prefix back over the whole text.
  StopAllCoroutines();
  if (_text) _text->SetText(_originText);
}

void TextTypingEffect::Clear() {
  if (_text) _text->SetText("");
  StopAllCoroutines();
}

// Sets n + 1 texts with n waits between them: "abc" shows the empty text, a, ab and abc, and ends
// without a wait after the last.
Engine::Routine TextTypingEffect::Type() {
  const size_t n = Base::Utf8::Utf16Units(_originText);
  for (size_t i = 0; i <= n; ++i) {
    if (_text) _text->SetText(std::string(Base::Utf8::Utf16Prefix(_originText, i)));
    if (i == n) break;
    auto step = Engine::Wait::RealSeconds(*_wait);
    co_await step;
  }
}

// ---- TriangleLayoutGroup

std::vector<int32_t> TriangleLayoutGroup::RowPlan(int32_t n) const {
  // Example plans: 7 gives 1, 2, 3 and a leftover 1; with the square pattern, 8 gives 3, 2, 1 and
  // then 2, while 10 gives 4, 3, 2, 1.
  std::vector<int32_t> rows;
  if (n <= 0) return rows;
  if (n % 2 == 1 || !_useSquarePatternOnEvenCount) {
    int32_t placed = 0;
    for (int32_t size = 1; placed + size <= n; ++size) {
      rows.push_back(size);
      placed += size;
    }
    if (placed < n) rows.push_back(n - placed);
    return rows;
  }
  int32_t k = 0;  // how many of the triangular numbers 3, 6, 10, ... are not above n
  for (int32_t j = 2, t = 3; t <= n; ++j, t += j) ++k;
  int32_t placed = 0;
  for (int32_t size = k + 1; size >= 1; --size) {
    rows.push_back(size);
    placed += size;
  }
  // The square pattern covers a triangular count; the rest go below, as wide as the widest row.
  for (; placed < n; placed += std::min(k + 1, n - placed)) rows.push_back(std::min(k + 1, n - placed));
  return rows;
}

// On a side that isn't fixed, the first child's size stands for all of them when the block is
// measured; Arrange still hands a child its own size.
Engine::Vector2 TriangleLayoutGroup::Cell() {
  Engine::Vector2 first = _children.empty() ? Engine::Vector2{} : ChildSize(*_children.front());
  return {_controlChildWidth ? _fixedChildWidth : first.x, _controlChildHeight ? _fixedChildHeight : first.y};
}

Engine::Vector2 TriangleLayoutGroup::Preferred() {
  Collect();
  auto rows = RowPlan(static_cast<int32_t>(_children.size()));
  if (rows.empty()) return {_padding.left + _padding.right, _padding.top + _padding.bottom};
  Engine::Vector2 cell = Cell();
  // _spacing is the step from one child's edge to the same edge of the next, not the gap: three
  // cells of 100 at spacing 120 take 100 + 2 * 120 = 340.
  float widest = cell.x + _spacing * static_cast<float>(*std::max_element(rows.begin(), rows.end()) - 1);
  float height = cell.y + _spacing * static_cast<float>(rows.size() - 1);
  return {widest + _padding.left + _padding.right, height + _padding.top + _padding.bottom};
}

void TriangleLayoutGroup::Arrange(const Engine::Rect& local) {
  Collect();
  auto rows = RowPlan(static_cast<int32_t>(_children.size()));
  if (rows.empty()) return;
  Engine::Vector2 cell = Cell();
  float widest = cell.x + _spacing * static_cast<float>(*std::max_element(rows.begin(), rows.end()) - 1);
  float height = cell.y + _spacing * static_cast<float>(rows.size() - 1);
  auto anchor = static_cast<int32_t>(_childAlignment);
  float column = static_cast<float>(anchor % 3) * 0.5f;  // left, centre, right
  float row = static_cast<float>(anchor / 3) * 0.5f;     // upper, middle, lower
  float startX = _padding.left + (local.width - _padding.left - _padding.right - widest) * column;
  float startY = _padding.top + (local.height - _padding.top - _padding.bottom - height) * row;
  size_t next = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    float y = startY + _spacing * static_cast<float>(r);
    if (_reverse) y = local.height - y - cell.y - _padding.bottom;
    // Shorter rows are centred on the widest: with cell and spacing 100, rows of 3, 2 and 1 begin
    // 0, 50 and 100 in from startX.
    float rowWidth = cell.x + _spacing * static_cast<float>(rows[r] - 1);
    for (int32_t i = 0; i < rows[r] && next < _children.size(); ++i, ++next) {
      Gui::RectTransform& child = *_children[next];
      Engine::Vector2 own = ChildSize(child);
      Engine::Vector2 size{_controlChildWidth ? _fixedChildWidth : own.x,
                           _controlChildHeight ? _fixedChildHeight : own.y};
      PlaceChild(child, local, startX + (widest - rowWidth) * 0.5f + _spacing * static_cast<float>(i), y,
                 size);
    }
  }
}

// ---- ClipboardExtension

bool ClipboardExtension::CopyToClipboard(Services::DeviceServices& device, const std::string& str) {
  return device.SetClipboardText(str);
}

}  // namespace Ostrelvane::UI
