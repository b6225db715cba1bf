#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/tabledb/Caches.h"
#include "platform/tabledb/Column.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Enum.h"
#include "platform/tabledb/RowFactory.h"
#include "platform/tabledb/Schema.h"
#include "platform/tabledb/TableMeta.h"
#include "platform/tabledb/TableRow.h"

// Typed table classes over the database: one class per table, one row property per column.
//
// A table class declares its columns once, as a list macro, and TABLEDB_TABLE turns the list into
// the class's members; TABLEDB_REGISTER in the class's source defines its factory and schema and
// registers them. Each list entry is COLUMN(column, Kind) or COLUMN(column, Kind, given id), Kind
// being one of the tags of TableDb::Kinds (Int, Float, Bool, String, RowName, Enum<E>, IntList,
// Vector2):
//
//   #define SAMPLE_COLUMNS(COLUMN) COLUMN(name, RowName) COLUMN(level, Int) COLUMN(kind, Enum<Kind>)
//   class Sample final : public TableDb::TableClass<Sample, TableDb::Access::ReadOnly> {
//     TABLEDB_TABLE(Sample, SAMPLE_COLUMNS)
//   };
//
// Per column `c` of kind K the class gets: the cached column handle `_ufle12jhs77_c`, the static
// handle property `_c()` (the column, or null), the row property `c()` and, in read-write classes,
// `set_c(value)`, and the name constant `Names::c`. The table's id and the columns' ids are the
// hashes of the names (Id128::Of) unless given. Missing tables and columns log on every use and
// read as the kind's default value.

namespace TableDb {

// The column kinds as types: the column class, the row property's type and how it is read.
namespace Kinds {

template <typename C, typename G, typename S = typename C::Value>
struct Plain {
  using Column = C;
  using Get = G;
  using Set = S;
  static constexpr ColumnKind KIND = C::KIND;
  [[nodiscard]] static constexpr const EnumInfo* Enumeration() noexcept { return nullptr; }
  [[nodiscard]] static Get Read(const C& column, int32_t index) noexcept { return column.Get(index); }
  [[nodiscard]] static Get Fallback() noexcept { return C::Fallback(); }
  static void Write(C& column, int32_t index, Set value) { column.Set(index, std::move(value)); }
};

struct Int : Plain<IntColumn, int32_t> {};
struct Float : Plain<FloatColumn, float> {};
struct Bool : Plain<BoolColumn, bool> {};
struct String : Plain<StringColumn, const std::string&> {};
struct RowName : Plain<RowNameColumn, const std::string&> {};
struct IntList : Plain<IntListColumn, const std::vector<int32_t>&> {};
struct Vector2 : Plain<Vector2Column, Engine::Vector2> {};

// An enumeration stored as its integer: read back by plain conversion, so an integer that names
// no member comes back as that integer.
template <typename E>
struct Enum {
  using Column = EnumColumn;
  using Get = E;
  using Set = E;
  static constexpr ColumnKind KIND = ColumnKind::Enum;
  [[nodiscard]] static constexpr const EnumInfo* Enumeration() noexcept { return &EnumInfoOf<E>(); }
  [[nodiscard]] static E Read(const EnumColumn& column, int32_t index) noexcept {
    return static_cast<E>(column.Get(index));
  }
  [[nodiscard]] static E Fallback() noexcept { return static_cast<E>(EnumColumn::Fallback()); }
  static void Write(EnumColumn& column, int32_t index, E value) {
    column.Set(index, static_cast<int32_t>(value));
  }
};

}  // namespace Kinds

// The static lookups of a table class Row over its table in Database::Default(). Rows handed out
// are objects of Row, valid until the database unloads the table.
template <typename Row, Access A>
class TableClass : public TableRow {
 public:
  static constexpr Access ACCESS = A;
  static constexpr bool Writable = A == Access::ReadWrite;

  // The table, found by id on first use and cached; null (logged) when the database lacks it.
  [[nodiscard]] static TableMeta* MetaDefault() { return Row::_metaDefault.Get(); }
  [[nodiscard]] static EventHub& Events() { return Database::Default().Events(); }
  [[nodiscard]] static int32_t CountEntities() {
    TableMeta* meta = MetaDefault();
    return meta != nullptr ? meta->CountEntities() : 0;
  }

