// The mail and notice caches, attendance and the growth fund, on an injected clock.
#include <gtest/gtest.h>

#include "data/Attendance.h"
#include "data/GrowthFund.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/User.h"
#include "tables/TableConstraints.h"
#include "tests/data/FakeClock.h"
#include "tests/data/Model.h"

namespace {

using namespace Ostrelvane;
using Data::Mail;
using Data::MailType;
using DataTest::At;
using DataTest::FakeClock;

// Makes a post whose inDate doubles as the key for GetMail. Items left out stay absent, which is a
// different input from an empty list.
Network::MailBox Post(const char* inDate, MailType type, bool rewarded = false,
                      std::optional<std::vector<Network::MailBox::MailBoxItem>> items = std::nullopt) {
  Network::MailBox post;
  post.inDate = inDate;
  post.type = type;
  post.title = std::string("title ") + inDate;
  post.rewarded = rewarded;
  post.items = std::move(items);
  return post;
}

TEST(Caches, FetchOnFirstOpeningAfter300SecondsOrOnANotification) {
  FakeClock clock;
  Mail mail(&clock);
  Data::Notice notice(&clock);
  // The first try has no earlier fetch to count from, so it is granted, and it starts the 300
  // seconds.
  EXPECT_TRUE(mail.TryLoad());
  EXPECT_TRUE(notice.TryLoad());
  clock.Advance(10);
  // A refused try must not restart the count. If this one did, the try at 301 s would come only
  // 291 s or less after it and be refused too.
  EXPECT_FALSE(mail.TryLoad());
  // The comparison is strict: 10 + 290 = 300 s is still too early, and 301 s is enough.
  clock.Advance(290);  // exactly 300 s after the last fetch
  EXPECT_FALSE(mail.TryLoad());
  EXPECT_FALSE(notice.TryLoad());
  clock.Advance(1);
  EXPECT_TRUE(mail.TryLoad());
  EXPECT_TRUE(notice.TryLoad());
  clock.Advance(1);
  // Only one second has passed since the last fetch, so the notification alone grants the next
  // one. The granted try uses the flag up, and the try after it is refused again.
  mail.SetNewPostNotification(true);
  notice.SetNewNotification(true);
  EXPECT_TRUE(mail.TryLoad());
  EXPECT_TRUE(notice.TryLoad());
  EXPECT_FALSE(mail.newPostNotification());
  EXPECT_FALSE(mail.TryLoad());
  EXPECT_FALSE(notice.TryLoad());
}

TEST(Caches, MailListFlagsIconsAndTheEmptyAnswer) {
  Mail mail;
  EXPECT_FALSE(mail.GetMails(MailType::Admin).has_value()) << "no mails: none, not an empty list";
  std::vector<Mail::MailInfo> answer;
  answer.emplace_back(Post("a", MailType::Admin, false, std::vector<Network::MailBox::MailBoxItem>{{1, 5}}));
  answer.emplace_back(Post("r", MailType::Rank, false, std::vector<Network::MailBox::MailBoxItem>{}));
  answer.emplace_back(Post("n", MailType::Notice, true));
  mail.SetMails(std::move(answer));
  // Mail types combine as bit flags, and a mail matches when its type is among them. There is no
  // coupon mail, so only the admin one comes back.
  const auto adminOrCoupon = mail.GetMails(MailType::Admin | MailType::Coupon);
  ASSERT_TRUE(adminOrCoupon.has_value());
  ASSERT_EQ(adminOrCoupon->size(), 1u);
  EXPECT_EQ(adminOrCoupon->front()->inDate, "a");
  EXPECT_FALSE(mail.GetMail("r")->items.has_value()) << "an empty attachment list is no list";
  // This mail has no attachments and shows a mail icon; the one with an item shows a gift box,
  // which changes once its reward is received.
  EXPECT_EQ(mail.GetMail("n")->icon, "icon_mail_2");
  EXPECT_EQ(mail.GetMail("a")->icon, "gift_box_1");
  mail.GetMail("a")->ReceiveReward();
  EXPECT_EQ(mail.GetMail("a")->icon, "gift_box_2");
  // Clears by type, so the rank mail stays.
  mail.Clear(MailType::Notice);
  EXPECT_EQ(mail.GetMail("n"), nullptr);
  EXPECT_NE(mail.GetMail("r"), nullptr);
  // The backend answers with no posts: the cache empties, so no tap reaches a post that is gone.
  mail.SetMails({});
  EXPECT_FALSE(mail.HasMail());
  EXPECT_EQ(mail.GetMail("a"), nullptr);
}

TEST(Caches, ServerTextsCannotCarryMarkup) {
  Network::MailBox post = Post("x", MailType::Admin);
  // Angle brackets would be read as rich text tags. They are swapped for the full-width signs
  // U+FF1C and U+FF1E, so the words stay readable but no tag is left.
  post.title = "<color=red>free</color> gems <sprite=1>";
  const Mail::MailInfo info(post);
  EXPECT_EQ(info.title.find('<'), std::string::npos);
  EXPECT_EQ(info.title, "\uFF1Ccolor=red\uFF1Efree\uFF1C/color\uFF1E gems \uFF1Csprite=1\uFF1E");
  Data::Notice notice;
  // The second argument is an empty function, so this also covers notices built without read
  // marks.
  notice.SetNoticeInfos({{"n1", "<b>news</b>", "<color=#fff>x", "https://img"}}, {});
  EXPECT_EQ(notice.noticeInfos.front().content.find('<'), std::string::npos);
}

TEST(Caches, NoticesTakeTheDevicesReadMarks) {
  Data::Notice notice;
  // Stands in for the marks stored on the device. No answer for a notice counts as unread.
  const auto marks = [](std::string_view inDate) -> std::optional<bool> {
    if (inDate == "read") return true;
    return std::nullopt;
  };
  notice.SetNoticeInfos({{"read", "t", "c", ""}, {"new", "t", "c", "https://img/1"}}, marks);
  ASSERT_EQ(notice.noticeInfos.size(), 2u);
  EXPECT_TRUE(notice.GetNoticeInfo("read")->readed);
  EXPECT_FALSE(notice.GetNoticeInfo("new")->readed);
  EXPECT_EQ(notice.GetNoticeInfo("new")->imageLinkUrl, "https://img/1");
  // Unlike SetMails, an empty list here keeps what is already held; emptying the notices takes
  // Clear.
  notice.SetNoticeInfos({}, marks);  // nothing to rebuild from
  EXPECT_EQ(notice.noticeInfos.size(), 2u);
  notice.Clear();
  EXPECT_TRUE(notice.noticeInfos.empty());
}

TEST(Caches, MailExpiry) {
  Network::MailBox post = Post("x", MailType::Admin);
  post.expirationDate = At(2026, 3, 1, 0);
  const Mail::MailInfo info(post);
  // The expiry moment itself still counts as valid; one second later the mail has expired.
  EXPECT_FALSE(info.IsExpiration(At(2026, 3, 1, 0)));
  EXPECT_TRUE(info.IsExpiration(At(2026, 3, 1, 0, 0, 1)));
  // The remaining time goes below zero after expiry instead of stopping there, so callers that
  // display it must expect negative values.
  EXPECT_LT(info.GetRemainTime(At(2026, 3, 2, 0)).count(), 0);
  EXPECT_EQ(info.GetRemainTime(At(2026, 2, 28, 23)), std::chrono::hours(1));
}

TEST(Attendance, TheNextDayOpensAtTheFirst0100UtcAfterTheLastClaim) {
  // The claim time, a moment shortly before the next day opens, and the moment it opens.
  struct Case {
    const char* what;
    Data::DateTime last, before, after;
  };
  // The wait depends on the boundary and not on elapsed hours: a claim at 00:30 opens again 30
  // minutes later, while one at 01:00 sharp waits the full 24 hours.
  const Case cases[] = {
      {"claimed before 01:00", At(2026, 5, 10, 0, 30), At(2026, 5, 10, 0, 59, 59), At(2026, 5, 10, 1)},
      {"claimed at 01:00 sharp waits a day", At(2026, 5, 10, 1), At(2026, 5, 11, 0, 59, 59),
       At(2026, 5, 11, 1)},
      {"claimed in the evening", At(2026, 5, 10, 23), At(2026, 5, 11, 0, 59), At(2026, 5, 11, 1)},
      {"across a month end", At(2026, 2, 28, 10), At(2026, 3, 1, 0, 59), At(2026, 3, 1, 1)},
      {"across a year end", At(2026, 12, 31, 22), At(2027, 1, 1, 0, 59), At(2027, 1, 1, 1)},
      {"across a leap day", At(2028, 2, 28, 5), At(2028, 2, 29, 0, 59), At(2028, 2, 29, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data::Attendance attendance;
    attendance.SetAttendTime(c.last);
    EXPECT_FALSE(attendance.CanAttend(c.before));
    EXPECT_TRUE(attendance.CanAttend(c.after));
  }
  Data::Attendance fresh;
  EXPECT_TRUE(fresh.CanAttend(At(2026, 1, 1, 0))) << "never claimed";
  EXPECT_EQ(fresh.NextDay(), 1);
  fresh.SetAttendDay(3);
  EXPECT_EQ(fresh.NextDay(), 4);
  // The day after the last claimed one is plain addition, 3 to 4, until the week is full; then it
  // wraps to 1 and not to 0.
  fresh.SetAttendDay(Table::Constraints::WEEK_DAY);
  EXPECT_EQ(fresh.NextDay(), 1) << "the week starts again";
}

// The game day turns at 01:00:00.000 UTC sharp, for the attendance and the day's reset alike; a
// claim or a reset on the boundary already belongs to the new day.
TEST(GameDay, TurnsAtOneOClockSharp) {
  using std::chrono::milliseconds;
  const Data::DateTime boundary = At(2026, 5, 10, 1);
  struct Case {
    Data::DateTime since, now;
    bool newDay;
  };
  // Rows four and five both span a single millisecond. From 00:59:59.999 to 01:00 crosses into a
  // new day, while from 01:00 to 01:00:00.001 stays in the same one.
  const Case cases[] = {
      {At(2026, 5, 9, 12), boundary - milliseconds(1), false},
      {At(2026, 5, 9, 12), boundary, true},
      {At(2026, 5, 9, 12), boundary + milliseconds(1), true},
      {boundary - milliseconds(1), boundary, true},
      {boundary, boundary + milliseconds(1), false},
      {boundary, At(2026, 5, 11, 1) - milliseconds(1), false},
      {boundary + milliseconds(1), At(2026, 5, 11, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.since - boundary).count() << " ms, now "
                                    << (c.now - boundary).count() << " ms from the boundary");
    // Attendance and the user's reset get the same two times, so a change to the day rule in just
    // one of them fails here.
    Data::Attendance attendance;
    attendance.SetAttendTime(c.since);
    EXPECT_EQ(attendance.CanAttend(c.now), c.newDay);
    Data::User user;
    user.SetResetTime(c.since);
    EXPECT_EQ(user.IsResetDue(c.now), c.newDay);
  }
}

TEST(Attendance, DaysFromThePack) {
  DataTest::LoadRealPack();
  DataTest::Model m;
  Data::Attendance attendance;
  // The wallet entries must be built first, because the rewards take their icons from them.
  attendance.Initialize(m.currency);
  ASSERT_EQ(static_cast<int32_t>(attendance.attendanceInfos().size()), Table::Constraints::WEEK_DAY);
  const auto* first = attendance.GetAttendanceInfo(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->rewards.front().icon, m.currency.GetCurrencyInfo(CurrencyType::Gold)->icon);
  // A day may hold several rewards, so they are summed over the days instead of counting the days.
  size_t rewards = 0;
  for (const auto& day : attendance.attendanceInfos()) rewards += day.rewards.size();
  EXPECT_EQ(rewards, 9u) << "nine rows over seven days";
  EXPECT_EQ(attendance.GetAttendanceInfo(8), nullptr);
}

TEST(GrowthFund, ThreeTracksPerStep) {
  DataTest::LoadRealPack();
  Data::GrowthFund fund;
  fund.Initialize();
  auto* step = fund.GetGrowthFundInfo(801);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->rewardInfos.size(), 3u);
  EXPECT_EQ(step->GetRewardInfo(Data::GrowthFundRewardType::Paid)->type, RewardType::REWARD_GEM);
  fund.SetTakeReward(801, Data::GrowthFundRewardType::AD, true);
  // An unknown step must be ignored without touching the others; the Free track of step 801 is
  // checked below.
  fund.SetTakeReward(9999, Data::GrowthFundRewardType::Free, true);  // no such step
  EXPECT_TRUE(step->GetRewardInfo(Data::GrowthFundRewardType::AD)->taken);
  EXPECT_FALSE(step->GetRewardInfo(Data::GrowthFundRewardType::Free)->taken);
  // A value that matches no track answers null, so callers have to check the result.
  EXPECT_EQ(step->GetRewardInfo(static_cast<Data::GrowthFundRewardType>(7)), nullptr);
  // The step opens on reaching 2, with 2 itself included.
  EXPECT_FALSE(step->IsOpen(1));
  EXPECT_TRUE(step->IsOpen(2));
}

}  // namespace
