/*
 * Turns a database into a pack and back. Write collects the tables in a payload and Wrap puts a
 * header with its size and checksum in front; Read checks that header before PackReader walks the
 * payload once, front to back. WriteValues and ReadValues must agree byte for byte on each kind,
 * so a change to one needs the same change to the other. The reader fills the database it is given
 * and leaves partial content there on failure, which is why Database::Load passes a scratch one.
 * LoadComplete adds a check against the registered schemas before the new content goes live.
 */
#include "platform/tabledb/Pack.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Schema.h"

namespace TableDb {

static_assert(std::endian::native == std::endian::little, "packs are little-endian and read in place");

namespace {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : _out(out) {}
  template <typename T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    _out.insert(_out.end(), p, p + sizeof(T));
  }
  void PutId(Id128 id) {
    Put(id.first);
    Put(id.second);
  }
  // The size counts bytes, not characters, and no terminator follows: "ab" takes 4 + 2 = 6 bytes,
  // an empty text just 4.
  void PutText(const std::string& text) {
    Put(static_cast<uint32_t>(text.size()));
    _out.insert(_out.end(), text.begin(), text.end());
  }

 private:
  std::vector<uint8_t>& _out;
};

// Values follow each other in row order without a count of their own, because the table's row
// count already gives it.
void WriteValues(ByteWriter& w, Column& column) {
  VisitColumn(column, [&](auto& typed) {
    using C = std::decay_t<decltype(typed)>;
    for (int32_t i = 0; i < typed.Size(); ++i) {
      if constexpr (C::KIND == ColumnKind::String || C::KIND == ColumnKind::RowName) {
        w.PutText(typed.Get(i));
      } else if constexpr (C::KIND == ColumnKind::IntList) {
        const auto& list = typed.Get(i);
        w.Put(static_cast<uint32_t>(list.size()));
        for (int32_t v : list) w.Put(v);
      } else if constexpr (C::KIND == ColumnKind::Vector2) {
        // The reader copies these bytes straight into Vector2 values, so x and y must be the
        // struct's only members, in this order.
        w.Put(typed.Get(i).x);
        w.Put(typed.Get(i).y);
      } else if constexpr (C::KIND == ColumnKind::Bool) {
        w.Put(static_cast<uint8_t>(typed.Get(i) ? 1 : 0));
      } else {
        w.Put(typed.Get(i));
      }
    }
  });
}

}  // namespace

// Reads the payload; a friend of the columns and tables so it can fill them in place.
class PackReader {
 public:
  PackReader(std::span<const uint8_t> payload, Database& into) : _p(payload), _db(into) {}

  // The checksum covers the payload alone, so the header's tableCount is tested here against the
  // payload itself: a count too high runs out of bytes, one too low leaves some over.
  LoadResult ReadTables(uint32_t tableCount) {
    // Each table takes at least its id and three counts.
    if (tableCount > Remaining() / 28)
      return Fail(fmt::format("{} tables cannot fit in the pack", tableCount));
    for (uint32_t t = 0; t < tableCount; ++t) {
      if (!ReadTable()) return Fail(_error);
    }
    if (Remaining() != 0) return Fail(fmt::format("{} bytes follow the last table", Remaining()));
    return LoadResult::Success();
  }

 private:
  size_t Remaining() const noexcept { return _p.size() - _at; }

  bool Take(void* out, size_t n) {
    // An empty list passes a data() that may be null, which memcpy does not accept even for zero
    // bytes.
    if (n == 0) return true;
    if (n > Remaining()) return Error("the pack ends inside a value");
    std::memcpy(out, _p.data() + _at, n);
    _at += n;
    return true;
  }
  template <typename T>
  bool Get(T& out) {
    return Take(&out, sizeof(T));
  }
  bool GetId(Id128& id) { return Get(id.first) && Get(id.second); }
  bool GetText(std::string& out) {
    uint32_t size = 0;
    if (!Get(size)) return false;
    if (size > Remaining()) return Error("a text runs past the end of the pack");
    out.assign(reinterpret_cast<const char*>(_p.data() + _at), size);
    _at += size;
    return true;
  }
  bool Error(std::string message) {
    if (_error.empty()) _error = std::move(message);
    return false;
  }
  LoadResult Fail(const std::string& message) const {
    if (_table == nullptr) return LoadResult::Failure(message);
    if (_column == nullptr) return LoadResult::Failure(fmt::format("{} (table {})", message, *_table));
    return LoadResult::Failure(fmt::format("{} (table {}, column {})", message, *_table, *_column));
  }

