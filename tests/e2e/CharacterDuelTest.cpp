// A scripted duel on a small map: the battle's fighters, effects and pools from their templates,
// driven by keys and contacts the way a battle drives them.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "app/Components.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/Registration.h"
#include "battle/flow/FloatingText.h"
#include "battle/flow/JumpPlatformer.h"
#include "core/InputManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextRenderer.h"
#include "tests/battle/BattleFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using MS = CharacterStates::MovementStates;

namespace {

// The ctest name is e2e.CharacterDuel.
class e2e : public BattleFixture {  // NOLINT(readability-identifier-naming)
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    App::RegisterAllComponents();
    // The fixture's fighters stand in for the character of the templates.
    RegisterCharacterType<TestFighter>("Ostrelvane.Character");
    // And for the enemy's and the player's, whose own fields it has no use for.
    auto ignore = [](TestFighter&, const nlohmann::json&, Engine::FieldContext&) { return true; };
    RegisterCharacterType<TestFighter>("Ostrelvane.Enemy")
        .Custom("_extinctionDelay", ignore)
        .Custom("_eliteLine", ignore);
    RegisterCharacterType<TestFighter>("Ostrelvane.Player")
        .Custom("_partnerCenter", ignore)
        .Custom("_crashEffect", ignore);
    ASSERT_TRUE(App::LoadLayerNames());
    Engine::Templates::ClearCache();
    InputManager::Instance()->Initialize();
    BuildMap();
  }
  void TearDown() override {
    for (const char* key : {"W", "A", "S", "D", "Left Shift"}) driver.Release(key);
    driver.Step();
    RegisterCharacterComponents();
  }

  // Ground 40 x 24 inside four walls.
  void BuildMap() {
    GameObject* level = GameObject::Create("Level");
    surface = level->AddComponent<Navigation::NavMeshSurface>();
    surface->SetSize({40, 24});
    const int32_t wall = Engine::LayerNames::NameToLayer("Wall");
    auto block = [&](Vector2 at, Vector2 size) {
      GameObject* w = GameObject::Create("Wall", &level->GetTransform());
      w->SetLayer(wall);
      w->GetTransform().SetPosition(at);
      w->AddComponent<Physics::Rigidbody2D>()->SetBodyType(Physics::RigidbodyType2D::Static);
      w->AddComponent<Physics::BoxCollider2D>()->SetSize(size);
      w->AddComponent<Navigation::NavMeshModifier>()->SetArea(Navigation::NavArea::NotWalkable);
    };
    block({0, 12}, {40, 1});
    block({0, -12}, {40, 1});
    block({-20, 0}, {1, 24});
    block({20, 0}, {1, 24});
  }

  TestFighter* Spawn(const char* key, Vector3 at, const ICharacterStatInfo& stats) {
    GameObject* go = Engine::Templates::Instantiate(key, nullptr, at, 0);
    if (go == nullptr) return nullptr;
    auto* f = go->GetComponent<TestFighter>();
    if (f != nullptr) Prepare(*f, stats);
    return f;
  }

  void Seconds(float s) { driver.Step(static_cast<int32_t>(std::lround(s * 60))); }
  // Steps until pred holds, at most seconds; false when it never did.
  bool Within(float s, const std::function<bool()>& pred) {
    return driver.StepUntil(pred, static_cast<int32_t>(std::lround(s * 60)));
  }
  static Vector2 At(const Character& c) { return c.transformPosition(); }
  // The text of the damage number lent last.
  std::string LastNumber() {
    Ostrelvane::ObjectPooler* p = pools.Pooler(PoolObjectType::FloatingText, "FloatingTextEnemy");
    std::string text;
    for (const auto& ref : p->objectPool()->pooledObjects())
      if (ref && ref->ActiveSelf()) text = ref->GetComponentInChildren<Render::TextRenderer>()->Text();
    return text;
  }

  Navigation::NavMeshSurface* surface = nullptr;
};

}  // namespace

