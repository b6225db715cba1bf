/*
 * Ties the string names used by the fighters' templates to C++ types and their members. Each
 * registration yields a builder, and chained Field calls add one name and member pointer at a
 * time. Types with a common base first pass through a helper that adds the base's fields, then add
 * their own to the builder they get back. One call to RegisterCharacterComponents runs the whole
 * list, including the combat and brain groups defined elsewhere.
 */
#include "battle/characters/Registration.h"

#include "battle/characters/AnimationEvents.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/CharacterMovement.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/Chasing.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/Enemy.h"
#include "battle/characters/Health.h"
#include "battle/characters/Indicator.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {

// Registers T with the three permission and blocking fields it has from CharacterAbility, then
// returns the builder so the caller can chain the type's own fields. T must derive from
// CharacterAbility, since the member pointers belong to that base.
template <typename T>
Engine::ComponentRegistry::Builder<T> Ability(const std::string& name) {
  auto b = Engine::ComponentRegistry::Register<T>(name);
  // The result of this chain is dropped and b itself is returned, so Field has to leave its effect
  // behind b and not only in the value it returns.
  b.Field("_blockingMovementStates", &CharacterAbility::_blockingMovementStates)
      .Field("_blockingConditionStates", &CharacterAbility::_blockingConditionStates)
      .Field("_abilityPermitted", &CharacterAbility::_abilityPermitted);
  return b;
}

}  // namespace

// The strings are keys of their own: renaming a C++ member does not change its string, and a
// changed string no longer matches data that still uses the old one. This holds for odd spellings
// too, such as the shared "_chracterType".
void RegisterCharacterComponents() {
  using Engine::ComponentRegistry;
  AnimationBehaviour::Register();
  // Character, Enemy, Player and PartnerCharacter all pass through this helper, so a field added
  // there reaches the four of them at once.
  RegisterCharacterType<Character>("Ostrelvane.Character");
  ComponentRegistry::Register<Health>("Ostrelvane.Health")
      .Field("_destroyOnDeath", &Health::_destroyOnDeath)
      .Field("_damagePoint", &Health::_damagePoint);
  ComponentRegistry::Register<CharacterController>("Ostrelvane.CharacterController")
      .Field("freeMovement", &CharacterController::freeMovement)
      .Field("ignoreKnockback", &CharacterController::ignoreKnockback)
      .Field("_modelTransform", &CharacterController::_modelTransform)
      .Field("_clamp", &CharacterController::_clamp)
      .Field("_shapeType", &CharacterController::_shapeType);
  // Eight fields in all: the three from the helper and the five chained here.
  Ability<CharacterOrientation>("Ostrelvane.CharacterOrientation")
      .Field("_facingMode", &CharacterOrientation::_facingMode)
      .Field("_initialFacingDirection", &CharacterOrientation::_initialFacingDirection)
      .Field("_useFlipY", &CharacterOrientation::_useFlipY)
      .Field("_changeFacingThreshold", &CharacterOrientation::_changeFacingThreshold)
      .Field("_absoluteThresholdMovement", &CharacterOrientation::_absoluteThresholdMovement);
  Ability<CharacterMovement>("Ostrelvane.CharacterMovement")
      .Field("_inputAuthorized", &CharacterMovement::_inputAuthorized)
      .Field("_correctionDistance", &CharacterMovement::_correctionDistance)
      .Field("_moveType", &CharacterMovement::_moveType);
  // It has no fields of its own here, so a template can set just the three shared ones.
  Ability<CharacterDebuff>("Ostrelvane.CharacterDebuff");
  ComponentRegistry::Register<DamageOnTouch>("Ostrelvane.DamageOnTouch")
      .Field("_targetLayerMask", &DamageOnTouch::_targetLayerMask)
      .Field("_triggerFilter", &DamageOnTouch::_triggerFilter)
      .Field("_ignoreLayerMask", &DamageOnTouch::_ignoreLayerMask)
      .Field("_damageRate", &DamageOnTouch::_damageRate)
      .Field("_debuffOnly", &DamageOnTouch::_debuffOnly)
      .Field("_skillType", &DamageOnTouch::_skillType)
      .Field("_hitEffect", &DamageOnTouch::_hitEffect)
      .Field("_textEffect", &DamageOnTouch::_textEffect);
  ComponentRegistry::Register<AnimationEventHandler>("Ostrelvane.AnimationEventHandler");
  // These two groups are registered from inside this function, so its caller has no need to call
  // them as well.
  RegisterCombatComponents();
  RegisterBrainComponents();
  RegisterCharacterType<Enemy>("Ostrelvane.Enemy")
      .Field("_extinctionDelay", &Enemy::_extinctionDelay)
      .Field("_eliteLine", &Enemy::_eliteLine);
  ComponentRegistry::Register<EnemyVisibility>("Ostrelvane.EnemyVisibility");
  RegisterCharacterType<Player>("Ostrelvane.Player")
      .Field("_partnerCenter", &Player::_partnerCenter)
      .Field("_crashEffect", &Player::_crashEffect);
  RegisterCharacterType<PartnerCharacter>("Ostrelvane.PartnerCharacter")
      .Field("_shadowRenderer", &PartnerCharacter::_shadowRenderer)
      .Field("_chasing", &PartnerCharacter::_chasing)
      .Field("_weaponRenderer", &PartnerCharacter::_weaponRenderer);
  ComponentRegistry::Register<Chasing>("Ostrelvane.Chasing")
      .Field("_moveSpeed", &Chasing::_moveSpeed)
      .Field("_chaseDistance", &Chasing::_chaseDistance)
      .Field("_spriteRenderer", &Chasing::_spriteRenderer)
      .Field("_offset", &Chasing::_offset)
      .Field("_useFacing", &Chasing::_useFacing)
      .Field("_useArriveLock", &Chasing::_useArriveLock)
      .Field("_arriveOffset", &Chasing::_arriveOffset)
      .Field("_faceThreshold", &Chasing::_faceThreshold);
  // The three indicator types take the same five fields. The lambda is generic because each
  // registration returns a different builder type, and pointers to Indicator's members fit the
  // line and sector types only as long as these derive from Indicator. A field for just one of
  // them belongs in a chain outside this lambda.
  const auto marker = [](auto builder) {
    builder.Field("_arrow", &Indicator::_arrow)
        .Field("_line", &Indicator::_line)
        .Field("_shadow", &Indicator::_shadow)
        .Field("_fill", &Indicator::_fill)
        .Field("_indicatorType", &Indicator::_indicatorType);
  };
  marker(ComponentRegistry::Register<Indicator>("Ostrelvane.Indicator"));
  marker(ComponentRegistry::Register<SkillLineIndicator>("Ostrelvane.SkillLineIndicator"));
  marker(ComponentRegistry::Register<SkillSectorIndicator>("Ostrelvane.SkillSectorIndicator"));
}

}  // namespace Ostrelvane
