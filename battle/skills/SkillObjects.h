#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ResourceManager.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"
#include "tables/SkillType.h"

namespace Animation {
class Animator;
class AnimationCurve;
}  // namespace Animation
namespace Physics {
class Collider2D;
}
namespace Render {
class SpriteRenderer;
class TrailRenderer;
}  // namespace Render

// The small objects skills place in the level and share. None deals damage itself: the skill
// told through its callback when the object arrives looks for targets and damages them.
namespace Ostrelvane {

class ObjectPooler;

class Parabola;

// The kill-credit tag: a kill made by its object is its skill's.
class SkillContext : public Engine::Component, public ISkill {
 public:
  [[nodiscard]] SkillType GetSkillType() const override { return _skillType; }
  SkillType _skillType = SkillType::NONE;
};

// Falls from `height` above its point onto it, easing in, then deactivates and reports the point.
class Missile : public Engine::Component {
 public:
  using Explosion = std::function<void(Engine::Vector3 position)>;
  void Launch(Engine::Vector3 position, float height, float duration, Explosion explosion);

 protected:
  void OnDisable() override { StopCoroutine(_fall); }

 private:
  Engine::Routine Fall(Engine::Vector3 position, float height, float duration, Explosion explosion);
  Engine::RoutineHandle _fall;
};

// An explosion's animation at a point; the caller starts its deactivation.
class Bomb : public PoolableObject {
 public:
  static constexpr const char* EXPLOSION_ANIM = "Explosion";
  static constexpr const char* DETONATE_ANIMATION_PARAMETER_NAME = "Detonate";
  void Detonate(Engine::Vector3 position, bool useTrigger);
  // A blast from the pool at that point: placed there even without a bomb's animation, so that it
  // shows where the fall ended; a bomb detonates and starts its pooled lifetime.
  static void BlastFrom(ObjectPooler* pool, Engine::Vector3 position);

  Engine::Ref<Animation::Animator> _animator;
  Engine::Vector3 _offset;

 private:
  Engine::Routine ResetTrigger();
  int32_t _detonateAnimatorParameter = -1;
  bool _initialized = false;
};

// Curves to its target on a random quadratic Bezier, on unscaled time (slow motion and pauses do
// not hold it), then deactivates and reports the target with z 0.
class ClusterMissile : public PoolableObject {
 public:
  using Hit = std::function<void(Engine::Vector3 position)>;
  void StartLaunch(Engine::Vector2 startPos, Engine::Vector2 targetPos, float shotSpeed, Hit hitcallback);
  [[nodiscard]] static float CubicBezierCurve(float t, float a, float b, float c);

  Engine::Ref<Render::TrailRenderer> _trail;

 protected:
  void OnDeactivate() override;

 private:
  Engine::Routine Launch(Engine::Vector2 startPos, Engine::Vector2 targetPos, float shotSpeed, Hit hit);
  Engine::RoutineHandle _launch;
};

// Thrown along its parabola; at the end it deactivates and reports the target point.
class Grenade : public Engine::Component {
 public:
  using Hit = std::function<void(Engine::Vector3 position)>;
  void Initialize(const std::string& sprite, float height, float speed, float rotateSpeed, float duration,
                  const Animation::AnimationCurve& curve);
  void Throw(Engine::Vector3 startPos, Engine::Vector3 targetPos, Hit hit);

  Engine::Ref<Render::TrailRenderer> _trailRenderer;
  Engine::Ref<Render::SpriteRenderer> _spriteRenderer;

 protected:
  void OnDisable() override { StopCoroutine(_flight); }

 private:
  Engine::Routine Flight(Engine::Vector3 startPos, Engine::Vector3 targetPos);
  Engine::RoutineHandle _flight;
  Hit _hit;
  Parabola* _parabola = nullptr;  // a component of this object
  bool _looked = false;
};

// Orbits its parent on an ellipse half as high as it is wide, reporting where it is every
// `activeCountDelay` seconds of its active time; then it hides.
class RotateDropAwake : public Engine::Component {
 public:
  using Hit = std::function<void(Engine::Vector3 position)>;
  void Initialize(float activeTime, float activeCountDelay, float rotateSpeed, Hit hit);
  void Activate(Engine::Transform* parent, Engine::Vector3 position, float angle, float radius,
                float rotateSpeed);

  [[nodiscard]] float angle() const noexcept { return _angle; }
  [[nodiscard]] float radius() const noexcept { return _radius; }

 protected:
  void Update() override;

 private:
  std::optional<Core::Timer> _timer;
  float _activeTime = 0, _activeCountDelay = 0, _radius = 0, _angle = 0, _rotateSpeed = 0;
  float _elapsed = 0, _sinceHit = 0;
  Engine::Ref<Engine::GameObject> _parent;
  Hit _hit;
};

// A saw held by its owner, drawn in front of it while lower on the screen.
class ChainSaw : public Engine::Component {
 public:
  void Initialize(Engine::Transform* owner);
  void Attack(bool attack);
  void SetSize(float size);
  [[nodiscard]] bool cover() const noexcept { return _cover; }

  std::vector<Engine::Ref<Physics::Collider2D>> _collider;
  std::vector<Engine::Ref<Engine::GameObject>> _sawTransform;
  Engine::Ref<Render::SpriteRenderer> _sortingHandler;

 protected:
  void Update() override;

 private:
  Engine::Ref<Engine::GameObject> _owner;
  bool _cover = false;
};

}  // namespace Ostrelvane
