/*
 * Runs item and currency requests through NetworkManager and checks what reaches the callers, the
 * data objects and, in development mode, the server mirrors. Begin lays down one starting state
 * twice, as backend rows loaded into the mirrors and by hand in manager->data(), so a later
 * difference comes from a request. Answers may need the driver to step before they arrive, so a
 * test resets its counter, sends one request, calls Settle and then looks at the results. The
 * blocks of a test share one account, and the numbers they expect build on the blocks before them.
 */
#include <gtest/gtest.h>

#include "data/Currency.h"
#include "data/Dna.h"
#include "data/Item.h"
#include "data/User.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "tests/common/MirrorReload.h"
#include "tests/network/Fixture.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;
using Ostrelvane::BigInteger;

// The game's network manager over the real gateway: a signed-in player whose rows are written
// through the backend and read into the mirrors; the data objects hold the same state.
class ItemServices : public NetworkFixture {
 protected:
  // Returns void because the ASSERT macros need a void function. The flag goes straight to Start
  // and selects the development mode.
  void Begin(bool simulation) {
    Start(simulation);
    ASSERT_TRUE(Await([&](auto cb) { Backend().GuestLogin(cb); }).IsSuccess());
    Backend::Param weapons;
    weapons
        .Set(BackendHelper::Column(BackendHelper::WeaponPrefix, "000001"),
             BackendHelper::ConvertItemParam(300100, 1))
        .Set(BackendHelper::Column(BackendHelper::WeaponPrefix, "000002"),
             BackendHelper::ConvertItemParam(300103, 1))
        .Set(BackendHelper::Column(BackendHelper::WeaponPrefix, "000003"),
             BackendHelper::ConvertItemParam(300103, 3))
        .Set(BackendHelper::ItemEquiped, "000001");
    Backend::Param currency;
    currency.Set("Gold", BackendHelper::ConvertCurrencyParam(1000))
        .Set("ScrollWeapon", BackendHelper::ConvertCurrencyParam(10));
    Backend::Param user;
    user.Set("level", 10);
    Backend::Param stage;
    stage.Set(BackendHelper::BestChapterPrefix, 5);
    const std::vector<std::pair<const char*, Backend::Param>> rows = {
        {"User", user}, {"Currency", currency}, {"Weapon", weapons}, {"Stage", stage}};
    // The rows must be in the backend before LoadMirrors runs below, since the mirrors are filled
    // from them.
    for (const auto& row : rows) {
      ASSERT_TRUE(Await([&](auto cb) { Backend().Insert(row.first, row.second, cb); }).IsSuccess())
          << row.first;
    }
    std::string error;
    ASSERT_TRUE(TestCommon::LoadMirrors(
        *manager->server(), [this](const auto& call) { return Await(call); }, error))
        << error;
    // Ids, idx values, levels and amounts repeat the rows above and must be changed together with
    // them. Only 000001 has true as its last argument, matching the equipped id in the Weapon row.
    manager->data().item().SetOwnedItem(ItemType::Weapon, "000001", 300100, 1, false, true);
    manager->data().item().SetOwnedItem(ItemType::Weapon, "000002", 300103, 1, false, false);
    manager->data().item().SetOwnedItem(ItemType::Weapon, "000003", 300103, 3, false, false);
    manager->data().currency().SetCurrency(CurrencyType::Gold, 1000);
    manager->data().currency().SetCurrency(CurrencyType::ScrollWeapon, 10);
    manager->data().user().SetLevel(10);
  }
  template <typename Fn>
  Backend::Result Await(Fn&& call) {
    // Stays empty until the callback runs. After ten steps without an answer the caller gets a
    // NotAnswered failure, so a lost answer fails the test instead of hanging it.
    std::optional<Backend::Result> answer;
    call([&](const Backend::Result& r) { answer = r; });
    for (int i = 0; i < 10 && !answer; ++i) driver->Step();
    return answer.value_or(Backend::Result::Failure("0", "NotAnswered", ""));
  }
  // Steps until the caller heard, checking it heard once and the queue drained.
  void Settle(const int& calls) {
    for (int i = 0; i < 10 && calls == 0; ++i) driver->Step();
    // Two further steps give a repeated callback time to arrive; it would raise the count to 2 and
    // fail the check below.
    driver->Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->QueuedCount() + manager->WaitingCount(), 0u);
  }
  std::string Gold() {
    return manager->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value.ToString();
  }
  // Gives null for an id the data model does not hold, which the compose check uses to see that
  // 000003 is gone.
  const Ostrelvane::Data::Item::OwnedItem* Owned(const char* id) {
    return manager->data().item().GetOwnedItem(id);
  }
};

