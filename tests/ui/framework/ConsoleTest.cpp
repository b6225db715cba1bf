// The console's registry and its log capture in a bare world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/framework/Console.h"

namespace {

using Ostrelvane::UI::Console;
using Ostrelvane::UI::DebugCommands;
using Ostrelvane::UI::DebugLogs;
using Args = std::vector<std::string>;

class ConsoleRegistry : public UiFrameworkTest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Console::SetDevelopment(true);
  }
};

TEST_F(ConsoleRegistry, TheFirstRegistrationHoldsAndWordsMatchInAnyCase) {
  // Holds which handler ran, 1 or 2, together with the arguments it received.
  std::vector<std::pair<int, Args>> calls;
  Console::AddCommand(
      "Win", [&](const Args& a) { calls.emplace_back(1, a); }, "first", "");
  Console::AddCommand(
      "win", [&](const Args& a) { calls.emplace_back(2, a); }, "second", "");
  EXPECT_TRUE(Console::HasCommand("WIN"));
  ASSERT_EQ(DebugCommands::Instance().commands().size(), 1u);
  // Names are stored in lower case, which is what lets WIN, WiN and wIN find the same entry.
  EXPECT_EQ(DebugCommands::Instance().commands()[0].name, "win");

  // The line is split at each single space, so the double space yields an empty piece. The line
  // break is dropped, and only the command word is lowered: Boss keeps its capital.
  EXPECT_TRUE(Console::Execute("WiN Boss  3\n"));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 1) << "the first handler";
  EXPECT_EQ(calls[0].second, (Args{"win", "Boss", "", "3"})) << "arguments as typed, empty pieces kept";

  // The leading space makes the first piece empty, and an empty word matches no command.
  EXPECT_FALSE(Console::Execute(" win")) << "an empty command word";
  EXPECT_FALSE(Console::Execute(""));
  EXPECT_FALSE(Console::Execute("\n"));
  EXPECT_FALSE(Console::Execute("lose"));
  EXPECT_EQ(calls.size(), 1u);

  Console::RemoveCommand("wIN");
  EXPECT_FALSE(Console::HasCommand("win"));
  Console::AddCommand(
      "win", [&](const Args& a) { calls.emplace_back(2, a); }, "second", "");
  EXPECT_TRUE(Console::Execute("win"));
  EXPECT_EQ(calls.back().first, 2) << "registered again after its removal";

  // A command may remove itself while it runs.
  Console::AddCommand(
      "once", [](const Args&) { Console::RemoveCommand("once"); }, "", "");
  EXPECT_TRUE(Console::Execute("once"));
  EXPECT_FALSE(Console::HasCommand("once"));
}

// Lines come in registration order, not by name, and empty arguments or descriptions leave no
// stray separator behind.
TEST_F(ConsoleRegistry, HelpListsEachWordWithItsArgumentsAndDescription) {
  Console::AddCommand(
      "grant", [](const Args&) {}, "add items", "idx count");
  Console::AddCommand(
      "bare", [](const Args&) {}, "", "");
  EXPECT_EQ(Console::PrintHelp({}), (std::vector<std::string>{"grant idx count - add items", "bare"}));
}

TEST_F(ConsoleRegistry, TheLogCaptureDeliversLinesOnTheMainThreadAndKeepsTheLatest) {
  auto& logs = DebugLogs::Instance();
  std::vector<std::string> added;
  const auto token =
      logs.onLogAdded.Subscribe([&](const DebugLogs::Log& log) { added.push_back(log.message); });
  Engine::Log::Warning("Test", "a warning");
  EXPECT_TRUE(added.empty()) << "held until the main thread flushes";
  logs.Flush();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0], "[Test] a warning");
  EXPECT_EQ(logs.logs().back().type, DebugLogs::LogType::Warning);

  // This entry waits for Flush while AddLog stores its lines directly, so the exception ends up
  // last although it was raised first. It also pushes out one more old line, which keeps the size
  // at MAX_LOGS.
  logs.OnLogCallback("thrown", "at frame\n", DebugLogs::LogType::Exception);
  for (size_t i = 0; i < DebugLogs::MAX_LOGS + 5; ++i) logs.AddLog({DebugLogs::LogType::Log, "line", ""});
  logs.Flush();
  EXPECT_EQ(logs.logs().size(), DebugLogs::MAX_LOGS);
  EXPECT_EQ(logs.logs().back().stackTrace, "at frame") << "the trailing line break dropped";
  // The handler captures a local vector and the log object is shared, so the subscription must end
  // with the test.
  logs.onLogAdded.Unsubscribe(token);
}

}  // namespace
