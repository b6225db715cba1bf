/*
 * Boils a running battle down to one 64-bit hash per battle second, so that two runs from the same
 * seed can be compared line by line. BattleReplay reseeds the random generator whenever the game
 * scene loads, then samples from its slot in the battle step. Each sample gathers the mode's
 * totals, hashes them with the active components and the generator's state, and stores the line in
 * memory and, if a file is open, there too.
 */
#include "battle/flow/BattleHash.h"

#include <cstring>
#include <type_traits>

#include <fmt/format.h>

#include "battle/characters/Character.h"
#include "battle/characters/Health.h"
#include "battle/flow/BattleStep.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/WaveManager.h"
#include "battle/skills/Projectile.h"
#include "core/SceneManager.h"
#include "platform/base/OpenFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Ostrelvane {
namespace {

// FNV-1a over the bytes of each value, in the order they are added.
class Digest {
 public:
  // Works on the raw bytes, so the type's width and the machine's byte order are part of the
  // result, and 0.0 and -0.0 hash differently. Pass explicit widths, as the casts to int32_t below
  // do.
  template <typename T>
  void Add(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) _hash = (_hash ^ b) * 0x100000001b3ULL;
  }
  // Chosen over the template for a vector, so just the three coordinates go in.
  void Add(Engine::Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  [[nodiscard]] uint64_t value() const noexcept { return _hash; }

 private:
  uint64_t _hash = 0xcbf29ce484222325ULL;
};

}  // namespace

// Without a wave manager the clock keeps the default of BattleTotals.
BattleTotals TotalsOf(const GameMode& mode) {
  BattleTotals totals;
  if (const WaveManager* waves = mode.waveManager()) totals.clock = waves->GetWaveTime();
  totals.kills = mode.killEnemyCount();
  totals.exp = mode.exp();
  totals.playerLevel = mode.playerLevel();
  totals.battleLevel = mode.currentLevel();
  return totals;
}

// Each kind has its own digest, so how characters, projectiles and drops are interleaved in the
// visit does not matter. The order within a kind does, and so does the order of the Add calls:
// changing either gives other hashes for the same battle.
uint64_t BattleStateHash(Engine::Runtime& runtime, const BattleTotals& totals) {
  Digest characters, projectiles, drops;
  int32_t characterCount = 0, projectileCount = 0, dropCount = 0;
  runtime.VisitActiveComponents([&](Engine::Component& component) {
    if (auto* character = dynamic_cast<Character*>(&component)) {
      ++characterCount;
      characters.Add(static_cast<int32_t>(character->characterType()));
      characters.Add(character->GetGameObject().GetTransform().Position());
      // A character without health still counts, with its type and position alone.
      if (const Health* health = character->health()) {
        characters.Add(health->currentHealth());
        characters.Add(health->currentShield());
      }
    } else if (auto* projectile = dynamic_cast<Projectile*>(&component)) {
      ++projectileCount;
      projectiles.Add(static_cast<int32_t>(projectile->skillType()));
      projectiles.Add(projectile->GetGameObject().GetTransform().Position());
    } else if (auto* drop = dynamic_cast<DropItem*>(&component)) {
      ++dropCount;
      drops.Add(static_cast<int32_t>(drop->rewardType()));
      drops.Add(drop->value());
      drops.Add(static_cast<int32_t>(drop->state()));
      drops.Add(drop->GetGameObject().GetTransform().Position());
    }
    return true;
  });
  Digest all;
  for (const auto& [count, part] : {std::pair{characterCount, characters},
                                    std::pair{projectileCount, projectiles}, std::pair{dropCount, drops}}) {
    all.Add(count);
    all.Add(part.value());
  }
  all.Add(totals.clock);
  all.Add(totals.kills);
  all.Add(totals.exp);
  all.Add(totals.playerLevel);
  all.Add(totals.battleLevel);
  // The generator's state shows a differing number of random draws at once, even while positions
  // and totals still agree.
  for (uint64_t word : Engine::Random::State()) all.Add(word);
  return all.value();
}

// Both callbacks registered here capture this, so the object must stay at its address until the
// destructor removes them. The default finder refers to the runtime, which has to outlive it, and
// enters its scope before asking for the current manager.
BattleReplay::BattleReplay(Engine::Runtime& runtime, uint64_t seed, ModeFinder findMode)
    : _runtime(runtime), _seed(seed), _findMode(std::move(findMode)) {
  if (!_findMode)
    _findMode = [&runtime]() -> const GameMode* {
      Engine::Runtime::Scope scope(runtime);
      GameManager* manager = GameManager::Current();
      return manager != nullptr ? manager->currentMode() : nullptr;
    };
  _loadToken = _runtime.SceneLoaded().Subscribe([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
  _runtime.Service<BattleStep>().Set(BattleSystem::ReplayDigest, [this] { Sample(); });
}

BattleReplay::~BattleReplay() {
  BattleStep::Clear(_runtime, BattleSystem::ReplayDigest);
  _runtime.SceneLoaded().Unsubscribe(_loadToken);
}

// Returns a message on failure and nothing on success. A file is optional: without one, Sample
// only collects the lines in memory.
std::optional<std::string> BattleReplay::Open(const std::filesystem::path& file) {
  std::error_code error;
  _out.reset(Base::OpenStdioFile(file, Base::OpenFor::Rewrite, error));
  if (!_out) return fmt::format("cannot write {}", Base::Describe(file, error));
  return std::nullopt;
}

// The +1 keeps battle 0 from using the run seed itself. The unsigned arithmetic wraps, which is
// well defined.
uint64_t BattleReplay::BattleSeed(uint64_t runSeed, int32_t battle) noexcept {
  // Seeding spreads the seed over the generator's words, so a golden-ratio step apart is enough.
  return runSeed + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(battle + 1);
}

// Other scenes leave the generator and the counters alone. Each battle's seconds start again at 1,
// while the battle number keeps rising and gives the next battle another seed.
void BattleReplay::OnSceneLoaded(Engine::Scene& scene) {
  if (scene.Name() != SceneName(Scene::Game)) return;
  Engine::Random::Seed(BattleSeed(_seed, _battles++));
  _battleTime = 0;
  _nextSecond = 1;
}

void BattleReplay::Sample() {
  const GameMode* mode = _findMode();
  // With no mode the battle clock stands still, so that time is not counted.
  if (mode == nullptr) return;
  _battleTime += Engine::Time::deltaTime();
  while (_battleTime >= _nextSecond) {
    std::string line = fmt::format("{} {:016x}", _nextSecond++, BattleStateHash(_runtime, TotalsOf(*mode)));
    if (_out != nullptr) {
      std::fputs(line.c_str(), _out.get());
      std::fputc('\n', _out.get());
      // Flushed per line, so the lines so far have left the process's buffer if it ends abruptly.
      std::fflush(_out.get());
    }
    // Moved last, because the file output above still reads the string.
    _lines.push_back(std::move(line));
  }
}

}  // namespace Ostrelvane
