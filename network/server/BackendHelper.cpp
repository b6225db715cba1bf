/*
 * Builds the Backend::Param values for the player's tables and converts times between the game and
 * the backend. A builder starts from an empty Param, sets its keys and returns it; nothing is sent
 * or kept here. Two of the package builders extend a simpler one, so the purchase count has the
 * same key in all three. Times go out through ToBackendTime, where the game's NEVER becomes the
 * backend's empty date-time.
 */
#include "network/server/BackendHelper.h"

#include <fmt/format.h>

#include "platform/backend/DateTime.h"

namespace Ostrelvane::Network::BackendServer {

std::string BackendHelper::Column(std::string_view prefix, int64_t id) {
  return fmt::format("{}_{}", prefix, id);
}
std::string BackendHelper::Column(std::string_view prefix, std::string_view id) {
  return fmt::format("{}_{}", prefix, id);
}

// The currency is not read; forwarding keeps one format for both overloads.
Backend::Param BackendHelper::ConvertCurrencyParam(const Currency::CurrencyInfo& /*currency*/,
                                                   const BigInteger& value) {
  return ConvertCurrencyParam(value);
}

Backend::Param BackendHelper::ConvertCurrencyParam(const BigInteger& value) {
  Backend::Param p;
  // The amount goes out as text, so it is not squeezed into a fixed-width number, and a reader has
  // to parse it back.
  p.Set("value", value.ToString());
  return p;
}

Backend::Param BackendHelper::ConvertItemParam(int32_t idx, int32_t level) {
  Backend::Param p;
  p.Set("idx", idx).Set("level", level);
  return p;
}

Backend::Param BackendHelper::ConvertTutorialParam(bool clear) {
  Backend::Param p;
  p.Set(ClearName, clear);
  return p;
}

Backend::Param BackendHelper::ConvertChallengeParam(int32_t clear, int32_t clearTime, int32_t obatinedCount) {
  Backend::Param p;
  // "clear" is an integer here but a bool in ConvertTutorialParam, so a reader must know which
  // kind of value it has before it picks a type.
  p.Set(ClearName, clear)
      .Set(ChallengeClearTimeName, clearTime)
      .Set(ChallengeObtainedCountName, obatinedCount);
  return p;
}

Backend::Param BackendHelper::ConvertAttendanceParam(int32_t day, Ostrelvane::Data::DateTime attendTime) {
  Backend::Param p;
  // Attendance::SetData looks for the same two constants when it reads the value back, so a key
  // changed on one side must change on the other.
  p.Set(AttendanceDayName, day).Set(TimeStampName, ToBackendTime(attendTime));
  return p;
}

Backend::Param BackendHelper::ConvertShopGemItemParam(bool firstPurchase) {
  Backend::Param p;
  p.Set(ShopFirstPurchaseName, firstPurchase);
  return p;
}

Backend::Param BackendHelper::ConvertGrowthFundParam(const GrowthFund::GrowthFundInfo& info,
                                                     Ostrelvane::Data::GrowthFundRewardType rewardType,
                                                     bool take) {
  using Track = Ostrelvane::Data::GrowthFundRewardType;
  Backend::Param p;
  for (const auto& [track, reward] : info.rewardInfos) {
    // Suppose Free is stored as taken, AD is not, and the call is for AD with take true:
    // "freeTaken" keeps its true and "adTaken" becomes true. If the step has no track of
    // rewardType, take has no effect.
    const bool taken = track == rewardType ? take : reward.taken;
    if (track == Track::Free) p.Set(GrowthFundFreeTakenName, taken);
    if (track == Track::AD) p.Set(GrowthFundADTakenName, taken);
    if (track == Track::Paid) p.Set(GrowthFundPaidTakenName, taken);
  }
  return p;
}

// The flag and the index come from the arguments and not from mailInfo, so a caller can write a
// new state while the mail in memory is still unchanged.
Backend::Param BackendHelper::ConvertMailParam(const Mail::MailInfo& mailInfo, bool rewarded, int32_t index) {
  Backend::Param p;
  p.Set("index", index)
      .Set("inDate", mailInfo.inDate)
      .Set("type", Mail::MailTypeName(mailInfo.type))
      .Set("title", mailInfo.title)
      .Set("content", mailInfo.content)
      .Set("sendDate", ToBackendTime(mailInfo.sendDate))
      .Set("expirationDate", ToBackendTime(mailInfo.expirationDate))
      .Set("rewarded", rewarded);
  // A missing list and an empty one are written alike, without the "items" key, so a reader cannot
  // tell them apart and must accept that the key is absent.
  if (mailInfo.items && !mailInfo.items->empty()) {
    std::vector<Backend::Param> items;
    for (const auto& item : *mailInfo.items) {
      Backend::Param entry;
      entry.Set("idx", item.idx).Set("rewardCount", item.rewardCount);
      items.push_back(std::move(entry));
    }
    p.Set("items", items);
  }
  return p;
}

Backend::Param BackendHelper::ConvertMailParam(const Mail::MailInfo& mailInfo) {
  return ConvertMailParam(mailInfo, mailInfo.rewarded, mailInfo.index);
}

Backend::Param BackendHelper::ConvertShopGoldItemParam(const Shop::GoldItemInfo& /*info*/,
                                                       int32_t purchaseCount) {
  Backend::Param p;
  p.Set("purchaseCount", purchaseCount);
  return p;
}

Backend::Param BackendHelper::ConvertShopSupplyItemParam(const Shop::SupplyItemInfo& /*info*/,
                                                         int32_t purchaseCount, DateTime purchaseTime) {
  Backend::Param p;
  p.Set("purchaseCount", purchaseCount).Set("purchaseTime", ToBackendTime(purchaseTime));
  return p;
}

Backend::Param BackendHelper::ConvertShopSupplyItemParam(const Shop::SupplyGachaCountInfo& /*info*/,
                                                         int32_t remainConfirmCount01,
                                                         int32_t remainConfirmCount02,
                                                         int32_t remainConfirmCount03) {
  Backend::Param p;
  // Counts of 5, 0 and 2 give "remainConfirm01" = 5 and "remainConfirm03" = 2. If none is above 0,
  // the returned Param has no keys.
  if (remainConfirmCount01 > 0) p.Set("remainConfirm01", remainConfirmCount01);
  if (remainConfirmCount02 > 0) p.Set("remainConfirm02", remainConfirmCount02);
  if (remainConfirmCount03 > 0) p.Set("remainConfirm03", remainConfirmCount03);
  return p;
}

Backend::Param BackendHelper::ConvertShopDailyItemParam(const Shop::DailyItemInfo& info,
                                                        int32_t purchaseCount, int32_t rewardIdx,
                                                        DateTime purchaseTime) {
  Backend::Param p;
  p.Set("purchaseCount", purchaseCount).Set("rewardIdx", rewardIdx);
  // For any other cost type the purchaseTime argument is ignored and the key is absent.
  if (info.costType == ShopCostType::Ad) p.Set("purchaseTime", ToBackendTime(purchaseTime));
  return p;
}

Backend::Param BackendHelper::ConvertShopPackageItemParam(const Shop::PackageItemInfo& /*info*/,
                                                          int32_t purchaseCount) {
  Backend::Param p;
  p.Set("purchaseCount", purchaseCount);
  return p;
}

Backend::Param BackendHelper::ConvertShopPackageItemParam(const Shop::PackageItemInfo& info,
                                                          int32_t purchaseCount, bool unlocked) {
  // Starts from the shorter overload, so a key added there appears here as well.
  Backend::Param p = ConvertShopPackageItemParam(info, purchaseCount);
  p.Set("unlocked", unlocked);
  return p;
}

Backend::Param BackendHelper::ConvertShopPackageItemStartLimitTimeParam(const Shop::PackageItemInfo& /*info*/,
                                                                        DateTime startTime) {
  Backend::Param p;
  p.Set("startLimitTime", ToBackendTime(startTime));
  return p;
}

Backend::Param BackendHelper::ConvertShopPackageItemPurchaseTimeParam(const Shop::PackageItemInfo& info,
                                                                      int32_t purchaseCount,
                                                                      DateTime purchaseTime) {
  Backend::Param p = ConvertShopPackageItemParam(info, purchaseCount);
  p.Set("purchaseTime", ToBackendTime(purchaseTime));
  return p;
}

Backend::Param BackendHelper::ConvertShopPeriodicItemParam(const Shop::PeriodicItemInfo& /*info*/,
                                                           int32_t purchaseCount) {
  Backend::Param p;
  p.Set("purchaseCount", purchaseCount);
  return p;
}

Backend::Param BackendHelper::ConvertShopPeriodicCumulativeParam(int32_t count,
                                                                 Ostrelvane::Data::DateTime purchaseTime) {
  Backend::Param p;
  // The key is "count" here, unlike the "purchaseCount" of the single shop items.
  p.Set("count", count).Set("purchaseTime", ToBackendTime(purchaseTime));
  return p;
}

Backend::TimePoint BackendHelper::ToBackendTime(Ostrelvane::Data::DateTime time) {
  // NEVER must be caught before the cast, or it would go out as an ordinary moment instead of the
  // backend's empty date-time.
  if (time == Ostrelvane::Data::NEVER) return Backend::EmptyTime();
  return std::chrono::time_point_cast<std::chrono::microseconds>(time);
}

Ostrelvane::Data::DateTime BackendHelper::FromBackendTime(Backend::TimePoint time) {
  // Times before the empty date-time also count as NEVER, so such a value cannot come back as a
  // real game time.
  if (time <= Backend::EmptyTime()) return Ostrelvane::Data::NEVER;
  // Floor always rounds to the earlier millisecond: 1,234,567 microseconds give 1,234 ms, and -1
  // microsecond gives -1 ms, where a plain cast would give 0.
  return std::chrono::floor<std::chrono::milliseconds>(time);
}

}  // namespace Ostrelvane::Network::BackendServer
