/*
 * Runs the small timed effects of battle objects. Fades and moves copy their settings into a run
 * record, which the shared effect list advances once a frame until its step answers false; a
 * caller may also take such a record and step it itself. Shakes, scalings and hops are routines
 * that wait for the next frame instead. Progress comes from game delta time, and renderers and
 * targets are looked up again at each use, so an effect outlives the loss of what it changes.
 */
#include "battle/flow/Effects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace Ostrelvane {

namespace {
// Draws from the enclosing cube until a point falls inside the sphere, which keeps the spread
// even; about half the draws pass, so it takes two tries on average.
Engine::Vector3 InsideUnitSphere() {
  for (;;) {
    const Engine::Vector3 p{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                            Engine::Random::Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}
}  // namespace

template <typename R>
FadeRun<R> FadeBase<R>::Run() const {
  FadeRun<R> run;
  run.renderer = _renderer;
  // As a wait of game seconds: never ends in the frame it starts.
  run.wake = Engine::Time::TimeAsDouble() + _fadeDelay;
  run.duration = _duration;
  // Set even for a zero delay, because the branch that ends the wait is also where the renderer
  // and its colour are taken.
  run.waiting = true;
  return run;
}

// Starting again replaces a fade in progress together with its end action, so the earlier action
// is not called.
template <typename R>
void FadeBase<R>::BeginFade(std::function<void()> endFadeAction) {
  _endFadeAction = std::move(endFadeAction);
  _run = Run();
  BeginSteps();
}

template <typename R>
bool FadeRun<R>::Step() {
  if (waiting) {
    // The small tolerance keeps rounding in the summed time from costing an extra frame.
    if (Engine::Time::TimeAsDouble() + 1e-6 < wake) return true;
    waiting = false;
    // The renderer is taken when the fade begins and checked at every step, as it may go away.
    target = renderer;
    color = Engine::Color::White();
    if (R* r = target.Get()) color = r->Color();
    t = 0;
  }
  // The frame that ends the delay already fades. With a duration of 1 and frames of 0.25, alpha
  // goes 0.75, 0.5, 0.25, 0, and the fourth step answers false.
  t += Engine::Time::deltaTime() / duration;
  color.a = Engine::Mathf::Clamp01(1 - t);
  if (R* r = target.Get()) r->SetColor(color);
  return t < 1;
}

template <typename R>
bool FadeBase<R>::StepEffect() {
  if (_run.Step()) return true;
  // Comes before the action, which may start this fade again; ending the steps afterwards would
  // cancel that new run. The effect list keeps such a restart by its start frame, despite the
  // false returned here.
  EndSteps();
  if (_endFadeAction) _endFadeAction();
  return false;
}

// The template bodies are in this source file, so another renderer type needs its own lines here
// to link.
template struct FadeRun<Render::TextRenderer>;
template struct FadeRun<Render::SpriteRenderer>;
template class FadeBase<Render::TextRenderer>;
template class FadeBase<Render::SpriteRenderer>;

void ShakeObject::StartShake(float shakeTime, float amount) {
  StopShake();
  _routine = StartCoroutine(Shake(shakeTime, amount));
}

Engine::Routine ShakeObject::Shake(float shakeTime, float amount) {
  float time = shakeTime;
  while (time > 0) {
    // With time stopped the remaining time would not shrink, yet the object would still jump every
    // frame.
    if (Engine::Time::timeScale() == 0) {
      auto paused = Engine::Wait::While([] { return Engine::Time::timeScale() == 0; });
      co_await paused;
    }
    // Offsets start from the position kept at Start, not the current one, so shakes do not add up
    // to a drift.
    GetTransform().SetLocalPosition(_initialPosition + InsideUnitSphere() * amount);
    time -= Engine::Time::deltaTime();
    co_await Engine::Wait::NextFrame();
  }
  GetTransform().SetLocalPosition(_initialPosition);
}

void FadeEffect::ShowKeptAlpha() {
  if (Render::TextRenderer* text = _renderer.Get()) {
    // Kept from the first positive reading: a text first seen at 0.8 and then faded to 0 shows 0.8
    // again at its next start.
    if (_initAlpha <= 0) _initAlpha = text->Color().a;
    Engine::Color c = text->Color();
    c.a = _initAlpha;
    text->SetColor(c);
  }
}

FadeRun<Render::TextRenderer> FadeEffect::Prepare() {
  ShowKeptAlpha();
  return Run();
}

void FadeEffect::StartEffect(std::function<void()> endFadeAction) {
  ShowKeptAlpha();
  BeginFade(std::move(endFadeAction));
}

bool ObjectMoveEffect::Prepare(MoveRun& run) {
  Engine::GameObject* target = _targetObject.Get();
  if (target == nullptr) return false;
  // Without this reset a repeated move would start where the last one ended.
  target->GetTransform().SetLocalPosition({0, 0, 0});
  run.moved = target;
  run.start = target->GetTransform().Position();
  if (_randomMoveX) _offsetPos.x = Engine::Random::Range(-_distanceRandomMoveX, _distanceRandomMoveX);
  if (_randomMoveY) _offsetPos.y = Engine::Random::Range(-_distanceRandomMoveY, _distanceRandomMoveY);
  run.end = {run.start.x + _offsetPos.x, run.start.y + _offsetPos.y, 0};
  run.speed = 1 / _duration;
  run.randomX = _randomMoveX;
  run.randomY = _randomMoveY;
  run.curveX = Animation::CurveCursor(_moveXCurve);
  run.curveY = Animation::CurveCursor(_moveYCurve);
  run.t = 0;
  return true;
}

void ObjectMoveEffect::StartEffect() {
  if (!Prepare(_run)) return;
  BeginSteps();
  // The effect list passes over effects started in the current frame, so the first step is taken
  // here; a move shorter than one frame ends at once.
  if (!StepEffect()) EndSteps();
}

bool MoveRun::Step() {
  t += Engine::Time::deltaTime() * speed;
  // Clamping cuts off any overshoot of the curve. From x 1 to 3, a factor of 0.25 gives 1.5.
  const float fx = Engine::Mathf::Clamp01(randomX ? t : curveX.Evaluate(t));
  const float fy = Engine::Mathf::Clamp01(randomY ? t : curveY.Evaluate(t));
  if (Engine::GameObject* m = moved.Get())
    m->GetTransform().SetPosition({start.x + fx * (end.x - start.x), start.y + fy * (end.y - start.y), 0});
  return t < 1;
}

// Each scaling starts from this scale, even when an earlier one was stopped halfway.
void ObjectScaleEffect::Awake() {
  if (Engine::GameObject* target = _targetObject.Get()) _initialScale = target->GetTransform().LocalScale();
}

void ObjectScaleEffect::StartEffect() {
  StopEffect();
  _routine = StartCoroutine(UpdateEffect());
}

Engine::Routine ObjectScaleEffect::UpdateEffect() {
  const float speed = 1 / _duration;
  Animation::CurveCursor curveX(_animationCurveX), curveY(_animationCurveY);
  float t = 0;
  for (;;) {
    t += Engine::Time::deltaTime() * speed;
    const float kx = Engine::Mathf::Clamp01(curveX.Evaluate(t));
    const float ky = Engine::Mathf::Clamp01(curveY.Evaluate(t));
    if (Engine::GameObject* target = _targetObject.Get())
      target->GetTransform().SetLocalScale({_initialScale.x + (_targetScale.x - _initialScale.x) * kx,
                                            _initialScale.y + (_targetScale.y - _initialScale.y) * ky, 0});
    // Checked after the write, so the scale for the full time is applied before the routine ends.
    if (t >= 1) break;
    co_await Engine::Wait::NextFrame();
  }
}

Engine::Routine FlyAwayObject::FlyAway(Engine::Vector2 direction) {
  const Engine::Vector2 start = GetTransform().LocalPosition();
  const Engine::Vector2 end = start + direction * _distance;
  // The progress is a member, so two hops at once on one object would disturb each other.
  _elapse = 0;
  Animation::CurveCursor height(_heightCurve);
  while (_elapse < 1) {
    // Seconds serve directly as progress. With direction (1, 0) and distance 2, half a second puts
    // the object 1 unit along, raised by the height curve's value at 0.5.
    _elapse += Engine::Time::deltaTime();
    const float h = _height * Engine::Mathf::Clamp01(height.Evaluate(_elapse));
    const Engine::Vector2 p = Engine::Vector2::Lerp(start, end, Engine::Mathf::Clamp01(_elapse));
    GetTransform().SetLocalPosition({p.x, p.y + h, 0});
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Ostrelvane
