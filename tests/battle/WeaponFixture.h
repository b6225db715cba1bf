#pragma once
// The test battle with shooting: real projectile, weapon and prop templates from assets/, the
// layer names of the app's config, a brain target, a target manager over the fighters and
// props, a camera, and a spawner that records the drop groups props ask for.
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/Projectile.h"
#include "tests/battle/BattleFixture.h"

namespace BattleTest {

// Whom the shooter's brain aims at.
class TestBrain final : public Engine::Component, public Ostrelvane::IBrainTarget {
 public:
  [[nodiscard]] Engine::GameObject* brainTarget() const override { return target.Get(); }
  Engine::Ref<Engine::GameObject> target;
};

// The battle camera: a fixed centre and half extents.
class TestCamera final : public Engine::Component, public Ostrelvane::ICameraController {
 public:
  [[nodiscard]] Engine::Vector3 position() const override { return GetTransform().Position(); }
  [[nodiscard]] Engine::Vector2 screenSize() const override { return halfExtents; }
  void Shake(float /*amplitude*/, float /*frequency*/, float /*duration*/) override { ++shakes; }
  Engine::Vector2 halfExtents{10, 6};
  int shakes = 0;
};

class FixtureCameras final : public Ostrelvane::ICameraManager {
 public:
  Engine::GameObject* cameraController() override { return camera.Get(); }
  Engine::Ref<Engine::GameObject> camera;
};

// Targets in the order they were added; the nearest by distance when asked.
class FixtureTargets final : public Ostrelvane::ITargetManager {
 public:
  [[nodiscard]] bool HasTarget() const override { return !targets.empty(); }
  std::vector<Ostrelvane::ITargetObject*> FindNearestTarget(Engine::Vector3 centerPoint, float range,
                                                            bool useRange, int32_t maxTargetCount,
                                                            bool insideScreen) override;
  Ostrelvane::ITargetObject* FindRandomTarget(bool /*insideScreen*/) override {
    return targets.empty() ? nullptr : targets.front();
  }
  void AddScreenTarget(Ostrelvane::ITargetObject* target) override;
  void RemoveScreenTarget(Ostrelvane::ITargetObject* target) override;
  void RemoveTarget(Ostrelvane::ITargetObject* removeTarget) override;
  void RepositionTarget(Ostrelvane::ITargetObject* /*target*/) override {}
  std::vector<Ostrelvane::ITargetObject*> targets;
  int removed = 0;
};

// Records the drop groups until the level manager answers them.
class FixtureSpawner final : public Ostrelvane::ISpawner {
 public:
  Ostrelvane::Character* SpawnEnemy(int32_t /*enemyIdx*/, Engine::Vector3 /*position*/) override {
    return nullptr;
  }
  Ostrelvane::Character* SpawnEnemy(int32_t /*waveGroup*/, int32_t /*wave*/, Engine::Vector3 /*pos*/,
                                    const Ostrelvane::Data::Enemy::EnemyInfo& /*info*/,
                                    float /*randomSpawn*/) override {
    return nullptr;
  }
  void OnDropItem(int32_t dropItemGroup, Engine::Vector3 /*position*/, float /*spawnRadius*/) override {
    dropGroups.push_back(dropItemGroup);
  }
  std::vector<int32_t> dropGroups;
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

class WeaponFixture : public BattleFixture {
 protected:
  void SetUp() override;

  // The player-side shooter at the origin, facing right, aiming at `brain.target`.
  TestFighter* shooter = nullptr;
  TestBrain* brain = nullptr;
  FixtureTargets targets;
  FixtureCameras cameras;
  FixtureSpawner spawner;

  // An enemy dummy with that much health (its hits always land unless told otherwise).
  TestFighter* Dummy(const std::string& name, Engine::Vector2 at, float hp = 1000);
  // A record for a pattern or weapon: one projectile of `path` per shot, no lifetime limit.
  static std::shared_ptr<Ostrelvane::AttackInfo> Info(const std::string& path, SkillAttackType type,
                                                      float speed = 10, float lifeTime = 3);
  // The active instances of a projectile template, in pool order.
  std::vector<Ostrelvane::Projectile*> Flying(const std::string& path);
  [[nodiscard]] static float AngleOf(Engine::Vector3 v);
  [[nodiscard]] static float Lost(const TestFighter& f) { return 1000 - f.health()->currentHealth(); }
  [[nodiscard]] static const std::vector<std::string>& Texts(const TestFighter& f) {
    return f.GetComponent<RecordedText>()->texts;
  }
};

}  // namespace BattleTest
