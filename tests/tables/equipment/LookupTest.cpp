// The equipment, game-mode and configuration tables in the pack that the build wrote: the ids
// they are found by, and the lookups by key that the game makes on them.
#include <gtest/gtest.h>

#include <set>

#include "tables/Abilities.h"
#include "tables/AbuseTextFilter.h"
#include "tables/BattleEffectInfo.h"
#include "tables/ChallengeEnemies.h"
#include "tables/ChallengeWaveInfo.h"
#include "tables/Constraints.h"
#include "tables/ConstraintsUnlock.h"
#include "tables/EquipmentKinds.h"
#include "tables/GMChallenge.h"
#include "tables/GMChallengeClearInfo.h"
#include "tables/GMGoldMine.h"
#include "tables/GameSaveData.h"
#include "tables/GoldMineEnemies.h"
#include "tables/GoldMineWaveInfo.h"
#include "tables/ItemAmulet.h"
#include "tables/ItemArmor.h"
#include "tables/ItemBelt.h"
#include "tables/ItemBoots.h"
#include "tables/ItemGlove.h"
#include "tables/ItemLevel.h"
#include "tables/ItemWeapon.h"
#include "tables/Reward.h"
#include "tables/Sound.h"
#include "tables/StageInfo.h"
#include "tables/Tutorial.h"
#include "tests/tables/equipment/Sources.h"

