// The table classes over the pack that the build wrote from assets/tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/engine/Log.h"
#include "platform/tabledb/Pack.h"
#include "tables/CharacterStat.h"
#include "tables/Debuff.h"
#include "tables/DnaCore.h"
#include "tables/DnaSample.h"
#include "tables/Enemies.h"
#include "tables/EnemySkillInfo.h"
#include "tables/SkillActive.h"
#include "tables/SkillEquip.h"
#include "tables/SkillInfo.h"
#include "tables/SkillPassive.h"
#include "tables/SkillSpecial.h"
#include "tables/StageInfo.h"
#include "tables/StageWaveInfo.h"
#include "tables/TableChecks.h"
#include "tables/Tables.h"
#include "tests/common/TempDir.h"
#include "tools/packer/Packer.h"

namespace {

using namespace Ostrelvane::BGData;
using TableDb::Database;

using TestCommon::PackPath;

// Loads the pack anew for each test, so one that changes the default database does not affect the
// next in this fixture. A test that needs the real tables should use it, because the RealTables
// tests leave their own content in that database.
class RealPack : public ::testing::Test {
 protected:
  // The load the game makes at start, which also checks the pack holds every table class.
  void SetUp() override {
    ASSERT_TRUE(TableDb::Pack::LoadComplete(Database::Default(), PackPath()).Ok()) << PackPath();
  }
};

TEST_F(RealPack, EveryDeclaredColumnIsThereWithItsKind) {
  // Every table of the pack is declared, the generated list names every table class that
  // registers, and every declared table is checked below.
  ASSERT_EQ(static_cast<size_t>(Database::Default().CountTables()), AllTables().size());
  ASSERT_EQ(AllTables().size(), TableDb::SchemaRegistry::All().size());
  // Tables are looked up by id, but columns are compared by position: the pack must hold them in
  // the order of the schema, with equal ids and kinds. The column count is asserted first because
  // the loop indexes the table by the schema's positions.
  for (const TableDb::TableSchema* schema : AllTables()) {
    SCOPED_TRACE(std::string(schema->name));
    TableDb::TableMeta* table = Database::Default().FindTable(schema->id);
    ASSERT_NE(table, nullptr);
    EXPECT_GT(table->CountEntities(), 0);
    ASSERT_EQ(table->CountColumns(), static_cast<int32_t>(schema->columns.size()));
    for (size_t c = 0; c < schema->columns.size(); ++c) {
      EXPECT_EQ(table->GetColumn(static_cast<int32_t>(c)).Id(), schema->columns[c].id);
      EXPECT_EQ(table->GetColumn(static_cast<int32_t>(c)).Kind(), schema->columns[c].kind);
    }
  }
  // The two ids that are fixed by hand.
  EXPECT_EQ(StageInfo::TableId, (TableDb::Id128{0x454eb8783f63c5aaULL, 0x9875e0c6b87a85b4ULL}));
  EXPECT_EQ(StageInfo::_chapter()->Id(), (TableDb::Id128{0x430b2a6be86965c3ULL, 0x8b778afec83658b5ULL}));
  // This id is computed from the table and column names, so renaming either one gives a different
  // id.
  EXPECT_EQ(StageInfo::_prefab_name()->Id(), TableDb::Id128::Of("StageInfo", "prefab_name"));
}

TEST_F(RealPack, LookupsByPositionIdNameAndPredicate) {
  CharacterStat* base = CharacterStat::GetEntity(0);
  ASSERT_NE(base, nullptr);
  EXPECT_GT(base->atk(), 0);
  EXPECT_GT(base->hp(), 0);

  // The explicit string_view picks the lookup by name. The two lookups after it compare pointers:
  // id and index must lead to the very same row object, not to an equal one.
  StageInfo* third = StageInfo::GetEntity(std::string_view("chapter_03_name"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->chapter(), 3);
  EXPECT_EQ(third->desc(), "chapter_03_desc");
  EXPECT_EQ(StageInfo::GetEntity(third->Id()), third);
  EXPECT_EQ(StageInfo::GetEntity(third->Index()), third);

  EnemySkillInfo* fireball = EnemySkillInfo::FindEntity([](EnemySkillInfo& s) { return s.idx() == 3; });
  ASSERT_NE(fireball, nullptr);
  EXPECT_EQ(fireball->skill_type(), AISkillType::SKILL_SHOOT);
  EXPECT_GT(fireball->sub_effect(), 0);
  EXPECT_EQ(EnemySkillInfo::FindEntity([](EnemySkillInfo& s) { return s.idx() == -5; }), nullptr);

  // The null argument stands where a caller can pass a list to fill; here the returned list is
  // used. The comparison sorts by level downwards, so the front holds the highest level. With a
  // SKILL_MAX_LEVEL of 5, for example, there would be 6 rows and the first would have level 6.
  auto lightning = SkillActive::FindEntities(
      [](SkillActive& s) { return s.skill_type() == SkillType::SKILL_ACTIVE_LIGHTNING; }, nullptr,
      [](SkillActive& a, SkillActive& b) { return a.level() > b.level(); });
  ASSERT_EQ(lightning.size(), static_cast<size_t>(Checks::PackedInt("SKILL_MAX_LEVEL") + 1));
  EXPECT_EQ(lightning.front()->level(), Checks::PackedInt("SKILL_MAX_LEVEL") + 1);
  EXPECT_FALSE(lightning.back()->debuff_group().empty());
}

TEST_F(RealPack, EverySkillThatSkillTypeNamesHasRows) {
  // Walks the enum's own member list, so a newly added skill type needs rows in the right table
  // before this test passes.
  for (const auto& member : TableDb::EnumInfoOf<SkillType>().members) {
    const auto type = static_cast<SkillType>(member.value);
    if (type == SkillType::NONE) continue;
    SCOPED_TRACE(std::string(member.name));
    // Generic, because the same test is applied to rows of several table classes.
    const auto is = [&](auto& row) { return row.skill_type() == type; };
    // Weapon and active skills are sorted out first and need rows in two tables. The bound of 157
    // below therefore divides only the remaining types: up to it they are passive, above it they
    // belong to equipment.
    if (IsWeaponSkill(type) || IsActiveSkill(type)) {
      EXPECT_NE(SkillActive::FindEntity(is), nullptr);
      EXPECT_NE(SkillInfo::FindEntity(is), nullptr);
    } else if (member.value <= 157) {
      EXPECT_NE(SkillPassive::FindEntity(is), nullptr);
    } else {
      EXPECT_NE(SkillEquip::FindEntity(is), nullptr);
    }
  }
  // Special skills have an enum of their own, which the loop does not cover, so one member is
  // looked up separately.
  EXPECT_NE(SkillSpecial::FindEntity([](SkillSpecial& s) {
              return s.skill_type() == SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR;
            }),
            nullptr);
}

TEST_F(RealPack, EveryChapterEndsInABossThatExists) {
  for (int32_t chapter = 1; chapter <= Checks::PackedInt("CHAPTER_MAX"); ++chapter) {
    SCOPED_TRACE(chapter);
    StageInfo* stage = StageInfo::FindEntity([&](StageInfo& s) { return s.chapter() == chapter; });
    ASSERT_NE(stage, nullptr);
    std::vector<StageWaveInfo*> waves;
    // A chapter's waves are those whose group equals the chapter number. This call fills the list
    // passed to it.
    StageWaveInfo::FindEntities([&](StageWaveInfo& w) { return w.wave_group() == chapter; }, &waves);
    ASSERT_FALSE(waves.empty());
    StageWaveInfo* last = nullptr;
    for (StageWaveInfo* w : waves) {
      // If several waves are marked as the last boss, the latest in table order is kept. Each
      // wave, boss or not, must start no later than the stage's end time.
      if (w->wave_type() == WaveType::LastBoss) last = w;
      EXPECT_LE(w->spawn_start_time(), static_cast<float>(stage->wave_end_time()));
    }
    ASSERT_NE(last, nullptr);
    // The wave refers to its enemy by idx, not by row position, so the boss has to be searched
    // for. It must exist, be of boss grade and have at least one skill.
    Enemies* boss = Enemies::FindEntity([&](Enemies& e) { return e.idx() == last->enemy_id(); });
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->grade(), EnemyGrade::Boss);
    EXPECT_FALSE(boss->skill_idxes().empty());
  }
}

TEST_F(RealPack, ReloadResetsTheHandlesOfRealTablesToo) {
  StageInfo* first = StageInfo::GetEntity(0);
  ASSERT_NE(first, nullptr);
  // Reading the value fills the column's cached handle, which the next assertion confirms; without
  // that, the later check for a reset would prove nothing. The length is copied because the row is
  // fetched again after the load.
  const int32_t length = first->wave_end_time();
  ASSERT_TRUE(StageInfo::_ufle12jhs77_wave_end_time.IsFilled());

  // The same sources with chapter 1 ten seconds longer.
  std::vector<Ostrelvane::Packer::Issue> issues;
  auto sources = Ostrelvane::Packer::ReadSources(TestCommon::AssetsDir() / "tables", issues);
  for (auto& source : sources) {
    if (source.table != "StageInfo") continue;
    const std::string from = fmt::format("\"wave_end_time\": {}", length);
    // Changes the first match only, which is meant to be the row read above: a length of 300 would
    // become 310. If the text is not found, replace throws, so a different spacing in the source
    // file fails the test.
    source.text.replace(source.text.find(from), from.size(),
                        fmt::format("\"wave_end_time\": {}", length + 10));
  }
  auto outcome = Ostrelvane::Packer::BuildPack(sources, AllTables());
  ASSERT_TRUE(outcome.Ok());
  ASSERT_TRUE(Database::Default().Load(outcome.pack).Ok());

  // Both handles are checked before the next read, because that read fills them again.
  EXPECT_FALSE(StageInfo::_metaDefault.IsFilled());
  EXPECT_FALSE(StageInfo::_ufle12jhs77_wave_end_time.IsFilled());
  // A handle still pointing at the earlier content would give the old length here.
  EXPECT_EQ(StageInfo::GetEntity(0)->wave_end_time(), length + 10);
}

TEST_F(RealPack, TheBuiltPackIsWhatTheSourcesMakeNow) {
  std::vector<Ostrelvane::Packer::Issue> issues;
  auto sources = Ostrelvane::Packer::ReadSources(TestCommon::AssetsDir() / "tables", issues);
  ASSERT_TRUE(issues.empty());
  auto outcome = Ostrelvane::Packer::BuildPack(sources, AllTables());
  // Build issues are reported one by one, so a broken source shows its cause and not just a
  // difference in bytes.
  for (const auto& issue : outcome.issues) ADD_FAILURE() << issue.ToString();
  std::ifstream in(PackPath(), std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration. If the pack cannot be opened, the list is empty and the comparison below fails.
  std::vector<uint8_t> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(built, outcome.pack) << "the pack is out of date or packing is not deterministic";
}

TEST(RealTables, MissingTableLogsOnEveryUseAndYieldsNone) {
  // Content with every table but Enemies.
  Database content;
  for (const TableDb::TableSchema* schema : AllTables()) {
    if (schema->id != Enemies::TableId) content.AddTable(*schema);
  }
  Database::Default().Replace(content);
  // Capturing starts after the content is replaced, so the count covers the three uses that
  // follow.
  Engine::LogCapture log;
  EXPECT_EQ(Enemies::FindEntity(), nullptr);
  EXPECT_EQ(Enemies::CountEntities(), 0);
  int visited = 0;
  Enemies::ForEachEntity([&](Enemies&) { ++visited; });
  EXPECT_EQ(visited, 0);
  // Finding, counting and visiting each log the missing table once, and each still returns
  // normally: null, 0 and no visits.
  EXPECT_EQ(log.Count("(Enemies) is not in the database"), 3);
}

// Writes 42 straight into the enum column of a new row and reads it back through the row class, so
// that neither side may replace an unknown number with a known member.
TEST(RealTables, AnEnumValueNamingNoMemberReadsBackAsItsInteger) {
  Database content;
  TableDb::TableMeta* debuffs = content.AddTable(Debuff::Schema());
  TableDb::TableRow* row = debuffs->Factory().NewEntity(debuffs);
  ASSERT_NE(row, nullptr);
  // The cast is not checked at run time; it relies on the schema declaring this column as an enum.
  static_cast<TableDb::EnumColumn*>(debuffs->FindColumn(Debuff::Schema().FindColumn(Debuff::Names::type)->id))
      ->Set(row->Index(), 42);
  Database::Default().Replace(content);
  // The new row is the only one in the table, so it is found at position 0.
  EXPECT_EQ(static_cast<int32_t>(Debuff::GetEntity(0)->type()), 42);
}

}  // namespace
