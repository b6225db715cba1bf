/*
 * Tests how BackendChart loads the draw chart and when it trusts its local cache. Loading has two
 * steps in a fixed order: GetChartManager reads the list of charts with their file ids and update
 * dates, then GetChartContent takes the rows from the cache or the backend. The tests publish new
 * chart files on the embedded backend, load with a fresh BackendChart and tell from the row count
 * which source served. The cache lives in IOProcessManager and outlasts the chart objects, which
 * is what links one load to the next within a test.
 */
#include <gtest/gtest.h>

#include "core/IOProcessManager.h"
#include "network/server/BackendChart.h"
#include "tests/network/Fixture.h"

namespace NetworkTest {
namespace {

using Ostrelvane::IOProcessManager;
using Ostrelvane::Network::BackendServer::BackendChart;

class ChartTest : public NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    // Cached charts go through IOProcessManager, so it needs a folder before the first load; this
    // one lies under the test's own directory.
    ASSERT_TRUE(IOProcessManager::Configure(dir.Path() / "save", "chart-test-secret"));
    Start(false);
    bool ok = false;
    Backend().GuestLogin([&](const Backend::Result& r) { ok = r.IsSuccess(); });
    driver->Step();
    ASSERT_TRUE(ok);
  }

  // A fresh chart object through both loading steps; false when a step failed.
  bool Load(BackendChart& chart) {
    // Unset means no answer yet, false a failure and true success. Comparing with true therefore
    // makes a step that never answered within its 10 frames count as failed.
    std::optional<bool> managed, loaded;
    chart.GetChartManager(
        Backend(), [&](const Backend::Result&) { managed = false; }, [&] { managed = true; });
    driver->StepUntil([&] { return managed.has_value(); }, 10);
    if (managed != true) return false;
    chart.GetChartContent(
        Backend(), [&](const Backend::Result&) { loaded = false; }, [&] { loaded = true; });
    driver->StepUntil([&] { return loaded.has_value(); }, 10);
    return loaded == true;
  }

  // Replaces the whole chart list with a single entry. Rows and dates are published separately, so
  // a test can change one without the other.
  void PublishManager(const std::string& fileId, const std::string& date) {
    ASSERT_TRUE(Backend()
                    .SetChartFile("24510", nlohmann::json::array({{{"chart_name", "GachaRewardProbability"},
                                                                   {"file_id", fileId},
                                                                   {"update_date", date}}}))
                    .IsSuccess());
  }
  void PublishDraw(const std::string& fileId, const nlohmann::json& rows) {
    ASSERT_TRUE(Backend().SetChartFile(fileId, rows).IsSuccess());
  }

  // Three cells are text and three are numbers, so one row covers both forms; Row(1) has the idx
  // "1", which must be read as 1.
  static nlohmann::json Row(int32_t idx) {
    // Cells as numeric text, as an operator's sheet may publish them.
    return {{"idx", std::to_string(idx)}, {"reward_group", 9}, {"reward_type", "2000"},
            {"reward_idx", 300100},       {"reward_count", 1}, {"rarity", "50"}};
  }
};

TEST_F(ChartTest, CachedRowsServeUntilTheUpdateDateChanges) {
  BackendChart first;
  ASSERT_TRUE(Load(first));
  const size_t seeded = first.gachaRewardProbabilityInfos().size();
  ASSERT_GT(seeded, 0u);
  ASSERT_NE(first.GetChartItem(BackendChart::ChartType::GachaRewardProbability), nullptr);
  // Two entries are cached: the chart list, which holds the dates, and the rows under the chart's
  // own name.
  EXPECT_FALSE(IOProcessManager::Read<std::string>("ChartManager").empty());
  EXPECT_FALSE(IOProcessManager::Read<std::string>("GachaRewardProbability").empty());

  // Same date: the cache serves although the backend's draw chart changed.
  PublishDraw("24511", nlohmann::json::array({Row(1)}));
  BackendChart second;
  ASSERT_TRUE(Load(second));
  EXPECT_FALSE(second.GetChartItem(BackendChart::ChartType::GachaRewardProbability)->changed);
  // The backend now holds one row, so getting the seeded count again shows that the rows came from
  // the cache.
  EXPECT_EQ(second.gachaRewardProbabilityInfos().size(), seeded);

  // A new date refetches; numeric text cells are read.
  PublishManager("24511", "2025-01-01T00:00:00.000000Z");
  BackendChart third;
  ASSERT_TRUE(Load(third));
  ASSERT_EQ(third.gachaRewardProbabilityInfos().size(), 1u);
  const auto& row = third.gachaRewardProbabilityInfos()[0];
  EXPECT_EQ(row.idx, 1);
  EXPECT_EQ(row.reward_group, 9);
  EXPECT_EQ(static_cast<int32_t>(row.reward_type), 2000);
  EXPECT_EQ(row.rarity, 50);
}

