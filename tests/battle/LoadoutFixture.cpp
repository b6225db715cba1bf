/*
 * Brings a player with chosen items into a started level and keeps the targets still, so that a
 * test can measure what skills do. The order matters: Wear comes before Start, and the helpers
 * that use player need Start to have run. Arm goes through that sequence for a weapon, and
 * SkillFixture runs Start in SetUp without wearing anything.
 */
#include "tests/battle/LoadoutFixture.h"

#include <string>

#include "battle/characters/AIBrain.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/flow/LevelItem.h"
#include "data/Character.h"
#include "platform/engine/Time.h"

namespace BattleTest {

using namespace Ostrelvane;

void LoadoutFixture::Wear(ItemType type, int32_t idx) {
  model->item.SetOwnedItem(type, std::to_string(idx) + "-worn", idx, 1, false, true);
}

void LoadoutFixture::Start() {
  Load("Level_Chapter01");
  world->StartLevel(false, 0);
  player = world->playerCharacter();
  ASSERT_NE(player, nullptr);
  player->health()->SetDamagable(false);
}

CharacterSkill& LoadoutFixture::Holder() const {
  auto* holder = dynamic_cast<CharacterSkill*>(player->characterSkill());
  EXPECT_NE(holder, nullptr);
  return *holder;
}

void LoadoutFixture::Hold(Character& enemy) {
  if (AIAgent* agent = enemy.agent()) agent->SetEnabled(false);
  enemy.SetActiveNavAgent(false);
}

Character* LoadoutFixture::SpawnTarget(int32_t idx, Engine::Vector3 at) {
  Character* e = Spawn(idx, at);
  if (e == nullptr) return nullptr;
  Hold(*e);
  // Maximum and current health start equal, so Lost begins at 0 and a loss of 250 reads as 250.
  e->health()->SetMaxHealth(1e7f);
  e->health()->SetCurrentHealth(1e7f);
  return e;
}

float LoadoutFixture::Lost(const Character& c) {
  const Health* h = c.health();
  return h != nullptr ? h->GetMaxHealth() - h->currentHealth() : 0;
}

void LoadoutFixture::PutPropsAway() {
  const Engine::Vector3 at = player->GetTransform().Position();
  if (LevelItem* item = world->levelItem())
    for (DestructibleObject* prop : item->destructibleObjects())
      prop->GetTransform().SetPosition(at + Engine::Vector3{90, 90, 0});
  driver.Step(2);
}

Character* LoadoutFixture::Dummy(Engine::Vector3 offset) {
  // A walker: slow, and with a body the skills' circles find.
  Character* e = Spawn(101, player->GetTransform().Position() + offset);
  EXPECT_NE(e, nullptr);
  if (e == nullptr) return nullptr;
  Hold(*e);
  e->health()->SetMaxHealth(1e6f);
  e->health()->SetCurrentHealth(1e6f);
  return e;
}

void LoadoutFixture::StepUntilClock(float seconds) {
  driver.StepUntil([seconds] { return BattleClock::Now() >= seconds; }, 60 * 60);
}

WeaponSkill& LoadoutFixture::Arm(int32_t weaponItem, std::initializer_list<SkillType> equipment) {
  Wear(ItemType::Weapon, weaponItem);
  Start();
  for (SkillType type : equipment) {
    // A deque does not move its elements when it grows at the end, so the address given to the
    // ability data below stays good as later records are added.
    Data::Skill::EquipSkillInfo& e = _equipment.emplace_back();
    e.type = type;
    e.skillValue01 = e.skillValue02 = e.skillValue03 = e.skillValue04 = e.skillValue05 = e.skillValue06 = 1;
    model->character.characterAbility().AddSkillInfo(type, &e);
  }
  // Start has already built the weapon skill without these records. Its row is fetched through the
  // live skill before RemoveSkill drops it, then acquired again so that the new skill is built
  // with the records in place.
  const SkillType type = player->skillInfo()->skillType;
  const Data::Skill::ActiveSkillInfo* row = Holder().GetActiveSkill(type)->activeSkillInfo();
  Holder().RemoveSkill(type);
  Holder().AcquiredActiveSkills(row);
  PutPropsAway();
  return dynamic_cast<WeaponSkill&>(*Holder().GetActiveSkill(type));
}

void SkillFixture::SetUp() {
  LoadoutFixture::SetUp();
  Start();
  PutPropsAway();
}

void SkillFixture::TearDown() {
  // The scale is global, so one changed during a test would otherwise carry over into the next.
  Engine::Time::SetTimeScale(1);
  LoadoutFixture::TearDown();
}

bool LoadoutFixture::Appeared(const ActiveSkill& skill) {
  // A null partner counts as not yet appeared; after 240 steps without it the answer is false.
  return driver.StepUntil(
      [&] { return skill.partnerCharacter() != nullptr && skill.partnerCharacter()->appear(); }, 240);
}

}  // namespace BattleTest
