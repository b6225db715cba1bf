/*
 * Pairs each tutorial of the design table with a cleared flag. The table decides which entries
 * exist, so a stored column for an unlisted tutorial is ignored.
 */
#pragma once
#include <vector>

#include "network/server/Data.h"

namespace Ostrelvane::Network::BackendServer {

// Which tutorials the player cleared: one "t_{idx}" column {"clear"} per cleared tutorial.
class Tutorial final : public Data {
 public:
  struct TutorialInfo {
    int32_t idx = 0;
    bool clear = false;

    void SetClear(bool value) { clear = value; }
    void Clear() { clear = true; }
  };

  Tutorial();

  [[nodiscard]] std::string GetTableName() const override { return "Tutorial"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  // Gives nullptr for an unknown idx; otherwise the entry can be changed in place.
  [[nodiscard]] TutorialInfo* GetTutorialInfo(int32_t idx);
  [[nodiscard]] const std::vector<TutorialInfo>& tutorialInfos() const noexcept { return _tutorialInfos; }

 private:
  std::vector<TutorialInfo> _tutorialInfos;
};

}  // namespace Ostrelvane::Network::BackendServer
