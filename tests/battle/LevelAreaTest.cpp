// The field's area triggers (tiles and bounds) meet only the player's check area: the crowd and
// the shots on the map make no contacts with them, and the player's shots none with each other.
#include <string>
#include <vector>

#include "battle/flow/LevelItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerNames.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

struct TriggerLog : Engine::Component {
  std::vector<std::string> entered;
  void OnTriggerEnter2D(Physics::Collider2D& other) override {
    entered.push_back(other.GetGameObject().Name());
  }
};

class LevelAreaTest : public WorldFixture {};

TEST_F(LevelAreaTest, TheFieldsAreaTriggersMeetOnlyThePlayersCheckArea) {
  Load("Level_Chapter01");
  world->StartLevel(false, 0);
  const int32_t area = LevelItem::AreaLayer();
  ASSERT_GE(area, 0);
  for (const char* name : {"Default", "Player", "PlayerProjectile", "EnemyProjectile", "Enemy", "AirEnemy"})
    EXPECT_TRUE(Physics::Physics2D::GetIgnoreLayerCollision(area, Engine::LayerNames::NameToLayer(name)))
        << name;
  EXPECT_FALSE(Physics::Physics2D::GetIgnoreLayerCollision(area, area));
  // Nor do the player's shots meet each other: none targets its own side.
  const int32_t shots = Engine::LayerNames::NameToLayer("PlayerProjectile");
  EXPECT_TRUE(Physics::Physics2D::GetIgnoreLayerCollision(shots, shots));
  EXPECT_FALSE(Physics::Physics2D::GetIgnoreLayerCollision(shots, Engine::LayerNames::NameToLayer("Enemy")));

  GridReposition* tile = world->levelItem()->grids()[0].Get();
  auto* log = tile->GetGameObject().AddComponent<TriggerLog>();
  const Engine::Vector3 inside = tile->GetCollider()->Bounds().center;
  ASSERT_NE(world->SpawnEnemy(101, inside), nullptr);
  ASSERT_NE(world->SpawnEnemy(102, inside + Engine::Vector3{1, 1, 0}), nullptr);
  driver.Step(3);
  EXPECT_TRUE(log->entered.empty()) << (log->entered.empty() ? "" : log->entered.front());
  world->ActivateCheckArea(true);
  driver.Step(3);
  EXPECT_EQ(log->entered, std::vector<std::string>{"CheckArea"});
}

}  // namespace
}  // namespace BattleTest
