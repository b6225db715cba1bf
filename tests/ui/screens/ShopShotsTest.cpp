/*
 * Walks one shop through its five groups, then raises four popups over it by calling the shop's
 * handlers directly, taking a named shot after each. The whole walk is a single test body,
 * repeated for the settings in PHONE_SHOT_SETTINGS. State carries over from step to step, so a
 * popup is switched off before the next one is raised.
 */
#include <string>

#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/screens/ShopFixture.h"

namespace {

using ShopTest::CONTENT;

// The shop drawn in a real window (under xvfb-run): each group, both confirmations, the odds and the special
// grade, at each size and language. Skipped without a display.
class ShopShots : public UiFrameworkTest::WindowShots<ShopTest::ShopFixture> {
 protected:
  // Half a second is stepped after the switch so the picture shows the group after that time, not
  // its first frame. The shot comes before the label check.
  void Open(ShopCategoryType category, const std::string& name) {
    OpenShop(category);
    driver->StepSeconds(0.5f);
    Shoot(name);
    ExpectLabelsFit();
  }
  void ShootPopup(const std::string& name) {
    driver->StepSeconds(0.5f);
    Shoot(name);
    ExpectLabelsFit();
  }
};

TEST_P(ShopShots, GroupsConfirmationsAndOdds) {
  // A fatal failure inside a helper ends just that helper, so this macro is what stops the test
  // when the player could not be started.
  ASSERT_NO_FATAL_FAILURE(StartPlayer(100, 1000, 3));
  Open(ShopCategoryType::Package, "shop_package");
  Open(ShopCategoryType::Supply, "shop_supply");
  Open(ShopCategoryType::Gem, "shop_gem");
  Open(ShopCategoryType::Gold, "shop_gold");
  Open(ShopCategoryType::Daily, "shop_daily");
  // Checked with the daily group still open and before any popup covers the shop.
  UiFrameworkTest::ExpectMeetsTheTopBar(*driver, "Canvas/Canvas0/SafeArea/ShopPopup");

  Shop()->OnPurchase(ShopCategoryType::Gold, 401003, nullptr);
  ShootPopup("shop_buy_confirmation");
  // The object is switched off directly, without going through the popup's buttons. If the path
  // finds nothing, the walk simply goes on.
  if (auto* go = driver->Find("Canvas/Canvas2/SafeArea/ShopBuyPopup")) go->SetActive(false);

  Shop()->OnPurchase(ShopCategoryType::Daily, 402004, nullptr);
  ShootPopup("shop_daily_item_confirmation");
  if (auto* go = driver->Find("Canvas/Canvas2/SafeArea/DailyItemBuyPopup")) go->SetActive(false);

  Shop()->OnHelp(ShopSupplyCategoryType::SpecialSupplies);
  ShootPopup("shop_odds");
  if (auto* go = driver->Find("Canvas/Canvas1/SafeArea/ShopProbabilityPopup")) go->SetActive(false);

  // Last popup of the walk, so it is left open.
  Shop()->OnShowItemInfos(ShopSupplyCategoryType::SpecialSupplies, 5);
  ShootPopup("shop_special_grade");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopShots, ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
