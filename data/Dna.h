#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/BigInteger.h"
#include "data/Ability.h"
#include "tables/CurrencyType.h"
#include "tables/DnaType.h"

namespace Ostrelvane::Data {

// The evolution tree: stat nodes unlocked one after another by account level and bought with a
// currency. The purchase is the backend's; this object mirrors which nodes are bought.
class Dna {
 public:
  class ItemInfo {
   public:
    // Unlocked at the account level: level ≥ unlockLevel and, with a prerequisite, that node
    // exists in the tree and is bought.
    [[nodiscard]] bool IsUnlock(const Dna& dna, int32_t level) const noexcept;
    // Not bought yet, unlocked, and the amount covers the price.
    [[nodiscard]] bool EnableLevelUp(const Dna& dna, int32_t level,
                                     const BigInteger& currencyValue) const noexcept;
    void LevelUp(bool bought) noexcept { levelUp = bought; }
    // The ability as display text: "{name} {value text}", or the name alone for a "none" desc.
    [[nodiscard]] std::string GetAbility() const;

    int32_t idx = 0;
    int32_t unlockIdx = 0;  // the node to buy first; 0 for none
    int32_t unlockLevel = 0;
    DnaType type = DnaType::Sample;
    std::string icon;
    std::string name;
    std::string desc;
    CurrencyType needCurrencyType = CurrencyType::None;
    int32_t needCurrencyValue = 0;
    const Ability::AbilityInfo* ability = nullptr;  // null when ab_idx names none (logged at build)
    bool levelUp = false;                           // bought
  };

  class LevelGroupInfo {
   public:
    std::vector<ItemInfo*> samples;
    ItemInfo* core = nullptr;  // the last core of the level
  };

  // Samples, then cores, in table order; every node unbought. Called once.
  void Initialize(const Ability& ability);

  // Samples are searched before cores.
  [[nodiscard]] ItemInfo* GetItemInfo(int32_t idx) noexcept;
  [[nodiscard]] const ItemInfo* GetItemInfo(int32_t idx) const noexcept;
  // The node that the given node opens, or null.
  [[nodiscard]] const ItemInfo* GetItemInfoByUnlockIdx(int32_t unlockIdx) const noexcept;
  [[nodiscard]] const ItemInfo* GetItemInfo(int32_t unlockLevel, DnaType type) const noexcept;
  // The sign-in's marking: every node of the kind whose idx is at most the highest bought idx
  // the backend keeps for that kind is bought; 0 or less marks none.
  void SetBoughtUpTo(DnaType type, int32_t highestIdx) noexcept;

  [[nodiscard]] const std::vector<ItemInfo>& itemInfos() const noexcept { return _itemInfos; }
  // The nodes of a kind in order; empty for a kind without nodes.
  [[nodiscard]] const std::vector<ItemInfo*>& dicItemInfos(DnaType type) const noexcept;
  // Unlock level to group, in the order itemInfos first meets each level.
  [[nodiscard]] const std::vector<std::pair<int32_t, LevelGroupInfo>>& levelGroupInfos() const noexcept {
    return _levelGroupInfos;
  }

 private:
  std::vector<ItemInfo> _itemInfos;
  std::map<DnaType, std::vector<ItemInfo*>> _dicItemInfos;
  std::vector<std::pair<int32_t, LevelGroupInfo>> _levelGroupInfos;
};

}  // namespace Ostrelvane::Data