namespace {

using namespace Ostrelvane::BGData;
using TableDb::Access;
using TableDb::Id128;

// Fixture for the tests that read the built pack. SetUp runs before each TEST_F, so each of them
// calls LoadRealPack itself and needs nothing from an earlier test. That matters because rows are
// reached through static calls on the row classes, and the FirstMatch test at the end, a plain
// TEST, loads crafted tables for those same classes.
class RealPack : public ::testing::Test {
 protected:
  void SetUp() override { EquipmentTest::LoadRealPack(); }
};

// One expected line of the table list. The schema is held by reference, so Schema() has to return
// an object that outlives the array. Id and access are written out as literals in the test, so a
// change to either in a schema shows up as a failure.
struct Given {
  const TableDb::TableSchema& schema;
  Id128 id;
  Access access;
};

TEST_F(RealPack, EveryTableIsThereUnderItsGivenIdAndAccess) {
  // Only the game-start table is written while the game runs; the constants table alone has no
  // setters at all; the others are read-write classes that nothing writes.
  const Given tables[] = {
      {ItemWeapon::Schema(), {0x4f93155b99717f58, 0xee07d7c2795ac6b8}, Access::ReadWrite},
      {ItemLevel::Schema(), {0x4988f4092ed19866, 0x4f62528b12c1c990}, Access::ReadWrite},
      {ItemArmor::Schema(), {0x4ade56226e62c128, 0x419cf632092c4781}, Access::ReadWrite},
      {ItemAmulet::Schema(), {0x417b553258b4e96c, 0x24bdc65933f38b89}, Access::ReadWrite},
      {ItemBelt::Schema(), {0x4043b88f8158eab1, 0xc125eb598e4985a8}, Access::ReadWrite},
      {ItemGlove::Schema(), {0x436575c413f661b9, 0x92843f5dbbdc408c}, Access::ReadWrite},
      {ItemBoots::Schema(), {0x4780388988acc5fd, 0x1d70930bc86b07b1}, Access::ReadWrite},
      {Constraints::Schema(), {0x4c719deb8a01dd3e, 0x202993593f00fe9f}, Access::ReadOnly},
      {GameSaveData::Schema(), {0x4a3f7bfa55c3de71, 0x9889a59765fba4b4}, Access::ReadWrite},
      {AbuseTextFilter::Schema(), {0x496427f81f5ada7b, 0x95bad7b02443c59d}, Access::ReadWrite},
      {ConstraintsUnlock::Schema(), {0x4315ab6975472417, 0xc2cdccdad82a3990}, Access::ReadWrite},
      {GMGoldMine::Schema(), {0x4c269bc33e69d191, 0x83d90c73c63b608e}, Access::ReadWrite},
      {GMChallenge::Schema(), {0x4bb0b1a8579ccfc3, 0xf00c22c1cf46a9a5}, Access::ReadWrite},
      {GMChallengeClearInfo::Schema(), {0x4e11b115b4d802f4, 0x23aeb0adeea4a09c}, Access::ReadWrite},
      {ChallengeEnemies::Schema(), {0x473c641b46008381, 0x56a9f7c9fd27b5aa}, Access::ReadWrite},
      {GoldMineEnemies::Schema(), {0x4e31e76e9010ba22, 0xe658c82f7bc87e9f}, Access::ReadWrite},
      {ChallengeWaveInfo::Schema(), {0x474266b49451f0aa, 0x860c3b4f73cf59ac}, Access::ReadWrite},
      {GoldMineWaveInfo::Schema(), {0x40b81e1d16a04c32, 0x061a9da3577780b1}, Access::ReadWrite},
      {BattleEffectInfo::Schema(), {0x40286ee87a8af910, 0xb8df710c9034169d}, Access::ReadWrite},
      {Sound::Schema(), {0x45528f13f11a73ce, 0x2c4bb53dd7856286}, Access::ReadWrite},
      {Tutorial::Schema(), {0x48d3778e9bbadbfd, 0x7bd621b283060598}, Access::ReadWrite},
      {Reward::Schema(), {0x4315f8d45a2d7f7e, 0xdaf117118c222e86}, Access::ReadWrite},
  };
  // Each table is checked twice: the compiled schema against the literals, then the loaded
  // database against the schema.
  for (const Given& given : tables) {
    SCOPED_TRACE(std::string(given.schema.name));
    EXPECT_EQ(given.schema.id, given.id);
    EXPECT_EQ(given.schema.access, given.access);
    // The search uses the literal id and not the schema's, so the pack is held to the written id
    // even when the schema check above has already failed.
    TableDb::TableMeta* table = TableDb::Database::Default().FindTable(given.id);
    // An ASSERT and not an EXPECT, because the next lines dereference the table. It ends the whole
    // test, so the tables after a missing one are not checked in that run.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Name(), given.schema.name);
    EXPECT_GT(table->CountEntities(), 0);
  }
  // The column counts pin the shape of the row classes. Adding or dropping a column means changing
  // the number here too.
  EXPECT_EQ(ItemWeapon::Schema().columns.size(), 42u);
  for (const auto* armour : {&ItemArmor::Schema(), &ItemAmulet::Schema(), &ItemBelt::Schema(),
                             &ItemGlove::Schema(), &ItemBoots::Schema()}) {
    EXPECT_EQ(armour->columns.size(), 39u) << armour->name;
  }
  EXPECT_EQ(ChallengeEnemies::Schema().columns.size(), 31u);
}

TEST_F(RealPack, WeaponsByIdxTheDefaultWeaponAndComposeChains) {
  // The default weapon is found by attack and grade and not by idx, so its row may be renumbered
  // freely as long as a normal energy ball row remains.
  ItemWeapon* fallback = ItemWeapon::FindEntity([](ItemWeapon& w) {
    return w.skill_type() == SkillType::SKILL_WEAPON_ENERGY_BALL && w.grade() == ItemGrade::normal;
  });
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->weapon_type(), WeaponType::Range);
  // The weapon's aidx is followed to its Abilities row, which must be an attack ability. The
  // lambda dereferences fallback, which the ASSERT above has shown to be non-null.
  Abilities* ability = Abilities::FindEntity([&](Abilities& a) { return a.idx() == fallback->aidx(); });
  ASSERT_NE(ability, nullptr);
  EXPECT_EQ(ability->abtype(), AbilityType::CHA_ATTACK);

