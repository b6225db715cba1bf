#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/AliveMark.h"
#include "battle/skills/ActiveSkill.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

// The radio prop: shown at its point, it plays its call and, when its clip's last event comes,
// hides and reports the end.
class WalkieTalkie : public Engine::Component, public Animation::IAnimationEventReceiver {
 public:
  static constexpr const char* _radioAnimationParameterName = "Radio";

  void Radio(Engine::Vector3 position, std::function<void()> end);
  void OnEnd();
  void ReceiveAnimationEvent(const Animation::AnimationEvent& e) override;

  Engine::Ref<Animation::Animator> _animator;
  Engine::Vector3 _offset;

 private:
  Engine::Routine ResetTrigger();

  int32_t _radioAnimatorParameter = -1;
  bool _initialized = false;
  std::function<void()> _end;
};

// The partner calls in a strike on the radio; when the call ends, `attackPerCount` missiles fall
// one after another within the row's range of the player, each bursting over `subRange`.
class CarpetBombingSkill : public ActiveSkill {
 public:
  static constexpr const char* PARTNER_CHARACTER_PATH_NAME = "PartnerCharacter";
  static constexpr const char* WALKIE_TALKIE_PATH_NAME = "WalkieTalkie";
  static constexpr const char* HUD_PATH_NAME = "CarpetBombHud";
  static constexpr int32_t POOL_SIZE = 20;

  ~CarpetBombingSkill() override;
  using ActiveSkill::Initialize;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void Reset() override;

  void CreateMissile(Engine::Vector3 targetPosition);
  void OnHit(Engine::Vector3 position);

  [[nodiscard]] WalkieTalkie* walkieTalkie() const { return _walkieTalkie.Get(); }
  [[nodiscard]] ObjectPooler* missilePool() const { return _missilePool.Get(); }
  [[nodiscard]] ObjectPooler* bombPool() const { return _bombPool.Get(); }
  [[nodiscard]] ObjectPooler* attackTargetPool() const { return _attackTargetPool.Get(); }
  // How often the radio reported its end, over every use.
  [[nodiscard]] int32_t radioEnds() const noexcept { return _radioEnds; }
  // Where each missile of the latest use was aimed from and where it lands, in launch order.
  struct Drop {
    Engine::Vector3 from, at;
  };
  [[nodiscard]] const std::vector<Drop>& drops() const noexcept { return _drops; }
  // Each burst of the latest use with the number of targets it hit.
  [[nodiscard]] const std::vector<int32_t>& bursts() const noexcept { return _bursts; }

 private:
  Engine::Routine StrikeRoutine();
  static void Rebuild(Engine::Ref<ObjectPooler>& pool, const std::string& pathName);

  Engine::Ref<WalkieTalkie> _walkieTalkie;
  Engine::Ref<ObjectPooler> _attackTargetPool, _bombPool, _missilePool;
  float _airplaneDistance = 20;
  int32_t _radioEnds = 0;
  std::vector<Drop> _drops;
  std::vector<int32_t> _bursts;
  AliveMark _alive;  // held weakly by the missiles' callbacks
};

}  // namespace Ostrelvane
