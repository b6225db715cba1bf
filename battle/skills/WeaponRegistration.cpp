/*
 * Registers the battle weapon, projectile and skill components with the engine's
 * ComponentRegistry, pairing each type with a name and the fields that template data can set. A
 * string key stands beside the member it fills, so the key, not the member's name, ties the code
 * to the data. Small helpers add the field sets that several types share, and the rest is listed
 * type by type in RegisterWeaponComponents. Nothing here creates a component or keeps state of its
 * own.
 */
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/BoomerangSkill.h"
#include "battle/skills/BrainWeaponActions.h"
#include "battle/skills/CarpetBombingSkill.h"
#include "battle/skills/CharacterHandleWeapon.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/DefenderSkill.h"
#include "battle/skills/DroneSkill.h"
#include "battle/skills/DropLaserSkill.h"
#include "battle/skills/LightningSkill.h"
#include "battle/skills/PlayerWeapon.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/Registration.h"
#include "battle/skills/ScreenEffects.h"
#include "battle/skills/ShieldSkill.h"
#include "battle/skills/SkillMovement.h"
#include "battle/skills/SkillObjects.h"
#include "battle/skills/SpiderMineSkill.h"
#include "battle/skills/ThrowAxeSkill.h"
#include "battle/skills/TurretSkill.h"
#include "battle/skills/Weapon.h"
#include "battle/skills/WeaponAim.h"
#include "platform/animation/Animator.h"
#include "platform/animation/FieldCodecs.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Ostrelvane {

namespace {
using Engine::ComponentRegistry;

// The fields every projectile kind shares.
template <typename T>
ComponentRegistry::Builder<T> RegisterProjectile(const char* name) {
  // T needs all ten members named below, its own or inherited, or instantiating the helper fails
  // to compile. A type without them is registered directly with RegisterPoolable or
  // ComponentRegistry::Register instead.
  auto b = RegisterPoolable<T>(name);
  b.Field("_autoGetRigidBody", &T::_autoGetRigidBody)
      .Field("_rigidBody", &T::_rigidBody)
      .Field("_flipValue", &T::_flipValue)
      .Field("_projectileFacingRight", &T::_projectileFacingRight)
      .Field("_faceDirection", &T::_faceDirection)
      .Field("_trail", &T::_trail)
      .Field("_curve", &T::_curve)
      .Field("_duration", &T::_duration)
      .Field("_collider", &T::_collider)
      .Field("_targetLayerMask", &T::_targetLayerMask);
  // Returning the builder lets a caller append the fields of its own kind, as BoundProjectile does
  // with four more.
  return b;
}

// Takes the builder by value and returns nothing. The fields still have to reach the registration
// the caller started, so this relies on a copied builder referring to the same entry;
// ProjectileWeapon goes on using its own builder after the call.
template <typename T>
void RegisterWeapon(ComponentRegistry::Builder<T> b) {
  b.Field("_animator", &T::_animator)
      .Field("_spriteRenderer", &T::_spriteRenderer)
      .Field("_rightFacingFlipValue", &T::_rightFacingFlipValue)
      .Field("_leftFacingFlipValue", &T::_leftFacingFlipValue)
      .Field("_defaultHitEffectName", &T::_defaultHitEffectName)
      .Field("weaponAttachmentOffset", &T::weaponAttachmentOffset);
}
}  // namespace

// The skill holders are abilities, with the ability's template fields.
template <typename T>
void RegisterHolder(const char* name) {
  // The pointers name CharacterAbility's members whatever T is, so T has to be derived from
  // CharacterAbility. Unlike RegisterProjectile, this helper returns nothing, so a caller cannot
  // chain further fields onto it.
  ComponentRegistry::Register<T>(name)
      .Field("_blockingMovementStates", &CharacterAbility::_blockingMovementStates)
      .Field("_blockingConditionStates", &CharacterAbility::_blockingConditionStates)
      .Field("_abilityPermitted", &CharacterAbility::_abilityPermitted);
}

