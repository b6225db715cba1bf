/*
 * Shows two kinds of bubble: a reward list placed beside a target, and a text tooltip shared by
 * the whole world and loaded when first asked for. Both fill in their content, switch the object
 * on and refresh the UI before they measure, because sizes and positions depend on the finished
 * layout. A coroutine on unscaled time then drives the scale. The reward bubble keeps its progress
 * in _elapsedTime, which showing and hiding share.
 */
#include "ui/framework/Tooltips.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSystem.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {
namespace {

// Each world's own tooltip.
struct Shown {
  Engine::Ref<Tooltip> tooltip;
};
// Returned by reference, so ShowTooltip can store the loaded tooltip in the slot that Hide and
// Current read.
Engine::Ref<Tooltip>& SceneTooltip() {
  return Engine::RuntimeService<Shown>::GetOrDetached().tooltip;
}

Engine::Vector3 Uniform(float s) {
  return {s, s, s};
}

}  // namespace

// ---- RewardTooltip

void RewardTooltip::Initialize(const IRewardLookSource* source) {
  // The source is kept as a bare pointer and used again at each Show, so it must outlive those
  // calls.
  _source = source;
  // Taken as the full size that ShowRoutine ends on, so this must run while the bubble is at rest:
  // in the middle of an animation it would record a shrunken scale.
  if (_rectTransform) _originScale = _rectTransform->GetTransform().LocalScale();
}

float RewardTooltip::GetTooltipHeight() {
  if (!_rectTransform) return 0;
  Engine::GameObject& bubble = _rectTransform->GetGameObject();
  bool was = bubble.ActiveSelf();
  // The bubble is switched on just for the refresh and the reading, then put back as it was, so a
  // hidden bubble can be measured and stays hidden.
  bubble.SetActive(true);
  Gui::UiSystem::Refresh();
  float height = _rectTransform->Size().y;
  bubble.SetActive(was);
  return height;
}

void RewardTooltip::SetScale(float s) {
  if (_rectTransform) _rectTransform->GetTransform().SetLocalScale(Uniform(s));
}

void RewardTooltip::Show(const std::vector<RewardData>& data, TooltipAlignment alignment,
                         Gui::RectTransform& target, float offset) {
  if (!_rectTransform) return;
  // The first child under the row root is a heading without a RewardItem: an empty entry keeps
  // the rows after it.
  _rewardInfos = BuildRewardInfos(data, _source);
  _rewardInfos.insert(_rewardInfos.begin(), RewardInfo{});
  if (_rewards) _rewards->Set<RewardItem, RewardInfo>(_rewardInfos);
  _rectTransform->GetGameObject().SetActive(true);
  Gui::UiSystem::Refresh();
  Engine::Rect r = target.LocalRect();
  float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  Engine::Vector3 anchor;
  // The offset is added with its sign on all four sides. For a target with r.y 0 and height 80, an
  // offset of 10 puts Top at y 90 and Bottom at y 10; -10 puts Bottom at -10, outside the target.
  switch (alignment) {
    case TooltipAlignment::Top:
      anchor = {cx, r.y + r.height + offset, 0};
      break;
    case TooltipAlignment::Bottom:
      anchor = {cx, r.y + offset, 0};
      break;
    case TooltipAlignment::Right:
      anchor = {r.x + r.width + offset, cy, 0};
      break;
    case TooltipAlignment::Left:
      anchor = {r.x + offset, cy, 0};
      break;
  }
  _rectTransform->GetTransform().SetPosition(target.GetTransform().TransformPoint(anchor));
  KeepOnScreen(alignment, target, {cx, r.y - offset, 0});
  // Both routines write the scale and _elapsedTime, so neither may still run when the new one
  // starts.
  StopCoroutine(_hide);
  StopCoroutine(_show);
  _show = StartCoroutine(ShowRoutine(), Engine::RoutineSegment::RealtimeUpdate);
}

