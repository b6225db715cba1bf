#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/ConfigEnums.h"

namespace Ostrelvane::Data {

// The tutorials of the Tutorial table with the player's clear marks.
class Tutorial {
 public:
  class TutorialInfo {
   public:
    void Clear() noexcept { clear = true; }
    void SetClear(bool cleared) noexcept { clear = cleared; }

    int32_t idx = 0;
    std::string name;
    TutorialStartCondition type = static_cast<TutorialStartCondition>(-1);
    int32_t firstValue = 0;
    int32_t secondValue = 0;
    bool clear = false;
  };

  void Initialize();
  [[nodiscard]] TutorialInfo* GetTutorialInfo(int32_t idx) noexcept;
  [[nodiscard]] const TutorialInfo* GetTutorialInfo(TutorialStartCondition type) const noexcept;
  // The FirstGameStart tutorial, which the title scene and the level-up popup read without a
  // test; without such a row a cleared stand-in, logged once, so no start is trapped in it.
  [[nodiscard]] const TutorialInfo& FirstGameStart() const;
  void Clear(int32_t idx) noexcept;
  [[nodiscard]] const std::vector<TutorialInfo>& tutorialInfos() const noexcept { return _tutorialInfos; }

 private:
  std::vector<TutorialInfo> _tutorialInfos;
  mutable std::optional<TutorialInfo> _standIn;
};

}  // namespace Ostrelvane::Data
