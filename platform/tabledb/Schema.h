#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tabledb/ColumnKind.h"
#include "platform/tabledb/Enum.h"
#include "platform/tabledb/Id128.h"
#include "platform/tabledb/RowFactory.h"

namespace TableDb {

class TableRow;

enum class Access : uint8_t { ReadOnly, ReadWrite };

// One column as a table class declares it.
struct ColumnDef {
  std::string_view name;
  Id128 id;
  ColumnKind kind;
  const EnumInfo* enumInfo;  // the enumeration of an enum column, else null
};

// Which values of a referring column name no row.
enum class NoRow : uint8_t {
  Never,       // every value must name a row
  Zero,        // 0 names none
  AtMostZero,  // 0 and below name none
};

// Where the validator reports what it found wrong.
class CheckReport {
 public:
  // A fault of one value: the row and the column (empty for the row as a whole).
  virtual void Error(const TableRow& row, std::string_view column, std::string message) = 0;
  // A fault of the table as a whole, such as a missing required row.
  virtual void Error(std::string_view table, std::string message) = 0;

 protected:
  ~CheckReport() = default;
};

// A check of the content that no declarative rule expresses. It reads the content that is
// being validated through Database::Default() (and so through the table classes) and reports
// what it finds; it must not change the content.
using CheckFunction = void (*)(CheckReport& report);

// What the data validator checks of a table beyond the kinds of its values. Column and table
// names are those of the schemas.
class TableRules {
 public:
  struct Key {
    std::vector<std::string_view> columns;
  };
  struct Reference {
    std::string_view column;  // an int, enum or int list column of this table
    std::string_view table;   // the table whose rows it names
    std::string_view key;     // the column of that table it is compared with
    NoRow none;
  };
  struct Chain {
    std::string_view column;  // names another row of this table by `key`
    std::string_view key;
    NoRow none;
  };

  // The columns whose values together identify a row: no two rows may share them.
  TableRules& AddKey(std::initializer_list<std::string_view> columns);
  // Every value names a row of the other table (or means none, as `none` says).
  TableRules& AddReference(std::string_view column, std::string_view table, std::string_view key,
                           NoRow none = NoRow::Never);
  // A follow-up chain within the table: every value names a row and no chain comes back to a
  // row it has passed.
  TableRules& AddChain(std::string_view column, std::string_view key, NoRow none);
  TableRules& AddCheck(CheckFunction check);

  [[nodiscard]] const std::vector<Key>& Keys() const noexcept { return _keys; }
  [[nodiscard]] const std::vector<Reference>& References() const noexcept { return _references; }
  [[nodiscard]] const std::vector<Chain>& Chains() const noexcept { return _chains; }
  [[nodiscard]] const std::vector<CheckFunction>& Checks() const noexcept { return _checks; }

 private:
  std::vector<Key> _keys;
  std::vector<Reference> _references;
  std::vector<Chain> _chains;
  std::vector<CheckFunction> _checks;
};

// A table as its class declares it: name, id, columns in order, row factory and rules.
struct TableSchema {
  std::string_view name;
  Id128 id;
  Access access;
  std::span<const ColumnDef> columns;
  const RowFactory* factory;
  void (*rules)(TableRules&);  // may be null

  [[nodiscard]] const ColumnDef* FindColumn(std::string_view column) const noexcept;
  [[nodiscard]] TableRules Rules() const;
};

// The one registry of table schemas, and with them the row factories, of the process. Table
// classes register during static initialisation; the database asks it for the factory of each
// table it makes. Registering a second schema under an id keeps the first and logs an error.
class SchemaRegistry {
 public:
  static void Register(const TableSchema& schema);
  [[nodiscard]] static const TableSchema* Find(Id128 id) noexcept;
  [[nodiscard]] static const TableSchema* Find(std::string_view name) noexcept;
  [[nodiscard]] static const RowFactory& FactoryFor(Id128 id) noexcept;
  // In registration order.
  [[nodiscard]] static std::vector<const TableSchema*> All();
};

// Registers a schema when constructed; a namespace-scope object of it in the table's source
// registers the table before main.
struct SchemaRegistration {
  explicit SchemaRegistration(const TableSchema& schema) { SchemaRegistry::Register(schema); }
};

}  // namespace TableDb
