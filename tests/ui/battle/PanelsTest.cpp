// The battle's stand-in panels from their real templates: each named button reports its answer
// through the panel's manager face, and the HUD keeps what it was told.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/Ability.h"
#include "data/Debuff.h"
#include "data/Skill.h"
#include "data/User.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "tables/TableConstraints.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "ui/battle/ExpGuageBar.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/GamePausePopup.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/Registration.h"
#include "ui/battle/ScreenController.h"
#include "ui/battle/UIHpGuageBar.h"
#include "ui/battle/WaveSlider.h"
#include "ui/framework/UIAnimation.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// Every face of the battle panels, writing down each call it gets in order.
class Recorder final : public IGameTopMenuUIManager,
                       public IGameLevelUpPopupUIManager,
                       public IGamePausePopupUIManager {
 public:
  // std::to_string on a bool prints 1 or 0, so a pause is logged as "OnPause 1".
  void OnPause(bool pause) override { Log("OnPause " + std::to_string(pause)); }
  // A float prints with six decimals, so 1.0f is logged as "SetInitTimeScale 1.000000". The
  // expected lines are built with the same std::to_string and therefore match as text.
  void SetInitTimeScale(float timeScale) override { Log("SetInitTimeScale " + std::to_string(timeScale)); }
  // Logs the item type, skill type and level as numbers, then whether the popup is still up at the
  // moment of the call. That last word lets a test prove that a report came before or after the
  // close; with no popup set it reads "hidden".
  void Select(SelectItemType itemType, SkillType skillType, int32_t level) override {
    Log("Select " + std::to_string(static_cast<int>(itemType)) + " " +
        std::to_string(static_cast<int>(skillType)) + " " + std::to_string(level) +
        (levelUpPopup != nullptr && levelUpPopup->IsShow() ? " shown" : " hidden"));
  }
  SkillType GetWeaponSkillType() override { return SkillType::SKILL_WEAPON_ENERGY_BALL; }
  void OnClickedResumeButton() override { Log("Resume"); }
  void OnClickedHomeButton() override { Log("Home"); }
  void OnClickedSoundButton(bool mute) override { Log("Sound mute " + std::to_string(mute)); }
  ObtainedSkills GetObtainedSkillInfos() override { return held; }

  // Hands over the log and leaves it empty, so an expectation sees just the calls made since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(_calls, {}); }

  ObtainedSkills held;
  const UIPanel* levelUpPopup = nullptr;  // Select tells whether it is still shown

 private:
  void Log(std::string call) { _calls.push_back(std::move(call)); }
  std::vector<std::string> _calls;
};

class BattlePanels : public BattleUiTest::SkillRowsTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed load
  // therefore comes back as null, and the caller has to stop the test itself.
  template <typename T>
  T* Load(const char* name, int32_t canvas) {
    T* panel = manager->LoadUI<T>(name, canvas);
    EXPECT_NE(panel, nullptr) << name;
    return panel;
  }
  [[nodiscard]] std::string Text(const std::string& path) { return driver->Text(path).value_or("<none>"); }
  // Looks at the whole parent chain, so an object under a hidden parent counts as not shown. A
  // path that finds nothing also gives false.
  [[nodiscard]] bool Shown(const std::string& path) {
    Engine::GameObject* go = driver->Find(path);
    return go != nullptr && go->ActiveInHierarchy();
  }
  // Runs one step after the click so its effects are in place before the test looks. The result is
  // the click's own and says whether it was accepted, not what followed.
  bool Tap(const std::string& path) {
    const bool clicked = driver->Click(path);
    driver->Step();
    return clicked;
  }

  // Panels get this by address, so it has to last as long as they may call it; as a fixture member
  // it outlives the test body.
  Recorder recorder;
};

TEST_F(BattlePanels, EachButtonReportsItsAnswer) {
  auto* pause = Load<GamePausePopup>("GamePausePopup", 4);
  ASSERT_TRUE(pause);
  pause->SetManager(&recorder);
  pause->Initialize(&skill);
  const std::string pausePath = "Canvas/Canvas4/SafeArea/GamePausePopup/Panel/";
  pause->Hide();

  pause->Show();
  ASSERT_TRUE(Tap(pausePath + "Resume"));
  ASSERT_TRUE(Tap(pausePath + "Home"));
  ASSERT_TRUE(Tap(pausePath + "Sound"));  // on -> off: mute
  ASSERT_TRUE(Tap(pausePath + "Sound"));
  // The two sound taps flip the state and back: the first mutes and reports 1, the second unmutes
  // and reports 0.
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Resume", "Home", "Sound mute 1", "Sound mute 0"}));
  EXPECT_TRUE(pause->IsShow()) << "the manager decides when the pause panel goes";
}

