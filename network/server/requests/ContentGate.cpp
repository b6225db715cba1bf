/*
 * Decides whether a menu is open to the player by finding its unlock rule and testing the stage,
 * user or item mirrors against it.
 */
#include "network/server/requests/ContentGate.h"

#include "network/server/BackendServer.h"
#include "network/server/Item.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "tables/ConstraintsUnlock.h"

namespace Ostrelvane::Network::BackendServer {

bool IsContentUnlocked(const BackendServer& server, MenuType menu) {
  const auto* rule =
      BGData::ConstraintsUnlock::FindEntity([&](BGData::ConstraintsUnlock& r) { return r.type() == menu; });
  if (rule == nullptr) return false;
  const User* user = server.GetData<User>(BackendServer::UserTableName);
  const Stage* stage = server.GetData<Stage>(BackendServer::StageTableName);
  switch (rule->unlock_condition_type()) {
    case UnlockConditionType::stage:
      if (stage == nullptr || user == nullptr) return false;
      // A later chapter passes whatever the play time. In the rule's own chapter the best play
      // time must reach the second value, unless that is below 1. With values 3 and 60, chapter 4
      // is open, and chapter 3 opens at 60.
      if (stage->bestChapter > rule->unlock_value_1()) return true;
      return stage->bestChapter == rule->unlock_value_1() &&
             (rule->unlock_value_2() < 1 || user->bestPlayTime >= rule->unlock_value_2());
    case UnlockConditionType::level:
      return user != nullptr && user->level >= rule->unlock_value_1();
    case UnlockConditionType::reward_item:
      // One owned piece of any of these six kinds is enough; a kind without a mirror is passed
      // over.
      for (ItemType type : {ItemType::Weapon, ItemType::Armor, ItemType::Amulet, ItemType::Belt,
                            ItemType::Glove, ItemType::Boots}) {
        // A consumed piece leaves a free slot, which is no item.
        const Item* item = server.GetItemData(type);
        if (item == nullptr) continue;
        for (const auto& owned : item->ownedItems())
          if (owned.idx != 0) return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace Ostrelvane::Network::BackendServer
