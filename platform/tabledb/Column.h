#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/tabledb/ColumnKind.h"
#include "platform/tabledb/Id128.h"
#include "platform/tabledb/UnloadNotice.h"

namespace TableDb {

class TableMeta;

// One column of a table: a value per row, at the row's position. Owned by its table; lives until
// the database unloads the table (announced on Unloaded first). Main thread only.
class Column {
 public:
  Column(const Column&) = delete;  // rows and handles point at it
  Column& operator=(const Column&) = delete;
  virtual ~Column() = default;

  [[nodiscard]] Id128 Id() const noexcept { return _id; }
  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] ColumnKind Kind() const noexcept { return _kind; }
  [[nodiscard]] TableMeta& Meta() const noexcept { return *_meta; }
  [[nodiscard]] UnloadNotice& Unloaded() noexcept { return _unloaded; }
  [[nodiscard]] virtual int32_t Size() const noexcept = 0;

 protected:
  Column(TableMeta& meta, Id128 id, std::string name, ColumnKind kind)
      : _meta(&meta), _id(id), _name(std::move(name)), _kind(kind) {}
  void LogBadIndex(int32_t index) const;
  void NamesChanged() const;

 private:
  friend class TableMeta;
  // Gives the row appended to the table its default value (0, false, empty).
  virtual void AppendDefault() = 0;

  TableMeta* _meta;
  Id128 _id;
  std::string _name;
  ColumnKind _kind;
  UnloadNotice _unloaded;
};

// A column of one kind holding values of type T. Reads are a bounds test and one load, without
// allocation; a position outside the column reads the kind's default value.
template <typename T, ColumnKind K>
class ValueColumn final : public Column {
  // vector<bool> hands out proxies; bytes keep reads plain.
  using Storage = std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>;

 public:
  static constexpr ColumnKind KIND = K;
  using Value = T;
  // Scalars and small vectors by value, texts and lists by reference into the column.
  using ValueRef = std::conditional_t<std::is_trivially_copyable_v<T>, T, const T&>;

  ValueColumn(TableMeta& meta, Id128 id, std::string name) : Column(meta, id, std::move(name), K) {}

  [[nodiscard]] ValueRef Get(int32_t index) const noexcept {
    if (static_cast<uint32_t>(index) >= _values.size()) return Fallback();
    return static_cast<ValueRef>(_values[static_cast<size_t>(index)]);
  }

  // Stores the value at the row's position; a position outside the column is logged and ignored.
  void Set(int32_t index, T value) {
    if (static_cast<uint32_t>(index) >= _values.size()) {
      LogBadIndex(index);
      return;
    }
    _values[static_cast<size_t>(index)] = static_cast<Storage>(std::move(value));
    if constexpr (K == ColumnKind::RowName) NamesChanged();
  }

  [[nodiscard]] int32_t Size() const noexcept override { return static_cast<int32_t>(_values.size()); }

  // What a read yields when there is nothing to read.
  [[nodiscard]] static ValueRef Fallback() noexcept {
    static const T empty{};
    return empty;
  }

 private:
  friend class PackReader;
  void AppendDefault() override { _values.emplace_back(); }

  std::vector<Storage> _values;
};

using IntColumn = ValueColumn<int32_t, ColumnKind::Int>;
using FloatColumn = ValueColumn<float, ColumnKind::Float>;
using BoolColumn = ValueColumn<bool, ColumnKind::Bool>;
using StringColumn = ValueColumn<std::string, ColumnKind::String>;
using RowNameColumn = ValueColumn<std::string, ColumnKind::RowName>;
using EnumColumn = ValueColumn<int32_t, ColumnKind::Enum>;  // the stored integer
using IntListColumn = ValueColumn<std::vector<int32_t>, ColumnKind::IntList>;
using Vector2Column = ValueColumn<Engine::Vector2, ColumnKind::Vector2>;

// Calls f with the column cast to its own class.
template <typename F>
decltype(auto) VisitColumn(Column& column, F&& f) {
  switch (column.Kind()) {
    case ColumnKind::Int:
      return f(static_cast<IntColumn&>(column));
    case ColumnKind::Float:
      return f(static_cast<FloatColumn&>(column));
    case ColumnKind::Bool:
      return f(static_cast<BoolColumn&>(column));
    case ColumnKind::String:
      return f(static_cast<StringColumn&>(column));
    case ColumnKind::RowName:
      return f(static_cast<RowNameColumn&>(column));
    case ColumnKind::Enum:
      return f(static_cast<EnumColumn&>(column));
    case ColumnKind::IntList:
      return f(static_cast<IntListColumn&>(column));
    case ColumnKind::Vector2:
      break;
  }
  return f(static_cast<Vector2Column&>(column));
}

}  // namespace TableDb
