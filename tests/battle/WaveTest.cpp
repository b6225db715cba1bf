// The wave schedule and the spawn area over chapter 1's level, player, camera and navigation mesh
// with the real enemy rows: the clock, entry starts, alerts, the last boss, missing rows, zooms,
// and where enemies enter.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "battle/characters/Character.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/LevelItem.h"
#include "battle/flow/SpawnArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/tabledb/Enum.h"
#include "tables/TableConstraints.h"
#include "tests/battle/WaveFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using Info = Data::Wave::WaveInfo;

constexpr int32_t SLIME = 101;
constexpr int32_t KING_SLIME = 141;  // the chapter's last boss (grade Boss)
constexpr int32_t NO_ROW = 999999;
// Tests step 60 frames a second; clock checks allow two frames, about 0.033 s, because an event
// lands on a whole frame.
constexpr float FRAME = 1.0f / 60.0f;

// A point counts as on the mesh when the mesh can be sampled within 0.05 of it at z 0, which
// leaves room for rounding.
bool OnMesh(Engine::Vector2 at) {
  Navigation::NavMeshHit hit;
  return Navigation::NavMesh::SamplePosition({at.x, at.y, 0}, hit, 0.05f, Navigation::NavMesh::ALL_AREAS);
}

class WaveTest : public WaveFixture {
 protected:
  void SetUp() override {
    WaveFixture::SetUp();
    if (IsSkipped()) return;
    StartLevel();
    // The crowd must not end a long run with a loss; the test that needs a loss turns damage on
    // again before its kill.
    world->SetDamagable(false);
  }
  // Steps until the predicate holds, at most `seconds`; false when it never did.
  template <typename Pred>
  bool StepUntil(Pred pred, float seconds) {
    // The predicate is asked before each step, so one that already holds costs no frame. For 0.5
    // seconds the loop makes 31 steps, and the last return looks at the state after the final one.
    for (int32_t i = 0; i < static_cast<int32_t>(seconds * 60) + 1; ++i) {
      if (pred()) return true;
      driver.Step(1);
    }
    return pred();
  }
  [[nodiscard]] float Clock() const { return waves->manager.GetWaveTime(); }
};

TEST_F(WaveTest, TheClockFollowsGameTimeAndAnEmptyScheduleStillEnds) {
  Start(3);
  StepSeconds(1);
  EXPECT_NEAR(Clock(), 1, 2 * FRAME);
  EXPECT_NEAR(waves->lastWaveTime, Clock(), 1e-6);
  Engine::Time::SetTimeScale(0);
  const float paused = Clock();
  StepSeconds(2);
  EXPECT_EQ(Clock(), paused) << "the clock stands still at time scale 0";
  EXPECT_TRUE(waves->verdicts.empty());
  Engine::Time::SetTimeScale(1);
  // One second before the pause and 2.5 after it make 3.5, past the clear time of 3. The verdict
  // must still carry exactly 3, not the time at which the frame landed.
  StepSeconds(2.5f);
  ASSERT_EQ(waves->verdicts.size(), 1U) << "the win ends the schedule";
  EXPECT_TRUE(waves->verdicts[0].win);
  EXPECT_EQ(waves->verdicts[0].playTime, 3);
  EXPECT_GE(LogLines(), 1) << "an empty schedule is logged";
}

