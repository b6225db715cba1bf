// The battle's layer table, pair by pair, and the field's area triggers (tiles and bounds), which
// meet only the player's check area: the crowd and the shots on the map make no contacts with them,
// and the player's shots none with each other.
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

// The battle's rules, pair by pair: what listens to or stops what meets it, the rest passes.
TEST_F(LevelAreaTest, TheBattlesLayersMeetOnlyWhatListensToOrStopsThem) {
  Load("Level_Chapter01");
  struct Case {
    const char* a;
    const char* b;
    bool meets;
  };
  const Case cases[] = {
      // Contact damage and the enemies' shots reach the player; the player's own shots do not.
      {"Player", "Enemy", true},
      {"Player", "Boss", true},
      {"Player", "AirEnemy", true},
      {"Player", "EnemyProjectile", true},
      {"Player", "PlayerProjectile", false},
      {"Player", "EnemyEffect", false},
      // The player's shots hit every target of its skills, bounce at walls, pass the rest.
      {"PlayerProjectile", "Enemy", true},
      {"PlayerProjectile", "Boss", true},
      {"PlayerProjectile", "AirEnemy", true},
      {"PlayerProjectile", "DestructibleObject", true},
      {"PlayerProjectile", "EnemyEffect", true},
      {"PlayerProjectile", "EnemyProjectile", true},
      {"PlayerProjectile", "Wall", true},
      {"PlayerProjectile", "PlayerProjectile", false},
      {"PlayerProjectile", "Fence", false},
      // Enemies push each other, but their shots and floors pass through them and the walls.
      {"Enemy", "Enemy", true},
      {"Enemy", "Boss", true},
      {"Enemy", "AirEnemy", true},
      {"AirEnemy", "AirEnemy", true},
      {"Enemy", "EnemyProjectile", false},
      {"Enemy", "EnemyEffect", false},
      {"EnemyProjectile", "EnemyProjectile", false},
      {"EnemyProjectile", "Wall", false},
      // Walls and fences stop the player and the walkers; walking bosses and flyers cross walls
      // and props, as their areas do, but not the fence; the map's edge stops every character.
      {"Player", "Wall", true},
      {"Player", "Fence", true},
      {"Enemy", "Wall", true},
      {"Enemy", "DestructibleObject", true},
      {"Boss", "Wall", false},
      {"Boss", "DestructibleObject", false},
      {"Boss", "Fence", true},
      {"AirEnemy", "Wall", false},
      {"AirEnemy", "Fence", true},
      {"Player", "MapWall", true},
      {"Enemy", "MapWall", true},
      {"Boss", "MapWall", true},
      {"AirEnemy", "MapWall", true},
      {"Wall", "Fence", false},
      // Nothing on the default layer listens in the battle.
      {"Default", "Player", false},
      {"Default", "Enemy", false},
      {"LevelArea", "LevelArea", true},
  };
  for (const Case& c : cases) {
    const int32_t a = Engine::LayerNames::NameToLayer(c.a), b = Engine::LayerNames::NameToLayer(c.b);
    ASSERT_GE(a, 0) << c.a;
    ASSERT_GE(b, 0) << c.b;
    EXPECT_EQ(!Physics::Physics2D::GetIgnoreLayerCollision(a, b), c.meets) << c.a << " with " << c.b;
    EXPECT_EQ(!Physics::Physics2D::GetIgnoreLayerCollision(b, a), c.meets) << c.b << " with " << c.a;
  }
}

}  // namespace
}  // namespace BattleTest
