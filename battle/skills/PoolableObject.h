#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

// The base of pooled battle objects: deactivates its object after a lifetime of game time,
// optionally after a one-second shrink, and fades its model sprite out toward the end. The
// object goes back to its pool by being deactivated.
class PoolableObject : public Engine::Component {
 public:
  using DeactivateCallback = std::function<void(Engine::Vector3 worldPosition)>;

  void SetDeactivateCallback(DeactivateCallback deactivateCallback) {
    _deactivateCallback = std::move(deactivateCallback);
  }
  // Deactivates at once; the callback is not called.
  virtual void Destroy();
  void StartDeactivate(bool useScaleEffect) { StartDeactivate(_lifeTime, useScaleEffect, nullptr); }
  // A lifetime of 0 or less does nothing: the object stays active until someone deactivates it.
  virtual void StartDeactivate(float lifeTime, bool useScaleEffect, DeactivateCallback deactivateCallback);

  [[nodiscard]] float lifeTime() const noexcept { return _lifeTime; }

  // Template fields.
  float _lifeTime = 0;
  bool _awakeStartLifeTime = false;
  Engine::Ref<Render::SpriteRenderer> _model;
  float _startFadeOut = 0;

 protected:
  // The pooled object's three hooks; subclasses call the base as their own rules say.
  virtual void OnCreate() {}
  virtual void OnActivate();
  virtual void OnDeactivate();

  void Awake() final { OnCreate(); }
  void OnEnable() final { OnActivate(); }
  void OnDisable() final { OnDeactivate(); }

  // A running lifetime measures against the new value from its next check on.
  void SetLifeTime(float lifeTime) {
    _lifeTime = lifeTime;
    _lifeRoutine.SetSumLimit(lifeTime);
  }

  // Kinds read and write these as their own rules say (projectiles keep their size here).
  Engine::Vector3 _initScale{0, 0, 0};
  DeactivateCallback _deactivateCallback;

 private:
  Engine::Routine CheckIfActive();
  Engine::Routine ScaleEffect();
  Engine::Routine FadeOut();
  void Finish();

  bool _useScaleEffect = false;
  Engine::RoutineHandle _lifeRoutine, _scaleRoutine, _fadeRoutine;
};

}  // namespace Ostrelvane
