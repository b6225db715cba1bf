// Whole battles in the headless game, and the battle-state digest their replays are checked by.
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"

#include "battle/characters/Character.h"
#include "battle/characters/Player.h"
#include "battle/flow/BattleHash.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/WaveManager.h"
#include "battle/skills/Projectile.h"
#include "core/InputManager.h"
#include "core/Localization.h"
#include "data/Tutorial.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/TextRenderer.h"
#include "scenes/GameScene.h"
#include "tests/app/AppFixture.h"
#include "tests/battle/BattleFixture.h"
#include "tests/common/BattleRoad.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

// The whole game headless on the embedded backend.
class e2e : public AppTest::GameFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  // Null until the scene, its manager and its mode all exist, so the tests assert on the result
  // before using it. The search for the scene runs inside the driver's world scope.
  [[nodiscard]] GameMode* Mode() {
    Engine::Runtime::Scope scope(driver->World());
    auto* scene = driver->World().FindObjectOfType<GameScene>();
    GameManager* manager = scene != nullptr ? scene->gameManager() : nullptr;
    return manager != nullptr ? manager->currentMode() : nullptr;
  }
  [[nodiscard]] bool HudShown() { return Shown(TestCommon::BATTLE_PAUSE); }

  // The recorded input (moves, and the same answer to every choice) played on a development
  // run's battle, in this process: the digest lines written for each battle second.
  std::vector<std::string> ReplayHere(uint64_t seed) {
    Ostrelvane::App::ScenarioRunner input;
    // LoadFile returns a message only when it fails. The empty list returned then also trips the
    // caller's check for at least 60 lines.
    if (auto bad = input.LoadFile(OSTR_REPLAY_INPUT)) {
      ADD_FAILURE() << *bad;
      return {};
    }
    // Must exist before the Game scene loads: the generator is reseeded from the run seed at that
    // load, and a replay created afterwards would miss it.
    BattleReplay replay(driver->World(), seed);
    StartIn("Game");
    // At 60 frames a second this allows 7200 frames, two minutes. The script normally ends the
    // loop sooner by returning a code.
    for (int frame = 0; frame < 120 * 60; ++frame) {
      std::optional<int32_t> code;
      {
        Engine::Runtime::Scope scope(driver->World());
        code = input.BeforeFrame();
      }
      // The script has an empty result while it still has input to give. A code ends the run
      // before the next step, and anything but 0 fails with the script's own reason.
      if (code) {
        EXPECT_EQ(*code, 0) << input.Failure();
        break;
      }
      driver->Step();
    }
    return replay.lines();
  }
  // The same in a process of its own, through --battle-hash.
  std::vector<std::string> ReplayInAGame(uint64_t seed, const std::string& name) {
    // Both paths come from the name, so runs compared with each other need different names;
    // otherwise the later one would start on the earlier one's data.
    const auto data = root / name;
    const auto file = root / (name + ".hash");
    const std::string command =
        std::string(OSTR_GAME_FILE) + " --headless --scene Game --language en-US" + " --seed " +
        std::to_string(seed) + " --assets " + TestCommon::AssetsDir().string() + " --data-dir " +
        data.string() + " --script " + OSTR_REPLAY_INPUT + " --battle-hash " + file.string() + " 2>/dev/null";
    // The call blocks until the game exits, so the hash file is finished before it is read. A
    // failed run does not stop here: a missing file gives an empty list, which the caller's size
    // checks catch.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(e2e, AFirstBattlePlaysItsIntroOnGameTimeWithTheHudHiddenThenStarts) {
  ASSERT_TRUE(EnterAsNewPlayer());
  driver->Step();  // the scene's start
  // Taken after the first step, so the intro is timed from the scene's start and loading is left
  // out.
  const float start = Engine::Time::time();
  GameMode* mode = Mode();
  ASSERT_NE(mode, nullptr);
  ASSERT_FALSE(Network()->data().tutorial().FirstGameStart().clear) << "a first battle";
  Character* player = mode->level()->player();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(HudShown());
  EXPECT_FALSE(mode->showUI());
  EXPECT_FALSE(player->GetGameObject().ActiveSelf()) << "the player is still in the egg";

  // The first level's choice opens during the intro and holds it: ten real seconds change nothing.
  ASSERT_TRUE(Until([&] { return Shown(TestCommon::LEVEL_UP_CARD); }, 2));
  // 600 frames at 60 a second. The choice is still unanswered, so neither the HUD nor the battle
  // clock may move.
  driver->Step(600);
  EXPECT_FALSE(HudShown());
  EXPECT_EQ(mode->waveManager()->GetWaveTime(), 0.0f) << "no battle clock during the intro";
  ASSERT_TRUE(TestCommon::AnswerLevelUp(*driver));

  ASSERT_TRUE(PlayUntilHud(12));
  // Game time, not real time: the ten seconds spent waiting on the choice must not count. If they
  // did, this would be over 18 and miss the upper bound of 8.8 below.
  const float intro = Engine::Time::time() - start;
  EXPECT_GE(intro, 8.55f) << "the hatch runs its whole length";
  EXPECT_LE(intro, 8.55f + 0.25f) << "the battle starts as the intro ends";
  EXPECT_TRUE(mode->showUI());
  EXPECT_TRUE(player->GetGameObject().ActiveSelf());
  driver->StepSeconds(1);
  EXPECT_GT(mode->waveManager()->GetWaveTime(), 0.5f) << "the battle clock runs";
}

