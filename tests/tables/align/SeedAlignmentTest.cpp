// The backend's seed data against the tables: the supply boxes draw from groups of the draw
// chart, and the operator's posts name their attachments by Reward rows. The seeds go through the
// real seed loader into a store and are read back in the shape the game reads them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/Admin.h"
#include "platform/backend/Database.h"
#include "platform/tabledb/Database.h"
#include "tables/Currency.h"
#include "tables/EquipmentKinds.h"
#include "tables/ItemAmulet.h"
#include "tables/ItemArmor.h"
#include "tables/ItemBelt.h"
#include "tables/ItemBoots.h"
#include "tables/ItemGlove.h"
#include "tables/ItemWeapon.h"
#include "tables/Reward.h"
#include "tables/ShopReward.h"
#include "tables/ShopSupply.h"
#include "tests/common/TempDir.h"

namespace {

using namespace Ostrelvane::BGData;
using nlohmann::json;

using Faults = std::vector<std::string>;

// The game reads chart values that are numbers or numeric text.
std::optional<int64_t> Number(const json& row, const char* key) {
  const json value = row.value(key, json());
  if (value.is_number_integer()) return value.get<int64_t>();
  if (!value.is_string()) return std::nullopt;
  try {
    size_t used = 0;
    const int64_t number = std::stoll(value.get<std::string>(), &used);
    return used == value.get<std::string>().size() ? std::optional(number) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The grade of every item row, by the reward type that grants the item and its idx.
using ItemGrades = std::map<RewardType, std::map<int64_t, ItemGrade>>;

template <typename Row>
void AddItems(ItemGrades& items) {
  auto& kind = items[EquipmentKindOf(Row::ITEM_TYPE)->reward];
  Row::ForEachEntity([&](Row& row) { kind.emplace(row.idx(), row.grade()); });
}

ItemGrades Items() {
  ItemGrades items;
  AddItems<ItemWeapon>(items);
  AddItems<ItemArmor>(items);
  AddItems<ItemAmulet>(items);
  AddItems<ItemBelt>(items);
  AddItems<ItemGlove>(items);
  AddItems<ItemBoots>(items);
  return items;
}

// The draw groups the tables name: each box's normal and guarantee lists, and the groups that
// the S-class box rewards draw from. The guarantee groups are marked.
std::map<int64_t, bool> UsedGroups() {
  std::map<int64_t, bool> groups;
  ShopSupply::ForEachEntity([&](ShopSupply& box) {
    groups.try_emplace(box.reward_group(), false);
    for (int32_t group :
         {box.confirm_reward_group_01(), box.confirm_reward_group_02(), box.confirm_reward_group_03()}) {
      if (group > 0) groups[group] = true;
    }
  });
  ShopReward::ForEachEntity([&](ShopReward& reward) {
    if (reward.reward_type() == RewardType::REWARD_S_CLASS_BOX)
      groups.try_emplace(reward.reward_idx(), false);
  });
  return groups;
}

// What keeps a draw from paying out as the tables mean it: a group a box draws from without rows
// (the draw fails) or one that no box draws from, a row that is not one item of a real row (the
// draw fails), a weight that is not positive, weights that do not add up to 100.00 % (the odds
// popup shows each weight as hundredths of a percent), and a guarantee that can give rare or less.
Faults DrawChartFaults(const json& rows) {
  Faults faults;
  const ItemGrades items = Items();
  const std::map<int64_t, bool> used = UsedGroups();
  std::map<int64_t, int64_t> weights;
  std::set<int64_t> idxes;
  for (const json& row : rows) {
    const auto idx = Number(row, "idx");
    const auto group = Number(row, "reward_group");
    const auto type = Number(row, "reward_type");
    const auto item = Number(row, "reward_idx");
    const auto rarity = Number(row, "rarity");
    if (!idx || !group || !type || !item || !rarity || !Number(row, "reward_count")) {
      faults.push_back(fmt::format("draw row {}: a value is missing or no number", row.dump()));
      continue;
    }
    const std::string place = fmt::format("draw row {} (group {})", *idx, *group);
    if (!idxes.insert(*idx).second) faults.push_back(place + ": a second row of this idx");
    if (!used.contains(*group)) faults.push_back(place + ": no supply box draws from this group");
    weights[*group] += *rarity;
    if (*rarity <= 0) faults.push_back(fmt::format("{}: a weight of {}", place, *rarity));
    const auto reward = static_cast<RewardType>(*type);
    const EquipmentKind* kind = EquipmentKindOf(reward);
    auto kindItems = items.find(reward);
    if (kind == nullptr || kindItems == items.end()) {
      faults.push_back(fmt::format("{}: reward_type {} is no equipment", place, *type));
      continue;
    }
    auto grade = kindItems->second.find(*item);
    if (grade == kindItems->second.end()) {
      faults.push_back(fmt::format("{}: reward_idx {} names no {} row", place, *item, kind->table));
    } else if (used.contains(*group) && used.at(*group) && grade->second <= ItemGrade::rare) {
      faults.push_back(fmt::format("{}: the guarantee gives {} of grade {}", place, *item,
                                   TableDb::EnumName(grade->second)));
    }
  }
  for (const auto& [group, guarantee] : used) {
    auto sum = weights.find(group);
    if (sum == weights.end()) {
      faults.push_back(fmt::format("group {}: a supply box draws from it, but it has no rows", group));
    } else if (sum->second != 10000) {
      faults.push_back(fmt::format("group {}: the weights add up to {}, not 10000", group, sum->second));
    }
  }
  return faults;
}

// What keeps a post from granting what it says: an attachment that names no Reward row (it grants
// nothing), a Reward row that grants no currency the game holds (mail grants currencies only), an
// attachment of no positive count, and a post without attachments (it cannot be received).
Faults PostFaults(const json& posts) {
  Faults faults;
  std::set<RewardType> currencies;
  Currency::ForEachEntity([&](Currency& c) {
    if (c.reward_type() != RewardType::NONE) currencies.insert(c.reward_type());
  });
  for (const json& post : posts) {
    const std::string title = post.value("title", "");
    const json items = post.value("items", json::array());
    if (items.empty()) faults.push_back(fmt::format("post \"{}\": no attachment", title));
    for (const json& item : items) {
      const auto idx = Number(item.value("item", json::object()), "reward_idx");
      const auto count = Number(item, "itemCount");
      if (!idx || !count) {
        faults.push_back(fmt::format("post \"{}\": attachment {} is malformed", title, item.dump()));
        continue;
      }
      const std::string place = fmt::format("post \"{}\", attachment {}", title, *idx);
      // The first row of a number is the one the mail readers take.
      const Reward* row = Reward::FindEntity([&](Reward& r) { return r.idx() == *idx; });
      if (row == nullptr) {
        faults.push_back(place + ": names no Reward row");
      } else if (row->reward_type() != RewardType::REWARD_NOTICE &&
                 !currencies.contains(row->reward_type())) {
        faults.push_back(
            fmt::format("{}: {} grants no currency", place, TableDb::EnumName(row->reward_type())));
      }
      if (*count <= 0) faults.push_back(fmt::format("{}: a count of {}", place, *count));
    }
  }
  return faults;
}

std::string Joined(const Faults& faults) {
  std::string out;
  for (const std::string& fault : faults) out += fault + "\n";
  return out;
}

class SeedAlignment : public ::testing::Test {
 protected:
  void SetUp() override {
    const TableDb::LoadResult loaded = TableDb::Database::Default().LoadFile(TestCommon::PackPath());
    ASSERT_TRUE(loaded.Ok()) << TestCommon::PackPath() << ": " << loaded.Error();
    std::string error;
    _db = Backend::Database::Open(_dir / "store.db", Backend::Durability::Normal, std::chrono::seconds{5},
                                  error);
    ASSERT_NE(_db, nullptr) << error;
    const Backend::Result seeded = Backend::Admin::LoadSeeds(*_db, TestCommon::AssetsDir() / "backend", _now);
    ASSERT_TRUE(seeded.IsSuccess()) << seeded.Message();
  }

  // As the game finds it: the chart folder names the chart manager, which names the draw chart.
  json DrawChart() {
    const Backend::Result folder = _db->ChartFolder(CHART_FOLDER);
    EXPECT_TRUE(folder.IsSuccess()) << folder.Message();
    if (!folder.IsSuccess() || folder.Rows().empty()) return json::array();
    const Backend::Result manager = _db->ChartFile(folder.Rows()[0].value("selectedChartFileId", ""));
    EXPECT_TRUE(manager.IsSuccess()) << manager.Message();
    if (!manager.IsSuccess()) return json::array();
    for (const json& chart : manager.Rows()) {
      if (chart.value("chart_name", "") != "GachaRewardProbability") continue;
      const Backend::Result draw = _db->ChartFile(chart.value("file_id", ""));
      EXPECT_TRUE(draw.IsSuccess()) << draw.Message();
      return draw.IsSuccess() ? draw.Rows() : json::array();
    }
    ADD_FAILURE() << "the chart manager lists no GachaRewardProbability chart";
    return json::array();
  }

  // The administrator posts as a new player lists them.
  json Posts() {
    const Backend::Result list = _db->ListPosts(ADMIN_POSTS, "new-player", _now, 100);
    EXPECT_TRUE(list.IsSuccess()) << list.Message();
    return list.IsSuccess() ? list.Json().value("postList", json::array()) : json::array();
  }

  static constexpr int32_t CHART_FOLDER = 2451;
  static constexpr int32_t ADMIN_POSTS = 0;
  TestCommon::TempDir _dir;
  Backend::TimePoint _now = *Backend::ParseTime("2024-05-01T09:00:00.000000Z");
  std::unique_ptr<Backend::Database> _db;
};

TEST_F(SeedAlignment, TheSeedsNameRowsOfTheTables) {
  const json chart = DrawChart();
  ASSERT_FALSE(chart.empty());
  const Faults chartFaults = DrawChartFaults(chart);
  EXPECT_TRUE(chartFaults.empty()) << Joined(chartFaults);
  const json posts = Posts();
  ASSERT_FALSE(posts.empty());
  const Faults postFaults = PostFaults(posts);
  EXPECT_TRUE(postFaults.empty()) << Joined(postFaults);
}

TEST_F(SeedAlignment, DriftIsFoundWhereItIs) {
  struct Case {
    const char* what;
    std::function<void(json& chart, json& posts)> damage;
    std::string expected;  // one of the faults
  };
  const std::vector<Case> cases = {
      {"a row of a group no box draws from", [](json& chart, json&) { chart[0]["reward_group"] = 11; },
       "draw row 1 (group 11): no supply box draws from this group"},
      {"a group a box draws from left without rows",
       [](json& chart, json&) {
         json kept = json::array();
         for (const json& row : chart) {
           if (row["reward_group"] != 15) kept.push_back(row);
         }
         chart = kept;
       },
       "group 15: a supply box draws from it, but it has no rows"},
      {"an item idx of the old placeholder scheme", [](json& chart, json&) { chart[0]["reward_idx"] = 100; },
       "draw row 1 (group 1): reward_idx 100 names no ItemWeapon row"},
      {"an idx of another kind's table",
       [](json& chart, json&) {
         chart[0]["reward_type"] = static_cast<int>(RewardType::REWARD_BELT);
         chart[0]["reward_idx"] = 320100;  // an amulet
       },
       "draw row 1 (group 1): reward_idx 320100 names no ItemBelt row"},
      {"a currency in the draw",
       [](json& chart, json&) { chart[0]["reward_type"] = static_cast<int>(RewardType::REWARD_GEM); },
       "draw row 1 (group 1): reward_type 3 is no equipment"},
      {"odds that do not add up",
       [](json& chart, json&) { chart[0]["rarity"] = chart[0]["rarity"].get<int>() + 1; },
       "group 1: the weights add up to 10001, not 10000"},
      {"a guarantee that gives a rare item",
       [](json& chart, json&) {
         for (json& row : chart) {
           if (row["reward_group"] == 12) {
             row["reward_idx"] = row["reward_idx"].get<int>() - 1;
             break;
           }
         }
       },
       "the guarantee gives 300102 of grade rare"},
      {"a post attachment of the old placeholder numbers",
       [](json&, json& posts) { posts[0]["items"][0]["item"]["reward_idx"] = 100; }, ": names no Reward row"},
      {"a post without attachments", [](json&, json& posts) { posts[0]["items"] = json::array(); },
       ": no attachment"},
      {"a Reward row changed to grant what mail cannot",
       [](json&, json& posts) {
         Reward* gold =
             Reward::FindEntity([](Reward& r) { return r.reward_type() == RewardType::REWARD_GOLD; });
         ASSERT_NE(gold, nullptr);
         gold->set_reward_type(RewardType::REWARD_EXP);  // last: it changes the loaded table
         posts[0]["items"][0]["item"]["reward_idx"] = gold->idx();
       },
       "REWARD_EXP grants no currency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json chart = DrawChart();
    json posts = Posts();
    c.damage(chart, posts);
    const std::string faults = Joined(DrawChartFaults(chart)) + Joined(PostFaults(posts));
    EXPECT_NE(faults.find(c.expected), std::string::npos) << faults;
  }
}

}  // namespace
