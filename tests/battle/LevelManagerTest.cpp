// The level manager over the real level, player, enemy, fence and bomb templates: targets, the
// spawn cap, deaths, souls, pools and the boss fence.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/Enemy.h"
#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/flow/BattleFence.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/flow/LevelItem.h"
#include "battle/skills/CharacterHandleWeapon.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/SpecialSkill.h"
#include "battle/skills/Weapon.h"
#include "core/InputManager.h"
#include "platform/engine/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tables/TableConstraints.h"
#include "tests/battle/WorldFixture.h"
#include "ui/battle/BattleHud.h"
#include "ui/battle/Registration.h"
#include "ui/battle/SkillCooltimeViewerManager.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

constexpr int32_t WALKER = 101;      // a normal walker, counted against the cap
constexpr int32_t FLYER_OVER = 107;  // a flyer whose row spawns over the cap
constexpr int32_t MID_BOSS = 131;
constexpr int32_t ELITE = 121;

// Each test starts on a loaded and started Level_Chapter01. The level's props are targets just
// like the enemies, so a test that counts targets or expects an exact list calls ClearEnemy first,
// while the tests about props leave them in place.
class LevelManagerTest : public WorldFixture {
 protected:
  // The base SetUp has to run first, because it makes the world that Load and StartLevel work on.
  // Load comes before StartLevel, as there is no level to start until then.
  void SetUp() override {
    WorldFixture::SetUp();
    Load("Level_Chapter01");
    world->StartLevel(false, 0);
  }
  // Returns null when the spawn is refused by the cap, so a test that needs the enemy asserts on
  // the pointer before it uses it.
  Character* Spawn(int32_t idx, Engine::Vector3 at) { return world->SpawnEnemy(idx, at); }
};

// The refusal compares with "greater than": with the count at the cap one more walker gets in, and
// with cap + 1 on the field the next is refused. The flyer's row passes the check even then. The
// refused walker adds nothing to the count, which is why it ends at cap + 2 and not cap + 3.
TEST_F(LevelManagerTest, TheCapRefusesOnlyAboveItUnlessTheRowSpawnsOverIt) {
  const int32_t cap = Table::Constraints::MAX_COUNT_ENEMY_ON_SCREEN;
  // Lays the crowd out in rows of 40, one unit apart, so that no two share a spot: i = 0 stands at
  // (-20, -12) and i = 41 at (-19, -11).
  for (int32_t i = 0; i < cap; ++i)
    ASSERT_NE(Spawn(WALKER, {static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 12, 0}), nullptr)
        << i;
  EXPECT_EQ(world->enemyCount(), cap);
  EXPECT_NE(Spawn(WALKER, {0, 5, 0}), nullptr) << "at the cap: the refusal needs strictly more";
  EXPECT_EQ(Spawn(WALKER, {0, 6, 0}), nullptr);
  EXPECT_NE(Spawn(FLYER_OVER, {0, 7, 0}), nullptr);
  EXPECT_EQ(world->enemyCount(), cap + 2);
}

TEST_F(LevelManagerTest, AnEnemyDeathRemovesItOnceAndCreditsTheKill) {
  world->ClearEnemy();  // no props: the second enemy is the last target
  Character* a = Spawn(WALKER, {3, 0, 0});
  Character* b = Spawn(WALKER, {-3, 0, 0});
  ASSERT_TRUE(a && b);
  // The damage path marks a death that credits the kill.
  a->SetAddKillCount(true);
  // The removal, the kill and the drops are checked after one more frame, so the death may be
  // worked off in that step and need not be complete when Kill returns.
  Kill(*a);
  driver.Step(1);
  EXPECT_EQ(world->enemyCount(), 1);
  // The arguments are the origin, the range, whether that range limits the search, how many to
  // return, and whether to search the screen list instead of the whole one. A range of 0 with
  // false therefore means no limit. Here the dead enemy must be gone from the screen list as well.
  EXPECT_EQ(world->FindNearestTarget({}, 0, false, 10, true), (std::vector<ITargetObject*>{b}));
  EXPECT_EQ(mode->kills, 1);
  EXPECT_EQ(mode->rewardCalls, 1) << "the drops of the dead enemy's row were rolled";
  // The last one: the count reaches 0, and a second removal cannot push it below.
  Kill(*b);
  driver.Step(1);
  EXPECT_EQ(world->enemyCount(), 0);
  // The death has already taken b off the list. Removing it again has to find nothing and leave
  // the count alone, otherwise it would fall to -1 and the cap would let in too many enemies
  // later.
  world->RemoveTarget(b);
  EXPECT_EQ(world->enemyCount(), 0);
  EXPECT_FALSE(world->HasTarget());
}