  // Follows the pack's order: id, name, both counts, row ids, then columns. The row objects come
  // last, when every column already holds its rowCount values.
  bool ReadTable() {
    Id128 id;
    std::string name;
    uint32_t rowCount = 0;
    uint32_t columnCount = 0;
    if (!GetId(id) || !GetText(name) || !Get(rowCount) || !Get(columnCount)) return false;
    // With 40 bytes left at most 40 / 16 = 2 row ids fit, so a count of 3 stops here, before
    // reserve and rowIds allocate for it.
    if (rowCount > Remaining() / 16) return Error(fmt::format("{} row ids cannot fit in the pack", rowCount));
    // AddTable returns null for a taken id, and table is dereferenced right below without a test.
    if (_db.FindTable(id) != nullptr) return Error(fmt::format("a second table {} has the same id", name));
    TableMeta* table = _db.AddTable(id, name);
    _table = &table->Name();
    _column = nullptr;
    table->_rows.reserve(rowCount);
    std::vector<Id128> rowIds(rowCount);
    for (auto& rowId : rowIds) {
      if (!GetId(rowId)) return false;
    }
    // Each column takes at least its id, a name size and its kind.
    if (columnCount > Remaining() / 21)
      return Error(fmt::format("{} columns cannot fit in the pack", columnCount));
    for (uint32_t c = 0; c < columnCount; ++c) {
      if (!ReadColumn(*table, rowCount)) return false;
    }
    _column = nullptr;
    // Sorting a copy brings equal ids side by side, as 5, 9, 5 becomes 5, 5, 9, while rowIds keeps
    // the order that the column values follow.
    std::vector<Id128> sorted = rowIds;
    std::sort(sorted.begin(), sorted.end());
    if (auto twin = std::adjacent_find(sorted.begin(), sorted.end()); twin != sorted.end()) {
      return Error(fmt::format("two rows have the id {}", *twin));
    }
    // Covers only the making of rows. The flag must be lowered on failure too, which is why the
    // loop records a null row in made instead of returning.
    table->_loading = true;
    bool made = true;
    for (const Id128& rowId : rowIds) made = made && table->Factory().NewEntity(table, rowId) != nullptr;
    table->_loading = false;
    return made || Error("the row factory made no row");
  }

  bool ReadColumn(TableMeta& table, uint32_t rowCount) {
    Id128 id;
    std::string name;
    uint8_t kindByte = 0;
    if (!GetId(id) || !GetText(name) || !Get(kindByte)) return false;
    // Copied into a member because errors below may need the name before a column exists to own
    // it.
    _columnName = std::move(name);
    _column = &_columnName;
    // Kinds 0 to 7 pass; VisitColumn would take an unlisted value for a Vector2Column, so 8 and up
    // must stop here.
    if (kindByte >= COLUMN_KIND_COUNT) return Error(fmt::format("unknown column kind {}", kindByte));
    const auto kind = static_cast<ColumnKind>(kindByte);
    if (table.FindColumn(id) != nullptr) return Error("a second column has the same id");
    if (kind == ColumnKind::RowName && table.NameColumn() != nullptr)
      return Error("a second row-name column");
    Column* column = table.AddColumn(kind, id, _columnName);
    return VisitColumn(*column, [&](auto& typed) { return ReadValues(typed, rowCount); });
  }

