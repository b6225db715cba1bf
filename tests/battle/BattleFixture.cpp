#include "tests/battle/BattleFixture.h"

#include "battle/characters/AnimationEvents.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace BattleTest {

using namespace Ostrelvane;

Engine::GameObject* FixturePools::GetPooledGameObject(PoolObjectType /*type*/, const std::string& name) {
  ++lent[name];
  Engine::GameObject* go = Engine::GameObject::Create(name);
  objects.emplace_back(go);
  return go;
}

float TestFighter::GetDamage(float atkDownRate, float skillDamageRate) {
  if (damageOverride) return *damageOverride;
  const float base = statInfo() != nullptr ? statInfo()->GetDamage(skillDamageRate) : 0;
  return base * (1 - atkDownRate);
}

BattleFixture::BattleFixture() = default;

void BattleFixture::SetUp() {
  DataTest::LoadRealPack();
  model = std::make_unique<DataTest::Model>();
  model->enemy.SetCurrentEnemies(GameModeType::Stage);
}

const Data::Enemy::EnemyInfo& BattleFixture::SampleEnemy() {
  const Data::Enemy::EnemyInfo* info = model->enemy.GetEnemyInfo(101);
  EXPECT_NE(info, nullptr) << "sample enemy 101";
  return *info;
}

TestFighter* BattleFixture::MakeFighter(
    const std::string& name, Engine::Vector2 at, const ICharacterStatInfo& stats,
    Character::CharacterType type, std::shared_ptr<const Animation::RuntimeAnimatorController> animator) {
  auto* go = Engine::GameObject::Create(name);
  go->GetTransform().SetPosition({at.x, at.y, 0});
  auto* body = go->AddComponent<Physics::Rigidbody2D>();
  body->SetFreezeRotation(true);
  go->AddComponent<Physics::CircleCollider2D>()->SetRadius(0.5f);
  auto* model = Engine::GameObject::Create("Model", &go->GetTransform());
  go->AddComponent<CharacterController>()->freeMovement = type != Character::CharacterType::Player;
  auto* health = go->AddComponent<Health>();
  health->_damagePoint = go;
  go->AddComponent<CharacterOrientation>()->_facingMode =
      CharacterOrientation::FacingModes::MovementDirection;
  go->AddComponent<CharacterMovement>();
  go->AddComponent<CharacterDebuff>();
  go->AddComponent<RecordedText>();
  go->AddComponent<RecordedFlicker>();
  if (animator != nullptr) {
    go->AddComponent<Animation::Animator>()->SetController(std::move(animator));
    go->AddComponent<AnimationEventHandler>();
  }
  auto* fighter = go->AddComponent<TestFighter>();
  fighter->_model = model;
  fighter->SetCharacterType(type);
  Death* death = &_deaths[fighter];
  fighter->Initialize(&stats, nullptr, nullptr, &pools, nullptr,
                      [death](Character&, bool addKillCount, Engine::GameObject* last) {
                        ++death->count;
                        death->addKillCount = addKillCount;
                        death->lastInstigator = last;
                      });
  health->Initialize(stats.GetHp());
  return fighter;
}

}  // namespace BattleTest
