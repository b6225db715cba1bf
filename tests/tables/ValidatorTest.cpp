// The data validator on sources made bad on purpose: each fault is reported at its place.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tables/Tables.h"
#include "tests/common/TempDir.h"
#include "tools/packer/Packer.h"

namespace {

using nlohmann::json;
using Ostrelvane::Packer::Issue;
using Ostrelvane::Packer::Source;

// Packs the real table sources and expects no issue, then breaks them one way at a time and
// expects the packer to name the place of the fault. A case reads the sources from disk, damages
// them in memory, through Edit or directly on the vector, and hands them to BuildPack. Rows are
// counted from 0 in source order; -1 with an empty row name and column stands for a fault of the
// table as a whole. The last test fixes the text an issue is printed as.
std::vector<Source> RealSources() {
  std::vector<Issue> issues;
  auto sources = Ostrelvane::Packer::ReadSources(TestCommon::AssetsDir() / "tables", issues);
  EXPECT_TRUE(issues.empty());
  return sources;
}

// Gives a pointer into the vector, or null when no source has the name. It holds until the vector
// grows or loses an element, so take it anew after such a change.
Source* Find(std::vector<Source>& sources, const std::string& table) {
  for (auto& s : sources) {
    if (s.table == table) return &s;
  }
  return nullptr;
}

// Edits the rows of one table's source.
void Edit(std::vector<Source>& sources, const std::string& table, const std::function<void(json&)>& edit) {
  Source* source = Find(sources, table);
  // ASSERT leaves Edit alone, not the test that called it, so a misspelled table is recorded as a
  // failure and the case goes on with undamaged sources.
  ASSERT_NE(source, nullptr) << table;
  json rows = json::parse(source->text);
  edit(rows);
  source->text = rows.dump();
}

// The position of the first row whose column holds the value.
size_t RowWhere(const json& rows, const char* column, const json& value) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i][column] == value) return i;
  }
  ADD_FAILURE() << "no row with " << column << " " << value.dump();
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded and the
  // edit carries on at row 0.
  return 0;
}

struct Case {
  const char* what;
  std::function<void(std::vector<Source>&)> damage;
  Issue expected;  // message: a part of it
};

TEST(Validator, TheRealSourcesPass) {
  auto outcome = Ostrelvane::Packer::BuildPack(RealSources(), Ostrelvane::BGData::AllTables());
  for (const auto& issue : outcome.issues) ADD_FAILURE() << issue.ToString();
  // Guards against a pack that has no issues because hardly anything was read.
  EXPECT_GT(outcome.rows, 1000);
}

