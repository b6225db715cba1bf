/*
 * Runs the embedded backend's shared content through the client: charts, posts, notices, status,
 * version and realtime events. SetUp starts a store from the seed folder and signs a player up, so
 * expected counts such as three posts and three notices come from seed data. Requests go through
 * Call, which yields the answer as a Result, while callbacks outside that pattern need an explicit
 * Frame. Time comes from the fixture's clock, which a test moves by changing _now. The last test
 * replaces the fixture's client with one whose seeds are broken.
 */
#include <fstream>

#include "tests/common/BackendFixture.h"

namespace BackendTest {
namespace {

using Backend::PostType;
using Backend::Result;
using nlohmann::json;

class ContentTest : public BackendFixture {
 protected:
  // A failed ASSERT here keeps the test body from running. Sign-up leaves the player signed in,
  // which Posts relies on.
  void SetUp() override {
    Start();
    ASSERT_TRUE(SignUp("reader").IsSuccess());
  }
  // Asks the backend afresh on each call, so two calls around an action show its effect for
  // whichever player is signed in. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  json Posts() {
    Result list = Call([&](auto cb) { Client().GetPostList(PostType::Admin, 100, cb); });
    EXPECT_TRUE(list.IsSuccess()) << list.Message();
    return list.Json()["postList"];
  }
};

// Follows the ids as the game does: the folder gives the manager chart's file id, and a row of the
// manager chart gives the draw chart's.
TEST_F(ContentTest, ChartsLeadFromTheFolderToTheDrawChart) {
  Result folder = Call([&](auto cb) { Client().GetChartList(2451, cb); });
  ASSERT_TRUE(folder.IsSuccess());
  ASSERT_FALSE(folder.Rows().empty());
  const std::string managerId = folder.Rows()[0]["selectedChartFileId"];
  EXPECT_TRUE(folder.Rows()[0].contains("chartName"));

  Result manager = Call([&](auto cb) { Client().GetChartContents(managerId, cb); });
  ASSERT_TRUE(manager.IsSuccess());
  std::string drawId;
  for (const auto& row : manager.Rows()) {
    EXPECT_TRUE(row.contains("chart_name") && row.contains("file_id") && row.contains("update_date"));
    // drawId stays empty when no row has this name, and the ASSERT below stops the test before an
    // empty id is requested.
    if (row["chart_name"] == "GachaRewardProbability") drawId = row["file_id"];
  }
  ASSERT_FALSE(drawId.empty());
  Result draw = Call([&](auto cb) { Client().GetChartContents(drawId, cb); });
  ASSERT_TRUE(draw.IsSuccess());
  ASSERT_GT(draw.Rows().size(), 10u);
  for (const auto& row : draw.Rows()) {
    for (const char* key : {"idx", "reward_group", "reward_type", "reward_idx", "reward_count", "rarity"}) {
      EXPECT_TRUE(row.contains(key)) << key;
    }
  }
  // Unknown folder and file ids are errors, not successes with zero rows.
  EXPECT_EQ(Call([&](auto cb) { Client().GetChartList(9999, cb); }).StatusCode(), "404");
  EXPECT_EQ(Call([&](auto cb) { Client().GetChartContents("0", cb); }).StatusCode(), "404");
}

TEST_F(ContentTest, PostsAreListedReceivedOnceAndExpire) {
  json posts = Posts();
  ASSERT_EQ(posts.size(), 3u);
  for (const auto& post : posts) {
    for (const char* key : {"inDate", "title", "content", "expirationDate", "sentDate", "items"}) {
      EXPECT_TRUE(post.contains(key)) << key;
    }
    // The date must be readable by the backend's own parser, not merely present.
    EXPECT_TRUE(Backend::ParseTime(post["expirationDate"].get<std::string>()).has_value());
  }
  const json& welcome = posts[2];                           // newest first; the welcome post was seeded first
  EXPECT_EQ(welcome["items"][0]["item"]["reward_idx"], 1);  // the Reward table's gold row
  EXPECT_EQ(welcome["items"][0]["itemCount"], 1000);

  // A post's inDate doubles as the key for receiving it.
  const std::string key = welcome["inDate"];
  Result received = Call([&](auto cb) { Client().ReceivePost(PostType::Admin, key, cb); });
  ASSERT_TRUE(received.IsSuccess());
  EXPECT_EQ(received.Json()["items"].size(), 2u);
  // Receiving takes the post off this player's list: three before, two now.
  EXPECT_EQ(Posts().size(), 2u);
  // The same key a second time finds nothing, so the items cannot be granted twice.
  EXPECT_EQ(Call([&](auto cb) { Client().ReceivePost(PostType::Admin, key, cb); }).StatusCode(), "404");
  // posts is the snapshot from the start, and its newest entry has not been received, so the 404
  // here is due to the kind alone.
  EXPECT_EQ(Call([&](auto cb) { Client().ReceivePost(PostType::Rank, posts[0]["inDate"], cb); }).StatusCode(),
            "404")
      << "a post is received only under its own kind";

  // Another player still has every post.
  ASSERT_TRUE(SignUp("second-reader").IsSuccess());
  EXPECT_EQ(Posts().size(), 3u);
  // The maintenance compensation expires after 7 days.
  _now += std::chrono::days{8};
  // Eight days is one past the limit, so the list drops from three to two without anything being
  // received.
  EXPECT_EQ(Posts().size(), 2u);
  Result all = Call([&](auto cb) { Client().ReceiveAllPosts(PostType::Admin, cb); });
  ASSERT_TRUE(all.IsSuccess());
  // One call takes both remaining posts and returns their items together.
  EXPECT_EQ(all.Json()["items"].size(), 4u);
  EXPECT_TRUE(Posts().empty());
  // With nothing left to receive the answer is 404, not an empty success.
  EXPECT_EQ(Call([&](auto cb) { Client().ReceiveAllPosts(PostType::Admin, cb); }).StatusCode(), "404");
  // One above the 100 that Posts asks for, which is accepted.
  EXPECT_EQ(Call([&](auto cb) { Client().GetPostList(PostType::Admin, 101, cb); }).StatusCode(), "400");
}

TEST_F(ContentTest, NoticesTemporaryNoticeStatusVersionAndTime) {
  Result notices = Call([&](auto cb) { Client().GetNoticeList(cb); });
  ASSERT_TRUE(notices.IsSuccess());
  ASSERT_EQ(notices.Rows().size(), 3u);
  int publicCount = 0;
  for (const auto& row : notices.Rows()) {
    for (const char* key : {"title", "content", "postingDate", "inDate", "uuid", "author", "isPublic"}) {
      EXPECT_TRUE(row.contains(key)) << key;
    }
    // isPublic is the text "y", not a boolean; the comparison adds 0 or 1 per row.
    publicCount += row["isPublic"] == "y";
    if (row["title"] == "Season one") {
      EXPECT_EQ(row["imageKey"], "notice/season1.png");
      EXPECT_EQ(row["linkUrl"], "https://ostrelvane.example/news/season1");
    }
  }
  EXPECT_EQ(publicCount, 2);

  std::string text;
  // This callback takes plain text instead of a Result, so Call does not fit. Frame delivers it;
  // without that, text would still be empty and the parse would throw.
  Client().GetTempNotice([&](const std::string& t) { text = t; });
  Frame();
  json temp = json::parse(text);
  EXPECT_EQ(temp["isUse"], false);
  EXPECT_EQ(temp["contents"], "");

  Result time = Call([&](auto cb) { Client().GetServerTime(cb); });
  EXPECT_EQ(time.Json()["utcTime"], "2024-05-01T09:00:00.000000Z");
  EXPECT_EQ(Call([&](auto cb) { Client().GetServerStatus(cb); }).Json()["serverStatus"], "Online");
}

TEST_F(ContentTest, OperatorChangesWhileRunningRaiseRealtimeEventsOnTheNextPoll) {
  // Handlers append in call order, so comparing the whole vector checks order and number as well
  // as content.
  std::vector<std::string> seen;
  Backend::NotificationHandlers handlers;
  handlers.onAuthorize = [&](bool ok, const std::string&) { seen.push_back(ok ? "authorized" : "refused"); };
  handlers.onNewPost = [&](int32_t, const std::string& title, const std::string&, const std::string&) {
    seen.push_back("post " + title);
  };
  handlers.onNewNotice = [&](const std::string& title, const std::string&) {
    seen.push_back("notice " + title);
  };
  handlers.onNewEvent = [&](const std::string& title, const std::string&) {
    seen.push_back("event " + title);
  };
  handlers.onServerStatusChanged = [&](const std::string& status) { seen.push_back("status " + status); };
  Client().SetNotificationDisconnectHandler([&] { seen.push_back("disconnected"); });
  Client().ConnectNotification({}, handlers);
  // Connecting reports nothing by itself; the authorization arrives with the next frame.
  EXPECT_TRUE(seen.empty());
  Frame();
  EXPECT_EQ(seen, std::vector<std::string>{"authorized"});

  seen.clear();
  ASSERT_TRUE(Client()
                  .AddPost(PostType::Admin,
                           {"Hotfix gift", "Sorry!", "team", _now + std::chrono::days{3}, {{101, 50}}})
                  .IsSuccess());
  ASSERT_TRUE(Client().AddNotice({"Patch notes", "Fixed things.", "team", true, "", "", ""}).IsSuccess());
  Client().RaiseEvent("Double gold", "This weekend only");
  // Lower case is accepted, and is reported below as "Maintenance".
  ASSERT_TRUE(Client().SetServerStatus("maintenance").IsSuccess());
  EXPECT_FALSE(Client().SetServerStatus("Closed").IsSuccess()) << "the game cannot read another status";
  EXPECT_TRUE(seen.empty()) << "events arrive on the next poll";
  Frame();
  // One poll delivers all four events in the order they were raised, and the refused "Closed"
  // leaves no entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"post Hotfix gift", "notice Patch notes", "event Double gold",
                                            "status Maintenance"}));
  EXPECT_EQ(Posts()[0]["title"], "Hotfix gift");
  EXPECT_EQ(Call([&](auto cb) { Client().GetServerStatus(cb); }).Json()["serverStatus"], "Maintenance");

  ASSERT_TRUE(Client().SetLatestVersion("1.2.0", 2).IsSuccess());
  EXPECT_FALSE(Client().SetLatestVersion("1", 0).IsSuccess());
  EXPECT_FALSE(Client().SetLatestVersion("1.2.3.4.5", 0).IsSuccess());
  // One part is too few and five are too many; the refused calls leave 1.2.0 in place. The type
  // set as the number 2 comes back as text.
  EXPECT_EQ(Client().GetLatestVersion().Json(), json({{"version", "1.2.0"}, {"type", "2"}}));
  ASSERT_TRUE(Client().SetTempNotice(true, "2024-05-02T00:00:00Z,2024-05-02T02:00:00Z").IsSuccess());
  std::string text;
  Client().GetTempNotice([&](const std::string& t) { text = t; });
  Frame();
  EXPECT_EQ(json::parse(text)["contents"], "2024-05-02T00:00:00Z,2024-05-02T02:00:00Z");

  seen.clear();
  ASSERT_TRUE(Call([&](auto cb) { Client().Logout(cb); }).IsSuccess());
  // Gives the disconnect a frame to arrive in, should it come after the answer to Logout.
  Frame();
  EXPECT_EQ(seen, std::vector<std::string>{"disconnected"});
}