  // Every weapon attack has a line of every grade, which composing climbs one grade a step and
  // downgrading walks back.
  for (int32_t attack = 1; attack <= 8; ++attack) {
    SCOPED_TRACE(attack);
    // The walk starts at the normal row of this attack. A missing start needs no check here, since
    // the first pass of the grade loop asserts that row is not null.
    ItemWeapon* row = ItemWeapon::FindEntity([&](ItemWeapon& w) {
      return w.skill_type() == static_cast<SkillType>(attack) && w.grade() == ItemGrade::normal;
    });
    // Grades are walked by their numeric value from 0, and row must hold exactly the grade of the
    // counter. A chain that skips, repeats or drops a grade therefore fails at the step where it
    // happens.
    for (int32_t grade = 0; grade <= static_cast<int32_t>(ItemGrade::legend4); ++grade) {
      ASSERT_NE(row, nullptr) << "grade " << grade;
      EXPECT_EQ(row->grade(), static_cast<ItemGrade>(grade));
      EXPECT_EQ(static_cast<int32_t>(row->skill_type()), attack);
      // The way back is checked for stepped grades only: the row whose next_idx names this one
      // must be one grade lower. For elite1, which is 4, the source must have grade 3.
      if (IsSteppedGrade(row->grade())) {
        const int32_t idx = row->idx();
        ItemWeapon* source = ItemWeapon::FindEntity([&](ItemWeapon& w) { return w.next_idx() == idx; });
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(static_cast<int32_t>(source->grade()), grade - 1);
      }
      // Copied out before row is reassigned, so the lambda compares each weapon against a fixed
      // number.
      const int32_t next = row->next_idx();
      // A row that does not mix ends the chain by setting row to null. If that comes too early,
      // the ASSERT at the next grade fails; after legend4, null is what the check below the loop
      // wants.
      row = row->mix() ? ItemWeapon::FindEntity([&](ItemWeapon& w) { return w.idx() == next; }) : nullptr;
    }
    EXPECT_EQ(row, nullptr) << "the last grade composes no further";
  }
}

// Every line of the table holds every grade; options are in use from grade good on and open
// from the slot's own grade on.
template <typename Row>
void ExpectGradesAndOptions() {
  SCOPED_TRACE(std::string(Row::TableName));
  // The result is dereferenced at once, so Row must be a class whose ITEM_TYPE has an equipment
  // kind.
  const EquipmentKind& kind = *EquipmentKindOf(Row::ITEM_TYPE);
  // Rows per grade. A grade not met before starts at 0 in the map, so the increment below counts
  // its first row as 1.
  std::map<ItemGrade, int32_t> perGrade;
  Row::ForEachEntity([&](Row& row) {
    ++perGrade[row.grade()];
    // The recipe must be one of the two that belong to the row's own kind. A belt with a weapon
    // recipe would fail here.
    EXPECT_TRUE(row.mix_item_category() == kind.composeAll || row.mix_item_category() == kind.compose);
    const auto slots = ItemOptionSlots(row);
    int32_t used = 0;
    int32_t open = 0;
    for (const ItemOptionSlot& slot : slots) {
      // A slot is in use when its option idx is above 0, whether or not it is open. The open count
      // takes only slots that are both in use and open, so it can't exceed the used count.
      used += slot.idx > 0 ? 1 : 0;
      open += slot.idx > 0 && slot.open ? 1 : 0;
    }
    // The conditions are tried from the lowest grade up, and the comparisons with <= depend on the
    // numeric order of ItemGrade. For example, elite2 is not normal, good or rare but passes the
    // elite2 test, so it expects 3 open options. Grades above epic3 fall through to 5.
    const int32_t expectedOpen = row.grade() == ItemGrade::normal   ? 0
                                 : row.grade() == ItemGrade::good   ? 1
                                 : row.grade() == ItemGrade::rare   ? 2
                                 : row.grade() <= ItemGrade::elite2 ? 3
                                 : row.grade() <= ItemGrade::epic3  ? 4
                                                                    : 5;
    // Items above normal carry all five options from the start, and a higher grade only opens more
    // of them. A good item has 5 in use and 1 open.
    EXPECT_EQ(used, row.grade() == ItemGrade::normal ? 0 : 5) << row.idx();
    EXPECT_EQ(open, expectedOpen) << row.idx();
  });
  ASSERT_EQ(perGrade.size(), 15u);
  // Equal counts stand for complete lines: if one line lacked a grade, that grade would count one
  // fewer than the others. The ASSERT above makes sure the map is not empty before begin() is
  // read.
  for (const auto& [grade, count] : perGrade) EXPECT_EQ(count, perGrade.begin()->second);
}

