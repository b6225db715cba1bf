#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/AtlasImage.h"

namespace Ostrelvane::UI {

// Base of the curve-driven UI animations that screens start, pause, reset and force-play. A
// member maps a running time onto its curves: curve position p = (time - _startDelay) / _duration,
// each curve value clamped to [0, 1]. Its per-frame routine runs on real time (it animates while
// the game is paused); a forced play runs p from 0 to 1 (or back) over _duration real seconds.
class UIAnimation : public Engine::Component {
 public:
  virtual void StartAnimation() {}
  virtual void PauseAnimation();
  virtual void ResumeAnimation();
  virtual void ForceStartAnimation(bool reverse);
  // Puts the start value back; it stops no routine.
  virtual void Reset() {}
  virtual void UpdateAnimation(float time) { (void)time; }
  // true: (re)starts the per-frame routine; false: stops it.
  void IndividualAnim(bool play);
  [[nodiscard]] bool IsPlaying() const noexcept { return _updateAnimCoroutine.IsRunning(); }
  [[nodiscard]] bool IsForcePlaying() const noexcept { return _forceUpdateAnimCoroutine.IsRunning(); }
  [[nodiscard]] float CurvePosition(float time) const noexcept;

  void OnEnable() override;
  void OnDisable() override;

  bool _onAwake = false;
  Engine::Ref<AtlasImage> _image;
  Engine::Ref<Gui::RectTransform> _rectTransform;
  float _startDelay = 0;
  float _duration = 1;

 protected:
  [[nodiscard]] static float Eval(const Animation::AnimationCurve& curve, float p);
  virtual Engine::Routine UpdateAnimation();
  virtual Engine::Routine ForceUpdateAnimation(bool reverse);

  Engine::RoutineHandle _updateAnimCoroutine;
  Engine::RoutineHandle _forceUpdateAnimCoroutine;
};

class UIColorAnimation : public UIAnimation {
 public:
  void StartAnimation() override;
  void Reset() override;
  void UpdateAnimation(float time) override;

  Animation::AnimationCurve _curveColor;
  Engine::Color _startColor{1, 1, 1, 1};
  Engine::Color _targetColor{1, 1, 1, 1};
  Engine::Color _newColor;
};

class UIMoveAnimation : public UIAnimation {
 public:
  void StartAnimation() override;
  void Reset() override;
  void UpdateAnimation(float time) override;

  Animation::AnimationCurve _curveMoveX;
  Animation::AnimationCurve _curveMoveY;
  Engine::Vector2 _startPosition;
  Engine::Vector2 _targetPosition;
  Engine::Vector2 _newPosition;
};

class UIRotateAnimation : public UIAnimation {
 public:
  void Reset() override;
  void UpdateAnimation(float time) override;

  Animation::AnimationCurve _rotateCurve;
  float _startRotate = 0;
  float _endRotate = 0;
  float _rotate = 0;
};

class UIScaleAnimation : public UIAnimation {
 public:
  void UpdateAnimation(float time) override;
  // Shows that sprite on the image through the UI root's sprite cache.
  void SetImage(const std::string& image);
  void OnDisable() override;

  Animation::AnimationCurve _curveMoveX;
  Animation::AnimationCurve _curveMoveY;
  Engine::Vector3 _initScale{1, 1, 1};
  Engine::Vector2 _startScale;
  Engine::Vector2 _targetScale;
  Engine::Vector3 _newScale;
};

// Drives several members on one clock of game time (they stand still while the game is paused).
class UIAnimationController : public Engine::Component {
 public:
  void StartAnimation();
  void PauseAnimation();
  void ResumeAnimation();
  void StopAnimation();
  void Reset();

  void OnEnable() override;
  void OnDisable() override;

  std::vector<Engine::Ref<UIAnimation>> _animations;
  bool _onAwake = false;

 private:
  Engine::Routine Run();
  Engine::RoutineHandle _updateAnimationCoroutine;
};

}  // namespace Ostrelvane::UI