TEST_F(WaveTest, EntriesStartOnTheClockAndTheirEnemiesEnterOutsideTheView) {
  Info first = Entry(1, WaveType::Spawn, SLIME, 1, 100);
  first.spawnCount = 2;
  first.groupCount = 2;
  // A further round within the test would spoil the counts of 4 and 5 below.
  first.spawnInterval = 10;
  Info sameNumber = Entry(1, WaveType::Spawn, SLIME, 1.5f, 100);  // the number is taken: never runs
  sameNumber.spawnCount = 5;
  Info warned = Entry(2, WaveType::WaveWarning, SLIME, 2, 100);
  warned.spawnInterval = 10;
  waves->waves = {first, sameNumber, warned};
  Start(60);

  // Stops on the first frame with enemies, so their positions are still those of their entry; a
  // few seconds later they could have walked into the view.
  ASSERT_TRUE(StepUntil([&] { return !Enemies().empty(); }, 2));
  EXPECT_NEAR(Clock(), 1, 2 * FRAME);
  const Engine::Rect view = Render::Camera::Main()->ViewRect();
  const std::vector<Engine::GameObject*> entered = Enemies();
  ASSERT_EQ(entered.size(), 4U) << "two calls of a group of two";
  for (Engine::GameObject* enemy : entered) {
    const Engine::Vector3 at = enemy->GetTransform().Position();
    EXPECT_FALSE(view.Contains({at.x, at.y})) << at.x << ", " << at.y;
    EXPECT_TRUE(OnMesh({at.x, at.y})) << at.x << ", " << at.y;
  }
  EXPECT_EQ(waves->waveCounts, (std::vector<int32_t>{1}));

  ASSERT_TRUE(StepUntil([&] { return !waves->alerts.empty(); }, 1.5f));
  EXPECT_EQ(waves->alerts, (std::vector<std::string>{"battle_001"}));
  EXPECT_EQ(waves->waveCounts, (std::vector<int32_t>{1, 2}));
  // Stops 0.2 s short of the alert's end, then steps 0.4 s to land 0.2 s past it. Only the warned
  // wave's single enemy may join the first four.
  StepSeconds(Table::Constraints::BATTLE_ALERT_DURATION - 0.2f);
  EXPECT_EQ(Enemies().size(), 4U) << "the warned wave waits for its alert; the second wave 1 never ran";
  StepSeconds(0.4f);
  EXPECT_EQ(Enemies().size(), 5U);
}

TEST_F(WaveTest, PointEntriesSpawnOncePerPointInEachBurst) {
  Info points = Entry(1, WaveType::Spawn, SLIME, 0, 100);
  points.spawnType = EnemySpawnType::Point;
  points.spawnPoints = {7, 7, 7};  // only the count matters
  // For point entries this is the number of bursts in a cycle, not of enemies: three points give 3
  // enemies a burst, so the totals run 3, 6, 9.
  points.spawnCount = 2;
  points.spawnInterval = 1;
  Info none = Entry(2, WaveType::Spawn, SLIME, 0, 100);
  none.spawnType = EnemySpawnType::Side;  // without points it ends at once
  none.spawnCount = 5;
  waves->waves = {points, none};
  Start(60);
  ASSERT_TRUE(StepUntil([&] { return !Enemies().empty(); }, 0.5f));
  EXPECT_EQ(Enemies().size(), 3U);
  // The interval of 1 s plus three frames of slack, which also covers the extra frame between two
  // cycles.
  StepSeconds(1.05f);
  EXPECT_EQ(Enemies().size(), 6U) << "the cycle's second burst";
  StepSeconds(1.05f);
  EXPECT_EQ(Enemies().size(), 9U) << "the next cycle, one frame after the last burst's wait";
  // The entry without points spawns nothing, yet its wave number is still reported.
  EXPECT_EQ(waves->waveCounts, (std::vector<int32_t>{1, 2}));
}

TEST_F(WaveTest, AMissingRowEndsOnlyItsOwnEntry) {
  Info spawn = Entry(1, WaveType::Spawn, NO_ROW, 0, 100);
  Info boss = Entry(2, WaveType::Boss, NO_ROW, 0, 0);
  Info alive = Entry(3, WaveType::Spawn, SLIME, 0.5f, 100);
  // Rounds are due near 0.5, 1.5, 2.5 and 3.5 s of the 4 s schedule, so asking for at least 3
  // leaves slack.
  alive.spawnInterval = 1;
  waves->waves = {spawn, boss, alive};
  Start(4);
  StepSeconds(4.2f);
  EXPECT_GE(Enemies().size(), 3U) << "the entry with a row kept spawning";
  ASSERT_EQ(waves->verdicts.size(), 1U) << "the schedule ran to its end";
  EXPECT_TRUE(waves->verdicts[0].win);
  EXPECT_GE(LogLines(), 2) << "each missing row is logged";
}

