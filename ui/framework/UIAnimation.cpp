/*
 * Animates one UI object's position, scale or size, rotation, colour or sprite, and can lead other
 * animations in step with it. Capture records the resting state that StopAnimation restores, so it
 * has to run before playback changes the object. PlayAnimation restarts the followers and then
 * picks a routine by type. In the transform and colour routines progress lives in elapse: the
 * leader advances it and copies it to its followers, whose own Advance does nothing while
 * synchronizing is set.
 */
#include "ui/framework/UIAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane {
namespace {

// A curve that overshoots is cut off here, so the blend stays between the start and end values.
float Clamped(const Animation::AnimationCurve& c, float t) {
  return std::clamp(c.Evaluate(t), 0.0f, 1.0f);
}

}  // namespace

// The routines dereference both delay times, so this must run before a play that waits on them.
void UIAnimation::Awake() {
  _startDelayTime = _animStartDelay;
  _cycleDelayTime = _cycleDelay;
  Capture();
}

void UIAnimation::Initialized() {
  Capture();
  if (_animObject && _onAwakeStart) OnEnable();
}

// Records just the value that the current _animationType needs; after a change of type it must run
// again before StopAnimation can restore the right one.
void UIAnimation::Capture() {
  Gui::RectTransform* rect = _animObject.Get();
  if (rect == nullptr) return;
  if (!_image) _image = rect->GetComponent<UI::AtlasImage>();
  switch (_animationType) {
    case AnimationType::SpriteAnimation:
      _spritesCache.clear();
      // Keeps one entry per name, null when there is no manager, so indexes match animSpriteList
      // and the frame count stays the same.
      for (const auto& name : animSpriteList)
        _spritesCache.push_back(UI::Manager::Instance() != nullptr
                                    ? UI::Manager::Instance()->sprites().GetSprite(_atlas.get(), name)
                                    : nullptr);
      break;
    case AnimationType::ColorAnimation:
      if (_image) _defaultColor = _image->GetColor();
      break;
    case AnimationType::Move:
      _defaultPos = rect->AnchoredPosition();
      break;
    case AnimationType::Scale: {
      Engine::Vector3 s = rect->GetTransform().LocalScale();
      // One field holds either the size or the scale. StopAnimation picks by the same flag, so
      // _changeSize must not change between the two.
      _defaultScale = _changeSize ? rect->SizeDelta() : Engine::Vector2{s.x, s.y};
      break;
    }
    case AnimationType::Rotate:
      _defaultRotate = rect->GetTransform().LocalRotationZ();
      break;
  }
}

void UIAnimation::OnEnable() {
  if (!_animObject) return;
  for (auto& f : _syncUIAnim)
    if (f) f->synchronizing = true;
  if (_onAwakeStart) PlayAnimation(false);  // which starts the followers too
}

// Followers go back to their resting state, while this object's own routine is merely stopped and
// its current look stays.
void UIAnimation::OnDisable() {
  for (auto& f : _syncUIAnim)
    if (f) f->StopAnimation();
  StopCoroutine(_animationCoroutine);
}

void UIAnimation::PlayAnimation(bool ignoreDelay) {
  if (elapse > 0) elapse = 0;
  for (auto& f : _syncUIAnim)
    if (f) f->StopAnimation();
  StopCoroutine(_animationCoroutine);
  PlayFollowers();
  switch (_animationType) {
    case AnimationType::ColorAnimation:
      _animationCoroutine = StartCoroutine(ColorRoutine(ignoreDelay));
      break;
    case AnimationType::SpriteAnimation:
      _animationCoroutine = StartCoroutine(SpriteRoutine(ignoreDelay));
      break;
    default:
      _animationCoroutine = StartCoroutine(TransformRoutine(ignoreDelay));
      break;
  }
}

// Followers get false whatever the leader was given, so each waits out its own start delay. They
// start their own followers in turn, so the lists must not form a loop.
void UIAnimation::PlayFollowers() {
  for (auto& f : _syncUIAnim) {
    if (!f) continue;
    f->synchronizing = true;
    f->PlayAnimation(false);
  }
}

// Restarts this object's routine alone: followers are not restarted and the resting state is not
// restored first.
void UIAnimation::SyncTransformAnim(bool ignoreDelay) {
  if (!GetGameObject().ActiveInHierarchy()) return;
  if (elapse > 0) elapse = 0;
  StopCoroutine(_animationCoroutine);
  _animationCoroutine = StartCoroutine(TransformRoutine(ignoreDelay));
}