TEST_F(RealPack, EveryEquipmentKindHoldsEveryGradeWithOptions) {
  ExpectGradesAndOptions<ItemWeapon>();
  ExpectGradesAndOptions<ItemArmor>();
  ExpectGradesAndOptions<ItemAmulet>();
  ExpectGradesAndOptions<ItemBelt>();
  ExpectGradesAndOptions<ItemGlove>();
  ExpectGradesAndOptions<ItemBoots>();
}

TEST_F(RealPack, LevelStepsByGroupAndLevel) {
  // A step is keyed by group and level together, since the same level occurs in several groups:
  // both step(1, 2) and step(2, 2) exist. A pair without a row gives null.
  auto step = [](int32_t group, int32_t level) {
    return ItemLevel::FindEntity([&](ItemLevel& s) { return s.group_idx() == group && s.level() == level; });
  };
  ItemLevel* second = step(1, 2);
  ItemLevel* third = step(1, 3);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->item_type(), RewardType::REWARD_SCROLL_WEAPON);
  EXPECT_GT(third->gold(), second->gold());
  EXPECT_GT(second->item_count(), 0);
  EXPECT_EQ(step(1, 1), nullptr) << "level 1 is a new item's and has no price";
  // The highest level of the group's items is its last step.
  int32_t highest = 0;
  // The maximum is taken over all weapon rows and then looked up in group 1, so this check relies
  // on weapons levelling in that group.
  ItemWeapon::ForEachEntity([&](ItemWeapon& w) { highest = std::max(highest, w.max_level()); });
  EXPECT_NE(step(1, highest), nullptr);
  // No step may lie past the top level. With a highest of 50, step(1, 50) has to exist and step(1,
  // 51) must not.
  EXPECT_EQ(step(1, highest + 1), nullptr);
  EXPECT_EQ(step(2, 2)->item_type(), RewardType::REWARD_SCROLL_ARMOR);
}

TEST_F(RealPack, ConstantsByName) {
  // An exact count, so adding or removing a constant means changing it here.
  EXPECT_EQ(Constraints::CountEntities(), 36);
  const std::pair<const char*, const char*> values[] = {
      {"CHAPTER_MAX", "10"},           {"STAGE_COUNT", "5"},
      {"FAST_FORWARD_SPEED", "1.2"},   {"NICKNAME_CHANGE_COOLTIME", "86400"},
      {"ROULETTE_GOLD_SELECT_1", "0"}, {"DASH_BUTTON_COOLTIME", "0.5"}};
  for (const auto& [name, value] : values) {
    // The init-capture hands the lambda a plain pointer instead of capturing the structured
    // binding itself.
    Constraints* row = Constraints::FindEntity([n = name](Constraints& c) { return c.name() == n; });
    ASSERT_NE(row, nullptr) << name;
    // Values are compared as text, not as numbers: "0.50" would fail where "0.5" is expected.
    EXPECT_EQ(row->value(), value) << name;
  }
  // Names match by exact letter case, so the lower-case spelling of an existing constant finds
  // nothing.
  EXPECT_EQ(Constraints::FindEntity([](Constraints& c) { return c.name() == "fast_forward_speed"; }),
            nullptr);
}

TEST_F(RealPack, ContentUnlockRowsForEveryContent) {
  // The loop takes the members from the enum's own information and not from a list in the test, so
  // a new MenuType member needs an unlock row at once.
  for (const TableDb::EnumMember& member : TableDb::EnumInfoOf<MenuType>().members) {
    const auto menu = static_cast<MenuType>(member.value);
    if (menu == MenuType::none) continue;
    ConstraintsUnlock* row =
        ConstraintsUnlock::FindEntity([&](ConstraintsUnlock& u) { return u.type() == menu; });
    ASSERT_NE(row, nullptr) << member.name;
    // Only a tutorial number above 0 is followed to its row; 0 means the content has no tutorial
    // to check.
    if (row->tutorial() > 0) {
      EXPECT_NE(Tutorial::FindEntity([&](Tutorial& t) { return t.idx() == row->tutorial(); }), nullptr)
          << member.name;
    }
  }
  ConstraintsUnlock* fast = ConstraintsUnlock::FindEntity(
      [](ConstraintsUnlock& u) { return u.type() == MenuType::menu_fast_patrol; });
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fast->unlock_condition_type(), UnlockConditionType::stage);
}

