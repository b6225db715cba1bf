#pragma once
#include <cstdint>

#include "base/DebuffType.h"
#include "platform/tabledb/Enum.h"

// Enumerations of the enemy, skill, debuff and revival tables (stored as their integers).

#define ENEMY_GRADE_MEMBERS(M) M(Normal, 0) M(Elite, 1) M(MidBoss, 2) M(Boss, 3)
TABLEDB_ENUM(EnemyGrade, ENEMY_GRADE_MEMBERS)

#define ATTACK_TYPE_MEMBERS(M) M(Melee, 0) M(Range, 1) M(Charge, 2)
TABLEDB_ENUM(AttackType, ATTACK_TYPE_MEMBERS)

// Also the current movement kind of every character.
#define MOVE_TYPE_MEMBERS(M) M(Controll, 0) M(Normal, 1) M(Air, 2) M(JumpOver, 3)
TABLEDB_ENUM(MoveType, MOVE_TYPE_MEMBERS)

// clang-format off
#define AI_SKILL_TYPE_MEMBERS(M) \
  M(SKILL_SUMMON, 0) \
  M(SKILL_JUMP_ATTACK, 1) \
  M(SKILL_AREA_ATTACK, 2) \
  M(SKILL_AREA_DROP_ATTACK, 3) \
  M(SKILL_MOVE_AREA_ATTACK, 4) \
  M(SKILL_CHARGE, 5) \
  M(SKILL_SPIN, 6) \
  M(SKILL_SHOOT, 7) \
  M(SKILL_ROTATELASER, 8) \
  M(SKILL_MELEE_ATTACK, 9) \
  M(SKILL_REVIVE, 10) \
  M(SKILL_CLUSTER_MISSILE, 11)
// clang-format on
TABLEDB_ENUM(AISkillType, AI_SKILL_TYPE_MEMBERS)

// Also the indicators of the player's skills.
#define SKILL_INDICATOR_TYPE_MEMBERS(M) M(None, 0) M(Circle, 1) M(Line, 2) M(Sector, 3)
TABLEDB_ENUM(SkillIndicatorType, SKILL_INDICATOR_TYPE_MEMBERS)

#define ENEMY_DEATH_EFFECT_MEMBERS(M) M(None, 0) M(Poison, 1) M(Explosion, 2) M(Projectile, 3)
TABLEDB_ENUM(EnemyDeathEffect, ENEMY_DEATH_EFFECT_MEMBERS)

// DebuffType: base/DebuffType.h.

// The attack patterns of the skills, the player's and the enemies'.
// clang-format off
#define SKILL_ATTACK_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(Basic, 1) \
  M(Laser, 2) \
  M(Spread, 3) \
  M(Parabola, 4) \
  M(Melee, 5) \
  M(Owner, 6) \
  M(Area, 7) \
  M(RandomTarget, 8)
// clang-format on
TABLEDB_ENUM(SkillAttackType, SKILL_ATTACK_TYPE_MEMBERS)

// clang-format off
#define SKILL_MOVE_TYPE_MEMBERS(M) \
  M(Fixed, 0) \
  M(Straight, 1) \
  M(Parabola, 2) \
  M(Chase, 3) \
  M(Bounce, 4) \
  M(Boomerang, 5)
// clang-format on
TABLEDB_ENUM(SkillMoveType, SKILL_MOVE_TYPE_MEMBERS)

// The member's name is the template name of its hit effect.
// clang-format off
#define HIT_TEXT_EFFECT_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(BoomType1, 1) \
  M(BoomType2, 2) \
  M(BoomType3, 3) \
  M(Twack, 4) \
  M(Smack, 5) \
  M(Bang, 6) \
  M(Hit, 7)
// clang-format on
TABLEDB_ENUM(HitTextEffectType, HIT_TEXT_EFFECT_TYPE_MEMBERS)

#define SPECIAL_SKILL_TYPE_MEMBERS(M) M(SKILL_SPECIAL_ENERGY_METEOR, 0)
TABLEDB_ENUM(SpecialSkillType, SPECIAL_SKILL_TYPE_MEMBERS)

#define SKILL_CATEGORY_MEMBERS(M) M(WEAPON, 0) M(PARTNER, 1)
TABLEDB_ENUM(SkillCategory, SKILL_CATEGORY_MEMBERS)

#define AIM_TYPE_MEMBERS(M) M(Auto, 0) M(Manual, 1)
TABLEDB_ENUM(AimType, AIM_TYPE_MEMBERS)

#define REVIVAL_COST_TYPE_MEMBERS(M) M(None, 0) M(RevivalCoin, 1) M(Gem, 2) M(Ad, 3) M(EquipmentSkill, 4)
TABLEDB_ENUM(RevivalCostType, REVIVAL_COST_TYPE_MEMBERS)
