// Feeds outside bytes to the table pack loader. The first byte chooses how: even, the rest is
// loaded as a whole pack; odd, the rest is a payload wrapped in a valid header (table count =
// first byte / 2), which reaches the reader behind the checksum. Whatever loads is read back in
// full, as lookups would.
//
//   cmake --preset fuzz && cmake --build --preset fuzz
//   build/fuzz/fuzz/tabledb/tabledb_pack_fuzz -max_total_time=30 <corpus folder>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Pack.h"

namespace {

void ReadEverything(TableDb::Database& db) {
  for (int32_t t = 0; t < db.CountTables(); ++t) {
    TableDb::TableMeta& table = db.GetTable(t);
    for (int32_t c = 0; c < table.CountColumns(); ++c) {
      TableDb::VisitColumn(table.GetColumn(c), [&](auto& column) {
        for (int32_t r = 0; r < table.CountEntities(); ++r) (void)column.Get(r);
        (void)column.Get(table.CountEntities());
      });
    }
    for (int32_t r = 0; r < table.CountEntities(); ++r) {
      TableDb::TableRow* row = table.GetEntity(r);
      if (table.GetEntity(row->Id()) != row) __builtin_trap();
      if (table.NameColumn() != nullptr && table.GetEntity(row->Name()) == nullptr) __builtin_trap();
    }
  }
  // What the pack held writes back to the same content.
  TableDb::Database again;
  if (!TableDb::Pack::Read(TableDb::Pack::Write(db), again).Ok()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refusals are expected by the thousand; keep them off the terminal.
  Engine::Log::SetMinLevel(static_cast<Engine::LogLevel>(static_cast<int32_t>(Engine::LogLevel::Error) + 1));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  TableDb::Database db;
  if ((data[0] & 1) == 0) {
    if (db.Load(rest)) ReadEverything(db);
  } else {
    const std::vector<uint8_t> pack = TableDb::Pack::Wrap(rest, data[0] >> 1);
    if (db.Load(pack)) ReadEverything(db);
  }
  return 0;
}
