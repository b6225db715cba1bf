#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define REWARD_COLUMNS(COLUMN)          \
  COLUMN(name, RowName)                 \
  COLUMN(idx, Int)                      \
  COLUMN(reward_type, Enum<RewardType>) \
  COLUMN(reward_idx, Int)               \
  COLUMN(icon, String)                  \
  COLUMN(slot, String)

// The kinds of mail attachment, by the number a post names them with. Key: `idx`. `reward_type`
// is what the attachment grants (REWARD_NOTICE marks a notice post); `icon` and `slot` are the
// sprites of the mail popup.
class Reward final : public TableDb::TableClass<Reward, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(Reward, REWARD_COLUMNS, TableDb::Id128{0x4315f8d45a2d7f7e, 0xdaf117118c222e86})
};

}  // namespace Ostrelvane::BGData