// The enemies stand 1, 4 and 9 from the origin. Asking for none gives an empty list even with all
// three in range, asking for two gives 1 and 4, and a range of 5 drops the one at 9 although ten
// were asked for. The result is returned by value, so a caller may keep it across later searches
// and deaths.
TEST_F(LevelManagerTest, NearestTargetsAreTheCallersOwnListInDistanceOrder) {
  world->ClearEnemy();
  Character* near = Spawn(WALKER, {1, 0, 0});
  Character* middle = Spawn(WALKER, {4, 0, 0});
  Character* far = Spawn(WALKER, {9, 0, 0});
  ASSERT_TRUE(near && middle && far);
  EXPECT_TRUE(world->FindNearestTarget({}, 10, true, 0, false).empty());
  const std::vector<ITargetObject*> two = world->FindNearestTarget({}, 10, true, 2, false);
  ASSERT_EQ(two, (std::vector<ITargetObject*>{near, middle}));
  // A later query and a kill leave the first answer as it was.
  EXPECT_EQ(world->FindNearestTarget({}, 5, true, 10, false), (std::vector<ITargetObject*>{near, middle}));
  Kill(*near);
  driver.Step(1);
  EXPECT_EQ(two.size(), 2u);
  EXPECT_EQ(world->FindNearestTarget({}, 0, false, 10, false), (std::vector<ITargetObject*>{middle, far}));
}

TEST_F(LevelManagerTest, TheNearestAloneIsTheFirstListedOfTheNearest) {
  world->ClearEnemy();
  // Two as near, either side: the first listed (the first spawned) is the nearest.
  Character* left = Spawn(WALKER, {-2, 0, 0});
  Character* right = Spawn(WALKER, {2, 0, 0});
  Character* far = Spawn(WALKER, {7, 0, 0});
  ASSERT_TRUE(left && right && far);
  EXPECT_EQ(world->FindNearestTarget({}, 0, false, 1, false), (std::vector<ITargetObject*>{left}));
  // From x = 6 the enemy at 7 is 1 away, the one at 2 is 4 away and the one at -2 is 8 away. That
  // gives the far one here, none within 0.5, and, once the far one is dead, the right one as the
  // sole target within 5.
  EXPECT_EQ(world->FindNearestTarget({6, 0, 0}, 0, false, 1, false), (std::vector<ITargetObject*>{far}));
  EXPECT_TRUE(world->FindNearestTarget({6, 0, 0}, 0.5f, true, 1, false).empty()) << "none within the range";
  Kill(*far);
  driver.Step(1);
  EXPECT_EQ(world->FindNearestTarget({6, 0, 0}, 5, true, 1, false), (std::vector<ITargetObject*>{right}));
}

// Up to sixteen asked are kept in order as the list goes by, more are sorted at the end: both give
// the nearest in distance order, pass over a dead target still listed, and hold to the range.
TEST_F(LevelManagerTest, TheNearestFewAndTheNearestManyAgreeWithTheDistances) {
  world->ClearEnemy();
  std::vector<std::pair<float, ITargetObject*>> byDistance;
  Character* dying = nullptr;
  for (int32_t i = 0; i < 24; ++i) {
    // 7 and 24 share no factor, so i * 7 % 24 takes each value from 0 to 23 once, and the radii
    // run from 1.0 to 9.51 out of spawn order: i = 1 gives 3.59 and i = 2 gives 6.18. A search
    // that answered in list order would fail. Only i = 0 gives exactly 1.0, which makes the float
    // comparison below exact.
    const float r = 1.0f + static_cast<float>((i * 7) % 24) * 0.37f;  // every distance differs
    const float a = static_cast<float>(i) * 2.4f;
    Character* c = Spawn(WALKER, {r * std::cos(a), r * std::sin(a), 0});
    ASSERT_NE(c, nullptr);
    // The expected distance is taken from the position the enemy reports after its spawn and not
    // from r, so rounding or a shifted spawn cannot put the expected order at odds with the
    // searched one.
    const Engine::Vector3 at = c->transformPosition();
    if (r == 1.0f)
      dying = c;  // the nearest, dead but not yet removed
    else
      byDistance.emplace_back(at.x * at.x + at.y * at.y, c);
  }
  ASSERT_NE(dying, nullptr);
  // Changing the condition runs no removal, so the enemy stays listed as the nearest of all. If
  // the search did not pass over it, it would head each of the answers below.
  dying->condition->ChangeState(Character::Conditions::Dead);
  std::sort(byDistance.begin(), byDistance.end());
  // The reference answer: walks the sorted list and takes the first n in range. The stored
  // distances are squared, so the range is squared too, and a range of 0 or less means no limit.
  const auto nearest = [&](size_t n, float range) {
    std::vector<ITargetObject*> out;
    for (const auto& [d, t] : byDistance)
      if (out.size() < n && (range <= 0 || d <= range * range)) out.push_back(t);
    return out;
  };
  // 1 asks for the nearest alone, 2, 5 and 16 stay within the count that is kept in order, and 17
  // and 40 go over it. 40 is also more than the 23 living enemies, so the answer must be shorter
  // than asked. By their radii ten of them are within 5, so the ranged search also comes up short
  // for 16, 17 and 40.
  for (const int32_t k : {1, 2, 5, 16, 17, 40}) {
    EXPECT_EQ(world->FindNearestTarget({}, 0, false, k, false), nearest(static_cast<size_t>(k), 0)) << k;
    EXPECT_EQ(world->FindNearestTarget({}, 5, true, k, false), nearest(static_cast<size_t>(k), 5)) << k;
  }
}

