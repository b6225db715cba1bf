// What the equipment, evolution and debug-grant answers write into the data objects. A failed
// answer writes nothing.
#include "data/Currency.h"
#include "data/Dna.h"
#include "data/Item.h"
#include "data/User.h"
#include "network/client/Services.h"

namespace Ostrelvane::Network {

namespace {

// An answer may carry no line; a null line or an identifier that is not owned changes nothing.
void SetLevel(const std::shared_ptr<Item>& line, IDataManager& data) {
  if (!line) return;
  if (auto* owned = data.item().GetOwnedItem(line->identifier())) owned->SetLevel(line->level());
}

// Serves the single, all-at-once and level-down answers alike, because the answer's level is set
// as it stands, not added: an owned item at 7 with a line at 5 becomes 5. The response type must
// have success, syncItem and syncCurrencies.
template <typename TResponse>
void UpdateLevel(const TResponse& response, IDataManager& data) {
  if (!response.success) return;
  SetLevel(response.syncItem, data);
  SyncData(response.syncCurrencies, {}, data);
}

// The owned item is found by identifier and keeps it, while type, idx and level are overwritten.
void SetComposed(const Item& line, IDataManager& data) {
  if (auto* owned = data.item().GetOwnedItem(line.identifier()))
    owned->Set(line.type(), line.idx(), line.level());
}

}  // namespace

template <>
void UpdateData(const ResponseEquipItem& response, IDataManager& data) {
  if (!response.success) return;
  // Each line carries its own flag, so one answer can equip one item and take off another.
  for (const Item& line : response.syncItems)
    if (auto* owned = data.item().GetOwnedItem(line.identifier())) owned->SetEquip(line.equiped());
}

template <>
void UpdateData(const ResponseUnequipItem& response, IDataManager& data) {
  if (!response.success || !response.syncItem) return;
  if (auto* owned = data.item().GetOwnedItem(response.syncItem->identifier()))
    owned->SetEquip(response.syncItem->equiped());
}

template <>
void UpdateData(const ResponseLevelUpItem& response, IDataManager& data) {
  UpdateLevel(response, data);
}

template <>
void UpdateData(const ResponseLevelUpItemAll& response, IDataManager& data) {
  UpdateLevel(response, data);
}

template <>
void UpdateData(const ResponseLevelDownItem& response, IDataManager& data) {
  UpdateLevel(response, data);
}

template <>
void UpdateData(const ResponseDowngradeItem& response, IDataManager& data) {
  if (!response.success) return;
  if (response.syncItem) {
    // A downgrade writes idx as well as level, which UpdateLevel does not do.
    if (auto* owned = data.item().GetOwnedItem(response.syncItem->identifier()))
      owned->Set(response.syncItem->idx(), response.syncItem->level());
  }
  SyncData(response.syncCurrencies, {}, data);
}

template <>
void UpdateData(const ResponseComposeItem& response, IDataManager& data) {
  if (!response.success) return;
  // Consumed items go first. An identifier listed as both consumed and composed would no longer be
  // found by SetComposed, so the composed line has to name an item that is not consumed.
  for (const Item& line : response.consumeItems) data.item().RemoveOwnedItem(line.identifier());
  if (response.composeItem) SetComposed(*response.composeItem, data);
  SyncData(response.syncCurrencies, {}, data);
}

template <>
void UpdateData(const ResponseComposeItemAll& response, IDataManager& data) {
  if (!response.success) return;
  for (const Item& line : response.consumeItems) data.item().RemoveOwnedItem(line.identifier());
  for (const Item& line : response.composeItems) SetComposed(line, data);
  SyncData(response.syncCurrencies, {}, data);
}

template <>
void UpdateData(const ResponseLevelUpDna& response, IDataManager& data) {
  if (!response.success) return;
  if (response.dnaItem) {
    if (auto* node = data.dna().GetItemInfo(response.dnaItem->idx()))
      node->LevelUp(response.dnaItem->levelUp());
  }
  // The currency stands outside the node check, so it applies even when idx matches no node.
  if (response.syncCurrency)
    data.currency().SetCurrency(response.syncCurrency->type(), response.syncCurrency->value());
}

template <>
void UpdateData(const ResponseCheat& response, IDataManager& data) {
  if (!response.success) return;
  SyncData(response.syncCurrencies, response.syncItems, data);
  // Zero or less means the answer sets no level: 0 leaves the user's level alone while the
  // currencies and items above still apply.
  if (response.level > 0) data.user().SetLevel(response.level);
}

}  // namespace Ostrelvane::Network
