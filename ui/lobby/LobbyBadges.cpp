/*
 * Works out from the player's current data whether each lobby badge shows and in which style.
 * Small helpers turn missing data into neutral values, so the tests simply fail: no network means
 * zero elapsed seconds, an unknown currency means a zero balance. Where several reasons compete,
 * they are tested in order of priority and the first that holds sets the style and returns. The
 * patrol and growth fund badges react only to their own type and All, and the menu button
 * refreshes just the flags concerned; the others recompute on whatever type arrives.
 */
#include "ui/lobby/LobbyBadges.h"

#include <chrono>

#include "data/Attendance.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/Dna.h"
#include "data/GrowthFund.h"
#include "data/Item.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/Shop.h"
#include "data/Stage.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"

namespace Ostrelvane::UI {
namespace {

Network::NetworkManager* Net() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
}

// Counts whole seconds and drops the fraction, so 599.9 seconds give 599. Without the network the
// result is 0, which reads as "just now" and keeps waiting periods unfinished.
int64_t SecondsSince(Data::DateTime then) {
  auto* network = Net();
  if (network == nullptr) return 0;
  return std::chrono::duration_cast<std::chrono::seconds>(network->GetCurrentTime() - then).count();
}

BigInteger AmountOf(const Data::Currency& currency, CurrencyType type) {
  const auto* info = currency.GetCurrencyInfo(type);
  return info != nullptr ? info->value : BigInteger::Zero;
}

template <typename T, typename F>
bool AnyOf(const Data::Shop& shop, ShopCategoryType category, F test) {
  const auto* items = shop.GetItemInfos(category);
  if (items == nullptr) return false;
  for (const auto& entry : *items) {
    // The cast also filters: an entry of another type is passed over and the search goes on. The
    // first entry that passes the test ends it.
    if (const auto* item = dynamic_cast<const T*>(entry.get()); item != nullptr && test(*item)) return true;
  }
  return false;
}

}  // namespace

void NotifyMainMenuShopButton::Notify(NotifyType /*type*/) {
  auto* network = Net();
  if (network == nullptr || !network->data().contentUnlock().IsUnlock(MenuType::menu_shop)) {
    Show(false);
    return;
  }
  const Data::Shop& shop = network->data().shop();
  const Data::Currency& currency = network->data().currency();
  const bool gold = AnyOf<Data::Shop::GoldItemInfo>(shop, ShopCategoryType::Gold, [](const auto& item) {
    // An offer without a cycle never counts. With a cycleCount of 1 the badge is on at 0 purchases
    // and off after the first.
    return item.cycleType != ShopCycleType::None && item.purchaseCount < item.cycleCount;
  });
  const bool supply =
      AnyOf<Data::Shop::SupplyItemInfo>(shop, ShopCategoryType::Supply, [&currency](const auto& item) {
        // Gem offers never light the badge. For ads costCount is a limit on purchases, for other
        // costs it is a price: with a costCount of 3, an ad offer counts at 2 purchases, while a
        // balance of 2 is too little.
        if (item.costType == ShopCostType::Gem) return false;
        if (item.costType == ShopCostType::Ad) return item.purchaseCount < item.costCount;
        const CurrencyType paidWith = Data::Shop::CostTypeToCurrencyType(item.costType);
        // A cost type that maps to no currency cannot be compared with a balance, so it does not
        // count.
        return paidWith != CurrencyType::None && AmountOf(currency, paidWith) >= BigInteger(item.costCount);
      });
  // Any usable daily ad offer counts, wherever it stands in the list.
  const bool daily = AnyOf<Data::Shop::DailyItemInfo>(shop, ShopCategoryType::Daily, [](const auto& item) {
    // Free and ad uses share one counter. With freeCount 1 and adCount 2, the offer counts at 0
    // and at 1 purchases without a wait, at 2 only once 300 seconds have passed since
    // purchaseTime, and at 3 it is used up.
    if (item.costType != ShopCostType::Ad || item.purchaseCount >= item.freeCount + item.adCount)
      return false;
    return item.purchaseCount <= item.freeCount || SecondsSince(item.purchaseTime) >= AD_COOL_DOWN_SECONDS;
  });
  Set(RedDotType::Normal);
  Show(gold || supply || daily);
}

void NotifyMainMenuItemButton::Notify(NotifyType /*type*/) {
  auto* network = Net();
  if (network == nullptr) {
    Show(false);
    return;
  }
  const Data::Item& item = network->data().item();
  bool better = false;
  // Walks the enum by number, so the types this badge should cover must lie between Weapon and
  // Boots without gaps.
  for (int32_t t = static_cast<int32_t>(ItemType::Weapon); t <= static_cast<int32_t>(ItemType::Boots); ++t) {
    const auto type = static_cast<ItemType>(t);
    // An empty slot matters only when the player owns something to put in it.
    if (!item.HasOwnedItem(type)) continue;
    const auto* worn = item.GetEquipItem(type);
    if (worn == nullptr) {
      Set(RedDotType::Equip);
      Show(true);
      return;
    }
    const auto* wornInfo = item.GetItemInfo(type, worn->idx);
    if (wornInfo == nullptr) continue;
    for (const auto* owned : item.GetOwnedItems(type)) {
      const auto* info = item.GetItemInfo(type, owned->idx);
      // The grade must be strictly higher, so the worn item itself or an equal one does not light
      // the badge.
      if (info != nullptr && info->grade > wornInfo->grade) better = true;
    }
  }
  // Acts only after all types are compared, and before any level-up test, because Equip outranks
  // LevelUp.
  if (better) {
    Set(RedDotType::Equip);
    Show(true);
    return;
  }
  // Only worn items are tested; a spare item that could be levelled up does not count.
  for (const auto* worn : item.GetEquipedItems()) {
    if (item.EnableLevelUp(worn->identifier, network->data().currency())) {
      Set(RedDotType::LevelUp);
      Show(true);
      return;
    }
  }
  Set(RedDotType::Normal);
  Show(item.EnableCompose());
}

