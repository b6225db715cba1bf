/*
 * Drives ground floors, a bomb flash and breakable props through the 60 Hz frame loop and checks
 * what they do to dummy fighters and how they go away. Floors are lent from the fixture's pools,
 * while the flash, props and wreck are instantiated from templates by key. Damage is read as
 * health lost, and explosions as the number of objects the pools have lent under a name. Many
 * expectations sit on a timeline, and dummies get a few steps to reach their places before a floor
 * or flash is used on them.
 */
#include <cmath>
#include <functional>

#include "battle/characters/FloorEffect.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/skills/ScreenEffects.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/WeaponFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

// An enemy's grade, as the enemy will answer it.
class TestGrade final : public Engine::Component, public IEnemy {
 public:
  [[nodiscard]] EnemyGrade grade() const override { return value; }
  EnemyGrade value = EnemyGrade::Normal;
};

class FloorAndPropTest : public WeaponFixture {
 protected:
  // A player-side dummy, which enemy floors damage.
  TestFighter* Walker(const std::string& name, Engine::Vector2 at) {
    TestFighter* f = Dummy(name, at);
    f->GetGameObject().SetLayer(Engine::LayerNames::NameToLayer("Player"));
    return f;
  }
  // ASSERT macros cannot be used in a function that returns a value, so a missing object is
  // reported with EXPECT and handed back as null.
  FloorEffect* Floor(const std::string& key) {
    Engine::GameObject* go = pools.GetPooledGameObject(PoolObjectType::Effect, key);
    EXPECT_NE(go, nullptr) << key;
    return go != nullptr ? go->GetComponent<FloorEffect>() : nullptr;
  }
  template <typename T>
  T* Made(const std::string& key) {
    Engine::GameObject* go = Engine::Templates::Instantiate(key);
    EXPECT_NE(go, nullptr) << key;
    return go != nullptr ? go->GetComponent<T>() : nullptr;
  }
};

}  // namespace

TEST_F(FloorAndPropTest, FloorAreaFollowsItsSize) {
  struct Case {
    float size;
    Engine::Vector2 scale;
    bool hitsNear, hitsFar;
  };
  // Near: a dummy 0.55 away (its collider reaches to 0.05); far: 1.4 away (to 0.9).
  const Case cases[] = {{0, {0.3f, 0.3f}, true, false}, {2, {2, 2}, true, true}};
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The rows lie 20 units apart, so a floor of one row does not reach the dummies of the other.
    const float y = 20.0f * static_cast<float>(++row);
    TestFighter* near = Walker("Near", {0.55f, y});
    TestFighter* far = Walker("Far", {1.4f, y});
    driver.Step(2);
    FloorEffect* floor = Floor("PoisonFloor");
    floor->SetFloor({0, y, 0}, c.size, 3, 10, 0);
    EXPECT_EQ(floor->initScale(), c.scale);
    StepSeconds(0.4f);
    // The object's own scale ends at 1 in both rows; the size passed in shows in initScale.
    EXPECT_EQ(floor->GetTransform().LocalScale().x, 1) << "and grows (or shrinks) to full scale";
    EXPECT_EQ(Lost(*near) > 0, c.hitsNear);
    EXPECT_EQ(Lost(*far) > 0, c.hitsFar);
    floor->GetGameObject().SetActive(false);
  }
}

TEST_F(FloorAndPropTest, FloorTicksEachIntervalInWholePointsThenShrinksAndGoes) {
  TestFighter* walker = Walker("Walker", {0, 0});
  driver.Step(2);
  FloorEffect* floor = Floor("PoisonFloor");
  floor->SetFloor({0, 0, 0}, 0, 3, 12.9f, 1);
  StepSeconds(0.25f);  // grown
  std::vector<float> ticks;
  // The baseline is taken after the floor has grown, so the loop sees the timed ticks alone, and a
  // scale under 1 then means shrinking.
  float last = Lost(*walker);
  float shrinkAt = -1;
  for (int f = 1; f <= 220 && floor->GetGameObject().ActiveSelf(); ++f) {
    driver.Step(1);
    const float t = static_cast<float>(f) / 60;
    if (Lost(*walker) != last) {
      EXPECT_FLOAT_EQ(Lost(*walker) - last, 12) << "12.9 deals 12";
      ticks.push_back(t);
      last = Lost(*walker);
    }
    if (shrinkAt < 0 && floor->GetTransform().LocalScale().x < 1) shrinkAt = t;
  }
  ASSERT_EQ(ticks.size(), 3u);
  // With an interval of 1 and a duration of 3 the ticks fall at 1, 2 and 3 s. The shrinking starts
  // 0.3 s before the end, so the last tick still lands during it.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(ticks[i], static_cast<float>(i + 1), 0.06f) << i;
  EXPECT_NEAR(shrinkAt, 2.7f, 0.06f);
  EXPECT_FALSE(floor->GetGameObject().ActiveSelf());

  auto* remover = walker->GetGameObject().AddComponent<FloorEffectRemover>();
  remover->_targetLayerMask = 1u << Engine::LayerNames::NameToLayer("EnemyEffect");
  remover->_removeFloorEffectType = FloorEffectType::Fire;
  FloorEffect* fire = Floor("FireFloor");
  FloorEffect* poison = Floor("PoisonFloor");
  remover->Colliding(&fire->GetGameObject());
  // Both floors are offered to the same remover, and the poison one stays because its type
  // differs.
  remover->Colliding(&poison->GetGameObject());
  EXPECT_FALSE(fire->GetGameObject().ActiveSelf());
  EXPECT_TRUE(poison->GetGameObject().ActiveSelf());
}

