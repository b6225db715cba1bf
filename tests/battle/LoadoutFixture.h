#pragma once
// The battle world with the player in a chosen loadout: the items worn before the level loads the
// player, which then starts with their weapon skill and the meteor.
#include <deque>
#include <initializer_list>

#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/WeaponSkill.h"
#include "tables/ItemEnums.h"
#include "tables/SkillType.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {

class LoadoutFixture : public WorldFixture {
 protected:
  // Worn from the next Start on.
  void Wear(ItemType type, int32_t idx);
  // Loads chapter 1's level and starts it; the player takes no damage.
  void Start();
  [[nodiscard]] Ostrelvane::CharacterSkill& Holder() const;
  Ostrelvane::Character* Spawn(int32_t idx, Engine::Vector3 at) { return world->SpawnEnemy(idx, at); }
  // The enemy stays where it is: its brain and agent are off.
  static void Hold(Ostrelvane::Character& enemy);
  // Spawned and held, with health too deep to fall within a test; null when it was not spawned.
  Ostrelvane::Character* SpawnTarget(int32_t idx, Engine::Vector3 at);
  // Health lost since it was spawned.
  [[nodiscard]] static float Lost(const Ostrelvane::Character& c);
  // The level's props far off, so that only the enemies a test spawns are targets.
  void PutPropsAway();
  // Steps until the battle clock reads at least `seconds`.
  void StepUntilClock(float seconds);
  // Wears the weapon item and starts, with the weapon skill made again over these equipment skills
  // (every value 1), as one worn with them from the start; the props put away.
  Ostrelvane::WeaponSkill& Arm(int32_t weaponItem, std::initializer_list<SkillType> equipment);
  // The row of that type and level acquired as a level-up pick does; the holder's skill.
  template <typename T>
  T* Grant(SkillType type, int32_t level) {
    const auto* row = model->skill.GetActiveSkillInfo(type, level);
    EXPECT_NE(row, nullptr);
    Holder().AcquiredActiveSkills(row);
    auto* skill = dynamic_cast<T*>(Holder().GetActiveSkill(type));
    EXPECT_NE(skill, nullptr);
    return skill;
  }
  // Steps until the skill's partner has appeared.
  bool Appeared(const Ostrelvane::ActiveSkill& skill);
  // A still enemy at that offset from the player that does not die of the test's hits.
  Ostrelvane::Character* Dummy(Engine::Vector3 offset);

  Ostrelvane::Player* player = nullptr;

 private:
  std::deque<Ostrelvane::Data::Skill::EquipSkillInfo> _equipment;  // the records the data points at
};

// The loadout world started, its props away, the time scale put back after each test; for the
// tests of the skills a level-up gives.
class SkillFixture : public LoadoutFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace BattleTest
