// The packer on sources made bad on purpose: text ids, and the rules of the shop, mission and
// event tables, each reported at its place.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "tables/Tables.h"
#include "tests/common/TempDir.h"
#include "tools/packer/Packer.h"

namespace {

using nlohmann::json;
using Ostrelvane::Packer::Issue;

// The real sources as JSON rows, to change before packing.
class Sources {
 public:
  // Each instance reads and parses the source files anew, so the damage done for one case stays in
  // that instance and does not reach the next case.
  Sources() {
    std::vector<Issue> issues;
    for (auto& source : Ostrelvane::Packer::ReadSources(TestCommon::AssetsDir() / "tables", issues)) {
      _rows[source.table] = json::parse(source.text);
    }
    EXPECT_TRUE(issues.empty());
  }
  // The reference leads into the stored rows, so a change made through it is what Pack writes out
  // later. For an unknown table the failure is recorded first, and then the map inserts a null
  // JSON value under that name.
  json& operator[](const std::string& table) {
    EXPECT_TRUE(_rows.contains(table)) << table;
    return _rows[table];
  }
  // The position of the first row whose column holds the value.
  size_t Where(const std::string& table, const char* column, const json& value) {
    json& rows = (*this)[table];
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i][column] == value) return i;
    }
    ADD_FAILURE() << table << " has no row with " << column << " " << value.dump();
    return 0;
  }
  // Serializes the rows as they are now and returns only the issues of the outcome; an empty
  // vector means that the packer had nothing to report. The stored rows stay unchanged.
  [[nodiscard]] std::vector<Issue> Pack() const {
    std::vector<Ostrelvane::Packer::Source> sources;
    for (const auto& [table, rows] : _rows) sources.push_back({table, rows.dump()});
    return Ostrelvane::Packer::BuildPack(sources, Ostrelvane::BGData::AllTables()).issues;
  }

 private:
  std::map<std::string, json> _rows;
};

// One kind of damage and the report it must lead to. The damage runs on freshly read sources, and
// what names the case in the test output.
struct Case {
  const char* what;
  std::function<void(Sources&)> damage;
  // Filled in the order table, row, row name, column, message. Rows count from 0. A row of -1 with
  // an empty name and column is a report on the table as a whole, used where the trouble is that a
  // row is missing.
  Issue expected;        // message: a part of it
  bool lastRow = false;  // the row is the one the damage appended, wherever the table ends
};

