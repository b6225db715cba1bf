/*
 * Learns which charts the backend has, tells by update date which of them the device already
 * holds, and loads their rows from the cache or the network. GetChartManager must report done
 * before GetChartContent starts, since the second walks the list that the first builds. Both work
 * through client callbacks that hold this object and the client by address, so the two must
 * outlive the requests. The chart list is cached after the contents, which keeps a cached update
 * date from running ahead of the cached rows.
 */
#include "network/server/BackendChart.h"

#include <charconv>

#include "core/IOProcessManager.h"
#include "platform/backend/Client.h"
#include "platform/engine/Log.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr const char* kLog = "chart";

// An integer cell becomes its decimal text, so 7 and "7" read alike. A missing key, another kind
// of value or a row that is not an object gives empty text.
std::string TextOf(const nlohmann::json& row, const char* key) {
  auto it = row.is_object() ? row.find(key) : row.end();
  if (it == row.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return it->dump();
  return {};
}

// A cell as a 32-bit integer: a JSON integer or its decimal text.
std::optional<int32_t> IntOf(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end()) return std::nullopt;
  if (it->is_number_integer()) {
    const auto v = it->get<int64_t>();
    // The range is checked in 64 bits before the cast, so 2147483648 is refused instead of
    // wrapping to a negative number.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (!it->is_string()) return std::nullopt;
  const auto& text = it->get_ref<const std::string&>();
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12" gives 12, "12a" stops at the "a", and "2147483648" sets
  // ec, so the last two give nothing.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<BackendChart::ChartType> ChartTypeOf(const std::string& name) {
  if (name == BackendChart::ChartName(BackendChart::ChartType::GachaRewardProbability))
    return BackendChart::ChartType::GachaRewardProbability;
  return std::nullopt;
}

std::string ManagerToText(const BackendChart::ChartManager& manager) {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : manager.items)
    items.push_back({{"type", static_cast<int32_t>(item.type)},
                     {"id", item.id},
                     {"updateDate", item.updateDate},
                     {"changed", item.changed}});
  return nlohmann::json{{"name", manager.name}, {"items", items}}.dump();
}

std::optional<BackendChart::ChartManager> ManagerFromText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // With exceptions turned off, broken text parses to a discarded value, which then fails the
  // is_object test.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("items") || !json["items"].is_array()) return std::nullopt;
  BackendChart::ChartManager manager;
  for (const auto& entry : json["items"]) {
    auto type = entry.is_object() ? IntOf(entry, "type") : std::nullopt;
    // 0 is the one ChartType value, so the cast below cannot make an unknown type. The stored
    // "changed" is not read back, because ApplyCachedManager goes by the update dates.
    if (!type || *type != 0) continue;
    manager.items.push_back({static_cast<BackendChart::ChartType>(*type), TextOf(entry, "id"),
                             TextOf(entry, "updateDate"), true});
  }
  return manager;
}

}  // namespace

const BackendChart::ChartItem* BackendChart::ChartManager::GetChartItem(ChartType type) const {
  for (const auto& item : items)
    if (item.type == type) return &item;
  return nullptr;
}

const char* BackendChart::ChartName(ChartType type) {
  switch (type) {
    case ChartType::GachaRewardProbability:
      return "GachaRewardProbability";
  }
  return "";
}

void BackendChart::SetChartContents(ChartType chartType, const nlohmann::json& rows) {
  if (chartType != ChartType::GachaRewardProbability) return;
  // Cleared before the array test, so an answer that is not a list leaves no rows at all rather
  // than the former ones.
  _gachaRewardProbabilityInfos.clear();
  if (!rows.is_array()) return;
  for (const auto& row : rows) {
    if (!row.is_object()) continue;
    auto idx = IntOf(row, "idx"), group = IntOf(row, "reward_group"), type = IntOf(row, "reward_type"),
         rewardIdx = IntOf(row, "reward_idx"), count = IntOf(row, "reward_count"),
         rarity = IntOf(row, "rarity");
    if (!idx || !group || !type || !rewardIdx || !count || !rarity) {
      Engine::Log::Error(kLog, "a draw chart row with a cell that is not a number is skipped: {}",
                         row.dump());
      continue;
    }
    _gachaRewardProbabilityInfos.push_back(
        {*idx, *group, static_cast<RewardType>(*type), *rewardIdx, *count, *rarity});
  }
}

void BackendChart::GetChartManager(Backend::Client& client, Failure onFailure, Done onDone) {
  client.GetChartList(
      CHART_MANAGER_FIELD_ID, [this, &client, onFailure, onDone](const Backend::Result& listed) {
        if (!listed.IsSuccess()) return onFailure(listed);
        const auto& rows = listed.Rows();
        const std::string fileId = rows.empty() ? std::string() : TextOf(rows[0], "selectedChartFileId");
        client.GetChartContents(fileId, [this, onFailure, onDone](const Backend::Result& fetched) {
          if (!fetched.IsSuccess()) return onFailure(fetched);
          for (const auto& row : fetched.Rows()) {
            const std::string id = TextOf(row, "file_id");
            auto type = ChartTypeOf(TextOf(row, "chart_name"));
            // TextOf turns a numeric 0 into "0", so both forms of that id are left out, as are
            // charts whose name has no ChartType.
            if (id == "0" || !type) continue;
            AddChartItem({*type, id, TextOf(row, "update_date"), true});
          }
          // Has to follow the loop, because it can mark just the items already added, and to
          // precede onDone, after which GetChartContent relies on the flags.
          ApplyCachedManager();
          onDone();
        });
      });
}

void BackendChart::ApplyCachedManager() {
  auto cached = ManagerFromText(IOProcessManager::Read<std::string>(CHART_MANAGER_CACHE_KEY));
  if (!cached) return;
  for (const auto& old : cached->items) {
    for (auto& item : _chartManager.items) {
      if (item.type != old.type) continue;
      // Items are added as changed, and an equal update date is what clears the flag. With no
      // cached list, or a different date, the chart is fetched.
      if (item.updateDate == old.updateDate) item.changed = false;
      break;
    }
  }
}

void BackendChart::GetChartContent(Backend::Client& client, Failure onFailure, Done onDone) {
  LoadContent(client, 0, std::move(onFailure), std::move(onDone));
}

void BackendChart::LoadContent(Backend::Client& client, size_t index, Failure onFailure, Done onDone) {
  if (index >= _chartManager.items.size()) {
    // Written after the last chart. If a fetch fails before this, the old list stays in the cache,
    // and its older update date makes a later run fetch the chart again.
    IOProcessManager::Write(CHART_MANAGER_CACHE_KEY, ManagerToText(_chartManager));
    return onDone();
  }
  // A copy, because the callback below still needs the item after this call has returned.
  const ChartItem item = _chartManager.items[index];
  const std::string key = ChartName(item.type);
  if (!item.changed) {
    auto rows = nlohmann::json::parse(IOProcessManager::Read<std::string>(key), nullptr, false);
    if (rows.is_array()) {
      SetChartContents(item.type, rows);
      return LoadContent(client, index + 1, std::move(onFailure), std::move(onDone));
    }
    Engine::Log::Warning(kLog, "the cached chart {} is missing or unreadable; it is fetched again", key);
  }
  client.GetChartContents(item.id,
                          [this, &client, index, item, key, onFailure, onDone](const Backend::Result& r) {
                            if (!r.IsSuccess()) return onFailure(r);
                            SetChartContents(item.type, r.Rows());
                            IOProcessManager::Write(key, r.Rows().dump());
                            LoadContent(client, index + 1, onFailure, onDone);
                          });
}

}  // namespace Ostrelvane::Network::BackendServer
