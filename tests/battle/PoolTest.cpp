/*
 * Runs the rules of pooled instances as a table of cases against real engine objects. The fixture
 * writes a template to a temporary directory and points asset lookup at it; this has to happen
 * before a case fills a pool by template name. Each case then gets its own driver and an owner
 * carrying a pooler, borrows instances, steps frames and checks which are active, who their parent
 * is and how many the pool counts. Being inactive is what makes an instance free to lend, so the
 * lifetime cases and the lending cases test two ends of one cycle.
 */
#include <cmath>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "battle/skills/ObjectPool.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/PoolableObject.h"
#include "battle/skills/Registration.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/common/TempDir.h"

using namespace Ostrelvane;
using Engine::GameObject;

namespace {

// One pooled template of its own, so that counts and lifetimes are the test's.
class PoolTest : public ::testing::Test {
 protected:
  // The numbers in the template are relied on further down: the scale of 2 is what the shrink
  // effect starts from, and the lifetime of 0.5 is what a refused start has to leave in place.
  void SetUp() override {
    RegisterSkillComponents();
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/Spark.json") << R"({"name": "Spark", "root": {"name": "Spark",
        "scale": [2, 2, 1],
        "components": [{"type": "Ostrelvane.PoolableObject", "_lifeTime": 0.5}]}})";
    // The root and the template cache are static state shared by the whole test binary. Clearing
    // the cache after the switch keeps a template loaded under the old root from being served
    // here.
    Engine::Assets::SetRoot(dir.Path());
    Engine::Templates::ClearCache();
  }
  // Undoes both static changes, so that later tests load from the shared assets directory and find
  // no Spark left in the cache.
  void TearDown() override {
    Engine::Templates::ClearCache();
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
  }
  TestCommon::TempDir dir;
};

// An aggregate made from the driver alone. The members are initialised in the order they are
// declared, so `owner` must stay above `pooler`, which is added to it.
struct Pools {
  Engine::Driver& driver;
  GameObject* owner = GameObject::Create("Owner");
  ObjectPooler* pooler = owner->AddComponent<ObjectPooler>();

  // Initialises with nesting on, which puts the holder under the owner; the last case passes false
  // and finds the holder without a parent. The returned pool belongs to the pooler.
  ObjectPool& Filled(int32_t size) {
    pooler->Initialize(size, true, "Spark");
    return *pooler->objectPool();
  }
  // Frames are 1/60 s, so 0.4 s is 24 steps. Rounding to the nearest keeps a product that falls
  // just short of a whole number from losing a frame.
  void Seconds(float s) { driver.Step(static_cast<int32_t>(std::lround(s * 60))); }
};

// Dereferences without a check: `go` must be non-null and carry the component, as instances of
// Spark do.
PoolableObject& Pooled(GameObject* go) {
  return *go->GetComponent<PoolableObject>();
}

}  // namespace

