// Enemies per mode from the sample pack, and small crafted tables for what the pack refuses: a
// cyclic sub-skill chain and drop slots at chosen rates.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "tests/data/Model.h"
#include "tests/tables/equipment/Sources.h"

namespace {

using namespace Ostrelvane;
using Data::Enemy;
using nlohmann::json;

// Counts only lines that are both of level Error and of category Data; each comparison adds 0 or
// 1.
int32_t DataErrors(const Engine::LogCapture& log) {
  int32_t n = 0;
  for (const auto& line : log.Lines()) n += line.level == Engine::LogLevel::Error && line.category == "Data";
  return n;
}

// A minimal enemy row. The order and the repeats in skills matter to the tests, and callers add
// further columns, such as the drop rates, to the returned object.
json EnemyRow(int32_t idx, const json& skills) {
  return {{"idx", idx},
          {"name", fmt::format("enemy_{}", idx)},
          {"skill_idxes", skills},
          {"hp", 10},
          {"attack_type", "Melee"}};
}

// Loads the given enemy and enemy-skill rows, the other tables the enemies read left empty.
void LoadEnemies(const json& enemies, const json& skills) {
  // The unchecked load is what lets these rows in, since the pack's checks refuse a cyclic chain.
  // The empty Challenge table also makes GetEnemies return null for that mode, which a test below
  // relies on.
  EquipmentTest::LoadUnchecked({{"Enemies", enemies},
                                {"EnemySkillInfo", skills},
                                {"ChallengeEnemies", json::array()},
                                {"GoldMineEnemies", json::array()},
                                {"EnemyProjectile", json::array()},
                                {"DeathEffect", json::array()}});
}

TEST(Enemies, EachModeItsOwnListFromThePack) {
  DataTest::LoadRealPack();
  Enemy enemy;
  enemy.Initialize();
  // Initialize builds the lists of all modes, but GetEnemyInfo searches only the list that
  // SetCurrentEnemies selected, so it finds nothing before the first selection.
  EXPECT_EQ(enemy.GetEnemyInfo(101), nullptr) << "nothing is selected yet";
  for (GameModeType mode : {GameModeType::Stage, GameModeType::Challenge, GameModeType::GoldMine}) {
    ASSERT_NE(enemy.GetEnemies(mode), nullptr) << TableDb::EnumName(mode);
    EXPECT_FALSE(enemy.GetEnemies(mode)->empty());
  }
  enemy.SetCurrentEnemies(GameModeType::Stage);
  const Enemy::EnemyInfo* slime = enemy.GetEnemyInfo(101);
  ASSERT_NE(slime, nullptr);
  EXPECT_EQ(slime->hp, 30);
  EXPECT_EQ(slime->rewardInfos[0].rate, 100);
  // An enemy without skills answers with null, not with an empty list, so callers have to test the
  // pointer.
  EXPECT_EQ(slime->skillInfos(), nullptr);
  EXPECT_FALSE(slime->projectile.has_value());
  EXPECT_EQ(slime->GetKnockbackForce(), 2.0f);
  EXPECT_EQ(slime->GetDef(), 0.0f);
  // The argument plays no part for an enemy: 9 still gives the plain atk.
  EXPECT_EQ(slime->GetDamage(9), slime->atk);

  // A mode without enemies keeps the selection.
  enemy.SetCurrentEnemies(GameModeType::RegularChallenge);
  // The same address comes back, so neither the selection nor the objects behind it were touched.
  EXPECT_EQ(enemy.GetEnemyInfo(101), slime);

  // Enemy 104 shoots with its skill 1, which takes its projectile's shot.
  const Enemy::EnemyInfo* shooter = enemy.GetEnemyInfo(104);
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(shooter->skillInfos(), nullptr);
  const Data::EnemySkillInfo& shot = shooter->skillInfos()->front();
  EXPECT_EQ(shot.skillType, AISkillType::SKILL_SHOOT);
  ASSERT_TRUE(shot.projectile.has_value());
  EXPECT_EQ(shot.shootType, shot.projectile->shootType);
  EXPECT_EQ(shot.objectName, shot.projectile->objectName);

  // An enemy without a projectile answers the shot questions with defined values, logged once.
  Engine::LogCapture log;
  // The capture starts just above, so messages from building the lists are not counted. The
  // interval returns the caller's own 0.7, the name and size return empty values, and the three
  // questions together leave one error.
  EXPECT_EQ(shooter->GetShootInterval(0.7f), 0.7f);
  EXPECT_EQ(shooter->GetProjectileName(), "");
  EXPECT_EQ(shooter->GetProjectileSize(), 0.0f);
  EXPECT_EQ(DataErrors(log), 1);
}

TEST(Enemies, SkillListsKeepOrderDuplicatesAndSkipMissingRows) {
  const json skills = json::array({{{"idx", 7}, {"name", "s7"}, {"skill_type", "SKILL_SPIN"}},
                                   {{"idx", 9}, {"name", "s9"}, {"skill_type", "SKILL_CHARGE"}}});
  // The list 7, 9, 7 must keep three entries in that order. Skill 12 has no row, so enemy 2 is
  // left with one entry, and enemy 3 names none at all.
  LoadEnemies(json::array({EnemyRow(1, {7, 9, 7}), EnemyRow(2, {7, 12}), EnemyRow(3, json::array())}),
              skills);
  Enemy enemy;
  enemy.Initialize();
  enemy.SetCurrentEnemies(GameModeType::Stage);
  const auto* three = enemy.GetEnemyInfo(1)->skillInfos();
  ASSERT_NE(three, nullptr);
  ASSERT_EQ(three->size(), 3u);
  EXPECT_EQ((*three)[0].idx, 7);
  EXPECT_EQ((*three)[2].idx, 7);
  EXPECT_NE(&(*three)[0], &(*three)[2]);
  EXPECT_EQ(enemy.GetEnemyInfo(2)->skillInfos()->size(), 1u);
  EXPECT_EQ(enemy.GetEnemyInfo(3)->skillInfos(), nullptr);
  EXPECT_EQ(enemy.GetEnemies(GameModeType::Challenge), nullptr);
}

TEST(Enemies, ACyclicSubSkillChainIsCutWithOneLogPerRow) {
  // 1 -> 2 -> 1 loops; 3 names itself; 4 -> 5 ends.
  const json skills = json::array({{{"idx", 1}, {"name", "a"}, {"sub_effect", 2}},
                                   {{"idx", 2}, {"name", "b"}, {"sub_effect", 1}},
                                   {{"idx", 3}, {"name", "c"}, {"sub_effect", 3}},
                                   {{"idx", 4}, {"name", "d"}, {"sub_effect", 5}},
                                   {{"idx", 5}, {"name", "e"}}});
  // Skill 1 is named three times over the two enemies, so a cut logged at each use instead of once
  // per row would raise the error count.
  LoadEnemies(json::array({EnemyRow(1, {1, 3, 1, 4}), EnemyRow(2, {1})}), skills);
  Engine::LogCapture log;
  Enemy enemy;
  enemy.Initialize();
  enemy.SetCurrentEnemies(GameModeType::Stage);
  const auto& list = *enemy.GetEnemyInfo(1)->skillInfos();
  ASSERT_EQ(list.size(), 4u);
  ASSERT_NE(list[0].subSkillInfo, nullptr);
  EXPECT_EQ(list[0].subSkillInfo->idx, 2);
  EXPECT_EQ(list[0].subSkillInfo->subSkillInfo, nullptr) << "the way back to 1 is cut";
  EXPECT_EQ(list[1].subSkillInfo, nullptr);
  ASSERT_NE(list[3].subSkillInfo, nullptr);
  EXPECT_EQ(list[3].subSkillInfo->idx, 5);
  // The error belongs to the row whose link closes the loop: row 2 points back to 1, and row 3
  // points to itself. The chain from 4 to 5 ends by itself and logs nothing.
  EXPECT_EQ(DataErrors(log), 2) << "rows 2 and 3, each once";
}

TEST(Enemies, DropSlotsDropWithExactlyTheirRate) {
  json row = EnemyRow(1, json::array());
  const int32_t rates[] = {0, 1, 50, 99, 100};
  for (int32_t slot = 1; slot <= 5; ++slot) {
    // Each slot's group number equals its slot, so drops can be indexed by group below; element 0
    // stays unused.
    row[fmt::format("drop_item_{}_rate", slot)] = rates[slot - 1];
    row[fmt::format("drop_item_group_{}", slot)] = slot;
  }
  json unused = EnemyRow(2, json::array());
  unused["drop_item_1_rate"] = 100;  // no group: never drops
  LoadEnemies(json::array({row, unused}), json::array());
  Enemy enemy;
  enemy.Initialize();
  enemy.SetCurrentEnemies(GameModeType::Stage);

  // A fixed seed repeats the same draws on every run with the same generator, so the tolerances
  // below do not fail by chance now and then.
  Engine::Random::Seed(20261227);
  constexpr int32_t DRAWS = 20000;
  int32_t drops[6] = {};
  for (int32_t i = 0; i < DRAWS; ++i) {
    // One roll may return several groups, because the slots are drawn separately: slot 5 drops in
    // every roll and slot 4 in nearly every one.
    for (int32_t group : enemy.GetEnemyInfo(1)->RollDropGroups()) ++drops[group];
    EXPECT_TRUE(enemy.GetEnemyInfo(2)->RollDropGroups().Empty());
  }
  // The rates 0 and 100 are certain, so they are compared exactly and without a tolerance.
  EXPECT_EQ(drops[1], 0);
  EXPECT_EQ(drops[5], DRAWS);
  // Four standard deviations: 1 % is 200 ± 56, 50 % is 10000 ± 283, 99 % is 19800 ± 56.
  EXPECT_NEAR(drops[2], 200, 56);
  // The standard deviation is sqrt(n * p * (1 - p)); here sqrt(20000 * 0.5 * 0.5) is about 70.7,
  // and four of them make 283.
  EXPECT_NEAR(drops[3], 10000, 283);
  EXPECT_NEAR(drops[4], 19800, 56);
}

}  // namespace