TEST_F(WaveTest, TheLastBossJumpsTheClockAndComesAboveThePlayerAfterItsAlert) {
  Info before = Entry(1, WaveType::Spawn, SLIME, 0, 100);
  // Due twice a second, this entry would swell the crowd during the alert if the jump did not end
  // it; the crowd check below relies on that.
  before.spawnInterval = 0.5f;
  Info boss = Entry(13, WaveType::LastBoss, KING_SLIME, 1, 8);
  Info after = Entry(2, WaveType::Spawn, SLIME, 5, 100);  // reached by the jump
  // Starts and reports its wave but adds no enemy, so the crowd count stays comparable.
  after.spawnCount = 0;
  waves->waves = {before, boss, after};
  Start(10);

  ASSERT_TRUE(StepUntil([&] { return waves->manager.bossBattle(); }, 2));
  // The jump sets the clock to the boss entry's end time, so the compare is exact. The boss's own
  // wave number, 13, is not among the reported ones.
  EXPECT_EQ(Clock(), 8);
  EXPECT_EQ(waves->alerts, (std::vector<std::string>{"battle_002"}));
  EXPECT_EQ(waves->waveCounts, (std::vector<int32_t>{1, 2})) << "the later entry started in the same frame";
  const size_t crowd = Enemies().size();
  // The two moves tell which player position counts. The boss comes 5 above where the player stood
  // as the alert ended: (3, -2) gives (3, 3). Had the later place been used, it would be at x -6.
  Teleport({3, -2, 0});
  StepSeconds(Table::Constraints::BATTLE_ALERT_DURATION);
  Teleport({-6, 1, 0});  // after the alert the place is fixed
  ASSERT_TRUE(StepUntil([&] { return !waves->bosses.empty(); },
                        Table::Constraints::BOSS_SPAWN_EFFECT_DURATION + 0.2f));
  const Engine::Vector3 at = waves->bosses[0]->GetTransform().Position();
  EXPECT_NEAR(at.x, 3, 1e-3);
  EXPECT_NEAR(at.y, 3, 1e-3);
  EXPECT_EQ(Enemies().size(), crowd + 1) << "the jump ended the running entries";

  StepSeconds(2);
  EXPECT_EQ(Clock(), 8) << "the clock stands during the fight";
  EXPECT_TRUE(waves->verdicts.empty());
  // With the boss gone the clock runs on from 8 to the clear time of 10, so the win is due about 2
  // s later, within the 2.5 s allowed.
  Kill(*waves->bosses[0]);
  ASSERT_TRUE(StepUntil([&] { return !waves->verdicts.empty(); }, 2.5f));
  EXPECT_FALSE(waves->manager.bossBattle());
  EXPECT_TRUE(waves->verdicts[0].win);
  EXPECT_EQ(waves->verdicts[0].playTime, 10);
}

TEST_F(WaveTest, ALastBossWithoutARowEndsItsFightAtOnce) {
  waves->waves = {Entry(13, WaveType::LastBoss, NO_ROW, 1, 3)};
  Start(5);
  // The entry is due at 1 s and jumps the clock to 3 although no boss can come. With no fight to
  // hold the clock, two more seconds carry it from about 3.1 past the clear time of 5.
  StepSeconds(1.1f);
  EXPECT_GE(Clock(), 3) << "the clock jumped and runs on";
  EXPECT_FALSE(waves->manager.bossBattle());
  EXPECT_TRUE(waves->alerts.empty());
  EXPECT_GE(LogLines(), 1);
  StepSeconds(2);
  ASSERT_EQ(waves->verdicts.size(), 1U);
  EXPECT_TRUE(waves->verdicts[0].win);
}