TEST(Validator, RejectsBadSourcesNamingThePlace) {
  // The positions and row names are those of the real sources, so inserting or renaming rows there
  // can mean changing the cases too.
  const std::vector<Case> cases = {
      {"dangling reference",
       [](auto& s) { Edit(s, "StageWaveInfo", [](json& r) { r[3]["enemy_id"] = 9999; }); },
       {"StageWaveInfo", 3, "ch01_wave_04", "enemy_id", "9999 names no Enemies row by idx"}},
      {"dangling reference in a list",
       [](auto& s) {
         // Skill 1 is a real key, so the issue must single out 77 from the list.
         Edit(s, "Enemies", [](json& r) {
           r[RowWhere(r, "idx", 104)]["skill_idxes"] = json::array({1, 77});
         });
       },
       {"Enemies", 3, "enemy_goblin_archer", "skill_idxes", "77 names no EnemySkillInfo row by idx"}},
      {"duplicate key",
       [](auto& s) { Edit(s, "Enemies", [](json& r) { r[5]["idx"] = r[2]["idx"]; }); },
       {"Enemies", 5, "enemy_mushroom", "idx", "idx 103 is already the key of row 2"}},
      {"duplicate pair key",
       [](auto& s) { Edit(s, "SkillActive", [](json& r) { r[1]["level"] = 1; }); },
       {"SkillActive", 1, "skill_skill_weapon_energy_ball_name", "skill_type",
        "level 1 is already the key of row 0"}},
      {"wrong kind",
       [](auto& s) { Edit(s, "Enemies", [](json& r) { r[0]["hp"] = "lots"; }); },
       {"Enemies", 0, "enemy_slime", "hp", "expects an integer, not a string"}},
      {"fraction in an int column",
       [](auto& s) { Edit(s, "StageInfo", [](json& r) { r[1]["wave_end_time"] = 12.5; }); },
       {"StageInfo", 1, "chapter_02_name", "wave_end_time", "expects an integer, not a fractional number"}},
      {"unknown enum member",
       [](auto& s) { Edit(s, "Enemies", [](json& r) { r[2]["grade"] = "Huge"; }); },
       {"Enemies", 2, "enemy_skeleton", "grade", "\"Huge\" is no member of EnemyGrade"}},
      {"unknown column",
       [](auto& s) { Edit(s, "Debuff", [](json& r) { r[0]["colour"] = 1; }); },
       {"Debuff", 0, "debuff_slow", "colour", "no such column"}},
      {"cycle in a follow-up chain",
       [](auto& s) {
         // Skill 3 already leads to 4, so pointing 4 back at 3 closes the loop. The issue is
         // expected at row 2, which holds idx 3, and not at the row edited here.
         Edit(s, "EnemySkillInfo", [](json& r) { r[RowWhere(r, "idx", 4)]["sub_effect"] = 3; });
       },
       {"EnemySkillInfo", 2, "enemy_skill_mage_fireball", "sub_effect",
        "comes back to this row: 3 -> 4 -> 3"}},
      {"follow-up to itself",
       [](auto& s) { Edit(s, "EnemySkillInfo", [](json& r) { r[0]["sub_effect"] = 1; }); },
       {"EnemySkillInfo", 0, "enemy_skill_goblin_arrow", "sub_effect", "comes back to this row: 1 -> 1"}},
      {"melee skill without a hit box",
       [](auto& s) {
         Edit(s, "EnemySkillInfo", [](json& r) {
           r[RowWhere(r, "idx", 5)]["box_collider_size"] = json::array({2, 0});
         });
       },
       {"EnemySkillInfo", 4, "enemy_skill_golem_smash", "box_collider_size",
        "a SKILL_MELEE_ATTACK skill needs a positive hit box"}},
      {"spin skill without a capsule",
       [](auto& s) {
         Edit(s, "EnemySkillInfo", [](json& r) { r[RowWhere(r, "idx", 6)]["capsule_size_y"] = 0; });
       },
       {"EnemySkillInfo", 5, "enemy_skill_elite_spin", "capsule_size_y",
        "a SKILL_SPIN skill needs a positive capsule height"}},
      {"boss wave without a boss",
       [](auto& s) { Edit(s, "StageWaveInfo", [](json& r) { r[12]["enemy_id"] = 101; }); },
       {"StageWaveInfo", 12, "ch01_wave_13", "enemy_id",
        "spawns enemy 101, which is Normal (0), not a boss"}},
      {"missing required chapter",
       [](auto& s) { Edit(s, "StageInfo", [](json& r) { r.erase(r.size() - 1); }); },
       {"StageInfo", -1, "", "", "chapter 10 has no row"}},
      {"missing awakened level",
       [](auto& s) {
         // The levels of a skill are separate rows, so the one to drop is found by its
         // description. The fault is a row that is absent, hence the expected row of -1.
         Edit(s, "SkillActive",
              [](json& r) { r.erase(RowWhere(r, "desc", "skill_skill_active_laser_desc_4")); });
       },
       {"SkillActive", -1, "", "", "SKILL_ACTIVE_LASER (109) has 3 levels, not 4"}},
      {"turrets firing once a frame",
       [](auto& s) {
         Edit(s, "SkillActive", [](json& r) {
           r[RowWhere(r, "desc", "skill_skill_active_necromancer_desc_3")]["atk_per_interval"] = 0;
         });
       },
       {"SkillActive", 62, "skill_skill_active_necromancer_name", "atk_per_interval",
        "the turrets' firing interval must be above 0"}},
      {"missing table source",
       [](auto& s) { std::erase_if(s, [](const Source& x) { return x.table == "DropItem"; }); },
       {"DropItem", -1, "", "", "the table has no source"}},
      {"source of no table",
       [](auto& s) {
         // An empty array is valid JSON, which leaves the unknown table name as the thing to
         // report.
         s.push_back({"Nonsense", "[]"});
       },
       {"Nonsense", -1, "", "", "no table class declares this table"}},
      {"malformed JSON",
       [](auto& s) { Find(s, "Revival")->text = "[{\"name\": }"; },
       {"Revival", -1, "", "", "not valid JSON"}},
      {"evolution node waiting for itself",
       [](auto& s) { Edit(s, "DnaCore", [](json& r) { r[0]["unlock_idx"] = 1001; }); },
       {"DnaCore", 0, "dna_1001_name", "unlock_idx", "node 1001 waits for itself"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read again for each case, so that one case's damage cannot reach the next.
    auto sources = RealSources();
    c.damage(sources);
    auto outcome = Ostrelvane::Packer::BuildPack(sources, Ostrelvane::BGData::AllTables());
    // A damaged pack that passes ends the whole test here; the cases after it do not run.
    ASSERT_FALSE(outcome.Ok());
    bool found = false;
    for (const Issue& issue : outcome.issues) {
      // One edit may raise several issues, so it is enough that one of them matches. The place
      // must be equal in its four parts, while the message need only contain the expected text.
      found = found || (issue.table == c.expected.table && issue.row == c.expected.row &&
                        issue.rowName == c.expected.rowName && issue.column == c.expected.column &&
                        issue.message.find(c.expected.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "first issue: " << outcome.issues.front().ToString();
  }
}

TEST(Validator, IssueTextNamesTableRowAndColumn) {
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Issue{"StageWaveInfo", 12, "ch01_wave_13", "enemy_id", "bad"}).ToString(),
            "StageWaveInfo row 12 \"ch01_wave_13\", column enemy_id: bad");
  EXPECT_EQ((Issue{"StageInfo", -1, "", "", "chapter 10 has no row"}).ToString(),
            "StageInfo: chapter 10 has no row");
}

}  // namespace