// A search reads each target where it stands at the call, a moved enemy with no frame between,
// and a prop where its own position says (its collider's centre), beside the enemies.
TEST_F(LevelManagerTest, SearchesMeasureWhereTheTargetsStandAtTheCall) {
  Character* a = Spawn(WALKER, {3, 0, 0});
  Character* b = Spawn(WALKER, {5, 0, 0});
  ASSERT_TRUE(a && b);
  // The level is not cleared in this test, since a prop has to be searched side by side with the
  // enemies.
  const std::vector<DestructibleObject*> props = world->levelItem()->destructibleObjects();
  ASSERT_FALSE(props.empty());
  const Engine::Vector3 prop = props[0]->transformPosition();
  const auto near = [&](Engine::Vector3 at, int32_t k) {
    return world->FindNearestTarget(at, 1, true, k, false);
  };
  EXPECT_EQ(near({3, 0, 0}, 1), (std::vector<ITargetObject*>{a}));
  // Moves b with no step in between, so a position remembered from the last frame would still put
  // it at 5. From 3.6, b is now 0.1 away and a 0.6, and the order must be the same whether 2 or 20
  // are asked for.
  b->GetTransform().SetPosition({3.5f, 0, 0});
  EXPECT_EQ(near({3.6f, 0, 0}, 1), (std::vector<ITargetObject*>{b}));
  EXPECT_EQ(near({3.6f, 0, 0}, 2), (std::vector<ITargetObject*>{b, a}));
  EXPECT_EQ(near({3.6f, 0, 0}, 20), (std::vector<ITargetObject*>{b, a}));
  // With a half a unit to the right of the prop, the origin decides the order: from 0.3 to the
  // right a is 0.2 away and the prop 0.3, and from 0.2 to the right it is the other way round.
  a->GetTransform().SetPosition(prop + Engine::Vector3{0.5f, 0, 0});
  EXPECT_EQ(near(prop, 1), (std::vector<ITargetObject*>{props[0]}));
  EXPECT_EQ(near(prop + Engine::Vector3{0.3f, 0, 0}, 2), (std::vector<ITargetObject*>{a, props[0]}));
  EXPECT_EQ(near(prop + Engine::Vector3{0.2f, 0, 0}, 20), (std::vector<ITargetObject*>{props[0], a}));
}

TEST_F(LevelManagerTest, RandomTargetsSkipTheDestroyed) {
  world->ClearEnemy();
  Character* alive = Spawn(WALKER, {2, 0, 0});
  Character* dying = Spawn(WALKER, {-2, 0, 0});
  // Dead but not yet removed, as between its death and its callback.
  dying->condition->ChangeState(Character::Conditions::Dead);
  ASSERT_TRUE(dying->isDestroy());
  // The choice is random, so one draw would prove little. Over twenty draws a dead target that
  // could still be picked would almost surely turn up.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(world->FindRandomTarget(false), alive);
  // With both removed there is nothing to draw from, and the answer has to be null instead of an
  // index into an empty list.
  world->RemoveTarget(alive);
  world->RemoveTarget(dying);
  EXPECT_EQ(world->FindRandomTarget(false), nullptr);
}

TEST_F(LevelManagerTest, ScreenTargetsAreThoseInView) {
  // The level's props report their visibility; the one moved far off leaves the screen list.
  driver.Step(2);
  const std::vector<DestructibleObject*> props = world->levelItem()->destructibleObjects();
  ASSERT_EQ(world->screenTargetCount(), props.size());
  // Far outside the view, but still a living target of the level: it leaves the screen list
  // without leaving the level. The level has two props, so the one left in view is the whole
  // answer to both searches below.
  props[0]->GetTransform().SetPosition({90, 90, 0});
  driver.Step(2);
  EXPECT_EQ(world->FindNearestTarget({}, 0, false, 10, true), (std::vector<ITargetObject*>{props[1]}));
  EXPECT_EQ(world->FindRandomTarget(true), props[1]);
}

// A second battle world beside the test's, made and torn down in its own runtime.
class OtherWorld final : public LevelManagerTest {
 public:
  // The test framework calls SetUp only on the fixture it runs itself. This object is made inside
  // a test body, so it has to prepare its own world, and the destructor has to tear it down.
  OtherWorld() { SetUp(); }
  ~OtherWorld() override {
    // The teardown happens while the test's own world is still alive. The scope makes this world's
    // runtime the current one, so that what TearDown looks up or destroys belongs to this world.
    Engine::Runtime::Scope in(driver.World());
    TearDown();
  }
  // The framework leaves this method pure virtual, so it needs a body before the class can be
  // created by hand.
  void TestBody() override {}
  using LevelManagerTest::driver;
  using LevelManagerTest::Teleport;
  using LevelManagerTest::world;
};