// What the player says over its head in a first battle: the cards at the first level, for five
// seconds of game time; the start once the controls' tutorial is done; nothing once the special
// skill starts.
TEST_F(e2e, AFirstBattleSpeaksThroughThePlayersBubble) {
  ASSERT_TRUE(EnterAsNewPlayer());
  driver->Step();
  GameMode* mode = Mode();
  ASSERT_NE(mode, nullptr);
  Player* hero = mode->level()->playerCharacter();
  ASSERT_NE(hero, nullptr);
  // An absent or inactive bubble reads as silence, the empty string. An active bubble without a
  // text renderer gives a marker instead, so a broken bubble cannot pass for a silent one.
  auto said = [&]() -> std::string {
    Engine::GameObject* bubble = hero->speechBubble();
    if (bubble == nullptr || !bubble->ActiveSelf()) return "";
    auto* text = bubble->GetComponentInChildren<Render::TextRenderer>(true);
    return text != nullptr ? text->Text() : "<no text>";
  };
  ASSERT_TRUE(Until([&] { return Shown(TestCommon::LEVEL_UP_CARD); }, 2));
  EXPECT_EQ(said(), Localization::Get("battle_017"));
  ASSERT_TRUE(TestCommon::AnswerLevelUp(*driver));
  // The two waits bracket the five seconds: the line is still there after 4 and gone after 5.2.
  driver->StepSeconds(4);
  EXPECT_EQ(said(), Localization::Get("battle_017")) << "said for five seconds";
  driver->StepSeconds(1.2f);
  EXPECT_EQ(said(), "");

  ASSERT_TRUE(PlayUntilHud(12));
  // Steps only when there was no tutorial to pass, so 600 limits the tries rather than the frames.
  // The flag checked is the one that marks the first battle's tutorial as done.
  for (int i = 0; i < 600 && !Network()->data().tutorial().FirstGameStart().clear; ++i)
    if (!TestCommon::PassTutorial(*driver)) driver->Step();
  ASSERT_TRUE(Network()->data().tutorial().FirstGameStart().clear);
  EXPECT_EQ(said(), Localization::Get("battle_005"));
  // Set on the input directly, because the button itself is only revealed later in this test.
  InputManager::Instance()->special = 1;
  driver->Step(2);
  ASSERT_TRUE(hero->isUsingSpecialSkill());
  EXPECT_EQ(said(), "") << "the special skill silences it";

  // The special button's reveal at the sixth wave ends with a call to use it.
  const std::string reveal = Localization::Get("battle_022");
  // Popups are answered along the way, since an open one would hold the battle and the sixth wave
  // would not come. The limit is 9000 passes, and the loop leaves as soon as the line is said.
  for (int frame = 0; frame < 150 * 60 && said() != reveal; ++frame)
    if (!TestCommon::AnswerBattlePopup(*driver)) driver->Step();
  EXPECT_EQ(said(), reveal);
  EXPECT_TRUE(Shown(TestCommon::TUTORIAL)) << "over the special skill's tutorial";
}

