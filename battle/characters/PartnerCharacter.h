#pragma once
#include <memory>
#include <optional>
#include <string>

#include "battle/characters/AttackInfo.h"
#include "battle/characters/Character.h"
#include "tables/SkillType.h"

namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

class Chasing;
class Player;

// The companion an active skill brings: it appears beside the player, takes a place in the ring
// around it and follows that place. Its skill drives its attacks; its damage is the player's
// attack at the skill's damage rate.
class PartnerCharacter : public Character {
 public:
  static constexpr const char* APPEAR_ANIM = "Appear";

  using Character::Initialize;
  // Made by the skill when the player first picks it; the skill then registers it with the
  // player and respawns it at the player's position.
  void Initialize(Player* player, SkillType skillType, std::shared_ptr<AttackInfo> attackInfo);
  void UpdateAnimator() override;
  void OnAnimationEvent(AnimationEventType type) override;
  [[nodiscard]] float GetDamage(float atkDownRate, float skillDamageRate) override;

  void SetTarget(Engine::Transform* target);
  void SetInfo(std::shared_ptr<AttackInfo> attackInfo) { _attackInfo = std::move(attackInfo); }
  // As SetInfo, but a null record leaves the one it has.
  void Refresh(std::shared_ptr<AttackInfo> attackInfo) {
    if (attackInfo) _attackInfo = std::move(attackInfo);
  }
  void Jump(float jump);
  void SetWeaponSprite(const std::string& spritePathName);
  void SetSpriteLibrary(const std::string& libraryPathName);

  // The appear clip has ended; the skill waits for it before its first use.
  [[nodiscard]] bool appear() const noexcept { return _appear; }
  [[nodiscard]] SkillType skillType() const noexcept { return _skillType; }
  [[nodiscard]] Player* player() const noexcept { return _player; }
  [[nodiscard]] const std::shared_ptr<AttackInfo>& attackInfo() const noexcept { return _attackInfo; }
  [[nodiscard]] Chasing* chasing() const;

  // Template fields.
  Engine::Ref<Render::SpriteRenderer> _shadowRenderer;
  Engine::Ref<Chasing> _chasing;
  Engine::Ref<Render::SpriteRenderer> _weaponRenderer;

 private:
  SkillType _skillType = SkillType::NONE;
  Player* _player = nullptr;  // outlives its partners: they are made under its battle
  std::shared_ptr<AttackInfo> _attackInfo;
  bool _appear = false;
  std::optional<MovementStates> _lastMovementState;
};

}  // namespace Ostrelvane
