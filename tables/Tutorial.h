#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ConfigEnums.h"

namespace Ostrelvane::BGData {

#define TUTORIAL_COLUMNS(COLUMN)             \
  COLUMN(name, RowName)                      \
  COLUMN(idx, Int)                           \
  COLUMN(type, Enum<TutorialStartCondition>) \
  COLUMN(value_1, Int)                       \
  COLUMN(value_2, Int)

// The register of tutorials, whose steps come from the asset "TutorialSettings". Key: `idx`.
// `type` says what starts one; `value_1` is the level of LevelUp and the stage progress of
// StageClear, `value_2` the best play time of StageClear (0 or less: not used).
class Tutorial final : public TableDb::TableClass<Tutorial, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(Tutorial, TUTORIAL_COLUMNS, TableDb::Id128{0x48d3778e9bbadbfd, 0x7bd621b283060598})

  // The tutorials that the code names by number.
  static constexpr int32_t FIRST_BATTLE = 1000;
  static constexpr int32_t PATROL = 1400;
  static constexpr int32_t DAILY_SHOP = 1500;
  static constexpr int32_t SPECIAL_SKILL = 1900;
};

}  // namespace Ostrelvane::BGData
