#pragma once
#include <functional>

#include "battle/flow/EffectSteps.h"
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

// One fade as it runs: after the delay, alpha from 1 to 0 over the duration (the colour as it was
// when the fade began). Plain data, so that a batch can step many (the damage numbers).
template <typename R>
struct FadeRun {
  // One frame; false when the fade is over.
  bool Step();

  Engine::Ref<R> renderer;  // taken when the delay ends
  Engine::Ref<R> target;
  Engine::Color color;
  double wake = 0;
  float duration = 1, t = 0;
  bool waiting = false;
};

// What the two fades share: the run, then the end action. Stepped with the world's effects.
template <typename R>
class FadeBase : public SteppedEffect {
 public:
  void StopEffect() { EndSteps(); }
  bool StepEffect() override;
  // A run with this fade's settings from now, for a caller that steps it itself.
  [[nodiscard]] FadeRun<R> Run() const;

  float _fadeDelay = 0;
  float _duration = 1;
  Engine::Ref<R> _renderer;

 protected:
  void BeginFade(std::function<void()> endFadeAction);

 private:
  std::function<void()> _endFadeAction;
  FadeRun<R> _run;
};

// Fades a world text out after a delay; both fades start from full opacity.
class FadeEffect final : public FadeBase<Render::TextRenderer> {
 public:
  void StartEffect(std::function<void()> endFadeAction);
  // The text at its kept opacity and the run from there, without stepping it.
  [[nodiscard]] FadeRun<Render::TextRenderer> Prepare();

 private:
  void ShowKeptAlpha();
  float _initAlpha = 0;
};

class FadeSpriteEffect final : public FadeBase<Render::SpriteRenderer> {
 public:
  void StartEffect(std::function<void()> endFadeAction) { BeginFade(std::move(endFadeAction)); }
};

// One move as it runs, taken whole when it starts.
struct MoveRun {
  // One frame; false on the step that reaches the end.
  bool Step();

  Engine::Ref<Engine::GameObject> moved;
  Engine::Vector3 start, end;
  float speed = 1, t = 0;
  bool randomX = false, randomY = false;
  Animation::CurveCursor curveX, curveY;
};

// Moves a target from where it is by an offset along two curves (or straight, with a random
// offset per axis). A move takes its target and settings when it starts: change them between
// moves.
class ObjectMoveEffect final : public SteppedEffect {
 public:
  void StartEffect();
  void StopEffect() { EndSteps(); }
  bool StepEffect() override { return _run.Step(); }
  // The target put back at its start and a run from there, not yet stepped; false without a
  // target.
  bool Prepare(MoveRun& run);

  bool _randomMoveX = false;
  Animation::AnimationCurve _moveXCurve;
  float _distanceRandomMoveX = 0;
  bool _randomMoveY = false;
  Animation::AnimationCurve _moveYCurve;
  float _distanceRandomMoveY = 0;
  Engine::Vector3 _offsetPos;
  Engine::Ref<Engine::GameObject> _targetObject;
  float _duration = 1;

 private:
  MoveRun _run{.curveX = Animation::CurveCursor(_moveXCurve), .curveY = Animation::CurveCursor(_moveYCurve)};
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