TEST_F(LevelManagerTest, ScreenTargetsAndTargetingFollowTheirOwnWorldBesideAnother) {
  // The other world's player, and the camera that follows it, stand far from its level's props.
  OtherWorld other;
  other.Teleport({90, 90, 0});
  // The two worlds take turns frame by frame, so state shared between them by mistake would be
  // overwritten again and again. The sixty frames also give the other camera time to follow its
  // player away from the props.
  for (int32_t frame = 0; frame < 60; ++frame) {
    driver.Step();
    other.driver.Step();
  }
  {
    // Each world is searched inside its own runtime scope. This one closes before the other
    // world's scope opens, so the two never overlap.
    Engine::Runtime::Scope in(driver.World());
    const std::vector<DestructibleObject*> props = world->levelItem()->destructibleObjects();
    ASSERT_FALSE(props.empty());
    EXPECT_EQ(world->screenTargetCount(), props.size());
    const std::vector<ITargetObject*> nearest = world->FindNearestTarget({}, 0, false, 1, true);
    ASSERT_EQ(nearest.size(), 1u);
    EXPECT_NE(std::find(props.begin(), props.end(), nearest[0]), props.end()) << "one of its own props";
  }
  Engine::Runtime::Scope in(other.driver.World());
  EXPECT_EQ(other.world->screenTargetCount(), 0u) << "nothing of its level is in its camera's view";
  EXPECT_TRUE(other.world->FindNearestTarget({}, 0, false, 10, true).empty());
}

TEST_F(LevelManagerTest, RepositionWarpsALaggingEnemyIntoTheViewAheadOfThePlayer) {
  driver.Step(2);
  // Near enough not to call it itself.
  Character* flyer = Spawn(FLYER_OVER, {-20, 0, 0});
  ASSERT_NE(flyer, nullptr);
  world->RepositionTarget(flyer);
  driver.Step(3);
  const Engine::Vector3 camera = world->camera()->position();
  // screenSize holds half the visible width and height, measured from the camera's centre, so 0.8
  // of it is still inside the view.
  const Engine::Vector2 half = world->camera()->screenSize();
  // Placed at 0.8 of the half width on the player's side, and kept there by its agent.
  EXPECT_NEAR(flyer->GetTransform().Position().x, camera.x + 0.8f * half.x, 0.6f);
  // The agent keeps a position of its own. If the warp moved just the transform, the agent would
  // go on from the old place and could drag the enemy back there, so both must agree after the
  // frames above.
  auto* agent = flyer->GetComponent<Navigation::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_NEAR(agent->NextPosition().x, flyer->GetTransform().Position().x, 0.6f);
  // A walker whose row is held to the cap is left where it is.
  Character* walker = Spawn(WALKER, {-60, 3, 0});
  world->RepositionTarget(walker);
  EXPECT_FLOAT_EQ(walker->GetTransform().Position().x, -60);
}

TEST_F(LevelManagerTest, TheFlashFellsTheCrowdAndTakesATenthOfElites) {
  world->ClearEnemy();
  Character* normal = Spawn(WALKER, {3, 0, 0});
  Character* elite = Spawn(ELITE, {-3, 0, 0});
  ASSERT_TRUE(normal && elite);
  driver.Step(2);
  const float eliteHp = elite->health()->GetMaxHealth();
  world->ShowBombEffect(false);
  driver.Step(1);
  EXPECT_LE(normal->health()->currentHealth(), 0);
  // The tenth is cut to a whole number before it is taken off: 255 health would lose 25 and not
  // 25.5.
  EXPECT_NEAR(elite->health()->currentHealth(), eliteHp - std::trunc(eliteHp * 0.1f), 1.0f);
}

// With the explosion, a hit at 150 souls spends 100 of them, sets off the flash and leaves 50. At
// exactly 100 it takes them all with no flash, so the flash needs more than 100. Without the
// explosion a hit takes all 150, and with no souls nothing happens.
TEST_F(LevelManagerTest, SoulsRiseToTheirMaximumAndAHitTakesThem) {
  struct Case {
    bool explosion;
    int32_t souls, left;
    bool bomb;
  };
  const Case cases[] = {
      {true, 150, 50, true}, {true, 100, 0, false}, {false, 150, 0, false}, {true, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.souls);
    world->SetShackles(true, c.explosion);
    while (world->collectedSoul() > 0) world->RemoveSoul();
    Engine::GameObject* bomb = driver.Find("BombFlashEffect");
    ASSERT_NE(bomb, nullptr);
    // The flash may still be on from the case before. It is switched off here so that the check at
    // the end of the loop tells of this case's hit alone.
    bomb->SetActive(false);
    for (int32_t i = 0; i < c.souls; ++i) world->CollectSoul();
    world->RemoveSoul();
    EXPECT_EQ(world->collectedSoul(), c.left);
    EXPECT_EQ(bomb->ActiveSelf(), c.bomb);
  }
  // The last case left no souls, so the count climbs from 0 and meets the maximum five calls
  // before the end. Those five must neither raise it nor report a higher number to the mode.
  for (int32_t i = 0; i < Table::Constraints::SOUL_MAX_COUNT + 5; ++i) world->CollectSoul();
  EXPECT_EQ(world->collectedSoul(), Table::Constraints::SOUL_MAX_COUNT);
  EXPECT_EQ(mode->souls.back(), Table::Constraints::SOUL_MAX_COUNT);
}