// Damages fresh sources, packs them and looks for one issue that fits the expected one in all five
// fields. Further issues are allowed, since one change can break more than one rule, and their
// order does not matter.
void ExpectReported(const Case& c) {
  SCOPED_TRACE(c.what);
  Sources sources;
  c.damage(sources);
  Issue expected = c.expected;
  // Worked out after the damage, when the appended row is the last one: if the table now has 40
  // rows, row 39 is expected. The row number written in the case is then ignored, and the case
  // stays valid when the authored table grows.
  if (c.lastRow) expected.row = static_cast<int32_t>(sources[expected.table].size()) - 1;
  const auto issues = sources.Pack();
  // Ends the function when nothing was reported, so that front in the last line has an element to
  // show.
  ASSERT_FALSE(issues.empty());
  bool found = false;
  for (const Issue& issue : issues) {
    // Place and row name must be equal, while the message needs only to contain the expected part.
    // A case can thus leave out details that move with the data, such as the number after "already
    // defined by LocalizationInfo row".
    found = found || (issue.table == expected.table && issue.row == expected.row &&
                      issue.rowName == expected.rowName && issue.column == expected.column &&
                      issue.message.find(expected.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << "first issue: " << issues.front().ToString();
}

// The id also becomes the row name, so a report on such a row carries the id as its name. With an
// empty id the name is empty too, as the case of the text without an id expects.
json Text(const char* id, const char* kr, const char* en, const char* jp, const char* cn) {
  return {{"name", id}, {"id", id}, {"kr", kr}, {"en", en}, {"jp", jp}, {"cn", cn}};
}

TEST(TextValidator, TheRealSourcesPass) {
  // The baseline for the damage cases: while the undamaged sources give no issues, an issue in
  // those cases comes from the damage. Pack returns its vector by value, so the loop does not
  // depend on the temporary Sources.
  for (const Issue& issue : Sources().Pack()) ADD_FAILURE() << issue.ToString();
}

// Row numbers written in the cases refer to the authored tables as they stand. The text appended
// to LocalizationSystem is expected at row 18, so that table must have 18 rows, 0 to 17, before
// the damage. Adding or moving rows shifts these numbers, except in the case that sets lastRow.
TEST(TextValidator, DuplicateAndMissingTextIdsAreReportedWhereTheyAre) {
  const std::vector<Case> cases = {
      {"an id of an earlier table",
       [](Sources& s) { s["LocalizationSystem"].push_back(Text("info_008", "확인", "OK", "OK", "確認")); },
       {"LocalizationSystem", 18, "info_008", "id",
        "\"info_008\" is already defined by LocalizationInfo row 7"}},
      {"an id twice in one table",
       [](Sources& s) {
         // The battle_002 already in the table is row 1, and the appended copy is the one
         // reported: the first definition counts, and the later one is the duplicate.
         s["LocalizationBattle"].push_back(Text("battle_002", "보스", "Boss", "ボス", "首領"));
       },
       {"LocalizationBattle", 0, "battle_002", "id", "already defined by LocalizationBattle row 1"},
       true},
      {"an id of the unloaded table again",
       [](Sources& s) {
         // The text store does not load this table, yet its ids share one namespace with the
         // loaded tables, so the repeated id is still an issue.
         s["LocalizationMission"].push_back(Text("info_096", "승리", "Win", "勝利", "勝利"));
       },
       {"LocalizationMission", 10, "info_096", "id", "already defined by LocalizationInfo row"}},
      {"a missing text id in a battle table",
       [](Sources& s) { s["StageInfo"][2]["desc"] = "chapter_99_desc"; },
       {"StageInfo", 2, "chapter_03_name", "desc",
        "\"chapter_99_desc\" is no text id of any localization table"}},
      {"a missing text id in a row name",
       [](Sources& s) { s["ShopGem"][0]["name"] = "shop_gem_999"; },
       {"ShopGem", 0, "shop_gem_999", "name", "\"shop_gem_999\" is no text id"}},
      {"an id only the unloaded table defines",
       [](Sources& s) { s["SevenDayAttendance"][0]["tip_desc"] = "stage_mission_01"; },
       {"SevenDayAttendance", 0, "attendance_day_1", "tip_desc",
        "only in LocalizationMission row 0, which the text store never loads"}},
      {"an empty text id",
       [](Sources& s) { s["ShopSupply"][1]["desc_sub"] = ""; },
       {"ShopSupply", 1, "shop_supply_supplies_name", "desc_sub", "the text id is empty"}},
      {"an id that differs in case",
       [](Sources& s) { s["Currency"][0]["desc"] = "Currency_gold_desc"; },
       {"Currency", 0, "currency_gold_name", "desc", "\"Currency_gold_desc\" is no text id"}},
      {"\"none\" is only for the columns that allow it",
       [](Sources& s) { s["SkillActive"][0]["desc"] = "none"; },
       {"SkillActive", 0, "skill_skill_weapon_energy_ball_name", "desc", "\"none\" is no text id"}},
      {"and is spelled exactly",
       [](Sources& s) { s["Abilities"][s.Where("Abilities", "desc", "none")]["desc"] = "None"; },
       {"Abilities", 25, "ability_battle_start_skill_select", "desc", "\"None\" is no text id"}},
      {"a text id without an id",
       [](Sources& s) { s["LocalizationHelp"].push_back(Text("", "도움말", "Help", "ヘルプ", "說明")); },
       {"LocalizationHelp", 16, "", "id", "a text needs an id"}},
      {"a language without text",
       [](Sources& s) { s["LocalizationEquip"][4]["jp"] = ""; },
       {"LocalizationEquip", 4, "equip_005", "jp", "\"equip_005\" has no text in this language"}},
      {"a translation that drops a placeholder",
       [](Sources& s) {
         // The kr text is the reference with {0} and {1}. The new cn text has neither, so the
         // report names the cn column and writes the empty set as "none".
         s["LocalizationSystem"][s.Where("LocalizationSystem", "id", "system_013")]["cn"] = "維護中";
       },
       {"LocalizationSystem", 11, "system_013", "cn", "fills the placeholders none here but {0} {1} in kr"}},
  };
  for (const Case& c : cases) ExpectReported(c);
}

TEST(TextValidator, AnAllowedNoneAndAnEscapedBracePass) {
  Sources sources;
  // Doubled braces are literal text and not a placeholder. The id is a new one and all four
  // languages are filled, so no other text rule has a reason to report this row.
  sources["LocalizationHelp"].push_back(
      Text("help_braces", "{{0}} 그대로", "{{0}} as it is", "{{0}}のまま", "{{0}}原樣"));
  // The desc column of Abilities accepts "none", while the same word in the desc of SkillActive is
  // reported in the test above. The permission belongs to the column, not to the word.
  sources["Abilities"][0]["desc"] = "none";
  for (const Issue& issue : sources.Pack()) ADD_FAILURE() << issue.ToString();
}

// The report does not always name the damaged cell. Setting confirm_reward_01_target_count to 0 is
// reported at confirm_reward_group_01, the guarantee that lacks its count, and a changed reward
// type in ShopReward is reported at the ShopGold offer that uses the group.
TEST(TextValidator, ShopMissionAndEventRulesAreReportedWhereTheyAre) {
  // Order rules compare a row with the one before it, so the report can fall on the row after the
  // damage. When row 1 of ShopPeriodicCumulative gets day 20, row 2 is reported because its day 7
  // follows 20. A duplicate is reported at the later row: the copy of error case 2 is appended as
  // row 36 and points back to row 2.
  const std::vector<Case> cases = {
      {"an offer idx of another shop table",
       [](Sources& s) { s["ShopGold"][1]["idx"] = 400001; },
       {"ShopGold", 1, "shop_gold_002", "idx", "idx 400001 is already the offer of ShopGem row 0"}},
      {"a reward group without rows",
       [](Sources& s) { s["ShopPeriodic"][2]["reward"] = 999; },
       {"ShopPeriodic", 2, "shop_periodic_003", "reward", "999 names no ShopReward row by idx"}},
      {"no tutorial slot",
       [](Sources& s) { s["ShopDaily"][s.Where("ShopDaily", "idx", 402003)]["idx"] = 402099; },
       {"ShopDaily", -1, "", "", "slot 402003, which the daily-shop tutorial fills, has no row"}},
      {"a paid slot's good in another currency",
       [](Sources& s) {
         // Only the good changes; slot 402003 still asks for Gem. The report falls on the good,
         // which no longer matches the slot that sells it.
         s["ShopDailyReward"][s.Where("ShopDailyReward", "idx", 420000)]["cost_type"] = "Gold";
       },
       {"ShopDailyReward", 6, "shop_daily_reward_420000", "cost_type",
        "slot 402003 (Gem (3)) sells this good"}},
      {"a gold offer whose first reward is no timed gold",
       [](Sources& s) { s["ShopReward"][s.Where("ShopReward", "idx", 201)]["reward_type"] = "REWARD_GEM"; },
       {"ShopGold", 1, "shop_gold_002", "reward", "the first reward of group 201 is REWARD_GEM (3)"}},
      {"no daily gold offer",
       [](Sources& s) { s["ShopGold"][0]["cycle_type"] = "Weekly"; },
       {"ShopGold", -1, "", "", "no offer has the cycle type Daily"}},
      {"a named package under another category",
       [](Sources& s) { s["ShopPackage"][s.Where("ShopPackage", "idx", 405000)]["type"] = "Package"; },
       {"ShopPackage", 5, "shop_package_need", "type", "package 405000 is looked up as NeedPackage (9)"}},
      {"a supply draw group that draws nothing",
       [](Sources& s) { s["ShopSupply"][0]["gacha_count"] = 0; },
       {"ShopSupply", 0, "shop_supply_supplies_name", "gacha_count", "a purchase draws at least once"}},
      {"a supply box without options",
       [](Sources& s) {
         json& rows = s["ShopSupply"];
         // Runs from the end because erase moves the later rows down by one; going forward would
         // skip the row that slides into the freed place. The condition compares before it
         // decrements, so with three rows the body sees 2, 1, 0 and the unsigned index ends the
         // loop there.
         for (size_t i = rows.size(); i-- > 0;) {
           if (rows[i]["category"] == "LargeSupplies") rows.erase(i);
         }
       },
       {"ShopSupply", -1, "", "", "the supply box LargeSupplies (2) has no option"}},
      {"a guarantee that never comes due",
       [](Sources& s) { s["ShopSupply"][3]["confirm_reward_01_target_count"] = 0; },
       {"ShopSupply", 3, "shop_supply_elite_name", "confirm_reward_group_01",
        "a guarantee needs a target count"}},
      {"a cumulative day listed twice",
       [](Sources& s) { s["ShopPeriodicCumulative"][1]["day"] = s["ShopPeriodicCumulative"][0]["day"]; },
       {"ShopPeriodicCumulative", 1, "shop_periodic_cumulative_03", "day", "is already the key of row 0"}},
      {"cumulative steps out of order",
       [](Sources& s) { s["ShopPeriodicCumulative"][1]["day"] = 20; },
       {"ShopPeriodicCumulative", 2, "shop_periodic_cumulative_07", "day", "day 7 follows day 20"}},
      {"no growth pass",
       [](Sources& s) { s["ShopPass"] = json::array(); },
       {"ShopPass", -1, "", "", "no pass is the growth pass"}},
      {"a mission that never completes",
       [](Sources& s) { s["SevenDayMission"][0]["m_type"] = "M_CHAPTER_CLEAR"; },
       {"SevenDayMission", 0, "Event_7day_mission_login_count", "m_type",
        "M_CHAPTER_CLEAR (2) has no progress"}},
      {"a mission day missing",
       [](Sources& s) {
         for (auto& row : s["SevenDayMission"]) {
           // The missions of day 6 move to day 5 and are not deleted, so the sum of medals stays
           // the same and the last medal tier remains within reach.
           if (row["day_group"] == 6) row["day_group"] = 5;
         }
       },
       {"SevenDayMission", -1, "", "", "day 6 has no row"}},
      {"a medal tier out of reach",
       [](Sources& s) { s["SevenDayMedalReward"][s["SevenDayMedalReward"].size() - 1]["medal_group"] = 900; },
       {"SevenDayMedalReward", 6, "seven_day_medal_250", "medal_group", "never 900"}},
      {"medal tiers that do not rise",
       [](Sources& s) { s["SevenDayMedalReward"][2]["medal_group"] = 20; },
       {"SevenDayMedalReward", 2, "seven_day_medal_60", "medal_group",
        "the tier of 20 medals starts after the tier of 30"}},
      {"an attendance day before the day it follows",
       [](Sources& s) { std::swap(s["SevenDayAttendance"][0], s["SevenDayAttendance"][1]); },
       {"SevenDayAttendance", 0, "attendance_day_2", "day_group", "day 2 starts before day 1"}},
      {"a growth step out of order",
       [](Sources& s) { s["GrowthFund"][3]["m_count"] = 1; },
       {"GrowthFund", 3, "growth_fund_04", "m_count", "level 1 follows level 6"}},
      {"a currency total missing",
       [](Sources& s) { s["Currency"].erase(s.Where("Currency", "currency_type", "TotalGem")); },
       {"Currency", -1, "", "", "TotalGem (40) has no row"}},
      {"a mission's reward group without rows",
       [](Sources& s) {
         json& rows = s["StageMissionReward"];
         for (auto& row : rows) {
           // Moving the rows to group 3 empties group 4, while the mission of chapter 4 still
           // points to it. The report is on StageMissionReward, where the rows are missing, and so
           // has no row number.
           if (row["reward_group"] == 4) row["reward_group"] = 3;
         }
       },
       {"StageMissionReward", -1, "", "", "group 4 of the mission of chapter 4 has no rows"}},
      {"two error cases for one reply",
       [](Sources& s) { s["ServerErrorCases"].push_back(s["ServerErrorCases"][2]); },
       {"ServerErrorCases", 36, "server_error", "statusCode", "is already the key of row 2"}},
  };
  // Each case gets its own sources, so the cases do not build on each other and can stand in any
  // order. A fatal failure returns from ExpectReported only, and the remaining cases still run.
  for (const Case& c : cases) ExpectReported(c);
}

}  // namespace
