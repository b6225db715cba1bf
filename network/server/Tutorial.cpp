/*
 * Builds one uncleared entry per tutorial in the table, then sets the flags from the player's row,
 * one column per idx.
 */
#include "network/server/Tutorial.h"

#include "network/server/BackendHelper.h"
#include "tables/Tutorial.h"

namespace Ostrelvane::Network::BackendServer {

Tutorial::Tutorial() {
  BGData::Tutorial::ForEachEntity([&](BGData::Tutorial& row) {
    _tutorialInfos.push_back({row.idx(), false});
  });
}

void Tutorial::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  if (!row.is_object()) return;
  for (auto& info : _tutorialInfos) {
    auto it = row.find(BackendHelper::Column(BackendHelper::TutorialPrefix, info.idx));
    // A missing column leaves the flag as it was; it isn't set back to false.
    if (it == row.end()) continue;
    info.SetClear(ReadBool(*it, BackendHelper::ClearName, false));
  }
}

Tutorial::TutorialInfo* Tutorial::GetTutorialInfo(int32_t idx) {
  for (auto& info : _tutorialInfos)
    if (info.idx == idx) return &info;
  return nullptr;
}

}  // namespace Ostrelvane::Network::BackendServer
