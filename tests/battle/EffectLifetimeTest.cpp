// Effects the level lends from its pools, and the player's spawn effect, vanish by themselves once
// they have played: none stays stacked on screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/flow/EffectSteps.h"
#include "battle/flow/Flicker.h"
#include "battle/flow/FloatingText.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Runtime.h"
#include "platform/render/TextRenderer.h"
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

// An area hit on a crowd: every flicker is an entry of the world's effect steps and every damage
// number one of its damage numbers, not a routine of its own, and each still plays out and ends.
TEST_F(EffectLifetimeTest, ACrowdHitAtOnceStartsNoRoutinesAndItsFlickersAndNumbersEnd) {
  std::vector<Character*> crowd;
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 0.26f;
    Character* e = world->SpawnEnemy(101, {4 * std::cos(a), 4 * std::sin(a), 0});
    ASSERT_NE(e, nullptr);
    e->health()->SetMaxHealth(1e6f);
    e->health()->SetCurrentHealth(1e6f);
    crowd.push_back(e);
  }
  Player().GetGameObject().SetActive(false);  // no other shot hits them
  StepSeconds(1.5f);                          // the spawn effects are over
  const size_t routines = Engine::RoutineScheduler::Get().LiveCount();
  for (Character* e : crowd) e->health()->Damage(5, true, false, 0, "", 1, "", nullptr, {1, 0});
  EXPECT_EQ(Engine::RoutineScheduler::Get().LiveCount(), routines);
  const EffectSteps* steps = Engine::Runtime::Current()->FindService<EffectSteps>();
  ASSERT_NE(steps, nullptr);
  EXPECT_GE(steps->count(), 24u) << "a flicker per hit";
  const DamageNumbers* shown = Engine::Runtime::Current()->FindService<DamageNumbers>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->count(), 24u);
  const auto numbers = Active("FloatingTextEnemy");
  EXPECT_EQ(numbers.size(), 24u);
  StepSeconds(0.2f);
  for (Engine::GameObject* n : numbers) EXPECT_TRUE(n->ActiveSelf()) << "still drifting";
  StepSeconds(3);
  EXPECT_TRUE(Active("FloatingTextEnemy").empty());
  for (Character* e : crowd) {
    auto* flicker = e->GetComponent<FlickerController>();
    ASSERT_NE(flicker, nullptr);
    EXPECT_FALSE(flicker->IsFlickering());
  }
  EXPECT_EQ(steps->count(), 0u);
  EXPECT_EQ(shown->count(), 0u);
}

// Hits faster than the numbers fade: a fighter shows its latest few, and a text it ended and that
// another fighter took meanwhile is not ended again by it.
TEST_F(EffectLifetimeTest, AFighterShowsOnlyItsLatestDamageNumbers) {
  std::vector<Character*> pair;
  for (float x : {-4.0f, 4.0f}) {
    Character* e = world->SpawnEnemy(101, {x, 6, 0});
    ASSERT_NE(e, nullptr);
    e->health()->SetMaxHealth(1e6f);
    e->health()->SetCurrentHealth(1e6f);
    pair.push_back(e);
  }
  Player().GetGameObject().SetActive(false);
  StepSeconds(1.5f);
  const auto texts = [&] {
    std::vector<std::string> out;
    for (Engine::GameObject* n : Active("FloatingTextEnemy"))
      out.push_back(n->GetComponent<FloatingText>()->_text->Text());
    std::sort(out.begin(), out.end());
    return out;
  };
  Health& first = *pair[0]->health();
  for (int d = 1; d <= 5; ++d)
    first.Damage(static_cast<float>(d), true, false, 0, "", 1, "", nullptr, {1, 0});
  ASSERT_EQ(Health::MAX_DAMAGE_NUMBERS, 3u);
  EXPECT_EQ(texts(), (std::vector<std::string>{"3", "4", "5"}));
  StepSeconds(1.2f);
  EXPECT_TRUE(texts().empty());
  // The other takes texts the first showed; the first's next hits end only its own.
  for (int d = 7; d <= 9; ++d)
    pair[1]->health()->Damage(static_cast<float>(d), true, false, 0, "", 1, "", nullptr, {1, 0});
  for (int d = 1; d <= 3; ++d)
    first.Damage(static_cast<float>(d), true, false, 0, "", 1, "", nullptr, {1, 0});
  EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2", "3", "7", "8", "9"}));
  StepSeconds(0.4f);
  EXPECT_EQ(texts().size(), 6u) << "still drifting";
  StepSeconds(1);
  EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace BattleTest