TEST_F(WaveTest, ThePlayerDyingDuringTheLastBossFightLosesInTheNextFrame) {
  // The end time equals the clear time, so the jump puts the clock at 10 at once. The empty
  // verdicts a second into the fight show that reaching the clear time does not win while the boss
  // stands.
  waves->waves = {Entry(13, WaveType::LastBoss, KING_SLIME, 0.5f, 10)};
  Start(10);
  ASSERT_TRUE(StepUntil([&] { return !waves->bosses.empty(); }, 7.5f));
  StepSeconds(1);
  EXPECT_TRUE(waves->verdicts.empty());
  world->SetDamagable(true);
  Kill(Player());
  // One frame for the loss and one more to show that it is not reported again.
  driver.Step(2);
  ASSERT_EQ(waves->verdicts.size(), 1U) << "one loss; the mode paused the schedule";
  EXPECT_FALSE(waves->verdicts[0].win);
  EXPECT_EQ(waves->verdicts[0].playTime, 10);
}

// Over the on-screen cap the crowd is held back, but a last boss still comes in every mode, the
// rows that do not spawn over the cap among them, and its fall wins the battle.
struct CapCase {
  GameModeType mode;
  int32_t walker;
  int32_t boss;
};

class WaveCapTest : public WaveTest, public testing::WithParamInterface<CapCase> {};

TEST_P(WaveCapTest, OverTheEnemyCapTheLastBossStillComesAndItsFallWins) {
  const CapCase& c = GetParam();
  // Selects the enemy rows of the mode under test, so it must come before the first spawn.
  model->enemy.SetCurrentEnemies(c.mode);
  // Far from the crowd, so that the player's weapon keeps it whole.
  Teleport({80, 80, 0});
  const int32_t cap = Table::Constraints::MAX_COUNT_ENEMY_ON_SCREEN;
  // Fills cap + 1 places, as a spawn is refused only once the count is over the cap. The grid is
  // 40 wide: i = 0 stands at (-20, -13), i = 41 at (-19, -12).
  for (int32_t i = 0; i <= cap; ++i)
    ASSERT_NE(
        world->SpawnEnemy(c.walker, {static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 13, 0}),
        nullptr)
        << i;
  ASSERT_EQ(world->SpawnEnemy(c.walker, {0, 0, 0}), nullptr) << "the crowd is held back";
  waves->waves = {Entry(13, WaveType::LastBoss, c.boss, 0.1f, 5)};
  Start(5);
  // The entry is due at 0.1 s, then come the alert and the spawn effect; the 0.5 s covers that
  // start and some slack.
  ASSERT_TRUE(StepUntil(
      [&] { return !waves->bosses.empty(); },
      Table::Constraints::BATTLE_ALERT_DURATION + Table::Constraints::BOSS_SPAWN_EFFECT_DURATION + 0.5f));
  EXPECT_TRUE(waves->manager.bossBattle());
  // The crowd alone is cap + 1, so only a count above that proves that the boss was added.
  EXPECT_GT(world->enemyCount(), cap + 1) << "the boss came over the cap";
  Kill(*waves->bosses[0]);
  ASSERT_TRUE(StepUntil([&] { return !waves->verdicts.empty(); }, 2.5f));
  EXPECT_TRUE(waves->verdicts[0].win);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, WaveCapTest,
                         testing::Values(CapCase{GameModeType::Stage, SLIME, KING_SLIME},
                                         CapCase{GameModeType::Challenge, 101, 131},
                                         CapCase{GameModeType::Challenge, 101, 141},
                                         CapCase{GameModeType::GoldMine, 201, 231}),
                         [](const testing::TestParamInfo<CapCase>& info) {
                           // The two Challenge cases differ only in their boss, and gtest needs
                           // unique names within a suite, so the boss id is part of the name.
                           return std::string(TableDb::EnumName(info.param.mode)) +
                                  std::to_string(info.param.boss);
                         });

