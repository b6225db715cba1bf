// Level templates, background tiles, the navigation mesh and the battle camera over the real
// templates and the mode rows.
#include <cmath>
#include <string>
#include <vector>

#include "battle/characters/AIBrain.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterMovement.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/flow/LevelItem.h"
#include "battle/flow/SceneSprites.h"
#include "core/InputManager.h"
#include "data/Enemy.h"
#include "data/GameMode.h"
#include "data/Stage.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Templates.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using Navigation::NavArea;

// Turns an area's number into its bit in an area mask, so that areas can be joined with "|":
// number 3 becomes 8.
constexpr int32_t Mask(NavArea area) {
  return 1 << static_cast<int32_t>(area);
}

// The search radius of 0.05 makes this a test of the point itself and not of mesh somewhere near
// it. It also answers false when there is no mesh world at all, so an expected false says
// something only where a mesh is known to exist.
bool OnMesh(Engine::Vector3 at, int32_t mask) {
  Navigation::NavMeshHit hit;
  Navigation::NavMeshWorld* nav = Navigation::NavMeshWorld::Get();
  return nav != nullptr && nav->SamplePosition(at, hit, 0.05f, mask);
}

// A character whose stats are not an enemy row counts as Normal instead of failing.
EnemyGrade GradeOf(const Character& c) {
  const auto* info = dynamic_cast<const Data::Enemy::EnemyInfo*>(c.statInfo());
  return info != nullptr ? info->grade() : EnemyGrade::Normal;
}

// Puts an enemy at `from` and moves it by its body from there, as a rush or a knockback does, with
// its brain, agent and walk left out.
void Drive(Character& enemy, Engine::Vector3 from, Engine::Vector3 velocity) {
  // Transform and physics body are both put at the start, so that neither brings back the old
  // position on the next step.
  enemy.GetTransform().SetPosition(from);
  if (auto* body = enemy.GetComponent<Physics::Rigidbody2D>()) body->SetPosition({from.x, from.y});
  std::vector<AIAgent*> brains;
  enemy.GetGameObject().GetComponentsInChildren(brains, true);
  for (AIAgent* brain : brains) brain->SetEnabled(false);
  // The agent would steer the enemy along the mesh and so hide whether the walls and rocks
  // themselves stop the body.
  if (auto* agent = enemy.GetComponent<Navigation::NavMeshAgent>()) agent->SetEnabled(false);
  std::vector<CharacterMovement*> walks;
  enemy.GetGameObject().GetComponentsInChildren(walks, true);
  for (CharacterMovement* walk : walks) walk->SetEnabled(false);
  CharacterController* controller = enemy.controller();
  ASSERT_NE(controller, nullptr);
  controller->freeMovement = false;
  // The velocity is set once and keeps acting while the caller steps the frames, so there is no
  // need to renew it.
  controller->SetMovement(velocity);
}

struct LevelRow {
  std::string prefab;
  float cameraSize;
};

class LevelTest : public WorldFixture {
 protected:
  // Every level the stage, challenge and gold mine rows name, with the largest camera size each
  // is played at.
  std::vector<LevelRow> Rows() {
    Data::Stage stage;
    stage.Initialize();
    Data::GameMode modes;
    modes.Initialize();
    std::vector<LevelRow> rows;
    // Keeps one entry for each prefab in order of first appearance and raises its size when a
    // later row is larger: sizes 1 and 1.2 for the same level leave 1.2. The widest view is the
    // hardest one for the spawn area to stay outside of.
    auto add = [&rows](const std::string& prefab, float size) {
      for (LevelRow& r : rows)
        if (r.prefab == prefab) {
          r.cameraSize = std::max(r.cameraSize, size);
          return;
        }
      rows.push_back({prefab, size});
    };
    for (const auto& s : stage.stageInfos()) add(s.prefabName, s.cameraSize);
    for (const auto& c : modes.challengeInfos()) add(c.prefabName, c.cameraSize);
    // Chapters are asked for from 1 upwards until one is missing, so a gap in the numbering would
    // end the list there.
    for (int32_t chapter = 1; const auto* g = modes.GetGoldDungeonInfo(chapter); ++chapter)
      add(g->prefabName, g->cameraSize);
    return rows;
  }
};

