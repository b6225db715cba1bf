#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define PROFILE_EXP_COLUMNS(COLUMN) \
  COLUMN(name, RowName)             \
  COLUMN(level, Int)                \
  COLUMN(need_exp, Int)             \
  COLUMN(reward_gem_count, Int)     \
  COLUMN(reward_energy_count, Int)

// Per profile level, the experience to rise into it from the level below and the gems and energy
// granted on reaching it. Key: `level`.
class ProfileExp final : public TableDb::TableClass<ProfileExp, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ProfileExp, PROFILE_EXP_COLUMNS)
};

}  // namespace Ostrelvane::BGData
