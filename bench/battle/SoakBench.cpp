// A long battle at the caps, headless and as fast as the machine runs it: the steady load of
// bench/battle/BattleLoad.h (the crowd at the screen's cap, falling and replaced at the spawn area,
// every active kind in the holder at its cooldown cap), the player taking no damage and walked by
// seeded random keys. One line a minute of game time; at the end the four checks, each against its
// limit, and exit 1 when one fails:
//   peak memory at the end over the peak after minute 1    <= 1.05
//   median frame of the last 5 minutes over minutes 1 to 5  <= 1.10 (its thread CPU time, which
//     other programs on a shared machine sway far less than its wall time, shown beside it)
//   allocations in the frames after minute 1               == 0
//   allocations in the top-ups after minute 1               == 0 (the spawns and launches are the
//     game's own, which in a battle run inside the frames; a spawn that grows its pool builds a
//     new object, and a spawn of a reused enemy whose equip grows the world's store of enemy
//     skills and markers makes a skill or marker (more of a kind alive at once than ever): both
//     are the pools' growth, shown apart)
//   errors logged                                           == 0
// Usage: battle_soak [--minutes N] [--seed S]   (30 minutes and seed 7 by default; scripts/soak)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/battle/BattleLoad.h"
#include "bench/battle/SkillKinds.h"
#include "bench/common/CountingAllocator.h"
#include "bench/common/Timing.h"
#include "core/InputManager.h"
#include "platform/engine/Log.h"
#include "tables/TableConstraints.h"

namespace {

using namespace Ostrelvane;

constexpr int32_t FRAMES_PER_MINUTE = 3600;
constexpr int32_t SKILL_LEVEL = 4;
constexpr int32_t FIRST_MINUTES = 5;  // minutes 1 to 5 set against the last five
constexpr const char* KEYS[] = {"W", "A", "S", "D"};

// Peak and current resident memory in kB, from /proc.
struct Memory {
  int64_t peakKb = 0, residentKb = 0;
};
Memory ReadMemory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) m.peakKb = std::atoll(line.c_str() + 6);
    if (line.rfind("VmRSS:", 0) == 0) m.residentKb = std::atoll(line.c_str() + 6);
  }
  return m;
}

// Seeded keys as a restless player's: a direction (or none) held for a random half to two seconds.
class RandomWalk {
 public:
  explicit RandomWalk(uint32_t seed) : _random(seed) {}
  void Frame(Engine::Driver& driver) {
    if (--_left > 0) return;
    _left = std::uniform_int_distribution<int32_t>(30, 120)(_random);
    const int32_t pick = std::uniform_int_distribution<int32_t>(0, 15)(_random);
    // Bits 0-1: one key; bit 2: a second key at right angles; 12 and above: standing still.
    bool held[4] = {};
    if (pick < 12) {
      held[pick & 3] = true;
      if ((pick & 4) != 0) held[(pick + 1) & 3] = true;
    }
    for (int32_t k = 0; k < 4; ++k) {
      if (held[k] && !_held[k]) driver.Press(KEYS[k]);
      if (!held[k] && _held[k]) driver.Release(KEYS[k]);
      _held[k] = held[k];
    }
  }

 private:
  std::mt19937 _random;
  int32_t _left = 0;
  bool _held[4] = {};
};

struct Check {
  const char* name;
  double value, limit;
  bool atMost;  // else: exactly the limit
  [[nodiscard]] bool Ok() const { return atMost ? value <= limit : value == limit; }
};

}  // namespace