// The stages build on one another: the same clock runs from 0 to 125.5 s, is set to 295 and ends
// at 300, so moving a block changes the numbers in the ones after it.
TEST_F(BattlePanels, TopBarClockProgressCountsAndEffectIcons) {
  auto* top = Load<GameTopMenu>("GameUpperUI", 1);
  ASSERT_NE(top, nullptr);
  const std::string bar = "Canvas/Canvas1/SafeArea/GameUpperUI/Bar/";
  top->Initialize(GameModeType::Stage, 0, 300, &recorder);
  top->SetCurrency(1234);
  top->SetKillCount(0);
  EXPECT_EQ(Text(bar + "Gold/Value"), "1,234");
  // A kill count of 0 is shown as blank text, not as "0".
  EXPECT_EQ(Text(bar + "Kills/Value"), "");
  // Only the first entry spells out std::pair; the braces after it convert to that same type. The
  // cases cover no separator, one, two, and a minus sign in front of a grouped number.
  for (auto [value, text] :
       {std::pair{999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"}})
    EXPECT_EQ(GroupedCount(value), text);

  // The effect icons: one per type, moved under the row; a type never added is left alone.
  top->AddBattleEffect(BattleEffectType::CHAOS_BLADE_COLLECT_SOUL, "icon_soul", "3");
  top->UpdateBattleEffect(BattleEffectType::CHAOS_BLADE_COLLECT_SOUL, "4");
  top->UpdateBattleEffect(BattleEffectType::NIGHTSIGHT, "ignored: never added");
  // Adding a type that is already there replaces its icon and text in place, so the map stays at
  // one entry and the label goes to "5".
  top->AddBattleEffect(BattleEffectType::CHAOS_BLADE_COLLECT_SOUL, "icon_soul_2", "5");
  ASSERT_EQ(top->battleIcons().size(), 1u);
  EXPECT_EQ(Text("Canvas/Canvas1/SafeArea/GameUpperUI/Effects/BattleEffectIcon/Text"), "5");
  EXPECT_EQ(top->battleIcons().begin()->second.Get()->_icon.Get()->GetSprite()->name, "icon_soul_2");

  // 125.5 s of 300.
  Engine::Time::SetTimeScale(1);
  // The limit of 7800 steps, 130 s at 60 steps a second, ends the wait with a failure if the clock
  // never gets there.
  ASSERT_TRUE(driver->StepUntil([&] { return top->waveTime() >= 125.5f; }, 60 * 130));
  // 125.5 s is 2 minutes and 5.5 seconds, and the half second is dropped. Progress is cut as well:
  // 125.5 / 300 is 41.8 %, shown as 41%.
  EXPECT_EQ(Text(bar + "Clock/WaveTime"), "02:05");
  EXPECT_EQ(Text(bar + "Clock/Progress"), "Progress: 41%");
  Engine::Time::SetTimeScale(0);
  // The driver still steps through 5 s here; the clock stands because it counts scaled time, which
  // is 0.
  driver->StepSeconds(5);
  EXPECT_EQ(Text(bar + "Clock/WaveTime"), "02:05") << "a paused game stops the clock";
  Engine::Time::SetTimeScale(1);

  // A boss fight hides and holds the clock, which goes on from the time it is given.
  top->PauseWaveTime();
  EXPECT_FALSE(Shown(bar + "Clock"));
  // The new time is taken while the clock is held, and 3 s of steps add nothing to it until
  // ResumeWaveTime.
  top->SyncWaveTime(295);
  driver->StepSeconds(3);
  EXPECT_FLOAT_EQ(top->waveTime(), 295);
  top->ResumeWaveTime();
  EXPECT_TRUE(Shown(bar + "Clock"));
  // 295 + 6 would be 301, past the end of 300, so this crosses the end and shows that the clock
  // does not run on.
  driver->StepSeconds(6);
  EXPECT_EQ(Text(bar + "Clock/WaveTime"), "05:00") << "it stops at the end time";
  EXPECT_EQ(Text(bar + "Clock/Progress"), "Progress: 100%");
  EXPECT_GE(top->waveTime(), 300.0f);
  // The clock may overshoot the end by part of a step. A step of 1/60 s is about 0.0167, so 0.02
  // leaves room for one step but not for two.
  EXPECT_LT(top->waveTime(), 300.02f);

  ASSERT_TRUE(Tap(bar + "Pause"));
  ASSERT_TRUE(Tap(bar + "FastForward"));
  EXPECT_EQ(Text(bar + "FastForward/Label"), "x1.2");
  ASSERT_TRUE(Tap(bar + "FastForward"));
  EXPECT_EQ(Text(bar + "FastForward/Label"), "x1");
  // Fast forward toggles: the first tap asks for the table's speed, the second for 1 again. Both
  // requests go to the manager in tap order, after the pause.
  EXPECT_EQ(recorder.Take(),
            (std::vector<std::string>{
                "OnPause 1", "SetInitTimeScale " + std::to_string(Table::Constraints::FAST_FORWARD_SPEED),
                "SetInitTimeScale " + std::to_string(1.0f)}));
  // With the top buttons off the click itself is refused, so Tap returns false and nothing reaches
  // the recorder.
  top->ActiveTopButton(false);
  driver->Step();
  EXPECT_FALSE(Tap(bar + "Pause"));
  EXPECT_TRUE(recorder.Take().empty());

  // The challenge hides the gold, the gold mine the kills.
  for (auto [mode, gold, kills] :
       {std::tuple{GameModeType::Challenge, false, true}, std::tuple{GameModeType::GoldMine, true, false},
        std::tuple{GameModeType::Stage, true, true}}) {
    // Initializing again on the same panel must bring back a counter that the previous mode hid.
    // Stage comes last to show that, after gold mine has hidden the kills. The null manager set
    // here also serves the pause tap below.
    top->Initialize(mode, 0, 300, nullptr);
    EXPECT_EQ(Shown(bar + "Gold"), gold) << static_cast<int>(mode);
    EXPECT_EQ(Shown(bar + "Kills"), kills) << static_cast<int>(mode);
  }
  // Undoes the ActiveTopButton(false) above; without it the tap would be refused and the missing
  // owner never put to the test.
  top->ActiveTopButton(true);
  ASSERT_TRUE(Tap(bar + "Pause")) << "without an owner the pause does nothing";
  EXPECT_TRUE(recorder.Take().empty());
}

// Values are followed through one battle level to the next: nothing needed, then 5 of 20, then 20
// of 20, then a reset. The colour taken at the start is the reference for rest.
TEST_F(BattlePanels, GaugesShowAMaximumOfZeroEmptyAndPlayTheirEffectsOnRealTime) {
  auto* exp = Load<ExpGuageBar>("ExpGuage", 3);
  auto* boss = Load<UIHpGuageBar>("BossGuage", 2);
  ASSERT_TRUE(exp && boss);
  const std::string gauge = "Canvas/Canvas3/SafeArea/ExpGuage/";
  auto* slider = driver->Find(gauge + "Bar")->GetComponent<Gui::Slider>();
  auto* fill = driver->Find(gauge + "Bar/Fill")->GetComponent<Gui::Image>();
  const Engine::Color normal = fill->GetColor();
  exp->SetLevel(0, 0, false);  // the first level needs nothing
  // Adding to a maximum of 0 must not end in a division by zero or a full bar; the bar stays at 0.
  exp->AddValue(3);
  driver->StepSeconds(1);
  EXPECT_EQ(slider->NormalizedValue(), 0.0f) << "a maximum of 0 shows the bar empty";
  exp->SetLevel(1, 20, false);
  EXPECT_EQ(Text(gauge + "Level"), "2") << "shown as battle level + 1";
  EXPECT_EQ(fill->GetColor(), normal);

  // The fill follows the marker's sweep on real time, while the battle stands.
  Engine::Time::SetTimeScale(0);
  // 5 of 20 is 0.25. After three steps the fill is still on its way, strictly between 0 and 0.25,
  // and one second later it has arrived.
  exp->AddValue(5);
  driver->Step(3);
  EXPECT_GT(slider->NormalizedValue(), 0.0f);
  EXPECT_LT(slider->NormalizedValue(), 0.25f);
  driver->StepSeconds(1);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
  EXPECT_EQ(driver->Find(gauge + "Bar/Sweep")->GetComponent<Gui::RectTransform>()->AnchoredPosition(),
            ExpGuageBar::FLICKER_EFFECT_END_POS);
  EXPECT_FALSE(exp->levelUpEffect());
  // Full: the colours cycle through the pause, until the next level is set.
  exp->AddValue(15);
  // Takes a first sample of the cycling colour. A later sample has to differ from it, and another
  // from the resting colour, which a single switch to a fixed colour would not satisfy.
  driver->StepSeconds(0.05f);
  const Engine::Color first = fill->GetColor();
  driver->StepSeconds(2);
  EXPECT_TRUE(exp->levelUpEffect());
  EXPECT_NE(fill->GetColor(), normal);
  driver->StepSeconds(0.05f);
  EXPECT_NE(fill->GetColor(), first);
  // Setting the next level ends the effect, puts the resting colour back exactly and empties the
  // bar at once, with no step in between.
  exp->SetLevel(2, 30, false);
  EXPECT_FALSE(exp->levelUpEffect());
  EXPECT_EQ(fill->GetColor(), normal);
  EXPECT_EQ(slider->NormalizedValue(), 0.0f);
  Engine::Time::SetTimeScale(1);

  IHealthManager* display = boss;  // what a boss's health reports to
  display->SetHealth(750, 1000);
  EXPECT_EQ(Text("Canvas/Canvas2/SafeArea/BossGuage/Value"), "750/1000");
  // A maximum of 0 is shown as an empty bar here too, even with health above it.
  display->SetHealth(5, 0);
  EXPECT_EQ(
      driver->Find("Canvas/Canvas2/SafeArea/BossGuage/Bar")->GetComponent<Gui::Slider>()->NormalizedValue(),
      0.0f);
  boss->Hide();
  EXPECT_FALSE(Shown("Canvas/Canvas2/SafeArea/BossGuage"));
}

// Tests call Open first, then ShowLevel to draw cards, then TakeCard to pick one and wait for its
// report. SetSkillLevel on the popup shapes what a draw may offer.
class LevelUp : public BattlePanels {
 protected:
  // The highest ordinary level. An active one above it, at Top() + 1, is the awakened form.
  static int32_t Top() { return Table::Constraints::SKILL_MAX_LEVEL; }
  const std::string panel = "Canvas/Canvas2/SafeArea/GameLevelUpPopup/Panel/";

  // Chapter 0 opens the weapon (held at its first level), lightning, defender, shield and the
  // devil sword.
  void Open(const Data::User* user = nullptr) {
    popup = Load<GameLevelUpPopup>("GameLevelUpPopup", 2);
    // A fatal failure here leaves only Open, not the test, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE before they use popup.
    ASSERT_NE(popup, nullptr);
    // Lets Recorder::Select note whether the popup was still up when a pick was reported.
    recorder.levelUpPopup = popup;
    popup->Initialize(nullptr, &skill, 0, &recorder, nullptr, user);
    popup->Hide();
    Engine::Time::SetTimeScale(0);  // the battle is paused while a choice is open
  }
  // (item type, skill type, level) of each card on show, sorted.
  [[nodiscard]] std::vector<std::tuple<SelectItemType, SkillType, int32_t>> Cards() const {
    std::vector<std::tuple<SelectItemType, SkillType, int32_t>> cards;
    for (const GameLevelUpItem* card : popup->shownItems())
      cards.emplace_back(card->itemType(),
                         card->itemType() == SelectItemType::Skill ? card->skillType : SkillType::NONE,
                         card->itemType() == SelectItemType::Skill ? card->level : 0);
    std::sort(cards.begin(), cards.end());
    return cards;
  }
  void ShowLevel(int32_t level) {
    popup->Show(level, nullptr);
    driver->Step();
  }
  // Steps a little past the delay, since a pick is reported only when it ends. This works with the
  // time scale at 0 because the delay runs on real time.
  void TakeCard(size_t slot) {
    ASSERT_TRUE(Tap(panel + "Choice" + std::to_string(slot)));
    driver->StepSeconds(GameLevelUpPopup::SELECT_DELAY + 0.05f);
  }

  GameLevelUpPopup* popup = nullptr;
};

constexpr SkillType WEAPON = SkillType::SKILL_WEAPON_ENERGY_BALL;
constexpr SkillType LIGHTNING = SkillType::SKILL_ACTIVE_LIGHTNING;
constexpr SkillType DEFENDER = SkillType::SKILL_ACTIVE_DEFENDER;
constexpr SkillType SHIELD = SkillType::SKILL_ACTIVE_SHIELD;
constexpr SkillType DEVIL_SWORD = SkillType::SKILL_ACTIVE_DEVIL_SWORD;

TEST_F(LevelUp, DrawsFromTheOpenSkillsAndFallsBackToGoldAndMeat) {
  ASSERT_NO_FATAL_FAILURE(Open());
  using Card = std::tuple<SelectItemType, SkillType, int32_t>;
  const Card gold{SelectItemType::Gold, SkillType::NONE, 0};
  const Card meat{SelectItemType::Meat, SkillType::NONE, 0};
  struct Case {
    const char* what;
    std::vector<SkillType> topped;  // raised to the top level elsewhere, on top of the cases before
    std::vector<Card> cards;
  };
  // The levels add up from case to case. Topping three of the five open skills leaves lightning
  // and defender, the second case leaves lightning alone, and the third leaves nothing, so gold
  // and meat step in.
  for (const Case& c : std::vector<Case>{
           {"two open",
            {WEAPON, SHIELD, DEVIL_SWORD},
            {{SelectItemType::Skill, LIGHTNING, 0}, {SelectItemType::Skill, DEFENDER, 0}}},
           {"one open", {DEFENDER}, {{SelectItemType::Skill, LIGHTNING, 0}}},
           {"none open", {LIGHTNING}, {gold, meat}},
       }) {
    for (SkillType t : c.topped) popup->SetSkillLevel(t, Top());
    // Draws several times, because a single one could match by luck.
    for (int32_t draw = 0; draw < 8; ++draw) {
      ShowLevel(1);  // below the passives' level: actives only
      EXPECT_EQ(Cards(), c.cards) << c.what;
      // Places without a card must be hidden: with two cards Choice0 and Choice1 show and Choice2
      // does not.
      for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Shown(panel + "Choice" + std::to_string(i)), i < c.cards.size()) << c.what << i;
      popup->Hide();
    }
  }
  ShowLevel(1);
  // The draw is still gold and meat, but either may come first, so the checks below ask the card
  // which one it is.
  const GameLevelUpItem* card = popup->shownItems().front();
  EXPECT_EQ(card->backgroundName(), GameLevelUpItem::PASSIVE_SKILL_CARD);
  EXPECT_FALSE(Shown(panel + "Choice0/New"));
  EXPECT_EQ(Text(panel + "Choice0/Title"), card->itemType() == SelectItemType::Gold ? "Gold" : "Meat");
  // Read before the pick, while the card still shows this draw.
  const std::string type = std::to_string(static_cast<int>(card->itemType()));
  TakeCard(0);
  const auto calls = recorder.Take();
  ASSERT_EQ(calls.size(), 1u);
  // rfind from position 0 is a starts-with test. The skill and level that follow are left open, as
  // they carry no meaning for gold or meat.
  EXPECT_EQ(calls[0].rfind("Select " + type + " ", 0), 0u) << calls[0];
  EXPECT_FALSE(popup->IsShow());

  // As the game manager forces one: reported with the popup closed, from the level held.
  popup->Select(SelectItemType::Skill, LIGHTNING, Top());
  driver->StepSeconds(GameLevelUpPopup::SELECT_DELAY + 0.05f);
  EXPECT_EQ(recorder.Take(),
            std::vector<std::string>{"Select 0 100 " + std::to_string(Top() + 1) + " hidden"});
}

TEST_F(LevelUp, PicksRaiseTheRecordAndTheCapsNarrowTheOffers) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ShowLevel(0);
  ASSERT_EQ(popup->shownItems().size(), 3u);
  EXPECT_EQ(popup->acquiredActiveTypes(), std::vector<SkillType>{WEAPON}) << "the weapon starts held";
  EXPECT_EQ(popup->skillInfo(WEAPON)->level, 1);
  EXPECT_TRUE(Shown(panel + "Actives/Icon0"));
  EXPECT_FALSE(Shown(panel + "Actives/Icon1"));
  // Compares enum values: the passives start at the warrior's gauntlet, so a smaller value is an
  // active.
  for (const GameLevelUpItem* card : popup->shownItems())
    EXPECT_LT(card->skillType, SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET);

  // Three new actives fill the four places: from then on only the held ones come.
  std::vector<SkillType> taken{WEAPON};
  // The weapon already has one of the four places, so three rounds fill the rest. Each round must
  // find a card at level 0, which marks a skill not yet held.
  while (taken.size() < 4) {
    popup->Show(1, nullptr);
    driver->Step();
    size_t slot = 0;
    const auto shown = popup->shownItems();
    while (slot < shown.size() && shown[slot]->level != 0) ++slot;
    ASSERT_LT(slot, shown.size()) << "a new active is on offer";
    const SkillType picked = shown[slot]->skillType;
    const std::string title = Text(panel + "Choice" + std::to_string(slot) + "/Title");
    EXPECT_FALSE(title.empty());
    EXPECT_TRUE(Shown(panel + "Choice" + std::to_string(slot) + "/New"));
    TakeCard(slot);
    // A new skill goes from level 0 to 1, and "shown" proves that the report comes before the
    // popup closes.
    EXPECT_EQ(recorder.Take(),
              std::vector<std::string>{"Select 0 " + std::to_string(static_cast<int>(picked)) + " 1 shown"});
    taken.push_back(picked);
  }
  // The popup keeps held actives in the order they were taken, with the weapon first.
  EXPECT_EQ(popup->acquiredActiveTypes(), taken);
  for (int32_t draw = 0; draw < 10; ++draw) {
    ShowLevel(2);
    EXPECT_TRUE(Shown(panel + "Actives/Icon3"));
    for (const GameLevelUpItem* card : popup->shownItems())
      EXPECT_NE(std::find(taken.begin(), taken.end(), card->skillType), taken.end()) << draw;
    popup->Hide();
  }

  // A level raised elsewhere takes no place and leaves the offers at its top.
  popup->SetSkillLevel(taken[1], Top());
  for (int32_t draw = 0; draw < 10; ++draw) {
    ShowLevel(2);
    for (const GameLevelUpItem* card : popup->shownItems()) EXPECT_NE(card->skillType, taken[1]);
    popup->Hide();
  }
}

TEST_F(LevelUp, AHeldCombiningPassiveOffersOneAwakening) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Lightning at its top and the potion that awakens it held; everything else out of the way.
  for (SkillType t : {WEAPON, DEFENDER, SHIELD, DEVIL_SWORD}) popup->SetSkillLevel(t, Top() + 1);
  popup->SetSkillLevel(LIGHTNING, Top());
  // Tops the passives numbered 150 to 157 except the potion, which leaves it as the one passive
  // that can still be drawn.
  for (int32_t t = 150; t <= 157; ++t)
    if (t != static_cast<int32_t>(SkillType::SKILL_PASSIVE_EXP_POTION))
      popup->SetSkillLevel(static_cast<SkillType>(t), Top());
  ShowLevel(Table::Constraints::PASSIVE_SKILL_VISIBLE_LEVEL);
  ASSERT_EQ(Cards(), (std::vector<std::tuple<SelectItemType, SkillType, int32_t>>{
                         {SelectItemType::Skill, SkillType::SKILL_PASSIVE_EXP_POTION, 0}}))
      << "no awakening before its passive is held";
  TakeCard(0);
  // Drops the potion's report so that the later check sees the awakening alone.
  recorder.Take();
  ShowLevel(Table::Constraints::PASSIVE_SKILL_VISIBLE_LEVEL - 1);
  EXPECT_EQ(Cards(),
            (std::vector<std::tuple<SelectItemType, SkillType, int32_t>>{
                {SelectItemType::Gold, SkillType::NONE, 0}, {SelectItemType::Meat, SkillType::NONE, 0}}))
      << "below the passives' level neither awakening nor passive";
  popup->Hide();

  // With the potion held at 1, lightning at Top() comes back as its awakening, next to the
  // potion's own next level.
  ShowLevel(Table::Constraints::PASSIVE_SKILL_VISIBLE_LEVEL);
  ASSERT_EQ(Cards(), (std::vector<std::tuple<SelectItemType, SkillType, int32_t>>{
                         {SelectItemType::Skill, LIGHTNING, Top()},
                         {SelectItemType::Skill, SkillType::SKILL_PASSIVE_EXP_POTION, 1}}));
  // The two cards may come in either order, so the slot is looked up; with just two on show, not
  // the first means the second.
  size_t slot = popup->shownItems()[0]->skillType == LIGHTNING ? 0 : 1;
  const GameLevelUpItem* awakening = popup->shownItems()[slot];
  EXPECT_EQ(awakening->backgroundName(), GameLevelUpItem::AWAKE_SKILL_CARD);
  const std::string stars = panel + "Choice" + std::to_string(slot) + "/Stars/Star";
  EXPECT_EQ(awakening->_starImage[0].Get()->spriteName(), GameLevelUpItemStar::AWAKE_LEVEL_STAR);
  for (int32_t i = 1; i < 4; ++i) EXPECT_FALSE(Shown(stars + std::to_string(i))) << "one star only";
  TakeCard(slot);
  // The awakening is reported as the level after the top: 3 + 1 = 4.
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"Select 0 100 4 shown"});
  EXPECT_TRUE(popup->skillInfo(LIGHTNING)->awake);
  for (int32_t draw = 0; draw < 6; ++draw) {
    ShowLevel(Table::Constraints::PASSIVE_SKILL_VISIBLE_LEVEL);
    for (const GameLevelUpItem* card : popup->shownItems()) EXPECT_NE(card->skillType, LIGHTNING);
    popup->Hide();
  }
}

