// Effects the level lends from its pools, and the player's spawn effect, vanish by themselves once
// they have played: none stays stacked on screen.
#include <cmath>

#include "battle/skills/PoolableObject.h"
#include "platform/engine/GameObject.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class EffectLifetimeTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Load("Level_Chapter01");
    world->StartLevel(false, 0);
  }
};

TEST_F(EffectLifetimeTest, PooledEffectsGoBackToTheirPoolAtTheEndOfTheirLifetime) {
  for (const char* name :
       {"EnemySpawnEffect", "HitEffect", "BloodEffect", "HitEffect_Enemy", "Explosion_Small"}) {
    SCOPED_TRACE(name);
    Engine::GameObject* effect = world->GetPooledGameObject(PoolObjectType::Effect, name);
    ASSERT_NE(effect, nullptr);
    const auto* poolable = effect->GetComponent<PoolableObject>();
    ASSERT_NE(poolable, nullptr);
    const float life = poolable->lifeTime();
    ASSERT_GT(life, 0);
    StepSeconds(life * 0.5f);
    EXPECT_TRUE(effect->ActiveSelf()) << "still playing";
    StepSeconds(life * 0.5f + 0.1f);
    EXPECT_FALSE(effect->ActiveSelf());
  }
}

TEST_F(EffectLifetimeTest, ACrowdsSpawnEffectsAndThePlayersAreGoneOnceTheyPlayed) {
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 0.5f;
    ASSERT_NE(world->SpawnEnemy(101, {9 * std::cos(a), 9 * std::sin(a), 0}), nullptr);
  }
  world->LoadCharacter(true);
  Engine::GameObject* spawn = driver.Find("SpawnEffect");
  ASSERT_NE(spawn, nullptr);
  EXPECT_TRUE(spawn->ActiveSelf());
  EXPECT_EQ(Active(LevelManager::ENEMY_SPAWN_EFFECT_PATH_NAME).size(), 12u);
  StepSeconds(1);
  EXPECT_TRUE(Active(LevelManager::ENEMY_SPAWN_EFFECT_PATH_NAME).empty());
  EXPECT_FALSE(spawn->ActiveSelf());
  // Shown again at the next load.
  world->LoadCharacter(true);
  EXPECT_TRUE(spawn->ActiveSelf());
}

}  // namespace
}  // namespace BattleTest
