/*
 * Turns protocol answers into what the callers of requests hear, and builds the development mode's
 * local answers for three kinds. A service runs UpdateData before the report's Call, so a report
 * that looks up an item finds the data model as this answer left it. Each Call here invokes its
 * callback exactly once, on failure too. Local answers go through the same OnResponse path as the
 * gateway's.
 */
#include "network/client/Services.h"

#include <utility>

#include "data/Currency.h"
#include "data/Item.h"
#include "data/Mail.h"
#include "network/client/NetworkManager.h"
#include "network/client/NetworkReports.h"

namespace Ostrelvane::Network {

namespace {

// Relies on the enum order: a type declared between weapon and glove counts as equipment too.
bool IsEquipment(RewardType type) noexcept {
  return type >= RewardType::REWARD_WEAPON && type <= RewardType::REWARD_GLOVE;
}

}  // namespace

// Currency values are new totals, not differences: with 80 held, a line of 50 leaves 50.
void SyncData(const Currencies& currencies, const Items& items, IDataManager& data) {
  for (const Currency& line : currencies) data.currency().SetCurrency(line.type(), line.value());
  for (const Item& line : items) {
    // An item without a definition is still stored, only as not special.
    const Data::Item::ItemInfo* design = data.item().GetItemInfo(line.type(), line.idx());
    data.item().SetOwnedItem(line.type(), line.identifier(), line.idx(), line.level(),
                             design != nullptr && design->isSpecial, line.equiped());
  }
}

// Keeps the order of the lines, one reward for each, without merging duplicates.
std::vector<Data::Reward> ToRewards(const std::vector<Reward>& rewards, RewardShape shape) {
  std::vector<Data::Reward> result;
  result.reserve(rewards.size());
  for (const Reward& r : rewards) {
    switch (shape) {
      case RewardShape::TypeIdxCount:
        result.emplace_back(r.type(), r.idx(), r.count());
        break;
      case RewardShape::TypeCount:
        result.emplace_back(r.type(), r.count());
        break;
      case RewardShape::EquipmentByIdx:
        if (IsEquipment(r.type())) {
          // The line's count is dropped: idx 7 with count 3 becomes (type, 7, 1).
          result.emplace_back(r.type(), r.idx(), BigInteger::One);
        } else {
          result.emplace_back(r.type(), r.count());
        }
        break;
    }
  }
  return result;
}

void ReportTempNotice::Call(const ResponseGetTempNotice& response, IDataManager&, const Callback& callback) {
  if (!response.notice) return callback(false, std::string());
  callback(response.notice->isUse, response.notice->contents);
}

void ReportCompose::Call(const ResponseComposeItem& response, IDataManager& data, const Callback& callback) {
  if (!response.success) return callback(false, nullptr, {});
  // Success can come with a null item, when the answer names none or the lookup finds none, so
  // callers must check the pointer.
  const Data::Item::OwnedItem* composed =
      response.composeItem ? data.item().GetOwnedItem(response.composeItem->identifier()) : nullptr;
  callback(true, composed, ToRewards(response.rewards, RewardShape::TypeCount));
}

void ReportComposeAll::Call(const ResponseComposeItemAll& response, IDataManager& data,
                            const Callback& callback) {
  if (!response.success) return callback(false, {}, {}, {});
  std::vector<const Data::Item::OwnedItem*> composed;
  for (const Item& line : response.composeItems) {
    // Pieces not found are left out, so this list can be shorter than the answer's.
    if (const auto* owned = data.item().GetOwnedItem(line.identifier())) composed.push_back(owned);
  }
  // The consumed items are gone from the data model by now: their definitions stand for them.
  std::vector<const Data::Item::ItemInfo*> consumed;
  // Unlike the composed list, this one keeps an entry for each line, null where no definition
  // exists.
  consumed.reserve(response.consumeItems.size());
  for (const Item& line : response.consumeItems)
    consumed.push_back(data.item().GetItemInfo(line.type(), line.idx()));
  callback(true, composed, consumed, ToRewards(response.rewards, RewardShape::TypeCount));
}

void ReportClearChapter::Call(const ResponseClearChapter& response, IDataManager&, const Callback& callback) {
  if (!response.success) return callback(false, false, {}, false);
  callback(true, response.newRecord, ToRewards(response.rewards, RewardShape::TypeIdxCount),
           response.doubleReward);
}

void ReportChallengeReward::Call(const ResponseReceiveChallengeReward& response, IDataManager&,
                                 const Callback& callback) {
  if (!response.success) return callback(false, 0, {});
  callback(true, response.obatinedCount, ToRewards(response.rewards, RewardShape::TypeCount));
}

void ReportGrowthFund::Call(const ResponseReceiveGrowthFundReward& response, IDataManager&,
                            const Callback& callback) {
  std::optional<Data::Reward> reward;
  // Success without a reward line leaves the optional empty, so the flag alone does not promise a
  // reward.
  if (response.success && response.reward) reward.emplace(response.reward->type(), response.reward->count());
  callback(response.success, reward);
}

void ReportSystemInfo::Call(const ResponseGetSystemInfo& response, IDataManager&, const Callback& callback) {
  // The raw pointer stays owned by the response and may be null; a caller that needs the data
  // after the callback must copy it.
  callback(response.success, response.systemInfo.get());
}

// Raised in the update step, so the message comes before the caller hears of the failure. The
// kind's dialog rule is None, which keeps the same failure from being shown twice.
template <>
void UpdateData(const ResponseCreateNickname& response, IDataManager&) {
  if (!response.success)
    NetworkReports::Current().requestFailed.Raise(RequestFailure{response.message, FailureView::Message});
}

template <>
std::shared_ptr<ResponseClearTutorial> TestResponse<RequestClearTutorial, ResponseClearTutorial>(
    const RequestClearTutorial& request) {
  auto response = std::make_shared<ResponseClearTutorial>();
  response->success = true;
  // Echoes the requested tutorial as cleared: idx 3 comes back as {3, true}.
  response->syncTutorial = std::make_shared<Tutorial>(Tutorial{request.idx, true});
  return response;
}

template <>
std::shared_ptr<ResponseGetTempNotice> TestResponse<RequestGetTempNotice, ResponseGetTempNotice>(
    const RequestGetTempNotice&) {
  auto response = std::make_shared<ResponseGetTempNotice>();
  response->success = true;
  // With isUse false the caller hears (false, "test").
  response->notice = std::make_shared<TempNotice>(TempNotice{false, "test"});
  return response;
}

// The received notice mails of the data model, as the gateway would delete them.
template <>
std::shared_ptr<ResponseDeleteNoticeItemAll>
TestResponse<RequestDeleteNoticeItemAll, ResponseDeleteNoticeItemAll>(const RequestDeleteNoticeItemAll&) {
  auto response = std::make_shared<ResponseDeleteNoticeItemAll>();
  response->success = true;
  // Without a data manager or a notice list the answer is still a success, with nothing to delete.
  if (IDataManager* data = Detail::DataManager()) {
    if (auto mails = data->mail().GetMails(Data::MailType::Notice)) {
      for (const Data::Mail::MailInfo* mail : *mails) {
        // Mails whose reward is not yet taken are left out; the others are named by their inDate.
        if (mail->rewarded) response->deleteMails.push_back(mail->inDate);
      }
    }
  }
  return response;
}

}  // namespace Ostrelvane::Network
