#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/AliveMark.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/SkillDamager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Animation {
class Animator;
}
namespace Render {
class TrailRenderer;
}

namespace Ostrelvane {

class RotateDropAwake;

// A laser curtain: its two beams cross and return over and over while it drifts away from the
// player vertically; each beam's contact damage comes from here.
class DropLaser : public SkillDamager {
 public:
  static constexpr const char* DESTROY_ANIM = "Destroy";

  ~DropLaser() override;
  void Attack(int32_t damage, float knockBackForce, float lifeTime, float speed, float range,
              int32_t moveDirY);
  void UpdateInfo(int32_t damage, float knockBackForce, float lifeTime, float speed);

  [[nodiscard]] Engine::Vector3 GetPosition() const override { return GetTransform().Position(); }
  [[nodiscard]] float speedX() const noexcept { return _speedX; }
  [[nodiscard]] float speedY() const noexcept { return _speedY; }
  [[nodiscard]] int32_t moveDirY() const noexcept { return _moveDirY; }

  Engine::Ref<Engine::GameObject> _laserLeft, _laserRight;
  // One per beam, left first.
  std::vector<Engine::Ref<Animation::Animator>> _animator;
  std::vector<Engine::Ref<Render::TrailRenderer>> _trail;
  std::vector<Engine::Ref<Engine::GameObject>> _particles;

 protected:
  void OnDisable() override { StopCoroutine(_move); }

 private:
  Engine::Routine Move();

  float _speedX = 0, _speedY = 0, _lifeTime = 0;
  int32_t _moveDirY = 1;
  float _range = 0;
  Engine::RoutineHandle _move;
};

// Two curtains above and below the player sweep their beams across each other; awakened, orbiters
// circle a root that chases the nearest enemy on screen and strike around themselves.
class DropLaserSkill : public ActiveSkill {
 public:
  static constexpr float ThresholdMovement = 0.1f;

  ~DropLaserSkill() override;
  using ActiveSkill::Initialize;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;
  void Reset() override;
  void OnHIt(Engine::Vector3 position);

  [[nodiscard]] std::vector<DropLaser*> dropLasers() const { return LiveObjects(_dropLasers); }
  [[nodiscard]] std::vector<RotateDropAwake*> awakeDropLasers() const {
    return LiveObjects(_awakeDropLasers);
  }
  [[nodiscard]] Engine::GameObject* laserRootObject() const { return _laserRootObject.Get(); }
  // Orbiter strikes so far.
  [[nodiscard]] int32_t hits() const noexcept { return _hits; }

 private:
  [[nodiscard]] bool Awakened() const;
  Engine::Routine BeamRoutine(ITargetObject* target);

  std::array<Engine::Vector3, 2> _offset{Engine::Vector3{0, -3, 0}, Engine::Vector3{0, 3, 0}};
  std::vector<Engine::Ref<DropLaser>> _dropLasers;
  std::vector<Engine::Ref<RotateDropAwake>> _awakeDropLasers;
  Engine::Ref<Engine::GameObject> _laserRootObject;
  std::vector<ITargetObject*> _nearest;  // kept: the orbiters look each frame
  int32_t _hits = 0;
  AliveMark _alive;  // held weakly by the orbiters' callbacks
};

}  // namespace Ostrelvane