TEST_F(ItemServices, AnswersReachTheDataObjectsAndTheCallers) {
  Begin(false);
  int calls = 0;
  bool ok = false;
  NetworkManager::RequestEquipItem(ItemType::Weapon, "000002", [&](bool s) { ++calls, ok = s; });
  Settle(calls);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(Owned("000001")->equiped);
  EXPECT_TRUE(Owned("000002")->equiped);

  calls = 0;
  NetworkManager::RequestLevelUpItem(ItemType::Weapon, "000002", [&](bool s) { ++calls, ok = s; });
  Settle(calls);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Owned("000002")->level, 2);
  // The step from level 1 to 2 costs 100 gold: 1000 - 100 = 900.
  EXPECT_EQ(Gold(), "900");

  calls = 0;
  std::vector<Ostrelvane::Data::Reward> rewards;
  NetworkManager::RequestLevelDownItem(ItemType::Weapon, "000003", [&](bool s, const auto& r) {
    ++calls, ok = s;
    rewards = r;
  });
  Settle(calls);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Owned("000003")->level, 1);
  EXPECT_EQ(rewards.size(), 3u);
  // Going from level 3 back to 1 returns 300 gold on top of the 900 left by the level-up.
  EXPECT_EQ(Gold(), "1200");

  // The plain recipe of the elite weapon: 000003 is consumed and leaves the data model.
  calls = 0;
  const Ostrelvane::Data::Item::OwnedItem* composed = nullptr;
  NetworkManager::RequestComposeItem(ItemType::Weapon, "000002", {"000003"}, {},
                                     [&](bool s, const Ostrelvane::Data::Item::OwnedItem* item, const auto&) {
                                       ++calls, ok = s;
                                       composed = item;
                                     });
  Settle(calls);
  EXPECT_TRUE(ok);
  ASSERT_NE(composed, nullptr);
  EXPECT_EQ(composed->idx, 300104);
  // The result keeps the level 2 that 000002 reached above, while its idx moves from 300103 to
  // 300104.
  EXPECT_EQ(composed->level, 2);
  EXPECT_EQ(Owned("000003"), nullptr);

  // A refusal changes no data object; the caller hears false.
  calls = 0;
  // 000002 has been the equipped weapon since the first block, so taking off 000001 is refused.
  NetworkManager::RequestUnequipItem(ItemType::Weapon, "000001", [&](bool s) { ++calls, ok = s; });
  Settle(calls);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Owned("000002")->equiped);

  // Outside the development mode the grant is refused and grants nothing.
  calls = 0;
  NetworkManager::RequestCheat(Currency(CurrencyType::Gold, 5), [&](bool s) { ++calls, ok = s; });
  Settle(calls);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Gold(), "1200");
}

TEST_F(ItemServices, DevelopmentModeAnswersLocallyButTheGrantWrites) {
  Begin(true);
  // Taken after Begin, so it holds the loaded rows; the level-up below must report success and
  // still leave these fields as they are.
  const auto before = TestCommon::MirrorFields(*manager->server()->GetItemData(ItemType::Weapon));
  int calls = 0;
  bool ok = false;
  NetworkManager::RequestLevelUpItem(ItemType::Weapon, "000002", [&](bool s) { ++calls, ok = s; });
  Settle(calls);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Owned("000002")->level, 1);
  EXPECT_EQ(TestCommon::MirrorFields(*manager->server()->GetItemData(ItemType::Weapon)), before);

  calls = 0;
  NetworkManager::RequestCheat(ItemType::Weapon, 300100, 2, [&](bool s) { ++calls, ok = s; });
  Settle(calls);
  EXPECT_TRUE(ok);
  // The three seeded weapons plus the two granted make five, in the data objects and in the mirror
  // alike.
  EXPECT_EQ(manager->data().item().GetOwnedItems(ItemType::Weapon).size(), 5u);
  EXPECT_EQ(manager->server()->GetItemData(ItemType::Weapon)->ownedItems().size(), 5u);

  calls = 0;
  NetworkManager::RequestCheat(Currency(CurrencyType::Gold, 5), [&](bool s) { ++calls, ok = s; });
  Settle(calls);
  EXPECT_TRUE(ok);
  // 1000 + 5: the level-up answered locally has charged no gold.
  EXPECT_EQ(Gold(), "1005");
}

}  // namespace
}  // namespace NetworkTest