TEST_F(LevelTest, EveryLevelOfTheModeRowsHoldsItsEntryOnTheMeshAndSpawnsBeyondTheView) {
  const std::vector<LevelRow> rows = Rows();
  ASSERT_GE(rows.size(), 12u) << "ten chapters, the challenge and the gold mine";
  const Engine::Vector2 screen = driver.ScreenSize();
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(row.prefab);
    Engine::GameObject* go = Engine::Templates::Instantiate(row.prefab, nullptr, {}, 0);
    ASSERT_NE(go, nullptr);
    auto* level = go->GetComponent<LevelItem>();
    ASSERT_NE(level, nullptr);
    level->Initialize(world.get(), world.get());
    ASSERT_TRUE(level->navMeshBuilt());
    ASSERT_NE(level->GetEntryPoint(), nullptr);
    EXPECT_TRUE(OnMesh(level->GetEntryPoint()->Position(), Mask(NavArea::Walkable)));

    // Half the visible height, and times the screen's aspect also half the width. At 1920 by 1080
    // a camera size of 1 shows 12.57 up and 22.35 across from the centre, so the spawn area has to
    // be wider than 44.7 and higher than 25.1 for enemies to appear out of sight.
    const float half = row.cameraSize * CameraController::INIT_CAMERA_SIZE;
    const Engine::Vector3 spawn = level->GetSpawnBound().Size();
    EXPECT_GT(spawn.x, 2 * half * screen.x / screen.y);
    EXPECT_GT(spawn.y, 2 * half);

    // Walkers keep off rocks and ponds; flyers cross ponds but not rocks.
    int rocks = 0, ponds = 0;
    std::vector<Navigation::NavMeshModifier*> modifiers;
    go->GetComponentsInChildren(modifiers);
    for (auto* modifier : modifiers) {
      // Props carve the mesh with modifiers too, but they can be broken, so they are kept out of
      // the count of rocks and ponds.
      if (modifier->GetGameObject().GetComponentInChildren<DestructibleObject>() != nullptr) continue;
      const Engine::Vector2 centre = modifier->CurrentBounds()->Center();
      const Engine::Vector3 c{centre.x, centre.y, 0};
      EXPECT_FALSE(OnMesh(c, Mask(NavArea::Walkable))) << modifier->GetGameObject().Name();
      if (modifier->Area() == NavArea::Obstacle) ++rocks;
      if (modifier->Area() == NavArea::NotWalkable) {
        ++ponds;
        // The same point is off the mesh for a walker's mask and on it once the pond's area is
        // allowed. So the pond is part of the mesh with an area of its own and not a hole in it,
        // which is what a rock is not checked for here.
        EXPECT_TRUE(OnMesh(c, Mask(NavArea::Walkable) | Mask(NavArea::NotWalkable)));
      }
    }
    EXPECT_GE(rocks, 1);
    EXPECT_GE(ponds, 1);
    if (row.prefab == "Level_GoldMine") {
      EXPECT_NE(go->GetComponentInChildren<SpriteStateController>(), nullptr);
    }
    // The levels are all created at the origin, so this one has to be gone before the next builds
    // its mesh in the same place.
    Engine::Destroy(go);
    driver.Step(1);
  }
}

