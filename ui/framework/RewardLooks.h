#pragma once
#include <optional>
#include <string>

#include "ui/framework/RewardPopup.h"

namespace Ostrelvane::Data {
class Currency;
class Item;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// The reward rows' looks from the player's currency and item data objects, which outlive it.
class DataRewardLooks final : public IRewardLookSource {
 public:
  DataRewardLooks(const Data::Currency& currency, const Data::Item& item) noexcept
      : _currency(&currency), _item(&item) {}

  [[nodiscard]] std::optional<CurrencyLook> GetCurrencyLook(RewardType type) const override;
  [[nodiscard]] std::optional<ItemLook> GetItemLook(ItemType type, int32_t idx) const override;
  [[nodiscard]] std::string GetItemTypeIcon(ItemType type) const override;

 private:
  const Data::Currency* _currency;
  const Data::Item* _item;
};

}  // namespace Ostrelvane::UI
