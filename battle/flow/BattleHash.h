#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
class Scene;
}  // namespace Engine

namespace Ostrelvane {

class GameMode;

// What the battle's rules count, as its mode holds them.
struct BattleTotals {
  float clock = 0;  // the wave clock
  int32_t kills = 0;
  int32_t exp = 0;
  int32_t playerLevel = 0;
  int32_t battleLevel = 0;
};
[[nodiscard]] BattleTotals TotalsOf(const GameMode& mode);

// A digest of the battle's state in a fixed order: the characters, projectiles and drops of the
// runtime (each in enable order, which a replay repeats), the totals, then the generator's words.
// Bit patterns are hashed as they stand, so a replay must match to the last bit.
[[nodiscard]] uint64_t BattleStateHash(Engine::Runtime& runtime, const BattleTotals& totals);

// Makes a battle replay from its seed: the generator is reseeded as "Game" loads (the n-th battle
// of a run with a seed drawn from the run's seed and n, so later battles differ), and with a file
// open, the digest is written once for each whole second of battle game time, "second hash" a
// line. Installed on one runtime; it must not outlive it.
class BattleReplay {
 public:
  using ModeFinder = std::function<const GameMode*()>;
  // Without a finder, the mode is the current one of the runtime's battle scene.
  BattleReplay(Engine::Runtime& runtime, uint64_t seed, ModeFinder findMode = {});
  ~BattleReplay();
  BattleReplay(const BattleReplay&) = delete;
  BattleReplay& operator=(const BattleReplay&) = delete;

  // The error text when the file cannot be written.
  [[nodiscard]] std::optional<std::string> Open(const std::filesystem::path& file);
  // Every line written so far (kept with no file too).
  [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return _lines; }
  [[nodiscard]] static uint64_t BattleSeed(uint64_t runSeed, int32_t battle) noexcept;

 private:
  void OnSceneLoaded(Engine::Scene& scene);
  void Sample();

  Engine::Runtime& _runtime;
  uint64_t _seed;
  ModeFinder _findMode;
  int32_t _battles = 0;
  uint64_t _loadToken = 0;
  double _battleTime = 0;
  int32_t _nextSecond = 1;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> _out{nullptr, &std::fclose};
  std::vector<std::string> _lines;
};

}  // namespace Ostrelvane