  template <typename C>
  bool ReadValues(C& column, uint32_t rowCount) {
    // Each resize below follows a test against the bytes left, so a wrong count fails before it
    // allocates.
    auto& values = column._values;
    if constexpr (C::KIND == ColumnKind::Int || C::KIND == ColumnKind::Enum || C::KIND == ColumnKind::Float ||
                  C::KIND == ColumnKind::Vector2) {
      // The size_t operand makes the product 64-bit: 600,000,000 rows of 8-byte vectors give
      // 4,800,000,000, past what 32 bits hold.
      const size_t bytes = size_t{rowCount} * sizeof(typename C::Value);
      if (bytes > Remaining()) return Error("the column's values run past the end of the pack");
      values.resize(rowCount);
      return Take(values.data(), bytes);
    } else if constexpr (C::KIND == ColumnKind::Bool) {
      if (rowCount > Remaining()) return Error("the column's values run past the end of the pack");
      values.resize(rowCount);
      if (!Take(values.data(), rowCount)) return false;
      // Storage for a bool is a whole byte, so a 2 would fit unnoticed; only 0 and 1, which
      // WriteValues produces, pass.
      for (uint8_t b : values) {
        if (b > 1) return Error(fmt::format("a bool holds {}", b));
      }
      return true;
    } else if constexpr (C::KIND == ColumnKind::IntList) {
      // Each list spends at least the 4 bytes of its count, even when empty, so 10 bytes left can
      // hold 2 lists but not 3.
      if (rowCount > Remaining() / 4) return Error("the column's values run past the end of the pack");
      values.resize(rowCount);
      for (auto& list : values) {
        uint32_t count = 0;
        if (!Get(count)) return false;
        if (count > Remaining() / 4) return Error("a list runs past the end of the pack");
        list.resize(count);
        if (!Take(list.data(), size_t{count} * 4)) return false;
      }
      return true;
    } else {
      if (rowCount > Remaining() / 4) return Error("the column's values run past the end of the pack");
      values.resize(rowCount);
      for (auto& text : values) {
        if (!GetText(text)) return false;
      }
      return true;
    }
  }

  std::span<const uint8_t> _p;
  size_t _at = 0;
  Database& _db;
  // Where reading is, for the error: the table's and the column's names, or null.
  const std::string* _table = nullptr;
  const std::string* _column = nullptr;
  std::string _columnName;
  std::string _error;
};

