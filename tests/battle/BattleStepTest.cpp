// The battle step runs its rows in the table's order, whatever order their systems were made in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/BattleStep.h"
#include "platform/engine/Driver.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

TEST(BattleStepTest, RowsRunInTheTablesOrderAndARowSetDuringItsPlaceStartsAtTheNext) {
  Engine::Driver driver;
  Engine::Runtime::Scope in(driver.World());
  BattleStep& step = driver.World().Service<BattleStep>();
  std::vector<std::string> ran;
  // Set in the reverse of the table's order; the numbers, the first time, from inside the effects'
  // run, which shares their place.
  step.Set(BattleSystem::ReplayDigest, [&] { ran.emplace_back("digest"); });
  bool numbersSet = false;
  step.Set(BattleSystem::EffectSteps, [&] {
    ran.emplace_back("effects");
    if (numbersSet) return;
    numbersSet = true;
    step.Set(BattleSystem::DamageNumbers, [&] { ran.emplace_back("numbers"); });
  });
  driver.Step(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"effects", "digest"}));
  ran.clear();
  driver.Step(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"effects", "numbers", "digest"}));

  ran.clear();
  BattleStep::Clear(driver.World(), BattleSystem::EffectSteps);
  driver.Step(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"numbers", "digest"}));
  // The runtime and the platform run theirs: the battle step takes none of them.
  for (const BattleSystem other : {BattleSystem::Updates, BattleSystem::Physics, BattleSystem::Crowd})
    EXPECT_FALSE(step.Set(other, [] {}));
}

}  // namespace
}  // namespace BattleTest
