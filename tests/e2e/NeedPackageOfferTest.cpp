// The need-package offer through the real game and embedded backend: a returning player at best
// chapter 3 comes to the lobby, the offer starts with one request and its popup opens, the player
// buys it in the store, and after a restart it is bought and never offered again.
#include <gtest/gtest.h>

#include <string>

#include "data/Currency.h"
#include "data/Shop.h"
#include "network/server/BackendServer.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/screens/NeedPackagePopup.h"

namespace {

using LobbyTest::Player;

constexpr int32_t NEED_PACKAGE = 405000;
constexpr const char* BUY = "Canvas/Canvas4/SafeArea/NeedPackagePopup/Panel/Buy";

class e2e : public LobbyTest::PreparedLobby {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  // Signs in from the title, counting the unlock requests the gateway hears from the start on.
  void SignInCounting() {
    unlockRequests = 0;
    StartIn("Title");
    ASSERT_TRUE(Until(
        [&] {
          auto* network = Network();
          return network != nullptr && network->server() != nullptr &&
                 network->server()->HasHandler(ServiceType::UnlockShopItem);
        },
        20));
    auto* server = Network()->server();
    auto handler = server->HandlerOf(ServiceType::UnlockShopItem);
    server->Route(ServiceType::UnlockShopItem,
                  [this, handler](auto& gateway, const auto& request, auto answer) {
                    ++unlockRequests;
                    handler(gateway, request, std::move(answer));
                  });
    ASSERT_TRUE(Until([&] { return Lobby() != nullptr; }, 20));
    driver->StepSeconds(2);
    if (auto* notices = Lobby()->Notices(); notices != nullptr && notices->IsShow()) notices->Hide();
  }
  [[nodiscard]] const Ostrelvane::Data::Shop::ItemInfo* Offer() {
    return Network()->data().shop().GetItemInfo(ShopCategoryType::NeedPackage, NEED_PACKAGE);
  }
  [[nodiscard]] bool ButtonShown() { return Shown(std::string(LobbyTest::MAIN) + "Right/NeedPackage"); }

  int unlockRequests = 0;
};

TEST_F(e2e, NeedPackageOfferOnce) {
  Player player;
  player.bestChapter = 3;
  ASSERT_NO_FATAL_FAILURE(PrepareAccount(player));
  ASSERT_NO_FATAL_FAILURE(SignInCounting());
  EXPECT_EQ(unlockRequests, 1) << "the event start and the announcements ask once between them";
  auto* popup = Lobby()->NeedPackage();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_TRUE(ButtonShown());
  const auto gems = Network()->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value;

  ASSERT_TRUE(driver->Click(BUY));
  driver->Step(3);
  ASSERT_TRUE(Until([] { return !Ostrelvane::UI::Loading::IsShown(); }));
  driver->Step();
  EXPECT_FALSE(popup->IsShow());
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Offer()->purchaseCount, 1);
  EXPECT_EQ(Network()->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value,
            gems + Ostrelvane::BigInteger(400));

  // The game ends and starts again on the same folder: bought, and never offered again.
  TearDown();
  keepFolder = true;
  SetUp();
  ASSERT_NO_FATAL_FAILURE(SignInCounting());
  driver->StepSeconds(2);
  EXPECT_EQ(unlockRequests, 0);
  EXPECT_EQ(Offer()->purchaseCount, 1);
  EXPECT_TRUE(Lobby()->NeedPackage() == nullptr || !Lobby()->NeedPackage()->IsShow());
  EXPECT_FALSE(ButtonShown());
}

}  // namespace
