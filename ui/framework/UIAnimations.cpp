/*
 * Turns a running time into a colour, anchored position, rotation or scale by way of curves. The
 * base class owns the clocks: one routine counts up from zero until it is stopped, another crosses
 * the curve once and ends, and both pass their time to the virtual UpdateAnimation(float), where
 * subclasses write the value. A controller can supply the time instead, calling that same method
 * on its members from one shared clock.
 */
#include "ui/framework/UIAnimations.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

// Not clamped: with a delay of 0.5 and a duration of 2, time 1.5 gives 0.5 and time 0 gives -0.25.
// A duration of zero or less gives 1 at any time, which avoids the division.
float UIAnimation::CurvePosition(float time) const noexcept {
  return _duration > 0 ? (time - _startDelay) / _duration : 1;
}

// Clamps the curve's output, not p, so a curve that overshoots is cut off and the blended value
// stays between its two ends.
float UIAnimation::Eval(const Animation::AnimationCurve& curve, float p) {
  return std::clamp(curve.Evaluate(p), 0.0f, 1.0f);
}

void UIAnimation::OnEnable() {
  if (_onAwake) IndividualAnim(true);
}

void UIAnimation::OnDisable() {
  StopCoroutine(_updateAnimCoroutine);
  StopCoroutine(_forceUpdateAnimCoroutine);
}

void UIAnimation::IndividualAnim(bool play) {
  // Stopping first keeps a repeated call from leaving two routines that write the same value.
  StopCoroutine(_updateAnimCoroutine);
  if (play) _updateAnimCoroutine = StartCoroutine(UpdateAnimation(), Engine::RoutineSegment::RealtimeUpdate);
}

void UIAnimation::PauseAnimation() {
  _updateAnimCoroutine.Pause();
}

void UIAnimation::ResumeAnimation() {
  _updateAnimCoroutine.Resume();
}

void UIAnimation::ForceStartAnimation(bool reverse) {
  StopCoroutine(_forceUpdateAnimCoroutine);
  _forceUpdateAnimCoroutine =
      StartCoroutine(ForceUpdateAnimation(reverse), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine UIAnimation::UpdateAnimation() {
  for (float time = 0;;) {
    // Applied before the first wait, so the value for time 0 is written without waiting a frame.
    UpdateAnimation(time);
    co_await Engine::Wait::NextFrame();
    time += Engine::Time::unscaledDeltaTime();
  }
}

Engine::Routine UIAnimation::ForceUpdateAnimation(bool reverse) {
  // The curve position runs from 0 to 1 (or back) over the member's own duration.
  const float from = _startDelay, to = _startDelay + std::max(_duration, 0.0f);
  // Starting at the delay skips it: with a delay of 0.5 and a duration of 2, time runs from 0.5 to
  // 2.5, which is curve position 0 to 1.
  for (float time = reverse ? to : from;;) {
    co_await Engine::Wait::NextFrame();
    time += (reverse ? -1.0f : 1.0f) * Engine::Time::unscaledDeltaTime();
    // Tested before the clamp, so the last write lands exactly on the end even when a long frame
    // overshoots it.
    bool done = reverse ? time <= from : time >= to;
    UpdateAnimation(std::clamp(time, from, to));
    if (done) co_return;
  }
}

// ---- members

void UIColorAnimation::StartAnimation() {
  if (_image) _image->SetColor(_startColor);
}

void UIColorAnimation::Reset() {
  if (_image) _image->SetColor(_startColor);
}

void UIColorAnimation::UpdateAnimation(float time) {
  _newColor = Engine::Color::Lerp(_startColor, _targetColor, Eval(_curveColor, CurvePosition(time)));
  if (_image) _image->SetColor(_newColor);
}

void UIMoveAnimation::StartAnimation() {
  if (_rectTransform) _rectTransform->SetAnchoredPosition(_startPosition);
}

void UIMoveAnimation::Reset() {
  StartAnimation();
}

void UIMoveAnimation::UpdateAnimation(float time) {
  float p = CurvePosition(time);
  _newPosition = {Engine::Mathf::Lerp(_startPosition.x, _targetPosition.x, Eval(_curveMoveX, p)),
                  Engine::Mathf::Lerp(_startPosition.y, _targetPosition.y, Eval(_curveMoveY, p))};
  if (_rectTransform) _rectTransform->SetAnchoredPosition(_newPosition);
}

void UIRotateAnimation::Reset() {
  if (_rectTransform) _rectTransform->GetTransform().SetRotationZ(0);
}

void UIRotateAnimation::UpdateAnimation(float time) {
  _rotate = Engine::Mathf::Lerp(_startRotate, _endRotate, Eval(_rotateCurve, CurvePosition(time)));
  if (_rectTransform) _rectTransform->GetTransform().SetRotationZ(_rotate);
}

void UIScaleAnimation::UpdateAnimation(float time) {
  float p = CurvePosition(time);
  _newScale = {Engine::Mathf::Lerp(_startScale.x, _targetScale.x, Eval(_curveMoveX, p)),
               Engine::Mathf::Lerp(_startScale.y, _targetScale.y, Eval(_curveMoveY, p)), 1};
  if (_rectTransform) _rectTransform->GetTransform().SetLocalScale(_newScale);
}

void UIScaleAnimation::SetImage(const std::string& image) {
  // Without a live manager there is no sprite cache to ask, and the image keeps its sprite.
  if (Manager::Verify()) Manager::Instance()->sprites().SetSprite(_image.Get(), image);
}

void UIScaleAnimation::OnDisable() {
  StopCoroutine(_updateAnimCoroutine);
  if (_rectTransform) _rectTransform->GetTransform().SetLocalScale({_initScale.x, _initScale.y, 1});
}

// ---- controller

void UIAnimationController::OnEnable() {
  if (_onAwake && !_animations.empty()) StartAnimation();
}

void UIAnimationController::OnDisable() {
  StopAnimation();
}

void UIAnimationController::StartAnimation() {
  StopCoroutine(_updateAnimationCoroutine);
  _updateAnimationCoroutine = StartCoroutine(Run());
}

void UIAnimationController::PauseAnimation() {
  _updateAnimationCoroutine.Pause();
}

void UIAnimationController::ResumeAnimation() {
  _updateAnimationCoroutine.Resume();
}

void UIAnimationController::StopAnimation() {
  StopCoroutine(_updateAnimationCoroutine);
}

// Leaves the clock alone: if Run is still going, its next frame writes over the values put back
// here.
void UIAnimationController::Reset() {
  for (auto& a : _animations)
    if (a) a->Reset();
}

Engine::Routine UIAnimationController::Run() {
  for (float time = 0;;) {
    // Members get the same time, and their own delays stagger them: with delays 0 and 0.5 and
    // durations of 1, time 0.75 gives positions 0.75 and 0.25.
    for (auto& a : _animations)
      if (a) a->UpdateAnimation(time);
    co_await Engine::Wait::NextFrame();
    time += Engine::Time::deltaTime();
  }
}

}  // namespace Ostrelvane::UI
