// Level intros over the real chapter levels, player and camera: the first map's hatch, the
// clip-driven base director, and a first battle on a map without an intro.
#include <memory>
#include <string>

#include "battle/characters/Character.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/LevelDirector.h"
#include "battle/flow/LevelItem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraRig.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class DirectorTest : public WorldFixture {
 protected:
  [[nodiscard]] LevelItem& Level() { return *world->levelItem(); }
  [[nodiscard]] bool PlayerActive() { return Player().GetGameObject().ActiveSelf(); }
  [[nodiscard]] Engine::GameObject* Followed() { return world->camera()->virtualCamera()->FollowTarget(); }
  // Raised by the end action the tests hand to the level, so it counts battle starts.
  int started = 0;
};

TEST_F(DirectorTest, ChapterOneHatchesThePlayerFromTheEggThenStartsTheBattle) {
  Load("Level_Chapter01");
  auto* director = dynamic_cast<BornDragonDirector*>(Level().levelDirector());
  ASSERT_NE(director, nullptr) << "chapter 1 carries the hatch intro";
  // Kept as plain pointers and read again after the intro, so the intro must only deactivate the
  // egg and the bars, not destroy them.
  Engine::GameObject* egg = director->_eggTransform.Get();
  Engine::GameObject* bars = director->_letterBox.Get();
  ASSERT_TRUE(egg && bars);
  Level().SetLevelDirector(world.get(), [this] { ++started; });
  Level().PlayLevelDirector();
  EXPECT_FALSE(PlayerActive()) << "the player cannot act or be hit during the intro";
  EXPECT_TRUE(bars->ActiveSelf());
  const Engine::Vector3 at = Player().GetTransform().Position();
  EXPECT_NEAR(at.x, egg->GetTransform().Position().x, 1e-4);
  EXPECT_NEAR(at.y, egg->GetTransform().Position().y, 1e-4);
  // The player and the bars change inside PlayLevelDirector itself, while the camera's lens and
  // follow target are checked after one step.
  driver.Step(1);
  EXPECT_EQ(Followed(), nullptr);
  EXPECT_NEAR(world->camera()->orthographicSize(), 0.4f * CameraController::INIT_CAMERA_SIZE, 1e-4);

  // The two waits bracket the end: after 8 s and one step the action has not run, and after one
  // more second it has run once.
  StepSeconds(8.0f);
  EXPECT_EQ(started, 0) << "about 8.55 s of game time";
  StepSeconds(1.0f);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(PlayerActive());
  EXPECT_EQ(Followed(), &Player().GetGameObject());
  EXPECT_FALSE(egg->ActiveSelf());
  EXPECT_FALSE(bars->ActiveSelf());
  EXPECT_NEAR(world->camera()->orthographicSize(), 7.544004f, 1e-3) << "the intro's lens, not the set-up's";
  // A second end call, as a late event could make, must not run the action again.
  director->OnDirectorEnd();
  EXPECT_EQ(started, 1) << "the battle starts once";
}

TEST_F(DirectorTest, WithoutAnEndActionTheHatchStillFinishes) {
  Load("Level_Chapter01");
  Level().SetLevelDirector(world.get(), nullptr);
  Level().PlayLevelDirector();
  // Longer than the whole hatch, so a null action must neither stop the intro nor leave the player
  // inactive and the camera without a target.
  StepSeconds(9.5f);
  EXPECT_TRUE(PlayerActive());
  EXPECT_EQ(Followed(), &Player().GetGameObject());
}

// With a clip, the end falls between 2.8 s and 3.2 s, and three more seconds must not bring a
// second one. Without an animator there is no event to wait for, so the action must run inside
// Play(), before any step.
TEST_F(DirectorTest, TheBaseDirectorEndsWithItsClipsLastEventOrAtOnceWithoutAClip) {
  Load("Level_Chapter02");
  auto controller = Engine::Assets::Load<Animation::AnimatorController>("LevelIntro");
  ASSERT_NE(controller, nullptr);
  for (const bool withClip : {true, false}) {
    auto* go = Engine::GameObject::Create(withClip ? "Intro" : "Bare");
    auto* director = go->AddComponent<LevelDirector>();
    if (withClip) {
      auto* animator = go->AddComponent<Animation::Animator>();
      animator->SetController(controller);
      director->_playableDirector = animator;
    }
    int ended = 0;
    director->SetDirector(world.get(), [&ended] { ++ended; });
    director->Play();
    if (!withClip) {
      EXPECT_EQ(ended, 1) << "no clip: the intro ends at once";
      continue;
    }
    StepSeconds(2.8f);
    EXPECT_EQ(ended, 0);
    StepSeconds(0.4f);
    EXPECT_EQ(ended, 1) << "the clip's last event";
    StepSeconds(3);
    EXPECT_EQ(ended, 1);
  }
}

TEST_F(DirectorTest, AFirstBattleOnAMapWithoutAnIntroStartsAtOnce) {
  Load("Level_Chapter02");
  ASSERT_EQ(Level().levelDirector(), nullptr);
  // With no director on the map, this only stores the action. PlayLevelDirector then runs it
  // directly, without a step, and uses it up, so the second call leaves the count at 1.
  Level().SetLevelDirector(world.get(), [this] { ++started; });
  EXPECT_EQ(started, 0) << "a returning player's battle starts on its own path";
  Level().PlayLevelDirector();
  EXPECT_EQ(started, 1);
  Level().PlayLevelDirector();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(PlayerActive());
}

}  // namespace
}  // namespace BattleTest
