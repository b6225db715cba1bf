#pragma once
// The game's named constants, in declaration order: type, name, built-in default. The one list
// that the Constraints table's rules (every name needs a row of its type) and the constants the
// game reads (core/Constraints.h) are both made from.

// clang-format off
#define OSTR_CONSTRAINTS(C)                        \
  C(int32_t, CHAPTER_MAX, 10)                      \
  C(int32_t, STAGE_COUNT, 5)                       \
  C(int32_t, ACTIVE_SKILL_MAX_ACQUIRED_COUNT, 4)   \
  C(int32_t, PASSIVE_SKILL_MAX_ACQUIRED_COUNT, 4)  \
  C(int32_t, PASSIVE_SKILL_VISIBLE_LEVEL, 5)       \
  C(int32_t, SKILL_MAX_LEVEL, 3)                   \
  C(float, BATTLE_ALERT_DURATION, 5.0f)            \
  C(int32_t, NICKNAME_RESET_FREE_COUNT, 1)         \
  C(int32_t, NICKNAME_CHANGE_COST, 100)            \
  C(int32_t, NICKNAME_CHANGE_COOLTIME, 86400)      \
  C(int32_t, DROPITEM_MEAT_RECOVERYHP_VALUE, 30)   \
  C(int32_t, BATTLE_LEVEL_UP_MEAT_VALUE, 30)       \
  C(int32_t, BATTLE_LEVEL_UP_GOLD_VALUE, 50)       \
  C(int32_t, FIRST_CHAPTER_GOLD_REWARD, 5000)      \
  C(int32_t, PATROL_UNLOCK_BONUS_TIME, 3600)       \
  C(int32_t, SPAWN_DROP_DESTRUCT_BOX, 20)          \
  C(int32_t, ROULETTE_SKILL_SELECT_1, 60)          \
  C(int32_t, ROULETTE_SKILL_SELECT_3, 30)          \
  C(int32_t, ROULETTE_SKILL_SELECT_5, 10)          \
  C(int32_t, ROULETTE_GOLD_SELECT_1, 0)            \
  C(int32_t, ROULETTE_GOLD_SELECT_3, 90)           \
  C(int32_t, ROULETTE_GOLD_SELECT_5, 10)           \
  C(float, BOSS_SPAWN_EFFECT_DURATION, 1.5f)       \
  C(int32_t, MAX_COUNT_ENEMY_ON_SCREEN, 1000)      \
  C(int32_t, REVIVAL_INVINCIBLE_TIME, 3)           \
  C(int32_t, SHIELD_INVINCIBLE_TIME, 2)            \
  C(float, INIT_ITEM_ACQUIRED_RANGE, 3.0f)         \
  C(float, FAST_FORWARD_SPEED, 1.2f)               \
  C(float, CHALLENGE_BOSS_SPAWN_TIME_OFFSET, 3.0f) \
  C(float, DEFAULT_KNOCKBACK_FORCE, 1.0f)          \
  C(int32_t, SOUL_MAX_COUNT, 300)                  \
  C(int32_t, REMOVE_SOUL_COUNT, 100)               \
  C(float, MAX_COOLDOWN_REDUCE_VALUE, 50.0f)       \
  C(int32_t, INIT_SKILL_ALL_GET_COUNT, 2)          \
  C(int32_t, WEEK_DAY, 7)                          \
  C(float, DASH_BUTTON_COOLTIME, 0.5f)
// clang-format on