// A box near the top of a short screen has no room above it: the bubble stands under the box
// instead, and moves in from a side it would cross.
void RewardTooltip::KeepOnScreen(TooltipAlignment alignment, Gui::RectTransform& target,
                                 Engine::Vector3 below) {
  auto* area = GetGameObject().GetComponent<Gui::RectTransform>();
  // The bubble's local position is compared with the area's own rectangle, which holds only when
  // the bubble is a direct child of the area.
  if (area == nullptr || _rectTransform->GetTransform().Parent() != &area->GetTransform()) return;
  const Engine::Rect bounds = area->LocalRect();
  // Uses the resting scale, since the current one may belong to an animation under way.
  const Engine::Vector2 size{_rectTransform->Size().x * _originScale.x,
                             _rectTransform->Size().y * _originScale.y};
  const Engine::Vector2 pivot = _rectTransform->Pivot();
  Engine::Transform& bubble = _rectTransform->GetTransform();
  Engine::Vector3 p = bubble.LocalPosition();
  if (alignment == TooltipAlignment::Top && p.y + (1 - pivot.y) * size.y > bounds.y + bounds.height) {
    const Engine::Vector3 edge =
        area->GetTransform().InverseTransformPoint(target.GetTransform().TransformPoint(below));
    // Puts the bubble's top on the edge point: with edge.y 300, pivot 0.5 and height 200, p.y
    // becomes 200 and the top stands at 300.
    p.y = edge.y - (1 - pivot.y) * size.y;
  }
  // Both tests use this first value. In bounds from -500 to 500, a bubble 300 wide with its left
  // at 300 moves back by 100; one 1200 wide and centred gets both shifts, which cancel out.
  const float left = p.x - pivot.x * size.x;
  if (left + size.x > bounds.x + bounds.width) p.x -= left + size.x - (bounds.x + bounds.width);
  if (left < bounds.x) p.x += bounds.x - left;
  bubble.SetLocalPosition(p);
}

void RewardTooltip::Hide(bool showAnimation) {
  StopCoroutine(_show);
  if (!_rectTransform || !_rectTransform->GetGameObject().ActiveSelf()) return;
  if (showAnimation) {
    StopCoroutine(_hide);
    _hide = StartCoroutine(HideRoutine(), Engine::RoutineSegment::RealtimeUpdate);
  } else {
    _rectTransform->GetGameObject().SetActive(false);
  }
}

// At _animationSpeed 5 this takes 0.2 seconds. The loop ends without reading the curve at 1, so
// the exact resting scale is set afterwards, and _elapsedTime is pinned to 1 as the starting point
// for HideRoutine.
Engine::Routine RewardTooltip::ShowRoutine() {
  for (_elapsedTime = 0; _elapsedTime < 1;) {
    SetScale(_openCurve.Evaluate(_elapsedTime));
    co_await Engine::Wait::NextFrame();
    _elapsedTime += Engine::Time::unscaledDeltaTime() * _animationSpeed;
  }
  if (_rectTransform) _rectTransform->GetTransform().SetLocalScale(_originScale);
  _elapsedTime = 1;
}

// Counts down from wherever showing had got to, so a bubble hidden at 0.4 closes from there
// instead of jumping to full size. The curve is thus read from 1 towards 0, which is why its
// default rises.
Engine::Routine RewardTooltip::HideRoutine() {
  while (_elapsedTime > 0) {
    _elapsedTime -= Engine::Time::unscaledDeltaTime() * _animationSpeed;
    SetScale(_closeCurve.Evaluate(std::max(_elapsedTime, 0.0f)));
    co_await Engine::Wait::NextFrame();
  }
  _elapsedTime = 0;
}

// ---- Tooltip

Tooltip* Tooltip::Current() {
  return SceneTooltip().Get();
}