// Adding a template field to one of these types takes two steps: a member that is accessible from
// here, and a Field line with its key. A member without a Field line is not filled through this
// registration and keeps what the C++ code gives it.
void RegisterWeaponComponents() {
  RegisterBrainWeaponComponents();
  // Projectile uses the shared set alone. ChainProjectile, ChasingProjectile, ExplosionProjectile
  // and SplitProjectile do the same further down.
  RegisterProjectile<Projectile>("Ostrelvane.Projectile");
  // Registered directly, so the shared projectile fields are not added; `_trail` is therefore
  // listed by hand here and for Boomerang.
  ComponentRegistry::Register<Defender>("Ostrelvane.Defender")
      .Field("_model", &Defender::_model)
      .Field("_scaleAnimationTime", &Defender::_scaleAnimationTime)
      .Field("_trail", &Defender::_trail);
  RegisterPoolable<Lightning>("Ostrelvane.Lightning").Field("_hitThreshold", &Lightning::_hitThreshold);
  RegisterPoolable<Shield>("Ostrelvane.Shield")
      .Field("_effect", &Shield::_effect)
      .Field("_centerSprite", &Shield::_centerSprite);
  ComponentRegistry::Register<Boomerang>("Ostrelvane.Boomerang")
      .Field("_moveCurve", &Boomerang::_moveCurve)
      .Field("_rotateAcceleration", &Boomerang::_rotateAcceleration)
      .Field("_clockwise", &Boomerang::_clockwise)
      .Field("_rotateSpeed", &Boomerang::_rotateSpeed)
      .Field("_trail", &Boomerang::_trail);
  RegisterProjectile<BoundProjectile>("Ostrelvane.BoundProjectile")
      .Field("_useBacksprite", &BoundProjectile::_useBacksprite)
      .Field("_facingSprite", &BoundProjectile::_facingSprite)
      .Field("_boundLayer", &BoundProjectile::_boundLayer)
      .Field("_justBoundLayer", &BoundProjectile::_justBoundLayer);
  // Shares two layer keys with BoundProjectile. A key belongs to the type being registered, so the
  // repeated names do not clash.
  RegisterProjectile<LightningAwake>("Ostrelvane.LightningAwake")
      .Field("_boundLayer", &LightningAwake::_boundLayer)
      .Field("_justBoundLayer", &LightningAwake::_justBoundLayer)
      .Field("_lightning", &LightningAwake::_lightning);
  RegisterPoolable<SpiderMine>("Ostrelvane.SpiderMine")
      .Field("_rigidbody", &SpiderMine::_rigidbody)
      .Field("_animator", &SpiderMine::_animator)
      .Field("_animationEventHandler", &SpiderMine::_animationEventHandler);
  // The key here is `_rigidBody`, while SpiderMine above uses `_rigidbody`. The members differ in
  // case in the same way, so a line copied from one type to the other does not compile unchanged.
  RegisterPoolable<ThrowAxe>("Ostrelvane.ThrowAxe")
      .Field("_boundLayer", &ThrowAxe::_boundLayer)
      .Field("_rigidBody", &ThrowAxe::_rigidBody)
      .Field("_addForce", &ThrowAxe::_addForce);
  ComponentRegistry::Register<ThrowAxeAwake>("Ostrelvane.ThrowAxeAwake")
      .Field("_laser", &ThrowAxeAwake::_laser)
      .Field("_animator", &ThrowAxeAwake::_animator);
  RegisterProjectile<ChainProjectile>("Ostrelvane.ChainProjectile");
  RegisterProjectile<ChasingProjectile>("Ostrelvane.ChasingProjectile");
  // Height and rotation come on top of the shared `_curve` and `_duration`, which
  // RegisterProjectile has already added.
  RegisterProjectile<ParabolaProjectile>("Ostrelvane.ParabolaProjectile")
      .Field("_height", &ParabolaProjectile::_height)
      .Field("_rotate", &ParabolaProjectile::_rotate);
  // The two fields are listed again because each registration names its members separately; a
  // field added to ParabolaProjectile above does not appear here by itself.
  RegisterProjectile<ExplosionParabolaProjectile>("Ostrelvane.ExplosionParabolaProjectile")
      .Field("_height", &ExplosionParabolaProjectile::_height)
      .Field("_rotate", &ExplosionParabolaProjectile::_rotate);
  RegisterProjectile<ExplosionProjectile>("Ostrelvane.ExplosionProjectile");
  RegisterProjectile<LaserProjectile>("Ostrelvane.LaserProjectile")
      .Field("_damageInterval", &LaserProjectile::_damageInterval);
  RegisterProjectile<SnakeMovingProjectile>("Ostrelvane.SnakeMovingProjectile")
      .Field("_rotateSpeed", &SnakeMovingProjectile::_rotateSpeed);
  RegisterProjectile<SplitProjectile>("Ostrelvane.SplitProjectile");
  // This attack and the ChainSaw component registered further down are separate types: this one
  // fills `_sawCollider` beside the shared `_collider`, the other has just its own `_collider`.
  RegisterProjectile<ChainSawAttack>("Ostrelvane.ChainSawAttack")
      .Field("_sawCollider", &ChainSawAttack::_sawCollider)
      .Field("_sawSprite", &ChainSawAttack::_sawSprite)
      .Field("_indicator", &ChainSawAttack::_indicator);
  RegisterProjectile<ChaosBladeProjectile>("Ostrelvane.ChaosBladeProjectile")
      .Field("_rotateSpeed", &ChaosBladeProjectile::_rotateSpeed)
      .Field("_interval", &ChaosBladeProjectile::_interval)
      .Field("_tailLifeTime", &ChaosBladeProjectile::_tailLifeTime);

  ComponentRegistry::Register<SkillContext>("Ostrelvane.SkillContext")
      .Field("_skillType", &SkillContext::_skillType);
  // Has no fields to fill; the line is still needed so that the registry knows the type by this
  // name. RotateDropAwake is handled the same way.
  ComponentRegistry::Register<Missile>("Ostrelvane.Missile");
  RegisterPoolable<Bomb>("Ostrelvane.Bomb")
      .Field("_animator", &Bomb::_animator)
      .Field("_offset", &Bomb::_offset);
  RegisterPoolable<ClusterMissile>("Ostrelvane.ClusterMissile").Field("_trail", &ClusterMissile::_trail);
  ComponentRegistry::Register<Grenade>("Ostrelvane.Grenade")
      .Field("_trailRenderer", &Grenade::_trailRenderer)
      .Field("_spriteRenderer", &Grenade::_spriteRenderer);
  ComponentRegistry::Register<RotateDropAwake>("Ostrelvane.RotateDropAwake");
  ComponentRegistry::Register<WalkieTalkie>("Ostrelvane.WalkieTalkie")
      .Field("_animator", &WalkieTalkie::_animator)
      .Field("_offset", &WalkieTalkie::_offset);
  ComponentRegistry::Register<DroneController>("Ostrelvane.DroneController")
      .Field("_animator", &DroneController::_animator);
  ComponentRegistry::Register<DropLaser>("Ostrelvane.DropLaser")
      .Field("_laserLeft", &DropLaser::_laserLeft)
      .Field("_laserRight", &DropLaser::_laserRight)
      .Field("_animator", &DropLaser::_animator)
      .Field("_trail", &DropLaser::_trail)
      .Field("_particles", &DropLaser::_particles);
  ComponentRegistry::Register<Turret>("Ostrelvane.Turret")
      .Field("_animator", &Turret::_animator)
      .Field("_spriteLibrary", &Turret::_spriteLibrary)
      .Field("_deployMovement", &Turret::_deployMovement)
      .Field("_rangeIndicator", &Turret::_rangeIndicator);
  // Starts with the same four fields as Turret and adds three for the gun barrel. A change to
  // Turret's list has to be repeated here if both are to take it.
  ComponentRegistry::Register<RotatingTurret>("Ostrelvane.RotatingTurret")
      .Field("_animator", &RotatingTurret::_animator)
      .Field("_spriteLibrary", &RotatingTurret::_spriteLibrary)
      .Field("_deployMovement", &RotatingTurret::_deployMovement)
      .Field("_rangeIndicator", &RotatingTurret::_rangeIndicator)
      .Field("_gunBarrel", &RotatingTurret::_gunBarrel)
      .Field("_gunBarrelAnimator", &RotatingTurret::_gunBarrelAnimator)
      .Field("_gunBarrelRotationSpeed", &RotatingTurret::_gunBarrelRotationSpeed);
  ComponentRegistry::Register<ChainSaw>("Ostrelvane.ChainSaw")
      .Field("_collider", &ChainSaw::_collider)
      .Field("_sawTransform", &ChainSaw::_sawTransform)
      .Field("_sortingHandler", &ChainSaw::_sortingHandler);

  // A generic lambda, because the builders for PlayerWeapon and ChaosBladeWeapon are different
  // types and one body serves both. The pointers are fixed to PlayerWeapon, so it suits that class
  // and classes derived from it. The builder is returned so that a call can be continued with more
  // Field lines.
  const auto playerWeapon = [](auto builder) {
    builder.Field("_animator", &PlayerWeapon::_animator)
        .Field("_modelTransform", &PlayerWeapon::_modelTransform)
        .Field("_sortingGroup", &PlayerWeapon::_sortingGroup)
        .Field("_muzzleFlash", &PlayerWeapon::_muzzleFlash)
        .Field("_bulletShellEffect", &PlayerWeapon::_bulletShellEffect)
        .Field("_weaponRotation", &PlayerWeapon::_weaponRotation)
        .Field("_weaponRotationSpeed", &PlayerWeapon::_weaponRotationSpeed)
        .Field("_minimumAngle", &PlayerWeapon::_minimumAngle)
        .Field("_maximumAngle", &PlayerWeapon::_maximumAngle)
        .Field("_muzzleFlashDelay", &PlayerWeapon::_muzzleFlashDelay)
        .Field("_recoil", &PlayerWeapon::_recoil)
        .Field("_reverseSort", &PlayerWeapon::_reverseSort)
        .Field("_initialRotation", &PlayerWeapon::_initialRotation);
    return builder;
  };
  playerWeapon(ComponentRegistry::Register<PlayerWeapon>("Ostrelvane.PlayerWeapon"));
  // Ends up with sixteen fields: the thirteen from the lambda and three of its own. `_attakMode`
  // is spelled alike in the key and the member, and template data has to use that spelling.
  playerWeapon(ComponentRegistry::Register<ChaosBladeWeapon>("Ostrelvane.ChaosBladeWeapon"))
      .Field("_normalMode", &ChaosBladeWeapon::_normalMode)
      .Field("_attakMode", &ChaosBladeWeapon::_attakMode)
      .Field("_effect", &ChaosBladeWeapon::_effect);
  ComponentRegistry::Register<SegmentSpringObject>("Ostrelvane.SegmentSpringObject")
      .Field("_direction", &SegmentSpringObject::_direction)
      .Field("_sortingLayer", &SegmentSpringObject::_sortingLayer)
      .Field("_parent", &SegmentSpringObject::_parent)
      .Field("_segmentHeadSprite", &SegmentSpringObject::_segmentHeadSprite)
      .Field("_segmentSprite", &SegmentSpringObject::_segmentSprite)
      .Field("_flesh", &SegmentSpringObject::_flesh)
      .Field("_segmentCount", &SegmentSpringObject::_segmentCount)
      .Field("_spriteSize", &SegmentSpringObject::_spriteSize)
      .Field("_initspacing", &SegmentSpringObject::_initspacing)
      .Field("_spacing", &SegmentSpringObject::_spacing)
      .Field("_duration", &SegmentSpringObject::_duration);

  // AttackEffect and ExplosionAttack do not go through RegisterProjectile, so each names
  // `_targetLayerMask` itself.
  RegisterPoolable<AttackEffect>("Ostrelvane.AttackEffect")
      .Field("_targetLayerMask", &AttackEffect::_targetLayerMask);
  RegisterPoolable<ExplosionAttack>("Ostrelvane.ExplosionAttack")
      .Field("_targetLayerMask", &ExplosionAttack::_targetLayerMask);

  ComponentRegistry::Register<MuzzleFlash>("Ostrelvane.MuzzleFlash")
      .Field("_animator", &MuzzleFlash::_animator);
  RegisterWeapon(ComponentRegistry::Register<Weapon>("Ostrelvane.Weapon"));
  // The builder is kept in a variable because RegisterWeapon returns void: the common weapon
  // fields go in first through a copy, then the projectile weapon's own fields through this one.
  // Register runs once for the type.
  auto projectileWeapon = ComponentRegistry::Register<ProjectileWeapon>("Ostrelvane.ProjectileWeapon");
  RegisterWeapon(projectileWeapon);
  projectileWeapon.Field("_projectileSpawnOffset", &ProjectileWeapon::_projectileSpawnOffset)
      .Field("_muzzleFlash", &ProjectileWeapon::_muzzleFlash)
      .Field("_bulletShellEffect", &ProjectileWeapon::_bulletShellEffect)
      .Field("_bulletShellEffectCount", &ProjectileWeapon::_bulletShellEffectCount)
      .Field("_muzzleFlashDelay", &ProjectileWeapon::_muzzleFlashDelay)
      .Field("_recoil", &ProjectileWeapon::_recoil)
      .Field("_flipWeaponOnShoot", &ProjectileWeapon::_flipWeaponOnShoot)
      .Field("_useWeaponDirection", &ProjectileWeapon::_useWeaponDirection)
      .Field("_shakeScreen", &ProjectileWeapon::_shakeScreen)
      .Field("_amplitude", &ProjectileWeapon::_amplitude)
      .Field("_frequency", &ProjectileWeapon::_frequency)
      .Field("_duration", &ProjectileWeapon::_duration);
  // These are the eight fields under the template comment in WeaponAim.h. `_minimumAngle` and the
  // other rotation keys also occur on PlayerWeapon, where they fill that class's own members. The
  // public `currentAngleAbsolute` has no key, and the private members could not be named from
  // here.
  ComponentRegistry::Register<WeaponAim>("Ostrelvane.WeaponAim")
      .Field("_weaponRotation", &WeaponAim::_weaponRotation)
      .Field("_weaponRotationSpeed", &WeaponAim::_weaponRotationSpeed)
      .Field("_minimumAngle", &WeaponAim::_minimumAngle)
      .Field("_maximumAngle", &WeaponAim::_maximumAngle)
      .Field("_indicatorPoint", &WeaponAim::_indicatorPoint)
      .Field("_indicatorPrefab", &WeaponAim::_indicatorPrefab)
      .Field("_duration", &WeaponAim::_duration)
      .Field("_reticle", &WeaponAim::_reticle);
  // The three holders take the same ability fields and differ in type and name alone, so nothing
  // is chained after the calls.
  RegisterHolder<CharacterSkill>("Ostrelvane.CharacterSkill");
  RegisterHolder<AICharacterSkill>("Ostrelvane.AICharacterSkill");
  RegisterHolder<CharacterSpecialSkill>("Ostrelvane.CharacterSpecialSkill");
  // `_instantiateWeapon` and `_destroyWeapon` have the names of two flags that
  // WeaponInventory::Initialize receives as arguments; the keys here fill the component's members,
  // not an inventory.
  ComponentRegistry::Register<CharacterHandleWeapon>("Ostrelvane.CharacterHandleWeapon")
      .Field("_hasAttackAnimation", &CharacterHandleWeapon::_hasAttackAnimation)
      .Field("_canAttack", &CharacterHandleWeapon::_canAttack)
      .Field("_weaponAttachment", &CharacterHandleWeapon::_weaponAttachment)
      .Field("_sideWeaponAttachment", &CharacterHandleWeapon::_sideWeaponAttachment)
      .Field("_instantiateWeapon", &CharacterHandleWeapon::_instantiateWeapon)
      .Field("_initialWeapon", &CharacterHandleWeapon::_initialWeapon)
      .Field("_destroyWeapon", &CharacterHandleWeapon::_destroyWeapon)
      .Field("_isManualTargeting", &CharacterHandleWeapon::_isManualTargeting);
  ComponentRegistry::Register<BombFlashEffect>("Ostrelvane.BombFlashEffect")
      .Field("_targetLayer", &BombFlashEffect::_targetLayer)
      .Field("_renderer", &BombFlashEffect::_renderer);
  RegisterPoolable<DashEffect>("Ostrelvane.DashEffect").Field("_colorGradient", &DashEffect::_colorGradient);
  RegisterPoolable<Effect>("Ostrelvane.Effect")
      .Field("_animator", &Effect::_animator)
      .Field("_offset", &Effect::_offset);
  ComponentRegistry::Register<ParticleInitializer>("Ostrelvane.ParticleInitializer")
      .Field("_particleSystems", &ParticleInitializer::_particleSystems);
  // A separate type from ParabolaProjectile: it has keys for `_speed` and `_rotateSpeed`, and
  // since it does not use RegisterProjectile it names `_duration` and `_curve` itself.
  ComponentRegistry::Register<Parabola>("Ostrelvane.Parabola")
      .Field("_height", &Parabola::_height)
      .Field("_speed", &Parabola::_speed)
      .Field("_rotate", &Parabola::_rotate)
      .Field("_rotateSpeed", &Parabola::_rotateSpeed)
      .Field("_duration", &Parabola::_duration)
      .Field("_curve", &Parabola::_curve);
}

}  // namespace Ostrelvane