TEST_F(PoolTest, PoolingRules) {
  struct Case {
    const char* name;
    std::function<void(Pools&)> run;
  };
  const Case cases[] = {
      {"an empty pool and a pooler without a template lend nothing",
       [](Pools& p) {
         // With no instance yet there is nothing to lend, and the pool does not grow from empty.
         // Index 0 equals the count here, yet it still gives null, unlike index 2 in the pool of
         // two below.
         ObjectPool empty("Spark");
         EXPECT_EQ(empty.GetObject(), nullptr);
         EXPECT_EQ(empty.GetObject(0), nullptr);
         EXPECT_EQ(p.pooler->GetPooledGameObject(), nullptr);
         p.pooler->FillObjectPool(3);
         EXPECT_EQ(p.pooler->waitingPool(), nullptr) << "no template: filling does nothing";
         ObjectPool missing("NoSuchTemplate");
         // An unknown template adds no empty slots: the count stays at 0.
         missing.CreateObjects(2, nullptr);
         EXPECT_EQ(missing.Count(), 0);
         EXPECT_EQ(missing.GetObject(), nullptr);
       }},
      {"a pool of one active instance lends a new one and keeps both",
       [](Pools& p) {
         ObjectPool& pool = p.Filled(1);
         GameObject* first = pool.GetObject();
         // The first instance is still active, so nothing is free and the pool grows from 1 to 2.
         // The grown instance must be active and sit under the same holder as the filled one.
         GameObject* second = pool.GetObject();
         ASSERT_NE(second, nullptr);
         EXPECT_NE(first, second);
         EXPECT_TRUE(second->ActiveSelf());
         EXPECT_EQ(pool.Count(), 2);
         EXPECT_EQ(second->Name(), "Spark");
         EXPECT_EQ(second->GetTransform().Parent(), &p.pooler->waitingPool()->GetTransform());
         EXPECT_EQ(p.pooler->waitingPool()->Name(), "[ObjectPooler] Spark");
         EXPECT_EQ(p.pooler->waitingPool()->GetTransform().Parent(), &p.owner->GetTransform());
       }},
      {"an instance its owner deactivated is lent again ahead of later ones",
       [](Pools& p) {
         ObjectPool& pool = p.Filled(3);
         GameObject* a = pool.GetObject();
         GameObject* b = pool.GetObject();
         // Returned in the reverse order on purpose: lending follows the position in the pool, not
         // the time of return, so `a` still comes first.
         b->SetActive(false);
         a->SetActive(false);
         EXPECT_EQ(pool.GetObject(), a);
         EXPECT_EQ(pool.GetObject(), b);
       }},
      {"lending by index",
       [](Pools& p) {
         ObjectPool& pool = p.Filled(2);
         // An index equal to the count appends one instance, 2 becoming 3. Index 4 then lies past
         // the count of 3 and gives null without growing.
         GameObject* atCount = pool.GetObject(2);
         ASSERT_NE(atCount, nullptr);
         EXPECT_TRUE(atCount->ActiveSelf());
         EXPECT_EQ(pool.Count(), 3);
         EXPECT_EQ(pool.GetObject(4), nullptr);
         EXPECT_EQ(pool.GetObject(2), atCount) << "an active instance is lent as it is";
         EXPECT_EQ(pool.Count(), 3);
       }},
      {"filling to 5: nothing on 8, only the parent on 5, two more on 3",
       [](Pools& p) {
         ObjectPool& pool = p.Filled(8);
         GameObject* other = GameObject::Create("Other");
         // The pool already holds more than 5, so the call changes neither the count nor the
         // parent kept for later instances. Lending index 8 grows a ninth instance, which shows
         // that parent.
         pool.CreateObjects(5, &other->GetTransform());
         EXPECT_EQ(pool.Count(), 8);
         EXPECT_NE(pool.GetObject(8)->GetTransform().Parent(), &other->GetTransform());

         ObjectPool five("Spark");
         five.CreateObjects(5, nullptr);
         // At exactly 5 the new parent is stored but the existing instances are not moved to it.
         // Index 5 grows a sixth one, which does land under `other`.
         five.CreateObjects(5, &other->GetTransform());
         EXPECT_EQ(five.Count(), 5);
         EXPECT_EQ(five.pooledObjects()[0]->GetTransform().Parent(), nullptr);
         EXPECT_EQ(five.GetObject(5)->GetTransform().Parent(), &other->GetTransform());

         ObjectPool three("Spark");
         three.CreateObjects(3, nullptr);
         // Tops up by the difference, 5 - 3 = 2, and leaves the new instances inactive, ready to
         // be lent.
         three.CreateObjects(5, nullptr);
         EXPECT_EQ(three.Count(), 5);
         for (const auto& ref : three.pooledObjects()) EXPECT_FALSE(ref->ActiveSelf());
       }},
      {"lending skips an instance destroyed outside its pool",
       [](Pools& p) {
         ObjectPool& pool = p.Filled(2);
         GameObject* first = pool.pooledObjects()[0].Get();
         GameObject* second = pool.pooledObjects()[1].Get();
         // Destruction takes effect during a later frame, so the first object still exists when
         // the next line asks for an instance. The pool has to pass over it although it is
         // inactive.
         Engine::Destroy(first);
         EXPECT_EQ(pool.GetObject(), second) << "still being destroyed this frame";
         p.driver.Step(1);
         // The first slot is now dead and the second is out on loan, so the pool grows. The count
         // of 3 includes the dead slot.
         GameObject* grown = pool.GetObject();
         ASSERT_NE(grown, nullptr);
         EXPECT_NE(grown, second);
         EXPECT_EQ(pool.Count(), 3);
         pool.Clear();
         // Destroying a pool that has just been cleared must be harmless.
         pool.Destroy();
         EXPECT_EQ(pool.Count(), 0);
       }},
      {"a second start restarts the lifetime from zero with the new values",
       [](Pools& p) {
         GameObject* go = p.Filled(1).GetObject();
         int called = 0;
         Pooled(go).StartDeactivate(0.5f, false, [&](Engine::Vector3) { ++called; });
         p.Seconds(0.4f);
         // Replaces a countdown with 0.1 s left. The new end is at 0.4 + 1.0 = 1.4 s; the checks
         // at 1.3 s and 1.5 s lie on either side of it, while the old end at 0.5 s passes without
         // effect.
         Pooled(go).StartDeactivate(1.0f, false, nullptr);
         p.Seconds(0.9f);
         EXPECT_TRUE(go->ActiveSelf());
         p.Seconds(0.2f);
         EXPECT_FALSE(go->ActiveSelf());
         EXPECT_EQ(called, 0) << "the second start dropped the first callback";
         EXPECT_FLOAT_EQ(Pooled(go).lifeTime(), 1.0f);
       }},
      {"a lifetime of 0 or less keeps the object and the stored lifetime",
       [](Pools& p) {
         GameObject* go = p.Filled(1).GetObject();
         // Zero and negative lifetimes start no countdown. The 3 s that follow are far longer than
         // the template's 0.5 s, so the stored lifetime does not run by itself either.
         Pooled(go).StartDeactivate(0, false, nullptr);
         Pooled(go).StartDeactivate(-1, true, nullptr);
         p.Seconds(3);
         EXPECT_TRUE(go->ActiveSelf());
         EXPECT_FLOAT_EQ(Pooled(go).lifeTime(), 0.5f);
       }},
      {"the end calls back with the world position; the template lifetime serves the short form",
       [](Pools& p) {
         GameObject* go = p.Filled(1).GetObject();
         go->GetTransform().SetPosition({3, 4, 0});
         std::optional<Engine::Vector3> at;
         Pooled(go).SetDeactivateCallback([&](Engine::Vector3 v) { at = v; });
         Pooled(go).StartDeactivate(0.5f, false, [&](Engine::Vector3 v) { at = v; });
         p.Seconds(0.6f);
         ASSERT_TRUE(at.has_value());
         EXPECT_FLOAT_EQ(at->x, 3);
         EXPECT_FALSE(go->ActiveSelf());
       }},
      {"the scale effect shrinks over a second and restores the template scale next time",
       [](Pools& p) {
         GameObject* go = p.Filled(1).GetObject();
         // The countdown ends at 0.2 s and the shrink then takes 1 s. At 0.7 s it is half done, so
         // the scale is 2 * 0.5 = 1; at 1.3 s it is over and the object is inactive.
         Pooled(go).StartDeactivate(0.2f, true, nullptr);
         p.Seconds(0.7f);
         EXPECT_TRUE(go->ActiveSelf());
         EXPECT_NEAR(go->GetTransform().LocalScale().x, 1.0f, 0.1f) << "halfway down from 2";
         p.Seconds(0.6f);
         EXPECT_FALSE(go->ActiveSelf());
         EXPECT_EQ(p.pooler->GetPooledGameObject(), go);
         // The scale is put back when the next countdown starts, which is why it reads 2 before a
         // single frame has passed.
         Pooled(go).StartDeactivate(0.2f, true, nullptr);
         EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 2.0f);
       }},
      {"no fade when it would start at or after the end; deactivation rests the model at black",
       [](Pools& p) {
         GameObject* go = p.Filled(1).GetObject();
         auto* sprite = go->AddComponent<Render::SpriteRenderer>();
         sprite->SetColor({0.5f, 0.5f, 0.5f, 1});
         PoolableObject& pooled = Pooled(go);
         pooled._model = sprite;
         // The fade start equals the lifetime of 1.0, which leaves no time to fade. The colour is
         // therefore untouched at 0.9 s, and deactivation sets it to black after 1.0 s.
         pooled._startFadeOut = 1.0f;
         pooled.StartDeactivate(1.0f, false, nullptr);
         p.Seconds(0.9f);
         EXPECT_EQ(sprite->Color(), (Engine::Color{0.5f, 0.5f, 0.5f, 1})) << "no fade ran";
         p.Seconds(0.2f);
         EXPECT_EQ(sprite->Color(), Engine::Color::Black());

         go->SetActive(true);
         // Now the fade runs from 0.5 s to 1.5 s. At 1.0 s the alpha is 1 - (1.0 - 0.5) / 1.0 =
         // 0.5.
         pooled._startFadeOut = 0.5f;
         pooled.StartDeactivate(1.5f, false, nullptr);
         p.Seconds(1.0f);
         EXPECT_NEAR(sprite->Color().a, 0.5f, 0.05f) << "halfway through the fade";
         // Called in the middle of the fade and checked without a step: the object goes inactive
         // and the model goes to its resting colour at once.
         pooled.Destroy();
         EXPECT_FALSE(go->ActiveSelf());
         EXPECT_EQ(sprite->Color(), Engine::Color::Black());
       }},
      {"destroying the pooler takes its holder and instances with it",
       [](Pools& p) {
         p.pooler->Initialize(2, false, "Spark");
         // Held as `Ref`, which tests false once its object is gone; a raw pointer could not be
         // asked.
         Engine::Ref<GameObject> first = p.pooler->objectPool()->pooledObjects()[0];
         Engine::Ref<GameObject> holder = p.pooler->waitingPool();
         // With no parent, the holder is not destroyed along with the owner's children, so the
         // pooler has to remove it itself.
         EXPECT_EQ(holder->GetTransform().Parent(), nullptr) << "not nested";
         Engine::Destroy(p.owner);
         p.driver.Step(2);
         EXPECT_FALSE(holder);
         EXPECT_FALSE(first);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new driver and owner for each case. A failed ASSERT returns from that case's lambda alone,
    // so the remaining cases still run, and the trace adds the case's name to the failure.
    Engine::Driver driver;
    Pools pools{driver};
    c.run(pools);
  }
}