  // The first row that the filter accepts; without a filter the row at position 0. Null when
  // there is none.
  template <typename Filter = AcceptAll>
  [[nodiscard]] static Row* FindEntity(Filter&& filter = {}) {
    TableMeta* meta = MetaDefault();
    if (meta == nullptr) return nullptr;
    return static_cast<Row*>(meta->FindEntity([&](TableRow& r) { return filter(static_cast<Row&>(r)); }));
  }

  // The accepted rows, in row order or sorted by the strict weak order `less` on two rows; also
  // appended to `result` when one is given.
  template <typename Filter = AcceptAll, typename Sort = RowOrder>
  static std::vector<Row*> FindEntities(Filter&& filter = {}, std::vector<Row*>* result = nullptr,
                                        Sort&& less = {}) {
    std::vector<Row*> rows;
    ForEachEntity([&](Row& r) { rows.push_back(&r); }, filter, less);
    if (result != nullptr) result->insert(result->end(), rows.begin(), rows.end());
    return rows;
  }

  // Calls action(Row&) for each accepted row, in row order or in the order of `less`.
  template <typename Action, typename Filter = AcceptAll, typename Sort = RowOrder>
  static void ForEachEntity(Action&& action, Filter&& filter = {}, Sort&& less = {}) {
    TableMeta* meta = MetaDefault();
    if (meta == nullptr) return;
    auto typedFilter = [&](TableRow& r) { return filter(static_cast<Row&>(r)); };
    auto typedAction = [&](TableRow& r) { action(static_cast<Row&>(r)); };
    if constexpr (std::is_same_v<std::decay_t<Sort>, RowOrder>) {
      meta->ForEachEntity(typedAction, typedFilter);
    } else {
      meta->ForEachEntity(typedAction, typedFilter, [&](TableRow& a, TableRow& b) {
        return less(static_cast<Row&>(a), static_cast<Row&>(b));
      });
    }
  }

  [[nodiscard]] static Row* GetEntity(Id128 entityId) {
    return Typed([&](TableMeta& m) { return m.GetEntity(entityId); });
  }
  // Null outside 0 .. count - 1.
  [[nodiscard]] static Row* GetEntity(int32_t index) {
    return Typed([&](TableMeta& m) { return m.GetEntity(index); });
  }
  [[nodiscard]] static Row* GetEntity(std::string_view entityName) {
    return Typed([&](TableMeta& m) { return m.GetEntity(entityName); });
  }

  // Read-write classes: a new row at the end of the table, announced on the event hub. Null when
  // the table is missing or the given id is taken.
  [[nodiscard]] static Row* NewEntity() requires Writable {
    return Typed([&](TableMeta& m) { return m.NewEntity(); });
  }
  [[nodiscard]] static Row* NewEntity(Id128 entityId) requires Writable {
    return Typed([&](TableMeta& m) { return m.NewEntity(entityId); });
  }
  // The callback sees the new row before it is announced.
  template <typename Callback>
  requires Writable && std::invocable<Callback&, Row&>
  static Row* NewEntity(Callback&& callback) {
    const std::function<void(TableRow&)> typed = [&](TableRow& r) { callback(static_cast<Row&>(r)); };
    return Typed([&](TableMeta& m) { return m.NewEntity(typed); });
  }

 protected:
  TableClass(TableMeta& meta, Id128 id) noexcept : TableRow(meta, id) {}

  template <typename K>
  [[nodiscard]] typename K::Get Read(ColumnCache<typename K::Column>& cache) const {
    typename K::Column* column = cache.Get();
    return column != nullptr ? K::Read(*column, Index()) : K::Fallback();
  }
  template <typename K>
  void Write(ColumnCache<typename K::Column>& cache, typename K::Set value) {
    if (typename K::Column* column = cache.Get()) K::Write(*column, Index(), std::move(value));
  }

 private:
  template <typename F>
  static Row* Typed(F&& lookup) {
    TableMeta* meta = MetaDefault();
    return meta != nullptr ? static_cast<Row*>(lookup(*meta)) : nullptr;
  }
};

}  // namespace TableDb

