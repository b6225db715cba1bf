/*
 * Drives the lobby's main screen and its stage picker and reads back the labels, buttons and locks
 * they show. The tests write stages and currencies straight into the client's data, then refresh,
 * tap or drag. Stages are numbered in one running row across chapters: the main screen has a card
 * per chapter, holding STAGE_COUNT rows, while the picker has a card per row, up to CHAPTER_MAX.
 * What is open follows from the best row, and the picker's choice comes back to the main screen as
 * the current row.
 */
#include <string>
#include <vector>

#include "core/IOPGame.h"
#include "core/IOProcessManager.h"
#include "platform/ui/Carousel.h"
#include "platform/ui/RectTransform.h"
#include "tables/TableConstraints.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/framework/MessageItem.h"

using namespace LobbyTest;
using Ostrelvane::Table::Constraints;

namespace {

class MainScreen : public LobbyFixture {
 protected:
  std::string Main(const char* path) { return Text(std::string(MAIN) + path); }
  bool MainShown(const char* path) { return Shown(std::string(MAIN) + path); }
  // Writes both rows before showing the screen again, so the labels are drawn from a matching
  // pair.
  void Set(int32_t current, int32_t best) {
    Stage().SetCurrentChapter(current);
    Stage().SetBestChapter(best);
    Reshow();
  }
};

TEST_F(MainScreen, TheCurrentStageReadsAsChapterAndStage) {
  StartLobby();
  struct Case {
    int32_t current;
    const char* label;
    const char* status;
  };
  // 6 is the first of chapter 2; 5 the last of chapter 1, shown cleared. Past the last row the
  // last card shows, its last stage.
  for (const Case& c : {Case{6, "STAGE 2-1", ""}, Case{5, "STAGE 1-5", "Cleared"}, Case{1, "STAGE 1-1", ""},
                        Case{Constraints::CHAPTER_MAX + 1, "STAGE 2-5", "Cleared"}}) {
    SCOPED_TRACE(c.current);
    // With five stages a chapter, row 6 gives (6 - 1) / 5 + 1 = 2 and (6 - 1) % 5 + 1 = 1, so 2-1.
    // Best 10 covers all the rows, yet rows 6 and 1 show no status: of these cases, those ending a
    // chapter read "Cleared".
    Set(c.current, 10);
    EXPECT_EQ(Main("StageName"), c.label);
    EXPECT_EQ(Main("ClearStatus"), c.status);
    EXPECT_EQ(MainShown("ClearStatus/Check"), std::string(c.status) == "Cleared");
  }
  Set(1, 10);
  EXPECT_EQ(Main("ChapterName"), "Abandoned Outpost");
}

TEST_F(MainScreen, BrowsingChaptersChoosesTheStageByTheBestOne) {
  StartLobby();
  // Row 7 is stage 2-2, so the chapter that holds the best row opens on that row, while chapter 1,
  // wholly below it, opens on its last.
  Set(1, 7);
  ASSERT_TRUE(Tap(std::string(MAIN) + "RightArrow"));
  EXPECT_EQ(Main("StageName"), "STAGE 2-2") << "chapter 2 holds the stage after best 7";
  EXPECT_TRUE(MainShown("Enter"));
  EXPECT_FALSE(MainShown("RightArrow")) << "chapter 2 is the last card";
  ASSERT_TRUE(Tap(std::string(MAIN) + "LeftArrow"));
  EXPECT_EQ(Main("StageName"), "STAGE 1-5") << "a passed chapter offers its last stage";
  EXPECT_TRUE(MainShown("Enter"));
  EXPECT_FALSE(MainShown("LeftArrow"));

  // Beyond the chapter of the next stage: its first stage, locked. Three stages a chapter give
  // the carousel the cards to get there.
  const int32_t stageCount = Constraints::STAGE_COUNT;
  Constraints::STAGE_COUNT = 3;
  // The cards are laid out for a number of stages per chapter, so the screen is initialized again
  // after STAGE_COUNT changes.
  Lobby()->MainScreen()->Initialize(&Network()->data().currency(), &Stage(), &Network()->data().item(),
                                    &Network()->data().user(), &Network()->data().contentUnlock(),
                                    &Network()->data().attendance(), &Network()->data().sevenDayMission(),
                                    &Network()->data().shop(), Lobby()->Badges());
  Set(1, 7);
  driver->Step();
  const auto* cards = driver->Find(std::string(MAIN) + "Carousel/Content");
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->GetTransform().Children().size(), 4u) << "rows 1, 4, 7 and 10";
  // In the enter button's place, a locked chapter says what opens it.
  struct Seen {
    std::string stage;
    bool enter;
    std::string lock;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Tap(std::string(MAIN) + "RightArrow"));
    // The lock text is recorded only while it is shown; a hidden one counts as empty, whatever its
    // label holds.
    seen.push_back({Main("StageName"), MainShown("Enter"), MainShown("LockDesc") ? Main("LockDesc") : ""});
  }
  // STAGE_COUNT is shared by the whole test program, so the saved value goes back. The four cards
  // already built stay up for the lock checks below.
  Constraints::STAGE_COUNT = stageCount;
  // Best is 7 with three stages a chapter. Chapter 2 is rows 4 to 6, all passed, so its last stage
  // shows. Chapter 3 starts at row 7, the best itself. Chapter 4 starts at row 10, beyond it, and
  // is locked.
  EXPECT_EQ(seen,
            (std::vector<Seen>{{"STAGE 2-3", true, ""},
                               {"STAGE 3-1", true, ""},
                               {"STAGE 4-1", false, "Clear the previous chapter to unlock chapter 4."}}));
  // Cells count from 0, so cell 3 is chapter 4. A cell without a Lock object counts as open.
  auto locked = [&](int i) {
    Engine::GameObject* lock =
        driver->Find(std::string(MAIN) + "Carousel/Content/StageCell_" + std::to_string(i) + "/Lock");
    return lock != nullptr && lock->ActiveSelf();
  };
  EXPECT_TRUE(locked(3)) << "chapter 4 lies past best";
  EXPECT_FALSE(locked(2));
}

