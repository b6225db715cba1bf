/*
 * Sends equip, level, compose, DNA and debug grant requests to a game server object backed by a
 * test backend, and checks the answer, the stored rows and the server's in-memory mirrors of those
 * rows. A test describes a player in an Account, Prepare turns it into table rows, a typed request
 * goes out through Send or ExpectRefused, and Lines or Read reduce the answer to plain values that
 * compare in order. After a success ExpectReloadEqual must hold; a refusal must give its code and
 * change nothing. The fixtures build on each other: ItemRequests prepares accounts, LevelRequests
 * adds NewPlayer, and Compose and Grant add their own senders. NewPlayer replaces the server
 * object, so mirror references and the development switch have to be taken or set again after it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "core/Localization.h"
#include "network/server/Reward.h"
#include "network/server/requests/ItemRequests.h"
#include "tests/common/GatewayFixture.h"

namespace ItemRequestTest {
namespace {

namespace Gateway = GatewayTest::Gateway;
namespace Network = GatewayTest::Network;
using Gateway::BackendHelper;
using GatewayTest::Amounts;
using GatewayTest::Piece;
using GatewayTest::Pieces;
using GatewayTest::S;
using ItemFixture = GatewayTest::GatewayFixture;
using Ostrelvane::BigInteger;

// The weapons most cases start from (level group 1: level 2 costs 100 gold and 1 weapon scroll,
// level 3 200 and 1, level 4 300 and 1, level 5 400 and 1).
// 000001 normal, equipped; 000002 normal; 000003 normal at level 3; 000004 and 000005 elite (a
// plain recipe of one of itself); 000006 epic2; 000007 a free slot; 000008 normal at level 4;
// 000009 legend (no grade step).
const std::vector<Piece> WEAPONS = {{"000001", 300100, 1}, {"000002", 300100, 1}, {"000003", 300100, 3},
                                    {"000004", 300103, 1}, {"000005", 300103, 1}, {"000006", 300108, 1},
                                    {"000007", 0, 0},      {"000008", 300100, 4}, {"000009", 300110, 1}};

// Base of the fixtures here: it describes a player by a few numbers and builds the records that
// name one item by kind and identifier.
class ItemRequests : public ItemFixture {
 protected:
  // The defaults are chosen for the sums in the tests: 650 gold pays 100 + 200 + 300 for three
  // levels and leaves 50, too little for the 400 of level 5. Changing one of them shifts the
  // expected balances below, such as 1250 after a 600 gold refund.
  struct Account {
    int64_t gold = 650;
    int64_t scrolls = 5;
    int32_t level = 10;
    int32_t bestChapter = 5;
    int32_t dnaSample = 0;
    int32_t dnaCore = 0;
    std::vector<Piece> weapons = WEAPONS;
    std::string equipped = "000001";
    std::vector<Piece> armors = {{"00000a", 310100, 1}};
  };
  // Hides the base Prepare, which takes raw rows per table, and calls it with the rows built from
  // the account. TotalGold 5000 and Dna 20 are fixed here and not part of Account, and several
  // tests expect exactly these opening balances. No armor scrolls are set, which is what makes
  // levelling the armor 00000a fail.
  void Prepare(const Account& a) {
    Backend::Param user;
    user.Set("level", a.level)
        .Set(BackendHelper::DnaSampleName, a.dnaSample)
        .Set(BackendHelper::DnaCoreName, a.dnaCore);
    // The best chapter lives in the stage table and not in the user row; the DNA cases use it to
    // lock the menu.
    Backend::Param stage;
    stage.Set(BackendHelper::BestChapterPrefix, a.bestChapter);
    ItemFixture::Prepare({{S::UserTableName, user},
                          {S::StageTableName, stage},
                          {S::CurrencyTableName, Amounts({{CurrencyType::Gold, a.gold},
                                                          {CurrencyType::TotalGold, 5000},
                                                          {CurrencyType::ScrollWeapon, a.scrolls},
                                                          {CurrencyType::Dna, 20}})},
                          {S::WeaponTableName, Pieces(BackendHelper::WeaponPrefix, a.weapons, a.equipped)},
                          {S::ArmorTableName, Pieces(BackendHelper::ArmorPrefix, a.armors)}});
  }

  // Fits the request types that have itemType and identifier. Compose, DNA and grant requests have
  // other fields and are filled in by their own tests or helpers. The service type is not set here
  // but handed to Send.
  template <typename TRequest>
  TRequest ItemRequest(const std::string& id, ItemType type = ItemType::Weapon) {
    TRequest r;
    r.itemType = type;
    r.identifier = id;
    return r;
  }
};

// The three overloads turn answer objects into tuples that gtest can compare and print. They keep
// the order of the answer, so a comparison also fails when the right entries come in the wrong
// order.
std::vector<std::tuple<std::string, bool>> Lines(const Network::Items& items) {
  std::vector<std::tuple<std::string, bool>> lines;
  for (const auto& item : items) lines.emplace_back(item.identifier(), item.equiped());
  return lines;
}
// The values are balances after the request, not the change: paying 600 from 650 gold appears as
// 50. They are compared as text because the amounts are big integers.
std::vector<std::pair<CurrencyType, std::string>> Lines(const Network::Currencies& currencies) {
  std::vector<std::pair<CurrencyType, std::string>> lines;
  for (const auto& c : currencies) lines.emplace_back(c.type(), c.value().ToString());
  return lines;
}
// Unlike the currency lines these carry the amount given back, not a balance. Currency rewards
// have idx 0, item rewards the idx of the item.
std::vector<std::tuple<int32_t, RewardType, std::string>> Lines(const Network::Rewards& rewards) {
  std::vector<std::tuple<int32_t, RewardType, std::string>> lines;
  for (const auto& r : rewards) lines.emplace_back(r.idx(), r.type(), r.count().ToString());
  return lines;
}

// Runs three requests on one player without a reset, so each step depends on the state left by the
// one before: 000001 starts equipped, 000002 takes its place, is equipped again and is then taken
// off.
TEST_F(ItemRequests, EquipReequipAndUnequip) {
  Prepare(Account{});
  auto equip = ItemRequest<Network::RequestEquipItem>("000002");
  auto answer = Send<Network::ResponseEquipItem>(equip, ServiceType::EquipItem);
  ASSERT_TRUE(answer->success) << answer->message;
  using L = std::vector<std::tuple<std::string, bool>>;
  // The piece that loses the mark comes first and the newly equipped one second.
  EXPECT_EQ(Lines(answer->syncItems), (L{{"000001", false}, {"000002", true}}));
  ExpectReloadEqual();

  // The equipped item again: listed twice, first cleared, then set.
  answer = Send<Network::ResponseEquipItem>(equip, ServiceType::EquipItem);
  ASSERT_TRUE(answer->success);
  EXPECT_EQ(Lines(answer->syncItems), (L{{"000002", false}, {"000002", true}}));
  // With the same identifier listed twice, the last entry has to win, so the mirror must still
  // show the piece as equipped.
  EXPECT_TRUE(Owned(ItemType::Weapon, "000002").equiped);
  ExpectReloadEqual();

  auto unequip = ItemRequest<Network::RequestUnequipItem>("000002");
  auto off = Send<Network::ResponseUnequipItem>(unequip, ServiceType::UnequipItem);
  ASSERT_TRUE(off->success);
  ASSERT_NE(off->syncItem, nullptr);
  EXPECT_FALSE(off->syncItem->equiped());
  // Taking a piece off does not fall back to the one worn before: 000001 stays unequipped and the
  // kind has no equipped item.
  EXPECT_EQ(Items(ItemType::Weapon).GetEquipedOwnedItem(), nullptr);
  ExpectReloadEqual();
}

TEST_F(ItemRequests, EquipRefusalsChangeNothing) {
  Prepare(Account{});
  // One row per refusal: the name labels a failure, and kind is separate from id so that a valid
  // id can be sent with the wrong kind.
  struct Case {
    std::string name;
    ServiceType type;
    std::string id;
    ItemType kind;
    int32_t code;
  };
  // An identifier that belongs to another kind and a kind outside the enum give the same code as
  // an unknown identifier, 1900 for equip and 2000 for unequip. A free slot is a known identifier
  // with idx 0, so it gets past that lookup: equip has its own code for it, while unequip answers
  // 2001 as for any piece that is not worn.
  const Case cases[] = {
      {"equip: unknown id", ServiceType::EquipItem, "ffffff", ItemType::Weapon, 1900},
      {"equip: id of another kind", ServiceType::EquipItem, "00000a", ItemType::Weapon, 1900},
      {"equip: kind out of range", ServiceType::EquipItem, "000002", static_cast<ItemType>(7), 1900},
      {"equip: free slot", ServiceType::EquipItem, "000007", ItemType::Weapon,
       Gateway::ItemError::EQUIP_FREE_SLOT},
      {"unequip: unknown id", ServiceType::UnequipItem, "", ItemType::Weapon, 2000},
      {"unequip: kind none", ServiceType::UnequipItem, "000001", ItemType::None, 2000},
      {"unequip: not equipped", ServiceType::UnequipItem, "000002", ItemType::Weapon, 2001},
      {"unequip: free slot", ServiceType::UnequipItem, "000007", ItemType::Weapon, 2001},
  };
  // All rows run against the one account prepared above. That works only because a refusal leaves
  // the state alone; a request that went through would change the start of the rows after it.
  for (const auto& c : cases) {
    if (c.type == ServiceType::EquipItem) {
      auto equip = ItemRequest<Network::RequestEquipItem>(c.id, c.kind);
      ExpectRefused<Network::ResponseEquipItem>(equip, c.type, c.code, c.name);
    } else {
      auto unequip = ItemRequest<Network::RequestUnequipItem>(c.id, c.kind);
      ExpectRefused<Network::ResponseUnequipItem>(unequip, c.type, c.code, c.name);
    }
  }
  // A record of another type than the kind's answers the kind's no-entry code.
  Network::RequestLevelUpDna wrong;
  ExpectRefused<Network::ResponseEquipItem>(wrong, ServiceType::EquipItem, 1900, "another record type");
}

// What the four level requests answer, read the same way for each.
struct LevelAnswer {
  bool success = false;
  int32_t errorCode = 0;
  std::string message;
  // Both stay 0 when the answer carries no item, and no expected item in the tables has idx 0 or
  // level 0.
  int32_t idx = 0, level = 0;
  std::vector<std::pair<CurrencyType, std::string>> currencies;
  std::vector<std::tuple<int32_t, RewardType, std::string>> rewards;
};
template <typename TResponse>
LevelAnswer Read(const TResponse& r) {
  // Aggregate initialization fills the first three members in the order they are declared, so
  // success, errorCode and message have to stay at the top of LevelAnswer.
  LevelAnswer a{r.success, r.errorCode, r.message};
  if (r.syncItem) a.idx = r.syncItem->idx(), a.level = r.syncItem->level();
  a.currencies = Lines(r.syncCurrencies);
  // The requires test is made at compile time for each response type. A type without a rewards
  // member still compiles and leaves the list empty, which lets one Read serve all four answers.
  if constexpr (requires { r.rewards; }) a.rewards = Lines(r.rewards);
  return a;
}

// Adds one entry point for the four level requests and a way to start over with a new player
// inside a test, so that tables of cases can mix request types.
class LevelRequests : public ItemRequests {
 protected:
  // Picks the request and response types that belong to the service type, since these are template
  // arguments and cannot come from a table at run time. Downgrade is handled by the default
  // branch, so only the four level types may be passed.
  LevelAnswer SendLevel(ServiceType type, const std::string& id, ItemType kind = ItemType::Weapon) {
    switch (type) {
      case ServiceType::LevelUpItem: {
        auto r = ItemRequest<Network::RequestLevelUpItem>(id, kind);
        return Read(*Send<Network::ResponseLevelUpItem>(r, type));
      }
      case ServiceType::LevelUpItemAll: {
        auto r = ItemRequest<Network::RequestLevelUpItemAll>(id, kind);
        return Read(*Send<Network::ResponseLevelUpItemAll>(r, type));
      }
      case ServiceType::LevelDownItem: {
        auto r = ItemRequest<Network::RequestLevelDownItem>(id, kind);
        return Read(*Send<Network::ResponseLevelDownItem>(r, type));
      }
      default: {
        auto r = ItemRequest<Network::RequestDowngradeItem>(id, kind);
        return Read(*Send<Network::ResponseDowngradeItem>(r, type));
      }
    }
  }
  // A fresh signed-in player, so that one test can run a table of cases from a clean account.
  void NewPlayer(const Account& account) {
    // The counter gives each sign-up a name of its own, player-1, player-2 and so on, so the rows
    // of an earlier case belong to another player. The server is then built anew to start without
    // the previous player's mirrors, and Prepare fills it. The order matters, as the rows are
    // inserted for whoever is signed in.
    ASSERT_TRUE(SignUp(fmt::format("player-{}", ++_players)).IsSuccess());
    server = std::make_unique<S>(Client());
    Prepare(account);
  }
  // gtest creates a new fixture object for each test, so the count starts again at 0 in each of
  // them.
  int _players = 0;
};

// Covers the successful level requests, with the balances and rewards worked out by hand from the
// level prices 100, 200 and 300 gold and one scroll per level.
TEST_F(LevelRequests, PayAndRefund) {
  using C = std::vector<std::pair<CurrencyType, std::string>>;
  using R = std::vector<std::tuple<int32_t, RewardType, std::string>>;
  // The reward type comes from the same conversion the gateway offers, so the expected row names
  // the currency instead of a second constant.
  const RewardType epic = Gateway::Reward::CurrencyTypeToRewardType(CurrencyType::EpicWeaponMaterial);
  struct Case {
    std::string name;
    ServiceType type;
    std::string id;
    int64_t gold, scrolls;
    int32_t idx, level;
    C currencies;
    R rewards;
  };
  // The order of the rewards is part of the expectation and differs by request: level down lists
  // the item before the refunded gold and scrolls, while a downgrade of a levelled item lists the
  // refunds first, then the item, then the grade materials. Currencies hold only the balances the
  // request touched, so the downgrade at level 1 shows neither gold nor scrolls.
  const Case cases[] = {
      {"level up to exactly 0 gold", ServiceType::LevelUpItem, "000002", 100, 1, 300100, 2,
       C{{CurrencyType::Gold, "0"}, {CurrencyType::ScrollWeapon, "0"}}, R{}},
      // 100 + 200 + 300 are paid; 400 for level 5 is not.
      {"level up all, three levels", ServiceType::LevelUpItemAll, "000002", 650, 5, 300100, 4,
       C{{CurrencyType::Gold, "50"}, {CurrencyType::ScrollWeapon, "2"}}, R{}},
      // Levels 2 to 4 come back: 600 gold and 3 scrolls.
      {"level down from 4", ServiceType::LevelDownItem, "000008", 650, 5, 300100, 1,
       C{{CurrencyType::Gold, "1250"}, {CurrencyType::ScrollWeapon, "8"}},
       R{{300100, RewardType::REWARD_WEAPON, "1"},
         {0, RewardType::REWARD_GOLD, "600"},
         {0, RewardType::REWARD_SCROLL_WEAPON, "3"}}},
      // epic2 becomes the epic1 below it; two epic weapon materials, no level refund at level 1.
      {"downgrade epic2", ServiceType::DowngradeItem, "000006", 650, 5, 300107, 1,
       C{{CurrencyType::EpicWeaponMaterial, "2"}},
       R{{300107, RewardType::REWARD_WEAPON, "1"}, {0, epic, "2"}}},
      // Downgrade of a levelled item refunds the levels as well.
      {"downgrade at level 4", ServiceType::DowngradeItem, "00000e", 650, 5, 300107, 1,
       C{{CurrencyType::Gold, "1250"},
         {CurrencyType::ScrollWeapon, "8"},
         {CurrencyType::EpicWeaponMaterial, "2"}},
       R{{0, RewardType::REWARD_GOLD, "600"},
         {0, RewardType::REWARD_SCROLL_WEAPON, "3"},
         {300107, RewardType::REWARD_WEAPON, "1"},
         {0, epic, "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Account account;
    account.gold = c.gold;
    account.scrolls = c.scrolls;
    // Only the last case uses this piece, an epic2 at level 4. It is added to each account so that
    // the cases differ in nothing but gold, scrolls and the request.
    account.weapons.push_back({"00000e", 300108, 4});
    NewPlayer(account);
    const LevelAnswer a = SendLevel(c.type, c.id);
    ASSERT_TRUE(a.success) << a.message;
    // The answer and the mirror are checked separately: the first is what the player is shown, the
    // second is what later requests start from.
    EXPECT_EQ(std::make_pair(a.idx, a.level), std::make_pair(c.idx, c.level));
    EXPECT_EQ(Owned(ItemType::Weapon, c.id).idx, c.idx);
    EXPECT_EQ(Owned(ItemType::Weapon, c.id).level, c.level);
    EXPECT_EQ(a.currencies, c.currencies);
    EXPECT_EQ(a.rewards, c.rewards);
    // Spending and refunds leave the running total alone.
    EXPECT_EQ(Amount(CurrencyType::TotalGold), "5000");
    ExpectReloadEqual();
  }
}

TEST_F(LevelRequests, RefusalsChangeNothing) {
  Account account;
  // Gold and scrolls are far above any price used here, so a weapon refusal has to come from the
  // item itself. The two balance refusals in the table are for the armor, whose scroll currency
  // the account does not hold.
  account.gold = 1000000;
  account.scrolls = 1000;
  account.weapons.push_back({"00000f", 300100, 10});  // at its definition's maxLevel
  account.weapons.push_back({"000010", 300100, 1});
  account.armors.push_back({"00000b", 310100, 2});
  Prepare(account);
  struct Case {
    std::string name;
    ServiceType type;
    std::string id;
    ItemType kind;
    int32_t code;
  };
  // The same situation has a different code per request: an unknown identifier is 2100, 2200, 3500
  // or 3600. Some codes cover two situations, such as 3501 for a piece at level 1 and for a free
  // slot, or 3602 for a grade with no step and for the lowest grade.
  const Case cases[] = {
      {"up: unknown id", ServiceType::LevelUpItem, "ffffff", ItemType::Weapon, 2100},
      {"up: id of another kind", ServiceType::LevelUpItem, "00000a", ItemType::Weapon, 2100},
      {"up: kind out of range", ServiceType::LevelUpItem, "000002", static_cast<ItemType>(7), 2100},
      {"up: kind none", ServiceType::LevelUpItem, "000002", ItemType::None, 2100},
      {"up: free slot", ServiceType::LevelUpItem, "000007", ItemType::Weapon, 2101},
      {"up: at maxLevel", ServiceType::LevelUpItem, "00000f", ItemType::Weapon,
       Gateway::ItemError::LEVEL_UP_AT_MAX},
      {"up: no armor scrolls", ServiceType::LevelUpItem, "00000a", ItemType::Armor, 2103},
      {"all: unknown id", ServiceType::LevelUpItemAll, "", ItemType::Weapon, 2200},
      {"all: free slot", ServiceType::LevelUpItemAll, "000007", ItemType::Weapon, 2201},
      {"all: at maxLevel", ServiceType::LevelUpItemAll, "00000f", ItemType::Weapon,
       Gateway::ItemError::LEVEL_UP_ALL_AT_MAX},
      {"all: no second currency", ServiceType::LevelUpItemAll, "00000a", ItemType::Armor, 1003},
      {"down: unknown id", ServiceType::LevelDownItem, "ffffff", ItemType::Weapon, 3500},
      {"down: at level 1", ServiceType::LevelDownItem, "000002", ItemType::Weapon, 3501},
      {"down: free slot", ServiceType::LevelDownItem, "000007", ItemType::Weapon, 3501},
      {"downgrade: unknown id", ServiceType::DowngradeItem, "ffffff", ItemType::Weapon, 3600},
      {"downgrade: free slot", ServiceType::DowngradeItem, "000007", ItemType::Weapon, 3601},
      {"downgrade: no grade step", ServiceType::DowngradeItem, "000009", ItemType::Weapon, 3602},
      {"downgrade: normal grade", ServiceType::DowngradeItem, "000002", ItemType::Weapon, 3602},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both snapshots are taken right before the request. The rows show that nothing was written to
    // the backend, the mirrors that nothing was changed in memory ahead of a write.
    const std::string rows = Rows();
    const auto mirrors = MirrorState();
    const LevelAnswer a = SendLevel(c.type, c.id, c.kind);
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.errorCode, c.code);
    EXPECT_EQ(a.message, S::ErrorText(c.type, c.code));
    // The comparison above has ErrorText on its right side and would also hold if the text came
    // out unfilled. This one looks for the service number directly followed by the code, which
    // proves that the placeholders were replaced.
    EXPECT_NE(a.message.find(fmt::format("{}{}", static_cast<int32_t>(c.type), c.code)), std::string::npos);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(MirrorState(), mirrors);
  }
}

// Probes both sides of the price of level 2, which is 100 gold and 1 scroll, with the piece 000002
// at level 1.
TEST_F(LevelRequests, BalanceChecks) {
  struct Case {
    std::string name;
    ServiceType type;
    int64_t gold, scrolls;
    int32_t code;
  };
  // A single level up has one code for every shortage, 2103. Levelling all tells two apart: a
  // balance of zero in either currency is 1003, while 99 gold is more than zero but pays for no
  // level and gives 2203.
  const Case cases[] = {
      {"up: gold one short", ServiceType::LevelUpItem, 99, 1, 2103},
      {"up: no scrolls", ServiceType::LevelUpItem, 100, 0, 2103},
      {"up: negative gold", ServiceType::LevelUpItem, -5, 1, 2103},
      {"all: gold zero", ServiceType::LevelUpItemAll, 0, 5, 1003},
      {"all: scrolls zero", ServiceType::LevelUpItemAll, 650, 0, 1003},
      {"all: not even one level", ServiceType::LevelUpItemAll, 99, 5, 2203},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Account account;
    account.gold = c.gold;
    account.scrolls = c.scrolls;
    // The balances differ per row, so each needs a player of its own; the snapshot below is taken
    // after this because Rows reads the signed-in player.
    NewPlayer(account);
    const std::string rows = Rows();
    const LevelAnswer a = SendLevel(c.type, "000002");
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.errorCode, c.code);
    EXPECT_EQ(Rows(), rows);
  }
}

// ----- compose -----

class Compose : public LevelRequests {
 protected:
  // The source is the piece that survives and moves up, the materials are consumed. The spend map
  // holds currency amounts the request offers in addition and is empty for an ordinary
  // composition.
  std::shared_ptr<Network::ResponseComposeItem> SendCompose(const std::string& source,
                                                            std::vector<std::string> materials,
                                                            std::map<CurrencyType, int32_t> spend = {},
                                                            ItemType kind = ItemType::Weapon) {
    Network::RequestComposeItem r;
    r.itemType = kind;
    r.sourceItemIdx = source;
    r.materialIdxes = std::move(materials);
    r.materialTypes = std::move(spend);
    return Send<Network::ResponseComposeItem>(r, ServiceType::ComposeItem);
  }
  // The request has no fields to fill in: the gateway chooses sources and materials itself.
  std::shared_ptr<Network::ResponseComposeItemAll> SendComposeAll() {
    Network::RequestComposeItemAll r;
    return Send<Network::ResponseComposeItemAll>(r, ServiceType::ComposeItemAll);
  }
};

// Runs both kinds of recipe on one account: the plain one takes a piece with the source's own idx,
// the "All" one takes two pieces of a grade. The second part relies on the first having left gold
// and the normal weapons as they were.
TEST_F(Compose, PlainAndAllCategories) {
  Prepare(Account{});
  // Plain: the elite weapon takes one of itself and becomes the elite1 above it; no refund.
  auto plain = SendCompose("000004", {"000005"});
  ASSERT_TRUE(plain->success) << plain->message;
  ASSERT_NE(plain->composeItem, nullptr);
  EXPECT_EQ(plain->composeItem->idx(), 300104);
  EXPECT_EQ(Lines(plain->consumeItems), (std::vector<std::tuple<std::string, bool>>{{"000005", false}}));
  EXPECT_TRUE(plain->rewards.empty());
  EXPECT_TRUE(plain->syncCurrencies.empty());
  // Consuming does not remove the entry: it stays under its identifier with idx 0 and becomes a
  // free slot that a later grant can fill.
  EXPECT_EQ(Owned(ItemType::Weapon, "000005").idx, 0);
  ExpectReloadEqual();

  // "All": two normal weapons, at levels 3 and 4: rows 2-3 and 2-4 come back (900 gold, 5
  // scrolls), into Gold only.
  auto all = SendCompose("000002", {"000003", "000008"});
  ASSERT_TRUE(all->success) << all->message;
  EXPECT_EQ(all->composeItem->idx(), 300101);
  EXPECT_EQ(all->composeItem->level(), 1);
  EXPECT_EQ(Lines(all->rewards),
            (std::vector<std::tuple<int32_t, RewardType, std::string>>{
                {0, RewardType::REWARD_GOLD, "900"}, {0, RewardType::REWARD_SCROLL_WEAPON, "5"}}));
  // 650 plus 300 for the level 3 piece and 600 for the level 4 piece gives 1550. The refund is
  // gold the player had already earned once, so the running total stays at 5000.
  EXPECT_EQ(Amount(CurrencyType::Gold), "1550");
  EXPECT_EQ(Amount(CurrencyType::TotalGold), "5000");
  EXPECT_EQ(Owned(ItemType::Weapon, "000003").idx, 0);
  // The level is cleared along with the idx, so whatever fills the slot later does not inherit
  // level 4.
  EXPECT_EQ(Owned(ItemType::Weapon, "000008").level, 0);
  ExpectReloadEqual();
}

TEST_F(Compose, SpendsMaterialCurrencies) {
  Prepare(Account{});
  // Offers the whole Dna balance of 20, the upper edge of what is accepted; 21 is refused with
  // 1003 in the table below.
  auto answer = SendCompose("000004", {"000005"}, {{CurrencyType::Dna, 20}});
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_EQ(Lines(answer->syncCurrencies),
            (std::vector<std::pair<CurrencyType, std::string>>{{CurrencyType::Dna, "0"}}));
  ExpectReloadEqual();
}

TEST_F(Compose, RefusalsChangeNothing) {
  Account account;
  account.weapons.push_back({"000011", 300101, 1});  // good: not a normal material
  account.weapons.push_back({"000012", 300104, 1});  // elite1: the wrong idx for the plain recipe
  account.weapons.push_back({"000013", 300114, 1});  // legend4: compose disabled
  // Gives 000013 a material of its own idx, so the refusal cannot be put down to a wrong piece.
  account.weapons.push_back({"000014", 300114, 1});
  Prepare(account);
  struct Case {
    std::string name;
    std::string source;
    std::vector<std::string> materials;
    std::map<CurrencyType, int32_t> spend;
    ItemType kind;
    int32_t code;
  };
  // A normal source needs exactly two materials. Naming 000003 twice gives the right count but
  // only one piece, and naming the source would consume the piece that is to be upgraded, so both
  // are a bad selection. With three materials the count decides, although 000005 is also of the
  // wrong grade. An amount of -1 would add Dna instead of spending it, and 2^31-1 must compare as
  // larger than 20 without wrapping.
  const Case cases[] = {
      {"unknown source", "ffffff", {"000003", "000008"}, {}, ItemType::Weapon, 2300},
      {"source of another kind", "00000a", {"000003", "000008"}, {}, ItemType::Weapon, 2300},
      {"kind out of range", "000002", {"000003", "000008"}, {}, static_cast<ItemType>(-1), 2300},
      {"free slot source", "000007", {"000003", "000008"}, {}, ItemType::Weapon, 2302},
      {"unknown material", "000002", {"000003", "ffffff"}, {}, ItemType::Weapon, 2301},
      {"free slot material", "000002", {"000003", "000007"}, {}, ItemType::Weapon, 2302},
      {"wrong grade, all category", "000002", {"000003", "000011"}, {}, ItemType::Weapon, 2306},
      {"wrong idx, plain category", "000004", {"000012"}, {}, ItemType::Weapon, 2303},
      {"too few materials",
       "000002",
       {"000003"},
       {},
       ItemType::Weapon,
       Gateway::ItemError::COMPOSE_BAD_SELECTION},
      {"too many materials",
       "000002",
       {"000003", "000008", "000005"},
       {},
       ItemType::Weapon,
       Gateway::ItemError::COMPOSE_BAD_SELECTION},
      {"repeated material",
       "000002",
       {"000003", "000003"},
       {},
       ItemType::Weapon,
       Gateway::ItemError::COMPOSE_BAD_SELECTION},
      {"source among materials",
       "000002",
       {"000002", "000003"},
       {},
       ItemType::Weapon,
       Gateway::ItemError::COMPOSE_BAD_SELECTION},
      {"negative material amount",
       "000004",
       {"000005"},
       {{CurrencyType::Dna, -1}},
       ItemType::Weapon,
       Gateway::ItemError::COMPOSE_BAD_SELECTION},
      {"equipped material",
       "000002",
       {"000001", "000003"},
       {},
       ItemType::Weapon,
       Gateway::ItemError::COMPOSE_EQUIPPED_MATERIAL},
      {"compose disabled", "000013", {"000014"}, {}, ItemType::Weapon, Gateway::ItemError::COMPOSE_DISABLED},
      {"material amount not covered",
       "000004",
       {"000005"},
       {{CurrencyType::Dna, 21}},
       ItemType::Weapon,
       1003},
      {"material amount 2^31-1",
       "000004",
       {"000005"},
       {{CurrencyType::Dna, 2147483647}},
       ItemType::Weapon,
       1003},
      {"material currency without a row",
       "000004",
       {"000005"},
       {{CurrencyType::None, 1}},
       ItemType::Weapon,
       1001},
  };
  for (const auto& c : cases) {
    Network::RequestComposeItem r;
    r.itemType = c.kind;
    r.sourceItemIdx = c.source;
    r.materialIdxes = c.materials;
    r.materialTypes = c.spend;
    ExpectRefused<Network::ResponseComposeItem>(r, ServiceType::ComposeItem, c.code, c.name);
  }
}

// Composing everything has to prefer the worn piece as source, so that the player keeps wearing
// the result, and may not use it up as material.
TEST_F(Compose, AllTakesTheEquippedAsSourceNeverAsMaterial) {
  Account account;
  // Three pieces of 300102 are just enough for one recipe, a source and two materials. The result
  // has idx 300103, the same as 00000e, a grade that composes from a pair, yet the answer holds a
  // single result: what one request produces is not composed again within it.
  account.weapons = {
      {"00000b", 300102, 1}, {"00000c", 300102, 2}, {"00000d", 300102, 1}, {"00000e", 300103, 1}};
  account.equipped = "00000d";
  account.armors = {{"00000a", 310100, 1}};
  Prepare(account);
  auto answer = SendComposeAll();
  ASSERT_TRUE(answer->success) << answer->message;
  // Equipped first, then mirror order: 00000d takes 00000b and 00000c (whose level 2 comes back).
  EXPECT_EQ(Lines(answer->composeItems), (std::vector<std::tuple<std::string, bool>>{{"00000d", true}}));
  EXPECT_EQ(answer->composeItems.front().idx(), 300103);
  EXPECT_EQ(Lines(answer->consumeItems),
            (std::vector<std::tuple<std::string, bool>>{{"00000b", false}, {"00000c", false}}));
  // The consumed piece is reported with the idx it had before its slot was freed, so the receiver
  // can still tell what was used.
  EXPECT_EQ(answer->consumeItems.front().idx(), 300102);
  EXPECT_EQ(Lines(answer->rewards),
            (std::vector<std::tuple<int32_t, RewardType, std::string>>{
                {0, RewardType::REWARD_GOLD, "100"}, {0, RewardType::REWARD_SCROLL_WEAPON, "1"}}));
  EXPECT_EQ(Amount(CurrencyType::TotalGold), "5000");
  ExpectReloadEqual();

  // Now only an equipped normal and one other: the equipped one is not consumed, nothing composes.
  Account two;
  two.weapons = {{"00000b", 300100, 1}, {"00000c", 300100, 1}};
  two.equipped = "00000b";
  two.armors = {};
  NewPlayer(two);
  // Dereferencing the unique_ptr yields an lvalue that lives to the end of the full statement, so
  // the request needs no named variable.
  ExpectRefused<Network::ResponseComposeItemAll>(*std::make_unique<Network::RequestComposeItemAll>(),
                                                 ServiceType::ComposeItemAll, 1000, "nothing composable");
}

// Checks the limit on how much one composition of everything may write. An "All" recipe touches
// three columns, the source and two materials, so 150 columns are 50 recipes.
TEST_F(Compose, AllStopsAt150Columns) {
  struct Case {
    int32_t weapons;
    size_t weaponResults, armorResults;
  };
  // 160 weapons: 50 recipes fill 150 columns and the armors are not planned; 149 weapons: 49
  // recipes (147 columns), the last two weapons are short of a material, and one armor recipe fits.
  for (const Case& c : {Case{160, 50, 0}, Case{149, 49, 1}}) {
    SCOPED_TRACE(c.weapons);
    Account account;
    account.weapons.clear();
    // The identifiers are six hex digits counted from 1, so 160 weapons run from 000001 to 0000a0.
    // The armors start at a00001 and cannot collide with them.
    for (int32_t i = 0; i < c.weapons; ++i)
      account.weapons.push_back({fmt::format("{:06x}", i + 1), 300100, 1});
    account.equipped = "";
    account.armors = {{"a00001", 310100, 1}, {"a00002", 310100, 1}, {"a00003", 310100, 1}};
    NewPlayer(account);
    auto answer = SendComposeAll();
    ASSERT_TRUE(answer->success) << answer->message;
    size_t weapons = 0, armors = 0;
    // The conditional picks one of the two counters as an lvalue and increments it, so any type
    // other than Weapon counts as armor.
    for (const auto& item : answer->composeItems) (item.type() == ItemType::Weapon ? weapons : armors)++;
    EXPECT_EQ(weapons, c.weaponResults);
    EXPECT_EQ(armors, c.armorResults);
    // Results and consumed pieces are one column each: 50 + 100 in the first case, and 49 + 1
    // results with 98 + 2 materials in the second, 150 both times.
    EXPECT_LE(answer->composeItems.size() + answer->consumeItems.size(), 150u);
    ExpectReloadEqual();
  }
}

// ----- evolution -----

TEST_F(LevelRequests, DnaByLevelAndPrerequisite) {
  struct Case {
    std::string name;
    // dnaSample and dnaCore are each one number for a whole series: 4 means samples 1 to 4 are
    // levelled. That is why nodes can only be taken in order, and why sample 3 counts as levelled
    // already when the number is 4. Core nodes are numbered from 1001 and depend on the samples as
    // well.
    int32_t level, dnaSample, dnaCore, bestChapter, idx, code;  // code 0: levelled
  };
  // The level and prerequisite rows come in pairs around the edge: sample 5 passes at player level
  // 5 and fails at 4, core 1001 passes after sample 4 and fails after 3. The last three idx values
  // match no node and are refused with 2600 before any rule about order applies.
  const Case cases[] = {
      {"first sample node", 10, 0, 0, 5, 1, 0},
      {"sample 5 at level 5", 5, 4, 0, 5, 5, 0},
      {"sample 5 at level 4", 4, 4, 0, 5, 5, 2601},
      {"core 1001 after sample 4", 10, 4, 0, 5, 1001, 0},
      {"core 1001 before sample 4", 10, 3, 0, 5, 1001, 2601},
      // Sample 8 is levelled but core 1001 is not: storing 1002 would hand 1001 out too.
      {"core 1002 before core 1001", 10, 8, 0, 5, 1002, Gateway::ItemError::DNA_OUT_OF_ORDER},
      {"sample 3 before sample 2", 10, 1, 0, 5, 3, 2601},
      {"levelled already", 10, 4, 0, 5, 3, 2602},
      {"menu locked", 10, 0, 0, 2, 1, 2601},
      {"idx 0", 10, 0, 0, 5, 0, 2600},
      {"idx -1", 10, 0, 0, 5, -1, 2600},
      {"idx 2^31-1", 10, 0, 0, 5, 2147483647, 2600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Account account;
    account.gold = 5000;
    account.level = c.level;
    account.dnaSample = c.dnaSample;
    account.dnaCore = c.dnaCore;
    account.bestChapter = c.bestChapter;
    NewPlayer(account);
    Network::RequestLevelUpDna r;
    r.idx = c.idx;
    // Refused rows end here, since the price lookup below needs an idx that has a node.
    if (c.code != 0) {
      ExpectRefused<Network::ResponseLevelUpDna>(r, ServiceType::LevelUpDna, c.code, c.name);
      continue;
    }
    // Type and price are read from the mirror instead of being written into the table, so the
    // table holds only the rules. The opening balance follows from the type: 5000 if the node
    // costs gold, otherwise the 20 Dna that Prepare stores.
    const auto* node = UserMirror().GetDnaInfo(c.idx);
    const CurrencyType kind = node->needCurrencyType;
    const BigInteger before = BigInteger(kind == CurrencyType::Gold ? 5000 : 20);
    auto answer = Send<Network::ResponseLevelUpDna>(r, ServiceType::LevelUpDna);
    ASSERT_TRUE(answer->success) << answer->message;
    ASSERT_NE(answer->dnaItem, nullptr);
    EXPECT_EQ(answer->dnaItem->idx(), c.idx);
    EXPECT_TRUE(answer->dnaItem->levelUp());
    ASSERT_NE(answer->syncCurrency, nullptr);
    // The expected balance is computed from the node's price: sample 1 costs 500 gold, so 5000 has
    // to become 4500.
    EXPECT_EQ(answer->syncCurrency->value(), before - node->needCurrencyValue);
    EXPECT_TRUE(UserMirror().GetDnaInfo(c.idx)->levelUp);
    ExpectReloadEqual();
  }
}

// Having exactly the price is enough, and the next node then fails on the balance. Its code is
// 2602, the same as for a node that is already levelled.
TEST_F(LevelRequests, DnaBalanceExactlyEnough) {
  Account account;
  account.gold = 500;  // sample 1 costs 500 gold
  Prepare(account);
  Network::RequestLevelUpDna r;
  r.idx = 1;
  auto answer = Send<Network::ResponseLevelUpDna>(r, ServiceType::LevelUpDna);
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_EQ(Amount(CurrencyType::Gold), "0");
  ExpectReloadEqual();
  r.idx = 2;  // 750 gold: short now
  ExpectRefused<Network::ResponseLevelUpDna>(r, ServiceType::LevelUpDna, 2602, "balance short");
}

// ----- debug grant -----

class Grant : public LevelRequests {
 protected:
  // Takes the request by value, so the caller can pass a temporary and a named request stays as it
  // was.
  std::shared_ptr<Network::ResponseCheat> SendGrant(Network::RequestCheat r) {
    return Send<Network::ResponseCheat>(r, ServiceType::Cheat);
  }
  // An idx of 0 stands for every definition of the kind, each granted count times; any other value
  // has to be a definition of that kind.
  static Network::RequestCheat GrantItems(ItemType type, int32_t idx, int32_t count) {
    Network::RequestCheat r;
    r.itemType = type;
    r.itemIdx = idx;
    r.itemCount = count;
    return r;
  }
};

// A kind holds at most 290 entries, free slots included. A grant uses the free slots before it
// adds entries, and it is cut short at the limit instead of being refused as long as at least one
// piece fits.
TEST_F(Grant, FillsFreeSlotsFirstAndStopsAt290) {
  server->SetDevelopment(true);
  Prepare(Account{});
  auto answer = SendGrant(GrantItems(ItemType::Weapon, 300100, 3));
  ASSERT_TRUE(answer->success) << answer->message;
  ASSERT_EQ(answer->syncItems.size(), 3u);
  EXPECT_EQ(answer->syncItems.front().identifier(), "000007");  // the free slot
  // Three pieces are granted but the count grows by two, from 9 to 11, because the first went into
  // the free slot 000007, which was already counted.
  EXPECT_EQ(Items(ItemType::Weapon).ownedItems().size(), WEAPONS.size() + 2);
  EXPECT_TRUE(Items(ItemType::Weapon).GetEmptyOwnedItems().empty());
  ExpectReloadEqual();

  // 288 armors: every armor definition once, yet only two more fit.
  Account full;
  full.armors.clear();
  for (int32_t i = 0; i < 288; ++i) full.armors.push_back({fmt::format("{:06x}", i + 1), 310100, 1});
  NewPlayer(full);
  // NewPlayer has built another server, so the switch set at the start of the test no longer
  // applies.
  server->SetDevelopment(true);
  answer = SendGrant(GrantItems(ItemType::Armor, 0, 1));
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_EQ(answer->syncItems.size(), 2u);
  EXPECT_EQ(Items(ItemType::Armor).ownedItems().size(), 290u);
  ExpectReloadEqual();
  // With 290 entries and no free slot not a single piece fits, and now the same request is refused
  // with 1800.
  ExpectRefused<Network::ResponseCheat>(
      *std::make_unique<Network::RequestCheat>(GrantItems(ItemType::Armor, 0, 1)), ServiceType::Cheat, 1800,
      "full kind");
}

// One request may carry items, currencies and levels together and gets one answer for all three.
TEST_F(Grant, CurrenciesAndLevelInOneAnswer) {
  Prepare(Account{});
  server->SetDevelopment(true);
  // Read before the request, so the expected level comes from the player's own data and not from
  // the answer under test.
  const int32_t maxLevel = UserMirror().maxLevel;
  Network::RequestCheat r = GrantItems(ItemType::Armor, 310100, 1);
  r.currencies = {{CurrencyType::Gold, 100},
                  {CurrencyType::TotalGold, 999},
                  {CurrencyType::Gold, 20},
                  {CurrencyType::Dna, 5}};
  r.addLevel = 2147483647;  // the target is taken in 64 bits and capped
  auto answer = SendGrant(r);
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_EQ(answer->syncItems.size(), 1u);
  // The two gold entries are added up and listed once: 650 + 100 + 20 is 770. The TotalGold entry
  // of 999 is ignored; the total rises only by the gold granted, 5000 + 120 is 5120, and is not
  // listed in the answer. Granted gold counts as earned, unlike the refunds in the level and
  // compose tests.
  EXPECT_EQ(Lines(answer->syncCurrencies), (std::vector<std::pair<CurrencyType, std::string>>{
                                               {CurrencyType::Gold, "770"}, {CurrencyType::Dna, "25"}}));
  EXPECT_EQ(Amount(CurrencyType::TotalGold), "5120");
  EXPECT_EQ(answer->level, maxLevel);
  ExpectReloadEqual();

  // The player now stands at the cap, so a request with nothing but one more level has nothing to
  // give and is refused with 1801.
  Network::RequestCheat again;
  again.addLevel = 1;
  ExpectRefused<Network::ResponseCheat>(again, ServiceType::Cheat, 1801, "at the highest level");
}

TEST_F(Grant, RefusalsChangeNothing) {
  Prepare(Account{});
  server->SetDevelopment(true);
  struct Case {
    std::string name;
    Network::RequestCheat request;
    int32_t code;
  };
  Network::RequestCheat negativeCurrency;
  negativeCurrency.currencies = {{CurrencyType::Gold, -1}};
  Network::RequestCheat negativeLevel;
  negativeLevel.addLevel = -1;
  // A count of 0 is the same as no item group, so it answers 1000 like an empty request, whereas
  // -1 is a bad value with a code of its own. An existing idx is not enough: it must belong to the
  // requested kind, as the armor 310100 asked for as a weapon shows.
  const Case cases[] = {
      {"no group", Network::RequestCheat{}, 1000},
      {"count 0 only", GrantItems(ItemType::Weapon, 300100, 0), 1000},
      {"count -1", GrantItems(ItemType::Weapon, 300100, -1), Gateway::ItemError::CHEAT_NEGATIVE},
      {"negative amount", negativeCurrency, Gateway::ItemError::CHEAT_NEGATIVE},
      {"negative level", negativeLevel, Gateway::ItemError::CHEAT_NEGATIVE},
      {"unknown idx", GrantItems(ItemType::Weapon, 2147483647, 1), Gateway::ItemError::CHEAT_NO_DEFINITION},
      {"idx -1", GrantItems(ItemType::Weapon, -1, 1), Gateway::ItemError::CHEAT_NO_DEFINITION},
      {"armor idx for weapons", GrantItems(ItemType::Weapon, 310100, 1),
       Gateway::ItemError::CHEAT_NO_DEFINITION},
      {"kind out of range", GrantItems(static_cast<ItemType>(9), 0, 1),
       Gateway::ItemError::CHEAT_NO_DEFINITION},
  };
  for (const auto& c : cases) {
    // The table is const, so the request is copied before it is handed on.
    Network::RequestCheat r = c.request;
    ExpectRefused<Network::ResponseCheat>(r, ServiceType::Cheat, c.code, c.name);
  }
  // Outside the development mode nothing is granted.
  server->SetDevelopment(false);
  // The same kind of gold grant succeeds in development mode, so the switch is the one thing that
  // can cause this refusal.
  Network::RequestCheat gold;
  gold.currencies = {{CurrencyType::Gold, 100}};
  ExpectRefused<Network::ResponseCheat>(gold, ServiceType::Cheat, Gateway::ItemError::CHEAT_NOT_DEVELOPMENT,
                                        "outside development");
}

// The count is the largest 32-bit value, so the grant has to be bounded by the room left and not
// by the count. From 9 entries with one free slot, 282 pieces fit: one in the slot and 281 new
// ones.
TEST_F(Grant, CountOf2Pow31Minus1StopsAt290) {
  Prepare(Account{});
  server->SetDevelopment(true);
  auto answer = SendGrant(GrantItems(ItemType::Weapon, 300100, 2147483647));
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_EQ(Items(ItemType::Weapon).ownedItems().size(), 290u);
  ExpectReloadEqual();
}

// ----- a failed write -----

TEST_F(LevelRequests, FailedWriteChangesNothingAndTheSameRequestThenSucceeds) {
  // Names the backend operation each request writes with, because the fault is injected per
  // operation. Equip and unequip change a single table and use an update, the rest use a
  // transaction. The factory makes a new request on each call, as it is needed once for the
  // failing try and once for the repeat.
  struct Case {
    ServiceType type;
    Backend::Operation operation;
    std::function<std::shared_ptr<Network::RequestHeader>()> make;
  };
  // Builds a factory for the requests that name one item. The tag is passed only for its type,
  // which decltype turns into the request class. The captures are by value because the returned
  // lambda is called after this one has ended.
  auto item = [](ItemType kind, const char* id, auto tag) {
    return [kind, id, tag]() -> std::shared_ptr<Network::RequestHeader> {
      auto r = std::make_shared<decltype(tag)>();
      r->itemType = kind;
      r->identifier = id;
      return r;
    };
  };
  // Each request would succeed on the default account, otherwise the repeat could not pass: for
  // example 650 gold covers the 500 of sample 1, and the four normal weapons are enough for one
  // recipe when everything is composed.
  const Case cases[] = {
      {ServiceType::EquipItem, Backend::Operation::Update,
       item(ItemType::Weapon, "000002", Network::RequestEquipItem{})},
      {ServiceType::UnequipItem, Backend::Operation::Update,
       item(ItemType::Weapon, "000001", Network::RequestUnequipItem{})},
      {ServiceType::LevelUpItem, Backend::Operation::Transaction,
       item(ItemType::Weapon, "000002", Network::RequestLevelUpItem{})},
      {ServiceType::LevelUpItemAll, Backend::Operation::Transaction,
       item(ItemType::Weapon, "000002", Network::RequestLevelUpItemAll{})},
      {ServiceType::LevelDownItem, Backend::Operation::Transaction,
       item(ItemType::Weapon, "000008", Network::RequestLevelDownItem{})},
      {ServiceType::DowngradeItem, Backend::Operation::Transaction,
       item(ItemType::Weapon, "000006", Network::RequestDowngradeItem{})},
      {ServiceType::ComposeItem, Backend::Operation::Transaction,
       [] {
         auto r = std::make_shared<Network::RequestComposeItem>();
         r->itemType = ItemType::Weapon;
         r->sourceItemIdx = "000004";
         r->materialIdxes = {"000005"};
         return r;
       }},
      {ServiceType::ComposeItemAll, Backend::Operation::Transaction,
       [] { return std::make_shared<Network::RequestComposeItemAll>(); }},
      {ServiceType::LevelUpDna, Backend::Operation::Transaction,
       [] {
         auto r = std::make_shared<Network::RequestLevelUpDna>();
         r->idx = 1;
         return r;
       }},
      {ServiceType::Cheat, Backend::Operation::Transaction,
       [] {
         auto r = std::make_shared<Network::RequestCheat>();
         r->itemType = ItemType::Weapon;
         r->itemIdx = 300100;
         r->itemCount = 1;
         return r;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.type));
    // The repeat succeeds and changes rows, so the next case needs a new player. Development mode
    // is switched on for all of them, although only the grant asks for it.
    NewPlayer(Account{});
    server->SetDevelopment(true);
    const std::string rows = Rows();
    const auto mirrors = MirrorState();
    // Has to come after NewPlayer, whose inserts go through the same client, and right before the
    // request, so that the request's own write meets the fault. The repeat below goes through, so
    // the fault is used up by one call.
    Client().Faults().Inject(c.operation, Backend::FaultKind::ServerError);
    auto request = c.make();
    auto failed = Send<Network::ResponseHeader>(*request, c.type);
    EXPECT_FALSE(failed->success);
    // A failed write is not a refusal: it has no code of its own, and the player sees the general
    // text system_005 rather than one with a service number and code.
    EXPECT_EQ(failed->errorCode, 0);
    EXPECT_EQ(failed->message, Ostrelvane::Localization::Get("system_005"));
    EXPECT_NE(failed->message, "NO_DATA");
    EXPECT_EQ(Rows(), rows);
    // Unchanged mirrors mean that a request does not touch them before the backend has confirmed
    // the write. Otherwise a failed level up would leave the player with a level that is gone
    // after the next load.
    EXPECT_EQ(MirrorState(), mirrors);
    // The repeat starts from the same state as the first try, which shows that the failure left
    // nothing behind that blocks the request, such as a marker that it is still running.
    auto retried = Send<Network::ResponseHeader>(*c.make(), c.type);
    EXPECT_TRUE(retried->success) << retried->message;
    ExpectReloadEqual();
  }
}

}  // namespace
}  // namespace ItemRequestTest
