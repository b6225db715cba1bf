#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEffectType.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define GM_CHALLENGE_CLEAR_INFO_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                         \
  COLUMN(chapter, Int)                          \
  COLUMN(clear_time, Float)                     \
  COLUMN(effect_1, Enum<BattleEffectType>)      \
  COLUMN(effect_1_value, Float)                 \
  COLUMN(effect_2, Enum<BattleEffectType>)      \
  COLUMN(effect_2_value, Float)                 \
  COLUMN(effect_3, Enum<BattleEffectType>)      \
  COLUMN(effect_3_value, Float)                 \
  COLUMN(effect_4, Enum<BattleEffectType>)      \
  COLUMN(effect_4_value, Float)                 \
  COLUMN(effect_5, Enum<BattleEffectType>)      \
  COLUMN(effect_5_value, Float)                 \
  COLUMN(reward_1_type, Enum<RewardType>)       \
  COLUMN(reward_1_count, Int)                   \
  COLUMN(reward_2_type, Enum<RewardType>)       \
  COLUMN(reward_2_count, Int)

// The clear tiers of the challenge chapters: the rows of one `chapter`, in row order and by
// ascending `clear_time` (seconds survived), the last one's time being the battle's length.
// Reaching a tier switches on its effects (None: no effect) and earns its two rewards (NONE: none).
class GMChallengeClearInfo final
    : public TableDb::TableClass<GMChallengeClearInfo, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(GMChallengeClearInfo, GM_CHALLENGE_CLEAR_INFO_COLUMNS,
                TableDb::Id128{0x4e11b115b4d802f4, 0x23aeb0adeea4a09c})
};

}  // namespace Ostrelvane::BGData
