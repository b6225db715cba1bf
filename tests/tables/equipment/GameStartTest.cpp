// The game-start row: the one table the game writes while it runs, through its first row.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tables/GameSaveData.h"
#include "tests/tables/equipment/Sources.h"

namespace {

using nlohmann::json;
using Ostrelvane::BGData::GameSaveData;

// What the lobby does when it sends the player into a battle.
void WriteGameStart(GameModeType mode, int32_t level) {
  if (GameSaveData* row = GameSaveData::FindEntity()) {
    row->set_game_mode(mode);
    row->set_level(level);
  }
}

TEST(GameStart, TheFirstRowHoldsTheLastBattleStartedUntilTheNextStart) {
  EquipmentTest::LoadRealPack();
  GameSaveData* row = GameSaveData::FindEntity();
  ASSERT_NE(row, nullptr);
  const GameModeType authoredMode = row->game_mode();
  const int32_t authoredLevel = row->level();

  WriteGameStart(GameModeType::Stage, 7);
  WriteGameStart(GameModeType::Challenge, 3);
  EXPECT_EQ(GameSaveData::GetEntity(0)->game_mode(), GameModeType::Challenge);
  EXPECT_EQ(GameSaveData::GetEntity(0)->level(), 3);

  // A new start of the app loads the authored row again.
  EquipmentTest::LoadRealPack();
  EXPECT_EQ(GameSaveData::GetEntity(0)->game_mode(), authoredMode);
  EXPECT_EQ(GameSaveData::GetEntity(0)->level(), authoredLevel);
}

TEST(GameStart, OnlyTheFirstOfSeveralRowsIsWritten) {
  EquipmentTest::LoadUnchecked(
      {{"GameSaveData", json::array({{{"name", "first"}, {"game_mode", "Stage"}, {"level", 1}},
                                     {{"name", "second"}, {"game_mode", "Stage"}, {"level", 2}}})}});
  WriteGameStart(GameModeType::GoldMine, 5);
  EXPECT_EQ(GameSaveData::GetEntity(0)->game_mode(), GameModeType::GoldMine);
  EXPECT_EQ(GameSaveData::GetEntity(0)->level(), 5);
  EXPECT_EQ(GameSaveData::GetEntity(1)->game_mode(), GameModeType::Stage);
  EXPECT_EQ(GameSaveData::GetEntity(1)->level(), 2);
}

TEST(GameStart, AnEmptyTableStaysEmptyAndSilent) {
  EquipmentTest::LoadUnchecked({{"GameSaveData", json::array()}});
  Engine::LogCapture log;
  WriteGameStart(GameModeType::Stage, 4);
  EXPECT_EQ(GameSaveData::CountEntities(), 0);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
