#pragma once
// Stand-ins for the player's data objects and the network client, over the real tables: what
// the reward rows and the currency bar read of them.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "platform/tabledb/Enum.h"
#include "tables/Currency.h"
#include "tables/EquipmentKinds.h"
#include "tables/ItemAmulet.h"
#include "tables/ItemArmor.h"
#include "tables/ItemBelt.h"
#include "tables/ItemBoots.h"
#include "tables/ItemGlove.h"
#include "tables/ItemWeapon.h"
#include "ui/framework/CurrencyGroup.h"
#include "ui/framework/RewardPopup.h"

namespace UiFrameworkTest {

class TableRewardLooks final : public Ostrelvane::UI::IRewardLookSource {
 public:
  [[nodiscard]] std::optional<Ostrelvane::UI::CurrencyLook> GetCurrencyLook(RewardType type) const override {
    using Ostrelvane::BGData::Currency;
    Currency* row = Currency::FindEntity([&](Currency& c) { return c.reward_type() == type; });
    if (row == nullptr) return std::nullopt;
    return Ostrelvane::UI::CurrencyLook{row->icon(), row->slot_icon()};
  }
  [[nodiscard]] std::optional<Ostrelvane::UI::ItemLook> GetItemLook(ItemType type,
                                                                    int32_t idx) const override {
    using namespace Ostrelvane::BGData;
    switch (type) {
      case ItemType::Weapon:
        return Look<ItemWeapon>(idx);
      case ItemType::Armor:
        return Look<ItemArmor>(idx);
      case ItemType::Amulet:
        return Look<ItemAmulet>(idx);
      case ItemType::Belt:
        return Look<ItemBelt>(idx);
      case ItemType::Glove:
        return Look<ItemGlove>(idx);
      case ItemType::Boots:
        return Look<ItemBoots>(idx);
      default:
        return std::nullopt;
    }
  }
  [[nodiscard]] std::string GetItemTypeIcon(ItemType type) const override {
    std::string name(TableDb::EnumName(type));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "icon_type_" + name;
  }

 private:
  template <typename Row>
  static std::optional<Ostrelvane::UI::ItemLook> Look(int32_t idx) {
    Row* row = Row::FindEntity([&](Row& r) { return r.idx() == idx; });
    if (row == nullptr) return std::nullopt;
    std::string grade(TableDb::EnumName(row->grade()));  // "elite2": step 2 of elite
    int32_t step =
        !grade.empty() && std::isdigit(static_cast<unsigned char>(grade.back())) ? grade.back() - '0' : 0;
    return Ostrelvane::UI::ItemLook{row->icon(), row->slot_icon(), row->grade_icon(), "slot_grade_count",
                                    step};
  }
};

// The player's amounts, the user's energy recharge start and the server clock, set by the test;
// the free recharge answers as the test says and records each request.
class TestCurrencyBarSource final : public Ostrelvane::UI::ICurrencyBarSource {
 public:
  [[nodiscard]] std::optional<Ostrelvane::BigInteger> GetCurrencyValue(CurrencyType type) const override {
    auto it = values.find(type);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  [[nodiscard]] Clock::time_point EnergyRechargeStartTime() const override { return rechargeStart; }
  [[nodiscard]] Clock::time_point GetCurrentTime() const override { return now; }
  void RequestFreeEnergyRecharge(std::function<void(bool)> callback) override {
    ++requests;
    if (onRequest) onRequest();
    if (callback) callback(answer);
  }

  std::map<CurrencyType, Ostrelvane::BigInteger> values;
  Clock::time_point rechargeStart{std::chrono::seconds(1767225600)};
  Clock::time_point now = rechargeStart;
  bool answer = true;
  std::function<void()> onRequest;  // runs before the answer (the network client writes the data then)
  int32_t requests = 0;
};

}  // namespace UiFrameworkTest
