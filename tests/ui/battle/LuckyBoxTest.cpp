// The lucky box from its real templates and skill rows: the picks fixed as it opens, the act that
// lands them on real time while the battle is paused, the skip, and the result lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Localization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "tables/TableConstraints.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/LuckyBoxPopup.h"
#include "ui/battle/LuckyBoxResultPopup.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// The highest ordinary level. An awakened skill is written as one more, TOP + 1.
const int32_t TOP = Table::Constraints::SKILL_MAX_LEVEL;
constexpr const char* BOX = "Canvas/Canvas4/SafeArea/LuckyBoxPopup/Panel/";
constexpr const char* RESULT = "Canvas/Canvas4/SafeArea/LuckyBoxResultPopup/Panel/";

// The battle scene's part: the held skills, and the picks it is sent.
class Owner final : public ILuckyBoxPopupUIManager, public ILuckyBoxResultUIManager {
 public:
  ObtainedSkills GetObtainedSkillInfosLuckyBox() override { return held; }
  void LuckyBoxResult(const std::vector<Engine::Vector2>& startPositions,
                      const std::vector<LuckyBoxResultInfo>& resultInfos) override {
    // Positions keep only the last report while sent keeps them all, so the size of sent tells how
    // often the box reported.
    positions = startPositions;
    sent.push_back(resultInfos);
  }
  void CompleteLuckyBox() override { ++completed; }

  ObtainedSkills held;
  std::vector<std::vector<LuckyBoxResultInfo>> sent;
  std::vector<Engine::Vector2> positions;
  int32_t completed = 0;
};

// Turns a pick list into one line of text, so that lists compare in order and a failure prints
// both. A pick with the numbers 1, 5 and 2 reads "1:5@2".
std::string Describe(const std::vector<LuckyBoxResultInfo>& picks) {
  std::string out;
  for (const auto& p : picks)
    out += std::to_string(static_cast<int>(p.selectItemType)) + ":" +
           std::to_string(static_cast<int>(p.type)) + "@" + std::to_string(p.level) + " ";
  return out;
}

// Holds both popups with one owner behind them. The box asks it for the held skills and sends it
// the picks; the result popup tells it when the player is done.
class LuckyBox : public BattleUiTest::SkillRowsTest {
 protected:
  void SetUp() override {
    SkillRowsTest::SetUp();
    box = manager->LoadUI<LuckyBoxPopup>("LuckyBoxPopup", 4);
    result = manager->LoadUI<LuckyBoxResultPopup>("LuckyBoxResultPopup", 4);
    ASSERT_TRUE(box && result);
    box->Initialize(&skill);
    box->SetManager(&owner);
    box->Hide();
    result->Initialize(&skill);
    result->SetManager(&owner);
    result->Hide();
    // The battle stands still under the box; its act runs on real time.
    driver->SetTimeScale(0);
  }

  // Seeds the generator so that the box's first draw (the roll) satisfies the test.
  static uint64_t SeedWhereRoll(const std::function<bool(int32_t)>& wanted) {
    // Tries seeds from 1 upwards, so the same seed is found on each run. There is no upper limit:
    // wanted must accept some roll, or the loop does not end. The test draw has used up the first
    // number by then, which is why Open seeds again before the box draws.
    for (uint64_t seed = 1;; ++seed) {
      Engine::Random::Seed(seed);
      if (wanted(Engine::Random::Range(0, 100))) return seed;
    }
  }
  // A roll under this limit gives three picks. The act's test takes 10 to 39 for two and 40
  // upwards for one.
  static bool RollsThree(int32_t r) { return r < Table::Constraints::ROULETTE_SKILL_SELECT_5; }

  // The order matters: the box fixes its picks as it opens, so the held skills must be in place
  // before Show, and the seed is set last so that the box's first draw is the roll that was
  // searched for.
  void Open(uint64_t seed, ObtainedSkills held) {
    owner.held = std::move(held);
    owner.sent.clear();
    Engine::Random::Seed(seed);
    box->Show();
  }