// Held against each edge for a minute, dashing too, the player stays on the field; so do a walker,
// a flyer and a boss driven outward past the edge.
TEST_F(LevelTest, TheMapWallsKeepEveryCharacterOnTheField) {
  InputManager::Instance()->Initialize();
  struct Key {
    const char* name;
    Engine::Vector3 outward;
  };
  const Key keys[] = {{"W", {0, 1, 0}}, {"A", {-1, 0, 0}}, {"S", {0, -1, 0}}, {"D", {1, 0, 0}}};
  std::vector<std::string> seen;
  for (const LevelRow& row : Rows()) {
    // Later chapters reuse the first three maps.
    const auto own = Engine::Assets::LoadJson(row.prefab, "templates");
    ASSERT_TRUE(own.has_value()) << row.prefab;
    if ((*own)["root"].contains("template")) continue;
    SCOPED_TRACE(row.prefab);
    seen.push_back(row.prefab);
    Load(row.prefab, row.cameraSize);
    LevelItem* level = world->levelItem();
    ASSERT_NE(level, nullptr);
    // The straight ways out to the edges are cleared of rocks and props: the edge is what stops.
    for (Engine::Transform* child : level->GetTransform().Children())
      if (child->GetGameObject().Name() == "Obstacles" || child->GetGameObject().Name() == "Props")
        child->GetGameObject().SetActive(false);
    const Engine::Bounds field = level->GetBoundCollider()->Bounds();
    // The comparison is strict, so a centre lying exactly on the edge already counts as outside.
    auto inside = [&](Engine::Vector3 p) {
      return std::abs(p.x - field.center.x) < field.extents.x &&
             std::abs(p.y - field.center.y) < field.extents.y;
    };
    // How far a character stands short of the edge the key points at: its radius at the wall.
    auto shortOfEdge = [&](const Character& c, const Key& key) {
      // Measures along the key's own direction. With a half width of 26 and the player at x =
      // -25.5, holding A gives 26 - (-25.5 * -1) = 0.5 left to the edge.
      const Engine::Vector3 p = c.GetTransform().Position() - field.center;
      return key.outward.x != 0 ? field.extents.x - p.x * key.outward.x
                                : field.extents.y - p.y * key.outward.y;
    };
    for (const Key& key : keys) {
      SCOPED_TRACE(key.name);
      Teleport(level->GetEntryPoint()->Position());
      driver.Press(key.name);
      for (int32_t second = 0; second < 60; ++second) {
        // Dashes at seconds 0, 10, 20 and so on, six times a minute. The first starts out in the
        // field and the later ones can start against the wall, where a fast move is most likely to
        // get through it.
        if (second % 10 == 0) {
          driver.Press("Left Shift");
          driver.Step();
          driver.Release("Left Shift");
        }
        StepSeconds(1);
        ASSERT_TRUE(inside(Player().GetTransform().Position())) << second << " s";
      }
      driver.Release(key.name);
      driver.Step(2);
      // Staying inside proves nothing if the player never moved, so it must also have come close
      // to the edge.
      EXPECT_LT(shortOfEdge(Player(), key), 1.5f) << "walked up to the wall";
    }

    struct Mover {
      int32_t idx;
      EnemyGrade grade;
      MoveType moveType;
    };
    for (const Mover m :
         {Mover{101, EnemyGrade::Normal, MoveType::Normal}, Mover{102, EnemyGrade::Normal, MoveType::Air},
          Mover{141, EnemyGrade::Boss, MoveType::Normal}}) {
      SCOPED_TRACE(m.idx);
      Teleport(level->GetEntryPoint()->Position());
      Character* enemy = world->SpawnEnemy(m.idx, field.center);
      ASSERT_NE(enemy, nullptr);
      // Checks that the rows still are a normal walker, a flyer and a boss, since the test means
      // to cover these three kinds and picks them by index.
      ASSERT_EQ(GradeOf(*enemy), m.grade);
      ASSERT_EQ(model->enemy.GetEnemyInfo(m.idx)->moveType, m.moveType);
      for (const Key& key : keys) {
        Drive(*enemy, field.center, key.outward * 12);
        // The position is checked on each frame, because a body that slipped out and was pushed
        // back in would pass a check made at the end.
        for (int32_t frame = 0; frame < 60 * 12; ++frame) {
          driver.Step();
          const Engine::Vector3 at = enemy->GetTransform().Position();
          ASSERT_TRUE(inside(at)) << key.name << " frame " << frame << " at " << at.x << ", " << at.y;
        }
        EXPECT_LT(shortOfEdge(*enemy, key), 3) << key.name << ": pushed up to the wall";
      }
      Kill(*enemy);
      driver.Step(2);
    }
    // The level and its walls must go before the next Load, or they would stand in the following
    // map.
    Engine::Destroy(&level->GetGameObject());
    driver.Step(2);
  }
  EXPECT_EQ(seen.size(), 5u) << "three chapter maps, the challenge and the gold mine";
}