TEST_F(WaveTest, EachZoomMultipliesTheLastSettledSize) {
  CameraController* camera = world->camera();
  ASSERT_NE(camera, nullptr);
  const float before = camera->orthographicSize();
  Info first = Entry(1, WaveType::Spawn, SLIME, 0, 100);
  first.zoomValue = 1.2f;
  // Zooms do not depend on spawning; with no enemies the test watches the camera alone.
  first.spawnCount = 0;
  Info second = first;
  second.wave = 2;
  second.spawnStartTime = 4;  // the first zoom (speed 0.4) has settled by then
  waves->waves = {first, second};
  Start(60);
  StepSeconds(8);
  ASSERT_EQ(waves->zoomScales.size(), 2U);
  // The handler is given the target size, not the factor. A size of 10 would go to 12, and the
  // second entry, a copy with the same 1.2, would take it on to 14.4, hence the 1.44 below.
  EXPECT_NEAR(waves->zoomScales[0], before * 1.2f, 1e-4);
  EXPECT_NEAR(camera->orthographicSize(), before * 1.44f, 1e-4);
  EXPECT_NEAR(waves->manager.spawnRadius().y, camera->screenSize().y, 1e-4)
      << "the settled size is the radius";
}

// The chapter's own rows: the first waves come on time with their real enemies.
TEST_F(WaveTest, ChapterOneOpensWithItsFirstWaves) {
  // The rows are copied into the recorder, so the shared table stays untouched. The clear time of
  // 300 keeps a verdict out of the 16 s stepped here.
  const auto* rows = model->wave.GetWaveInfos(GameModeType::Stage, 1);
  ASSERT_NE(rows, nullptr);
  waves->waves = *rows;
  Start(300);
  StepSeconds(16);
  EXPECT_EQ(waves->waveCounts, (std::vector<int32_t>{1, 2}));
  EXPECT_GE(Enemies().size(), 6U);
  EXPECT_TRUE(waves->verdicts.empty());
}

// Builds the level but starts no schedule, so the spawn area is tried without waves running beside
// it.
class SpawnAreaTest : public WaveFixture {
 protected:
  void SetUp() override {
    WaveFixture::SetUp();
    if (IsSkipped()) return;
    StartLevel();
    driver.Step(2);  // the camera settles on the player
  }
};

TEST(SpawnAreaRects, SubtractionReflectionAndPush) {
  const Engine::Rect outer{0, 0, 10, 10};
  const auto subtract = [&](const Engine::Rect& inner) {
    // The pieces live inline in the result: kept while the span is read.
    const SpawnArea::Pieces result = SpawnArea::SubtractRects(outer, inner);
    const std::span<const Engine::Rect> pieces = result.Rects();
    return std::vector<Engine::Rect>(pieces.begin(), pieces.end());
  };
  // Rects are given as x, y, width, height. An inner rect that misses the outer leaves it whole;
  // one that covers it, here from -1 to 11 both ways, leaves nothing.
  EXPECT_EQ(subtract({20, 20, 2, 2}), (std::vector<Engine::Rect>{outer}));
  EXPECT_TRUE(subtract({-1, -1, 12, 12}).empty());
  // Top, bottom, left, right; the sides take the inner height.
  EXPECT_EQ(subtract({4, 4, 2, 2}),
            (std::vector<Engine::Rect>{{0, 6, 10, 4}, {0, 0, 10, 4}, {0, 4, 4, 2}, {6, 4, 4, 2}}));
  // The inner rect covers the full height, so only the left piece remains. It takes the inner
  // height unclipped, y from -5 to 15, so a piece may reach past the outer rect.
  EXPECT_EQ(subtract({8, -5, 5, 20}), (std::vector<Engine::Rect>{{0, -5, 8, 20}}));

  const Engine::Rect bounds{-30, -20, 60, 40};
  // The bounds run from x -30 to 30. A point 1.5 past the left side comes back 1.5 inside the
  // right one: 30 - 1.5 = 28.5. Its y was within the bounds and stays.
  const Engine::Vector2 wrapped = SpawnArea::ReflectToOppositeSide({-31.5f, 5}, bounds);
  EXPECT_FLOAT_EQ(wrapped.x, 28.5f);
  EXPECT_FLOAT_EQ(wrapped.y, 5);
  // The view's top edge is at -4.5 + 9 = 4.5; the point leaves it upwards and ends 0.1 beyond that
  // edge.
  const Engine::Vector2 up = SpawnArea::PushOutsideCamera({0, 0}, {-8, -4.5f, 16, 9});
  EXPECT_FLOAT_EQ(up.x, 0);
  EXPECT_FLOAT_EQ(up.y, 4.6f);
}

