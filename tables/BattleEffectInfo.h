#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEffectType.h"

namespace Ostrelvane::BGData {

#define BATTLE_EFFECT_INFO_COLUMNS(COLUMN) \
  COLUMN(type, Enum<BattleEffectType>)     \
  COLUMN(icon, String)                     \
  COLUMN(name, RowName)                    \
  COLUMN(desc, String)

// What the player sees of each battle effect: its icon sprite and the text ids of its title
// (`name`) and description. Key: `type`; the game-mode data refuses a second row of a type.
class BattleEffectInfo final : public TableDb::TableClass<BattleEffectInfo, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(BattleEffectInfo, BATTLE_EFFECT_INFO_COLUMNS,
                TableDb::Id128{0x40286ee87a8af910, 0xb8df710c9034169d})
};

}  // namespace Ostrelvane::BGData
