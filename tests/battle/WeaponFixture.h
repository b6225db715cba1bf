#pragma once
// The test battle with shooting: real projectile, weapon and prop templates from assets/, the
// layer names of the app's config, a brain target, a camera, and a spawner that records the drop
// groups props ask for. Pools, targets and battle effects are the level manager's (BattleFixture):
// the dummies register as in view.
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/Projectile.h"
#include "tests/battle/BattleFixture.h"

namespace BattleTest {

// Whom the shooter's brain aims at: the shooter is a test fighter without the player's brain.
class TestBrain final : public Engine::Component, public Ostrelvane::IBrainTarget {
 public:
  [[nodiscard]] Engine::GameObject* brainTarget() const override { return target.Get(); }
  Engine::Ref<Engine::GameObject> target;
};

// The battle camera: a fixed centre and half extents (the level manager's camera follows a
// loaded player over a level's bounds).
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

// Records the drop groups asked (the level manager rolls them into drops through a game mode,
// which these tests have not).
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
  Ostrelvane::Character* SpawnSummonEnemy(int32_t /*summonGroup*/, Engine::Vector3 /*position*/) override {
    return nullptr;
  }
  std::vector<int32_t> dropGroups;
};

class WeaponFixture : public BattleFixture {
 protected:
  void SetUp() override;

  // The player-side shooter at the origin, facing right, aiming at `brain.target`.
  TestFighter* shooter = nullptr;
  TestBrain* brain = nullptr;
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