#define TABLEDB_DETAIL_KIND(Kind) ::TableDb::Kinds::Kind
#define TABLEDB_DETAIL_COLUMN_ID(column, ...) \
  ::TableDb::PickId(::TableDb::Id128::Of(TableName, #column) __VA_OPT__(, ) __VA_ARGS__)

#define TABLEDB_DETAIL_NAME(column, Kind, ...) static constexpr std::string_view column = #column;

#define TABLEDB_DETAIL_SPEC(column, Kind, ...)                                               \
  ::TableDb::ColumnDef{#column, TABLEDB_DETAIL_COLUMN_ID(column __VA_OPT__(, ) __VA_ARGS__), \
                       TABLEDB_DETAIL_KIND(Kind)::KIND, TABLEDB_DETAIL_KIND(Kind)::Enumeration()},

#define TABLEDB_DETAIL_MEMBERS(column, Kind, ...)                                                          \
  static inline constinit ::TableDb::ColumnCache<TABLEDB_DETAIL_KIND(Kind)::Column> _ufle12jhs77_##column{ \
      _metaDefault, TABLEDB_DETAIL_COLUMN_ID(column __VA_OPT__(, ) __VA_ARGS__), #column};                 \
  [[nodiscard]] static TABLEDB_DETAIL_KIND(Kind)::Column* _##column() {                                    \
    return _ufle12jhs77_##column.Get();                                                                    \
  }                                                                                                        \
  [[nodiscard]] TABLEDB_DETAIL_KIND(Kind)::Get column() const {                                            \
    return Read<TABLEDB_DETAIL_KIND(Kind)>(_ufle12jhs77_##column);                                         \
  }                                                                                                        \
  template <bool W = Writable>                                                                             \
  requires W void set_##column(TABLEDB_DETAIL_KIND(Kind)::Set value) {                                     \
    Write<TABLEDB_DETAIL_KIND(Kind)>(_ufle12jhs77_##column, std::move(value));                             \
  }

// The members of a table class; see the top of this file. The optional last argument is a given
// table id.
#define TABLEDB_TABLE(Class, COLUMNS, ...)                                                      \
 public:                                                                                        \
  static constexpr std::string_view TableName = #Class;                                         \
  static constexpr ::TableDb::Id128 TableId =                                                   \
      ::TableDb::PickId(::TableDb::Id128::Of(#Class) __VA_OPT__(, ) __VA_ARGS__);               \
  using Factory = ::TableDb::TypedRowFactory<Class>;                                            \
  struct Names {                                                                                \
    static constexpr std::string_view Meta = #Class;                                            \
    COLUMNS(TABLEDB_DETAIL_NAME)                                                                \
  };                                                                                            \
  /* Defined by TABLEDB_REGISTER in the class's source, so using the class links its source. */ \
  static const Factory _factory;                                                                \
  static inline constinit ::TableDb::MetaCache _metaDefault{TableId, TableName, &_factory};     \
  COLUMNS(TABLEDB_DETAIL_MEMBERS)                                                               \
  static constexpr ::TableDb::ColumnDef ColumnDefs[] = {COLUMNS(TABLEDB_DETAIL_SPEC)};          \
  [[nodiscard]] static const ::TableDb::TableSchema& Schema();                                  \
                                                                                                \
 private:                                                                                       \
  friend Factory;                                                                               \
  Class(::TableDb::TableMeta& meta, ::TableDb::Id128 id) noexcept : TableClass(meta, id) {}     \
                                                                                                \
 public:

// In the class's source, at the namespace of the class: its factory, its schema with the rules
// that `rules` (a function taking TableDb::TableRules&, or nullptr) adds, and its registration.
#define TABLEDB_REGISTER(Class, rules)                                                             \
  const Class::Factory Class::_factory{};                                                          \
  const ::TableDb::TableSchema& Class::Schema() {                                                  \
    static const ::TableDb::TableSchema schema{Class::TableName,  Class::TableId,   Class::ACCESS, \
                                               Class::ColumnDefs, &Class::_factory, (rules)};      \
    return schema;                                                                                 \
  }                                                                                                \
  static const ::TableDb::SchemaRegistration Class##_registration {                                \
    Class::Schema()                                                                                \
  }