// Everything here runs with the time scale at 0, so motion that followed battle time would stand
// still and fail. The colours and scales are sampled at the opening, during the pick and after it.
TEST_F(LevelUp, APickMovesOnRealTimeReportsOnceAndEndsAtRest) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ShowLevel(1);
  ASSERT_EQ(popup->shownItems().size(), 3u);
  auto* title = driver->Find(panel + "Title");
  EXPECT_TRUE(title->GetComponent<Ostrelvane::UIAnimation>()->IsPlaying())
      << "the title plays at the opening";
  // targetIndex is the star that this pick would light, so the test follows the one that flickers
  // whatever level the card has.
  auto star = [&](size_t slot) {
    const auto* card = popup->shownItems()[slot];
    return card->_starImage[card->targetIndex()].Get();
  };
  auto starColor = [&](size_t slot) { return star(slot)->_starImage.Get()->GetColor(); };
  const Engine::Color lit = starColor(1);
  driver->StepSeconds(0.3f);
  EXPECT_TRUE(star(1)->IsFlickering());
  EXPECT_NE(starColor(1), lit) << "the star flickers with the battle paused";
  EXPECT_EQ(title->GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));

  auto& picked = driver->Find(panel + "Choice0")->GetTransform();
  auto shadow = [&](size_t slot) {
    return driver->Find(panel + "Choice" + std::to_string(slot) + "/Shadow")->GetComponent<Gui::Image>();
  };
  ASSERT_TRUE(Tap(panel + "Choice0"));
  driver->StepSeconds(0.05f);
  EXPECT_GT(picked.LocalScale().x, GameLevelUpItem::BUTTON_START_SCALE.x) << "swelling";
  EXPECT_GT(shadow(1)->GetColor().a, 0.0f) << "the others dim";
  EXPECT_EQ(shadow(0)->GetColor().a, 0.0f);
  // The waits come to 0.05 + SELECT_DELAY - 0.15, which is 0.1 s short of the delay, plus the one
  // step in Tap. The 0.15 s that follow carry it past the end.
  driver->StepSeconds(GameLevelUpPopup::SELECT_DELAY - 0.15f);
  EXPECT_TRUE(recorder.Take().empty()) << "reported only after the delay";
  driver->StepSeconds(0.15f);
  EXPECT_EQ(recorder.Take().size(), 1u);
  EXPECT_EQ(picked.LocalScale(), (Engine::Vector3{1, 1, 1})) << "at rest";
  EXPECT_TRUE(star(0)->_effect.Get()->ActiveSelf());
  // The picked card's star stops on the start colour, while those of the two passed-over cards
  // stop on the end colour.
  EXPECT_EQ(starColor(0), GameLevelUpItemStar::START_COLOR);
  for (size_t slot : {1u, 2u}) {
    EXPECT_FLOAT_EQ(shadow(slot)->GetColor().a, GameLevelUpItem::END_SHADOW_ALPHA) << slot;
    EXPECT_EQ(starColor(slot), GameLevelUpItemStar::END_COLOR) << slot;
    EXPECT_FALSE(star(slot)->IsFlickering()) << slot;
  }
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(recorder.Take().empty()) << "one report per pick";

  // The cards are used again from draw to draw, so the shadow left on slot 1 by the last pick has
  // to be cleared.
  ShowLevel(2);
  EXPECT_EQ(shadow(1)->GetColor().a, 0.0f) << "a new draw starts clear";
}

