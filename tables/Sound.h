#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ConfigEnums.h"

namespace Ostrelvane::BGData {

#define SOUND_COLUMNS(COLUMN)   \
  COLUMN(name, RowName)         \
  COLUMN(idx, Int)              \
  COLUMN(type, Enum<SoundType>) \
  COLUMN(path, String)          \
  COLUMN(volume, Float)         \
  COLUMN(loop, Bool)

// Every sound the game plays, by number. Key: `idx` (0 is an ordinary number). `type` picks the
// volume channel that scales it, `path` is the key of its audio clip, `volume` its loudness
// from 0 to 1.
class Sound final : public TableDb::TableClass<Sound, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(Sound, SOUND_COLUMNS, TableDb::Id128{0x45528f13f11a73ce, 0x2c4bb53dd7856286})
};

}  // namespace Ostrelvane::BGData