TEST_F(RealPack, MailAttachmentsByNumber) {
  auto attachment = [](int32_t idx) { return Reward::FindEntity([&](Reward& r) { return r.idx() == idx; }); };
  ASSERT_NE(attachment(1), nullptr);
  EXPECT_EQ(attachment(1)->reward_type(), RewardType::REWARD_GOLD);
  EXPECT_FALSE(attachment(1)->icon().empty());
  ASSERT_NE(attachment(99), nullptr);
  EXPECT_EQ(attachment(99)->reward_type(), RewardType::REWARD_NOTICE);
  // An unknown number has to come back as null and not as some other row.
  EXPECT_EQ(attachment(12345), nullptr);
}

TEST_F(RealPack, ModeChaptersCoverEveryStageProgress) {
  int32_t stages = 0;
  // The number of chapters is read from the stage table itself. It starts at 0, so an empty table
  // is caught by the ASSERT below instead of letting the later loops pass with little to check.
  StageInfo::ForEachEntity([&](StageInfo& s) { stages = std::max(stages, s.chapter()); });
  ASSERT_GT(stages, 0);
  // Winning the last stage leaves a progress of stages + 1; the gold mine plays one above it.
  for (int32_t chapter = 1; chapter <= stages + 2; ++chapter) {
    // With 10 stage chapters this asks for gold mine chapters 1 to 12, while the challenge list
    // further down must hold exactly 11.
    EXPECT_NE(GMGoldMine::FindEntity([&](GMGoldMine& g) { return g.chapter() == chapter; }), nullptr)
        << chapter;
  }
  EXPECT_NE(GoldMineWaveInfo::FindEntity([](GoldMineWaveInfo& w) { return w.wave_group() == 1; }), nullptr);
  // Without a condition FindEntities gives the whole table, and its order matters here: the entry
  // at position n must be chapter n + 1, so a gap or a swap fails.
  std::vector<GMChallenge*> chapters = GMChallenge::FindEntities();
  ASSERT_EQ(chapters.size(), static_cast<size_t>(stages + 1));
  for (size_t n = 0; n < chapters.size(); ++n) {
    const int32_t chapter = chapters[n]->chapter();
    SCOPED_TRACE(chapter);
    EXPECT_EQ(chapter, static_cast<int32_t>(n) + 1);
    // The tiers are taken in table order and must rise strictly in clear time, so two tiers of
    // equal time fail as well.
    auto tiers =
        GMChallengeClearInfo::FindEntities([&](GMChallengeClearInfo& t) { return t.chapter() == chapter; });
    ASSERT_EQ(tiers.size(), 3u);
    EXPECT_LT(tiers[0]->clear_time(), tiers[1]->clear_time());
    EXPECT_LT(tiers[1]->clear_time(), tiers[2]->clear_time());
    // A challenge chapter finds its waves by using its own number as the wave group.
    auto waves =
        ChallengeWaveInfo::FindEntities([&](ChallengeWaveInfo& w) { return w.wave_group() == chapter; });
    ASSERT_FALSE(waves.empty());
    EXPECT_EQ(waves.back()->wave_type(), WaveType::LastBoss);
    // The last wave must stop spawning no later than the time of the last tier. Both back() calls
    // need non-empty lists, which the ASSERTs above guarantee.
    EXPECT_LE(waves.back()->spawn_end_time(), tiers.back()->clear_time());
  }
}

TEST_F(RealPack, OneBattleEffectRowPerType) {
  for (int32_t type = 1; type <= 6; ++type) {
    // FindEntities is used where one row is wanted, because FindEntity would hide a second row of
    // the same type behind the first.
    auto rows = BattleEffectInfo::FindEntities(
        [&](BattleEffectInfo& e) { return e.type() == static_cast<BattleEffectType>(type); });
    ASSERT_EQ(rows.size(), 1u) << type;
    EXPECT_FALSE(rows[0]->icon().empty());
    EXPECT_NE(rows[0]->name(), rows[0]->desc());
  }
  EXPECT_EQ(
      BattleEffectInfo::FindEntity([](BattleEffectInfo& e) { return e.type() == BattleEffectType::None; }),
      nullptr);
}

