// The answers of the event, mail and notice kinds written into the data objects.
#include <map>
#include <string>

#include "core/IOPGame.h"
#include "core/IOProcessManager.h"
#include "data/Attendance.h"
#include "data/Currency.h"
#include "data/GrowthFund.h"
#include "data/Item.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/SevenDayMission.h"
#include "network/client/Services.h"
#include "tables/Reward.h"

namespace Ostrelvane::Network {

namespace {

// The mail records as the mailbox shows them: each attachment completed from its reward row.
void FillMails(const std::vector<MailBox>& mails, IDataManager& data) {
  // The answer replaces the whole mailbox, so a mail it no longer lists disappears.
  data.mail().Clear();
  for (const auto& record : mails) {
    Data::Mail::MailInfo info(record);
    if (info.items) {
      for (auto& item : *info.items) {
        const int32_t idx = item.idx;
        // An attachment whose idx has no reward row keeps the values the record gave it and is
        // still added with its mail.
        if (const auto* row = BGData::Reward::FindEntity([&](BGData::Reward& r) { return r.idx() == idx; }))
          item.Set(row->reward_idx(), row->reward_type(), std::string(row->icon()), std::string(row->slot()));
      }
    }
    data.mail().AddMail(std::move(info));
  }
}

}  // namespace

template <>
void UpdateData(const ResponseStartEvent& response, IDataManager& data) {
  if (!response.success) return;
  // The category picks the one object that gets the date; any other category writes nothing.
  if (response.category == EventCategory::SevenDayAttendance)
    data.attendance().SetAttendanceStartDate(response.startEventDate);
  else if (response.category == EventCategory::SevenDayMission)
    data.sevenDayMission().SetMissionStartDate(response.startEventDate);
}

template <>
void UpdateData(const ResponseReceiveAttendanceReward& response, IDataManager& data) {
  if (!response.success) return;
  data.attendance().SetAttendDay(response.syncDay);
  data.attendance().SetAttendTime(response.attendTime);
  SyncData(response.syncCurrencies, {}, data);
}

template <>
void UpdateData(const ResponseReceiveSevenMissionReward& response, IDataManager& data) {
  if (!response.success) return;
  // The state is taken from the answer. An idx with no mission entry is skipped, while the
  // currencies below still apply.
  if (auto* mission = data.sevenDayMission().GetMissionInfo(response.idx))
    mission->SetRewardState(response.rewardState);
  SyncData(response.syncCurrencies, {}, data);
}

template <>
void UpdateData(const ResponseReceiveSevenMedalReward& response, IDataManager& data) {
  if (!response.success) return;
  // Only the medal group is read from the answer to find the entry, and the state is fixed to Take
  // here. Items are synced along with the currencies.
  if (auto* medal = data.sevenDayMission().GetMedalReward(response.medalGroup))
    medal->SetRewardState(Data::RewardState::Take);
  SyncData(response.syncCurrencies, response.syncItems, data);
}

template <>
void UpdateData(const ResponseReceiveGrowthFundReward& response, IDataManager& data) {
  if (!response.success) return;
  if (response.growthFund) {
    if (auto* step = data.growthFund().GetGrowthFundInfo(response.growthFund->idx)) {
      // Only the track that was claimed is written, with its own flag: a reward type of AD with
      // adTaken true gives SetTakeReward(AD, true), whatever paidTaken and freeTaken hold. A type
      // outside the three gives false.
      const bool flag =
          response.rewardType == Data::GrowthFundRewardType::Paid   ? response.growthFund->paidTaken
          : response.rewardType == Data::GrowthFundRewardType::AD   ? response.growthFund->adTaken
          : response.rewardType == Data::GrowthFundRewardType::Free ? response.growthFund->freeTaken
                                                                    : false;
      step->SetTakeReward(response.rewardType, flag);
    }
  }
  // Applies even when the answer has no fund step or names an unknown one.
  if (response.syncCurrency)
    data.currency().SetCurrency(response.syncCurrency->type(), response.syncCurrency->value());
}

template <>
void UpdateData(const ResponseGetMailList& response, IDataManager& data) {
  // An empty list returns before FillMails, which starts by clearing the mailbox, so the mails
  // already held stay.
  if (!response.success || response.mails.empty()) return;
  FillMails(response.mails, data);
}

// A receive whose post stayed in the post box (3403) still granted: the mail reads received and
// the synced currencies apply.
template <>
void UpdateData(const ResponseReceiveMailItem& response, IDataManager& data) {
  if (!response.success && response.errorCode != 3403) return;
  if (auto* mail = data.mail().GetMail(response.mailId)) mail->ReceiveReward();
  SyncData(response.syncCurrencies, {}, data);
}

template <>
void UpdateData(const ResponseGetNotice& response, IDataManager& data) {
  if (!response.success) return;
  // The read marks of notices already shown survive the refresh.
  std::map<std::string, bool, std::less<>> marks;
  // Collected before Clear, which drops the entries they are read from. A repeated inDate keeps
  // the mark of its last entry.
  for (const auto& info : data.notice().noticeInfos) marks[info.inDate] = info.readed;
  data.notice().Clear();
  // Comes after Clear: a successful answer without notices empties the list.
  if (response.notices.empty()) return;
  // Before the first list of a run the marks are the device's, from the local "Game" file.
  const auto* game = IOProcessManager::GetIOProcess<IOPGame>(IOProcessType::Game);
  data.notice().SetNoticeInfos(response.notices, [&](std::string_view inDate) -> std::optional<bool> {
    // The mark held in memory wins over the stored one: a notice held as read stays read even if
    // the file says unread. With neither, nullopt leaves the choice to SetNoticeInfos. The map's
    // transparent comparator lets the string_view be looked up without a temporary string.
    auto it = marks.find(inDate);
    if (it != marks.end()) return it->second;
    const auto* stored = game != nullptr ? game->data().GetNoticeInfo(inDate) : nullptr;
    return stored != nullptr ? std::optional<bool>(stored->readed) : std::nullopt;
  });
}

}  // namespace Ostrelvane::Network
