#include <gtest/gtest.h>

#include <tuple>

#include "network/server/BackendHelper.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Mail.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "tests/common/FullAccount.h"
#include "tests/network/mirrors/MirrorFixture.h"

namespace MirrorTest {
namespace {

using S = Gateway::BackendServer;
using TestCommon::MirrorDifference;

class Mirrors : public MirrorFixture {
 protected:
  void SetUp() override {
    MirrorFixture::SetUp();
    std::string error;
    ASSERT_TRUE(TestCommon::WriteFullAccount(*server, Await(), error)) << error;
  }
  std::vector<MirrorDifference> Compare() {
    return TestCommon::ReloadCompare(*server, Options(), GameSettings());
  }
};

// The suite is named as the request tests will name it when they call the helper.
using mirrors = Mirrors;  // NOLINT(readability-identifier-naming)

TEST_F(mirrors, FullAccountRoundTrip) {
  const auto differences = Compare();
  EXPECT_TRUE(differences.empty()) << TestCommon::Describe(differences);

  // What the account holds, so that "no difference" means these values came back.
  auto* currency = server->GetData<Gateway::Currency>(S::CurrencyTableName);
  EXPECT_EQ(currency->GetCurrencyInfo(CurrencyType::Gold)->value.ToString(), TestCommon::FULL_ACCOUNT_GOLD);
  for (const auto* kind : {S::WeaponTableName, S::ArmorTableName, S::AmuletTableName, S::BeltTableName,
                           S::GloveTableName, S::BootsTableName}) {
    const auto* items = server->GetData<Gateway::Item>(kind);
    EXPECT_EQ(items->ownedItems().size(), static_cast<size_t>(TestCommon::FULL_ACCOUNT_ITEMS_PER_KIND))
        << kind;
    EXPECT_FALSE(items->GetEmptyOwnedItems().empty()) << kind;
  }
  const auto* mail = server->GetData<Gateway::Mail>(S::MailTableName);
  EXPECT_EQ(mail->mailInfos.size(), static_cast<size_t>(TestCommon::FULL_ACCOUNT_MAILS));
  EXPECT_EQ(mail->mailInfos.front().columnName, "mail_2");
  EXPECT_TRUE(mail->mailInfos[1].items.has_value());
  EXPECT_EQ(server->GetData<Gateway::User>(S::UserTableName)->nicknameChangeTime, Ostrelvane::Data::NEVER);

  // The comparison reads the backend afresh each time and wrote nothing.
  EXPECT_TRUE(Compare().empty());
}

TEST_F(mirrors, ReloadCompareNamesPlantedMismatches) {
  // A column changed in the backend only.
  auto* stage = server->GetData<Gateway::Stage>(S::StageTableName);
  Backend::Param best;
  best.Set(Gateway::BackendHelper::BestChapterPrefix, 9);
  ASSERT_TRUE(Call([&](auto cb) {
                Client().Update("Stage", stage->inDate(), Client().OwnerInDate(), best, cb);
              }).IsSuccess());
  // A mirror field changed without a write.
  server->GetData<Gateway::Currency>(S::CurrencyTableName)->GetCurrencyInfo(CurrencyType::Gem)->AddValue(5);
  // Inside one entry of a full kind.
  auto* weapons = server->GetData<Gateway::Item>(S::WeaponTableName);
  const Gateway::Item::OwnedItem& owned = weapons->ownedItems()[5];
  const std::string id = owned.identifier;
  weapons->SetOwnedItem(ItemType::Weapon, id, owned.idx, owned.level + 1);
  // Never stored, or the post box's: left out.
  stage->SetActiveDoubleEnergy(true);
  server->GetData<Gateway::Mail>(S::MailTableName)
      ->AddMails({{"postList", {{{"inDate", "unreceived"}, {"title", "t"}}}}}, Backend::PostType::Admin);

  const auto differences = Compare();
  ASSERT_EQ(differences.size(), 3u) << TestCommon::Describe(differences);
  // In the order of the tables: Currency, Weapon, Stage.
  const auto& [currencyDiff, weaponDiff, stageDiff] =
      std::tie(differences[0], differences[1], differences[2]);
  EXPECT_EQ(currencyDiff.table, "Currency");
  EXPECT_EQ(currencyDiff.field, "Gem");
  EXPECT_EQ(std::stoll(currencyDiff.live) - std::stoll(currencyDiff.reloaded), 5);
  EXPECT_EQ(weaponDiff.table, "Weapon");
  EXPECT_EQ(weaponDiff.field, id + ".level");
  EXPECT_EQ(std::stoi(weaponDiff.live), std::stoi(weaponDiff.reloaded) + 1);
  EXPECT_EQ(stageDiff.table, "Stage");
  EXPECT_EQ(stageDiff.field, "best");
  EXPECT_EQ(stageDiff.live, "3");
  EXPECT_EQ(stageDiff.reloaded, "9");
  EXPECT_EQ(TestCommon::Describe({stageDiff}), "Stage best: live 3, reloaded 9\n");
}

}  // namespace
}  // namespace MirrorTest
