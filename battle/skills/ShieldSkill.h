#pragma once
#include <functional>
#include <memory>

#include "base/AliveMark.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/Object.h"

namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

// An aura that follows its target and reports the target's position at once and then every hit
// interval while it is shown.
class Shield : public PoolableObject {
 public:
  using HitCallback = std::function<void(Engine::Vector3 position)>;
  static constexpr const char* AWAKE_CENTER_SPRITE = "skill_1[shield_2_1]";

  void Initialize(Engine::GameObject* target, float range, float size, float hitInterval, HitCallback hit);
  void UpdateInfo(float size);
  void SetAwake();

  void Update() override;

  [[nodiscard]] bool running() const noexcept { return _running; }

  Engine::Ref<Engine::GameObject> _effect;
  Engine::Ref<Render::SpriteRenderer> _centerSprite;

 protected:
  void OnDeactivate() override;

 private:
  void Tick();

  float _range = 0;
  float _hitInterval = 0;
  Engine::Ref<Engine::GameObject> _target;
  HitCallback _hit;
  bool _running = false;
  float _sinceTick = 0;
};

// For a while after each use an aura sits on the player and damages every target within the
// skill's range at the row's interval.
class ShieldSkill : public ActiveSkill {
 public:
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void Reset() override;

  [[nodiscard]] Shield* shield() const { return _shield.Get(); }
  // Ticks of the aura so far, with or without a target in range.
  [[nodiscard]] int32_t ticks() const noexcept { return _ticks; }

 private:
  void Start(Shield& shield, bool withCallback);
  void OnHit(Engine::Vector3 position);

  Engine::Ref<Shield> _shield;
  int32_t _ticks = 0;
  AliveMark _alive;  // held weakly by the aura's callbacks
};

}  // namespace Ostrelvane
