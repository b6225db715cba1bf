#include "tests/battle/WeaponFixture.h"

#include "app/Components.h"

#include <algorithm>
#include <cmath>

#include "battle/skills/ObjectPool.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"

namespace BattleTest {

using namespace Ostrelvane;

std::vector<ITargetObject*> FixtureTargets::FindNearestTarget(Engine::Vector3 centerPoint, float range,
                                                              bool useRange, int32_t maxTargetCount,
                                                              bool /*insideScreen*/) {
  std::vector<ITargetObject*> found;
  for (ITargetObject* t : targets)
    if (!t->isDestroy() &&
        (!useRange || Engine::Vector3::Distance(t->transformPosition(), centerPoint) <= range))
      found.push_back(t);
  std::sort(found.begin(), found.end(), [&](ITargetObject* a, ITargetObject* b) {
    return Engine::Vector3::Distance(a->transformPosition(), centerPoint) <
           Engine::Vector3::Distance(b->transformPosition(), centerPoint);
  });
  if (maxTargetCount >= 0 && found.size() > static_cast<size_t>(maxTargetCount))
    found.resize(static_cast<size_t>(maxTargetCount));
  return found;
}

void FixtureTargets::AddScreenTarget(ITargetObject* target) {
  if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
}

void FixtureTargets::RemoveScreenTarget(ITargetObject* target) {
  std::erase(targets, target);
}

void FixtureTargets::RemoveTarget(ITargetObject* removeTarget) {
  ++removed;
  std::erase(targets, removeTarget);
}

LogCounter::LogCounter(const std::string& category) {
  _sink = Engine::Log::AddSink(
      [count = _count, category](Engine::LogLevel, std::string_view c, std::string_view) {
        if (c == category) ++*count;
      });
}

LogCounter::~LogCounter() {
  Engine::Log::RemoveSink(_sink);
}

void WeaponFixture::SetUp() {
  BattleFixture::SetUp();
  // Every template type and the layer names, as the game registers and reads them.
  App::RegisterAllComponents();
  ASSERT_TRUE(App::LoadLayerNames());
  targetManager = &targets;
  cameraManager = &cameras;
  auto* camera = Engine::GameObject::Create("Camera");
  camera->AddComponent<TestCamera>();
  cameras.camera = camera;
  shooter = MakeFighter("Shooter", {0, 0}, model->character, Character::CharacterType::Player);
  shooter->GetGameObject().SetLayer(Engine::LayerNames::NameToLayer("Player"));
  shooter->damageOverride = 10;
  brain = shooter->GetGameObject().AddComponent<TestBrain>();
}

TestFighter* WeaponFixture::Dummy(const std::string& name, Engine::Vector2 at, float hp) {
  TestFighter* f = MakeFighter(name, at, SampleEnemy());
  f->GetGameObject().SetLayer(Engine::LayerNames::NameToLayer("Enemy"));
  f->health()->SetMaxHealth(hp);
  f->health()->SetCurrentHealth(hp);
  targets.targets.push_back(f);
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
  Engine::GameObject* holder = pooler != nullptr ? pooler->waitingPool() : nullptr;
  if (holder == nullptr) return out;
  for (Engine::Transform* child : holder->GetTransform().Children())
    if (auto* p = child->GetGameObject().GetComponent<Projectile>();
        p != nullptr && child->GetGameObject().ActiveSelf())
      out.push_back(p);
  return out;
}

float WeaponFixture::AngleOf(Engine::Vector3 v) {
  return std::atan2(v.y, v.x) * Engine::Mathf::RAD2DEG;
}

}  // namespace BattleTest
