/*
 * Feeds the client values it must refuse: extreme nesting, numbers that are not finite, seed
 * fields too large for their type, and huge grace periods. Most tests follow one pattern: store a
 * known row, attempt the bad writes, then check both the 400 answer and that the row is unchanged.
 * Seed cases build a fresh store from a copy of the real seeds with one file replaced, and expect
 * the start itself to fail. Helpers sign the player up and read the row back through the same
 * client as the writes under test.
 */
#include <fstream>
#include <limits>

#include "tests/common/BackendFixture.h"

namespace BackendTest {
namespace {

using Backend::Param;
using Backend::Result;
using nlohmann::json;

// A value nested `depth` arrays deep, built without recursing.
json Nested(int depth) {
  // Works from the inside out: for depth 2 the value goes from 1 to [1] to [[1]].
  json value = 1;
  for (int i = 0; i < depth; ++i) {
    json outer = json::array();
    // Moving matters, because copying would walk through all the levels built so far on each
    // round.
    outer.push_back(std::move(value));
    value = std::move(outer);
  }
  return value;
}

std::string NestedText(int depth) {
  // The same shape as text, so depth 2 gives "[[1]]", made without serialising a deep value.
  return std::string(static_cast<size_t>(depth), '[') + "1" + std::string(static_cast<size_t>(depth), ']');
}

class HostileInputTest : public BackendFixture {
 protected:
  // A signed-in player with a "User" row holding level 1; returns the row id.
  std::string PlayerWithRow(const std::string& id) {
    // The helper returns a value, and the ASSERT macros work only in functions returning void, so
    // failures here are recorded and the test goes on.
    EXPECT_TRUE(SignUp(id).IsSuccess());
    Result inserted = Call([&](auto cb) { Client().Insert("User", Param().Set("level", 1), cb); });
    EXPECT_TRUE(inserted.IsSuccess()) << inserted.Message();
    return inserted.InDate();
  }
  json UserRow() {
    Result read = Call([&](auto cb) { Client().GetMyData("User", cb); });
    EXPECT_TRUE(read.IsSuccess()) << read.Message();
    // With no row this returns a null value, so comparing two calls also shows a row that has
    // vanished.
    return read.Rows().empty() ? json() : read.Rows()[0];
  }

