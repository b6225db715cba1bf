#pragma once
// The battle world over the real pack and templates: the level manager with its level, player and
// camera, answered upward by a recorder of the game mode over the real reward rows.
#include <memory>
#include <optional>
#include <vector>

#include "battle/flow/LevelManager.h"
#include "data/BattleReward.h"
#include "platform/render/RenderSystem.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/RecordingMode.h"

namespace BattleTest {

class WorldFixture : public BattleFixture {
 protected:
  WorldFixture() : BattleFixture() {}
  void SetUp() override;
  void TearDown() override;
  // Loads a level with its player and camera, as the mode's level setup does.
  void Load(const std::string& level, float cameraSize = 1);
  // Puts the player there at once (body and transform).
  void Teleport(Engine::Vector3 at);
  [[nodiscard]] Ostrelvane::Character& Player() { return *world->player(); }
  // The active instances lent from the level manager's pool of that template.
  [[nodiscard]] std::vector<Engine::GameObject*> Active(const std::string& poolName);
  void Kill(Ostrelvane::Character& c);

  // Set before SetUp for a real window (under a display); else headless.
  bool windowed = false;
  // Headless: nothing draws, but visibility (screen targets) is computed as in the game.
  std::unique_ptr<Render::RenderSystem> render;
  Ostrelvane::Data::BattleReward rewards;
  std::unique_ptr<RecordingMode> mode;
};

}  // namespace BattleTest
