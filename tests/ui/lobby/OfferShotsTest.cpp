/*
 * Signs a prepared player into the lobby, opens four offer popups in turn from their main buttons
 * and takes screenshots of each. The shop state is written to the backend before the sign-in, so
 * the popups draw what the game loaded. Each round clicks, steps until the opening has settled,
 * checks that the labels fit and shoots. The popups share one lobby, so one is closed before the
 * next opens, while the last stays up to the end.
 */
#include <chrono>
#include <string>

#include "network/server/BackendHelper.h"
#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/lobby/FirstRewardPopup.h"
#include "ui/screens/NeedPackagePopup.h"
#include "ui/screens/PeriodicShopPopup.h"
#include "ui/screens/ShopMonthlyPackagePopup.h"

using namespace LobbyTest;

namespace {

using namespace std::chrono_literals;
using Helper = Ostrelvane::Network::BackendServer::BackendHelper;
using B = Ostrelvane::UI::MainButtonType;

// The main screen's offers drawn in a real window for a player in the middle of each: the need
// package with days left, the premium monthly card bought yesterday, eight periodic days with the
// first claimed, and the first-purchase offer unlocked; every size and language, each shown label
// fitting its box. Skipped without a display.
class OfferShots : public UiFrameworkTest::WindowShots<PreparedLobby> {
 protected:
  // A null panel is tolerated, but the 0.3 seconds pass either way, so the next button is pressed
  // on a settled screen.
  void Close(Ostrelvane::UI::UIPanel* panel) {
    if (panel != nullptr) panel->Hide();
    driver->StepSeconds(0.3f);
  }
};

TEST_P(OfferShots, NeedMonthlyPeriodicAndFirstReward) {
  Player player;
  player.bestChapter = 5;
  const auto now = Helper::FromBackendTime(serverNow);
  Ostrelvane::Network::BackendServer::Shop::PackageItemInfo info;
  auto need = Helper::ConvertShopPackageItemStartLimitTimeParam(info, now - 2h);
  need.Set("unlocked", true);
  // PrepareAccount has no shop row of its own, so these columns make up the whole row. They must
  // be complete before StartAs, which writes the account and then signs in.
  player.columns["Shop"] = {
      {Helper::Column(Helper::ShopPrefix, 405000), need.Json()},
      {Helper::Column(Helper::ShopPrefix, 406001),
       Helper::ConvertShopPackageItemPurchaseTimeParam(info, 1, now - 25h).Json()},
      {Helper::Column(Helper::ShopPrefix, 403101), Helper::ConvertShopPackageItemParam(info, 0, true).Json()},
      {Helper::PeriodicCumulative, Helper::ConvertShopPeriodicCumulativeParam(8, now).Json()},
      {Helper::ReceivePeriodicCumuativeCount, 1}};
  ASSERT_NO_FATAL_FAILURE(StartAs(player));

  Lobby()->OnClick(B::NeedPackage);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_need_package");
  Close(Lobby()->NeedPackage());

  Lobby()->OnClick(B::MonthlyPackage);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_monthly_package");
  Close(Lobby()->MonthlyPackage());

  Lobby()->OnClick(B::PeriodicShop);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_periodic_shop");
  const std::string track = "Canvas/Canvas1/SafeArea/PeriodicShopPopup/Panel/Track/Rewards/";
  ASSERT_TRUE(driver->Click(track + "CumulativeRewardItem004/Slot"));
  driver->StepSeconds(0.5f);
  Shoot("lobby_periodic_tooltip");
  ASSERT_TRUE(driver->Click(track + "CumulativeRewardItem003/Slot"));
  driver->StepSeconds(0.6f);
  Shoot("lobby_periodic_special_grade");
  // The special grade popup is reached through the shop, so it is closed first, while its parent
  // is still open.
  Close(Lobby()->PeriodicShop()->SpecialGradePopup());
  Close(Lobby()->PeriodicShop());

  Lobby()->OnClick(B::FirstReward);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_first_reward");
  const std::string rewards = "Canvas/Canvas1/SafeArea/FirstRewardPopup/Panel/Rewards/";
  ASSERT_TRUE(driver->Click(rewards + "FirstRewardItem001/Slot"));
  driver->StepSeconds(0.4f);
  Shoot("lobby_first_reward_tooltip");
  ASSERT_TRUE(driver->Click(rewards + "FirstRewardItem004/Slot"));
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_first_reward_item_tooltip");
}

// Each setting runs the whole test on a fresh fixture, with the account prepared again.
INSTANTIATE_TEST_SUITE_P(Screens, OfferShots, ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