TEST_F(LevelManagerTest, PoolsLendByKindAndTemplateAndRefuseNoName) {
  EXPECT_EQ(world->GetPooledGameObject(PoolObjectType::Effect, "none"), nullptr);
  EXPECT_EQ(world->GetPooledGameObject(PoolObjectType::Effect, ""), nullptr);
  EXPECT_EQ(world->GetPooledGameObject(PoolObjectType::Effect, "NoSuchTemplate"), nullptr);
  Engine::GameObject* hit = world->GetPooledGameObject(PoolObjectType::Effect, "HitEffect");
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->ActiveSelf());
  // The first object has not been given back, so a second request must hand out another one and
  // not lend the same object twice.
  EXPECT_NE(world->GetPooledGameObject(PoolObjectType::Effect, "HitEffect"), hit);
  Engine::GameObject* holder = driver.Find("[LevelManager] Pools/HitEffect_Pooler/[ObjectPooler] HitEffect");
  ASSERT_NE(holder, nullptr);
  // Two effects are out on loan, yet the holder still has its full number of children: lent
  // objects stay under it, and a pool that can serve a request does not grow.
  EXPECT_EQ(holder->GetTransform().Children().size(), static_cast<size_t>(LevelManager::DEFAULT_POOL_SIZE));
  Spawn(WALKER, {2, 2, 0});
  // The enemy pool goes by the template's name and not by the row that was spawned, and it has a
  // size of its own.
  Engine::GameObject* enemies = driver.Find("[LevelManager] Pools/Enemy_Pooler/[ObjectPooler] Enemy");
  ASSERT_NE(enemies, nullptr);
  EXPECT_EQ(enemies->GetTransform().Children().size(),
            static_cast<size_t>(LevelManager::CHARACTER_POOL_SIZE));
}

class FenceTest : public LevelManagerTest {
 protected:
  // Collects the positions of the pieces in use. The holder also has spare pieces that are
  // inactive, and these are skipped. A holder that does not exist yet counts as no pieces, so the
  // tests can ask before any fence has been placed.
  std::vector<Engine::Vector3> Pieces() {
    std::vector<Engine::Vector3> at;
    Engine::GameObject* holder = driver.Find("BossBattleFence/[ObjectPooler] BossBattleFencePiece");
    if (holder == nullptr) return at;
    for (Engine::Transform* child : holder->GetTransform().Children())
      if (child->GetGameObject().ActiveSelf()) at.push_back(child->Position());
    return at;
  }
  // The pieces appear when the mark has finished growing. The extra tenth of a second keeps the
  // checks clear of the exact frame on which that happens.
  void PastTheMark() { StepSeconds(Table::Constraints::BOSS_SPAWN_EFFECT_DURATION + 0.1f); }
};

// A 4 by 3 rectangle has 12 cells, and without the 2 inner ones its border has 10. Relative to the
// centre the columns run from -2 to 1 and the rows from -1.5 to 0.5. These are whole and half
// numbers, which floats hold exactly, so the set can look them up without a tolerance.
TEST_F(FenceTest, ASquareFenceRingsItsBorderCells) {
  world->CreateBattleFence(4, 3, BattleFenceShapeType::Square, {10, 5, 0}, {10, 5});
  EXPECT_TRUE(Pieces().empty()) << "the mark grows first";
  PastTheMark();
  const std::vector<Engine::Vector3> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 10u);
  std::set<std::pair<float, float>> cells;
  for (const Engine::Vector3& p : pieces) cells.insert({p.x - 10, p.y - 5});
  EXPECT_FALSE(cells.contains({-1, -0.5f}));  // the two inner cells stay open
  EXPECT_FALSE(cells.contains({0, -0.5f}));
  EXPECT_TRUE(cells.contains({-2, -1.5f}));
  EXPECT_TRUE(cells.contains({1, 0.5f}));
}

TEST_F(FenceTest, ACircleFenceClosesOnItsFirstPiece) {
  world->CreateBattleFence(4, 4, BattleFenceShapeType::Circle, {0, 0, 0}, {0, 0});
  PastTheMark();
  const std::vector<Engine::Vector3> pieces = Pieces();
  // A 4 by 4 circle gives eleven pieces, all 1.96 from a centre that lies a quarter of a unit left
  // of and below the requested point. The check covers the radius but not the spacing between the
  // pieces.
  ASSERT_EQ(pieces.size(), 11u);
  for (const Engine::Vector3& p : pieces)
    EXPECT_NEAR(Engine::Vector3::Distance(p, {-0.25f, -0.25f, 0}), 1.96f, 1e-4f);
}

TEST_F(FenceTest, ClearingDuringTheMarkPlacesNothingAndABossDeathClearsIt) {
  world->CreateBattleFence(4, 3, BattleFenceShapeType::Square, {}, {});
  StepSeconds(0.5f);
  // Clearing has to call off the placement that is still waiting for the mark, or the pieces would
  // turn up after the fence was taken away. The fence made further down shows that it can be used
  // again afterwards.
  world->ClearBattleFence();
  PastTheMark();
  EXPECT_TRUE(Pieces().empty());

  Character* boss = Spawn(MID_BOSS, {6, 0, 0});
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(mode->bossStarts, 1);
  world->CreateBattleFence(4, 3, BattleFenceShapeType::Square, {}, {});
  PastTheMark();
  ASSERT_EQ(Pieces().size(), 10u);
  Kill(*boss);
  driver.Step(1);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(world->battleFence()->GetGameObject().ActiveSelf());
  EXPECT_EQ(mode->bossEnds, 1);
}

