#include <gtest/gtest.h>

#include <algorithm>

#include "app/Components.h"
#include "battle/skills/PoolableObject.h"
#include "battle/skills/Projectile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/ui/framework/Fixture.h"

namespace {

// Every template of the game, with every component type of every library registered as the game
// registers them.
class AllTemplatesTest : public UiFrameworkTest::SceneTest {
 protected:
  void Register() override {
    Ostrelvane::App::RegisterAllComponents();
    ASSERT_TRUE(Ostrelvane::App::LoadLayerNames());
  }
};

TEST_F(AllTemplatesTest, EveryTemplateLoadsWithoutUnknownTypesFieldsOrDanglingReferences) {
  auto keys = Engine::Templates::All();
  ASSERT_GE(keys.size(), 8u);
  for (const char* battle :
       {"PlayerCharacter", "Enemy", "FloatingTextEnemy", "DashEffect", "SlowEffect", "BloodEffect",
        "HitEffect", "JumpPlatform", "Projectile_EnergyBall", "EnemyDeathShot", "PoisonFloor", "FireFloor",
        "BombFlashEffect", "DestructibleObject", "DestroyVehicle", "NightSightEffect"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), battle), keys.end()) << battle;
  for (const auto& key : keys) {
    auto errors = Engine::Templates::Validate(key);
    EXPECT_TRUE(errors.empty()) << key << ": " << (errors.empty() ? "" : errors.front());
  }
}

// A pooled model rests at opaque black when its pool takes it back, and fades from there: only an
// additive sprite shows as it is at that colour, so a multiplied one would come back out of the
// pool as a black shape.
TEST_F(AllTemplatesTest, EveryPooledModelDrawsAdditivelySoItsRestingColourShowsTheSprite) {
  size_t pooled = 0;
  for (const auto& key : Engine::Templates::All()) {
    Engine::GameObject* object = Engine::Templates::Instantiate(key);
    ASSERT_NE(object, nullptr) << key;
    std::vector<Ostrelvane::PoolableObject*> parts;
    object->GetComponentsInChildren(parts, true);
    for (Ostrelvane::PoolableObject* part : parts) {
      const Render::SpriteRenderer* model = part->_model.Get();
      // A shot's model keeps its colour while it flies: a fresh one looks like a returned one.
      if (model != nullptr && dynamic_cast<Ostrelvane::Projectile*>(part) != nullptr) {
        EXPECT_EQ(model->Color(), Engine::Color::Black()) << key << " out of a new pool";
      }
    }
    object->SetActive(false);  // back in its pool
    for (Ostrelvane::PoolableObject* part : parts) {
      const Render::SpriteRenderer* model = part->_model.Get();
      if (model == nullptr) continue;
      ++pooled;
      EXPECT_EQ(model->Color(), Engine::Color::Black()) << key;
      EXPECT_TRUE(model->Additive()) << key << ": " << model->GetGameObject().Path();
    }
  }
  EXPECT_GE(pooled, 20u) << "the projectiles, enemy shots and effects";
}

}  // namespace