// A walking boss's area mask walks obstacles, and its body crosses the rock its path leads over;
// a walker's stops at it.
TEST_F(LevelTest, AWalkingBossCrossesARockThatStopsAWalker) {
  Load("Level_Chapter01");
  world->StartLevel(false, 0);
  // Takes the player well away from the enemies' path, so that nothing but the rock can stop them.
  Teleport({-20, -15, 0});
  // Rock_0: 3 x 3 about (8, 6).
  for (const int32_t idx : {101, 141}) {
    SCOPED_TRACE(idx);
    Character* enemy = world->SpawnEnemy(idx, {3, 6, 0});
    ASSERT_NE(enemy, nullptr);
    // The rock spans x from 6.5 to 9.5. At 4 units a second for 3 seconds an unhindered body would
    // get from 3 to 15, so a boss past 11 has crossed the rock, and a walker short of 6.5 has been
    // held by it.
    Drive(*enemy, {3, 6, 0}, {4, 0, 0});
    StepSeconds(3);
    const float x = enemy->GetTransform().Position().x;
    if (GradeOf(*enemy) == EnemyGrade::Boss)
      EXPECT_GT(x, 11) << "through the rock";
    else
      EXPECT_LT(x, 6.5f) << "stopped at the rock";
    EXPECT_GT(x, 4) << "moved";
    Kill(*enemy);
    driver.Step(2);
  }
}

TEST_F(LevelTest, OpenFieldTilesLeapfrogAheadOfThePlayer) {
  Load("Level_Chapter01");
  world->StartLevel(false, 0);
  // The tiles move when the player's check area leaves them, so without it switched on they would
  // stay where they are and the player would walk off the ground.
  world->ActivateCheckArea(true);
  LevelItem* level = world->levelItem();
  ASSERT_EQ(level->grids().size(), 4u);
  EXPECT_FLOAT_EQ(level->grids()[0]->gridDistance().x, 60);
  EXPECT_FLOAT_EQ(level->grids()[0]->gridDistance().y, 40);
  auto groundUnderPlayer = [&] {
    const Engine::Vector3 p = Player().GetTransform().Position();
    for (const auto& grid : level->grids()) {
      const Engine::Bounds b = grid->GetCollider()->Bounds();
      if (std::abs(p.x - b.center.x) <= b.extents.x && std::abs(p.y - b.center.y) <= b.extents.y) return true;
    }
    return false;
  };
  // Walk right in small steps: each tile left behind jumps two tile widths ahead.
  for (float x = 0; x <= 80; x += 1) {
    Teleport({x, 1, 0});
    driver.Step(2);
    ASSERT_TRUE(groundUnderPlayer()) << x;
  }
  // The columns start at x = -15 and 15, and each jump adds 60. On the way to 80 the left one goes
  // to 45 and then to 105, the right one once to 75. Sorting makes the result independent of the
  // order of the grids.
  std::vector<float> xs;
  for (const auto& grid : level->grids()) xs.push_back(grid->GetTransform().Position().x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{75, 75, 105, 105}));
  for (float y = 1; y <= 60; y += 1) {
    Teleport({80, y, 0});
    driver.Step(2);
    ASSERT_TRUE(groundUnderPlayer()) << y;
  }
}

