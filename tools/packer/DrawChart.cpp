/*
 * Checks the draw groups behind special-grade boxes for repeated equipment types, entries that are
 * no equipment, and a missing weapon. The chart's rows are reached by following ids through the
 * seed, starting from a fixed folder, while the groups come from the shop tables. Chart rows of
 * those groups are recorded by group and type, which shows a repeat at once; the missing weapons
 * are looked for after the last row, when the record is complete.
 */
#include "tools/packer/DrawChart.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "platform/tabledb/Schema.h"
#include "tables/EquipmentKinds.h"
#include "tables/ShopReward.h"
#include "tables/ShopSupply.h"

namespace Ostrelvane::Packer {
namespace {

using nlohmann::json;
using namespace BGData;

constexpr std::string_view SEED = "charts";
constexpr int64_t CHART_FOLDER = 2451;
constexpr std::string_view DRAW_CHART = "GachaRewardProbability";

// The game reads chart values that are integers or integer text.
std::optional<int64_t> Number(const json& row, const char* key) {
  if (!row.is_object() || !row.contains(key)) return std::nullopt;
  const json& value = row[key];
  if (value.is_number_integer()) return value.get<int64_t>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int64_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the number: "12" gives 12, while "12a", " 12", "+12" and an empty text
  // give nullopt.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::string Text(const json& row, const char* key) {
  return row.is_object() && row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : "";
}

// Needs seed["files"] to exist and be an array, which DrawRows tests before calling. The pointer
// is good as long as the seed lives and is not changed.
const json* FileRows(const json& seed, const std::string& fileId) {
  // By reference: the answer points into the seed.
  for (const json& file : seed["files"]) {
    if (Text(file, "fileId") == fileId && file.contains("rows") && file["rows"].is_array())
      return &file["rows"];
  }
  return nullptr;
}

// As the game finds it: the chart folder names the chart manager, which names the draw chart.
const json* DrawRows(const json& seed) {
  if (!seed.is_object() || !seed.contains("folders") || !seed["folders"].is_array() ||
      !seed.contains("files") || !seed["files"].is_array())
    return nullptr;
  for (const json& folder : seed["folders"]) {
    // A folder without a readable folderId gives nullopt, which compares unequal to the number, so
    // it is passed over.
    if (Number(folder, "folderId") != CHART_FOLDER || !folder.contains("rows") || !folder["rows"].is_array())
      continue;
    for (const json& manager : folder["rows"]) {
      const json* charts = FileRows(seed, Text(manager, "selectedChartFileId"));
      if (charts == nullptr) continue;
      for (const json& chart : *charts) {
        // The first chart of that name decides: if its file is not in the seed, null is returned
        // and no further folder is tried.
        if (Text(chart, "chart_name") == DRAW_CHART) return FileRows(seed, Text(chart, "file_id"));
      }
    }
  }
  return nullptr;
}

std::set<int64_t> SpecialGroups() {
  std::set<int64_t> groups;
  ShopSupply::ForEachEntity([&](ShopSupply& box) {
    if (box.category() == ShopSupplyCategoryType::SpecialSuppliesEvent) groups.insert(box.reward_group());
  });
  ShopReward::ForEachEntity([&](ShopReward& reward) {
    // For this reward type, reward_idx holds the group the box draws from. The set folds groups
    // that several boxes or rewards name.
    if (reward.reward_type() == RewardType::REWARD_S_CLASS_BOX) groups.insert(reward.reward_idx());
  });
  return groups;
}

}  // namespace

void CheckDrawChart(std::string_view chartsSeed, std::vector<Issue>& issues) {
  const json seed = json::parse(chartsSeed, nullptr, /*allow_exceptions=*/false);
  if (seed.is_discarded()) {
    issues.push_back({std::string(SEED), -1, {}, {}, "the seed is no JSON"});
    return;
  }
  const json* rows = DrawRows(seed);
  if (rows == nullptr) {
    issues.push_back({std::string(SEED),
                      -1,
                      {},
                      {},
                      fmt::format("folder {} names no {} chart", CHART_FOLDER, DRAW_CHART)});
    return;
  }
  const std::set<int64_t> special = SpecialGroups();
  // group -> reward type -> the idx of the first row listing it
  std::map<int64_t, std::map<RewardType, int64_t>> listed;
  for (const json& row : *rows) {
    const auto idx = Number(row, "idx");
    const auto group = Number(row, "reward_group");
    const auto type = Number(row, "reward_type");
    // Rows of other groups, and rows where one of the three numbers cannot be read, are passed
    // over.
    if (!idx || !group || !type || !special.contains(*group)) continue;
    const auto reward = static_cast<RewardType>(*type);
    const EquipmentKind* kind = EquipmentKindOf(reward);
    const std::string name =
        kind != nullptr ? std::string(kind->table) : fmt::format("reward_type {}", *type);
    if (kind == nullptr) {
      issues.push_back({std::string(SEED),
                        -1,
                        {},
                        {},
                        fmt::format("draw row {}: the special-grade group {} lists {}, no equipment", *idx,
                                    *group, name)});
      continue;
    }
    // try_emplace leaves an existing entry alone, so with rows 10, 14 and 15 listing the same type
    // in one group, 14 and 15 are each reported against row 10.
    auto [first, added] = listed[*group].try_emplace(reward, *idx);
    if (!added) {
      issues.push_back(
          {std::string(SEED),
           -1,
           {},
           {},
           fmt::format("draw row {}: the special-grade group {} already lists a piece of {} (row "
                       "{}); it shows one piece per type",
                       *idx, *group, name, first->second)});
    }
  }
  for (const int64_t group : special) {
    // operator[] makes an empty entry for a group that has no chart rows, so such a group is
    // reported here too.
    if (!listed[group].contains(RewardType::REWARD_WEAPON)) {
      issues.push_back(
          {std::string(SEED),
           -1,
           {},
           {},
           fmt::format("the special-grade group {} lists no weapon, which its contents open on", group)});
    }
  }
}

}  // namespace Ostrelvane::Packer
