// The texts of the localization tables as the real pack holds them.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "platform/tabledb/Database.h"
#include "tables/LocalizationInfo.h"
#include "tables/LocalizationMission.h"
#include "tables/TextIds.h"
#include "tests/common/TempDir.h"

namespace {

using namespace Ostrelvane::BGData;

// A stand-in for the text store: each loaded id's texts under the five language codes, looked up
// as the game does (exact ids; "NO_DATA" for an id without texts).
class TextStore {
 public:
  // Reads the tables once, at construction, so the database must hold the pack by then; the
  // fixture's SetUp loads it before a test body runs. The texts are copied into strings, and a
  // later load does not change a store that already exists.
  TextStore() {
    TextIds::ForEachText([&](const TextIds::Text& t) {
      // Rows of unloaded tables are visited as well. Skipping them here is what makes their ids
      // read as "NO_DATA".
      if (!t.loaded) return;
      // A repeated id lands on the same entry and replaces the earlier texts instead of adding an
      // entry. The comparison of Size with the number of loaded rows rests on this.
      auto& codes = _texts[std::string(t.id)];
      // The column names are not the codes: kr fills both ko and kr, jp fills ja, and cn fills tw.
      // For info_096, Get with "ja" therefore returns the jp column, 勝利.
      codes = {{"ko", std::string(t.kr)},
               {"kr", std::string(t.kr)},
               {"en", std::string(t.en)},
               {"ja", std::string(t.jp)},
               {"tw", std::string(t.cn)}};
    });
  }
  [[nodiscard]] std::string Get(const std::string& id, const std::string& code) const {
    auto it = _texts.find(id);
    // An unknown id gives the marker before the code is looked at. For a known id, at throws
    // std::out_of_range when the code is not one of the five, so a misspelt code ends the test
    // with an exception instead of a wrong text.
    return it != _texts.end() ? it->second.at(code) : "NO_DATA";
  }
  // Counts distinct ids, not rows: two loaded rows with the same id count once.
  [[nodiscard]] size_t Size() const { return _texts.size(); }

 private:
  // Id first, then language code. Each id gets all five codes even when a text is empty, so an
  // empty translation reads as an empty string and not as "NO_DATA".
  std::map<std::string, std::map<std::string, std::string>> _texts;
};

// Loads the pack anew for each test, so that these tests do not depend on what another test of the
// same process left in the default database.
class Localization : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads tables that
    // failed to load.
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok()) << TestCommon::PackPath();
  }
};

// Compares whole texts, so that swapped language columns show up. The short texts cannot do this
// alone: info_008 is "OK" in both en and jp, and info_096 is the same in jp and cn. Rows such as
// chapter_01_name differ in all four columns.
TEST_F(Localization, ATextResolvesInEachLanguage) {
  const TextStore store;
  struct Expected {
    const char* id;
    std::array<const char*, 4> texts;  // kr, en, jp, cn
  };
  const Expected cases[] = {
      {"info_008", {"확인", "OK", "OK", "確認"}},
      {"info_096", {"승리", "Victory", "勝利", "勝利"}},
      {"system_001",
       {"네트워크 오류가 발생했습니다. ({0})", "A network error occurred. ({0})",
        "ネットワークエラーが発生しました。（{0}）", "發生網路錯誤。（{0}）"}},
      {"chapter_01_name", {"버려진 전초기지", "Abandoned Outpost", "見捨てられた前哨基地", "廢棄前哨站"}},
      {"currency_gem_name", {"보석", "Gems", "ジェム", "寶石"}},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.id);
    // One expected text serves two codes, since ko and kr are filled from the same column.
    EXPECT_EQ(store.Get(c.id, "ko"), c.texts[0]);
    EXPECT_EQ(store.Get(c.id, "kr"), c.texts[0]);
    EXPECT_EQ(store.Get(c.id, "en"), c.texts[1]);
    EXPECT_EQ(store.Get(c.id, "ja"), c.texts[2]);
    EXPECT_EQ(store.Get(c.id, "tw"), c.texts[3]);
  }
  // The language buttons name each language in its own script, whatever the current one.
  for (const char* code : {"ko", "en", "ja", "tw"}) {
    // All four codes expect the same string, so the kr, en, jp and cn columns of this row must be
    // equal. The code kr is left out because it reads the same column as ko.
    EXPECT_EQ(store.Get("info_001", code), "한국어");
    EXPECT_EQ(store.Get("info_004", code), "繁體中文");
  }
}

// The first two lookups differ from the real id info_001 only by case and by a trailing space; a
// store that folded case or trimmed would find a text for them.
TEST_F(Localization, IdsCompareExactlyAndMissionTextsAreNotLoaded) {
  const TextStore store;
  EXPECT_EQ(store.Get("INFO_001", "en"), "NO_DATA");
  EXPECT_EQ(store.Get("info_001 ", "en"), "NO_DATA");
  // LocalizationMission holds rows, but the text store never reads them.
  ASSERT_GT(LocalizationMission::CountEntities(), 0);
  // The count check before this line makes sure that row 0 exists. Taking the id from the table,
  // not from a literal, keeps the test valid when the mission rows change.
  const std::string missionOnly = LocalizationMission::GetEntity(0)->id();
  // This holds only while no loaded table defines the same id, because the store would then return
  // that row's text.
  EXPECT_EQ(store.Get(missionOnly, "en"), "NO_DATA");
  // Each loaded row adds one id: no id is defined twice.
  size_t loadedRows = 0;
  // Counts rows where the store counts ids. With the loaded ids a, b, b this gives 3 against a
  // Size of 2, and the comparison fails. Rows of unloaded tables count on neither side.
  TextIds::ForEachText([&](const TextIds::Text& t) { loadedRows += t.loaded ? 1 : 0; });
  EXPECT_EQ(store.Size(), loadedRows);
}