TEST_F(LevelTest, ATileMovesOnlyForTheCheckAreaOffItsDiagonal) {
  Load("Level_Chapter01");
  world->StartLevel(false, 0);
  GridReposition* tile = world->levelItem()->grids()[3].Get();  // centred on (15, 10)
  Engine::GameObject* area = driver.Find("PlayerCharacter/CheckArea");
  ASSERT_NE(area, nullptr);
  auto* areaCollider = area->GetComponent<Physics::Collider2D>();
  Engine::GameObject* other = Engine::GameObject::Create("Other");
  auto* otherCollider = other->AddComponent<Physics::BoxCollider2D>();
  struct Case {
    Engine::Vector3 player;
    Physics::Collider2D* leaving;
    Engine::Vector3 move;
  };
  // The tile's centre is (15, 10). From (-5, -10) the player is 20 away on both axes, so neither
  // wins and the tile stays. From (-30, 10) the distance is 45 along x alone, which moves it 60
  // that way, and from (15, 50) it is 40 along y, which moves it 40 up.
  const Case cases[] = {
      {{-5, -10, 0}, areaCollider, {0, 0, 0}},    // |dx| = |dy|: stays
      {{-30, 10, 0}, otherCollider, {0, 0, 0}},   // not the check area
      {{-30, 10, 0}, areaCollider, {-60, 0, 0}},  // left along x
      {{15, 50, 0}, areaCollider, {0, 40, 0}},    // up along y
  };
  for (const Case& c : cases) {
    Teleport(c.player);
    const Engine::Vector3 before = tile->GetTransform().Position();
    // Calls the trigger's handler directly, so a case depends on the player's position and the
    // collider passed in, and not on the physics noticing an exit.
    tile->OnTriggerExit2D(*c.leaving);
    const Engine::Vector3 moved = tile->GetTransform().Position() - before;
    EXPECT_FLOAT_EQ(moved.x, c.move.x);
    EXPECT_FLOAT_EQ(moved.y, c.move.y);
    tile->GetTransform().SetPosition(before);
  }
  // Before its initialisation a tile has no player to read.
  Engine::GameObject* fresh = Engine::Templates::Instantiate("Level_Chapter01", nullptr, {200, 0, 0}, 0);
  GridReposition* loose = fresh->GetComponent<LevelItem>()->grids()[0].Get();
  const Engine::Vector3 before = loose->GetTransform().Position();
  loose->OnTriggerExit2D(*areaCollider);
  EXPECT_FLOAT_EQ(loose->GetTransform().Position().x, before.x);
}

TEST_F(LevelTest, ABrokenPropFreesItsGroundInTheMesh) {
  Load("Level_Chapter01");
  DestructibleObject* prop = world->levelItem()->destructibleObjects().front();
  // The position is read before the prop is destroyed, since it is needed again for the check
  // after that.
  const Engine::Vector3 at = prop->colliderPosition();
  EXPECT_FALSE(OnMesh(at, Mask(NavArea::Walkable)));
  prop->Destroy();
  // The mesh is rebuilt some time after the break and not within the call, so the test gives it
  // 120 frames.
  driver.Step(120);
  EXPECT_TRUE(OnMesh(at, Mask(NavArea::Walkable)));
  EXPECT_TRUE(world->levelItem()->navMeshBuilt());
}

TEST_F(LevelTest, CameraSizeOneOnFullHdGivesTheVisibleHalfExtents) {
  // The screen size is set before the level loads, so the camera works out its extents from it:
  // 12.57334 * 1920 / 1080 = 22.3526.
  driver.SetScreenSize({1920, 1080});
  Load("Level_Chapter01");
  CameraController* camera = world->camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.57334f);
  EXPECT_NEAR(camera->screenSize().x, 22.35261f, 1e-4f);
  EXPECT_NEAR(camera->screenSize().y, 12.57334f, 1e-4f);
  driver.Step(2);
  EXPECT_FLOAT_EQ(camera->mainCamera()->OrthographicSize(), 12.57334f);
}

