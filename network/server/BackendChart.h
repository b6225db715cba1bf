#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tables/RewardType.h"

namespace Backend {
class Client;
class Result;
}  // namespace Backend

namespace Ostrelvane::Network::BackendServer {

// The charts the backend publishes and their cache on the device: the chart manager (which
// charts exist, with file ids and update dates) and the draw-probability rows.
class BackendChart {
 public:
  static constexpr int32_t CHART_MANAGER_FIELD_ID = 2451;
  static constexpr const char* CHART_MANAGER_CACHE_KEY = "ChartManager";

  enum class ChartType : int32_t { GachaRewardProbability = 0 };

  struct ChartItem {
    ChartType type = ChartType::GachaRewardProbability;
    std::string id;
    std::string updateDate;
    bool changed = true;
  };

  struct ChartManager {
    std::string name;
    std::vector<ChartItem> items;
    [[nodiscard]] const ChartItem* GetChartItem(ChartType type) const;
  };

  struct GachaRewardProbabilityInfo {
    int32_t idx = 0;
    int32_t reward_group = 0;
    RewardType reward_type{};
    int32_t reward_idx = 0;
    int32_t reward_count = 0;
    int32_t rarity = 0;
  };

  using Failure = std::function<void(const Backend::Result&)>;
  using Done = std::function<void()>;

  [[nodiscard]] const ChartManager& chartManager() const noexcept { return _chartManager; }
  [[nodiscard]] const std::vector<GachaRewardProbabilityInfo>& gachaRewardProbabilityInfos() const noexcept {
    return _gachaRewardProbabilityInfos;
  }
  [[nodiscard]] const std::vector<ChartItem>& GetChartItems() const noexcept { return _chartManager.items; }
  void AddChartItem(ChartItem item) { _chartManager.items.push_back(std::move(item)); }
  [[nodiscard]] const ChartItem* GetChartItem(ChartType type) const {
    return _chartManager.GetChartItem(type);
  }
  // Replaces the rows of the chart; a row whose cells are not numbers or numeric text is skipped
  // (logged).
  void SetChartContents(ChartType chartType, const nlohmann::json& rows);

  // The folder listing, then the chart manager; marks unchanged the charts whose cached update
  // date is the same. Exactly one of the two callbacks is called.
  void GetChartManager(Backend::Client& client, Failure onFailure, Done onDone);
  // Each chart from the cache when unchanged and readable, else fetched and cached; then caches
  // the chart manager. A failure caches nothing more. Exactly one of the two callbacks is called.
  void GetChartContent(Backend::Client& client, Failure onFailure, Done onDone);

  [[nodiscard]] static const char* ChartName(ChartType type);

 private:
  void LoadContent(Backend::Client& client, size_t index, Failure onFailure, Done onDone);
  void ApplyCachedManager();

  ChartManager _chartManager;
  std::vector<GachaRewardProbabilityInfo> _gachaRewardProbabilityInfos;
};

}  // namespace Ostrelvane::Network::BackendServer