TEST_F(RealPack, MusicSoundsAndTheFirstBattleTutorial) {
  for (int32_t music : {1, 2, 3}) {
    Sound* row = Sound::FindEntity([&](Sound& s) { return s.idx() == music; });
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type(), SoundType::Bgm);
    EXPECT_TRUE(row->loop());
  }
  Sound* click = Sound::FindEntity([](Sound& s) { return s.idx() == 13; });
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->type(), SoundType::Sfx);
  EXPECT_FALSE(click->loop());
  // More than one row could start on FirstGameStart, and the lookup takes the first in table
  // order. That one has to be the first-battle tutorial.
  Tutorial* first =
      Tutorial::FindEntity([](Tutorial& t) { return t.type() == TutorialStartCondition::FirstGameStart; });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->idx(), Tutorial::FIRST_BATTLE);
  std::set<std::string> words;
  AbuseTextFilter::ForEachEntity([&](AbuseTextFilter& w) { words.insert(w.ftext()); });
  EXPECT_FALSE(words.empty());
  // An empty string is contained in every text, so one blank word in the filter would match any
  // nickname.
  EXPECT_FALSE(words.contains(""));
}

// Crafted tables with a repeated key: every lookup by key answers the first row in table order.
TEST(FirstMatch, KeyLookupsTakeTheFirstRowInTableOrder) {
  using nlohmann::json;
  // The repeated keys are faults that the packing rules refuse, so these rows go in through
  // LoadUnchecked. Each pair differs in one column, which tells the two rows apart, and the rows
  // fill in only the columns the lookups below need.
  EquipmentTest::LoadUnchecked({
      {"ItemLevel", json::array({{{"group_idx", 1}, {"level", 2}, {"gold", 100}},
                                 {{"group_idx", 1}, {"level", 2}, {"gold", 999}}})},
      {"ItemWeapon",
       json::array({{{"name", "w_first"}, {"idx", 300100}}, {{"name", "w_second"}, {"idx", 300100}}})},
      {"Constraints", json::array({{{"name", "FAST_FORWARD_SPEED"}, {"type", "float"}, {"value", "1.5"}},
                                   {{"name", "FAST_FORWARD_SPEED"}, {"type", "float"}, {"value", "2.0"}}})},
      {"ConstraintsUnlock",
       json::array({{{"type", "menu_fast_patrol"}, {"unlock_condition_type", "level"}},
                    {{"type", "menu_fast_patrol"}, {"unlock_condition_type", "stage"}}})},
      {"Sound", json::array({{{"idx", 5}, {"path", "first"}}, {{"idx", 5}, {"path", "second"}}})},
      {"Reward", json::array({{{"idx", 7}, {"reward_type", "REWARD_GEM"}},
                              {{"idx", 7}, {"reward_type", "REWARD_GOLD"}}})},
      {"Tutorial",
       json::array({{{"idx", 1000}, {"name", "t_first"}}, {{"idx", 1000}, {"name", "t_second"}}})},
  });
  // The result is dereferenced directly because the row was loaded just above. Getting 100 and not
  // 999 shows that the first row won.
  EXPECT_EQ(ItemLevel::FindEntity([](ItemLevel& s) { return s.group_idx() == 1 && s.level() == 2; })->gold(),
            100);
  EXPECT_EQ(ItemWeapon::FindEntity([](ItemWeapon& w) { return w.idx() == 300100; })->name(), "w_first");
  EXPECT_EQ(Constraints::FindEntity([](Constraints& c) { return c.name() == "FAST_FORWARD_SPEED"; })->value(),
            "1.5");
  // The level row stands first here, so a lookup that kept the last match would answer stage
  // instead.
  EXPECT_EQ(ConstraintsUnlock::FindEntity([](ConstraintsUnlock& u) {
              return u.type() == MenuType::menu_fast_patrol;
            })->unlock_condition_type(),
            UnlockConditionType::level);
  EXPECT_EQ(Sound::FindEntity([](Sound& s) { return s.idx() == 5; })->path(), "first");
  EXPECT_EQ(Reward::FindEntity([](Reward& r) { return r.idx() == 7; })->reward_type(),
            RewardType::REWARD_GEM);
  EXPECT_EQ(Tutorial::FindEntity([](Tutorial& t) { return t.idx() == 1000; })->name(), "t_first");
}

}  // namespace
