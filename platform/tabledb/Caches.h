#pragma once
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/tabledb/Column.h"
#include "platform/tabledb/ColumnKind.h"
#include "platform/tabledb/Id128.h"
#include "platform/tabledb/RowFactory.h"
#include "platform/tabledb/TableMeta.h"
#include "platform/tabledb/UnloadNotice.h"

namespace TableDb {

// A table of Database::Default() found by id on first use and kept until that table is unloaded
// or another runtime (with its own default database) is current; the next use then looks the id
// up again. A lookup that finds nothing logs one line
// and keeps nothing, so every use of a missing table logs. Main thread only.
//
// Constant-initialised, so table classes can hold them as static members.
class MetaCache final : public UnloadListener {
 public:
  // `factory`, when given, is the factory the table's rows must have been made by: a table whose
  // rows are of another class is refused (logged) rather than handed out as the wrong class.
  constexpr MetaCache(Id128 id, std::string_view name, const RowFactory* factory = nullptr) noexcept
      : _id(id), _name(name), _factory(factory) {}
  MetaCache(const MetaCache&) = delete;  // the table's notice holds its address
  MetaCache& operator=(const MetaCache&) = delete;
  ~MetaCache();

  [[nodiscard]] TableMeta* Get() {
    return _meta != nullptr && _world == Engine::Detail::CurrentWorld() ? _meta : Lookup();
  }
  [[nodiscard]] Id128 Id() const noexcept { return _id; }
  [[nodiscard]] std::string_view Name() const noexcept { return _name; }
  [[nodiscard]] bool IsFilled() const noexcept {
    return _meta != nullptr && _world == Engine::Detail::CurrentWorld();
  }

 private:
  TableMeta* Lookup();
  void OnUnload(UnloadNotice& notice) override;

  Id128 _id;
  std::string_view _name;
  const RowFactory* _factory;
  TableMeta* _meta = nullptr;
  const void* _world = nullptr;  // the runtime whose database _meta is of
};

namespace Detail {
// Finds the column in the cached table; logs and yields null when the table or the column is
// missing or the column is of another kind.
Column* LookupColumn(MetaCache& table, Id128 id, std::string_view name, ColumnKind kind);
}  // namespace Detail

// A column of a MetaCache's table, of class C, found by id on first use and kept until the column
// is unloaded. Same rules as MetaCache.
template <typename C>
class ColumnCache final : public UnloadListener {
 public:
  constexpr ColumnCache(MetaCache& table, Id128 id, std::string_view name) noexcept
      : _table(&table), _id(id), _name(name) {}
  ColumnCache(const ColumnCache&) = delete;
  ColumnCache& operator=(const ColumnCache&) = delete;
  ~ColumnCache() {
    if (_column != nullptr) _column->Unloaded().Detach(*this);
  }

  [[nodiscard]] C* Get() {
    return _column != nullptr && _world == Engine::Detail::CurrentWorld() ? _column : Lookup();
  }
  [[nodiscard]] Id128 Id() const noexcept { return _id; }
  [[nodiscard]] bool IsFilled() const noexcept {
    return _column != nullptr && _world == Engine::Detail::CurrentWorld();
  }

 private:
  C* Lookup() {
    if (_column != nullptr) {  // of another runtime's database, which is still loaded
      _column->Unloaded().Detach(*this);
      _column = nullptr;
    }
    Column* found = Detail::LookupColumn(*_table, _id, _name, C::KIND);
    if (found == nullptr) return nullptr;
    _column = static_cast<C*>(found);
    _world = Engine::Detail::CurrentWorld();
    _column->Unloaded().Attach(*this);
    return _column;
  }
  void OnUnload(UnloadNotice& notice) override {
    notice.Detach(*this);
    _column = nullptr;
  }

  MetaCache* _table;
  Id128 _id;
  std::string_view _name;
  C* _column = nullptr;
  const void* _world = nullptr;
};

}  // namespace TableDb
