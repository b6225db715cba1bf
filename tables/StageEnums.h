#pragma once
#include <cstdint>

#include "platform/tabledb/Enum.h"

// Enumerations of the stage, wave and mission tables (stored as their integers).

#define MAP_TYPE_MEMBERS(M) M(Normal, 0) M(Vertical, 1) M(Horizontal, 2)
TABLEDB_ENUM(MapType, MAP_TYPE_MEMBERS)

#define WAVE_TYPE_MEMBERS(M) M(Spawn, 0) M(Boss, 1) M(WaveWarning, 2) M(WaveWarningZoom, 3) M(LastBoss, 4)
TABLEDB_ENUM(WaveType, WAVE_TYPE_MEMBERS)

// clang-format off
#define ENEMY_SPAWN_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(Random, 1) \
  M(Group, 2) \
  M(BossCenter, 3) \
  M(Around, 4) \
  M(OvalAround, 5) \
  M(Point, 6) \
  M(Side, 7)
// clang-format on
TABLEDB_ENUM(EnemySpawnType, ENEMY_SPAWN_TYPE_MEMBERS)

#define BATTLE_FENCE_SHAPE_TYPE_MEMBERS(M) M(None, 0) M(Square, 1) M(Circle, 2)
TABLEDB_ENUM(BattleFenceShapeType, BATTLE_FENCE_SHAPE_TYPE_MEMBERS)

// Also the kinds of the seven-day missions and of the growth fund.
// clang-format off
#define MISSION_TYPE_MEMBERS(M) \
  M(NONE, 0) \
  M(M_CHAPTER_PLAYTIME, 1) \
  M(M_CHAPTER_CLEAR, 2) \
  M(M_PROFILE_LEVEL, 3) \
  M(M_LOGIN_COUNT, 4) \
  M(M_CHAPTER_CLEAR_COUNT, 5) \
  M(M_CHARACTER_LEVEL, 6) \
  M(M_DNA_UPGRADE_COUNT, 7) \
  M(M_DNA_CORE_UPGRADE_COUNT, 8) \
  M(M_GRADE_ITEM_EQUIP_COUNT, 9) \
  M(M_ITEM_LEVEL_COUNT, 10) \
  M(M_WEAPON_LEVEL_EQUIP_COUNT, 11) \
  M(M_ENEMY_KILL_COUNT, 12) \
  M(M_COLLECT_GOLD, 13) \
  M(M_COLLECT_GEM, 14) \
  M(M_PURCHASE_DRAW_BOX, 15)
// clang-format on
TABLEDB_ENUM(MissionType, MISSION_TYPE_MEMBERS)

// The game modes of a battle.
// clang-format off
#define GAME_MODE_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(Stage, 1) \
  M(GoldMine, 2) \
  M(Challenge, 3) \
  M(RegularChallenge, 4) \
  M(DailyEvent, 5) \
  M(End, 6)
// clang-format on
TABLEDB_ENUM(GameModeType, GAME_MODE_TYPE_MEMBERS)
