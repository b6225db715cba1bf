/*
 * Sends mail and notice requests through the gateway and compares each answer with the server's
 * held state, the backend rows and a reload. Mail tests add a post through the backend client,
 * list to learn its inDate, then receive by that key. Backend failures are injected right before
 * the request meant to meet them, and an injected failure is spent on one call, so the next
 * request shows the recovery. Mail time comes from the fixture's clock, which tests move by hand
 * to cross an expiry.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "network/server/Mail.h"
#include "network/server/requests/MailRequests.h"
#include "tests/network/requests/RequestFixture.h"

namespace RequestTest {
namespace {

using namespace Ostrelvane::Network;
using MailType = Ostrelvane::Data::MailType;

// Post ends with a list request, so a test can go straight on to Receive or Mail().GetMail with
// the inDate it returns.
class MailRequests : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    // Well before the 2024-06-01 expiration that Post sets, so a new post stays live until a test
    // moves the clock.
    clock.now = At("2024-05-01T12:00:00Z");
  }

  std::shared_ptr<ResponseGetMailList> List() {
    RequestGetMailList request;
    request.curerntTime = At("2000-01-01T00:00:00Z");  // never read: the game time counts
    return Send<ResponseGetMailList>(request, ServiceType::GetMailList);
  }
  // The default type matches Post, which files its mail under PostType::Admin.
  std::shared_ptr<ResponseReceiveMailItem> Receive(const std::string& inDate,
                                                   MailType type = MailType::Admin) {
    RequestReceiveMailItem request;
    request.inDate = inDate;
    request.mailType = type;
    return Send<ResponseReceiveMailItem>(request, ServiceType::ReceiveMailItem);
  }
  // An operator post; its inDate once listed.
  std::string Post(const std::string& title, std::vector<Backend::PostItem> items) {
    Backend::PostContent post;
    post.title = title;
    post.content = "content of " + title;
    post.author = "operator";
    post.expiration = *Backend::ParseTime("2024-06-01T00:00:00Z");
    post.items = std::move(items);
    // ASSERT macros need a void function, so this helper records a failure with EXPECT and carries
    // on.
    EXPECT_TRUE(Client().AddPost(Backend::PostType::Admin, post).IsSuccess());
    auto listed = List();
    // The first matching title wins, so a title must be unique within a test, the seeded posts
    // included.
    for (const auto& mail : listed->mails)
      if (mail.title == title) return mail.inDate;
    // The empty string returned after this is itself one of the refused inDates, so a later
    // Receive with it would answer 3400.
    ADD_FAILURE() << "post " << title << " not listed";
    return {};
  }
  // Looked up on each call. A reference must not be kept across server.reset(), which the restart
  // test uses.
  Gateway::Mail& Mail() { return *server->GetData<Gateway::Mail>(Gateway::BackendServer::MailTableName); }
  // Returns a number rather than a flag, so a mail listed twice shows up as 2.
  static int Count(const ResponseGetMailList& list, const std::string& inDate) {
    return static_cast<int>(std::count_if(list.mails.begin(), list.mails.end(),
                                          [&](const MailBox& m) { return m.inDate == inDate; }));
  }
};

TEST_F(MailRequests, SeededPostsListWithTheNoticeMailAndMergedGoldIsWrittenOnce) {
  auto listed = List();
  ASSERT_TRUE(listed->success);
  ASSERT_EQ(listed->mails.size(), 3u);
  const MailBox* notice = nullptr;
  for (const auto& mail : listed->mails)
    if (mail.type == MailType::Notice) notice = &mail;
  ASSERT_NE(notice, nullptr) << "attachment 99 makes a Notice mail";
  ASSERT_TRUE(notice->items.has_value());
  EXPECT_EQ(notice->items->size(), 1u);  // the notice attachment itself is none

  // Both attachments are gold: the rewards keep them apart as 100 and 50, while the balance moves
  // once by 150.
  const std::string twice = Post("two golds", {{1, 100}, {1, 50}});
  const BigInteger gold = Balance(CurrencyType::Gold);
  const BigInteger total = Balance(CurrencyType::TotalGold);
  auto received = Receive(twice);
  ASSERT_TRUE(received->success) << received->message;
  EXPECT_EQ(received->mailId, twice);
  ASSERT_EQ(received->rewards.size(), 2u);
  EXPECT_EQ(received->rewards[0].count(), BigInteger(100));
  EXPECT_EQ(received->rewards[1].count(), BigInteger(50));
  // One entry per changed currency, not per attachment. The values are new balances, not
  // differences, hence total + 150 below.
  ASSERT_EQ(received->syncCurrencies.size(), 2u) << "the gold and its running total";
  EXPECT_EQ(received->syncCurrencies[1].value(), total + BigInteger(150));
  EXPECT_EQ(Balance(CurrencyType::Gold), gold + BigInteger(150));
  EXPECT_EQ(Balance(CurrencyType::TotalGold), total + BigInteger(150));
  EXPECT_TRUE(Mail().GetMail(twice)->rewarded);
  ExpectReloadEqual();

  // The received mail stays listed once, as received.
  auto again = List();
  EXPECT_EQ(Count(*again, twice), 1);
  ExpectReloadEqual();
}

TEST_F(MailRequests, RefusalsChangeNothing) {
  const std::string bare = Post("no attachment", {});
  const std::string gift = Post("gift", {{2, 10}});
  // Received up front so that the gift case below meets an already received mail.
  ASSERT_TRUE(Receive(gift)->success);
  // Taken after that receipt, so the snapshots already hold its effects and show just what the
  // refusals would change.
  const auto before = MirrorState();
  const auto row = Row("Mail");
  struct Case {
    std::string inDate;
    int32_t code;
  };
  // An empty or unknown inDate gives 3400, a received mail 3401, and a mail without attachments
  // 3402.
  const std::vector<Case> cases = {{"", 3400}, {"no-such-mail", 3400}, {gift, 3401}, {bare, 3402}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inDate);
    auto refused = Receive(c.inDate);
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->errorCode, c.code);
  }
  EXPECT_EQ(MirrorState(), before);
  EXPECT_EQ(Row("Mail"), row);
  ExpectReloadEqual();
}

TEST_F(MailRequests, ExpiredReceivedMailIsCleanedOnlyAfterItsExpiry) {
  const std::string gift = Post("gift", {{2, 10}});
  ASSERT_TRUE(Receive(gift)->success);
  // Kept now because the mail is gone after the clean-up, and the last check still needs its
  // column.
  const std::string column = Mail().GetMail(gift)->columnName;
  ASSERT_FALSE(column.empty());
  // The comparison is strict: a received mail goes once the time is past its expiry, so one
  // millisecond more is enough.
  clock.now = Mail().GetMail(gift)->expirationDate;
  EXPECT_EQ(Count(*List(), gift), 1) << "expiry equal to the request time is kept";

  // A failed clean-up keeps the mail for the next list.
  clock.now += std::chrono::milliseconds(1);
  // The clean-up is written with an Update. Its failure does not fail the list, which still
  // answers with the mail.
  Client().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError);
  auto kept = List();
  EXPECT_TRUE(kept->success);
  EXPECT_EQ(Count(*kept, gift), 1);
  ExpectReloadEqual();

  // Same clock, no failure left: the clean-up that did not go through is tried again by the next
  // list.
  auto cleaned = List();
  EXPECT_EQ(Count(*cleaned, gift), 0);
  for (const auto& mail : cleaned->mails) EXPECT_FALSE(mail.inDate.empty()) << "free slots are not listed";
  // The column stays in the row with an empty value, which makes it a free slot rather than a
  // removed one.
  EXPECT_EQ(Row("Mail")[column], "");
  ExpectReloadEqual();
}

TEST_F(MailRequests, AFailedPostBoxListAnswersItsTextAndChangesNothing) {
  // A good list comes first, so the failing one has mails in place that it could lose or
  // duplicate.
  ASSERT_TRUE(List()->success);
  const auto before = MirrorState();
  const size_t entries = Mail().mailInfos.size();
  Client().Faults().Inject(Backend::Operation::PostList, Backend::FaultKind::ServerError);
  auto failed = List();
  EXPECT_FALSE(failed->success);
  EXPECT_FALSE(failed->message.empty());
  EXPECT_EQ(Mail().mailInfos.size(), entries);
  EXPECT_EQ(MirrorState(), before);
  auto retried = List();
  EXPECT_TRUE(retried->success) << retried->message;
  EXPECT_EQ(retried->mails.size(), 3u);
}

TEST_F(MailRequests, AFailedWriteLeavesThePostReceivable) {
  const std::string gift = Post("gift", {{1, 70}});
  const BigInteger gold = Balance(CurrencyType::Gold);
  const auto before = MirrorState();
  // Gold and the received mark go out in one transaction, so its failure must leave both as they
  // were.
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  auto failed = Receive(gift);
  EXPECT_FALSE(failed->success);
  // A failed write carries no code of its own: callers must look at success, since errorCode 0
  // does not mean it worked.
  EXPECT_EQ(failed->errorCode, 0);
  EXPECT_EQ(MirrorState(), before);
  EXPECT_FALSE(Mail().GetMail(gift)->rewarded);
  ExpectReloadEqual();
  EXPECT_EQ(Count(*List(), gift), 1);
  ASSERT_TRUE(Receive(gift)->success);
  EXPECT_EQ(Balance(CurrencyType::Gold), gold + BigInteger(70));
}

TEST_F(MailRequests, AFailedPostBoxReceiveGrantsOnceAndNeverAgainAcrossARestart) {
  const std::string gift = Post("gift", {{1, 80}});
  const BigInteger gold = Balance(CurrencyType::Gold);
  // The grant is written before the post is taken from the post box. This failure hits the second
  // step, when the gold is already stored.
  Client().Faults().Inject(Backend::Operation::ReceivePost, Backend::FaultKind::ServerError);
  auto kept = Receive(gift);
  EXPECT_FALSE(kept->success);
  // Unlike the refusals, 3403 comes with the new balances, because the grant stands although
  // success is false.
  EXPECT_EQ(kept->errorCode, 3403);
  ASSERT_EQ(kept->syncCurrencies.size(), 2u);
  EXPECT_EQ(kept->syncCurrencies[0].value(), gold + BigInteger(80));
  EXPECT_EQ(Balance(CurrencyType::Gold), gold + BigInteger(80));
  EXPECT_TRUE(Mail().GetMail(gift)->rewarded);
  ExpectReloadEqual();

  // The post is still in the post box: the list shows the mail once, received, and releases it.
  auto listed = List();
  EXPECT_EQ(Count(*listed, gift), 1);
  // The stored received mark decides, so a post still in the post box does not pay a second time.
  EXPECT_EQ(Receive(gift)->errorCode, 3401);

  // A new server has no memory of the receipt. Login comes before Reload, which reads the player's
  // rows back, and the mark must survive in them.
  server.reset();
  Start();
  ASSERT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
  Reload();
  EXPECT_EQ(Balance(CurrencyType::Gold), gold + BigInteger(80));
  auto restarted = List();
  ASSERT_EQ(Count(*restarted, gift), 1);
  for (const auto& mail : restarted->mails)
    if (mail.inDate == gift) {
      EXPECT_TRUE(mail.rewarded);
    }
  EXPECT_EQ(Receive(gift)->errorCode, 3401);
  EXPECT_EQ(Balance(CurrencyType::Gold), gold + BigInteger(80));
  ExpectReloadEqual();
}

// Of eight rows four are kept: isPublic must be exactly the string "y", so "n", "Y", true and the
// bare string drop out.
TEST(NoticeRows, OnlyPublicRowsWithSafeImagesAndWebLinksAreShown) {
  const std::string base = "https://img.example/notice/";
  const nlohmann::json rows = nlohmann::json::array({
      {{"title", "shown"},
       {"isPublic", "y"},
       {"imageKey", "a/b.png"},
       {"linkUrl", "HTTPS://news.example/1"},
       {"linkButtonName", "Read"},
       {"postingDate", "2024-05-01T00:00:00.000000Z"},
       {"inDate", "n1"}},
      {{"title", "draft"}, {"isPublic", "n"}},
      {{"title", "capital"}, {"isPublic", "Y"}},
      {{"title", "flag"}, {"isPublic", true}},
      {{"title", "hostile"},
       {"isPublic", "y"},
       {"imageKey", "../../evil.png"},
       {"linkUrl", "javascript:alert(1)"},
       {"linkButtonName", "Go"}},
      {{"title", "elsewhere"},
       {"isPublic", "y"},
       {"imageKey", "//evil.example/x.png"},
       {"linkUrl", "file:///etc"}},
      "not a row",
      {{"title", 5}, {"isPublic", "y"}},
  });
  const auto notices = Gateway::GetNotice::ReadNotices(rows, base);
  ASSERT_EQ(notices.size(), 4u);
  EXPECT_EQ(notices[0].title, "shown");
  EXPECT_EQ(notices[0].imageKey, base + "a/b.png");
  // The scheme is matched without regard to case, and the link is passed on as written.
  EXPECT_EQ(notices[0].linkUrl, "HTTPS://news.example/1");
  EXPECT_EQ(notices[0].linkButtonName, "Read");
  EXPECT_EQ(notices[0].postingDate, At("2024-05-01T00:00:00Z"));
  // The rows "hostile" and "elsewhere" stay listed with the refused values blanked. The button
  // name goes with its link.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_TRUE(notices[i].imageKey.empty()) << notices[i].title;
    EXPECT_TRUE(notices[i].linkUrl.empty()) << notices[i].title;
    EXPECT_TRUE(notices[i].linkButtonName.empty()) << notices[i].title;
  }
  // A title that is not a string reads as empty and does not drop the row.
  EXPECT_TRUE(notices[3].title.empty());
  EXPECT_TRUE(Gateway::GetNotice::ReadNotices(rows, "")[0].imageKey.empty()) << "no base, no image";
}

class NoticeRequests : public RequestFixture {};

TEST_F(NoticeRequests, SeededAndOperatorNoticesAreListedPublicOnly) {
  Backend::NoticeContent extra;
  extra.title = "operator notice";
  extra.content = "text";
  extra.author = "operator";
  extra.imageKey = "events/may.png";
  ASSERT_TRUE(Client().AddNotice(extra).IsSuccess());
  auto answer = Send<ResponseGetNotice>(RequestGetNotice(), ServiceType::GetNotice);
  ASSERT_TRUE(answer->success) << answer->message;
  // The operator's notice and two seeded ones.
  ASSERT_EQ(answer->notices.size(), 3u);
  const std::string base = Gateway::GetNotice::ImageBase();
  // ReadNotices blanks images without a base, so an empty one would make the image check below
  // meaningless.
  ASSERT_FALSE(base.empty());
  for (const auto& notice : answer->notices) {
    EXPECT_TRUE(notice.isPublic);
    if (notice.title == "operator notice") {
      EXPECT_EQ(notice.imageKey, base + "events/may.png");
    }
    if (notice.title == "Season one") {
      EXPECT_EQ(notice.linkUrl, "https://ostrelvane.example/news/season1");
    }
  }
  // The failure must give an empty list, not the notices from the previous answer. The retry then
  // reads all three again.
  Client().Faults().Inject(Backend::Operation::NoticeList, Backend::FaultKind::Maintenance);
  auto failed = Send<ResponseGetNotice>(RequestGetNotice(), ServiceType::GetNotice);
  EXPECT_FALSE(failed->success);
  EXPECT_TRUE(failed->notices.empty());
  auto retried = Send<ResponseGetNotice>(RequestGetNotice(), ServiceType::GetNotice);
  EXPECT_TRUE(retried->success);
  EXPECT_EQ(retried->notices.size(), 3u);
}

}  // namespace
}  // namespace RequestTest
