#pragma once
// A spawner that spawns nothing and keeps each summon asked of it, for the enemy skills that call
// in others: the level's own spawner has no summon groups to spawn from.
#include <cstdint>
#include <vector>

#include "battle/characters/BattleClock.h"
#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/Character.h"
#include "platform/engine/MathTypes.h"

namespace BattleTest {

class SummonLog final : public Ostrelvane::ISpawner {
 public:
  struct Summon {
    int32_t group;
    float at;  // the battle clock
    Engine::Vector3 position;
    Engine::Vector3 offset;  // from the caller's position then, when a caller is set
  };

  Ostrelvane::Character* SpawnEnemy(int32_t /*enemyIdx*/, Engine::Vector3 /*position*/) override {
    return nullptr;
  }
  Ostrelvane::Character* SpawnEnemy(int32_t /*waveGroup*/, int32_t /*wave*/, Engine::Vector3 /*pos*/,
                                    const Ostrelvane::Data::Enemy::EnemyInfo& /*info*/,
                                    float /*randomSpawn*/) override {
    return nullptr;
  }
  void OnDropItem(int32_t /*group*/, Engine::Vector3 /*position*/, float /*radius*/) override {}
  Ostrelvane::Character* SpawnSummonEnemy(int32_t summonGroup, Engine::Vector3 position) override {
    const Engine::Vector3 from = caller != nullptr ? caller->GetTransform().Position() : Engine::Vector3{};
    summons.push_back({summonGroup, Ostrelvane::BattleClock::Now(), position, position - from});
    return nullptr;
  }

  Ostrelvane::Character* caller = nullptr;
  std::vector<Summon> summons;
};

}  // namespace BattleTest