void UIAnimation::StopAnimation() {
  StopCoroutine(_animationCoroutine);
  Gui::RectTransform* rect = _animObject.Get();
  if (rect == nullptr) return;
  switch (_animationType) {
    case AnimationType::SpriteAnimation:
      ShowFrame(0);
      break;
    case AnimationType::ColorAnimation:
      if (_image) _image->SetColor(_defaultColor);
      break;
    case AnimationType::Move:
      rect->SetAnchoredPosition(_defaultPos);
      break;
    case AnimationType::Scale:
      if (_changeSize)
        rect->SetSizeDelta(_defaultScale);
      else
        rect->GetTransform().SetLocalScale({_defaultScale.x, _defaultScale.y, 1});
      break;
    case AnimationType::Rotate:
      rect->GetTransform().SetLocalRotationZ(_defaultRotate);
      break;
  }
}

void UIAnimation::CopyToFollowers() {
  for (auto& f : _syncUIAnim)
    if (f) f->elapse = elapse;
}

// With _animDuration 0.5, a frame of 0.1 seconds adds 0.2. The result is not capped, so elapse can
// pass 1 or drop below 0, and callers must test with ranges, not equality.
void UIAnimation::Advance(float direction) {
  if (synchronizing) return;
  float s = _animDuration > 0 ? 1 / _animDuration : 1e6f;
  elapse += Engine::Time::unscaledDeltaTime() * s * direction;
}

// The direction is tested as well, so an overshoot turns just once: at 1.3 it flips to -1, and at
// 1.2 on the next frame it is still above 1 but does not flip back.
bool UIAnimation::PingPongTurn(float& direction) const {
  if (direction > 0 && elapse >= 1) {
    direction = -1;
    return true;
  }
  if (direction < 0 && elapse <= 0) {
    direction = 1;
    return true;
  }
  return false;
}

// Any type other than Rotate and Move ends up in the scale branch. Position and scale follow a
// separate curve for x and y; rotation uses z with its own curve.
void UIAnimation::ApplyTransform() {
  Gui::RectTransform* rect = _animObject.Get();
  if (rect == nullptr) return;
  if (_animationType == AnimationType::Rotate) {
    rect->GetTransform().SetLocalRotationZ(
        Engine::Mathf::Lerp(_start.z, _end.z, Clamped(_rotationCurve, elapse)));
    return;
  }
  Engine::Vector2 v{Engine::Mathf::Lerp(_start.x, _end.x, Clamped(_animCurveX, elapse)),
                    Engine::Mathf::Lerp(_start.y, _end.y, Clamped(_animCurveY, elapse))};
  if (_animationType == AnimationType::Move)
    rect->SetAnchoredPosition(v);
  else if (_changeSize)
    rect->SetSizeDelta(v);
  else
    rect->GetTransform().SetLocalScale({v.x, v.y, 1});
}

void UIAnimation::ShowFrame(size_t i) {
  if (_image && i < _spritesCache.size()) _image->SetSprite(_spritesCache[i]);
}

Engine::Routine UIAnimation::TransformRoutine(bool ignoreDelay) {
  elapse = 0;
  float direction = 1;
  if (!ignoreDelay) {
    auto delay = Engine::Wait::Seconds(*_startDelayTime);
    co_await delay;
  }
  while (true) {
    CopyToFollowers();
    Advance(direction);
    // Applied before the end is tested, so the end value is in place when a single run returns or
    // a cycle pauses.
    ApplyTransform();
    bool turn = false;
    if (_loopType == LoopType::Once) {
      if (elapse >= 1) co_return;
    } else if (_loopType == LoopType::PingPong) {
      turn = PingPongTurn(direction);
    } else if (elapse >= 1) {
      if (!synchronizing) elapse = 0;
      turn = true;
    }
    // A follower takes no pause of its own: while the leader waits, no new elapse is copied, so
    // the follower holds still too.
    if (turn && !synchronizing) {
      auto pause = Engine::Wait::Seconds(*_cycleDelayTime);
      co_await pause;
    }
    co_await Engine::Wait::EndOfFrame();
  }
}