// The player as the level loads it from the battle's character data: its worn weapon at the
// level its equipment sets, the meteor, the equipment rows and their effects on enemies.
class PlayerLoadTest : public WorldFixture {
 protected:
  // The world holds a plain pointer to the HUD, so the HUD is freed after the base teardown has
  // let go of the world. The input manager is shared by all tests, and a skill key left set in it
  // would carry over into the next one.
  void TearDown() override {
    InputManager::Instance()->ResetSkill();
    WorldFixture::TearDown();
    hud.reset();
  }
  std::unique_ptr<UI::BattleHud> hud;
  Character* Spawn(int32_t idx, Engine::Vector3 at) { return world->SpawnEnemy(idx, at); }
  // Does not load a level, unlike the fixture above. The level reads the worn equipment as it
  // loads, so each test dresses the player first and then calls Load. The viewer manager and the
  // HUD must be in place by then too, or the weapon's slot would have nowhere to go.
  void SetUp() override {
    WorldFixture::SetUp();
    // The battle screen's cooldown slots, which the level fills with the weapon through the HUD.
    UI::RegisterBattleUIComponents();
    SkillCooltimeViewerManager::Initialize(&model->skill, &model->character);
    hud = std::make_unique<UI::BattleHud>(nullptr, nullptr, nullptr);
    world->SetView(hud.get());
  }
  // Answers 0 when there is no viewer, no slot for the skill or an empty slot. Real levels start
  // at 1, so 0 cannot be taken for one of them.
  [[nodiscard]] static int32_t SlotLevel(SkillType type) {
    const UI::SkillCooltimeViewer* row = SkillCooltimeViewerManager::Instance()->skillCooltimeViewer();
    if (row == nullptr) return 0;
    auto it = row->cooltimeSlots().find(type);
    return it == row->cooltimeSlots().end() || it->second.Get() == nullptr ? 0
                                                                           : it->second.Get()->skillLevel();
  }
  void Wear(ItemType type, int32_t idx) {
    model->item.SetOwnedItem(type, std::to_string(idx) + "-worn", idx, 1, false, true);
  }
  // The record the player's weapon fires: its weapon skill's.
  const AttackInfo& Fired() {
    Ostrelvane::Player& player = *world->playerCharacter();
    auto* skills = dynamic_cast<CharacterSkill*>(player.characterSkill());
    // The weapon skill is looked up by the type in the player's skillInfo, so callers assert that
    // skillInfo is not null before they come here.
    ActiveSkill* skill = skills != nullptr ? skills->GetActiveSkill(player.skillInfo()->skillType) : nullptr;
    EXPECT_TRUE(skill != nullptr && skill->attackInfo() != nullptr);
    return *skill->attackInfo();
  }
};

TEST_F(PlayerLoadTest, APlainPlayerFiresItsWeaponsFirstLevelAndHoldsTheMeteor) {
  Load("Level_Chapter01");
  Ostrelvane::Player& player = *world->playerCharacter();
  ASSERT_NE(player.skillInfo(), nullptr);
  EXPECT_EQ(player.skillInfo(), model->character.currentWeaponInfo()) << "the battle's own weapon copy";
  const SkillType type = player.skillInfo()->skillType;
  EXPECT_EQ(type, SkillType::SKILL_WEAPON_ENERGY_BALL) << "no weapon worn";
  const Data::Skill::ActiveSkillInfo* first = model->skill.GetActiveSkillInfo(type, 1);
  ASSERT_NE(first, nullptr);
  const AttackInfo& fired = Fired();
  EXPECT_EQ(fired.skillIInfo->level, 1);
  EXPECT_EQ(fired.projectileInfo->path, first->objectName);
  EXPECT_FLOAT_EQ(fired.coolTime, first->coolTime);
  // Compares the whole map, so a second skill handed out by mistake would fail the test as well as
  // a wrong level.
  EXPECT_EQ(mode->obtained, (std::map<SkillType, int32_t>{{type, 1}}));
  EXPECT_EQ(SlotLevel(type), 1);
  EXPECT_TRUE(player.equipSkillManager()->distinctSkills().empty());
  EXPECT_TRUE(mode->battleEffects.empty()) << "no soul counter without the shackles";

  auto* special = dynamic_cast<CharacterSpecialSkill*>(player.specialSkill());
  ASSERT_TRUE(special != nullptr && special->specialSkill() != nullptr);
  EXPECT_EQ(special->specialSkill()->specialSkillInfo(),
            model->skill.GetSpecialSKillInfo(SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR));
  InputManager::Instance()->Initialize();
  // Sets the input state directly, and the frame that follows reads it as a press of the special
  // skill key.
  InputManager::Instance()->special = 1;
  driver.Step();
  EXPECT_TRUE(player.isUsingSpecialSkill()) << "the key starts the meteor the level handed over";
}

