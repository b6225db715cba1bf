// The packer's check of the backend's draw chart, on the real seed and on damaged copies of it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/tabledb/Database.h"
#include "platform/tabledb/Pack.h"
#include "tables/Tables.h"
#include "tests/common/TempDir.h"
#include "tools/packer/DrawChart.h"

namespace {

using nlohmann::json;
using Ostrelvane::Packer::CheckDrawChart;
using Ostrelvane::Packer::Issue;

// Returns a reference into the seed, so that rows added or changed through it alter the seed
// itself. If the chart is absent, the test is marked as failed and the seed is returned only so
// that there is something to refer to.
json& DrawRows(json& seed) {
  for (json& file : seed["files"]) {
    if (file["fileId"] == "24511") return file["rows"];
  }
  ADD_FAILURE() << "no draw chart file 24511";
  return seed;
}

// Puts one issue on each line, which lets a test search the whole text for a message and print it
// when a check fails.
std::string Joined(const std::vector<Issue>& issues) {
  std::string out;
  for (const Issue& issue : issues) out += issue.ToString() + "\n";
  return out;
}

class DrawChartCheck : public ::testing::Test {
 protected:
  // Also called from inside a test to get an undamaged seed back. The parse throws if the file is
  // missing or malformed, which fails the test.
  void SetUp() override {
    ASSERT_TRUE(TableDb::Pack::LoadComplete(TableDb::Database::Default(), TestCommon::PackPath()).Ok());
    std::ifstream in(TestCommon::AssetsDir() / "backend" / "charts.json");
    _seed = json::parse(in);
  }

  json _seed;
};

// The unchanged seed must give no issue; otherwise the cases below could not put their messages
// down to the damage they do.
TEST_F(DrawChartCheck, TheSeedListsOnePiecePerTypeInTheSpecialGradeGroup) {
  std::vector<Issue> issues;
  CheckDrawChart(_seed.dump(), issues);
  EXPECT_TRUE(issues.empty()) << Joined(issues);
}

TEST_F(DrawChartCheck, RefusesWhatTheContentsPopupCannotShow) {
  // Each case damages its own copy of the seed and names a piece of text that must appear among
  // the issues. Other issues may appear too, since the text is searched and not compared as a
  // whole.
  struct Case {
    const char* what;
    std::function<void(json& seed)> damage;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a second weapon in group 5",
       [](json& seed) {
         DrawRows(seed).push_back({{"idx", 900},
                                   {"reward_group", 5},
                                   {"reward_type", 2000},
                                   {"reward_idx", 300102},
                                   {"reward_count", 1},
                                   {"rarity", 0}});
       },
       "draw row 900: the special-grade group 5 already lists a piece of ItemWeapon (row 154)"},
      {"the type as numeric text counts the same",
       [](json& seed) {
         // The index, group and type are strings here, so the check must read "5" and "2004" as
         // the numbers 5 and 2004 to notice the second pair of boots.
         DrawRows(seed).push_back({{"idx", "901"},
                                   {"reward_group", "5"},
                                   {"reward_type", "2004"},
                                   {"reward_idx", 350102},
                                   {"reward_count", 1},
                                   {"rarity", 0}});
       },
       "draw row 901: the special-grade group 5 already lists a piece of ItemBoots"},
      {"no weapon in group 5",
       [](json& seed) {
         json& rows = DrawRows(seed);
         for (json& row : rows) {
           // The weapons are moved to group 1 instead of being deleted, so the rows stay otherwise
           // intact and group 5 lacks nothing but its weapon. The comparison matches JSON numbers
           // only; a group stored as "5" would not equal 5.
           if (row["reward_group"] == 5 && row["reward_type"] == 2000) row["reward_group"] = 1;
         }
       },
       "the special-grade group 5 lists no weapon"},
      {"a currency in group 5",
       [](json& seed) {
         // The row is well formed, but its type 2 is no equipment, and that alone is what the
         // check must refuse in this group.
         DrawRows(seed).push_back({{"idx", 902},
                                   {"reward_group", 5},
                                   {"reward_type", 2},
                                   {"reward_idx", 0},
                                   {"reward_count", 1},
                                   {"rarity", 0}});
       },
       "draw row 902: the special-grade group 5 lists reward_type 2, no equipment"},
      {"no draw chart", [](json& seed) { seed["folders"] = json::array(); },
       "folder 2451 names no GachaRewardProbability chart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the file again, so the damage of one case does not carry over into the next.
    SetUp();
    c.damage(_seed);
    std::vector<Issue> issues;
    CheckDrawChart(_seed.dump(), issues);
    EXPECT_NE(Joined(issues).find(c.expected), std::string::npos) << Joined(issues);
  }
  // Several weapons are fine in an ordinary group.
  SetUp();
  // The same weapon that was refused in group 5 is accepted in group 1, which shows that the limit
  // of one piece per type belongs to the special-grade group.
  DrawRows(_seed).push_back({{"idx", 903},
                             {"reward_group", 1},
                             {"reward_type", 2000},
                             {"reward_idx", 300102},
                             {"reward_count", 1},
                             {"rarity", 0}});
  std::vector<Issue> issues;
  CheckDrawChart(_seed.dump(), issues);
  EXPECT_TRUE(issues.empty()) << Joined(issues);
  // The text breaks off inside an array. It must come back as one issue instead of an exception;
  // the list was empty before this call, so the count covers this call alone.
  CheckDrawChart("{\"folders\": [", issues);
  ASSERT_EQ(issues.size(), 1U);
  EXPECT_EQ(issues[0].ToString(), "charts: the seed is no JSON");
}

}  // namespace
