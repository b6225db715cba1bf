#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/Currency.h"
#include "data/Dna.h"
#include "data/Item.h"
#include "data/User.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/ClientRequest.h"
#include "network/server/requests/ItemRequests.h"
#include "platform/backend/EmbeddedClient.h"
#include "tests/common/GuestFixture.h"
#include "ui/framework/ButtonActionPopup.h"

namespace E2eTest {
namespace {

using NetworkTest::NetworkManager;
using Ostrelvane::BigInteger;
namespace Data = Ostrelvane::Data;
namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;
using S = Gateway::BackendServer;

// What the equipment and evolution screens read of the player, as text, one line each.
std::vector<std::string> DataObjects(NetworkManager& m) {
  std::vector<std::string> all;
  for (const auto& [type, info] : m.data().currency().currencyInfos())
    all.push_back(fmt::format("currency {} {}", static_cast<int32_t>(type), info.value.ToString()));
  // By identifier: the order pieces were added in is not kept.
  std::vector<const Data::Item::OwnedItem*> items;
  for (const auto& item : m.data().item().ownedItems()) items.push_back(&item);
  std::sort(items.begin(), items.end(), [](auto* a, auto* b) {
    return std::pair(a->type, a->identifier) < std::pair(b->type, b->identifier);
  });
  for (const auto* item : items)
    all.push_back(fmt::format("item {} {} {} {} {}", static_cast<int32_t>(item->type), item->identifier,
                              item->idx, item->level, item->equiped));
  for (const auto& node : m.data().dna().itemInfos())
    all.push_back(fmt::format("dna {} {}", node.idx, node.levelUp));
  all.push_back(fmt::format("level {}", m.data().user().level()));
  return all;
}

// One piece as the client holds it: idx, level and whether it is worn.
std::tuple<int32_t, int32_t, bool> Piece(NetworkManager& m, const std::string& id) {
  const auto* owned = m.data().item().GetOwnedItem(id);
  if (owned == nullptr) return {-1, -1, false};
  return {owned->idx, owned->level, owned->equiped};
}

// The game on a guest account the test made, sending the equipment and evolution requests
// through the network manager frame by frame, with a restart on the same database.
class e2e : public TestCommon::GuestFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  void SetUp() override {
    GuestFixture::SetUp();
    Start();
  }

  // Pieces of every kind (one identifier space across kinds, as the backend hands them out),
  // a free slot, and the currencies that pay for levels and evolution.
  void PrepareGuest() {
    auto row = [](const char* prefix, const std::vector<std::pair<std::string, int32_t>>& pieces,
                  int32_t level = 1, const std::string& equipped = "") {
      Backend::Param p;
      for (const auto& [id, idx] : pieces) {
        if (idx == 0)
          p.Set(BackendHelper::Column(prefix, id), "");
        else
          p.Set(BackendHelper::Column(prefix, id), BackendHelper::ConvertItemParam(idx, level));
      }
      if (!equipped.empty()) p.Set(BackendHelper::ItemEquiped, equipped);
      return p;
    };
    Backend::Param weapons = row(BackendHelper::WeaponPrefix,
                                 {{"000001", 300100},
                                  {"000002", 300100},
                                  {"000004", 300103},
                                  {"000005", 300103},
                                  {"000006", 300108},
                                  {"000007", 0}},
                                 1, "000001");
    weapons.Set(BackendHelper::Column(BackendHelper::WeaponPrefix, "000003"),
                BackendHelper::ConvertItemParam(300100, 4));
    Backend::Param currency;
    for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>>{{"Gold", 5000},
                                                                                  {"TotalGold", 5000},
                                                                                  {"Gem", 300},
                                                                                  {"TotalGem", 300},
                                                                                  {"Dna", 20},
                                                                                  {"ScrollWeapon", 10},
                                                                                  {"ScrollArmor", 10},
                                                                                  {"ScrollBelt", 10}})
      currency.Set(name, BackendHelper::ConvertCurrencyParam(BigInteger(value)));
    GuestFixture::PrepareGuest(
        {{S::UserTableName, Backend::Param().Set("level", 10)},
         {S::StageTableName, Backend::Param().Set(BackendHelper::BestChapterPrefix, 5)},
         {S::CurrencyTableName, currency},
         {S::WeaponTableName, weapons},
         {S::ArmorTableName, row(BackendHelper::ArmorPrefix, {{"00000a", 310100}, {"00000b", 310100}})},
         {S::AmuletTableName, row(BackendHelper::AmuletPrefix, {{"00000c", 320103}}, 1, "00000c")},
         {S::BeltTableName, row(BackendHelper::BeltPrefix, {{"00000d", 330100}})},
         {S::GloveTableName, row(BackendHelper::GlovePrefix, {{"00000e", 340108}}, 2)},
         {S::BootsTableName, row(BackendHelper::BootsPrefix, {{"00000f", 350100}, {"000010", 0}})}});
  }