TEST_F(PlayerLoadTest, EquipmentSetsTheWeaponsStartLevelAndArmsTheEnemiesAgainstIt) {
  Wear(ItemType::Weapon, 300210);  // SKILL_WEAPON_MAGIC_MISSILE; START_SET_SKILL_LEVEL 2
  Wear(ItemType::Glove, 340210);   // GLOVE_CRITICAL_UP_BLEEDING, GLOVE_ATK_UP_ELITE_OR_BOSS
  Wear(ItemType::Armor, 310103);   // ARMOR_BULLETPROOF
  Load("Level_Chapter01");
  world->StartLevel(false, 0);
  Ostrelvane::Player& player = *world->playerCharacter();
  ASSERT_NE(player.skillInfo(), nullptr);
  const SkillType type = player.skillInfo()->skillType;
  ASSERT_EQ(type, SkillType::SKILL_WEAPON_MAGIC_MISSILE) << "the worn weapon";
  const Data::Skill::ActiveSkillInfo* second = model->skill.GetActiveSkillInfo(type, 2);
  ASSERT_NE(second, nullptr);
  const AttackInfo& fired = Fired();
  EXPECT_EQ(fired.skillIInfo->level, 2);
  // The player's reduction comes off the row's cooldown, and the result may not fall below the
  // row's minimum. A cooldown of 2 with 0.5 taken off gives 1.5, but with a minimum of 1.8 it
  // stays at 1.8.
  const float reduced = second->coolTime - player.playerStatInfo()->ReducedSkillCoolTime(second->coolTime);
  EXPECT_FLOAT_EQ(fired.coolTime, std::max(reduced, second->minimumCoolTime)) << "the player's cooldown";
  EXPECT_FLOAT_EQ(fired.skillIInfo->damageRate, second->damageMultiply);
  EXPECT_EQ(mode->obtained.at(type), 2);
  EXPECT_EQ(SlotLevel(type), 2);

  // The collected records that have a kind become effects; the others are read where they act.
  const Data::CharacterAbility& ability = model->character.characterAbility();
  const IEquipmentSkillManager& equipment = *player.equipSkillManager();
  EXPECT_NE(equipment.GetSkill(SkillType::ARMOR_BULLETPROOF), nullptr);
  for (SkillType t : {SkillType::START_SET_SKILL_LEVEL, SkillType::GLOVE_CRITICAL_UP_BLEEDING,
                      SkillType::GLOVE_ATK_UP_ELITE_OR_BOSS})
    EXPECT_EQ(equipment.GetSkill(t), nullptr) << static_cast<int32_t>(t);
  EXPECT_GT(player.GetAttackDownRate(AttackType::Range), 0);

  // Elites take the glove's bonus, normal enemies none; a critical hit makes an enemy bleed.
  world->ClearEnemy();
  const float bonus = ability.GetEquipSkillInfo(SkillType::GLOVE_ATK_UP_ELITE_OR_BOSS)->skillValue01;
  ASSERT_GT(bonus, 0);
  Character* elite = Spawn(ELITE, {6, 0, 0});
  Character* normal = Spawn(WALKER, {-6, 0, 0});
  ASSERT_TRUE(elite && normal);
  EXPECT_FLOAT_EQ(elite->GetDamageRate(), bonus);
  EXPECT_FLOAT_EQ(normal->GetDamageRate(), 0);
  // The hit does no damage, so the enemy lives through it and a debuff can be read afterwards. The
  // third argument marks a critical hit and is all that differs from the second call. The player
  // is passed as the source, since the bleeding comes from the player's glove.
  normal->health()->Damage(0, true, false, 0, "", 0, "", &player.GetGameObject(), {});
  driver.Step(1);
  EXPECT_FALSE(normal->characterDebuff()->HasDebuff(DebuffType::Bleeding, false)) << "not critical";
  normal->health()->Damage(0, true, true, 0, "", 0, "", &player.GetGameObject(), {});
  driver.Step(1);
  EXPECT_TRUE(normal->characterDebuff()->HasDebuff(DebuffType::Bleeding, false));
}

TEST_F(PlayerLoadTest, TheShacklesShowTheSoulCounterAndAHitTakesTheSouls) {
  Wear(ItemType::Weapon, 300803);  // WEAPON_CHAOSBLADE_SHACKLES
  Load("Level_Chapter01");
  ASSERT_EQ(mode->battleEffects.size(), 1u);
  EXPECT_EQ(mode->battleEffects.front(),
            std::make_pair(BattleEffectType::CHAOS_BLADE_COLLECT_SOUL, std::string("0")));
  for (int i = 0; i < 5; ++i) world->CollectSoul();
  ASSERT_EQ(world->collectedSoul(), 5);
  // One point of damage is enough: what takes the souls is being hit, not the size of the hit.
  // This weapon comes without the explosion, so all five go at once.
  Player().health()->Damage(1, true, false, 0, "", 0, "", nullptr, {});
  EXPECT_EQ(world->collectedSoul(), 0);
  EXPECT_EQ(mode->souls.back(), 0);
}