Engine::Routine UIAnimation::ColorRoutine(bool ignoreDelay) {
  elapse = 0;
  float direction = 1;
  if (!ignoreDelay) {
    auto delay = Engine::Wait::Seconds(*_startDelayTime);
    co_await delay;
  }
  co_await Engine::Wait::EndOfFrame();
  while (true) {
    // Here the colour is set before elapse advances, so a single run ends on elapse > 1. With
    // steps of 0.4 it draws 0, 0.4, 0.8 and 1.2, the last one at or past the end of the range, and
    // then returns.
    if (_image) _image->SetColor(Engine::Color::Lerp(_startColor, _endColor, Clamped(_animCurveX, elapse)));
    CopyToFollowers();
    bool pause = false;
    if (_loopType == LoopType::Once) {
      if (elapse > 1) co_return;
      Advance(1);
    } else if (_loopType == LoopType::PingPong) {
      Advance(direction);
      pause = PingPongTurn(direction);
    } else if (elapse <= 1) {
      Advance(1);
    } else {
      if (!synchronizing) elapse = 0;
      pause = true;
    }
    if (pause) {
      auto wait = Engine::Wait::Seconds(*_cycleDelayTime);
      co_await wait;
    }
    co_await Engine::Wait::EndOfFrame();
  }
}

Engine::Routine UIAnimation::SpriteRoutine(bool ignoreDelay) {
  const size_t n = _spritesCache.size();
  if (n == 0) co_return;  // no frames: nothing to show
  // For sprites the duration is the time of one frame, not of the whole run: 4 frames at 0.1 take
  // 0.4 seconds. Timing comes from these waits, and elapse is not used.
  const float frame = _animDuration;
  if (!ignoreDelay) {
    auto delay = Engine::Wait::Seconds(*_startDelayTime);
    co_await delay;
  }
  bool forward = true;
  while (true) {
    if (forward) {
      for (size_t i = 0; i < n; ++i) {
        ShowFrame(i);
        auto wait = Engine::Wait::RealSeconds(frame);
        co_await wait;
      }
    } else {
      // The way back leaves out both end frames, so they aren't shown twice in a row: 4 frames run
      // 0, 1, 2, 3, 2, 1 and then 0 again. With one or two frames this loop shows nothing.
      for (size_t i = n >= 2 ? n - 2 : 0; i >= 1 && i < n; --i) {
        ShowFrame(i);
        auto wait = Engine::Wait::RealSeconds(frame);
        co_await wait;
      }
    }
    if (_loopType == LoopType::Once) co_return;
    if (_loopType == LoopType::PingPong) forward = !forward;
    if (!synchronizing) {
      auto pause = Engine::Wait::Seconds(*_cycleDelayTime);
      co_await pause;
    } else {
      co_await Engine::Wait::NextFrame();  // a follower goes on without a pause, one frame later
    }
  }
}

void UIAnimation::SetStartPosition() {
  if (auto* r = _animObject.Get()) _start = {r->AnchoredPosition().x, r->AnchoredPosition().y, 0};
}
void UIAnimation::SetEndPosition() {
  if (auto* r = _animObject.Get()) _end = {r->AnchoredPosition().x, r->AnchoredPosition().y, 0};
}
// Reads the size, not the local scale, so the stored values suit a Scale animation with
// _changeSize set.
void UIAnimation::SetStartScale() {
  if (auto* r = _animObject.Get()) _start = {r->SizeDelta().x, r->SizeDelta().y, 0};
}
void UIAnimation::SetEndScale() {
  if (auto* r = _animObject.Get()) _end = {r->SizeDelta().x, r->SizeDelta().y, 0};
}
// Taking off a full turn keeps the same orientation: 30 is stored as -330. SetEndRotate does the
// same, so the difference between start and end is unchanged.
void UIAnimation::SetStartRotate() {
  if (auto* r = _animObject.Get()) _start = {0, 0, r->GetTransform().LocalRotationZ() - 360};
}
void UIAnimation::SetEndRotate() {
  if (auto* r = _animObject.Get()) _end = {0, 0, r->GetTransform().LocalRotationZ() - 360};
}
// Goes to the stored start of the animation, whereas StopAnimation goes back to the captured
// resting position.
void UIAnimation::ReturnPosition() {
  if (auto* r = _animObject.Get()) r->SetAnchoredPosition({_start.x, _start.y});
}
void UIAnimation::ReturnScale() {
  if (auto* r = _animObject.Get()) r->SetSizeDelta({_start.x, _start.y});
}
void UIAnimation::ReturnRotate() {
  if (auto* r = _animObject.Get()) r->GetTransform().SetLocalRotationZ(_start.z);
}

}  // namespace Ostrelvane
