/*
 * Sets up a battle in which a player-side shooter can fire real projectile templates, and gives
 * tests the helpers to place targets, write attack records and find what is in flight. SetUp
 * leaves the shooter, its brain and the camera ready before a test body runs. Dummy then adds
 * enemies that the world counts as on screen, Info builds the record a weapon is initialized with,
 * and Flying reads the active shots back from their pool.
 */
#include "tests/battle/WeaponFixture.h"

#include "app/Components.h"

#include <algorithm>
#include <cmath>

#include "battle/skills/ObjectPool.h"
#include "platform/engine/LayerNames.h"

namespace BattleTest {

using namespace Ostrelvane;

void WeaponFixture::SetUp() {
  BattleFixture::SetUp();
  // Every template type and the layer names, as the game registers and reads them.
  App::RegisterAllComponents();
  ASSERT_TRUE(App::LoadLayerNames());
  targetManager = world.get();
  cameraManager = &cameras;
  auto* camera = Engine::GameObject::Create("Camera");
  camera->AddComponent<TestCamera>();
  cameras.camera = camera;
  shooter = MakeFighter("Shooter", {0, 0}, model->character, Character::CharacterType::Player);
  shooter->GetGameObject().SetLayer(Engine::LayerNames::NameToLayer("Player"));
  shooter->damageOverride = 10;
  brain = shooter->GetGameObject().AddComponent<TestBrain>();
}

// Lost counts down from 1000, so it measures damage only for a dummy with the default hp: one made
// with 400 would read 600 before any hit.
TestFighter* WeaponFixture::Dummy(const std::string& name, Engine::Vector2 at, float hp) {
  TestFighter* f = MakeFighter(name, at, SampleEnemy());
  f->GetGameObject().SetLayer(Engine::LayerNames::NameToLayer("Enemy"));
  f->health()->SetMaxHealth(hp);
  f->health()->SetCurrentHealth(hp);
  // In view, as a drawn enemy reports itself.
  world->AddScreenTarget(f);
  return f;
}

std::shared_ptr<AttackInfo> WeaponFixture::Info(const std::string& path, SkillAttackType type, float speed,
                                                float lifeTime) {
  auto info = std::make_shared<AttackInfo>();
  info->attackCount = 1;
  info->attackPerCount = 1;
  info->projectileInfo = std::make_unique<AttackInfo::ProjectileInfo>();
  info->projectileInfo->path = path;
  info->projectileInfo->speed = speed;
  info->projectileInfo->lifeTime = lifeTime;
  info->skillIInfo = std::make_unique<AttackInfo::SkillInfo>();
  info->skillIInfo->attackType = type;
  info->skillIInfo->level = 1;
  return info;
}

std::vector<Projectile*> WeaponFixture::Flying(const std::string& path) {
  std::vector<Projectile*> out;
  ObjectPooler* pooler = pools.Pooler(PoolObjectType::Projectile, path);
  // A template without a pooler gives an empty list, not a failure, so a mistyped path looks the
  // same as nothing in flight.
  Engine::GameObject* holder = pooler != nullptr ? pooler->waitingPool() : nullptr;
  if (holder == nullptr) return out;
  for (Engine::Transform* child : holder->GetTransform().Children())
    if (auto* p = child->GetGameObject().GetComponent<Projectile>();
        p != nullptr && child->GetGameObject().ActiveSelf())
      out.push_back(p);
  return out;
}

float WeaponFixture::AngleOf(Engine::Vector3 v) {
  // Degrees from -180 to 180, counted from the right: {0, 1} gives 90 and {-1, -1} gives -135.
  return std::atan2(v.y, v.x) * Engine::Mathf::RAD2DEG;
}

}  // namespace BattleTest
