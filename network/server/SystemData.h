#pragma once
#include "network/server/Data.h"

namespace Ostrelvane::Network::BackendServer {

// The "System" row (device on record, app version): the system-info requests read it directly,
// so the mirror keeps only the row id.
class SystemData final : public Data {
 public:
  [[nodiscard]] std::string GetTableName() const override { return "System"; }
};

}  // namespace Ostrelvane::Network::BackendServer