TEST_F(LevelUp, RefreshRedrawsOncePerBattle) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ShowLevel(1);
  EXPECT_EQ(popup->refreshCount(), 1) << "no reroll ability: one refresh";
  EXPECT_TRUE(Shown(panel + "Refresh/Ad"));
  EXPECT_FALSE(Shown(panel + "Refresh/Dna"));
  // The redraw happens at once and the popup stays open. It uses up the single refresh, so the
  // button goes.
  ASSERT_TRUE(Tap(panel + "Refresh"));
  EXPECT_EQ(popup->refreshCount(), 0);
  EXPECT_FALSE(Shown(panel + "Refresh"));
  EXPECT_EQ(popup->shownItems().size(), 3u) << "a fresh draw";
  popup->Hide();
  // Opening the popup again does not give the refresh back; the count belongs to the battle, not
  // to one draw.
  ShowLevel(2);
  EXPECT_FALSE(Shown(panel + "Refresh")) << "spent for the battle";
}

TEST_F(LevelUp, TakeAllPicksEveryCardAndSpendsAUseOnlyWhenTaken) {
  // The popup is given this object's address, so it has to stay alive while the popup is used.
  Data::User user;
  ASSERT_NO_FATAL_FAILURE(Open(&user));
  ShowLevel(0);
  ASSERT_EQ(popup->shownItems().size(), 3u);
  ASSERT_TRUE(Shown(panel + "AllGet")) << "three cards fit the three free places";
  // The label reads uses left, then the total.
  EXPECT_EQ(Text(panel + "AllGet/Label"), "Get All 2 / 2");

  // Without the ad skip and no ad to watch, nothing is taken and no use is spent.
  ASSERT_TRUE(Tap(panel + "AllGet"));
  driver->StepSeconds(GameLevelUpPopup::SELECT_DELAY + 0.05f);
  EXPECT_TRUE(recorder.Take().empty());
  EXPECT_EQ(popup->allGetCount(), 2);
  EXPECT_TRUE(popup->IsShow()) << "the player picks by hand";
  EXPECT_FALSE(Shown(panel + "AllGet"));
  EXPECT_FALSE(Shown(panel + "Refresh"));
  popup->Hide();

  // The popup sees the change without another Initialize, as it asks the same user object on the
  // next tap.
  user.SetActiveAdSkip(true);
  ShowLevel(0);
  // Noted before the tap, because the picks raise the levels that the expected reports are worked
  // out from.
  const auto cards = Cards();
  ASSERT_TRUE(Tap(panel + "AllGet"));
  EXPECT_EQ(popup->pendingReports(), 3);
  driver->StepSeconds(GameLevelUpPopup::SELECT_DELAY + 0.05f);
  std::vector<std::string> expected;
  expected.reserve(cards.size());
  for (const auto& [type, skillType, level] : cards)
    expected.push_back("Select 0 " + std::to_string(static_cast<int>(skillType)) + " " +
                       std::to_string(level + 1) + " shown");
  auto calls = recorder.Take();
  // Both lists are sorted because the order of the reports among the cards is not part of what is
  // checked.
  std::sort(calls.begin(), calls.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(calls, expected) << "one report per card, all before the close";
  EXPECT_EQ(popup->pendingReports(), 0);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(popup->allGetCount(), 1);

  // It shows only when every card on show can be taken with the places left.
  for (int32_t draw = 0; draw < 10; ++draw) {
    ShowLevel(1);
    int32_t fresh = 0;
    for (const GameLevelUpItem* card : popup->shownItems()) fresh += card->level == 0 ? 1 : 0;
    // If the weapon was among the three cards taken, three places are held and one is free: a draw
    // with two new skills hides the button, one with a single new skill shows it. With all four
    // held, no new skill comes and 0 <= 0 keeps it shown.
    const auto free = Table::Constraints::ACTIVE_SKILL_MAX_ACQUIRED_COUNT -
                      static_cast<int32_t>(popup->acquiredActiveTypes().size());
    EXPECT_EQ(Shown(panel + "AllGet"), fresh <= free) << draw;
    EXPECT_EQ(Text(panel + "AllGet/Label"), "Get All 1 / 2");
    popup->Hide();
  }
}

// The HUD's own labels follow the player's language.
class KoreanHud : public BattlePanels {
 protected:
  // Replaces the fixture's language, so the panels loaded by the test fill their labels in Korean.
  [[nodiscard]] const char* Language() const override { return "ko"; }
};

TEST_F(KoreanHud, LabelsComeFromTheTexts) {
  ASSERT_NE(Load<GameTopMenu>("GameUpperUI", 1), nullptr);
  ASSERT_NE(Load<ScreenController>("ScreenController", 1), nullptr);
  const std::string root = "Canvas/Canvas1/SafeArea/";
  // The special button shows after the reveal; its label is filled when it first shows.
  for (const char* path : {"ScreenController/SpecialSlot", "ScreenController/SpecialSlot/Special"})
    driver->Find(root + path)->SetActive(true);
  // Both the slot and the button in it had to be switched on, as an object under an inactive
  // parent is not active. This step lets the label fill.
  driver->Step();
  for (auto [path, text] : {std::pair{"GameUpperUI/Bar/Gold/Icon", "골드"},
                            {"GameUpperUI/Bar/Kills/Icon", "처치"},
                            {"ScreenController/Dash/Label", "대시"},
                            {"ScreenController/SpecialSlot/Special/Label", "스킬"}})
    EXPECT_EQ(Text(root + path), text) << path;
}

}  // namespace