TEST_F(e2e, BattleReplayIsDeterministic) {
  const std::vector<std::string> here = ReplayHere(7);
  // One line is written per battle second. The minimum keeps two empty or very short replays from
  // passing as equal.
  ASSERT_GE(here.size(), 60u) << "a minute of battle";
  // Rebuilds the game inside the same process, so state that outlives a game, such as statics,
  // would show up as a difference in the second replay.
  TearDown();
  SetUp();
  EXPECT_EQ(ReplayHere(7), here) << "twice in one process";

  const auto first = ReplayInAGame(7, "first");
  ASSERT_GE(first.size(), 60u);
  const auto second = ReplayInAGame(7, "second");
  // Fatal, because the loop below indexes both lists by the first one's size. Comparing line by
  // line names the second where the runs part.
  ASSERT_EQ(second.size(), first.size()) << "in two processes";
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]) << "line " << i + 1;
  const auto other = ReplayInAGame(8, "other");
  ASSERT_FALSE(other.empty());
  EXPECT_NE(other[0], first[0]) << "another seed draws another battle from its first second";
}

// Two fighters, one walking a recorded path, one pushed by draws; each second's digest.
class BattleHash : public BattleFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  // A direction holds from its second until the next entry replaces it.
  struct Input {
    int32_t second;
    Engine::Vector2 direction;
  };
  // Played out: x for seconds 0 and 1, y for second 2, the negative diagonal for 3 and 4, a stop
  // at 5, the positive diagonal from 6 on.
  static inline const std::vector<Input> RECORDED = {
      {0, {1, 0}}, {2, {0, 1}}, {3, {-1, -1}}, {5, {0, 0}}, {6, {1, 1}}};

  // Returns one digest per second, entry i being the state at the end of second i. The totals go
  // into the digest unchanged and do not affect the movement.
  std::vector<uint64_t> Run(uint64_t seed, int32_t seconds, const BattleTotals& totals = {},
                            const std::vector<Input>& inputs = RECORDED) {
    // Seeds before the fighters are made, so anything drawn from here on repeats for the same
    // seed.
    Engine::Random::Seed(seed);
    TestFighter* walker = MakeFighter("Walker", {-3, 0}, model->character);
    TestFighter* other = MakeFighter("Other", {3, 0}, SampleEnemy());
    std::vector<uint64_t> digests;
    size_t next = 0;
    Engine::Vector2 direction{};
    for (int32_t second = 0; second < seconds; ++second) {
      // Only the next entry is looked at, and only for an exact match, so the inputs must be in
      // rising order with distinct seconds. One that is out of order would block all those after
      // it.
      if (next < inputs.size() && inputs[next].second == second) direction = inputs[next++].direction;
      // Something draws from the generator each second, as spawns and drops do.
      const Engine::Vector3 push{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f), 0};
      // Sixty moves of 0.05 make 3 units a second along each axis set to 1, so the walker's first
      // second takes it from x = -3 to about 0.
      for (int32_t frame = 0; frame < 60; ++frame) {
        walker->GetGameObject().GetTransform().Translate(Engine::Vector3{direction.x, direction.y, 0} *
                                                         0.05f);
        other->GetGameObject().GetTransform().Translate(push * 0.05f);
        driver.Step();
      }
      digests.push_back(BattleStateHash(driver.World(), totals));
    }
    // The world is kept between runs. Fighters left active would be counted in the next run's
    // digests, and a repeat with the same seed would no longer match.
    walker->GetGameObject().SetActive(false);
    other->GetGameObject().SetActive(false);
    driver.Step();
    return digests;
  }
};