  // Sends one request, steps frames until its caller is answered, then a few more, and checks
  // that it was answered exactly once; what it heard.
  template <typename Send>
  bool Run(const std::string& name, Send send) {
    // Shared with the callback, which may be answered after this returns.
    auto heard = std::make_shared<std::vector<bool>>();
    send([heard](bool ok, const auto&...) { heard->push_back(ok); });
    driver->StepUntil([&] { return !heard->empty(); }, 120);
    driver->Step(3);
    EXPECT_EQ(heard->size(), 1u) << name;
    return !heard->empty() && heard->front();
  }
  // A refusal: the caller hears false once, the dialog shows the kind's text for `code` (0: a
  // failed write), and nothing changes.
  template <typename Send>
  void Refused(const std::string& name, ServiceType kind, int32_t code, Send send) {
    const auto before = DataObjects(*manager);
    EXPECT_FALSE(Run(name, send)) << name;
    const auto* dialog = Ostrelvane::UI::ButtonActionPopup::ErrorPopup();
    ASSERT_TRUE(dialog != nullptr && dialog->IsShow()) << name;
    if (code != 0) {
      EXPECT_EQ(dialog->_message->GetText(), S::ErrorText(kind, code)) << name;
    }
    CloseDialog();
    EXPECT_EQ(DataObjects(*manager), before) << name;
  }
};