TEST_F(ContentTest, SeedsLoadOnceAndABrokenSeedFolderFailsTheStart) {
  Start();  // a restart does not seed again
  ASSERT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
  // A second seeding would show up as more than three posts.
  EXPECT_EQ(Posts().size(), 3u);

  TestCommon::TempDir seeds;
  std::filesystem::copy(TestCommon::AssetsDir() / "backend", seeds.Path(),
                        std::filesystem::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the broken file is fully written
  // before the client reads it. The other seed files stay as copied.
  std::ofstream(seeds / "posts.json") << R"({"posts": [{"kind": "zero", "title": 5}]})";
  auto options = Options();
  // Seeds load when a store is first created, so the existing folder would not read the broken
  // file.
  options.dataDir = _dir.Path() / "fresh";
  options.seedDir = seeds.Path();
  // Takes the fixture's client slot so that Call and Client() work on the new client.
  _client = std::make_unique<Backend::EmbeddedClient>(options);
  Result start = Call([&](auto cb) { Client().Initialize(GameSettings(), cb); });
  EXPECT_EQ(start.StatusCode(), "400");
  EXPECT_NE(start.Message().find("posts.json"), std::string::npos) << start.Message();
  EXPECT_FALSE(Client().IsInitialized());
}

}  // namespace
}  // namespace BackendTest
