#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tables/ConfigEnums.h"

namespace Ostrelvane::Data {

class Stage;
class User;
class Item;

// One unlock rule per lobby menu, answered from the live stage progress, account level and
// inventory, with a stored flag per menu so the lobby announces each newly opened menu once.
class ContentUnlock {
 public:
  class UnlockInfo {
   public:
    void SetUnlock(bool unlock) noexcept { unlocked = unlock; }

    MenuType type = MenuType::none;
    UnlockConditionType conditionType = UnlockConditionType::none;
    int32_t unlockValue01 = 0;
    int32_t unlockValue02 = 0;
    std::string name;
    std::string desc;
    std::string icon;
    int32_t tutorialIdx = 0;
    bool unlocked = false;
  };

  // What a rule reads of the player.
  struct Progress {
    int32_t bestChapter = 0;
    int32_t bestPlayTime = 0;
    int32_t level = 0;
    bool ownsItem = false;
  };

  void Initialize(const Stage& stage, const User& user, const Item& item);
  [[nodiscard]] UnlockInfo* GetUnlockInfo(MenuType type) noexcept;
  // The first rule of the menu evaluated now; no rule, or a condition of none, update_scheduled
  // or an unknown kind, is closed.
  [[nodiscard]] bool IsUnlock(MenuType menuType) const noexcept;
  // The same rule over any account state: the gateway asks it of its mirrors. Reads the first
  // rule row of the menu; none is closed.
  [[nodiscard]] static bool IsUnlock(MenuType menuType, const Progress& progress);
  [[nodiscard]] static bool IsUnlock(const UnlockInfo& rule, const Progress& progress) noexcept;
  void UpdateUnlock() noexcept;
  void SetUnlock(MenuType type, bool unlock) noexcept;
  [[nodiscard]] const std::vector<UnlockInfo>& unlockInfos() const noexcept { return _unlockInfos; }

 private:
  std::vector<UnlockInfo> _unlockInfos;
  const Stage* _stage = nullptr;
  const User* _user = nullptr;
  const Item* _item = nullptr;
};

}  // namespace Ostrelvane::Data