TEST_F(FloorAndPropTest, BombFlashFellsWhatIsInEightyPercentOfTheView) {
  auto* flash = Made<BombFlashEffect>("BombFlashEffect");
  ASSERT_NE(flash, nullptr);
  flash->Initialize(&cameras);
  struct Case {
    const char* name;
    Engine::Vector2 at;
    float hp;
    EnemyGrade grade;
    bool force;
    float lost;
    bool killCount;
  };
  // The camera looks at the origin with half extents (10, 6): 80 % is (8, 4.8).
  const Case cases[] = {
      {"a normal enemy loses all", {7, 4}, 500, EnemyGrade::Normal, false, 500, false},
      {"a boss a tenth", {-7, -4}, 20000, EnemyGrade::Boss, false, 2000, false},
      {"a forced flash all, with no kill count", {0, 4}, 20000, EnemyGrade::Boss, true, 20000, false},
      {"a fraction is dropped", {3, 0}, 123.9f, EnemyGrade::Normal, true, 123, false},
      {"just outside is spared", {9, 0}, 500, EnemyGrade::Normal, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFighter* f = Dummy(c.name, c.at, c.hp);
    f->GetGameObject().AddComponent<TestGrade>()->value = c.grade;
    // Set to true beforehand, so that a false after a forced flash can come from the flash alone.
    f->SetAddKillCount(true);
    driver.Step(2);
    flash->ShowEffect(c.force);
    EXPECT_NEAR(c.hp - f->health()->currentHealth(), c.lost, 1e-2f);
    // The killCount column is compared in forced rows with a loss; in the other rows it is not
    // read.
    if (c.force && c.lost > 0) {
      EXPECT_EQ(DeathOf(f).addKillCount, c.killCount);
    }
    f->GetGameObject().SetActive(false);
  }
  EXPECT_TRUE(flash->GetGameObject().ActiveSelf());
  StepSeconds(0.8f);
  EXPECT_FALSE(flash->GetGameObject().ActiveSelf()) << "held 0.2 s, faded over 0.5 s";
}

TEST_F(FloorAndPropTest, PropsBreakAfterTheirDurabilityAndTheWreckBlowsUp) {
  auto* crate = Made<DestructibleObject>("DestructibleObject");
  ASSERT_NE(crate, nullptr);
  crate->SetManager(&pools, nullptr);
  crate->Spawn(&spawner, world.get());
  world->AddScreenTarget(crate);
  Render::SpriteRenderer* sprite = crate->_renderer.Get();
  for (int hit = 1; hit <= 2; ++hit) {
    crate->Hit({1, 0});
    driver.Step(2);
    EXPECT_NE(sprite->Color(), DestructibleObject::INIT_COLOR) << "hit " << hit << " flickers";
    EXPECT_FALSE(crate->isDestroy());
    StepSeconds(0.3f);
  }
  // Two hits leave the crate standing and the third breaks it, which switches off its collider and
  // takes it off the screen targets within the same call.
  crate->Hit({1, 0});
  EXPECT_TRUE(crate->isDestroy());
  EXPECT_EQ(spawner.dropGroups, std::vector<int32_t>{2});
  EXPECT_FALSE(crate->_collider->Enabled());
  EXPECT_FALSE(world->HasTarget());
  StepSeconds(1);
  EXPECT_FALSE(crate->GetGameObject().ActiveSelf()) << "faded and gone";
  EXPECT_EQ(pools.Lent("Explosion_Small"), 3);

  // _notDestroy keeps the broken prop active, yet collider and target go just as they do for the
  // crate.
  auto* stays = Made<DestructibleObject>("DestructibleObject");
  stays->_notDestroy = true;
  stays->_durability = 1;
  stays->Spawn(&spawner, world.get());
  world->AddScreenTarget(stays);
  stays->Hit({-1, 0});
  StepSeconds(1);
  EXPECT_TRUE(stays->GetGameObject().ActiveSelf());
  EXPECT_FALSE(stays->_collider->Enabled());
  EXPECT_FALSE(world->HasTarget());

  auto* wreck = Made<DestroyVehicle>("DestroyVehicle");
  ASSERT_NE(wreck, nullptr);
  wreck->Set("", &pools);
  EXPECT_EQ(pools.Lent("Explosion01"), 1);
  // 0.5 / 0.075 is 6.67, so six more have joined the first one. The eighth comes at 7 x 0.075 =
  // 0.525 s and the last at 1.525 s, between the checks at 1.5 s and 1.7 s.
  StepSeconds(0.5f);
  EXPECT_EQ(pools.Lent("Explosion01"), 7) << "0.075 s apart";
  StepSeconds(0.2f);
  EXPECT_EQ(pools.Lent("Explosion01"), 8);
  StepSeconds(0.8f);
  EXPECT_EQ(pools.Lent("Explosion03"), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(pools.Lent("Explosion03"), 1) << "the last one a second after the eighth";
  EXPECT_FALSE(wreck->GetGameObject().ActiveSelf());
}
