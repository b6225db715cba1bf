#pragma once
#include <vector>

#include "battle/characters/BattleInterfaces.h"
#include "battle/flow/EffectSteps.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

// One flashing renderer: blends from its start colour to its end colour. Each set keeps the
// colour it replaced, so that a temporary colour can be undone.
class BaseFlicker : public Engine::Component {
 public:
  virtual void SetColor(float /*elapse*/) {}
  void SetStartColor(Engine::Color color);
  void SetEndColor(Engine::Color color);
  void ResetStartColor() { _startColor = _initStartColor; }
  void ResetEndColor() { _endColor = _initEndColor; }
  [[nodiscard]] Engine::Color startColor() const noexcept { return _startColor; }
  [[nodiscard]] Engine::Color endColor() const noexcept { return _endColor; }

  // Template fields; battle sprites rest at opaque black and flash toward white (they draw with
  // their colour added).
  Engine::Color _startColor = Engine::Color::White();
  Engine::Color _endColor = Engine::Color::Black();

 private:
  Engine::Color _initStartColor = Engine::Color::White();
  Engine::Color _initEndColor = Engine::Color::Black();
};

class SpriteFlicker final : public BaseFlicker {
 public:
  void SetColor(float elapse) override;
  Engine::Ref<Render::SpriteRenderer> _spriteRenderer;
};

// Drives the flickers of a fighter or prop along a curve of flicker time, stepped with the
// world's effects.
class FlickerController final : public SteppedEffect, public IFlicker {
 public:
  // Flicker time runs speed times as fast as game time; duration 0 or less runs until stopped.
  void StartFlicker(float duration, float speed);
  void StopFlicker();
  void Reset();
  void ShowFlicker(float duration, float speed) override { StartFlicker(duration, speed); }
  void SetStartColor(Engine::Color color);
  void SetEndColor(Engine::Color color);
  void ResetStartColor();
  void ResetEndColor();
  [[nodiscard]] bool IsFlickering() const noexcept { return stepping(); }
  bool StepEffect() override;

  // Read when a flicker starts: a list changed meanwhile counts from the next one.
  std::vector<Engine::Ref<BaseFlicker>> _flickers;
  Animation::AnimationCurve _flickerAnimCurve;

 private:
  template <typename Fn>
  void Each(Fn fn) {
    for (auto& f : _flickers)
      if (BaseFlicker* flicker = f.Get()) fn(*flicker);
  }
  float _t = 0, _duration = 0, _speed = 1;
  Animation::CurveCursor _curve{_flickerAnimCurve};
  // A fighter has one flicker: kept here for the run rather than reached through the list.
  Engine::Ref<BaseFlicker> _only;
};

}  // namespace Ostrelvane
