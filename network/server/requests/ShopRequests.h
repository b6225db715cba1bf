#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "network/server/Shop.h"
#include "platform/backend/Param.h"
#include "platform/backend/Result.h"
#include "platform/engine/Random.h"

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

// The codes the shop's requests answer beyond the shared ones of ClientRequest.h.
namespace ShopError {
inline constexpr int32_t NO_ITEM = 1600;
inline constexpr int32_t NO_REWARD_GROUP = 1601;
inline constexpr int32_t REWARD_GROUP_MISSING = 1602;
inline constexpr int32_t ITEM_ROW_MISSING = 1603;
inline constexpr int32_t DAILY_PRICE = 1604;
inline constexpr int32_t NOT_NOW = 1605;
inline constexpr int32_t RECEIPT = 1606;
inline constexpr int32_t LOCKED = 1607;
inline constexpr int32_t ITEMS_FULL = 1608;
inline constexpr int32_t NO_BOX = 2700;
inline constexpr int32_t AD_WAIT = 2701;
inline constexpr int32_t BOX_DREW_NOTHING = 2702;
inline constexpr int32_t BOX_ROW_MISSING = 2703;
inline constexpr int32_t BOX_ITEMS_FULL = 2704;
inline constexpr int32_t NO_NORMAL_LIST = 2705;
inline constexpr int32_t NOT_A_BOX = 2706;
inline constexpr int32_t NO_PASS = 4100;
inline constexpr int32_t PASS_BOUGHT = 4101;
inline constexpr int32_t PASS_RECEIPT = 4102;
inline constexpr int32_t NOT_UNLOCKABLE = 7000;
inline constexpr int32_t NO_PACKAGE = 7001;
inline constexpr int32_t UNLOCKED = 7002;
inline constexpr int32_t NO_CUMULATIVE_PACKAGE = 8200;
inline constexpr int32_t NOTHING_DUE = 8201;
inline constexpr int32_t NOT_BOUGHT = 8202;
inline constexpr int32_t PACKAGE_ITEMS_FULL = 8203;
inline constexpr int32_t NO_STEP = 8300;
inline constexpr int32_t STEP_NOT_REACHED = 8301;
inline constexpr int32_t STEP_RECEIVED = 8302;
}  // namespace ShopError

// Installs the handlers of the shop's request kinds: the purchases, the supply boxes, the
// cumulative claims, the pass and the package unlock.
void RouteShopRequests(BackendServer& server);

// A store receipt's hash is kept in the Shop row with the grant it paid for, so that a receipt
// whose grant is stored is refused even when the store never heard it was honoured.
[[nodiscard]] std::string ReceiptColumn(const std::string& receipt);
// Whether the rows read back for that column hold it.
[[nodiscard]] bool HoldsReceipt(const Backend::Result& rows, const std::string& receipt);
// After the grant is stored: the store marks the receipt used.
void MarkReceiptUsed(BackendServer& server, const std::string& productId, const std::string& receipt);

// Every FirstPayment offer neither unlocked nor bought: one purchase opens them all.
[[nodiscard]] std::vector<Shop::PackageItemInfo*> LockedFirstPayments(const Shop& shop);
// Their columns, each a whole package value now unlocked.
void AddFirstPaymentUnlocks(const std::vector<Shop::PackageItemInfo*>& packages, Backend::Param& columns);

// One row of a draw list by weight; none when the list is missing, empty or all zero.
[[nodiscard]] const Shop::GachaRewardProbabilityInfo* GetRandomGachaRewardInfo(
    const Shop& shop, int32_t group, Engine::Random::Generator& random);

}  // namespace Ostrelvane::Network::BackendServer
