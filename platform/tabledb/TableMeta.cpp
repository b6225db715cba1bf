#include "platform/tabledb/TableMeta.h"

#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"

namespace TableDb {
namespace {

std::unique_ptr<Column> MakeColumn(TableMeta& meta, ColumnKind kind, Id128 id, std::string name) {
  switch (kind) {
    case ColumnKind::Int:
      return std::make_unique<IntColumn>(meta, id, std::move(name));
    case ColumnKind::Float:
      return std::make_unique<FloatColumn>(meta, id, std::move(name));
    case ColumnKind::Bool:
      return std::make_unique<BoolColumn>(meta, id, std::move(name));
    case ColumnKind::String:
      return std::make_unique<StringColumn>(meta, id, std::move(name));
    case ColumnKind::RowName:
      return std::make_unique<RowNameColumn>(meta, id, std::move(name));
    case ColumnKind::Enum:
      return std::make_unique<EnumColumn>(meta, id, std::move(name));
    case ColumnKind::IntList:
      return std::make_unique<IntListColumn>(meta, id, std::move(name));
    case ColumnKind::Vector2:
      return std::make_unique<Vector2Column>(meta, id, std::move(name));
  }
  return nullptr;
}

}  // namespace

TableMeta::TableMeta(Database& db, Id128 id, std::string name, const RowFactory& factory)
    : _db(&db), _id(id), _name(std::move(name)), _factory(&factory) {}

TableMeta::~TableMeta() = default;

Column* TableMeta::FindColumn(Id128 id) const noexcept {
  auto it = _columnById.find(id);
  return it != _columnById.end() ? _columns[static_cast<size_t>(it->second)].get() : nullptr;
}

Column* TableMeta::AddColumn(ColumnKind kind, Id128 id, std::string name) {
  if (_columnById.contains(id)) {
    Engine::Log::Error("TableDb", "table {} already has a column with the id of {}", _name, name);
    return nullptr;
  }
  if (kind == ColumnKind::RowName && _nameColumn != nullptr) {
    Engine::Log::Error("TableDb", "table {} already has a row-name column", _name);
    return nullptr;
  }
  std::unique_ptr<Column> column = MakeColumn(*this, kind, id, std::move(name));
  if (column == nullptr) return nullptr;
  for (size_t i = 0; i < _rows.size(); ++i) column->AppendDefault();
  if (kind == ColumnKind::RowName) {
    _nameColumn = static_cast<RowNameColumn*>(column.get());
    InvalidateNames();
  }
  _columnById.emplace(id, static_cast<int32_t>(_columns.size()));
  _columns.push_back(std::move(column));
  return _columns.back().get();
}

TableRow* TableMeta::GetEntity(int32_t index) const noexcept {
  if (static_cast<uint32_t>(index) >= _rows.size()) return nullptr;
  return _rows[static_cast<size_t>(index)].get();
}

TableRow* TableMeta::GetEntity(Id128 id) const noexcept {
  BuildIdIndex();
  auto it = _rowById.find(id);
  return it != _rowById.end() ? _rows[static_cast<size_t>(it->second)].get() : nullptr;
}

TableRow* TableMeta::GetEntity(std::string_view name) const {
  if (_nameColumn == nullptr) return nullptr;
  if (!_namesValid) {
    // Built on first use after a change, so names written row by row cost one rebuild.
    _rowByName.clear();
    for (int32_t i = 0; i < CountEntities(); ++i) _rowByName.try_emplace(_nameColumn->Get(i), i);
    _namesValid = true;
  }
  auto it = _rowByName.find(name);
  return it != _rowByName.end() ? _rows[static_cast<size_t>(it->second)].get() : nullptr;
}

TableRow* TableMeta::NewEntity() {
  return MakeAndAnnounce(NewRowId(), nullptr);
}

TableRow* TableMeta::NewEntity(Id128 id) {
  return MakeAndAnnounce(id, nullptr);
}

TableRow* TableMeta::NewEntity(const std::function<void(TableRow&)>& callback) {
  return MakeAndAnnounce(NewRowId(), &callback);
}

TableRow* TableMeta::MakeAndAnnounce(Id128 id, const std::function<void(TableRow&)>* callback) {
  TableRow* row = _factory->NewEntity(this, id);
  if (row == nullptr) return nullptr;
  if (callback != nullptr && *callback) (*callback)(*row);
  _db->Events().EntityAdded.Raise(*this, *row);
  return row;
}

TableRow* TableMeta::AdoptRow(std::unique_ptr<TableRow> row) {
  if (row == nullptr) return nullptr;
  if (row->_meta != this) {
    Engine::Log::Error("TableDb", "a row made for table {} cannot join table {}", row->_meta->Name(), _name);
    return nullptr;
  }
  const auto index = static_cast<int32_t>(_rows.size());
  if (_loading) {
    _idsIndexed = false;
  } else {
    BuildIdIndex();
    if (!_rowById.try_emplace(row->_id, index).second) {
      Engine::Log::Error("TableDb", "table {} already has a row with id {}", _name, row->_id);
      return nullptr;
    }
  }
  for (auto& column : _columns) {
    if (column->Size() <= index) column->AppendDefault();
  }
  row->_index = index;
  _rows.push_back(std::move(row));
  InvalidateNames();
  return _rows.back().get();
}

void TableMeta::BuildIdIndex() const {
  if (_idsIndexed) return;
  _rowById.clear();
  _rowById.reserve(_rows.size());
  for (size_t i = 0; i < _rows.size(); ++i) _rowById.try_emplace(_rows[i]->_id, static_cast<int32_t>(i));
  _idsIndexed = true;
}

Id128 TableMeta::NewRowId() {
  BuildIdIndex();
  for (;;) {
    Id128 id = Id128::Of(_name, fmt::format("new row {}", ++_newRowCount));
    if (!_rowById.contains(id)) return id;
  }
}

void TableMeta::RaiseUnload() {
  _unloaded.Raise();
  for (auto& column : _columns) column->Unloaded().Raise();
}

}  // namespace TableDb
