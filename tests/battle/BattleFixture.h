#pragma once
#include <cmath>
// The headless test battle: a driver, the sample tables, the level manager's battle services
// (pools, battle effects) without a level, and fighters built the way the battle templates build
// them.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/CharacterMovement.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/Health.h"
#include "battle/flow/LevelManager.h"
#include "battle/skills/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Driver.h"
#include "tests/data/Model.h"

namespace BattleTest {

// The active children of a pool's holder of waiting instances (none for no holder).
[[nodiscard]] std::vector<Engine::GameObject*> ActiveChildren(const Engine::GameObject* holder);

// The level manager's pools, counting what is asked of them (which the level manager does not).
class FixturePools final : public Ostrelvane::IPoolManager {
 public:
  void SetLevel(Ostrelvane::LevelManager* level) { _level = level; }
  Engine::GameObject* GetPooledGameObject(Ostrelvane::PoolObjectType type, std::string_view name) override;
  void PreparePool(Ostrelvane::PoolObjectType type, std::string_view name) override {
    if (_level != nullptr) _level->PreparePool(type, name);
  }
  [[nodiscard]] int Lent(const std::string& name) const {
    auto it = lent.find(name);
    return it == lent.end() ? 0 : it->second;
  }
  [[nodiscard]] Ostrelvane::ObjectPooler* Pooler(Ostrelvane::PoolObjectType type, const std::string& name);
  // The templates of the pools asked here that have an instance out (active).
  [[nodiscard]] std::vector<std::string> InUse() const;
  std::map<std::string, int> lent;

 private:
  Ostrelvane::LevelManager* _level = nullptr;
  std::set<std::pair<Ostrelvane::PoolObjectType, std::string>> _asked;
};

// The damage number: keeps every text it was given.
class RecordedText final : public Engine::Component, public Ostrelvane::IFloatingText {
 public:
  Engine::GameObject& TextObject() override { return GetGameObject(); }
  void ResetOffset() override {}
  void SetText(const std::string& text) override { texts.push_back(text); }
  [[nodiscard]] uint32_t ShownCount() const noexcept override { return static_cast<uint32_t>(texts.size()); }
  std::vector<std::string> texts;
};

class RecordedFlicker final : public Engine::Component, public Ostrelvane::IFlicker {
 public:
  void ShowFlicker(float duration, float speed) override { calls.emplace_back(duration, speed); }
  std::vector<std::pair<float, float>> calls;
};

// A fighter whose attack and defence answers are knobs, so that the damage path, debuffs and
// weapons are tested apart from the player's and enemies' own formulas: the damage is the stat
// source's, scaled by the target's reduction.
class TestFighter final : public Ostrelvane::Character {
 public:
  [[nodiscard]] float GetDamage(float atkDownRate, float skillDamageRate) override;
  [[nodiscard]] bool IsHit(Engine::GameObject* /*instigator*/) override { return hits; }
  [[nodiscard]] float GetDamageRate() const override { return damageRate; }
  [[nodiscard]] float GetAttackDownRate(AttackType /*type*/) const override { return defence; }
  [[nodiscard]] float GetCriticalRate() const override { return criticalRate; }
  [[nodiscard]] float GetCriticalDamage() const override { return criticalDamage; }
  [[nodiscard]] float GetKnockbackForce() const override { return knockbackForce; }
  // The recorded text when the fighter has one, else a damage number from the pools.
  [[nodiscard]] Ostrelvane::IFloatingText* GetFloatingText() override;
  void OnHit(Engine::GameObject* instigator, bool critical) override {
    ++hitsTaken;
    Character::OnHit(instigator, critical);
  }

  std::optional<float> damageOverride;
  bool hits = true;
  int hitsTaken = 0;
  float damageRate = 0, defence = 0, criticalRate = 0, criticalDamage = 1, knockbackForce = 0;
};

// Counts the log lines of one category.
class LogCounter {
 public:
  explicit LogCounter(const std::string& category);
  ~LogCounter();
  LogCounter(const LogCounter&) = delete;
  LogCounter& operator=(const LogCounter&) = delete;
  [[nodiscard]] int count() const { return *_count; }

 private:
  std::shared_ptr<int> _count = std::make_shared<int>(0);
  int32_t _sink = 0;
};

struct Death {
  int count = 0;
  bool addKillCount = false;
  Engine::GameObject* lastInstigator = nullptr;
};

class BattleFixture : public ::testing::Test {
 protected:
  BattleFixture();
  void SetUp() override;

  const Ostrelvane::Data::Enemy::EnemyInfo& SampleEnemy();
  // A fighter at `at` on a body with a circle collider, with health, controller, orientation,
  // movement and debuffs, initialised from the stat source.
  TestFighter* MakeFighter(
      const std::string& name, Engine::Vector2 at, const Ostrelvane::ICharacterStatInfo& stats,
      Ostrelvane::Character::CharacterType type = Ostrelvane::Character::CharacterType::AI,
      std::shared_ptr<const Animation::RuntimeAnimatorController> animator = nullptr,
      const std::function<void(Engine::GameObject&)>& furnish = {});
  // Initialises a fighter made from a template or by MakeFighter: stats, pools and health.
  void Prepare(TestFighter& fighter, const Ostrelvane::ICharacterStatInfo& stats);
  [[nodiscard]] Death& DeathOf(const TestFighter* f) { return _deaths[f]; }
  void StepSeconds(float seconds) { driver.Step(static_cast<int32_t>(std::lround(seconds * 60.0f))); }
  // The active instances of the level manager's pool of that kind and template.
  [[nodiscard]] std::vector<Engine::GameObject*> ActiveIn(Ostrelvane::PoolObjectType type,
                                                          const std::string& name);

  Engine::Driver driver;
  std::unique_ptr<DataTest::Model> model;
  // The battle's services: its pools and battle-wide effects; a level, player and camera only
  // where a test loads them.
  std::unique_ptr<Ostrelvane::LevelManager> world;
  FixturePools pools;
  // Battle services handed to the fighters made from here on; none by default.
  Ostrelvane::ITargetManager* targetManager = nullptr;
  Ostrelvane::ICameraManager* cameraManager = nullptr;

 private:
  std::map<const TestFighter*, Death> _deaths;
};

// One sample enemy at the origin.
class EnemyFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    enemy = MakeFighter("Enemy", {0, 0}, SampleEnemy());
  }
  TestFighter* enemy = nullptr;
};

}  // namespace BattleTest