// The update date stays the same here, so an intact cache would be served; only the unreadable
// text forces the fetch.
TEST_F(ChartTest, DamagedCacheIsFetchedAgain) {
  BackendChart first;
  ASSERT_TRUE(Load(first));
  PublishDraw("24511", nlohmann::json::array({Row(1), Row(2)}));
  // JSON cut off in the middle, which cannot be parsed.
  ASSERT_TRUE(IOProcessManager::Write("GachaRewardProbability", std::string("[{\"idx\": ")));
  BackendChart second;
  ASSERT_TRUE(Load(second));
  // Two rows exist only in the newly published file, so this count proves the fetch.
  EXPECT_EQ(second.gachaRewardProbabilityInfos().size(), 2u);
}

TEST_F(ChartTest, FileIdZeroGivesNoRowsAndFailedFetchCachesNothing) {
  PublishManager("0", "2024-03-01T00:00:00.000000Z");
  BackendChart none;
  ASSERT_TRUE(Load(none));
  // A file id of "0" counts as having no file: the chart gets no item, yet both loading steps
  // succeed.
  EXPECT_TRUE(none.GetChartItems().empty());
  EXPECT_TRUE(none.gachaRewardProbabilityInfos().empty());

  PublishManager("24511", "2024-03-01T00:00:00.000000Z");
  IOProcessManager::Reset();
  // A new folder drops what the first half may have cached, so the empty reads at the end speak
  // for the failed load alone.
  ASSERT_TRUE(IOProcessManager::Configure(dir.Path() / "save2", "chart-test-secret"));
  BackendChart failing;
  std::optional<bool> managed, loaded;
  failing.GetChartManager(
      Backend(), [&](const Backend::Result&) { managed = false; }, [&] { managed = true; });
  // The steps are run by hand instead of through Load, because the fault has to be placed after
  // the list was fetched.
  driver->Step(2);
  ASSERT_EQ(managed, true);
  Backend().Faults().Inject(Backend::Operation::ChartContents, Backend::FaultKind::ServerError);
  failing.GetChartContent(
      Backend(), [&](const Backend::Result&) { loaded = false; }, [&] { loaded = true; });
  driver->Step(2);
  EXPECT_EQ(loaded, false);
  // The list itself was fetched without error but is not cached either. Storing its date without
  // the rows would make the chart look unchanged on the next load.
  EXPECT_TRUE(IOProcessManager::Read<std::string>("ChartManager").empty());
  EXPECT_TRUE(IOProcessManager::Read<std::string>("GachaRewardProbability").empty());
}

// Feeds rows straight into SetChartContents, which needs no backend, login or cache.
TEST(ChartContents, OtherTypesAndBadCells) {
  BackendChart chart;
  chart.SetChartContents(BackendChart::ChartType::GachaRewardProbability,
                         nlohmann::json::array({{{"idx", 1},
                                                 {"reward_group", 1},
                                                 {"reward_type", 2000},
                                                 {"reward_idx", 3},
                                                 {"reward_count", 1},
                                                 {"rarity", 10}},
                                                {{"idx", "x"},
                                                 {"reward_group", 1},
                                                 {"reward_type", 2000},
                                                 {"reward_idx", 3},
                                                 {"reward_count", 1},
                                                 {"rarity", 10}}}));
  // The idx "x" is text but not a number, so only the first of the two rows is kept and the load
  // goes on.
  EXPECT_EQ(chart.gachaRewardProbabilityInfos().size(), 1u) << "a row with a bad cell is skipped";
  chart.SetChartContents(static_cast<BackendChart::ChartType>(1), nlohmann::json::array());
  // Contents given under another chart type must leave the draw rows alone, so the one good row is
  // still there.
  EXPECT_EQ(chart.gachaRewardProbabilityInfos().size(), 1u);
}

}  // namespace
}  // namespace NetworkTest