TEST_F(e2e, ItemRequestsRoundTrip) {
  using NM = NetworkManager;
  using W = ItemType;
  PrepareGuest();
  SignInAndEnter();
  ASSERT_EQ(manager->data().item().ownedItems().size(), 12u) << "free slots are not pieces";

  EXPECT_TRUE(Run("equip", [](auto done) { NM::RequestEquipItem(W::Weapon, "000002", done); }));
  EXPECT_EQ(Piece(*manager, "000001"), std::make_tuple(300100, 1, false));
  EXPECT_EQ(Piece(*manager, "000002"), std::make_tuple(300100, 1, true));
  EXPECT_TRUE(Run("level-up", [](auto done) { NM::RequestLevelUpItem(W::Weapon, "000002", done); }));
  EXPECT_EQ(Piece(*manager, "000002"), std::make_tuple(300100, 2, true));
  EXPECT_EQ(manager->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value, BigInteger(4900));
  // 100 + 200 + 300 gold and a scroll each take the belt to level 4; 10 scrolls are not the limit.
  EXPECT_TRUE(Run("level-up-all", [](auto done) { NM::RequestLevelUpItemAll(W::Belt, "00000d", done); }));
  EXPECT_EQ(std::get<1>(Piece(*manager, "00000d")), 10);
  EXPECT_TRUE(
      Run("compose", [](auto done) { NM::RequestComposeItem(W::Weapon, "000004", {"000005"}, {}, done); }));
  EXPECT_EQ(std::get<0>(Piece(*manager, "000004")), 300104);
  EXPECT_EQ(manager->data().item().GetOwnedItem("000005"), nullptr) << "the material leaves the inventory";
  EXPECT_TRUE(Run("level-down", [](auto done) { NM::RequestLevelDownItem(W::Weapon, "000003", done); }));
  EXPECT_EQ(Piece(*manager, "000003"), std::make_tuple(300100, 1, false));
  EXPECT_TRUE(Run("downgrade", [](auto done) { NM::RequestDowngradeItem(W::Weapon, "000006", done); }));
  EXPECT_EQ(std::get<0>(Piece(*manager, "000006")), 300107);
  EXPECT_TRUE(
      Run("downgrade at level 2", [](auto done) { NM::RequestDowngradeItem(W::Glove, "00000e", done); }));
  EXPECT_EQ(Piece(*manager, "00000e"), std::make_tuple(340107, 1, false));
  EXPECT_TRUE(Run("dna level-up", [](auto done) { NM::RequestLevelUpDna(1, done); }));
  EXPECT_TRUE(manager->data().dna().GetItemInfo(1)->levelUp);
  // The three normal weapons (the worn one as the source) and nothing else.
  EXPECT_TRUE(Run("compose-all", [](auto done) { NM::RequestComposeItemAll(done); }));
  EXPECT_EQ(Piece(*manager, "000002"), std::make_tuple(300101, 2, true));
  EXPECT_EQ(manager->data().item().GetOwnedItem("000001"), nullptr);
  EXPECT_EQ(manager->data().item().GetOwnedItem("000003"), nullptr);

  using K = ServiceType;
  Refused("equip a free slot", K::EquipItem, Gateway::ItemError::EQUIP_FREE_SLOT,
          [](auto done) { NM::RequestEquipItem(W::Boots, "000010", done); });
  Refused("level-up of an unknown piece", K::LevelUpItem, Gateway::ItemError::LEVEL_UP_NO_ENTRY,
          [](auto done) { NM::RequestLevelUpItem(W::Weapon, "ffffff", done); });
  Refused("level-up-all at the top", K::LevelUpItemAll, Gateway::ItemError::LEVEL_UP_ALL_AT_MAX,
          [](auto done) { NM::RequestLevelUpItemAll(W::Belt, "00000d", done); });
  Refused("compose without materials", K::ComposeItem, Gateway::ItemError::COMPOSE_BAD_SELECTION,
          [](auto done) { NM::RequestComposeItem(W::Weapon, "000004", {}, {}, done); });
  Refused("compose-all with nothing to compose", K::ComposeItemAll, Gateway::RequestError::NOTHING_TO_WRITE,
          [](auto done) { NM::RequestComposeItemAll(done); });
  Refused("level-down at level 1", K::LevelDownItem, Gateway::ItemError::LEVEL_DOWN_AT_FIRST,
          [](auto done) { NM::RequestLevelDownItem(W::Weapon, "000004", done); });
  Refused("downgrade of a grade's first step", K::DowngradeItem, Gateway::ItemError::DOWNGRADE_NO_STEP,
          [](auto done) { NM::RequestDowngradeItem(W::Armor, "00000b", done); });
  Refused("dna bought already", K::LevelUpDna, Gateway::ItemError::DNA_CANNOT_LEVEL,
          [](auto done) { NM::RequestLevelUpDna(1, done); });
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  Refused("level-up, write failed", K::LevelUpItem, 0,
          [](auto done) { NM::RequestLevelUpItem(W::Armor, "00000a", done); });
  // The same request then goes through.
  EXPECT_TRUE(
      Run("level-up after the failure", [](auto done) { NM::RequestLevelUpItem(W::Armor, "00000a", done); }));

  // A restart on the same data folder and database.
  const auto before = DataObjects(*manager);
  Restart();
  SignInAndEnter();
  const auto after = DataObjects(*manager);
  ASSERT_EQ(after.size(), before.size());
  for (size_t at = 0; at < after.size(); ++at) EXPECT_EQ(after[at], before[at]);
}

}  // namespace
}  // namespace E2eTest
