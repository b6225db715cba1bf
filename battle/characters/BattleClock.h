#pragma once

namespace Ostrelvane {

// The battle's "now": scaled game seconds since the current level started, so it stands still at
// time scale 0 and starts again at 0 with each level (LevelManager::StartLevel restarts it). Every
// cooldown and interval of the battle reads it. Each world keeps its own. Main thread only.
class BattleClock {
 public:
  [[nodiscard]] static float Now();
  static void Restart();
};

}  // namespace Ostrelvane
