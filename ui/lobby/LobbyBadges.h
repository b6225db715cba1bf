#pragma once
#include <cstdint>

#include "ui/framework/NotifyHandler.h"

namespace Ostrelvane::UI {

// The badges of the lobby's main menu tabs and main screen buttons. Each reads the player's data
// through the network manager at the moment it is notified and keeps no copy (but the menu
// button's three flags). Without the network manager they hide.

// Shop tab: a free gold offer, a supply box that can be drawn, or a usable daily ad offer.
class NotifyMainMenuShopButton final : public NotifyHandler {
 public:
  static constexpr int64_t AD_COOL_DOWN_SECONDS = 300;
  void Notify(NotifyType type) override;
};

// Item tab: Equip for an unworn type or a better grade, else LevelUp, else Normal for a merge.
class NotifyMainMenuItemButton final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

// Evolution tab: some node can be bought now.
class NotifyMainMenuEvolutionButton final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

// Patrol button: more than 599 whole seconds since the last claim.
class NotifyPatrolButton final : public NotifyHandler {
 public:
  static constexpr int64_t PATROL_READY_SECONDS = 599;
  void Notify(NotifyType type) override;
};

// Menu button: new or untaken mail, an unread notice, an attendance reward waiting.
class NotifyMenuButton final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;

 private:
  bool _showMail = false;
  bool _showNotice = false;
  bool _showAttendance = false;
};

// Growth fund button: a free step reached and not taken.
class NotfiyGrowthFundButton final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

// First reward button: the first first-payment offer is unlocked.
class NotifyFirstRewardButton final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

// Chapter reward control: the count of earned chapter rewards before the first unearned one.
class NotifyChapterRewardButton final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

}  // namespace Ostrelvane::UI
