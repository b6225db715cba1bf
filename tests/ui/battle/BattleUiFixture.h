#pragma once
#include "data/Ability.h"
#include "data/Debuff.h"
#include "data/Skill.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/battle/Registration.h"

namespace BattleUiTest {

// The battle's panels over the real pack, with the skill rows they show.
class SkillRowsTest : public UiFrameworkTest::TextSceneTest {
 protected:
  void Register() override { Ostrelvane::UI::RegisterBattleUIComponents(); }
  void SetUp() override {
    TextSceneTest::SetUp();
    ability.Initialize();
    debuff.Initialize();
    skill.Initialize(ability, debuff);
  }

  Ostrelvane::Data::Ability ability;
  Ostrelvane::Data::Debuff debuff;
  Ostrelvane::Data::Skill skill;
};

}  // namespace BattleUiTest
