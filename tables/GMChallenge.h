#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define GM_CHALLENGE_COLUMNS(COLUMN) \
  COLUMN(name, RowName)              \
  COLUMN(chapter, Int)               \
  COLUMN(camera_size, Float)         \
  COLUMN(prefab_name, String)        \
  COLUMN(icon, String)               \
  COLUMN(start_exp_count, Int)

// The challenge chapters. Key: `chapter`, which joins a chapter to its GMChallengeClearInfo tiers
// and to its ChallengeWaveInfo list. `name` is the text id of its title; `prefab_name` the level
// template and `camera_size` its zoom; `start_exp_count` experience drops are placed at start.
class GMChallenge final : public TableDb::TableClass<GMChallenge, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(GMChallenge, GM_CHALLENGE_COLUMNS, TableDb::Id128{0x4bb0b1a8579ccfc3, 0xf00c22c1cf46a9a5})
};

}  // namespace Ostrelvane::BGData