// Enemies whose row leaves a blast where they fall.
class DeathEffectTest : public LevelManagerTest {
 protected:
  static constexpr int32_t EXPLODING = 110;  // its death effect row is an Explosion
  const Data::Enemy::EnemyInfo& Row(int32_t idx) { return *model->enemy.GetEnemyInfo(idx); }
  // The player's health lost to one enemy of that row dying `distance` to its right.
  float LostTo(const Data::Enemy::EnemyInfo& row, float distance) {
    world->ClearEnemy();
    Teleport({0, 0, 0});
    driver.Step(1);
    // This overload takes the row itself instead of an index, so a test can pass one that is in no
    // table.
    Character* enemy = world->SpawnEnemy(0, 0, {distance, 0, 0}, row, 0.f);
    EXPECT_NE(enemy, nullptr);
    if (enemy == nullptr) return 0;
    const float before = Player().health()->currentHealth();
    Kill(*enemy);
    driver.Step(2);
    return before - Player().health()->currentHealth();
  }
};

TEST_F(DeathEffectTest, AnExplodingEnemyHarmsThePlayerInRangeOnly) {
  const Data::Enemy::EnemyInfo& row = Row(EXPLODING);
  ASSERT_TRUE(row.deathEffect.has_value());
  const Data::Enemy::DeathEffectInfo& blast = *row.deathEffect;
  ASSERT_EQ(blast.effectType, EnemyDeathEffect::Explosion);
  ASSERT_GT(blast.range, 1);
  // The harmless distance is tried first, while the player is still at full health. 1.5 beyond the
  // range leaves room for the bodies' own size.
  EXPECT_FLOAT_EQ(LostTo(row, blast.range + 1.5f), 0) << "out of range";
  EXPECT_FLOAT_EQ(LostTo(row, 1), std::trunc(blast.damage)) << "in range: the row's damage, once";
  StepSeconds(blast.lifeTime + 0.1f);
  EXPECT_TRUE(Active(blast.objectName).empty()) << "back in its pool after its lifetime";
}

TEST_F(DeathEffectTest, TheDeathExplosionEquipmentBlastsTheDeadEnemysNeighboursInAChain) {
  world->ClearEnemy();
  // A line 0.8 apart, within the blast's range of 1 of each other, and one 3 beyond it.
  std::vector<Character*> line;
  line.reserve(4);
  // The four stand at 8, 8.8, 9.6 and 10.4. A blast of range 1 reaches the next in line but not
  // the one after it, which is 1.6 away, so the last can die only through a chain.
  for (int i = 0; i < 4; ++i) line.push_back(Spawn(WALKER, {8 + 0.8f * static_cast<float>(i), 0, 0}));
  Character* far = Spawn(WALKER, {13.4f, 0, 0});
  ASSERT_TRUE(std::all_of(line.begin(), line.end(), [](Character* c) { return c != nullptr; }) && far);
  // Without the equipment a death blasts nothing.
  Kill(*line[0]);
  driver.Step(1);
  EXPECT_FLOAT_EQ(line[1]->health()->currentHealth(), line[1]->health()->GetMaxHealth());
  // Collected in this battle: row 28, ENEMY_DEATH_EXLPOSION at 1.5 times the player's attack.
  const Data::Skill::EquipSkillInfo* blast = model->skill.GetEquipSkillInfo(28);
  ASSERT_TRUE(blast != nullptr && blast->type == SkillType::ENEMY_DEATH_EXLPOSION);
  // The chain needs each blast to kill outright. If the tables changed so that a walker survived
  // one, the test would stop here instead of failing further down for no clear reason.
  ASSERT_GT(blast->skillValue01 * world->player()->GetDamage(0, 0), line[1]->health()->GetMaxHealth())
      << "one blast kills a walker";
  model->character.characterAbility().AddSkillInfo(blast->type, blast);
  Kill(*line[1]);
  // A single frame covers the whole chain: the death at 8.8 fells 9.6, and that death fells 10.4.
  // The far one, 3 beyond the last, keeps its full health and is the one enemy still counted.
  driver.Step(1);
  for (size_t i = 1; i < line.size(); ++i) EXPECT_TRUE(line[i]->isDestroy()) << i;
  EXPECT_FLOAT_EQ(far->health()->currentHealth(), far->health()->GetMaxHealth());
  EXPECT_EQ(world->enemyCount(), 1);
}

TEST_F(DeathEffectTest, ARowWhoseTemplateIsMissingIsLoggedAndLeavesNothing) {
  for (EnemyDeathEffect kind :
       {EnemyDeathEffect::Explosion, EnemyDeathEffect::Poison, EnemyDeathEffect::Projectile}) {
    SCOPED_TRACE(static_cast<int32_t>(kind));
    Data::Enemy::EnemyInfo row;  // a walker whose death effect names no template
    row.idx = 9002;
    row.animName = "Enemy_slime";
    row.atk = 5;
    row.hp = 30;
    row.meleeInterval = 1;
    row.moveType = MoveType::Normal;
    row.deathEffect = *Row(EXPLODING).deathEffect;
    row.deathEffect->effectType = kind;
    row.deathEffect->objectName = "NoSuchDeathEffect";
    LogCounter log("Enemy");
    // The player stands at distance 1, where the real row does harm, so a loss of 0 shows that no
    // blast came about. Exactly one log entry is expected for each kind of effect.
    EXPECT_FLOAT_EQ(LostTo(row, 1), 0);
    EXPECT_EQ(log.count(), 1);
  }
}

}  // namespace
}  // namespace BattleTest
