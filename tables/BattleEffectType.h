#pragma once
#include <cstdint>

#include "platform/tabledb/Enum.h"

// An effect that a challenge clear tier switches on or that the battle shows.
#define BATTLE_EFFECT_TYPE_MEMBERS(M) \
  M(None, 0)                          \
  M(FASTER_ENEMIES, 1)                \
  M(CHANGE_ITEM_DROP_RATE, 2)         \
  M(POWER_UP_ENEMIES, 3) M(NIGHTSIGHT, 4) M(TWIN_BOSS, 5) M(CHAOS_BLADE_COLLECT_SOUL, 6)
TABLEDB_ENUM(BattleEffectType, BATTLE_EFFECT_TYPE_MEMBERS)
