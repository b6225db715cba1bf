/*
 * Tests the local implementations of the platform services: sign-in, rewarded ads, purchases,
 * error reports, web images and device settings. State that must last goes to a temporary folder,
 * and a second object opened on the same folder plays the next start of the game. Services given a
 * poster deliver their answers through it, so tests pass in a FrameQueue and call Run to move to
 * the next frame; without a poster the callback runs inside the call. SetTestOutcome makes a
 * service succeed, fail or be cancelled. The sign-in test also connects its service to the
 * embedded backend, which redeems the codes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/backend/EmbeddedClient.h"
#include "platform/services/FileErrorReporter.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalRewardedAds.h"
#include "platform/services/LocalStore.h"
#include "platform/services/LocalWebImages.h"
#include "tests/common/TempDir.h"

namespace ServicesTest {
namespace {

using Services::TestOutcome;

// Stands for the frame loop's queue: answers posted to it run when the test says so.
struct FrameQueue {
  std::vector<std::function<void()>> pending;
  // The returned function keeps a pointer to this queue, so the queue must outlive the services
  // that hold it and must not be moved.
  Services::Post Poster() {
    return [this](std::function<void()> answer) { pending.push_back(std::move(answer)); };
  }
  void Run() {
    // Taking the list first means an answer posted while others run waits for the next Run.
    // Looping over pending itself would break if an answer added to it and the vector reallocated.
    auto due = std::move(pending);
    pending.clear();
    for (auto& answer : due) answer();
  }
};

TEST(GamesServiceTest, ItsServerAccessCodeSignsInAtTheEmbeddedBackendOnce) {
  TestCommon::TempDir dir;
  FrameQueue queue;
  Services::LocalGamesService games(dir.Path(), queue.Poster());
  games.Activate(false);
  std::optional<Services::AuthStatus> status;
  games.Authenticate([&](Services::AuthStatus s) { status = s; });
  EXPECT_FALSE(status.has_value()) << "answers on a later frame";
  queue.Run();
  ASSERT_EQ(status, Services::AuthStatus::Success);
  const std::string player = games.PlayerId();
  EXPECT_EQ(player.size(), 32u);
  std::string code;
  games.RequestServerAccessCode(false, [&](const std::string& c) { code = c; });
  queue.Run();
  ASSERT_FALSE(code.empty());

  Backend::EmbeddedOptions options;
  options.dataDir = dir / "data";
  options.seedDir = TestCommon::AssetsDir() / "backend";
  options.tokenKey = "key";
  // The backend calls into games to redeem a code, so games is declared earlier and is destroyed
  // later than the backend.
  options.redeemServerAccessCode = [&](const std::string& c) { return games.RedeemServerAccessCode(c); };
  Backend::EmbeddedClient backend(options);
  auto wait = [&](auto call) {
    // Starts as a failure, so a call that gets no answer within the two polls counts as failed.
    // The callback writes to this local, so the answer has to arrive before wait returns.
    Backend::Result out = Backend::Failure::ClientRequest();
    call([&](const Backend::Result& r) { out = r; });
    backend.Poll();
    backend.Poll();
    return out;
  };
  Backend::Settings settings;
  settings.appId = "app";
  settings.signatureKey = "sig";
  ASSERT_TRUE(wait([&](auto cb) { backend.Initialize(settings, cb); }).IsSuccess());
  // The code is traded for a token, and the token then logs in. Trading the same code again fails
  // because redeeming uses it up.
  Backend::Result token = wait([&](auto cb) { backend.GetFederationAccessToken(code, cb); });
  ASSERT_TRUE(token.IsSuccess());
  EXPECT_TRUE(wait([&](auto cb) {
                backend.FederationLogin(token.Json()["access_token"], Backend::FederationType::GamesService,
                                        cb);
              }).IsSuccess());
  EXPECT_FALSE(wait([&](auto cb) { backend.GetFederationAccessToken(code, cb); }).IsSuccess()) << "used once";

  // The same local player on the next start; a stale code is refused.
  Backend::TimePoint now = Backend::SystemNow();
  // The empty poster makes answers run inside the call, so no queue is needed. The clock reads now
  // by reference, which lets the test age the code by changing that variable.
  Services::LocalGamesService again(dir.Path(), {}, [&] { return now; });
  again.Activate(false);
  again.Authenticate([](Services::AuthStatus) {});
  EXPECT_EQ(again.PlayerId(), player);
  std::string stale;
  again.RequestServerAccessCode(false, [&](const std::string& c) { stale = c; });
  // One second past the lifetime; the code is refused although it was never redeemed.
  now += Services::LocalGamesService::CODE_LIFETIME + std::chrono::seconds{1};
  EXPECT_EQ(again.RedeemServerAccessCode(stale), std::nullopt);
}

TEST(GamesServiceTest, AFailedOrCancelledSignInGivesNoCode) {
  TestCommon::TempDir dir;
  for (auto [outcome, expected] : {std::pair{TestOutcome::Fail, Services::AuthStatus::Failed},
                                   std::pair{TestOutcome::Cancel, Services::AuthStatus::Canceled}}) {
    Services::LocalGamesService games(dir.Path());
    games.Activate(false);
    games.SetTestOutcome(outcome);
    std::optional<Services::AuthStatus> status;
    games.Authenticate([&](Services::AuthStatus s) { status = s; });
    EXPECT_EQ(status, expected);
    EXPECT_FALSE(games.IsAuthenticated());
    EXPECT_EQ(games.PlayerId(), "");
    // Starts as unset to show that the callback does run and passes an empty code, and is not
    // simply skipped.
    std::string code = "unset";
    games.RequestServerAccessCode(false, [&](const std::string& c) { code = c; });
    EXPECT_EQ(code, "");
  }
}

TEST(RewardedAdsTest, EachShowAnswersExactlyOnceAndOnlyARewardIsTrue) {
  FrameQueue queue;
  Services::LocalRewardedAds ads(queue.Poster());
  struct Case {
    TestOutcome outcome;
    bool rewarded;
  };
  for (auto c :
       {Case{TestOutcome::Succeed, true}, Case{TestOutcome::Fail, false}, Case{TestOutcome::Cancel, false}}) {
    ads.SetTestOutcome(c.outcome);
    std::vector<bool> answers;
    ads.Show([&](bool r) { answers.push_back(r); });
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_TRUE(answers.empty());
    queue.Run();
    // The second Run would expose a repeated answer; the vector must hold exactly one entry
    // afterwards.
    queue.Run();
    EXPECT_EQ(answers, std::vector<bool>{c.rewarded});
    EXPECT_FALSE(ads.IsShowing());
  }
  // A second show while one is on screen is refused; the first still ends with its reward.
  ads.SetTestOutcome(TestOutcome::Succeed);
  std::vector<std::string> answers;
  ads.Show([&](bool r) { answers.push_back(r ? "first rewarded" : "first refused"); });
  ads.Show([&](bool r) { answers.push_back(r ? "second rewarded" : "second refused"); });
  queue.Run();
  // Order matters: both answers go through the queue, so the refusal of the second show arrives
  // after the first one's reward, not at the moment of the call.
  EXPECT_EQ(answers, (std::vector<std::string>{"first rewarded", "second refused"}));
}

TEST(RewardedAdsTest, AnAnswerQueuedForADestroyedStandInIsDropped) {
  // Lives outside the block, so the two queued answers are still there to run after the ads object
  // is gone. They must notice that and call nothing.
  FrameQueue queue;
  int answers = 0;
  {
    Services::LocalRewardedAds ads(queue.Poster());
    ads.Show([&](bool) { ++answers; });
    ads.Show([&](bool) { ++answers; });  // refused while the first is on screen
  }
  queue.Run();
  EXPECT_EQ(answers, 0);
}

// Receipts bought from a store on `dir`, delivered at once.
std::vector<std::string> Buy(const std::filesystem::path& dir, int count) {
  // Without a poster the callback runs inside Purchase, so receipts is full before it is returned.
  // Buying does not use a receipt up; that happens in Verify. Other stores with the same folder
  // and key accept these receipts.
  Services::LocalStore store(dir, "receipt key");
  std::vector<std::string> receipts;
  for (int i = 0; i < count; ++i) {
    store.Purchase("package.monthly",
                   [&](const Services::PurchaseResult& r) { receipts.push_back(r.receipt); });
  }
  return receipts;
}

std::vector<std::string> BuyTwoAndUseTheFirst(const std::filesystem::path& dir) {
  auto receipts = Buy(dir, 2);
  // Leaves one receipt in the used record and one unspent. The store is a temporary, so later
  // checks depend on what reached the disk.
  EXPECT_EQ(Services::LocalStore(dir, "receipt key").Verify("package.monthly", receipts[0]),
            Services::ReceiptCheck::Valid);
  return receipts;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreTest, AnUnreadableRecordRefusesEveryReceiptAndIsNeverShrunk) {
  TestCommon::TempDir dir;
  const auto record = dir / Services::LocalStore::USED_FILE;
  const auto receipts = BuyTwoAndUseTheFirst(dir.Path());
  const std::string kept = FileText(record);

  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"over the read limit", kept + std::string(17 * 1024 * 1024, 'f') + "\n"},
      {"a damaged line", kept + "not an order\n"},
  };
  for (const auto& c : cases) {
    std::ofstream(record, std::ios::binary | std::ios::trunc) << c.text;
    Services::LocalStore store(dir.Path(), "receipt key");
    for (const auto& receipt : receipts) {
      // Even the receipt that was never used is refused: with a record that cannot be read in
      // full, the store cannot rule out an earlier use. The answer is Unavailable and not Invalid,
      // because the receipt itself may be good.
      EXPECT_EQ(store.Verify("package.monthly", receipt), Services::ReceiptCheck::Unavailable) << c.what;
    }
    // EXPECT_EQ would print both texts on a failure, and one of them is over 17 MiB.
    EXPECT_TRUE(FileText(record) == c.text) << c.what << ": the record is left as it was";
  }

  std::ofstream(record, std::ios::binary | std::ios::trunc) << kept;  // repaired
  Services::LocalStore store(dir.Path(), "receipt key");
  EXPECT_EQ(store.Verify("package.monthly", receipts[0]), Services::ReceiptCheck::AlreadyUsed);
  // The earlier refusals did not count as a use, so this receipt still works after the repair.
  EXPECT_EQ(store.Verify("package.monthly", receipts[1]), Services::ReceiptCheck::Valid);
}

TEST(StoreTest, TwoStoresOnOneFolderHonourAReceiptOnce) {
  TestCommon::TempDir dir;
  const auto receipts = Buy(dir.Path(), 3);
  Services::LocalStore first(dir.Path(), "receipt key");
  Services::LocalStore second(dir.Path(), "receipt key");
  // Each has read the record once before the other writes to it.
  ASSERT_EQ(first.Verify("package.monthly", receipts[0]), Services::ReceiptCheck::Valid);
  ASSERT_EQ(second.Verify("package.monthly", receipts[1]), Services::ReceiptCheck::Valid);

  EXPECT_EQ(first.Verify("package.monthly", receipts[2]), Services::ReceiptCheck::Valid);
  // The second store last read the record before this receipt was used, so it has to look at the
  // file again instead of relying on what it remembers.
  EXPECT_EQ(second.Verify("package.monthly", receipts[2]), Services::ReceiptCheck::AlreadyUsed);
  EXPECT_EQ(second.Verify("package.monthly", receipts[0]), Services::ReceiptCheck::AlreadyUsed);
  EXPECT_EQ(first.Verify("package.monthly", receipts[1]), Services::ReceiptCheck::AlreadyUsed);
  Services::LocalStore restarted(dir.Path(), "receipt key");
  for (const auto& receipt : receipts) {
    EXPECT_EQ(restarted.Verify("package.monthly", receipt), Services::ReceiptCheck::AlreadyUsed);
  }
}

TEST(StoreTest, ARecordCutShortByACrashKeepsEveryConfirmedOrder) {
  TestCommon::TempDir dir;
  const auto record = dir / Services::LocalStore::USED_FILE;
  const auto receipts = BuyTwoAndUseTheFirst(dir.Path());
  // The missing newline sets this apart from the damaged whole line in
  // AnUnreadableRecordRefusesEveryReceiptAndIsNeverShrunk, which blocks every receipt. Here checks
  // go on, and the next order is recorded in spite of the fragment.
  std::ofstream(record, std::ios::binary | std::ios::app) << "0123abcd";  // an append cut short
  Services::LocalStore store(dir.Path(), "receipt key");
  EXPECT_EQ(store.Verify("package.monthly", receipts[0]), Services::ReceiptCheck::AlreadyUsed);
  EXPECT_EQ(store.Verify("package.monthly", receipts[1]), Services::ReceiptCheck::Valid);
  EXPECT_EQ(store.Verify("package.monthly", receipts[1]), Services::ReceiptCheck::AlreadyUsed);
}

TEST(StoreTest, AReceiptIsHonouredOnceEvenAcrossARestart) {
  TestCommon::TempDir dir;
  FrameQueue queue;
  std::optional<Services::PurchaseResult> bought;
  {
    Services::LocalStore store(dir.Path(), "receipt key", queue.Poster());
    store.Purchase("package.monthly", [&](const Services::PurchaseResult& r) { bought = r; });
    EXPECT_FALSE(bought.has_value());
    queue.Run();
    ASSERT_EQ(bought->status, Services::PurchaseStatus::Purchased);
    // Asking with the wrong product neither succeeds nor spends the receipt, since the next check
    // is Valid.
    EXPECT_EQ(store.Verify("package.other", bought->receipt), Services::ReceiptCheck::Invalid);
    EXPECT_EQ(store.Verify("package.monthly", bought->receipt), Services::ReceiptCheck::Valid);
    EXPECT_EQ(store.Verify("package.monthly", bought->receipt), Services::ReceiptCheck::AlreadyUsed);
  }
  Services::LocalStore restarted(dir.Path(), "receipt key");
  EXPECT_EQ(restarted.Verify("package.monthly", bought->receipt), Services::ReceiptCheck::AlreadyUsed);
  EXPECT_EQ(restarted.Verify("package.monthly", ""), Services::ReceiptCheck::Missing);

  std::optional<Services::PurchaseResult> second;
  restarted.Purchase("package.monthly", [&](const Services::PurchaseResult& r) { second = r; });
  std::string forged = second->receipt;
  forged[5] = forged[5] == 'a' ? 'b' : 'a';  // another order id under the old signature
  for (const std::string& bad :
       {forged, std::string("r1.x.y.z"), std::string("garbage"), second->receipt + "0"}) {
    EXPECT_EQ(restarted.Verify("package.monthly", bad), Services::ReceiptCheck::Invalid) << bad;
  }
  EXPECT_EQ(Services::LocalStore(dir.Path(), "another key").Verify("package.monthly", second->receipt),
            Services::ReceiptCheck::Invalid);
  // Comes after the forged copies and the wrong key, which shows that refused checks do not use up
  // the genuine receipt.
  EXPECT_EQ(restarted.Verify("package.monthly", second->receipt), Services::ReceiptCheck::Valid);

  for (auto [outcome, status] : {std::pair{TestOutcome::Fail, Services::PurchaseStatus::Failed},
                                 std::pair{TestOutcome::Cancel, Services::PurchaseStatus::Cancelled}}) {
    restarted.SetTestOutcome(outcome);
    std::optional<Services::PurchaseResult> r;
    restarted.Purchase("gems.100", [&](const Services::PurchaseResult& p) { r = p; });
    EXPECT_EQ(r->status, status);
    EXPECT_EQ(r->receipt, "");
  }
}

TEST(ErrorReporterTest, ReportsAreJsonLinesInTheDataFolder) {
  TestCommon::TempDir dir;
  Services::FileErrorReporter reporter(dir.Path());
  ASSERT_TRUE(reporter.Report("item id create count is over",
                              {{"nickname", "Ostrel_1"}, {"item create count", "11"}}));
  // The byte ff is never valid in UTF-8, and JSON text must be UTF-8. The report is still
  // accepted, and the second line must parse.
  ASSERT_TRUE(reporter.Report(std::string("bad \xff text"), {}));
  reporter.SetTestOutcome(TestOutcome::Fail);
  EXPECT_FALSE(reporter.Report("not sent", {}));

  std::ifstream in(reporter.Path());
  std::string first, second, third;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_FALSE(std::getline(in, third));
  auto report = nlohmann::json::parse(first);
  EXPECT_EQ(report["message"], "item id create count is over");
  EXPECT_EQ(report["attributes"]["item create count"], "11");
  EXPECT_TRUE(Backend::ParseTime(report["time"].get<std::string>()).has_value());
  EXPECT_TRUE(nlohmann::json::accept(second));

  reporter.SetTestOutcome(TestOutcome::Succeed);
  const std::string big(size_t{100} * 1024, 'x');
  // 15 reports of 100 KiB come to 1500 KiB of messages. The current file must stay within
  // MAX_BYTES, so on the way a full one is moved aside to the .old name.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(reporter.Report(big, {}));
  EXPECT_LE(std::filesystem::file_size(reporter.Path()), Services::FileErrorReporter::MAX_BYTES);
  EXPECT_TRUE(std::filesystem::exists(reporter.Path().string() + ".old"));
}

TEST(WebImagesTest, OnlyPlainPathsUnderTheBaseAddressAreFetched) {
  TestCommon::TempDir dir;
  std::filesystem::create_directories(dir / "images" / "notice");
  std::ofstream(dir / "images" / "notice" / "season1.png", std::ios::binary) << "PNG bytes";
  std::ofstream(dir / "outside.png") << "secret";
  std::ofstream(dir / "images" / "big.png") << std::string(2048, 'b');
  // The link sits under the served folder but its target does not, so checking the address text
  // alone would let it through.
  std::filesystem::create_symlink(dir / "outside.png", dir / "images" / "link.png");
  FrameQueue queue;
  // The last argument is the size limit in bytes: the 2048 bytes of big.png are over 1024, the 9
  // of season1.png are under.
  Services::LocalWebImages images("https://img.ostrelvane.example/", dir / "images", queue.Poster(), 1024);

  auto fetch = [&](const std::string& url) {
    std::optional<Services::ImageFetch> result;
    images.Fetch(url, [&](const Services::ImageFetch& r) { result = r; });
    EXPECT_FALSE(result.has_value());
    queue.Run();
    return result.value_or(Services::ImageFetch{});
  };
  Services::ImageFetch good = fetch("https://img.ostrelvane.example/notice/season1.png");
  EXPECT_TRUE(good.ok);
  EXPECT_EQ(good.bytes, "PNG bytes");
  // The addresses fail for different reasons: another scheme, a host that merely begins with the
  // base host, parent steps in plain or percent-encoded form, a query, an empty path part, a link
  // out of the folder, size, a missing file, and no web address at all.
  for (const char* bad :
       {"http://img.ostrelvane.example/notice/season1.png",  // another scheme than the base
        "https://img.ostrelvane.example.evil.test/notice/season1.png",
        "https://img.ostrelvane.example/../outside.png",
        "https://img.ostrelvane.example/notice/../../outside.png",
        "https://img.ostrelvane.example/%2e%2e/outside.png",
        "https://img.ostrelvane.example/notice/season1.png?x=1", "https://img.ostrelvane.example//etc/passwd",
        "https://img.ostrelvane.example/link.png", "https://img.ostrelvane.example/big.png",
        "https://img.ostrelvane.example/missing.png", "file:///etc/passwd", "javascript:alert(1)", ""}) {
    Services::ImageFetch r = fetch(bad);
    EXPECT_FALSE(r.ok) << bad;
    EXPECT_TRUE(r.bytes.empty()) << bad;
  }
  images.SetTestOutcome(TestOutcome::Fail);
  EXPECT_FALSE(fetch("https://img.ostrelvane.example/notice/season1.png").ok);
}

TEST(DeviceServicesTest, IdentityAndPreferencesPersistAndOnlyWebAddressesOpen) {
  TestCommon::TempDir dir;
  std::string id;
  {
    Services::LocalDeviceServices device({dir.Path(), false, "ko-KR"});
    id = device.DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(device.SystemLanguage(), "ko-KR");
    EXPECT_FALSE(device.GetInt("AddHour").has_value());
    ASSERT_TRUE(device.SetInt("AddHour", 5));
    ASSERT_TRUE(device.SetString("name", "value"));
    EXPECT_FALSE(device.SetString("bad", std::string("\xff")));
    EXPECT_FALSE(device.GetString("bad").has_value());
    EXPECT_TRUE(device.SetInt("after", 1)) << "a refused value does not block later ones";
  }
  Services::LocalDeviceServices device({dir.Path(), false, ""});
  EXPECT_EQ(device.DeviceId(), id);
  EXPECT_EQ(device.GetInt("AddHour"), 5);
  EXPECT_EQ(device.GetString("name"), "value");
  EXPECT_EQ(device.GetInt("after"), 1);
  EXPECT_FALSE(device.GetString("AddHour").has_value()) << "a preference keeps its kind";

  EXPECT_TRUE(device.OpenUrl("https://ostrelvane.example/terms"));
  EXPECT_TRUE(device.OpenUrl("HTTP://ostrelvane.example/privacy"));
  for (const char* bad :
       {"javascript:alert(1)", "file:///etc/passwd", "https://", "http:///path", "https://a b",
        "ftp://ostrelvane.example", "intent://x", "https://ostrelvane.example/\n"}) {
    EXPECT_FALSE(device.OpenUrl(bad)) << bad;
  }
  EXPECT_EQ(device.OpenedUrls().size(), 2u);
  device.SetTestOutcome(TestOutcome::Fail);
  EXPECT_FALSE(device.OpenUrl("https://ostrelvane.example/terms"));

  EXPECT_TRUE(device.SetClipboardText("user id 1234"));
  EXPECT_EQ(device.ClipboardText(), "user id 1234");
  device.Vibrate(std::chrono::milliseconds{100});
  EXPECT_EQ(device.VibrationCount(), 1);
  EXPECT_EQ(device.LastVibration(), std::chrono::milliseconds{100});
  EXPECT_TRUE(device.IsInternetReachable());
  device.SetReachable(false);
  EXPECT_FALSE(device.IsInternetReachable());

  std::ofstream(dir / Services::LocalDeviceServices::PREFERENCES_FILE) << "{broken";
  // A fresh object reads the damaged file from disk and must answer as if nothing were stored.
  EXPECT_FALSE(Services::LocalDeviceServices({dir.Path(), false, ""}).GetInt("AddHour").has_value());
}

TEST(DeviceServicesTest, LocalesBecomeLanguageTags) {
  // The underscore becomes a hyphen and whatever follows the dot is dropped, so ko_KR.UTF-8 gives
  // ko-KR. C, POSIX and an empty name carry no language and fall back to en.
  EXPECT_EQ(Services::LanguageTagOfLocale("ko_KR.UTF-8"), "ko-KR");
  EXPECT_EQ(Services::LanguageTagOfLocale("zh_TW"), "zh-TW");
  EXPECT_EQ(Services::LanguageTagOfLocale("ja_JP.eucJP@euro"), "ja-JP");
  EXPECT_EQ(Services::LanguageTagOfLocale("C"), "en");
  EXPECT_EQ(Services::LanguageTagOfLocale("POSIX"), "en");
  EXPECT_EQ(Services::LanguageTagOfLocale(""), "en");
}

}  // namespace
}  // namespace ServicesTest