namespace Pack {

std::vector<uint8_t> Write(const Database& database) {
  std::vector<uint8_t> payload;
  ByteWriter w(payload);
  for (int32_t t = 0; t < database.CountTables(); ++t) {
    TableMeta& table = database.GetTable(t);
    w.PutId(table.Id());
    w.PutText(table.Name());
    w.Put(static_cast<uint32_t>(table.CountEntities()));
    w.Put(static_cast<uint32_t>(table.CountColumns()));
    for (int32_t r = 0; r < table.CountEntities(); ++r) w.PutId(table.GetEntity(r)->Id());
    for (int32_t c = 0; c < table.CountColumns(); ++c) {
      Column& column = table.GetColumn(c);
      w.PutId(column.Id());
      w.PutText(column.Name());
      w.Put(static_cast<uint8_t>(column.Kind()));
      WriteValues(w, column);
    }
  }
  return Wrap(payload, static_cast<uint32_t>(database.CountTables()));
}

std::vector<uint8_t> Wrap(std::span<const uint8_t> payload, uint32_t tableCount) {
  std::vector<uint8_t> out;
  out.reserve(HEADER_SIZE + payload.size());
  ByteWriter w(out);
  for (uint8_t b : MAGIC) w.Put(b);
  w.Put(VERSION);
  w.Put(tableCount);
  w.Put(static_cast<uint64_t>(payload.size()));
  w.Put(Checksum(payload));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

LoadResult Read(std::span<const uint8_t> bytes, Database& into) {
  if (bytes.size() < HEADER_SIZE) {
    return LoadResult::Failure(
        fmt::format("truncated: {} bytes, the header alone takes {}", bytes.size(), HEADER_SIZE));
  }
  if (std::memcmp(bytes.data(), MAGIC.data(), MAGIC.size()) != 0)
    return LoadResult::Failure("not a table pack");
  uint32_t version = 0;
  uint32_t tableCount = 0;
  uint64_t payloadSize = 0;
  uint64_t checksum = 0;
  // The offsets mirror the order in Wrap: version at 8, table count at 12, payload size at 16,
  // checksum at 24, ending at 32. memcpy works whatever the alignment of the bytes.
  std::memcpy(&version, bytes.data() + 8, 4);
  std::memcpy(&tableCount, bytes.data() + 12, 4);
  std::memcpy(&payloadSize, bytes.data() + 16, 8);
  std::memcpy(&checksum, bytes.data() + 24, 8);
  if (version != VERSION) {
    return LoadResult::Failure(
        fmt::format("pack version {} is not the version {} this build reads", version, VERSION));
  }
  const uint64_t actual = bytes.size() - HEADER_SIZE;
  if (payloadSize > actual) {
    return LoadResult::Failure(fmt::format("truncated: {} of {} payload bytes", actual, payloadSize));
  }
  if (payloadSize < actual) {
    return LoadResult::Failure(fmt::format("{} bytes follow the payload", actual - payloadSize));
  }
  const auto payload = bytes.subspan(HEADER_SIZE);
  if (Checksum(payload) != checksum) return LoadResult::Failure("checksum mismatch: the pack is damaged");
  return PackReader(payload, into).ReadTables(tableCount);
}

// Tables that no schema declares pass, as the loop visits schemas only; within a declared table,
// both missing and extra columns are refused.
LoadResult CheckTables(const Database& content, std::span<const TableSchema* const> schemas) {
  for (const TableSchema* schema : schemas) {
    const TableMeta* table = content.FindTable(schema->id);
    if (table == nullptr)
      return LoadResult::Failure(fmt::format("the pack lacks the table {}", schema->name));
    for (const ColumnDef& def : schema->columns) {
      const Column* column = table->FindColumn(def.id);
      if (column == nullptr) {
        return LoadResult::Failure(fmt::format("the table {} lacks its column {}", schema->name, def.name));
      }
      if (column->Kind() != def.kind) {
        return LoadResult::Failure(fmt::format("the column {} of the table {} holds {} values, not {}",
                                               def.name, schema->name, ToString(column->Kind()),
                                               ToString(def.kind)));
      }
    }
    // Each declared column was found above, so with distinct ids an equal count leaves no room for
    // an extra one and the scan is skipped. With 4 columns against 3 declared, the scan finds the
    // one to name.
    if (table->CountColumns() != static_cast<int32_t>(schema->columns.size())) {
      for (int32_t c = 0; c < table->CountColumns(); ++c) {
        const Column& column = table->GetColumn(c);
        const bool declared = std::any_of(schema->columns.begin(), schema->columns.end(),
                                          [&](const ColumnDef& def) { return def.id == column.Id(); });
        if (!declared) {
          return LoadResult::Failure(
              fmt::format("the table {} holds a column {} it does not declare", schema->name, column.Name()));
        }
      }
    }
  }
  return LoadResult::Success();
}

LoadResult LoadComplete(Database& into, const std::filesystem::path& path) {
  Database staging;
  LoadResult result = staging.LoadFile(path);
  if (!result) return result;  // already logged
  const std::vector<const TableSchema*> registered = SchemaRegistry::All();
  // A well-formed pack can still lack what the registered schemas declare, so into keeps its
  // content until this passes.
  result = CheckTables(staging, registered);
  if (!result) {
    Engine::Log::Error("TableDb", "table pack refused: {}", result.Error());
    return result;
  }
  into.Replace(staging);
  return result;
}

// Takes 8 bytes per step, then any rest as one word padded with zeros: 20 bytes make two full
// words and one holding 4 bytes. Packs store the result, so a change to the arithmetic makes
// existing ones fail as damaged.
uint64_t Checksum(std::span<const uint8_t> bytes) noexcept {
  constexpr uint64_t MULTIPLIER = 0x9e3779b97f4a7c15ULL;
  // Each step is a bijection of the state, so a change of any one word always shows.
  auto mix = [](uint64_t h, uint64_t word) {
    h ^= word;
    h *= MULTIPLIER;
    return h ^ (h >> 29);
  };
  // Starting from the size separates inputs whose padded words match: bytes 1, 2 and bytes 1, 2, 0
  // give the same word but sizes 2 and 3.
  uint64_t h = mix(0xcbf29ce484222325ULL, bytes.size());
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    h = mix(h, word);
  }
  if (i < bytes.size()) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, bytes.size() - i);
    h = mix(h, word);
  }
  return h;
}

}  // namespace Pack
}  // namespace TableDb