TEST(SpawnAreaRects, ASampleNearerThanEightTenthsOfTheDistanceIsRefused) {
  for (const float d : {0.5f, 9.0f, 40.0f}) {
    for (const auto& [rate, taken] : {std::tuple{0.79f, false}, {0.81f, true}, {1.0f, true}, {0.0f, false}}) {
      const Engine::Vector2 player{3, -2};
      // The offset (0.6, -0.8) has length 1, so the sample lies rate * d from the player. For d =
      // 9 the limit is 7.2: 0.79 gives 7.11 and is refused, 0.81 gives 7.29 and is taken. The
      // rates keep off 0.8 itself, where float rounding would decide.
      const Engine::Vector2 sample{player.x + rate * d * 0.6f, player.y - rate * d * 0.8f};
      EXPECT_EQ(SpawnArea::IsFarEnough(sample, player, d), taken) << "d " << d << " at " << rate << " d";
    }
  }
}

TEST_F(SpawnAreaTest, PositionsAreOnTheMeshOutsideTheViewAndFarEnough) {
  const Render::Camera* camera = world->camera()->mainCamera();
  ASSERT_NE(camera, nullptr);
  const SpawnArea area(world->levelItem()->GetSpawnBound(), camera);
  const Engine::Rect view = area.GetCameraRect();
  // A player at the view's right edge: much of the ground just outside lies too near to it.
  const Engine::Vector2 player{view.XMax() - 0.5f, view.Center().y};
  for (const float d : {0.5f, 9.0f}) {
    // One good position would prove little, so each distance is tried 400 times, and every try
    // must succeed. For d = 9 the least distance allowed is 7.2, for 0.5 it is 0.4.
    for (int32_t i = 0; i < 400; ++i) {
      Engine::Vector2 at;
      ASSERT_TRUE(area.TryGetNavmeshSpawnPosition(player, d, at)) << d;
      EXPECT_FALSE(view.Contains(at)) << at.x << ", " << at.y;
      EXPECT_TRUE(OnMesh(at)) << at.x << ", " << at.y;
      EXPECT_GE(std::hypot(at.x - player.x, at.y - player.y), 0.8f * d) << at.x << ", " << at.y;
    }
  }
}

TEST_F(SpawnAreaTest, AViewOverTheWholeBoundFindsNothing) {
  const Render::Camera* camera = world->camera()->mainCamera();
  const Engine::Vector2 centre = camera->Position();
  // This small bound around the camera lies wholly in the view, so taking the view away leaves no
  // ground to pick from.
  const SpawnArea area(Engine::Bounds{{centre.x, centre.y, 0}, {1, 1, 0}}, camera);
  // Starts away from the centre to show that a failed search still writes its output: the caller
  // gets the centre, not the old (7, 7), and must go by the returned false.
  Engine::Vector2 at{7, 7};
  EXPECT_FALSE(area.TryGetNavmeshSpawnPosition(centre, 1, at));
  EXPECT_FLOAT_EQ(at.x, centre.x);
  EXPECT_FLOAT_EQ(at.y, centre.y);
}

}  // namespace
}  // namespace BattleTest
