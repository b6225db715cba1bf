#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/CurrencyType.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define CURRENCY_COLUMNS(COLUMN)            \
  COLUMN(currency_type, Enum<CurrencyType>) \
  COLUMN(reward_type, Enum<RewardType>)     \
  COLUMN(name, RowName)                     \
  COLUMN(desc, String)                      \
  COLUMN(icon, String)                      \
  COLUMN(slot_icon, String)                 \
  COLUMN(visible, Bool)                     \
  COLUMN(sort, Int)

// One row per currency and stackable material the player can own: its display texts and sprites,
// the reward kind that grants it and its place in the inventory's list. Key: `currency_type`.
class Currency final : public TableDb::TableClass<Currency, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(Currency, CURRENCY_COLUMNS)
};

}  // namespace Ostrelvane::BGData
