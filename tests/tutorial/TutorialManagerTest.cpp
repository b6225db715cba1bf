// The tutorial engine on the real Tutorial table: a start reports both ends at once and leaves the
// game running, as a finished pausing step does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Tutorial.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Time.h"
#include "platform/tabledb/Database.h"
#include "tests/common/TempDir.h"
#include "tutorial/TutorialManager.h"

namespace {

using Ostrelvane::Tutorial::TutorialManager;

// Writes down each report with the time scale it saw.
class Listener final : public Ostrelvane::Tutorial::ITutorialActionListener {
 public:
  void StartTutorial(int32_t idx) override { calls.push_back("start " + std::to_string(idx) + Scale()); }
  void CompleteTutorial(int32_t idx) override {
    calls.push_back("complete " + std::to_string(idx) + Scale());
  }
  std::vector<std::string> calls;

 private:
  static std::string Scale() { return " at " + std::to_string(static_cast<int>(Engine::Time::timeScale())); }
};

class TutorialManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    tutorial.Initialize();
  }
  void TearDown() override { Engine::Time::SetTimeScale(1); }

  Engine::Driver driver{Engine::Driver::Options{}};
  Ostrelvane::Data::Tutorial tutorial;
  Listener listener;
};

TEST_F(TutorialManagerTest, StartCompletesAtOnceAndGivesTheGameItsSpeedBack) {
  TutorialManager manager;
  manager.Initialize(&tutorial, nullptr, &listener);
  ASSERT_NE(tutorial.GetTutorialInfo(1000), nullptr);
  Engine::Time::SetTimeScale(0);  // the battle scene pauses before it starts one
  manager.Start(1000);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start 1000 at 0", "complete 1000 at 1"}));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(TutorialManagerTest, AMissingTutorialOrAManagerNotInitialisedStartsNothing) {
  TutorialManager manager;
  Engine::Time::SetTimeScale(0);
  manager.Start(1000);
  manager.Initialize(&tutorial, nullptr, &listener);
  ASSERT_EQ(tutorial.GetTutorialInfo(4242), nullptr);
  manager.Start(4242);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0) << "nothing ran, so nothing resumed";
}

}  // namespace