TEST_F(LevelTest, CameraFollowsThePlayerInsideTheLevelBound) {
  Load("Level_Chapter02");  // a vertical map 52 wide and 160 high
  CameraController* camera = world->camera();
  Teleport({20, 50, 0});
  driver.Step(120);
  // The camera's centre may go no closer to the edge than half the view, or the picture would show
  // what lies beyond the level. The half width of the map is 26, so a view 22.35 to each side
  // would hold the centre at 3.65 although the player is at 20. Upwards the limit is 80 less half
  // the height, which the second teleport runs into.
  const Engine::Vector2 half = camera->screenSize();
  const Engine::Vector3 at = camera->position();
  EXPECT_NEAR(at.y, 50, 0.05f);           // follows along the map
  EXPECT_NEAR(at.x, 26 - half.x, 0.05f);  // held at the right edge
  Teleport({0, 200, 0});
  driver.Step(120);
  EXPECT_NEAR(camera->position().y, 80 - half.y, 0.05f);
}

TEST_F(LevelTest, ASecondZoomRestartsFromTheOldSizeAndOnlyItsCallbackIsTold) {
  Load("Level_Chapter01");
  CameraController* camera = world->camera();
  int first = 0, second = 0;
  Engine::Vector2 told;
  camera->StartZoomEffect(20, 1, [&](Engine::Vector2) { ++first; });
  driver.Step(30);
  camera->StartZoomEffect(6, 2, [&](Engine::Vector2 s) {
    ++second;
    told = s;
  });
  // The first zoom was on its way up to 20. Had the second started from where that one stood, one
  // frame would leave the size above 12.57334, so a smaller value shows that it began from the
  // settled size.
  driver.Step(1);
  // Back at the size before the first zoom, one frame toward the new target.
  EXPECT_LT(camera->virtualCamera()->OrthographicSize(), 12.57334f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.57334f);  // settles only at the end
  driver.Step(40);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6);
  EXPECT_FLOAT_EQ(told.y, 6);
}

TEST_F(LevelTest, AFailedMeshUpdateIsLogged) {
  Load("Level_Chapter01");
  LevelItem* level = world->levelItem();
  Navigation::NavMeshSurface* surface = level->navMeshSurface();
  ASSERT_NE(surface, nullptr);
  int logged = 0;
  // Counts the entries of the "level" category alone, so messages from the engine or the mesh do
  // not disturb the count.
  const int32_t sink =
      Engine::Log::AddSink([&logged](Engine::LogLevel, std::string_view category, std::string_view) {
        if (category == "level") ++logged;
      });
  // No ground left to build on.
  surface->RemoveData();
  surface->SetSize({0, 0});
  level->UpdateSurface();
  // The sink writes to a counter local to this test, so it has to be taken out before the test
  // ends.
  Engine::Log::RemoveSink(sink);
  EXPECT_EQ(logged, 1);
  EXPECT_FALSE(level->navMeshBuilt());
}

TEST_F(LevelTest, ANewShakeReplacesTheOldAndAnInactiveCameraDoesNotShake) {
  Load("Level_Chapter01");
  CameraController* camera = world->camera();
  Render::CameraRig* rig = camera->virtualCamera();
  camera->ShakeCamera(1, 10, 1);
  // The third argument is the length in seconds. The first shake would end at 1.0. The second
  // starts at 0.5 and ends at 1.5, so one is still running at 1.2 and none at 1.7.
  StepSeconds(0.5f);
  camera->ShakeCamera(0.5f, 10, 1);
  EXPECT_EQ(rig->ActiveShakes(), 1);
  StepSeconds(0.7f);
  EXPECT_EQ(rig->ActiveShakes(), 1) << "the first shake's end stops nothing";
  StepSeconds(0.5f);
  EXPECT_EQ(rig->ActiveShakes(), 0);
  // A missing target keeps the player.
  camera->SetTarget(nullptr);
  camera->StartFollowing();
  EXPECT_EQ(rig->FollowTarget(), &Player().GetGameObject());
  // A shake asked for while the camera is inactive is dropped and not kept for later: after
  // switching the camera on again there is still none.
  camera->GetGameObject().SetActive(false);
  camera->ShakeCamera(1, 10, 1);
  camera->GetGameObject().SetActive(true);
  EXPECT_EQ(rig->ActiveShakes(), 0);
}

}  // namespace
}  // namespace BattleTest