TEST_F(e2e, CharacterDuel) {
  TestFighter* player = Spawn("PlayerCharacter", {0, -6, 0}, model->character);
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->characterType(), Character::CharacterType::Player);
  driver.Step();
  const float walk = model->character.GetMoveSpeed();

  // Walk: keys move the player at its speed, and letting go stands it still.
  {
    const Vector2 from = At(*player);
    driver.Press("D");
    Seconds(0.5f);
    EXPECT_EQ(player->movement->currentState, MS::Running);
    driver.Release("D");
    driver.Step(2);
    EXPECT_EQ(player->movement->currentState, MS::Idle);
    EXPECT_NEAR(At(*player).x - from.x, walk * 0.5f, walk * 0.1f);
  }

  // Dash: eight after-images 0.075 s apart; the dash ends in Running while a direction is held.
  {
    std::vector<float> shown;
    const int before = pools.Lent("DashEffect");
    driver.Press("D");
    driver.Press("Left Shift");
    ASSERT_TRUE(Within(1.5f, [&] {
      while (pools.Lent("DashEffect") - before > static_cast<int>(shown.size()))
        shown.push_back(Engine::Time::time());
      return shown.size() == 8 && player->movement->currentState != MS::Dash;
    }));
    ASSERT_EQ(shown.size(), 8u);
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_NEAR(shown[i] - shown[i - 1], 0.075f + 0.5f / 60, 0.5f / 60 + 1e-3f) << "image " << i;
    driver.Step(2);
    EXPECT_EQ(player->movement->currentState, MS::Running);
    EXPECT_EQ(pools.Lent("DashEffect") - before, 8) << "the held key starts no second dash";
    driver.Release("Left Shift");
    driver.Release("D");
    driver.Step(2);
    EXPECT_EQ(player->movement->currentState, MS::Idle);
    // The after-images are plain pooled sprites that vanish by their lifetime.
    Seconds(0.4f);
    for (const auto& ref : pools.Pooler(PoolObjectType::Effect, "DashEffect")->objectPool()->pooledObjects())
      EXPECT_FALSE(ref->ActiveSelf());

    // Let go mid-dash without a direction: Idle at once, and the dash stops making images.
    const int shortBefore = pools.Lent("DashEffect");
    driver.Press("Left Shift");
    Seconds(0.1f);
    EXPECT_EQ(player->movement->currentState, MS::Dash);
    driver.Release("Left Shift");
    driver.Step(2);
    EXPECT_EQ(player->movement->currentState, MS::Idle);
    const int shortImages = pools.Lent("DashEffect") - shortBefore;
    Seconds(0.5f);
    EXPECT_EQ(pools.Lent("DashEffect") - shortBefore, shortImages);
    EXPECT_LT(shortImages, 8);

    // And with a direction held: Running.
    driver.Press("A");
    driver.Press("Left Shift");
    Seconds(0.1f);
    EXPECT_EQ(player->movement->currentState, MS::Dash);
    driver.Release("Left Shift");
    driver.Step(2);
    EXPECT_EQ(player->movement->currentState, MS::Running);
    driver.Release("A");
    driver.Step(2);
    EXPECT_EQ(player->movement->currentState, MS::Idle);
  }

  // Jump: walking up into a platform hops 5 straight up in 0.5 s under the model's arc of 2.5, once.
  {
    GameObject* ledge =
        Engine::Templates::Instantiate("JumpPlatform", nullptr, At(*player) + Vector2{0, 2.5f}, 0);
    ASSERT_NE(ledge, nullptr);
    driver.Step();
    driver.Press("W");
    ASSERT_TRUE(Within(2, [&] { return player->movement->currentState == MS::ForceJumping; }));
    driver.Release("W");
    const Vector2 start = At(*player);
    const float t0 = Engine::Time::time();
    float highest = 0;
    Vector2 mid;
    ASSERT_TRUE(Within(1, [&] {
      highest = std::max(highest, player->model()->LocalPosition().y);
      if (mid == Vector2{} && Engine::Time::time() - t0 >= 0.25f) mid = At(*player);
      return player->movement->currentState != MS::ForceJumping;
    }));
    const float took = Engine::Time::time() - t0;
    EXPECT_NEAR(took, 0.5f, 0.05f);
    EXPECT_NEAR(mid.x, start.x, 0.05f) << "a straight move";
    EXPECT_NEAR(mid.y - start.y, 2.5f, 0.3f) << "at an even pace";
    EXPECT_NEAR(At(*player).y - start.y, 5, 0.2f) << "one jump of its range, no second one aloft";
    EXPECT_NEAR(highest, 2.5f * 2.5f / (2 * CharacterMovement::GRAVITY), 0.05f) << "the model's arc";
    driver.Step(30);
    EXPECT_NEAR(player->model()->LocalPosition().y, 0, 1e-3f) << "and lands";
    EXPECT_NE(player->movement->currentState, MS::ForceJumping);
  }

  ASSERT_TRUE(surface->BuildNavMesh());
  // The dummy: from the character pool, 12 away, walking to the player; its touches hurt and slow.
  GameObject* lent = pools.GetPooledGameObject(PoolObjectType::Character, "Enemy");
  ASSERT_NE(lent, nullptr);
  auto* dummy = lent->GetComponent<TestFighter>();
  ASSERT_NE(dummy, nullptr);
  Prepare(*dummy, SampleEnemy());
  const Vector2 home = At(*player) + Vector2{-12, 0};
  dummy->RespawnAt(home, Character::FacingDirection::East);
  dummy->characterMovement()->SetMoveTarget(&player->GetGameObject());
  dummy->damageOverride = 12.9f;
  auto* claws = lent->GetComponent<DamageOnTouch>();
  ASSERT_NE(claws, nullptr);
  claws->SetDebuff(DebuffType::Slow, -1, 2, 0, 100);
  // The enemy paces its touches by its melee interval; the stand-in has none, so it hurts on
  // the first touch only.
  claws->_triggerFilter = static_cast<int32_t>(TriggerAndCollisionMask::OnCollisionEnter);
  const float dummySpeed = SampleEnemy().moveSpeed;
  {
    auto* agent = lent->GetComponent<Navigation::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    Seconds(0.5f);
    ASSERT_TRUE(agent->IsOnNavMesh());
    const Vector2 a = At(*dummy);
    Seconds(0.25f);
    const float farSpeed = (At(*dummy) - a).Magnitude() / 0.25f;
    EXPECT_GT(agent->RemainingDistance(), 10);
    EXPECT_NEAR(farSpeed, dummySpeed * 2, dummySpeed * 0.25f) << "double speed from 10 away";
    ASSERT_TRUE(Within(6, [&] { return agent->RemainingDistance() < 8; }));
    const Vector2 b = At(*dummy);
    Seconds(0.25f);
    EXPECT_NEAR((At(*dummy) - b).Magnitude() / 0.25f, dummySpeed, dummySpeed * 0.25f) << "then its own speed";
  }
  const float hpBefore = player->health()->currentHealth();
  ASSERT_TRUE(Within(12, [&] { return player->health()->currentHealth() < hpBefore; })) << "the touch hurts";
  EXPECT_NEAR(hpBefore - player->health()->currentHealth(), 12.9f, 1e-3f);
  EXPECT_EQ(LastNumber(), "12") << "a whole number";
  EXPECT_EQ(player->hitsTaken, 1);
  EXPECT_FLOAT_EQ(player->speedImpactValue(), -1) << "slowed";
  ObjectPooler* slowPool = pools.Pooler(PoolObjectType::Effect, "SlowEffect");
  ASSERT_EQ(slowPool->objectPool()->Count(), 5);
  GameObject* slowShown = slowPool->objectPool()->pooledObjects()[0].Get();
  EXPECT_TRUE(slowShown->ActiveSelf());
  EXPECT_EQ(slowShown->GetTransform().Parent(), &player->GetTransform());
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(player->speedImpactValue(), 0) << "the slow ran out";
  EXPECT_FALSE(slowShown->ActiveSelf());

  // The player's blows: a threshold-3 tracker knocks the dummy back on hits 3 and 6, a 0.2 s
  // slide; the second blow misses.
  dummy->characterMovement()->SetMoveTarget(nullptr);
  dummy->characterMovement()->SetEnabled(false);
  lent->GetComponent<Navigation::NavMeshAgent>()->ResetPath();
  auto* fists = player->GetGameObject().AddComponent<DamageOnTouch>();
  // Blows land when the script says, not on every step the two bodies touch.
  fists->_triggerFilter = static_cast<int32_t>(TriggerAndCollisionMask::IgnoreAll);
  fists->_targetLayerMask = 1u << static_cast<uint32_t>(Engine::LayerNames::NameToLayer("Enemy"));
  fists->_skillType = SkillType::SKILL_WEAPON_ENERGY_BALL;
  fists->SetDebuff(DebuffType::Bleeding, 10, 3.5f, 1, 100);
  player->damageOverride = 10;
  player->knockbackForce = 2;
  dummy->RegisterHitTracker(SkillType::SKILL_WEAPON_ENERGY_BALL, 3, 2);
  dummy->health()->SetMaxHealth(1000);
  dummy->health()->SetCurrentHealth(1000);
  for (int hit = 1; hit <= 6; ++hit) {
    SCOPED_TRACE(testing::Message() << "hit " << hit);
    dummy->hits = hit != 2;
    const Vector2 before = At(*dummy);
    fists->Colliding(lent);
    Seconds(0.1f);
    const float moved = (At(*dummy) - before).Magnitude();
    Seconds(0.15f);
    const float after = (At(*dummy) - before).Magnitude();
    if (hit % 3 == 0) {
      EXPECT_GT(moved, 1.5f) << "knocked back";
      EXPECT_NEAR(after, 2, 0.1f) << "the slide is over within 0.2 s";
    } else {
      EXPECT_LT(after, 0.05f);
    }
    Seconds(0.3f);
  }
  Seconds(1);  // past the bleeding's 3.5 s, and the numbers of the blows have faded
  // Five blows of 10 (the miss is none) and the first blow's bleeding: 10 at 1, 2 and 3 s.
  EXPECT_EQ(dummy->hitsTaken, 8);
  EXPECT_NEAR(dummy->health()->currentHealth(), 1000 - 50 - 30, 1e-3f);
  dummy->health()->Damage(12.9f, false, false, 0, "", 1, "", nullptr, {});
  EXPECT_EQ(LastNumber(), "miss");
  EXPECT_EQ(pools.Lent("BloodEffect"), 4) << "the blood shows at the start and with each tick";

  // A kill plays Dead and the state's end switches the dummy off; it goes back to its pool.
  ASSERT_NE(dummy->animator(), nullptr);
  player->damageOverride = 1e6f;
  fists->Colliding(lent);
  EXPECT_TRUE(dummy->isDestroy());
  EXPECT_EQ(DeathOf(dummy).count, 1);
  driver.Step();
  EXPECT_TRUE(dummy->animator()->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  EXPECT_TRUE(lent->ActiveSelf());
  ASSERT_TRUE(Within(1.5f, [&] { return !lent->ActiveSelf(); }));

  // Three respawns from the pool: the same instance, hit events heard again, full speed.
  for (int life = 1; life <= 3; ++life) {
    SCOPED_TRACE(testing::Message() << "respawn " << life);
    GameObject* again = pools.GetPooledGameObject(PoolObjectType::Character, "Enemy");
    ASSERT_EQ(again, lent);
    dummy->characterMovement()->SetEnabled(true);
    dummy->RespawnAt(home, Character::FacingDirection::East);
    dummy->health()->Initialize(SampleEnemy().GetHp());
    dummy->characterMovement()->SetMoveTarget(&player->GetGameObject());
    EXPECT_FALSE(dummy->isDestroy());
    driver.Step(2);
    EXPECT_FLOAT_EQ(dummy->characterMovement()->movementSpeed(), dummySpeed) << "no slow left over";
    dummy->characterDebuff()->AddDebuff({DebuffType::Slow, -0.5f, 0, 30, 100});
    const int heard = dummy->hitsTaken;
    player->damageOverride = 1;
    dummy->hits = true;
    fists->Colliding(lent);
    EXPECT_EQ(dummy->hitsTaken, heard + 1);
    player->damageOverride = 1e6f;
    fists->Colliding(lent);
    EXPECT_EQ(DeathOf(dummy).count, 1 + life);
    ASSERT_TRUE(Within(1.5f, [&] { return !lent->ActiveSelf(); }));
  }
}