  [[nodiscard]] std::string Text(const std::string& path) { return driver->Text(path).value_or("<none>"); }
  [[nodiscard]] bool Shown(const std::string& path) {
    Engine::GameObject* go = driver->Find(path);
    return go != nullptr && go->ActiveInHierarchy();
  }
  [[nodiscard]] const LuckyBoxSlot* Won(int32_t i) const {
    return box->_obtainedSlot[static_cast<size_t>(i)].Get();
  }

  Owner owner;
  LuckyBoxPopup* box = nullptr;
  LuckyBoxResultPopup* result = nullptr;
};

// Here s is the number of level steps the held skills can still take: one skill at TOP gives 0,
// two at TOP - 1 give 2. With three rolled, the picks are as many as s, except that 0 gives three
// pieces of meat.
TEST_F(LuckyBox, PicksAsTheHeldSkillsAllow) {
  using SI = SelectItemType;
  using ST = SkillType;
  struct Case {
    const char* name;
    ObtainedSkills held;
    std::vector<LuckyBoxResultInfo> picks;  // in pick order; empty: checked below
  };
  const uint64_t three = SeedWhereRoll(RollsThree);
  const std::vector<Case> cases{
      // Nothing can rise: the rolled count of meat.
      {"s = 0",
       {{ST::SKILL_PASSIVE_WARRIORS_GAUNTLET, TOP}},
       {{SI::Meat, {}, 0}, {SI::Meat, {}, 0}, {SI::Meat, {}, 0}}},
      // One level step left: one pick, whatever the roll.
      {"s = 1", {{ST::SKILL_ACTIVE_DEFENDER, TOP - 1}}, {{SI::Skill, ST::SKILL_ACTIVE_DEFENDER, TOP}}},
      // Three rolled with two steps left: two picks, one per skill.
      {"s = 2", {{ST::SKILL_ACTIVE_DEFENDER, TOP - 1}, {ST::SKILL_ACTIVE_LIGHTNING, TOP - 1}}, {}},
  };
  for (const Case& c : cases) {
    Open(three, c.held);
    if (!c.picks.empty()) {
      EXPECT_EQ(Describe(box->resultSkillList()), Describe(c.picks)) << c.name;
    } else {
      // Which of the two skills comes first depends on the draws, so the types are sorted before
      // they are compared. The expected list therefore has to stand in the order of the enum's
      // values.
      ASSERT_EQ(box->resultSkillList().size(), 2u) << c.name;
      std::vector<ST> types;
      for (const auto& p : box->resultSkillList()) {
        EXPECT_EQ(p.level, TOP) << c.name;
        types.push_back(p.type);
      }
      std::sort(types.begin(), types.end());
      EXPECT_EQ(types, (std::vector<ST>{ST::SKILL_ACTIVE_LIGHTNING, ST::SKILL_ACTIVE_DEFENDER})) << c.name;
    }
    // The roll count is the number of picks really made: with three rolled and one step left it is
    // 1.
    EXPECT_EQ(box->rollCount(), static_cast<int32_t>(box->resultSkillList().size())) << c.name;
    EXPECT_TRUE(std::is_sorted(box->selectedSlotIndex().begin(), box->selectedSlotIndex().end())) << c.name;
    box->Hide();
  }
  // With nothing to raise every strip slot shows meat.
  Open(three, {{ST::SKILL_PASSIVE_WARRIORS_GAUNTLET, TOP}});
  for (const auto& slot : box->_slots) EXPECT_EQ(slot.Get()->iconName(), LuckyBoxPopup::MEAT_ICON);
}