// The ids that the game's code asks for by name; a row lost from the tables would show "NO_DATA".
TEST_F(Localization, EveryIdTheCodeNamesHasAllFourTexts) {
  // The list is kept by hand: an id that the game's code starts to name is covered once it is
  // added here. Spelling and case must be exact, as in "Event_7day_name_013", since the store
  // compares ids as they are. A gap such as info_015 says only that the id is not checked here.
  const char* ids[] = {"Event_7day_name_013",
                       "Event_7day_name_014",
                       "Event_attendance_002",
                       "Event_battlepass_basic_003",
                       "Event_battlepass_basic_005",
                       "Event_battlepass_basic_013",
                       "battle_001",
                       "battle_002",
                       "battle_005",
                       "battle_006",
                       "battle_017",
                       "battle_019",
                       "battle_020",
                       "battle_021",
                       "battle_022",
                       "challenge_10",
                       "challenge_11",
                       "equip_001",
                       "equip_002",
                       "equip_003",
                       "equip_004",
                       "equip_005",
                       "equip_006",
                       "equip_007",
                       "equip_008",
                       "equip_009",
                       "equip_010",
                       "equip_011",
                       "equip_012",
                       "equip_013",
                       "equip_014",
                       "equip_016",
                       "equip_020",
                       "equip_021",
                       "equip_022",
                       "equip_023",
                       "equip_024",
                       "equip_025",
                       "equip_026",
                       "equip_027",
                       "equip_028",
                       "equip_029",
                       "help_feedback_title",
                       "info_001",
                       "info_002",
                       "info_003",
                       "info_004",
                       "info_005",
                       "info_006",
                       "info_007",
                       "info_008",
                       "info_009",
                       "info_010",
                       "info_011",
                       "info_012",
                       "info_013",
                       "info_014",
                       "info_016",
                       "info_017",
                       "info_018",
                       "info_021",
                       "info_022",
                       "info_023",
                       "info_024",
                       "info_025",
                       "info_028",
                       "info_030",
                       "info_032",
                       "info_033",
                       "info_034",
                       "info_035",
                       "info_036",
                       "info_038",
                       "info_039",
                       "info_040",
                       "info_041",
                       "info_042",
                       "info_043",
                       "info_045",
                       "info_046",
                       "info_049",
                       "info_050",
                       "info_051",
                       "info_054",
                       "info_055",
                       "info_056",
                       "info_059",
                       "info_060",
                       "info_061",
                       "info_062",
                       "info_063",
                       "info_065",
                       "info_066",
                       "info_069",
                       "info_070",
                       "info_071",
                       "info_074",
                       "info_075",
                       "info_076",
                       "info_078",
                       "info_079",
                       "info_080",
                       "info_081",
                       "info_090",
                       "info_091",
                       "info_092",
                       "info_095",
                       "info_096",
                       "info_097",
                       "info_109",
                       "info_133",
                       "info_134",
                       "info_135",
                       "info_136",
                       "info_137",
                       "info_138",
                       "info_142",
                       "info_146",
                       "shop_008",
                       "shop_009",
                       "shop_010",
                       "shop_011",
                       "shop_021",
                       "shop_022",
                       "shop_025",
                       "shop_028",
                       "shop_029",
                       "shop_032",
                       "shop_msg_001",
                       "shop_package_001",
                       "shop_remain_time_001",
                       "shop_remain_time_002",
                       "shop_remain_time_003",
                       "shop_remain_time_004",
                       "shop_remain_time_005",
                       "shop_remain_time_006",
                       "subItem_01",
                       "subItem_01_desc",
                       "subItem_02",
                       "subItem_02_desc",
                       "system_001",
                       "system_002",
                       "system_003",
                       "system_004",
                       "system_005",
                       "system_006",
                       "system_007",
                       "system_008",
                       "system_009",
                       "system_011",
                       "system_012",
                       "system_013",
                       "system_014",
                       "system_015",
                       "system_016",
                       "system_018",
                       "system_019",
                       "system_024"};
  // One store serves all ids, since building it walks through every text.
  const TextStore store;
  for (const char* id : ids) {
    for (const char* code : {"ko", "en", "ja", "tw"}) {
      const std::string text = store.Get(id, code);
      // The two checks tell two failures apart: "NO_DATA" means that no loaded row has the id,
      // while an empty string means that the row exists but lacks the text in this language.
      EXPECT_NE(text, "NO_DATA") << id << " " << code;
      EXPECT_FALSE(text.empty()) << id << " " << code;
    }
  }
  // The formats the code fills keep their placeholders in every language.
  for (const char* code : {"ko", "en", "ja", "tw"}) {
    // A translation without {1} would silently drop the second value that the code fills in. Only
    // {1} is looked for in this id, and only {0} in info_041.
    EXPECT_NE(store.Get("system_013", code).find("{1}"), std::string::npos) << code;
    EXPECT_NE(store.Get("info_041", code).find("{0}"), std::string::npos) << code;
  }
}

}  // namespace
