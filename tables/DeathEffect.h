#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"

namespace Ostrelvane::BGData {

#define DEATH_EFFECT_COLUMNS(COLUMN)          \
  COLUMN(name, RowName)                       \
  COLUMN(idx, Int)                            \
  COLUMN(effect_type, Enum<EnemyDeathEffect>) \
  COLUMN(move_speed, Float)                   \
  COLUMN(range, Float)                        \
  COLUMN(lifetime, Int)                       \
  COLUMN(damage, Float)                       \
  COLUMN(atk_interval, Float)                 \
  COLUMN(object_name, String)

// What an enemy leaves when it dies: a poison floor or a shot at its target. Key: `idx`.
class DeathEffect final : public TableDb::TableClass<DeathEffect, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(DeathEffect, DEATH_EFFECT_COLUMNS)
};

}  // namespace Ostrelvane::BGData