// Two lock toasts in a row: neither stands over the enter button on its way, and the newer one is
// drawn over the older.
TEST_F(MainScreen, LockToastsKeepOffTheEnterButtonTheNewestOnTop) {
  StartAsNewPlayer();
  const auto* enter = driver->Find(std::string(MAIN) + "Enter");
  ASSERT_NE(enter, nullptr);
  // Measured once, before a toast appears, and used for all the frames below.
  const Engine::Rect button = enter->GetComponent<Gui::RectTransform>()->ScreenRect();
  ASSERT_TRUE(Tap(std::string(MENU) + "Shop"));
  // Short enough that the first toast is still up when the second one comes, as the check on frame
  // 0 needs.
  driver->StepSeconds(0.7f);
  ASSERT_TRUE(Tap(std::string(MENU) + "Evolution"));
  const std::string items = "Canvas/Canvas3/SafeArea/MessagePopup/Items";
  ASSERT_NE(driver->Find(items), nullptr);
  std::vector<std::string> order;
  // Toasts move while they are shown, so the overlap is tested on each of the 300 frames, not just
  // where they come to rest.
  for (int frame = 0; frame < 5 * 60; ++frame) {
    driver->Step();
    // Children are drawn in order, later ones on top, so the list of active toasts reads from the
    // bottom to the top.
    order.clear();
    for (const Engine::Transform* t : driver->Find(items)->GetTransform().Children()) {
      if (!t->GetGameObject().ActiveSelf()) continue;
      const Engine::Rect toast = t->GetGameObject().GetComponent<Gui::RectTransform>()->ScreenRect();
      ASSERT_FALSE(toast.Overlaps(button)) << "frame " << frame;
      order.push_back(t->GetGameObject().GetComponent<Ostrelvane::UI::MessageItem>()->message->GetText());
    }
    // Both toasts are sure to be up only at the beginning; afterwards the older one may go, so the
    // order is compared once.
    if (frame == 0) {
      EXPECT_EQ(order, (std::vector<std::string>{"Shop unlocks after you clear chapter 2.",
                                                 "Evolution unlocks after you clear chapter 3."}));
    }
  }
}

TEST_F(MainScreen, TheEnergyCostTurnsRedBelowTheCost) {
  StartLobby();
  struct Case {
    int64_t energy;
    bool doubled;
    const char* label;
  };
  // Each pair stands on both sides of the cost: 4 is short of 5 while 5 is enough, and with double
  // energy 9 is short of 10 while 10 is enough.
  for (const Case& c : {Case{4, false, "<color=red>x 5</color>"}, Case{5, false, "x 5"},
                        Case{9, true, "<color=red>x 10</color>"}, Case{10, true, "x 10"}}) {
    SetAmount(CurrencyType::Energy, c.energy);
    Stage().SetActiveDoubleEnergy(c.doubled);
    Lobby()->MainScreen()->UpdateInfo();
    EXPECT_EQ(Main("Enter/Cost"), c.label) << c.energy;
  }
}

TEST_F(MainScreen, AChapterDraggedToSettlesAndReportsOnlyAChange) {
  StartLobby();
  Set(1, 10);
  auto* carousel = driver->Find(std::string(MAIN) + "Carousel")->GetComponent<Gui::Carousel>();
  int32_t changes = 0;
  // Subscribed after the screen is set up, so the count holds only what the drags cause.
  carousel->SelectionChanged().Subscribe([&](int32_t) { ++changes; });
  // A short drag settles back on the same card: no change.
  driver->Drag({700, 320}, {640, 320}, 10);
  driver->StepSeconds(0.5f);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Main("StageName"), "STAGE 1-1");
  // 400 pixels to the left, against 60 before, reach the next card, and the whole drag reports one
  // change. Position 1 is the second card; best 10 has passed chapter 2, so its last stage shows.
  driver->Drag({900, 320}, {500, 320}, 10);
  driver->StepSeconds(0.5f);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(carousel->Position(), 1.0f);
  EXPECT_EQ(Main("StageName"), "STAGE 2-5");
}

