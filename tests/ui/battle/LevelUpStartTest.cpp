// The level-up record's weapon starts at the level the equipment's START_SET_SKILL_LEVEL sets.
#include <gtest/gtest.h>

#include "data/Character.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/framework/Manager.h"

namespace {
using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// Names the energy ball as the weapon, which is the skill whose starting level the test reads
// back.
class Picks final : public IGameLevelUpPopupUIManager {
 public:
  void Select(SelectItemType /*itemType*/, SkillType /*skillType*/, int32_t /*level*/) override {}
  SkillType GetWeaponSkillType() override { return SkillType::SKILL_WEAPON_ENERGY_BALL; }
};

class LevelUpStart : public BattleUiTest::SkillRowsTest {};

// Opens the popup once without the equipment skill and once with it, and compares the weapon's
// level in its record.
TEST_F(LevelUpStart, TheEquipmentsStartLevelIsTheWeaponsFirstLevel) {
  constexpr int32_t START_LEVEL_ROW = 66;  // START_SET_SKILL_LEVEL, value 2
  const Data::Skill::EquipSkillInfo* start = skill.GetEquipSkillInfo(START_LEVEL_ROW);
  ASSERT_NE(start, nullptr);
  // If the table's row 66 changes its kind, the test stops here instead of failing later on a
  // puzzling level.
  ASSERT_EQ(start->type, SkillType::START_SET_SKILL_LEVEL);
  Picks picks;
  for (const bool worn : {false, true}) {
    // A new character for each turn, so the two cases share no equipment.
    Data::Character character;
    if (worn) character.characterAbility().AddSkillInfo(SkillType::START_SET_SKILL_LEVEL, start);
    auto* popup = manager->LoadUI<GameLevelUpPopup>("GameLevelUpPopup", 2);
    ASSERT_NE(popup, nullptr);
    popup->Initialize(&character, &skill, 0, &picks, nullptr, nullptr);
    const LevelUpSkillInfo* weapon = popup->skillInfo(SkillType::SKILL_WEAPON_ENERGY_BALL);
    ASSERT_NE(weapon, nullptr);
    const Data::Skill::ActiveSkillInfo* first =
        skill.GetActiveSkillInfo(SkillType::SKILL_WEAPON_ENERGY_BALL, 1);
    ASSERT_NE(first, nullptr);
    // Worn, the level is the row's value, 2; otherwise it is that of the weapon's first row.
    EXPECT_EQ(weapon->level, worn ? static_cast<int32_t>(start->skillValue01) : first->level) << worn;
    // The old popup is destroyed and a frame stepped before the next turn loads another from the
    // same template.
    Engine::Destroy(&popup->GetGameObject());
    driver->Step();
  }
}

}  // namespace
