#include "platform/tabledb/Schema.h"

#include <mutex>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace TableDb {

TableRules& TableRules::AddKey(std::initializer_list<std::string_view> columns) {
  _keys.push_back(Key{std::vector<std::string_view>(columns)});
  return *this;
}

TableRules& TableRules::AddReference(std::string_view column, std::string_view table, std::string_view key,
                                     NoRow none) {
  _references.push_back(Reference{column, table, key, none});
  return *this;
}

TableRules& TableRules::AddChain(std::string_view column, std::string_view key, NoRow none) {
  _chains.push_back(Chain{column, key, none});
  return *this;
}

TableRules& TableRules::AddCheck(CheckFunction check) {
  _checks.push_back(check);
  return *this;
}

const ColumnDef* TableSchema::FindColumn(std::string_view column) const noexcept {
  for (const auto& spec : columns) {
    if (spec.name == column) return &spec;
  }
  return nullptr;
}

TableRules TableSchema::Rules() const {
  TableRules result;
  if (rules != nullptr) rules(result);
  return result;
}

namespace {

struct Registry {
  std::mutex mutex;  // registration may run in any thread's static initialisation
  std::vector<const TableSchema*> ordered;
  std::unordered_map<Id128, const TableSchema*, Id128Hash> byId;
};

// One for the process: the table classes are code.
Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

void SchemaRegistry::Register(const TableSchema& schema) {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  auto [it, added] = r.byId.emplace(schema.id, &schema);
  if (!added) {
    if (it->second != &schema) {
      Engine::Log::Error("TableDb", "tables {} and {} share the id {}", it->second->name, schema.name,
                         schema.id);
    }
    return;
  }
  r.ordered.push_back(&schema);
}

const TableSchema* SchemaRegistry::Find(Id128 id) noexcept {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  auto it = r.byId.find(id);
  return it != r.byId.end() ? it->second : nullptr;
}

const TableSchema* SchemaRegistry::Find(std::string_view name) noexcept {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  for (const TableSchema* schema : r.ordered) {
    if (schema->name == name) return schema;
  }
  return nullptr;
}

const RowFactory& SchemaRegistry::FactoryFor(Id128 id) noexcept {
  const TableSchema* schema = Find(id);
  return schema != nullptr && schema->factory != nullptr ? *schema->factory : PlainRowFactory();
}

std::vector<const TableSchema*> SchemaRegistry::All() {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  return r.ordered;
}

}  // namespace TableDb