void NotifyMainMenuEvolutionButton::Notify(NotifyType /*type*/) {
  auto* network = Net();
  if (network == nullptr || !network->data().contentUnlock().IsUnlock(MenuType::menu_dna)) {
    Show(false);
    return;
  }
  const Data::Dna& dna = network->data().dna();
  const int32_t level = network->data().user().level();
  for (const auto& node : dna.itemInfos()) {
    if (node.levelUp) continue;
    // Each node names its own currency, so the balance is looked up per node.
    if (node.EnableLevelUp(dna, level, AmountOf(network->data().currency(), node.needCurrencyType))) {
      Set(RedDotType::LevelUp);
      Show(true);
      return;
    }
  }
  Show(false);
}

void NotifyPatrolButton::Notify(NotifyType type) {
  // Other notifications leave the badge exactly as it was.
  if (type != NotifyType::Patrol && type != NotifyType::All) return;
  auto* network = Net();
  Set(RedDotType::Normal);
  // The comparison is strict: 599 seconds keep the badge hidden and 600 show it.
  Show(network != nullptr && SecondsSince(network->data().user().patrolTime()) > PATROL_READY_SECONDS);
}

void NotifyMenuButton::Notify(NotifyType type) {
  auto* network = Net();
  if (network != nullptr) {
    // Only the notified source is recomputed. A Mail notification therefore leaves an unread
    // notice or a waiting attendance reward on the badge.
    const bool all = type == NotifyType::All;
    if (all || type == NotifyType::Mail) {
      const auto& mail = network->data().mail();
      _showMail = mail.newPostNotification();
      // The mail list can be absent; then the new-post flag alone decides.
      if (const auto& mails = mail.mailInfos())
        for (const auto& m : *mails) _showMail = _showMail || !m.rewarded;
    }
    if (all || type == NotifyType::Notice) {
      const auto& notice = network->data().notice();
      _showNotice = notice.newNotification();
      for (const auto& n : notice.noticeInfos) _showNotice = _showNotice || !n.readed;
    }
    if (all || type == NotifyType::Attendance) {
      // Cleared first because the loop can only turn the flag on; otherwise a reward already
      // claimed would keep the badge lit.
      _showAttendance = false;
      for (const auto& day : network->data().attendance().attendanceInfos())
        _showAttendance = _showAttendance || day.rewardState == Data::RewardState::BeRewarded;
    }
  }
  Set(RedDotType::Normal);
  Show(_showMail || _showNotice || _showAttendance);
}

void NotfiyGrowthFundButton::Notify(NotifyType type) {
  if (type != NotifyType::GrowthFund && type != NotifyType::All) return;
  auto* network = Net();
  bool show = false;
  if (network != nullptr) {
    const int32_t level = network->data().user().level();
    for (const auto& step : network->data().growthFund().growthFundInfos()) {
      const auto* free = step.GetRewardInfo(Data::GrowthFundRewardType::Free);
      // Only the Free reward of level steps is looked at. Reaching the level exactly is enough: a
      // missionCount of 10 counts from level 10.
      show = show || (step.missionType == MissionType::M_PROFILE_LEVEL && free != nullptr && !free->taken &&
                      level >= step.missionCount);
    }
  }
  Set(RedDotType::Normal);
  Show(show);
}

void NotifyFirstRewardButton::Notify(NotifyType /*type*/) {
  auto* network = Net();
  const auto* items =
      network != nullptr ? network->data().shop().GetItemInfos(ShopCategoryType::FirstPayment) : nullptr;
  // Only the front entry is examined. An absent or empty list, or an entry of another type, gives
  // null and hides the badge.
  const auto* first = items != nullptr && !items->empty()
                          ? dynamic_cast<const Data::Shop::PackageItemInfo*>(items->front().get())
                          : nullptr;
  Set(RedDotType::Normal);
  Show(first != nullptr && first->unlocked);
}

void NotifyChapterRewardButton::Notify(NotifyType /*type*/) {
  auto* network = Net();
  int32_t count = 0;
  if (network != nullptr) {
    for (const auto& mission : network->data().stage().stageMissionInfos()) {
      // Relies on the missions being in order. The states BeRewarded, BeRewarded, None, BeRewarded
      // give 2, because the None ends the count; a state that is neither of the two is stepped
      // over.
      if (mission.rewardState == Data::RewardState::None) break;
      if (mission.rewardState == Data::RewardState::BeRewarded) ++count;
    }
  }
  Set(RedDotType::Number);
  SetNum(count);
  Show(count > 0);
}

}  // namespace Ostrelvane::UI