TEST_F(LuckyBox, AWaitingAwakeningIsTheFirstPickAndItsLineIsRedWithOneAwakeStar) {
  // The lightning at its top with the potion that combines with it, and two awakenings waiting.
  for (const ObtainedSkills& held :
       {ObtainedSkills{{SkillType::SKILL_ACTIVE_LIGHTNING, TOP}, {SkillType::SKILL_PASSIVE_EXP_POTION, 1}},
        ObtainedSkills{{SkillType::SKILL_ACTIVE_LIGHTNING, TOP},
                       {SkillType::SKILL_ACTIVE_FAIRY, TOP},
                       {SkillType::SKILL_PASSIVE_EXP_POTION, 1}}}) {
    Open(SeedWhereRoll(RollsThree), held);
    const auto& picks = box->resultSkillList();
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0].selectItemType, SelectItemType::Skill);
    // In the second case both skills are at TOP with the potion held, so either may be the first
    // awakening.
    EXPECT_TRUE(picks[0].type == SkillType::SKILL_ACTIVE_LIGHTNING ||
                picks[0].type == SkillType::SKILL_ACTIVE_FAIRY);
    EXPECT_EQ(picks[0].level, TOP + 1);
    int32_t awakenings = 0;
    for (const auto& p : picks)
      awakenings += p.level == TOP + 1 && p.type != SkillType::SKILL_PASSIVE_EXP_POTION;
    // Later picks come from the draws; only the first is given as an awakening outright.
    EXPECT_GE(awakenings, 1);
    box->Hide();
  }

  // The result popup needs no box: it shows whatever picks it is handed, here one awakened skill
  // made up for the test.
  result->Show({{0, 0}}, {{SelectItemType::Skill, SkillType::SKILL_ACTIVE_LIGHTNING, TOP + 1}});
  driver->StepSeconds(1.5f);
  const LuckyBoxResultSlot* line = result->_resultInfos[0].Get();
  EXPECT_TRUE(line->revealed());
  EXPECT_EQ(line->backgroundName(), LuckyBoxResultSlot::AWAKE_BACKGROUND);
  std::vector<std::string> stars;
  // A star that is switched off is noted as "-", so one comparison covers both which stars show
  // and what they look like. Only the third may show, with the awake picture.
  for (const auto& star : line->_stars)
    stars.push_back(star.Get()->GetGameObject().ActiveSelf() ? star.Get()->spriteName() : "-");
  EXPECT_EQ(stars, (std::vector<std::string>{"-", "-", GameLevelUpItemStar::AWAKE_LEVEL_STAR}));
  EXPECT_FALSE(Shown(std::string(RESULT) + "Lines/Line1")) << "one line per pick";
}

// Plays the box twice from one seed for each number of picks, first watched to the end and then
// skipped, and expects the owner to get the same list both times.
TEST_F(LuckyBox, TheActLandsEachPickInItsWonSlotAndASkipSendsTheSamePicks) {
  const ObtainedSkills held{{SkillType::SKILL_ACTIVE_DEFENDER, 1}, {SkillType::SKILL_PASSIVE_HP_POTION, 1}};
  struct Case {
    std::function<bool(int32_t)> roll;
    std::vector<float> xs;
  };
  // The xs are where the won slots must stand: three at -180, 0 and 180, two at -180 and 0, a
  // single one in the middle.
  for (const Case& c :
       {Case{RollsThree, {-180, 0, 180}}, Case{[](int32_t r) { return r >= 10 && r < 40; }, {-180, 0}},
        Case{[](int32_t r) { return r >= 40; }, {0}}}) {
    const uint64_t seed = SeedWhereRoll(c.roll);
    Open(seed, held);
    // Kept as a copy, because the box is opened again further down and its own list is then made
    // anew.
    const auto picks = box->resultSkillList();
    ASSERT_EQ(picks.size(), c.xs.size());
    EXPECT_FALSE(Shown(std::string(BOX) + "Roulette")) << "the act opens on the head";
    driver->StepSeconds(0.5f);
    EXPECT_TRUE(owner.sent.empty());
    EXPECT_FALSE(driver->Click(std::string(BOX) + "Skip")) << "no skip before the spin";
    // Watched to the end: every pick lands in turn, then the picks go to the owner once.
    ASSERT_TRUE(driver->StepUntil([&] { return !owner.sent.empty(); }, 60 * 20));
    EXPECT_EQ(box->landedCount(), static_cast<int32_t>(picks.size()));
    ASSERT_EQ(owner.sent.size(), 1u);
    EXPECT_EQ(Describe(owner.sent[0]), Describe(picks));
    for (int32_t i = 0; i < 3; ++i) {
      const bool won = i < static_cast<int32_t>(c.xs.size());
      EXPECT_EQ(Won(i)->GetGameObject().ActiveSelf(), won) << i;
      if (!won) continue;
      EXPECT_FLOAT_EQ(Won(i)->slotRect()->AnchoredPosition().x, c.xs[static_cast<size_t>(i)]) << i;
      // selectedSlotIndex leads from pick i to the strip slot it landed on. The won slot must show
      // that slot's icon and type, or the player would see one thing land and get another.
      const LuckyBoxSlot* landed = box->_slots[static_cast<size_t>(box->selectedSlotIndex()[i])].Get();
      EXPECT_EQ(Won(i)->iconName(), landed->iconName()) << i;
      EXPECT_EQ(Won(i)->slotType(), landed->slotType()) << i;
    }
    // One start position goes with each pick, the form in which the result popup's Show takes
    // them.
    ASSERT_EQ(owner.positions.size(), c.xs.size());
    EXPECT_TRUE(box->IsShow()) << "the box stays behind the result";
    box->Hide();

    // The same seed skipped as soon as the spin starts: the same picks, sent at once.
    Open(seed, held);
    // Click answers false until the button can be pressed, so this condition both waits for the
    // spin and presses Skip. StepUntil ends on the first success.
    ASSERT_TRUE(driver->StepUntil([&] { return driver->Click(std::string(BOX) + "Skip"); }, 60 * 5));
    ASSERT_EQ(owner.sent.size(), 1u);
    // The picks are settled at opening and not by the spin, so cutting the spin short cannot
    // change them.
    EXPECT_EQ(Describe(owner.sent[0]), Describe(picks));
    EXPECT_FALSE(driver->Click(std::string(BOX) + "Skip")) << "a skip is pressed once";
    driver->StepSeconds(2);
    EXPECT_EQ(owner.sent.size(), 1u) << "the stopped spin sends nothing more";
    for (size_t i = 0; i < c.xs.size(); ++i)
      EXPECT_FLOAT_EQ(Won(static_cast<int32_t>(i))->slotRect()->AnchoredPosition().x, c.xs[i]) << i;
    box->Hide();
  }
}