int main(int argc, char** argv) {
  int32_t minutes = 30;
  uint32_t seed = 7;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--minutes") == 0)
      minutes = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
  }
  if (minutes < 2 * FIRST_MINUTES + 1) {
    std::fprintf(stderr, "battle_soak: --minutes must be at least %d\n", 2 * FIRST_MINUTES + 1);
    return 2;
  }
  int64_t errors = 0;
  std::vector<std::string> firstErrors;
  const int32_t sink =
      Engine::Log::AddSink([&](Engine::LogLevel level, std::string_view category, std::string_view text) {
        if (level < Engine::LogLevel::Error) return;
        if (++errors <= 5) firstErrors.push_back(std::string(category) + ": " + std::string(text));
      });
  Engine::Log::SetMinLevel(Engine::LogLevel::Error);

  BattleBench::LoadOptions options;
  options.steady = true;
  options.cooldownReduce = Table::Constraints::MAX_COOLDOWN_REDUCE_VALUE;
  BattleBench::BattleLoad battle(options);
  Engine::Runtime::Scope in(battle.World());
  if (!battle.Ok() || !BattleBench::ArmKinds(battle, BattleBench::AllKinds(), SKILL_LEVEL)) {
    std::fprintf(stderr, "battle_soak: the battle world did not load, or a kind did not reach the holder\n");
    return 2;
  }
  // The battle scene's input, so that the keys reach the player as they do in a battle.
  if (InputManager* input = InputManager::Instance()) input->Initialize();

  const auto total = static_cast<size_t>(minutes) * FRAMES_PER_MINUTE;
  std::vector<float> frameUs, frameCpuUs;
  frameUs.reserve(total);
  frameCpuUs.reserve(total);
  RandomWalk walk(seed);
  Memory afterFirst;
  int64_t frameAllocations = 0, framesAllocating = 0, topUpAllocations = 0, growthFrom = 0;
  int64_t storeGrowthFrom = 0;
  int32_t storeSpawnsFrom = 0;
  std::printf(
      "minute  median_us  p99_us  cpu_median_us  rss_mb  peak_mb  enemies  spawned  frame_allocs  "
      "topup_allocs  errors  player_at\n");
  int64_t minuteFrameAllocs = 0, minuteTopUpAllocs = 0;
  int32_t minuteSpawnedFrom = battle.Spawned();
  for (size_t f = 0; f < total; ++f) {
    walk.Frame(battle.Frames());
    const int64_t a0 = BenchCommon::allocations.load();
    battle.TopUp();
    const int64_t a1 = BenchCommon::allocations.load();
    const double c0 = BenchCommon::ThreadMicros();
    frameUs.push_back(static_cast<float>(BenchCommon::Micros([&] { battle.Frames().Step(1); })));
    frameCpuUs.push_back(static_cast<float>(BenchCommon::ThreadMicros() - c0));
    const int64_t a2 = BenchCommon::allocations.load();
    minuteTopUpAllocs += a1 - a0;
    minuteFrameAllocs += a2 - a1;
    if (f >= FRAMES_PER_MINUTE) {
      topUpAllocations += a1 - a0;
      frameAllocations += a2 - a1;
      framesAllocating += a2 > a1 ? 1 : 0;
    }
    if ((f + 1) % FRAMES_PER_MINUTE != 0) continue;
    const size_t minute = (f + 1) / FRAMES_PER_MINUTE;
    const Memory m = ReadMemory();
    if (minute == 1) {
      afterFirst = m;
      growthFrom = battle.GrowthAllocations();
      storeGrowthFrom = battle.StoreGrowthAllocations();
      storeSpawnsFrom = battle.StoreGrowthSpawns();
    }
    const std::vector<double> last(frameUs.end() - FRAMES_PER_MINUTE, frameUs.end());
    const std::vector<double> lastCpu(frameCpuUs.end() - FRAMES_PER_MINUTE, frameCpuUs.end());
    const Engine::Vector3 at = battle.player().GetTransform().Position();
    std::printf("%6zu  %9.0f  %6.0f  %13.0f  %6.1f  %7.1f  %7d  %7d  %12lld  %12lld  %6lld  %.1f,%.1f\n",
                minute, BenchCommon::Median(last), BenchCommon::Quantile(last, 0.99),
                BenchCommon::Median(lastCpu), static_cast<double>(m.residentKb) / 1024,
                static_cast<double>(m.peakKb) / 1024, battle.Enemies(), battle.Spawned() - minuteSpawnedFrom,
                static_cast<long long>(minuteFrameAllocs), static_cast<long long>(minuteTopUpAllocs),
                static_cast<long long>(errors), at.x, at.y);
    std::fflush(stdout);
    minuteFrameAllocs = minuteTopUpAllocs = 0;
    minuteSpawnedFrom = battle.Spawned();
  }
  Engine::Log::RemoveSink(sink);

  const Memory end = ReadMemory();
  // The medians of minutes 1 to 5 and of the last five.
  const auto drift = [&](const std::vector<float>& us) {
    const auto median = [&](size_t from, size_t to) {
      return BenchCommon::Median(
          std::vector<double>(us.begin() + static_cast<std::ptrdiff_t>(from * FRAMES_PER_MINUTE),
                              us.begin() + static_cast<std::ptrdiff_t>(to * FRAMES_PER_MINUTE)));
    };
    const auto last = static_cast<size_t>(minutes);
    return std::pair{median(1, 1 + FIRST_MINUTES), median(last - FIRST_MINUTES, last)};
  };
  const auto [early, late] = drift(frameCpuUs);
  const auto [earlyWall, lateWall] = drift(frameUs);
  // A spawn that grows its pool builds a new object: not a steady frame, shown apart.
  const int64_t poolGrowth = battle.GrowthAllocations() - growthFrom;
  const int64_t storeGrowth = battle.StoreGrowthAllocations() - storeGrowthFrom;
  const int64_t growth = poolGrowth + storeGrowth;
  const Check checks[] = {
      {"peak memory, end over minute 1",
       static_cast<double>(end.peakKb) / static_cast<double>(afterFirst.peakKb), 1.05, true},
      {"median frame CPU, last 5 min over minutes 1-5", late / early, 1.10, true},
      {"allocations in the frames after minute 1", static_cast<double>(frameAllocations), 0, false},
      {"allocations in the top-ups after minute 1", static_cast<double>(topUpAllocations - growth), 0, false},
      {"errors logged", static_cast<double>(errors), 0, false},
  };
  std::printf(
      "\nseed %u, %d minutes of game time; median frame CPU %.0f us (minutes 1-5), %.0f us (last 5); "
      "wall %.0f us, %.0f us (ratio %.3f)\n",
      seed, minutes, early, late, earlyWall, lateWall, lateWall / earlyWall);
  std::printf("frames after minute 1 that allocated: %lld; enemies spawned: %d\n",
              static_cast<long long>(framesAllocating), battle.Spawned());
  std::printf(
      "allocations of the pools' growth in the top-ups after minute 1: %lld (new enemy objects %lld; "
      "the enemy skill store's new skills and markers %lld, in %d spawns)\n",
      static_cast<long long>(growth), static_cast<long long>(poolGrowth), static_cast<long long>(storeGrowth),
      battle.StoreGrowthSpawns() - storeSpawnsFrom);
  for (const std::string& e : firstErrors) std::printf("error: %s\n", e.c_str());
  bool ok = true;
  for (const Check& c : checks) {
    std::printf("%-46s %10.4f  %s %g  %s\n", c.name, c.value, c.atMost ? "<=" : "==", c.limit,
                c.Ok() ? "ok" : "FAILED");
    ok = ok && c.Ok();
  }
  return ok ? 0 : 1;
}
