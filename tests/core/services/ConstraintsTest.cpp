// Game constants and the forbidden words over the real table pack.
#include <gtest/gtest.h>

#include <charconv>

#include "core/TableManager.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"
#include "tables/AbuseTextFilter.h"
#include "tables/Constraints.h"
#include "tables/TableConstraints.h"
#include "tests/common/TempDir.h"

using namespace Ostrelvane;
using Ostrelvane::Table::Constraints;
using Ostrelvane::Table::TableManager;
using Row = Ostrelvane::BGData::Constraints;

namespace {

class GameConstants : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok()); }
  void TearDown() override { Constraints::ResetDefaults(); }

  template <typename Column>
  static void SetColumn(Column* column, std::string_view rowName, std::string text) {
    Row* row = Row::GetEntity(rowName);
    ASSERT_NE(row, nullptr) << rowName;
    column->Set(row->Index(), std::move(text));
  }
  static void AppendRow(std::string name, std::string type, std::string value) {
    TableDb::TableRow* row = Row::MetaDefault()->NewEntity();
    ASSERT_NE(row, nullptr);
    Row::_name()->Set(row->Index(), std::move(name));
    Row::_type()->Set(row->Index(), std::move(type));
    Row::_value()->Set(row->Index(), std::move(value));
  }

  Engine::Driver driver;
};

template <typename T>
T Read(const std::string& text) {
  T value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST_F(GameConstants, EveryConstantTakesTheRowOfItsName) {
  // Start from values no row holds, so that each field must be set by its own row.
#define OSTR_SPOIL(Type, Name, Default) Constraints::Name = static_cast<Type>(-12345);
  OSTR_CONSTRAINTS(OSTR_SPOIL)
#undef OSTR_SPOIL
  Engine::LogCapture log;
  TableManager::Instance()->Initialize();
  Table::ConstraintsTable table;
  table.Initialize();
  ASSERT_EQ(table.constraints.size(), 36u);
#define OSTR_CHECK(Type, Name, Default)                             \
  {                                                                 \
    const Table::ConstraintsInfo* info = table.GetInfo(#Name);      \
    ASSERT_NE(info, nullptr) << #Name;                              \
    EXPECT_EQ(Constraints::Name, Read<Type>(info->value)) << #Name; \
  }
  OSTR_CONSTRAINTS(OSTR_CHECK)
#undef OSTR_CHECK
  EXPECT_EQ(log.Count("built-in value"), 0);
}

TEST_F(GameConstants, TableValuesOverrideAndBadOrMissingRowsKeepTheDefaults) {
  SetColumn(Row::_value(), "CHAPTER_MAX", "12");
  SetColumn(Row::_value(), "FAST_FORWARD_SPEED", "1.75");
  SetColumn(Row::_name(), "STAGE_COUNT", "STAGE_COUNT_RETIRED");  // no row of that name any more
  SetColumn(Row::_type(), "SKILL_MAX_LEVEL", "string");
  SetColumn(Row::_type(), "WEEK_DAY", "float");  // an int field
  SetColumn(Row::_value(), "SOUL_MAX_COUNT", "three hundred");
  SetColumn(Row::_type(), "DASH_BUTTON_COOLTIME", "Vector3");
  SetColumn(Row::_value(), "DASH_BUTTON_COOLTIME", "1'2'3");
  AppendRow("CHAPTER_MAX", "int", "99");  // a second row of a name: the first wins
  Constraints::STAGE_COUNT = 77;          // a stale value does not survive

  Engine::LogCapture log;
  TableManager::Instance()->Initialize();
  EXPECT_EQ(Constraints::CHAPTER_MAX, 12);
  EXPECT_FLOAT_EQ(Constraints::FAST_FORWARD_SPEED, 1.75f);
  EXPECT_EQ(Constraints::STAGE_COUNT, 5);
  EXPECT_EQ(Constraints::SKILL_MAX_LEVEL, 3);
  EXPECT_EQ(Constraints::WEEK_DAY, 7);
  EXPECT_EQ(Constraints::SOUL_MAX_COUNT, 300);
  EXPECT_FLOAT_EQ(Constraints::DASH_BUTTON_COOLTIME, 0.5f);
  EXPECT_EQ(log.Count("built-in value"), 5);
  for (const char* name :
       {"STAGE_COUNT", "SKILL_MAX_LEVEL", "WEEK_DAY", "SOUL_MAX_COUNT", "DASH_BUTTON_COOLTIME"})
    EXPECT_EQ(log.Count(name), 1) << name;
}

TEST_F(GameConstants, AbuseWordsMatchAnywhereWithoutRegardToCase) {
  TableManager* manager = TableManager::Instance();
  EXPECT_FALSE(manager->HasContainAbuseText("admin")) << "no words before the start-up";
  auto addWord = [](const char* word) {
    BGData::AbuseTextFilter* row = BGData::AbuseTextFilter::NewEntity();
    ASSERT_NE(row, nullptr);
    row->set_ftext(word);
  };
  addWord("abc");
  addWord("Ärger");
  addWord("");  // would refuse every nickname
  Engine::LogCapture log;
  manager->Initialize();
  EXPECT_EQ(log.Count("empty word"), 1);

  const std::pair<const char*, bool> cases[] = {
      {"abc", true},   {"xxABCyy", true},          {"aBc", true},
      {"ab c", false}, {"TheAdministrator", true}, {"xÄRGERx", true},
      {"ärger", true}, {"arger", false},           {"평화로운닉네임", false},
      {"", false},     {"\xFF\xFE", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(manager->HasContainAbuseText(text), expected) << text;

  manager->Initialize();  // a second start-up reads the words again, once each
  EXPECT_EQ(manager->AbuseFilterList().size(),
            static_cast<size_t>(BGData::AbuseTextFilter::CountEntities() - 1));
}

}  // namespace