// Follows three picks of different kinds through the result popup: when the lines appear, what
// they say, and what OK does.
TEST_F(LuckyBox, TheResultRevealsItsLinesThenItsOkReportsOnce) {
  const std::vector<LuckyBoxResultInfo> picks{{SelectItemType::Skill, SkillType::SKILL_ACTIVE_DEFENDER, 2},
                                              {SelectItemType::Skill, SkillType::SKILL_PASSIVE_HP_POTION, 1},
                                              {SelectItemType::Meat, SkillType{}, 0}};
  result->Show({{0, 0}, {100, 0}, {200, 0}}, picks);
  EXPECT_FALSE(Shown(std::string(RESULT) + "Ok")) << "OK grows after the lines";
  // At 0.45 s the first line is out and the second is not. The next wait brings the total to 1.95
  // s, enough for all three lines and the OK button.
  driver->StepSeconds(0.45f);
  EXPECT_TRUE(result->_resultInfos[0].Get()->revealed());
  EXPECT_FALSE(result->_resultInfos[1].Get()->revealed()) << "lines come 0.3 s apart";
  driver->StepSeconds(1.5f);
  // A skill's title comes from the row of the picked level, here 2; meat has no skill row and uses
  // a fixed text.
  EXPECT_EQ(Text(std::string(RESULT) + "Lines/Line0/Background/Title"),
            Localization::Get(skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_DEFENDER, 2)->name));
  EXPECT_EQ(Text(std::string(RESULT) + "Lines/Line2/Background/Title"), Localization::Get("subItem_02"));
  std::vector<std::string> backgrounds;
  for (const auto& line : result->_resultInfos) backgrounds.push_back(line.Get()->backgroundName());
  // Meat is no passive skill: its line keeps the normal background.
  EXPECT_EQ(backgrounds, (std::vector<std::string>{LuckyBoxResultSlot::NORMAL_BACKGROUND,
                                                   LuckyBoxResultSlot::PASSIVE_BACKGROUND,
                                                   LuckyBoxResultSlot::NORMAL_BACKGROUND}));
  ASSERT_TRUE(driver->Click(std::string(RESULT) + "Ok"));
  driver->Step();
  EXPECT_FALSE(result->IsShow());
  // The closed popup takes no second press, so the owner is told once that the box is done.
  EXPECT_FALSE(driver->Click(std::string(RESULT) + "Ok"));
  EXPECT_EQ(owner.completed, 1);
}

}  // namespace