TEST_F(BattleHash, OneSeedAndOneInputReplayAnotherSeedDiffers) {
  const auto first = Run(7, 8);
  const auto again = Run(7, 8);
  const auto other = Run(8, 8);
  EXPECT_EQ(first, again);
  ASSERT_EQ(other.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(other[i], first[i]) << "second " << i + 1;
  // Another input with the same draws differs from the second it turns on.
  auto turned = RECORDED;
  // Entry 2 starts at second 3, so digests 0 to 2 must match the first run and 3 to 7 must differ.
  // The difference outlasts the changed entry because positions add up: x gains 3 a second instead
  // of losing 3, which leaves the walker 12 units away after two seconds.
  turned[2].direction = {1, -1};
  const auto otherInput = Run(7, 8, {}, turned);
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(otherInput[i] == first[i], static_cast<int32_t>(i) < turned[2].second) << "second " << i + 1;
}

TEST_F(BattleHash, GameReseedsTheGeneratorFromTheRunSeedAndTheBattleCount) {
  // Empty scenes draw nothing after the reseed, so the generator's state after the load can be
  // compared exactly with a freshly seeded one.
  Engine::SceneManager::Register("Game", [](Engine::Scene&) {});
  Engine::SceneManager::Register("Lobby", [](Engine::Scene&) {});
  BattleReplay replay(driver.World(), 7, {});
  // Reseeds the shared generator, so it may be called only once the states in seen have been
  // captured.
  auto stateAfterSeed = [](uint64_t seed) {
    Engine::Random::Seed(seed);
    return Engine::Random::State();
  };
  std::vector<std::array<uint64_t, 4>> seen;
  // The lobby visit shows that only Game loads advance the battle count: the second battle must
  // match count 1, not 2.
  for (const char* scene : {"Game", "Lobby", "Game"}) {
    (void)Engine::Random::NextU64();  // draws before the battle must not matter
    Engine::SceneManager::LoadScene(scene);
    driver.Step();
    if (std::string(scene) == "Game") seen.push_back(Engine::Random::State());
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], stateAfterSeed(BattleReplay::BattleSeed(7, 0)));
  EXPECT_EQ(seen[1], stateAfterSeed(BattleReplay::BattleSeed(7, 1)));
  EXPECT_NE(seen[0], seen[1]) << "a later battle of the run draws differently";
  EXPECT_NE(BattleReplay::BattleSeed(8, 0), BattleReplay::BattleSeed(7, 0));
  EXPECT_TRUE(replay.lines().empty()) << "no battle mode, no digest";
}

TEST_F(BattleHash, EachPartOfTheStateCounts) {
  const uint64_t base = Run(7, 2).back();
  // A repeat in the same world must give the base digest again; only then can a difference below
  // be put down to the changed total.
  EXPECT_EQ(Run(7, 2).back(), base);
  struct Case {
    const char* what;
    BattleTotals totals;
  };
  // Each case sets one total and leaves the others at their defaults, so a failure names the field
  // the digest ignores.
  const Case cases[] = {
      {"clock", {.clock = 0.5f}},           {"kills", {.kills = 1}},
      {"experience", {.exp = 1}},           {"player level", {.playerLevel = 1}},
      {"battle level", {.battleLevel = 1}},
  };
  for (const Case& c : cases) EXPECT_NE(Run(7, 2, c.totals).back(), base) << c.what;

  // A character's health and place, and a character more.
  Engine::Random::Seed(7);
  TestFighter* walker = MakeFighter("Walker", {-3, 0}, model->character);
  driver.Step();
  const uint64_t standing = BattleStateHash(driver.World(), {});
  // No step between the blow and the next digest, so nothing but the damage can account for the
  // change.
  walker->health()->Damage(1, false, false, 0, "", 0, "", nullptr, {0, 0});
  const uint64_t hurt = BattleStateHash(driver.World(), {});
  EXPECT_NE(hurt, standing) << "health";
  // A thousandth of a unit, so a digest that rounded positions coarsely would fail here. Each
  // check compares with the digest just before it, which keeps the changes apart.
  walker->GetGameObject().GetTransform().SetPosition(Engine::Vector3{-3.001f, 0, 0});
  EXPECT_NE(BattleStateHash(driver.World(), {}), hurt) << "place";
  const uint64_t placed = BattleStateHash(driver.World(), {});
  MakeFighter("Second", {0, 5}, model->character);
  driver.Step();
  const uint64_t two = BattleStateHash(driver.World(), {});
  EXPECT_NE(two, placed) << "count";

  // A projectile and a pickup in flight count with their kinds.
  auto* shot = Engine::GameObject::Create("Shot")->AddComponent<Projectile>();
  driver.Step();
  const uint64_t shooting = BattleStateHash(driver.World(), {});
  EXPECT_NE(shooting, two) << "projectile";
  // Moved without a step, so the projectile's place is the only thing that differs from the digest
  // above.
  shot->GetGameObject().GetTransform().SetPosition(Engine::Vector3{1, 0, 0});
  EXPECT_NE(BattleStateHash(driver.World(), {}), shooting) << "projectile place";
  // Taken again after the move, so the pickup is measured against the projectile's new place.
  const uint64_t moved = BattleStateHash(driver.World(), {});
  Engine::GameObject::Create("Drop")->AddComponent<DropItem>();
  driver.Step();
  EXPECT_NE(BattleStateHash(driver.World(), {}), moved) << "drop";
}

}  // namespace
