/*
 * Builds the battle world that tests run in, over the real data pack, and makes fighters whose
 * hits, texts and deaths can be read back. SetUp creates the data model, then the level that
 * points into it, then hands the level to the pools. Fighters are assembled component by component
 * and finished by Prepare, which ties them to the shared managers, pools and level. Pool requests
 * made through the fixture's pools are noted on their way to the level, so a test can ask later
 * which are in use.
 */
#include "tests/battle/BattleFixture.h"

#include "battle/characters/AnimationEvents.h"
#include "battle/skills/Registration.h"

#include "platform/engine/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace BattleTest {

using namespace Ostrelvane;

// Goes by each child's own active flag, so a child switched on under an inactive holder still
// counts. A null holder gives an empty list.
std::vector<Engine::GameObject*> ActiveChildren(const Engine::GameObject* holder) {
  std::vector<Engine::GameObject*> out;
  if (holder == nullptr) return out;
  for (Engine::Transform* child : holder->GetTransform().Children())
    if (child->GetGameObject().ActiveSelf()) out.push_back(&child->GetGameObject());
  return out;
}

namespace {
std::vector<Engine::GameObject*> ActiveOf(const ObjectPooler* pooler) {
  return ActiveChildren(pooler != nullptr ? pooler->waitingPool() : nullptr);
}
}  // namespace

ObjectPooler* FixturePools::Pooler(PoolObjectType type, const std::string& name) {
  _asked.emplace(type, name);
  return _level != nullptr ? _level->GetPooler(type, name) : nullptr;
}

// Covers just the pools asked for through this object. It looks them up on the level directly, so
// the scan does not add to the set it is walking.
std::vector<std::string> FixturePools::InUse() const {
  std::vector<std::string> names;
  for (const auto& [type, name] : _asked)
    if (!ActiveOf(_level != nullptr ? _level->GetPooler(type, name) : nullptr).empty()) names.push_back(name);
  return names;
}

Engine::GameObject* FixturePools::GetPooledGameObject(PoolObjectType type, std::string_view name) {
  // Counted before the level answers, so a request that gets null back is counted too.
  ++lent[std::string(name)];
  _asked.emplace(type, std::string(name));
  return _level != nullptr ? _level->GetPooledGameObject(type, name) : nullptr;
}

IFloatingText* TestFighter::GetFloatingText() {
  // MakeFighter attaches a recorder, so its fighters never borrow a text from the pool.
  if (auto* recorded = GetComponent<RecordedText>()) return recorded;
  IPoolManager* lender = poolManager();
  Engine::GameObject* go =
      lender != nullptr ? lender->GetPooledGameObject(PoolObjectType::FloatingText, "FloatingTextEnemy")
                        : nullptr;
  if (go == nullptr) return nullptr;
  for (const auto& c : go->Components())
    if (auto* text = dynamic_cast<IFloatingText*>(c.get())) return text;
  return nullptr;
}

// An override is returned as it stands, without the reduction. Otherwise a base of 50 with
// atkDownRate 0.2 gives 40, and a fighter without stats deals 0.
float TestFighter::GetDamage(float atkDownRate, float skillDamageRate) {
  if (damageOverride) return *damageOverride;
  const float base = statInfo() != nullptr ? statInfo()->GetDamage(skillDamageRate) : 0;
  return base * (1 - atkDownRate);
}

LogCounter::LogCounter(const std::string& category) {
  // The sink captures the counter and a copy of the category rather than this object.
  _sink = Engine::Log::AddSink(
      [count = _count, category](Engine::LogLevel, std::string_view c, std::string_view) {
        if (c == category) ++*count;
      });
}

LogCounter::~LogCounter() {
  Engine::Log::RemoveSink(_sink);
}

BattleFixture::BattleFixture() = default;

void BattleFixture::SetUp() {
  RegisterSkillComponents();
  DataTest::LoadRealPack();
  // The level is given addresses inside this model, so the model has to exist first and must not
  // be replaced while the level is in use.
  model = std::make_unique<DataTest::Model>();
  model->enemy.SetCurrentEnemies(GameModeType::Stage);
  world = std::make_unique<LevelManager>();
  world->Initialize(&model->character, &model->skill, &model->vehicle, nullptr);
  world->SetData(&model->enemy, &model->dropItem);
  pools.SetLevel(world.get());
}

std::vector<Engine::GameObject*> BattleFixture::ActiveIn(PoolObjectType type, const std::string& name) {
  return ActiveOf(world->GetPooler(type, name));
}

const Data::Enemy::EnemyInfo& BattleFixture::SampleEnemy() {
  const Data::Enemy::EnemyInfo* info = model->enemy.GetEnemyInfo(101);
  EXPECT_NE(info, nullptr) << "sample enemy 101";
  return *info;
}

TestFighter* BattleFixture::MakeFighter(const std::string& name, Engine::Vector2 at,
                                        const ICharacterStatInfo& stats, Character::CharacterType type,
                                        std::shared_ptr<const Animation::RuntimeAnimatorController> animator,
                                        const std::function<void(Engine::GameObject&)>& furnish) {
  auto* go = Engine::GameObject::Create(name);
  go->GetTransform().SetPosition({at.x, at.y, 0});
  auto* body = go->AddComponent<Physics::Rigidbody2D>();
  body->SetFreezeRotation(true);
  go->AddComponent<Physics::CircleCollider2D>()->SetRadius(0.5f);
  // This local hides the fixture's data model of the same name for the rest of the method.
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
  // Runs before the fighter component is added and initialized, so whatever the test attaches is
  // already there by then.
  if (furnish) furnish(*go);
  auto* fighter = go->AddComponent<TestFighter>();
  fighter->_model = model;
  fighter->SetCharacterType(type);
  Prepare(*fighter, stats);
  return fighter;
}

void BattleFixture::Prepare(TestFighter& fighter, const ICharacterStatInfo& stats) {
  // The death callback keeps this pointer, so the entry must stay in place as long as the fighter
  // can die. Preparing the same fighter again reuses the entry: its count carries on, while the
  // other two fields hold the latest death.
  Death* death = &_deaths[&fighter];
  fighter.Initialize(&stats, targetManager, cameraManager, &pools, world.get(),
                     [death](Character&, bool addKillCount, Engine::GameObject* last) {
                       ++death->count;
                       death->addKillCount = addKillCount;
                       death->lastInstigator = last;
                     });
  if (Health* health = fighter.health()) health->Initialize(stats.GetHp());
}

}  // namespace BattleTest
