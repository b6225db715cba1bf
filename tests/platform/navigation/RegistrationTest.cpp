/*
 * Writes a template file to a temporary folder, instantiates it and checks that the fields of its
 * physics and navigation components arrived, on the root and on a child. Components are registered
 * and the asset root is set before the template is used, and the root is put back at the end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Templates.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/Registration.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Registration.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/common/TempDir.h"

using namespace Engine;

// Templates of the battle carry physics and navigation components with their fields.
TEST(Registration, TemplatesBuildPhysicsAndNavigationComponents) {
  Physics::RegisterComponents();
  Navigation::RegisterComponents();
  TestCommon::TempDir dir;
  std::filesystem::create_directories(dir / "templates");
  // The unnamed stream closes at the end of this statement, so the file is complete on disk before
  // the templates are read.
  std::ofstream(dir / "templates/Walker.json")
      << R"({"name": "Walker", "root": {"name": "Walker", "components": [
      {"type": "Rigidbody2D", "bodyType": 1, "mass": 3, "drag": 2},
      {"type": "CircleCollider2D", "isTrigger": true, "offset": [0, 0.5], "radius": 0.75},
      {"type": "NavMeshAgent", "speed": 5, "radius": 0.3, "stoppingDistance": 1, "areaMask": 5, "obstacleAvoidance": 0}],
     "children": [{"name": "Rock", "components": [
      {"type": "EdgeCollider2D", "points": [[0, 0], [1, 1], [2, 0]]},
      {"type": "NavMeshModifier", "area": 3}]}]}})";
  Assets::SetRoot(dir.Path());
  Templates::ClearCache();
  {
    // The scope ends the driver before the cache is cleared and the asset root changes back.
    Driver d;
    EXPECT_TRUE(Templates::Validate("Walker").empty());
    GameObject* g = Templates::Instantiate("Walker");
    ASSERT_NE(g, nullptr);
    auto* rb = g->GetComponent<Physics::Rigidbody2D>();
    EXPECT_EQ(rb->BodyType(), Physics::RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->Mass(), 3);
    auto* circle = g->GetComponent<Physics::CircleCollider2D>();
    EXPECT_TRUE(circle->IsTrigger());
    EXPECT_EQ(circle->Radius(), 0.75f);
    d.Step(1);
    // The circle's centre is at y = 0.5 and its radius is 0.75, so it reaches y = 1.25 and holds
    // this point. Without the offset it would end at 0.75.
    EXPECT_EQ(Physics::Physics2D::OverlapPoint({0, 1.2f}), circle) << "built with its offset and radius";
    auto* agent = g->GetComponent<Navigation::NavMeshAgent>();
    EXPECT_EQ(agent->Speed(), 5);
    // 5 is 1 | 4, the bits of areas 0 and 2.
    EXPECT_EQ(agent->AreaMask(), 5);
    EXPECT_EQ(agent->ObstacleAvoidance(), Navigation::ObstacleAvoidanceType::None);
    GameObject* rock = d.Find("Walker/Rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->GetComponent<Physics::EdgeCollider2D>()->PointCount(), 3);
    EXPECT_EQ(rock->GetComponent<Navigation::NavMeshModifier>()->Area(), Navigation::NavArea::Obstacle);
  }
  // Drops what was loaded from the temporary folder, so that later tests don't find this Walker.
  Templates::ClearCache();
  Assets::SetRoot(TestCommon::AssetsDir());
}
