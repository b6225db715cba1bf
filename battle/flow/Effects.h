#pragma once
#include <functional>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Render {
class SpriteRenderer;
class TextRenderer;
}  // namespace Render

// Small timed effects that battle templates carry: a shake, text and sprite fades, a curve-driven
// move. All run on game time and stand still while the game is paused.
namespace Ostrelvane {

class ShakeObject final : public Engine::Component {
 public:
  void StartShake(float shakeTime, float amount);
  void StopShake() { StopCoroutine(_routine); }
  void PauseShake() { _routine.Pause(); }
  void ResumeShake() { _routine.Resume(); }

 protected:
  void Start() override { _initialPosition = GetTransform().LocalPosition(); }

 private:
  Engine::Routine Shake(float shakeTime, float amount);
  Engine::Vector3 _initialPosition;
  Engine::RoutineHandle _routine;
};

// What the two fades share: after the delay, alpha from 1 to 0 over the duration (the colour as it
// was when the fade began), then the end action.
class FadeBase : public Engine::Component {
 protected:
  // A member routine: clang 14 cannot emit a free or static coroutine when sanitizers are on. The
  // renderer reference is taken when the fade begins (after the delay) and checked at every step,
  // as the renderer may go away meanwhile.
  template <typename R>
  Engine::Routine FadeAlpha(const Engine::Ref<R>* renderer, float delay, float duration,
                            const std::function<void()>* endAction);
};

// Fades a world text out after a delay; both fades start from full opacity.
class FadeEffect final : public FadeBase {
 public:
  void StartEffect(std::function<void()> endFadeAction);
  void StopEffect() { StopCoroutine(_routine); }

  float _fadeDelay = 0;
  float _duration = 1;
  Engine::Ref<Render::TextRenderer> _renderer;

 protected:
  void OnDisable() override { StopEffect(); }

 private:
  Engine::Routine UpdateEffect();
  float _initAlpha = 0;
  std::function<void()> _endFadeAction;
  Engine::RoutineHandle _routine;
};

class FadeSpriteEffect final : public FadeBase {
 public:
  void StartEffect(std::function<void()> endFadeAction);
  void StopEffect() { StopCoroutine(_routine); }

  float _fadeDelay = 0;
  float _duration = 1;
  Engine::Ref<Render::SpriteRenderer> _renderer;

 private:
  Engine::Routine UpdateEffect();
  std::function<void()> _endFadeAction;
  Engine::RoutineHandle _routine;
};

// Moves a target from where it is by an offset along two curves (or straight, with a random
// offset per axis). A move takes its target and settings when it starts: change them between
// moves.
class ObjectMoveEffect final : public Engine::Component {
 public:
  void StartEffect();
  void StopEffect() { StopCoroutine(_routine); }

  bool _randomMoveX = false;
  Animation::AnimationCurve _moveXCurve;
  float _distanceRandomMoveX = 0;
  bool _randomMoveY = false;
  Animation::AnimationCurve _moveYCurve;
  float _distanceRandomMoveY = 0;
  Engine::Vector3 _offsetPos;
  Engine::Ref<Engine::GameObject> _targetObject;
  float _duration = 1;

 protected:
  void OnDisable() override { StopEffect(); }

 private:
  Engine::Routine UpdateEffect();
  Engine::RoutineHandle _routine;
};

// Scales a target along two curves toward a target scale; started by authored events.
class ObjectScaleEffect final : public Engine::Component {
 public:
  void StartEffect();
  void StopEffect() { StopCoroutine(_routine); }

  Animation::AnimationCurve _animationCurveX;
  Animation::AnimationCurve _animationCurveY;
  Engine::Ref<Engine::GameObject> _targetObject;
  float _duration = 1;
  Engine::Vector2 _targetScale{1, 1};

 protected:
  void Awake() override;

 private:
  Engine::Routine UpdateEffect();
  Engine::Vector2 _initialScale{1, 1};
  Engine::RoutineHandle _routine;
};

// The one-second hop of a thrown-off object: along a direction, over a height curve.
class FlyAwayObject final : public Engine::Component {
 public:
  void StartFlyAway(Engine::Vector2 direction) { StartCoroutine(FlyAway(direction)); }
  // The hop itself, for callers that wait for it to land.
  Engine::Routine FlyAway(Engine::Vector2 direction);
  [[nodiscard]] float elapse() const noexcept { return _elapse; }

  Animation::AnimationCurve _heightCurve;
  float _distance = 2;
  float _height = 1;

 private:
  float _elapse = 0;
};

}  // namespace Ostrelvane
