// The cooldown row from its real templates, with the real skill rows and a real character's
// cooldown reductions.
#include <gtest/gtest.h>

#include <string>

#include "data/Character.h"
#include "data/Skill.h"
#include "platform/engine/GameObject.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "ui/battle/SkillCooltimeSlot.h"
#include "ui/battle/SkillCooltimeViewer.h"
#include "ui/battle/SkillCooltimeViewerManager.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;
using Row = Data::Skill::ActiveSkillInfo;

class SkillCooltimeTest : public BattleUiTest::SkillRowsTest {
 protected:
  // Has no reductions, so in the slot test a skill's length comes from its row alone.
  Data::Character character;
};

// Calls the length calculation directly on rows built here, without a slot or any table data.
TEST_F(SkillCooltimeTest, ADrainIsTheReducedCooldownAboveItsMinimumPlusTheTimeOut) {
  struct Case {
    const char* what;
    SkillType type;
    bool overlap;
    float minimum, attackPerInterval;
    int32_t attackPerCount;
    float reduce;  // percent over three abilities
    float length;
  };
  // The base is 10 s. 30 percent off leaves 7; 95 percent is held at 50 and leaves 5; with a
  // minimum of 6 that 5 is raised to 6. The rows that allow overlap leave the life time of 3 out,
  // while the three without overlap end at 7 + 3 = 10.
  const Case cases[] = {
      {"30 percent off", SkillType::SKILL_ACTIVE_DEVIL_SWORD, true, 2, 0, 0, 30, 7},
      {"95 percent is capped at half", SkillType::SKILL_ACTIVE_DEVIL_SWORD, true, 2, 0, 0, 95, 5},
      {"the minimum stands", SkillType::SKILL_ACTIVE_DEVIL_SWORD, true, 6, 0, 0, 95, 6},
      {"no overlap adds the attacks' time out", SkillType::SKILL_ACTIVE_DEVIL_SWORD, false, 2, 0.5f, 2, 30,
       7 + 3},
      {"no attack interval adds the life time", SkillType::SKILL_ACTIVE_DEVIL_SWORD, false, 2, 0, 2, 30,
       7 + 3},
      {"the necromancer's minions stay their life time", SkillType::SKILL_ACTIVE_NECROMANCER, false, 2, 0.5f,
       4, 30, 7 + 3},
  };
  for (const Case& c : cases) {
    // A new character for each case, so that the reductions of one do not add to the next.
    Data::Character reduced;
    // The percentage is split evenly over three kinds of ability, so the result is right only if
    // all three are summed. At 95 each share is about 31.7, below the cap of 50, which shows that
    // the cap applies to the sum and not to the single abilities.
    reduced.characterAbility().AddAbility(AbilityType::SKILL_COOLTIME_REDUCE, c.reduce / 3, false);
    reduced.characterAbility().AddAbility(AbilityType::EQUIP_COOLDOWN_REDUCE, c.reduce / 3, false);
    reduced.characterAbility().AddAbility(AbilityType::MORALE_COOLDOWN_REDUCE, c.reduce / 3, false);
    Row row;
    row.type = c.type;
    row.coolTime = 10;
    row.minimumCoolTime = c.minimum;
    row.useOverlap = c.overlap;
    row.lifeTime = 3;
    row.attackPerInterval = c.attackPerInterval;
    row.attackPerCount = c.attackPerCount;
    EXPECT_NEAR(SkillCooltimeViewer::CooltimeLength(row, &reduced), c.length, 1e-4f) << c.what;
  }
}

TEST_F(SkillCooltimeTest, OneSlotPerSkillDrainsOnGameTime) {
  SkillCooltimeViewerManager::Initialize(&skill, &character);
  // This local hides the fixture's UI manager of the same name for the rest of the test.
  auto* manager = SkillCooltimeViewerManager::Instance();
  ASSERT_NE(manager, nullptr);
  SkillCooltimeViewer* row = manager->skillCooltimeViewer();
  ASSERT_NE(row, nullptr);
  // A skill of the tables with an awakened level.
  const Row* awakened = nullptr;
  // Looks for a row above level 3 whose type also has a level 1 row, as the test needs both for
  // one skill. The loop does not stop at the first match, so the last one is used. A cooldown of
  // 0.1 s or less is passed over.
  for (const Row& r : skill.activeSkillInfos())
    if (r.level > 3 && r.coolTime > 0.1f && skill.GetActiveSkillInfo(r.type, 1) != nullptr) awakened = &r;
  ASSERT_NE(awakened, nullptr);
  const SkillType type = awakened->type;

  SkillCooltimeViewerManager::UseSkill(type);  // no slot yet: nothing
  SkillCooltimeViewerManager::UpdateInfo(type, 99);
  EXPECT_TRUE(row->cooltimeSlots().empty()) << "a level without a row makes no slot";
  // The first level with a row creates the slot, which takes its icon from that row and the
  // ordinary frame, "main_slot_1".
  SkillCooltimeViewerManager::UpdateInfo(type, 1);
  ASSERT_EQ(row->cooltimeSlots().size(), 1u);
  SkillCooltimeSlot* slot = row->cooltimeSlots().at(type).Get();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(&slot->GetTransform().Parent()->GetGameObject(), &row->GetGameObject()) << "in the row";
  EXPECT_EQ(slot->_slot.Get()->GetSprite()->name, "main_slot_1");
  EXPECT_EQ(slot->_skillIcon.Get()->GetSprite()->name, skill.GetActiveSkillInfo(type, 1)->icon);
  // Raising the level updates the existing slot in place: the pointer taken above stays in use
  // while the frame changes to "main_slot_2" and the length follows the new row.
  SkillCooltimeViewerManager::UpdateInfo(type, awakened->level);
  ASSERT_EQ(row->cooltimeSlots().size(), 1u) << "the same skill keeps its slot";
  EXPECT_EQ(slot->_slot.Get()->GetSprite()->name, "main_slot_2");
  EXPECT_FLOAT_EQ(slot->maxCooltime(), SkillCooltimeViewer::CooltimeLength(*awakened, &character));

  // A length of 2 s: half drained after 1 s; paused, it stands; then it empties and ends.
  slot->SetMaxCooltime(2);
  const Gui::Image& block = *slot->_block.Get();
  SkillCooltimeViewerManager::UseSkill(type);
  driver->StepSeconds(1);
  EXPECT_NEAR(block.FillAmount(), 0.5f, 0.02f);
  driver->SetTimeScale(0);
  // The pause lasts longer than the whole 2 s, so a drain on real time would be empty by now.
  driver->StepSeconds(3);
  EXPECT_NEAR(block.FillAmount(), 0.5f, 0.02f);
  EXPECT_TRUE(slot->draining());
  driver->SetTimeScale(1);
  SkillCooltimeViewerManager::UseSkill(type);  // a new start restarts from full
  // 0.5 s of 2 s leaves 0.75. Had the drain gone on from the half reached before, it would show
  // 0.25.
  driver->StepSeconds(0.5f);
  EXPECT_NEAR(block.FillAmount(), 0.75f, 0.02f);
  // 2.1 s after the restart, just past the length, so the fill must be exactly zero and the drain
  // over.
  driver->StepSeconds(1.6f);
  EXPECT_EQ(block.FillAmount(), 0.0f);
  EXPECT_FALSE(slot->draining());
}

}  // namespace
