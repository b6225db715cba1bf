// The authored tutorials as the game ships them, and the authoring operations.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "data/Tutorial.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/tabledb/Database.h"
#include "tables/LinkType.h"
#include "tests/common/TempDir.h"
#include "tutorial/TutorialSettings.h"

namespace {

using Ostrelvane::Tutorial::ActionInfoPtr;
using Ostrelvane::Tutorial::TutorialActionInfo;
using Ostrelvane::Tutorial::TutorialActionType;
using Ostrelvane::Tutorial::TutorialSettings;

// Checks the link between the authored file and the table in both directions: an authored idx
// needs a row, and the last loop asks that a row has its tutorial. The set does the second half
// and also catches an idx authored twice, since insert gives false in second for a value it
// already holds.
TEST(TutorialAssetTest, EveryTableRowHasOneTutorialOfKnownStepsAndShortcuts) {
  Engine::Driver driver{Engine::Driver::Options{}};
  ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
  Engine::Assets::SetRoot(TestCommon::AssetsDir());
  Ostrelvane::Data::Tutorial table;
  table.Initialize();
  const auto settings = TutorialSettings::Load();
  ASSERT_TRUE(settings.has_value());

  std::set<int32_t> authored;
  for (const auto& info : settings->tutorialInfos) {
    EXPECT_NE(table.GetTutorialInfo(info.idx), nullptr) << "no table row for tutorial " << info.idx;
    EXPECT_TRUE(authored.insert(info.idx).second) << "tutorial " << info.idx << " authored twice";
    EXPECT_FALSE(info.actions.empty()) << info.idx;
    for (const ActionInfoPtr& a : info.actions) {
      // An unknown step word does not stop the file from loading; it reads as -1, as the next test
      // shows. This is where a misspelt kind in the shipped file comes to light, as a value with
      // no enum name.
      EXPECT_FALSE(TableDb::EnumName(a->actionType).empty()) << info.idx << " " << a->actionName;
      if (a->actionType == TutorialActionType::ShortCut) {
        // The shortcut is kept as text and resolved by name here. A name that resolves to value 0
        // is refused just like an unknown one.
        const auto* link = TableDb::EnumInfoOf<LinkType>().Find(a->shortCut);
        EXPECT_TRUE(link != nullptr && link->value != 0) << info.idx << " " << a->shortCut;
      }
    }
  }
  for (const auto& row : table.tutorialInfos()) EXPECT_TRUE(authored.contains(row.idx)) << row.idx;
}

TEST(TutorialAssetTest, MalformedDocumentsAreRefusedWithAReasonAndUnknownWordsReadAsNoKind) {
  // All five are valid JSON, so parse succeeds and the refusal has to come from FromJson: a root
  // that is an array, a list given as a number, an idx given as text, a block given as 1 and a
  // colour with two parts.
  const char* bad[] = {R"([])", R"({"tutorialInfos": 3})", R"({"tutorialInfos": [{"idx": "x"}]})",
                       R"({"tutorialInfos": [{"idx": 1, "actions": [{"block": 1}]}]})",
                       R"({"tutorialInfos": [{"idx": 1, "actions": [{"maskColor": [0, 0]}]}]})"};
  for (const char* text : bad) {
    // A new string for each document, so a reason left by an earlier one cannot pass the check
    // below.
    std::string error;
    EXPECT_FALSE(TutorialSettings::FromJson(nlohmann::json::parse(text), error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  const auto read = TutorialSettings::FromJson(
      nlohmann::json::parse(R"({"tutorialInfos": [{"idx": 7, "actions": [{"actionType": "Jump"}, {}]}]})"),
      error);
  ASSERT_TRUE(read.has_value()) << error;
  const auto& actions = read->tutorialInfos[0].actions;
  EXPECT_EQ(static_cast<int32_t>(actions[0]->actionType), -1);
  // A step left out keeps the defaults: a Dialog with the authored mask colour.
  EXPECT_EQ(actions[1]->actionType, TutorialActionType::Dialog);
  EXPECT_FLOAT_EQ(actions[1]->maskColor.a, 0.7f);
}

// Default names count tutorials from 1 and steps from 0: the third Create gives "Tutorial 3", the
// third AddAction "Action 2".
TEST(TutorialAuthoringTest, CreateAddRemoveAndMoveKeepIndicesInRange) {
  TutorialSettings s;
  s.Create();
  s.Create();
  s.Create();
  EXPECT_EQ(s.tutorialInfos[2].name, "Tutorial 3");
  s.AddAction(0);
  s.AddAction(0);
  s.AddAction(0);
  EXPECT_EQ(s.tutorialInfos[0].actions[2]->actionName, "Action 2");
  EXPECT_FLOAT_EQ(s.tutorialInfos[0].actions[2]->maskColor.a, 0.7f);

  // With tutorials 0 to 2 and steps 0 to 2, each of these calls names an index outside the range,
  // and each must change nothing. The two sizes below are still 3 afterwards.
  s.AddAction(3);
  s.RemoveAction(0, 3);
  s.RemoveAction(5, 0);
  s.Delete(-1);
  s.Delete(3);
  EXPECT_EQ(s.tutorialInfos.size(), 3u);
  EXPECT_EQ(s.tutorialInfos[0].actions.size(), 3u);

  // The move calls take only a step index and work on the selected tutorial, so the selection has
  // to be set first.
  s.selectedTutorialIndex = 0;
  // Steps 0, 1, 2 become 1, 0, 2; MoveFromUp(1) then swaps the pair back.
  s.MoveFromDown(0);
  EXPECT_EQ(s.tutorialInfos[0].actions[1]->actionName, "Action 0");
  s.MoveFromUp(1);
  EXPECT_EQ(s.tutorialInfos[0].actions[0]->actionName, "Action 0");
  s.MoveFromDown(2);  // no next step: nothing moves
  s.MoveFromUp(0);
  EXPECT_EQ(s.tutorialInfos[0].actions[2]->actionName, "Action 2");
}

// Steps are held through pointers, so a copy that shared one would change along with its source.
// The test changes one side after copying and reads the other.
TEST(TutorialAuthoringTest, PasteAndCloneGiveCopiesThatNeverChangeWithTheirSource) {
  TutorialSettings s;
  s.Create();
  s.AddAction(0);
  s.AddAction(0);
  s.AddAction(0);
  auto& source = *s.tutorialInfos[0].actions[0];
  source.arrowSpeed = 2;
  source.arrowSrcPath = "A";
  source.targetPaths = {"x"};
  source.preActionType = {Ostrelvane::Tutorial::PreActionType::ScrollDeactive};

  const auto clone = TutorialSettings::Clone(source);
  EXPECT_FLOAT_EQ(clone->arrowSpeed, 2);
  EXPECT_EQ(clone->arrowSrcPath, "A");
  EXPECT_EQ(clone->targetPaths.size(), 1u);
  source.preActionType.clear();
  EXPECT_EQ(clone->preActionType.size(), 1u);

  s.selectedTutorialIndex = 0;
  s.CopyTutorial(0);
  // Two pastes of one copied step must be two objects, both apart from the source. Renaming the
  // one at 1 leaves the one at 2 with the copied name "Action 0".
  s.PasteTutorial(1);
  s.PasteTutorial(2);
  auto& actions = s.tutorialInfos[0].actions;
  EXPECT_NE(actions[1], actions[2]);
  EXPECT_NE(actions[1], actions[0]);
  actions[1]->actionName = "changed";
  EXPECT_EQ(actions[2]->actionName, "Action 0");
}

}  // namespace
