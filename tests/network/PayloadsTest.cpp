/*
 * Exercises the protocol's value records directly, with no server, driver or fixture. The tests
 * build currencies, shop items, a growth fund step and a notice, then read them back through their
 * own accessors. They share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "network/protocol/Payloads.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
using Ostrelvane::BigInteger;
namespace Data = Ostrelvane::Data;

TEST(Payloads, CurrencyStartsAtZeroAndAddsWithoutTouchingTheAddend) {
  EXPECT_EQ(Currency().type(), CurrencyType::None);
  EXPECT_EQ(Currency().value(), BigInteger::Zero);
  EXPECT_EQ(Currency(CurrencyType::Gem).value(), BigInteger::Zero);
  EXPECT_EQ(Reward().count(), BigInteger::Zero);

  Currency gold(CurrencyType::Gold, 5);
  // A named const addend, so it can be read again after the call. The sum 5 + 3 = 8 goes into the
  // currency, and the later SetValue replaces it with 2 instead of adding to it.
  const BigInteger three = 3;
  gold.AddValue(three);
  EXPECT_EQ(gold.value(), BigInteger(8));
  EXPECT_EQ(three, BigInteger(3));
  gold.SetValue(BigInteger::Two);
  EXPECT_EQ(gold.value(), BigInteger::Two);
}

TEST(Payloads, SpecialisedShopItemsReportTheirOwnCategory) {
  const ShopSupplyItem supply(1, 2, 3, 4, 5, Data::NEVER);
  const ShopDailyItem daily(1, 0, 9, RewardType::REWARD_GOLD, 100, ShopCostType::Gem, 20, 0, Data::NEVER);
  const ShopGemItem gem(1, true);
  // No category is passed to these three constructors, so each class has to supply its own.
  // ShopPeriodicItem below takes its category as an argument.
  EXPECT_EQ(supply.category(), ShopCategoryType::Supply);
  EXPECT_EQ(daily.category(), ShopCategoryType::Daily);
  EXPECT_EQ(gem.category(), ShopCategoryType::Gem);
  EXPECT_EQ(gem.purchaseCount(), 0);
  // A list of shop items tells the kinds apart by their record type.
  const std::vector<std::shared_ptr<ShopItem>> list = {
      std::make_shared<ShopGemItem>(gem),
      std::make_shared<ShopPeriodicItem>(4, ShopCategoryType::Periodic, 2)};
  EXPECT_NE(dynamic_cast<const ShopGemItem*>(list[0].get()), nullptr);
  EXPECT_EQ(dynamic_cast<const ShopGemItem*>(list[1].get()), nullptr);
}

TEST(Payloads, GrowthFundTellsEachTrackAndNothingForAnUnknownOne) {
  const GrowthFund step(3, true, false, true);
  EXPECT_TRUE(step.IsTake(Data::GrowthFundRewardType::Free));
  EXPECT_FALSE(step.IsTake(Data::GrowthFundRewardType::AD));
  EXPECT_TRUE(step.IsTake(Data::GrowthFundRewardType::Paid));
  // A value outside the three tracks must read as not taken and not fall through to a track whose
  // flag is true.
  EXPECT_FALSE(step.IsTake(static_cast<Data::GrowthFundRewardType>(7)));
}

TEST(Payloads, NoticeTextFormLeavesTheAddressOut) {
  Notice notice;
  notice.Url = "https://example.invalid/full";
  notice.content = "body";
  // One-digit hour, minute and second, so the expected 08:05:09 also proves the zero padding.
  notice.postingDate =
      Data::DateTime{std::chrono::sys_days{std::chrono::March / 10 / 2026} + std::chrono::hours(8) +
                     std::chrono::minutes(5) + std::chrono::seconds(9)};
  notice.imageKey = "img";
  notice.inDate = "row";
  notice.uuid = "u";
  notice.linkUrl = "https://link.invalid";
  notice.isPublic = true;
  notice.linkButtonName = "Go";
  notice.author = "ops";
  notice.title = "News";
  EXPECT_EQ(
      notice.ToString(),
      "content = body, postingDate = 2026-03-10 08:05:09, imageKey = img, inDate = row, uuid = u, "
      "linkUrl = https://link.invalid, isPublic = true, linkButtonName = Go, author = ops, title = News");
}

}  // namespace
}  // namespace NetworkTest
