#pragma once
#include "platform/engine/Event.h"

namespace TableDb {

class TableMeta;
class TableRow;

// The database's events, one hub per database shared by all its tables.
class EventHub {
 public:
  // Raised after NewEntity added a row (rows made by loading are not announced). Handlers may
  // read and write rows; they must not load or unload the database.
  Engine::Event<TableMeta&, TableRow&> EntityAdded;
};

}  // namespace TableDb
