// The data rules of the equipment, game-mode and configuration tables, on the authored sources
// damaged on purpose: each fault is refused at its place.
#include <gtest/gtest.h>

#include <functional>

#include "tests/tables/equipment/Sources.h"

namespace {

using EquipmentTest::RowWhere;
using EquipmentTest::Sources;
using nlohmann::json;
using Ostrelvane::Packer::Issue;

// One fault and where it must be reported. The damage function changes the sources in place, and
// the expected issue gives table, row, row name, column and message. Rows count from 0. A row of
// -1 with empty name and column marks a fault of the table as a whole, such as a row that is
// missing.
struct Case {
  const char* what;
  std::function<void(Sources&)> damage;
  Issue expected;  // message: its beginning
};

// Removes the one row that RowWhere finds for this column value. The rows after it move up by one,
// which the expected places have to allow for: with challenge chapter 3 gone, chapter 4 sits at
// row 2, and that is the row the issue names.
void Erase(json& rows, const char* column, const json& value) {
  rows.erase(RowWhere(rows, column, value));
}

// A designer raises a constant: the rules hold the content to the packed value.
void SetConstant(Sources& s, const char* name, const char* value) {
  // The value column holds text for constants of every type, so a number is passed as a string,
  // such as "11" for CHAPTER_MAX. Only the value changes; the name and type of the row stay as
  // authored.
  s.Rows("Constraints")[RowWhere(s.Rows("Constraints"), "name", name)]["value"] = value;
}

// The baseline for the cases below: the undamaged sources must give no issues, so an issue seen
// there comes from the damage. Each issue is reported as its own failure, which shows the whole
// list at once.
TEST(EquipmentRules, TheAuthoredSourcesPass) {
  const auto outcome = Sources().Pack();
  for (const Issue& issue : outcome.issues) ADD_FAILURE() << issue.ToString();
}

// The cases address rows by position and expect authored names and numbers, so reordering,
// inserting or renaming authored rows can mean updating them. A place is not always the damaged
// row: pointing weapon row 3 at the idx of row 5 leaves row 4 with nothing that composes into it,
// and the issue is reported at row 4.
TEST(EquipmentRules, RefuseFaultsNamingThePlace) {
  const char* weapon = "item_weapon_energy_ball_name";
  // Some faults show only when tables are compared. Raising SKILL_MAX_LEVEL to 4 asks for 5 levels
  // of each skill, one more than the constant, while the energy ball has 4. Raising CHAPTER_MAX to
  // 11 leaves 10 stage missions for 11 chapters. Erasing a step of ItemLevel is reported in
  // ItemArmor, at the item that can no longer reach its top level, and not in the table that lost
  // the row.
  const std::vector<Case> cases = {
      // Equipment.
      {"main ability naming no row",
       [](Sources& s) { s.Rows("ItemWeapon")[0]["aidx"] = 9999; },
       {"ItemWeapon", 0, weapon, "aidx", "9999 names no Abilities row by idx"}},
      {"skill option naming no row",
       [](Sources& s) { s.Rows("ItemBoots")[1]["option_idx_3"] = 999; },
       {"ItemBoots", 1, "item_boots_leather_name", "option_idx_3", "999 names no SkillEquip row by idx"}},
      {"ability option naming no row",
       [](Sources& s) { s.Rows("ItemBelt")[1]["option_idx_1"] = 4242; },
       {"ItemBelt", 1, "item_belt_leather_name", "option_idx_1", "4242 names no Abilities row by idx"}},
      {"two options of one grade",
       [](Sources& s) { s.Rows("ItemGlove")[3]["option_grade_2"] = "good"; },
       {"ItemGlove", 3, "item_glove_leather_name", "option_idx_2", "a second option of grade good (1)"}},
      {"recipe of another kind",
       [](Sources& s) { s.Rows("ItemArmor")[0]["mix_item_category"] = "weapon_all"; },
       {"ItemArmor", 0, "item_armor_leather_name", "mix_item_category",
        "weapon_all (0) is a recipe of another kind than Armor (2)"}},
      {"compose result naming no row",
       [](Sources& s) { s.Rows("ItemAmulet")[0]["next_idx"] = 329999; },
       {"ItemAmulet", 0, "item_amulet_fang_name", "next_idx",
        "the item composes into 329999, which names no row"}},
      {"stepped grade nothing composes into",
       [](Sources& s) { s.Rows("ItemWeapon")[3]["next_idx"] = s.Rows("ItemWeapon")[5]["idx"]; },
       {"ItemWeapon", 4, weapon, "idx", "no row composes into this elite1 (4) item"}},
      {"compose-all target below the floor",
       [](Sources& s) { s.Rows("ItemBelt")[0]["idx"] = 330050; },
       {"ItemBelt", 0, "item_belt_leather_name", "idx", "compose-all refuses an idx below 330100"}},
      {"compose without materials",
       [](Sources& s) { s.Rows("ItemGlove")[0]["mix_need_count"] = 0; },
       {"ItemGlove", 0, "item_glove_leather_name", "mix_need_count", "a compose of 0 materials"}},
      {"idx 0",
       [](Sources& s) { s.Rows("ItemBoots")[14]["idx"] = 0; },
       {"ItemBoots", 14, "item_boots_leather_name", "idx", "idx 0 marks an empty item slot"}},
      {"missing level step",
       [](Sources& s) { Erase(s.Rows("ItemLevel"), "name", "level_armor_050"); },
       {"ItemArmor", 5, "item_armor_leather_name", "level_item_group",
        "level group 2 has no step to level 50 of 50"}},
      {"duplicate level step",
       [](Sources& s) { s.Rows("ItemLevel")[1]["level"] = 2; },
       {"ItemLevel", 1, "level_weapon_003", "group_idx", "group_idx 1, level 2 is already the key of row 0"}},
      {"level step paid in a material",
       [](Sources& s) { s.Rows("ItemLevel")[0]["item_type"] = "REWARD_ELITE_WEAPON_MATERIAL"; },
       {"ItemLevel", 0, "level_weapon_002", "item_type",
        "REWARD_ELITE_WEAPON_MATERIAL (5000) is no currency"}},
      {"weapon reward naming no weapon",
       [](Sources& s) { s.Rows("BattleReward")[20]["reward_idx"] = 1; },
       {"BattleReward", 20, "patrol_equip_1_weapon", "reward_idx", "1 names no ItemWeapon row by idx"}},
      {"no default weapon",
       [](Sources& s) { s.Rows("ItemWeapon")[0]["grade"] = "good"; },
       {"ItemWeapon", -1, "", "", "no normal SKILL_WEAPON_ENERGY_BALL row"}},
      {"weapon attack that is no weapon's",
       [](Sources& s) { s.Rows("ItemWeapon")[16]["skill_type"] = "SKILL_ACTIVE_LASER"; },
       {"ItemWeapon", 16, "item_weapon_magic_missile_name", "skill_type",
        "SKILL_ACTIVE_LASER (109) is no weapon attack"}},
      // Constants.
      {"constant without a row",
       [](Sources& s) { Erase(s.Rows("Constraints"), "name", "WEEK_DAY"); },
       {"Constraints", -1, "", "", "the constant WEEK_DAY has no row"}},
      {"constant of the other number kind",
       [](Sources& s) {
         // The whole row is replaced, with a value that does read as int. That leaves the type as
         // the only fault, since this constant has to be a float.
         s.Rows("Constraints")[27] = {{"name", "FAST_FORWARD_SPEED"}, {"type", "int"}, {"value", "1"}};
       },
       {"Constraints", 27, "FAST_FORWARD_SPEED", "type", "FAST_FORWARD_SPEED is float, not int"}},
      {"type in other letter case",
       [](Sources& s) { s.Rows("Constraints")[6]["type"] = "Float"; },
       {"Constraints", 6, "BATTLE_ALERT_DURATION", "type",
        "\"Float\" is none of int, float, Vector3 and Vector3Int"}},
      {"decimal comma",
       [](Sources& s) { s.Rows("Constraints")[6]["value"] = "5,0"; },
       {"Constraints", 6, "BATTLE_ALERT_DURATION", "value", "\"5,0\" does not read as float"}},
      {"vector of two parts",
       [](Sources& s) {
         // Appended after the 36 authored constants, so it becomes row 36. The apostrophe
         // separates the parts of a vector, and "1'2" gives two where Vector3 needs three.
         s.Rows("Constraints").push_back({{"name", "SPAWN_OFFSET"}, {"type", "Vector3"}, {"value", "1'2"}});
       },
       {"Constraints", 36, "SPAWN_OFFSET", "value", "\"1'2\" does not read as Vector3"}},
      {"skill levels short of a raised SKILL_MAX_LEVEL",
       [](Sources& s) { SetConstant(s, "SKILL_MAX_LEVEL", "4"); },
       {"SkillActive", -1, "", "", "SKILL_WEAPON_ENERGY_BALL (1) has 4 levels, not 5"}},
      {"stage missions short of a raised CHAPTER_MAX",
       [](Sources& s) { SetConstant(s, "CHAPTER_MAX", "11"); },
       {"StageMission", -1, "", "", "10 missions for 11 chapters"}},
      {"attendance days short of a raised WEEK_DAY",
       [](Sources& s) { SetConstant(s, "WEEK_DAY", "8"); },
       {"SevenDayAttendance", -1, "", "", "day 8 has no row"}},
      // Configuration.
      {"no game-start row",
       [](Sources& s) { s.Rows("GameSaveData") = json::array(); },
       {"GameSaveData", -1, "", "", "the game-start row is missing"}},
      {"empty abuse word",
       [](Sources& s) { s.Rows("AbuseTextFilter")[2]["ftext"] = ""; },
       {"AbuseTextFilter", 2, "abuse_03", "ftext", "an empty word matches every nickname"}},
      {"main menu content without a row",
       [](Sources& s) { Erase(s.Rows("ConstraintsUnlock"), "type", "menu_shop"); },
       {"ConstraintsUnlock", -1, "", "", "menu_shop (21) has no row"}},
      {"two rows of one content",
       [](Sources& s) { s.Rows("ConstraintsUnlock")[1]["type"] = "menu_patrol"; },
       {"ConstraintsUnlock", 1, "content_menu_fast_patrol_name", "type",
        "type 1 is already the key of row 0"}},
      {"unlock naming no tutorial",
       [](Sources& s) { s.Rows("ConstraintsUnlock")[0]["tutorial"] = 4444; },
       {"ConstraintsUnlock", 0, "content_menu_patrol_name", "tutorial", "4444 names no Tutorial row by idx"}},
      {"named tutorial without a row",
       [](Sources& s) { Erase(s.Rows("Tutorial"), "idx", 1900); },
       {"Tutorial", -1, "", "", "tutorial 1900 has no row"}},
      {"first-battle tutorial not the first of its kind",
       [](Sources& s) {
         // Held by reference, so the insert below changes the sources themselves and not a copy.
         auto& rows = s.Rows("Tutorial");
         // Inserting at the front makes the new row number 0 and moves tutorial 1000 behind it. A
         // lookup by type takes the first match, so it would now find 900; the rule reports the
         // row that got in front.
         rows.insert(rows.begin(),
                     json{{"name", "tutorial_intro"}, {"idx", 900}, {"type", "FirstGameStart"}});
       },
       {"Tutorial", 0, "tutorial_intro", "type", "the first FirstGameStart row must be tutorial 1000"}},
      {"named sound without a row",
       [](Sources& s) { Erase(s.Rows("Sound"), "idx", 127); },
       {"Sound", -1, "", "", "sound 127 has no row"}},
      {"skill sound without a row",
       [](Sources& s) { s.Rows("SkillActive")[0]["sound_index"] = 555; },
       {"SkillActive", 0, "skill_skill_weapon_energy_ball_name", "sound_index",
        "555 names no Sound row by idx"}},
      {"two mail attachments of one number",
       [](Sources& s) { s.Rows("Reward")[1]["idx"] = 1; },
       {"Reward", 1, "mail_reward_gem", "idx", "idx 1 is already the key of row 0"}},
      // Game modes.
      {"duplicate battle effect type",
       [](Sources& s) { s.Rows("BattleEffectInfo")[1]["type"] = "FASTER_ENEMIES"; },
       {"BattleEffectInfo", 1, "battle_effect_change_item_drop_rate_name", "type",
        "type 1 is already the key of row 0"}},
      {"no soul-collecting effect",
       [](Sources& s) { s.Rows("BattleEffectInfo").erase(5); },
       {"BattleEffectInfo", -1, "", "", "CHAOS_BLADE_COLLECT_SOUL (6) has no row"}},
      {"tier effect without a display",
       [](Sources& s) { Erase(s.Rows("BattleEffectInfo"), "type", "NIGHTSIGHT"); },
       {"GMChallengeClearInfo", 2, "challenge_01_tier_3", "effect_1",
        "4 names no BattleEffectInfo row by type"}},
      {"tiers out of time order",
       [](Sources& s) { s.Rows("GMChallengeClearInfo")[1]["clear_time"] = 30.0; },
       {"GMChallengeClearInfo", 1, "challenge_01_tier_2", "clear_time", "30 s after a tier of 60 s"}},
      {"tier reward the claim cannot pay",
       [](Sources& s) { s.Rows("GMChallengeClearInfo")[0]["reward_1_type"] = "REWARD_WEAPON"; },
       {"GMChallengeClearInfo", 0, "challenge_01_tier_1", "reward_1_type",
        "REWARD_WEAPON (2000) is no reward"}},
      {"gap in the challenge chapters",
       [](Sources& s) { Erase(s.Rows("GMChallenge"), "chapter", 3); },
       {"GMChallenge", 2, "challenge_04_name", "chapter",
        "entry 3 of the challenge screen would show chapter 4"}},
      {"fewer challenge chapters than progresses",
       [](Sources& s) { s.Rows("GMChallenge").erase(10); },
       {"GMChallenge", -1, "", "", "10 chapters with tiers, but the challenge screen lists up to 11"}},
      {"gold mine chapter missing",
       [](Sources& s) { Erase(s.Rows("GMGoldMine"), "chapter", 12); },
       {"GMGoldMine", -1, "", "", "chapter 12 of 1 to 12 has no row"}},
      {"challenge wave naming a stage enemy",
       [](Sources& s) { s.Rows("ChallengeWaveInfo")[0]["enemy_id"] = 1041; },
       {"ChallengeWaveInfo", 0, "challenge_01_wave_01", "enemy_id",
        "1041 names no ChallengeEnemies row by idx"}},
      {"boss wave without a boss",
       [](Sources& s) { s.Rows("ChallengeWaveInfo")[4]["enemy_id"] = 101; },
       {"ChallengeWaveInfo", 4, "challenge_01_wave_05", "enemy_id",
        "the Boss (1) wave spawns enemy 101, which is Normal (0), not a boss"}},
      {"challenge chapter without waves",
       [](Sources& s) {
         // A chapter owns several wave rows, so all rows of group 5 have to go; Erase above would
         // remove just one of them.
         json& rows = s.Rows("ChallengeWaveInfo");
         // Runs from the end, because erasing shifts only the rows behind, which have already been
         // visited. The test compares i before lowering it, so the unsigned index never wraps
         // inside the body: with 3 rows it visits 2, 1 and 0 and then stops.
         for (size_t i = rows.size(); i-- > 0;) {
           if (rows[i]["wave_group"] == 5) rows.erase(i);
         }
       },
       {"ChallengeWaveInfo", -1, "", "", "challenge chapter 5 has no waves"}},
      {"gold mine without its played list",
       [](Sources& s) {
         // The rows are taken by reference and changed in place.
         for (json& row : s.Rows("GoldMineWaveInfo")) {
           // The rows move to group 3 instead of being erased, so the table keeps all its rows and
           // what it lacks is group 1 itself.
           if (row["wave_group"] == 1) row["wave_group"] = 3;
         }
       },
       {"GoldMineWaveInfo", -1, "", "", "wave group 1, which every battle plays, has no rows"}},
      {"drop chance above 100",
       [](Sources& s) { s.Rows("ChallengeEnemies")[0]["drop_item_1_rate"] = 120; },
       {"ChallengeEnemies", 0, "enemy_slime", "drop_item_1_rate", "a chance of 120 percent"}},
      {"ranged enemy with nothing to shoot",
       [](Sources& s) { s.Rows("Enemies")[3]["skill_idxes"] = json::array(); },
       {"Enemies", 3, "enemy_goblin_archer", "projectile",
        "a Range enemy needs a projectile row or a SKILL_SHOOT skill"}},
      {"mode enemy dropping a kind without a look",
       [](Sources& s) { s.Rows("GoldMineEnemies")[0]["drop_item_group_2"] = 11; },
       {"DropItem", -1, "", "", "REWARD_WEAPON (2000) can drop but has no row"}},
  };
  // The cases don't depend on each other's order, as each one damages its own copy of the sources.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so the damage of one can't carry over into the next.
    Sources sources;
    c.damage(sources);
    const auto outcome = sources.Pack();
    // If the damaged sources pack without an issue, the test ends here and the remaining cases
    // don't run. A wrong place or message further down is only an EXPECT, so there the loop goes
    // on to the next case.
    ASSERT_FALSE(outcome.Ok());
    // The place in full and the start of the message.
    const std::string expected = "\n" + c.expected.ToString();
    // All issues are joined into one text, each with a line break in front. The expected text
    // starts with the same break, so it can match only where a line begins, while the end of the
    // message stays open.
    std::string all;
    for (const Issue& issue : outcome.issues) all += "\n" + issue.ToString();
    // The expected issue only has to be among those found. One fault may well raise others, and
    // neither their number nor their order is checked; on a failure the full list is printed to
    // show what was reported instead.
    EXPECT_NE(all.find(expected), std::string::npos) << "expected" << expected << "\nissues:" << all;
  }
}

}  // namespace