class StagePicker : public LobbyFixture {
 protected:
  // Cells count from 0 and rows from 1, so cell i stands for row i + 1.
  std::string Cell(int i) { return std::string(PICKER) + "Carousel/Content/StageCell_" + std::to_string(i); }
  // The card's lock as the card sets it (cards far from the centre are hidden as a whole).
  bool Locked(int i) {
    Engine::GameObject* lock = driver->Find(Cell(i) + "/Lock");
    return lock != nullptr && lock->ActiveSelf();
  }
};

TEST_F(StagePicker, ANewPlayersFirstChapterIsOpen) {
  StartLobby();
  // Nothing is cleared yet, but row 1 must still be open, or a new player could not begin. Row 2
  // is already locked.
  Stage().SetBestChapter(0);
  Stage().SetCurrentChapter(1);
  ASSERT_TRUE(Tap(std::string(MAIN) + "StageSelect"));
  ASSERT_TRUE(Until([&] { return Shown(std::string(PICKER) + "Select"); }, 1))
      << "chapter 1 offers its select";
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(Locked(1));
  EXPECT_FALSE(Shown(std::string(PICKER) + "LockDesc"));
}

TEST_F(StagePicker, LocksFollowTheBestRowAndSelectMakesTheChapterCurrent) {
  StartLobby();
  Stage().SetBestChapter(3);
  Stage().SetCurrentChapter(1);
  ASSERT_TRUE(Tap(std::string(MAIN) + "StageSelect"));
  ASSERT_TRUE(Until([&] { return Shown(std::string(PICKER) + "Select"); }, 1));
  // Best 3 leaves cells 0 to 2 open, which are rows 1 to 3. The best row itself is open, and the
  // lock begins one past it.
  for (int i = 0; i < Constraints::CHAPTER_MAX; ++i) EXPECT_EQ(Locked(i), i >= 3) << i;
  EXPECT_EQ(Lobby()->StagePicker()->CurrentChapter(), 1);

  // Row 5 lies beyond best 3: the lock text, no select button.
  auto* picker = Lobby()->StagePicker();
  picker->_scrollView->SelectCell(4);
  EXPECT_EQ(Text(std::string(PICKER) + "LockDesc"), "Clear the previous chapter to unlock chapter 5.");
  EXPECT_FALSE(Shown(std::string(PICKER) + "Select"));
  // Cell 2 is row 3, exactly the best, so the select button returns and the lock text goes.
  picker->_scrollView->SelectCell(2);
  EXPECT_FALSE(Shown(std::string(PICKER) + "LockDesc"));
  ASSERT_TRUE(Tap(std::string(PICKER) + "Select"));
  EXPECT_EQ(Stage().currentChapter, 3);
  // An empty queue alone could also mean that nothing was saved, so the file's own data is checked
  // next.
  EXPECT_FALSE(Ostrelvane::IOProcessManager::IsQueued(Ostrelvane::IOProcessType::Game));
  auto* game =
      Ostrelvane::IOProcessManager::GetIOProcess<Ostrelvane::IOPGame>(Ostrelvane::IOProcessType::Game);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->data().currentChapter, 3) << "the \"Game\" file was written at once";
  EXPECT_EQ(Text(std::string(MAIN) + "StageName"), "STAGE 1-3");
  EXPECT_FALSE(Shown("Canvas/Canvas3/SafeArea/StagePopup"));

  // The best row rises: the next opening clears its lock.
  Stage().SetBestChapter(6);
  ASSERT_TRUE(Tap(std::string(MAIN) + "StageSelect"));
  // Cell 5 is row 6, the new best, and cell 6 is the first row past it.
  EXPECT_FALSE(Locked(5));
  EXPECT_TRUE(Locked(6));
}

TEST_F(StagePicker, SelectingAnOutOfRangeOrTheSameCardDoesNothing) {
  StartLobby();
  ASSERT_TRUE(Tap(std::string(MAIN) + "StageSelect"));
  auto* view = Lobby()->StagePicker()->_scrollView.Get();
  auto* carousel = view->_scroller.Get();
  const int32_t selected = view->Context().SelectedIndex;
  // One index below the range, one just past its end and the one already selected. The position is
  // read after half a second so that a scroll wrongly begun would show.
  for (int32_t index : {-1, Constraints::CHAPTER_MAX, selected}) {
    view->SelectCell(index);
    driver->StepSeconds(0.5f);
    EXPECT_EQ(view->Context().SelectedIndex, selected) << index;
    EXPECT_FLOAT_EQ(carousel->Position(), static_cast<float>(selected)) << index;
  }
  // A current chapter past the rows opens on the last card.
  Stage().SetCurrentChapter(Constraints::CHAPTER_MAX + 1);
  Lobby()->StagePicker()->Show();
  // Row CHAPTER_MAX + 1 has no card, so the selection is held at the last index, CHAPTER_MAX - 1.
  EXPECT_EQ(view->Context().SelectedIndex, Constraints::CHAPTER_MAX - 1);
}

}  // namespace
