/*
 * Holds the key names and value shapes of the player's backend tables in one place, so that the
 * code that writes a row and the code that reads it agree. Column makes the key of a column from a
 * prefix and an id, and the Convert methods make the values. All members are static, so the class
 * has no state and needs no instance. Changing a key text here changes it for the code that uses
 * the constant, but not in rows that are already stored.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/BigInteger.h"
#include "data/GameTime.h"
#include "data/GrowthFund.h"
#include "network/server/Currency.h"
#include "network/server/GrowthFund.h"
#include "network/server/Mail.h"
#include "network/server/Shop.h"
#include "platform/backend/Param.h"

namespace Ostrelvane::Network::BackendServer {

// The column-key scheme and the value builders of the player's tables.
class BackendHelper {
 public:
  // The key names below are spelt as the game's design spells them.
  // NOLINTBEGIN(readability-identifier-naming)
  static constexpr const char* ColumnName = "{0}_{1}";
  // The prefixes are the first half of the keys that Column makes: "s" with id 12 gives "s_12".
  static constexpr const char* ShopPrefix = "s";
  static constexpr const char* WeaponPrefix = "w";
  static constexpr const char* ArmorPrefix = "a";
  // The same text as ArmorPrefix: armor 3 and amulet 3 both give "a_3". The table tells them
  // apart, not the key, so the two kinds cannot share a row.
  static constexpr const char* AmuletPrefix = "a";
  static constexpr const char* BeltPrefix = "b";
  static constexpr const char* GlovePrefix = "g";
  // The same text as BeltPrefix, so belts and boots need separate rows too.
  static constexpr const char* BootsPrefix = "b";
  static constexpr const char* ChallengePrefix = "ch";
  static constexpr const char* TutorialPrefix = "t";
  static constexpr const char* MailPrefix = "mail";
  // The same text as GlovePrefix, with the same consequence for gloves and growth-fund steps.
  static constexpr const char* GrowthFundPrefix = "g";
  static constexpr const char* SevenDayMissionPrefix = "sm";
  static constexpr const char* SevenDayMedalRewardPrefix = "mr";
  static constexpr const char* StageMissionPrefix = "get";
  static constexpr const char* BestChapterPrefix = "best";
  // Key of the claim time inside the attendance value, next to the day.
  static constexpr const char* TimeStampName = "ts";
  static constexpr const char* ShopFirstPurchaseName = "first";
  // The spelling is part of the key; a corrected one would name a different key.
  static constexpr const char* ItemEquiped = "equiped";
  static constexpr const char* GemEnergeRechargeRemainCount = "gemRechargeRemainCount";
  static constexpr const char* AdEnergeRechargeRemainCount = "adRechargeRemainCount";
  static constexpr const char* DnaSampleName = "dnaSample";
  static constexpr const char* DnaCoreName = "dnaCore";
  static constexpr const char* StageChallengeCount = "stageChallengeCount";
  static constexpr const char* RevivalAdCount = "revivalAdCount";
  static constexpr const char* TotalGachaCount = "totalGachaCount";
  static constexpr const char* PeriodicCumulative = "periodicCumulative";
  // A column of its own in the attendance row; Attendance::SetData reads it beside the "day"
  // object, not inside it.
  static constexpr const char* EventStartDateName = "startDate";
  // Used at two levels: it names the column of the attendance row and, inside that column's
  // object, the number of the day.
  static constexpr const char* AttendanceDayName = "day";
  // The three taken names are keys of one value, and a track that the step lacks leaves its key
  // out.
  static constexpr const char* GrowthFundFreeTakenName = "freeTaken";
  static constexpr const char* GrowthFundADTakenName = "adTaken";
  static constexpr const char* GrowthFundPaidTakenName = "paidTaken";
  static constexpr const char* ClearName = "clear";
  static constexpr const char* ChallengeClearTimeName = "clearTime";
  static constexpr const char* ChallengeObtainedCountName = "obtained";
  static constexpr const char* ReceivePeriodicCumuativeCount = "receivePeriodicCumuativeCount";
  // NOLINTEND(readability-identifier-naming)

  // "{prefix}_{id}": an integer id in decimal without padding, a text id unchanged.
  [[nodiscard]] static std::string Column(std::string_view prefix, int64_t id);
  // The text "7" and the number 7 give the same key, while "07" gives another one, so callers must
  // agree on the form of an id.
  [[nodiscard]] static std::string Column(std::string_view prefix, std::string_view id);

  // Writes the amount passed in value, not an amount held by currency.
  [[nodiscard]] static Backend::Param ConvertCurrencyParam(const Currency::CurrencyInfo& currency,
                                                           const BigInteger& value);
  [[nodiscard]] static Backend::Param ConvertCurrencyParam(const BigInteger& value);
  [[nodiscard]] static Backend::Param ConvertItemParam(int32_t idx, int32_t level);
  [[nodiscard]] static Backend::Param ConvertTutorialParam(bool clear);
  [[nodiscard]] static Backend::Param ConvertChallengeParam(int32_t clear, int32_t clearTime,
                                                            int32_t obatinedCount);
  // An attendTime of NEVER is written as the backend's empty date-time.
  [[nodiscard]] static Backend::Param ConvertAttendanceParam(int32_t day,
                                                             Ostrelvane::Data::DateTime attendTime);
  // The taken flag of each track the step has: `take` for `rewardType`, the stored one for the rest.
  [[nodiscard]] static Backend::Param ConvertGrowthFundParam(
      const GrowthFund::GrowthFundInfo& info, Ostrelvane::Data::GrowthFundRewardType rewardType, bool take);
  [[nodiscard]] static Backend::Param ConvertMailParam(const Mail::MailInfo& mailInfo, bool rewarded,
                                                       int32_t index);
  // Writes the mail with its own rewarded flag and index; the longer overload takes both from the
  // caller.
  [[nodiscard]] static Backend::Param ConvertMailParam(const Mail::MailInfo& mailInfo);
  [[nodiscard]] static Backend::Param ConvertShopGemItemParam(bool firstPurchase);
  // info is not read here, so the count must already be the one to store.
  [[nodiscard]] static Backend::Param ConvertShopGoldItemParam(const Shop::GoldItemInfo& info,
                                                               int32_t purchaseCount);
  // The type of info selects between the two supply overloads: an item gets a count and a time, a
  // SupplyGachaCountInfo gets its remaining counters.
  [[nodiscard]] static Backend::Param ConvertShopSupplyItemParam(const Shop::SupplyItemInfo& info,
                                                                 int32_t purchaseCount,
                                                                 DateTime purchaseTime);
  // Each counter only when it is above 0.
  [[nodiscard]] static Backend::Param ConvertShopSupplyItemParam(const Shop::SupplyGachaCountInfo& info,
                                                                 int32_t remainConfirmCount01,
                                                                 int32_t remainConfirmCount02,
                                                                 int32_t remainConfirmCount03);
  // "purchaseTime" only for a slot paid by advertisement.
  [[nodiscard]] static Backend::Param ConvertShopDailyItemParam(const Shop::DailyItemInfo& info,
                                                                int32_t purchaseCount, int32_t rewardIdx,
                                                                DateTime purchaseTime);
  // Leaves out "unlocked", "startLimitTime" and "purchaseTime"; the builders below add or write
  // those.
  [[nodiscard]] static Backend::Param ConvertShopPackageItemParam(const Shop::PackageItemInfo& info,
                                                                  int32_t purchaseCount);
  [[nodiscard]] static Backend::Param ConvertShopPackageItemParam(const Shop::PackageItemInfo& info,
                                                                  int32_t purchaseCount, bool unlocked);
  // The value has the start time alone, without a purchase count.
  [[nodiscard]] static Backend::Param ConvertShopPackageItemStartLimitTimeParam(
      const Shop::PackageItemInfo& info, DateTime startTime);
  // Carries the count together with the time, but not the "unlocked" flag.
  [[nodiscard]] static Backend::Param ConvertShopPackageItemPurchaseTimeParam(
      const Shop::PackageItemInfo& info, int32_t purchaseCount, DateTime purchaseTime);
  [[nodiscard]] static Backend::Param ConvertShopPeriodicItemParam(const Shop::PeriodicItemInfo& info,
                                                                   int32_t purchaseCount);
  [[nodiscard]] static Backend::Param ConvertShopPeriodicCumulativeParam(
      int32_t count, Ostrelvane::Data::DateTime purchaseTime);

  // A game date-time as the backend's: the zero value is the empty date-time.
  [[nodiscard]] static Backend::TimePoint ToBackendTime(Ostrelvane::Data::DateTime time);
  // The way back from ToBackendTime. A time in whole milliseconds that lies after the empty
  // date-time survives both steps unchanged; finer parts are cut off.
  [[nodiscard]] static Ostrelvane::Data::DateTime FromBackendTime(Backend::TimePoint time);
};

}  // namespace Ostrelvane::Network::BackendServer
