#include "tests/battle/LoadoutFixture.h"

#include <string>

#include "battle/characters/AIBrain.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/flow/LevelItem.h"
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

void SkillFixture::SetUp() {
  LoadoutFixture::SetUp();
  Start();
  PutPropsAway();
}

void SkillFixture::TearDown() {
  Engine::Time::SetTimeScale(1);
  LoadoutFixture::TearDown();
}

bool LoadoutFixture::Appeared(const ActiveSkill& skill) {
  return driver.StepUntil(
      [&] { return skill.partnerCharacter() != nullptr && skill.partnerCharacter()->appear(); }, 240);
}

}  // namespace BattleTest
