#include <gtest/gtest.h>

#include <algorithm>

#include "app/Components.h"
#include "platform/engine/Templates.h"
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

}  // namespace
