#pragma once
#include <string>
#include <vector>

#include "battle/skills/ActiveSkill.h"
#include "battle/skills/SkillDamager.h"
#include "platform/engine/Object.h"

namespace Physics {
class CircleCollider2D;
}
namespace Render {
class SpriteRenderer;
class TrailRenderer;
}  // namespace Render

namespace Ostrelvane {

// A guard of the defender ring: circles its centre in the fixed step and is the attacker of the
// contact damage on its template, for a fixed damage pushed away from the centre.
class Defender : public SkillDamager {
 public:
  void Initialize(Engine::Vector3 position, Engine::GameObject* target, float lifeTime, float angle,
                  float range, float moveSpeed, float rotateSpeed, float criticalRate, float criticalDamage,
                  const std::string& hitEffect, bool maxLevel);
  void SetSprite(const std::string& sprite);
  void SetSize(float size);
  void SetLifetime(float lifetime) { _lifeTime = lifetime; }

  void FixedUpdate() override;

  [[nodiscard]] Engine::Vector3 GetPosition() const override;

  [[nodiscard]] float angle() const noexcept { return _angle; }

  Engine::Ref<Render::SpriteRenderer> _model;
  float _scaleAnimationTime = 0;
  Engine::Ref<Render::TrailRenderer> _trail;

 private:
  void Place();

  float _lifeTime = 0;  // 0 or less: until deactivated from outside
  float _range = 0;
  float _moveSpeed = 0;
  float _rotateSpeed = 0;
  float _angle = 0;  // degrees
  Engine::Ref<Engine::GameObject> _target;
  Physics::CircleCollider2D* _collider = nullptr;
  // The movement of one life: restarted by Initialize.
  bool _moving = false;
  float _elapsed = 0;
  Engine::Vector3 _startScale{1, 1, 1};
};

// A ring of guards that circle the player for the life time, hurting every enemy they touch.
class DefenderSkill : public ActiveSkill {
 public:
  static constexpr const char* AWAKE_SPRITE_NAME = "skill_1[defender_2]";
  static constexpr float READY_SECONDS = 0.3f;

  ~DefenderSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;
  void Reset() override;

  void CreateDefender();
  // The guards taken so far; those gone with their pool are left out.
  [[nodiscard]] std::vector<Defender*> defenders() const;

 private:
  Engine::Routine UseRoutine();

  std::vector<Engine::Ref<Defender>> _defenders;
};

}  // namespace Ostrelvane