// Does nothing when there is no manager or the load yields no tooltip; the slot then stays empty
// and the next call tries again.
void Tooltip::ShowTooltip(float x, float y, const std::string& title, const std::string& description) {
  auto& tooltip = SceneTooltip();
  if (!tooltip) {
    auto* manager = Manager::Instance();
    if (manager == nullptr) return;
    tooltip = manager->LoadUI<Tooltip>(TooltipPathName, CANVAS);
    if (!tooltip) return;
  }
  tooltip->Show(x, y, title, description);
}

void Tooltip::Hide() {
  Tooltip* tooltip = SceneTooltip().Get();
  if (tooltip == nullptr) return;
  tooltip->targeting = false;
  tooltip->StopCoroutine(tooltip->_anim);
  if (tooltip->GetGameObject().ActiveSelf()) tooltip->GetGameObject().SetActive(false);
}

void Tooltip::Show(float x, float y, const std::string& title, const std::string& description) {
  if (!_tooltipRect || !_bubbleRect || !_title || !_description) return;
  Engine::Transform& t = _tooltipRect->GetTransform();
  t.SetPosition({x, y, 0});
  // The offset is added in local units, after the world position is set, so it follows the
  // parent's scale.
  t.SetLocalPosition(t.LocalPosition() + POSTION_OFFSET);
  _title->SetText(LocalizedText::Get(title));
  _description->SetText(LocalizedText::Get(description));
  GetGameObject().SetActive(true);
  Gui::UiSystem::Refresh();  // measured against a laid-out screen
  Engine::Vector2 desc = _description->PreferredSize();
  Engine::Vector2 head = _title->PreferredSize();
  // The title's width does not count. A description of 300 by 60 under a title 30 high gives 400 +
  // 24 = 424 by 60 + 30 + 10 = 100.
  Engine::Vector2 size{std::max(desc.x, DEFAULT_WIDTH_SIZE) + PADDING_SIZE.x,
                       desc.y + head.y + PADDING_SIZE.y};
  _bubbleRect->SetSizeDelta(size);
  // Kept inside the background's width: the bubble moves, the tooltip's own place stays.
  float half = _backGround ? _backGround->Size().x / 2 : 0;
  float localX = t.LocalPosition().x;
  // Example: with a background 1000 wide, localX 400 and a bubble 424 wide, the right edge is at
  // 612, so the shift is -112.
  float shift = 0;
  if (localX + size.x / 2 > half) shift -= localX + size.x / 2 - half;
  if (localX - size.x / 2 < -half) shift += -half - (localX - size.x / 2);
  float e = _backGround && size.y > _backGround->Size().y ? -1.0f : 1.0f;
  t.SetLocalScale({1, e, 1});
  _bubbleRect->GetTransform().SetLocalScale({1, e, 1});
  _bubbleRect->SetAnchoredPosition({shift + BUBBLE_RECT_OFFSET.x, BUBBLE_RECT_OFFSET.y});
  targeting = true;
  _shownFrame = static_cast<int32_t>(Engine::Time::frameCount());
  StopCoroutine(_anim);
  _anim = StartCoroutine(Pop(false), Engine::RoutineSegment::RealtimeUpdate);
}

void Tooltip::Update() {
  // Any new press hides it, wherever it lands; the press of the frame it was shown in opened it.
  if (Gui::UiSystem::Primary().down && Engine::Time::frameCount() != _shownFrame) Hide();
}

// Time is capped at 1 before the curve is read, so the last step lands on the curve's end value
// however long the frame was. A duration of zero or less uses a huge speed and so ends almost at
// once.
Engine::Routine Tooltip::Pop(bool closing) {
  const Animation::AnimationCurve& curve = closing ? _closeAnimCurve : _openAnimCurve;
  const float speed = _animDuration > 0 ? 1 / _animDuration : 1e6f;
  for (float t = 0;;) {
    t += Engine::Time::unscaledDeltaTime() * speed;
    if (_tooltipRect) _tooltipRect->GetTransform().SetLocalScale(Uniform(curve.Evaluate(std::min(t, 1.0f))));
    if (t >= 1) {
      if (closing) Hide();
      co_return;
    }
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Ostrelvane::UI
