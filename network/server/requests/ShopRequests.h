#pragma once
#include <string>
#include <vector>

#include "network/server/Shop.h"
#include "platform/backend/Param.h"
#include "platform/backend/Result.h"
#include "platform/engine/Random.h"

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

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