  // A fresh store seeded from assets/backend with one seed file replaced.
  Result StartWithSeed(const std::string& file, const std::string& text) {
    TestCommon::TempDir seeds;
    // The whole folder is copied before one file is overwritten; in the other order the copy would
    // stop at the file that already exists.
    std::filesystem::copy(TestCommon::AssetsDir() / "backend", seeds.Path(),
                          std::filesystem::copy_options::recursive);
    // The stream closes with this statement, so the complete text is on disk when Initialize reads
    // the seeds.
    std::ofstream(seeds / file) << text;
    auto options = Options();
    // A new number gives each case its own folder, fresh-1, fresh-2 and so on, so none opens a
    // store left by the case before.
    options.dataDir = _dir.Path() / ("fresh-" + std::to_string(++_fresh));
    options.seedDir = seeds.Path();
    _client = std::make_unique<Backend::EmbeddedClient>(options);
    return Call([&](auto cb) { Client().Initialize(GameSettings(), cb); });
  }
  int _fresh = 0;
};

TEST_F(HostileInputTest, DeeplyNestedValuesAreRefusedInEveryWriteAndNothingIsStored) {
  Start();
  const std::string row = PlayerWithRow("nester");
  const json before = UserRow();

  Param deep;
  deep.SetJson("tower", Nested(65'000));
  Param fine;
  fine.SetJson("tower", Nested(100));  // far deeper than the game writes, still taken
  // Built by moving: a copy of a value this deep would recurse as deep.
  std::vector<Backend::TransactionValue> transaction;
  // The first write is valid and only the second is too deep. If the transaction were applied
  // piece by piece, level would become 2 and the comparison with the earlier row would fail.
  transaction.push_back({"User", Param().Set("level", 2)});
  transaction.push_back({"Currency", Param()});
  transaction.back().param.SetJson("tower", Nested(65'000));

  Result insert = Call([&](auto cb) { Client().Insert("Currency", deep, cb); });
  Result update = Call([&](auto cb) { Client().Update("User", row, Client().OwnerInDate(), deep, cb); });
  Result tx = Call([&](auto cb) { Client().TransactionWrite(transaction, cb); });
  for (const Result* r : {&insert, &update, &tx}) {
    EXPECT_EQ(r->StatusCode(), "400") << r->Message();
    EXPECT_NE(r->Message().find("nested too deep"), std::string::npos) << r->Message();
  }
  EXPECT_EQ(UserRow(), before);
  EXPECT_TRUE(Call([&](auto cb) { Client().GetMyData("Currency", cb); }).Rows().empty());

  // The limit must not be set too low either: 100 levels are accepted and read back unchanged.
  ASSERT_TRUE(
      Call([&](auto cb) { Client().Update("User", row, Client().OwnerInDate(), fine, cb); }).IsSuccess());
  EXPECT_EQ(UserRow()["tower"], Nested(100));
}

TEST_F(HostileInputTest, NanAndInfinitiesAreRefusedNotStoredAsNull) {
  Start();
  const std::string row = PlayerWithRow("floater");
  const json before = UserRow();
  // The JSON library writes a number that is not finite as null, so without a refusal the stored
  // value would be lost silently.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    Param param = Param().Set("gold", bad);
    // Places the number one object further down, so looking only at the top-level columns would
    // miss it.
    Param nested = Param().Set("stats", Param().Set("speed", bad));
    const std::vector<Backend::TransactionValue> transaction{{"User", nested}};
    Result update = Call([&](auto cb) { Client().Update("User", row, Client().OwnerInDate(), param, cb); });
    Result tx = Call([&](auto cb) { Client().TransactionWrite(transaction, cb); });
    Result insert = Call([&](auto cb) { Client().Insert("Currency", param, cb); });
    for (const Result* r : {&update, &tx, &insert}) {
      EXPECT_EQ(r->StatusCode(), "400") << bad << ": " << r->Message();
      EXPECT_NE(r->Message().find("not finite"), std::string::npos) << r->Message();
    }
  }
  EXPECT_EQ(UserRow(), before);
  EXPECT_TRUE(Call([&](auto cb) { Client().GetMyData("Currency", cb); }).Rows().empty());
}

TEST_F(HostileInputTest, ASeedFileThatNestsTooDeepOrOverflowsAFieldFailsTheStartNamingIt) {
  struct Case {
    std::string file;
    std::string text;
    std::string named;  // a part of the answer's message besides the file
  };
  // 4294967297 is 2 to the power 32 plus 1. Cut to 32 bits it becomes 1, a believable value, so
  // the range has to be checked before narrowing.
  const Case cases[] = {
      {"charts.json",
       R"({"folders": [{"folderId": 1, "rows": [)" + NestedText(65'000) + "]}], \"files\": []}",
       "nested too deep"},
      {"charts.json", R"({"folders": [{"folderId": 4294967297, "rows": []}], "files": []})", "folderId"},
      {"posts.json", R"({"posts": [{"title": "t", "items": [{"rewardIdx": 4294967297, "count": 1}]}]})",
       "rewardIdx"},
      {"posts.json", R"({"posts": [{"title": "t", "items": [{"rewardIdx": 100, "count": -5}]}]})", "count"},
      {"posts.json", R"({"posts": [{"title": "t", "kind": 4294967297}]})", "kind"},
  };
  for (const auto& c : cases) {
    Result start = StartWithSeed(c.file, c.text);
    EXPECT_EQ(start.StatusCode(), "400") << c.file << " " << c.named;
    EXPECT_NE(start.Message().find(c.file), std::string::npos) << start.Message();
    // The message must name the cause as well as the file, so that whoever edits the seeds can
    // find the field.
    EXPECT_NE(start.Message().find(c.named), std::string::npos) << start.Message();
    EXPECT_FALSE(Client().IsInitialized());
  }
}

TEST_F(HostileInputTest, AnEndlessGracePeriodNeverDeletesTheAccount) {
  // The shortest period is 43,800,000 hours, or 5000 years. The longest cannot be converted to a
  // finer unit such as microseconds without overflowing, and a wrapped deadline could land in the
  // past and look due.
  for (auto period : {std::chrono::hours{24 * 365 * 5000},
                      std::chrono::hours{std::numeric_limits<int32_t>::max()}, std::chrono::hours::max()}) {
    Start();
    // The counter serves here to give each round its own account name: stayer-0, stayer-1,
    // stayer-2.
    const std::string id = "stayer-" + std::to_string(_fresh++);
    PlayerWithRow(id);
    Result withdrawn = Call([&](auto cb) { Client().Withdraw(period, cb); });
    ASSERT_TRUE(withdrawn.IsSuccess()) << period.count() << ": " << withdrawn.Message();

    Start();  // the next start purges what is due
    // Only 8760 hours pass in a round, far less than the shortest period, so the login must still
    // find the account.
    _now += std::chrono::hours{24 * 365};
    ASSERT_TRUE(Call([&](auto cb) { Client().CustomLogin(id, id, cb); }).IsSuccess()) << period.count();
    EXPECT_EQ(UserRow()["level"], 1) << "the account's rows are kept";
  }
}

}  // namespace
}  // namespace BackendTest
