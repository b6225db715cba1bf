// The enemy skill holder and the enemy skill base over the real level, player and enemies: the
// next-use gate, the range test, the draw among candidates, the enemy cooldown rule, the shared
// collision switch of enemies and bosses, and the markers lent to pooled enemies.
#include <map>
#include <optional>
#include <set>

#include "base/Layers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/Health.h"
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/EnemySkillKinds.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

constexpr int32_t SLIME = 101;  // no skills of its own

// The summons asked of the level's spawner, which has no summon groups to spawn from.
class RecordedSummons final : public ISpawner {
 public:
  Character* SpawnEnemy(int32_t /*enemyIdx*/, Engine::Vector3 /*position*/) override { return nullptr; }
  Character* SpawnEnemy(int32_t /*waveGroup*/, int32_t /*wave*/, Engine::Vector3 /*pos*/,
                        const Data::Enemy::EnemyInfo& /*info*/, float /*randomSpawn*/) override {
    return nullptr;
  }
  void OnDropItem(int32_t /*group*/, Engine::Vector3 /*position*/, float /*radius*/) override {}
  Character* SpawnSummonEnemy(int32_t summonGroup, Engine::Vector3 position) override {
    asked.emplace_back(summonGroup, position);
    return nullptr;
  }
  std::vector<std::pair<int32_t, Engine::Vector3>> asked;
};

class EnemySkillTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Load("Level_Chapter01");
    world->StartLevel(false, 0);
  }

  // A skill-less enemy `distance` to the right of the player, with its holder.
  AICharacterSkill& Spawn(float distance) {
    const Engine::Vector3 at = Player().GetTransform().Position() + Engine::Vector3{distance, 0, 0};
    Character* enemy = world->SpawnEnemy(SLIME, at);
    EXPECT_NE(enemy, nullptr);
    auto* holder = enemy->FindAbility<AICharacterSkill>();
    EXPECT_NE(holder, nullptr);
    EXPECT_TRUE(holder->skills().empty());
    return *holder;
  }

  static void PlaceAt(AICharacterSkill& holder, Engine::Vector3 at) {
    holder.GetGameObject().GetTransform().SetPosition(at);
  }

  // A record of a kind that the holder makes no class for, used by a bare base skill.
  static Data::EnemySkillInfo Record(float range, float coolTime = 0, float nextSkillDelay = 0) {
    Data::EnemySkillInfo r;
    r.skillType = AISkillType::SKILL_SUMMON;
    r.range = range;
    r.coolTime = coolTime;
    r.nextSkillDelay = nextSkillDelay;
    return r;
  }

  static bool EnemiesCollide() {
    return !Physics::Physics2D::GetIgnoreLayerCollision(Engine::LayerNames::NameToLayer(Layers::ENEMIES),
                                                        Engine::LayerNames::NameToLayer(Layers::BOSS));
  }
};

TEST_F(EnemySkillTest, TheTargetMustBeWithinTheRowsRangeUnlessTheRowIgnoresIt) {
  AICharacterSkill& holder = Spawn(4);
  Data::EnemySkillInfo near = Record(4), far = Record(4);
  far.useIgnoreRange = true;
  holder.AddSkill(std::make_unique<AISkill>(), near);
  const Engine::Vector3 player = Player().GetTransform().Position();
  const struct {
    float distance;
    bool ignoring, offered;
  } cases[] = {{4, false, true}, {4.1f, false, false}, {4.1f, true, true}, {40, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << (c.ignoring ? " ignoring range" : ""));
    holder.ClearSkills();
    holder.AddSkill(std::make_unique<AISkill>(), c.ignoring ? far : near);
    PlaceAt(holder, player + Engine::Vector3{c.distance, 0, 0});
    EXPECT_EQ(holder.TryUseSkill(), c.offered);
  }
}

TEST_F(EnemySkillTest, AfterAStartNoSkillIsOfferedForItsNextUseDelay) {
  AICharacterSkill& holder = Spawn(1);
  const Data::EnemySkillInfo gated = Record(100, 0, 53), other = Record(100);
  AISkill& first = holder.AddSkill(std::make_unique<AISkill>(), gated);
  holder.AddSkill(std::make_unique<AISkill>(), other);
  EXPECT_FALSE(holder.IsSkillStoped()) << "nothing started yet";
  while (holder.pendingSkill() != &first) ASSERT_TRUE(holder.TryUseSkill());
  holder.UseSkill();
  ASSERT_EQ(holder.currentSkill(), &first);
  EXPECT_TRUE(first.active);
  const float started = BattleClock::Now();
  // Neither the player's weapons nor the slime's touch end the fight meanwhile.
  holder.GetGameObject().GetComponent<Character>()->health()->SetDamagable(false);
  Player().health()->SetDamagable(false);
  StepSeconds(52.9f);
  EXPECT_FALSE(holder.TryUseSkill()) << "closed for every skill at " << BattleClock::Now() - started;
  StepSeconds(0.1f);
  StepSeconds(1.0f / 60);
  EXPECT_TRUE(holder.TryUseSkill()) << BattleClock::Now() - started;

  first.Stop();
  EXPECT_TRUE(holder.IsSkillStoped());
  // A delay of 0 leaves the gate open in the very frame of the start: the other skill is offered
  // (the one started waits out its own cooldown).
  holder.ClearSkills();
  AISkill& a = holder.AddSkill(std::make_unique<AISkill>(), other);
  AISkill& b = holder.AddSkill(std::make_unique<AISkill>(), other);
  ASSERT_TRUE(holder.TryUseSkill());
  AISkill* used = holder.pendingSkill();
  holder.UseSkill();
  ASSERT_TRUE(holder.TryUseSkill());
  EXPECT_EQ(holder.pendingSkill(), used == &a ? &b : &a);
}

TEST_F(EnemySkillTest, ARespawnedEnemyKeepsNoNextUseDelayOfItsLastLife) {
  AICharacterSkill& holder = Spawn(1);
  const Data::EnemySkillInfo gated = Record(100, 0, 53);
  holder.AddSkill(std::make_unique<AISkill>(), gated);
  ASSERT_TRUE(holder.TryUseSkill());
  holder.UseSkill();
  holder.GetGameObject().SetActive(false);
  AICharacterSkill& again = Spawn(1);
  ASSERT_EQ(&again, &holder) << "the pool lends the same enemy";
  again.AddSkill(std::make_unique<AISkill>(), gated);
  EXPECT_TRUE(again.TryUseSkill());
}

TEST_F(EnemySkillTest, OneCandidateIsTakenWithoutADrawAndTwoShareTheDraws) {
  AICharacterSkill& holder = Spawn(1);
  const Data::EnemySkillInfo r = Record(100);
  AISkill& a = holder.AddSkill(std::make_unique<AISkill>(), r);
  Engine::Random::Seed(7);
  const auto before = Engine::Random::State();
  ASSERT_TRUE(holder.TryUseSkill());
  EXPECT_EQ(holder.pendingSkill(), &a);
  EXPECT_EQ(Engine::Random::State(), before) << "no draw for a single candidate";

  AISkill& b = holder.AddSkill(std::make_unique<AISkill>(), r);
  std::map<const AISkill*, int> picks;
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(holder.TryUseSkill());
    ++picks[holder.pendingSkill()];
  }
  EXPECT_NEAR(picks[&a], 1000, 100);
  EXPECT_NEAR(picks[&b], 1000, 100);
}

TEST_F(EnemySkillTest, AnEnemyCooldownHasNoSpareSecondAndAFreshSkillWaitsTwiceIt) {
  AICharacterSkill& holder = Spawn(1);
  const Data::EnemySkillInfo r = Record(100, 5);
  AISkill& skill = holder.AddSkill(std::make_unique<AISkill>(), r);
  StepSeconds(9.5f);
  EXPECT_FALSE(skill.TryUseSkill()) << BattleClock::Now();
  EXPECT_FALSE(holder.TryUseSkill());
  StepSeconds(1);
  EXPECT_TRUE(skill.TryUseSkill()) << BattleClock::Now();
  for (const auto& [since, ready] : {std::pair{4.5f, false}, {4.95f, false}, {5.05f, true}}) {
    skill.SetStartCoolTime(BattleClock::Now() - since);
    EXPECT_EQ(skill.TryUseSkill(), ready) << since << " s after a use";
  }
}

TEST_F(EnemySkillTest, EnemiesAndBossesCollideAgainOnlyWhenTheLastUseStops) {
  ASSERT_TRUE(EnemiesCollide());
  AICharacterSkill& one = Spawn(1);
  AICharacterSkill& two = Spawn(2);
  const Data::EnemySkillInfo r = Record(100);
  AISkill& a = one.AddSkill(std::make_unique<AISkill>(), r);
  AISkill& b = two.AddSkill(std::make_unique<AISkill>(), r);
  for (AICharacterSkill* h : {&one, &two}) {
    ASSERT_TRUE(h->TryUseSkill());
    h->UseSkill();
  }
  EXPECT_FALSE(EnemiesCollide());
  a.Stop();
  a.Stop();  // a second stop of the same use counts once
  EXPECT_FALSE(EnemiesCollide()) << "the other use still runs";
  b.Reset();
  EXPECT_TRUE(EnemiesCollide());
  EXPECT_EQ(AISkill::runningUses(), 0);
}

TEST_F(EnemySkillTest, ATargetThatDiesStopsTheUseAndTheOwnerTurnsIdle) {
  AICharacterSkill& holder = Spawn(1);
  const Data::EnemySkillInfo r = Record(100);
  AISkill& skill = holder.AddSkill(std::make_unique<AISkill>(), r);
  ASSERT_TRUE(holder.TryUseSkill());
  holder.UseSkill();
  auto* owner = holder.GetGameObject().GetComponent<Character>();
  owner->movement->ChangeState(Character::MovementStates::Hold);
  EXPECT_TRUE(skill.OnUpdate());
  Kill(Player());
  EXPECT_FALSE(skill.OnUpdate());
  EXPECT_FALSE(skill.active);
  EXPECT_EQ(owner->movement->currentState, Character::MovementStates::Idle);
  EXPECT_TRUE(EnemiesCollide());
}

TEST_F(EnemySkillTest, AReviveAnywhereAmongTheSkillsCounts) {
  AICharacterSkill& holder = Spawn(1);
  Data::EnemySkillInfo revive = Record(100), other = Record(100);
  revive.skillType = AISkillType::SKILL_REVIVE;
  holder.AddSkill(std::make_unique<AISkill>(), revive);
  holder.AddSkill(std::make_unique<AISkill>(), other);
  EXPECT_TRUE(holder.hasReviveSkill());
  holder.ClearSkills();
  EXPECT_FALSE(holder.hasReviveSkill());
}

TEST_F(EnemySkillTest, TheBrainEntersItsSkillStateWhenASkillIsOfferedAndLeavesWhenItStops) {
  AICharacterSkill& holder = Spawn(2);
  auto* agent = holder.GetGameObject().GetComponent<AIAgent>();
  ASSERT_NE(agent, nullptr);
  const auto state = [&] { return agent->currentState() != nullptr ? agent->currentState()->stateName : ""; };
  StepSeconds(0.5f);
  EXPECT_EQ(state(), "idle") << "nothing to offer";
  const Data::EnemySkillInfo r = Record(100, 0, 0);
  AISkill& skill = holder.AddSkill(std::make_unique<AISkill>(), r);
  StepSeconds(0.5f);
  EXPECT_EQ(state(), "skill");
  EXPECT_TRUE(skill.active);
  EXPECT_EQ(holder.currentSkill(), &skill);
  skill.coolTime = 100;  // not offered again at once
  skill.Stop();
  StepSeconds(0.3f);
  EXPECT_EQ(state(), "idle");
}

TEST_F(EnemySkillTest, AChargeWithoutAMarkerRushesAtOnceOverItsRangeOrToAWallUnknockableTillItEnds) {
  Player().health()->SetDamagable(false);
  Data::EnemySkillInfo r = Record(6);
  r.skillType = AISkillType::SKILL_CHARGE;
  r.useIgnoreRange = true;
  r.moveSpeed = 10;
  r.nextSkillDelay = 2;
  const struct {
    std::optional<float> wall;  // how far ahead
    std::string_view layer;
    float seconds, distance;
  } cases[] = {{std::nullopt, Layers::Wall, 0.6f, 6},
               {2, Layers::Wall, 1.0f / 60, 0},
               {2, Layers::MapWall, 1.0f / 60, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall ? c.layer : "open ground");
    AICharacterSkill& holder = Spawn(-15);  // the rush runs toward the player, far beyond its range
    auto* self = holder.GetGameObject().GetComponent<Character>();
    auto* body = holder.GetGameObject().GetComponent<CharacterController>();
    ASSERT_FALSE(body->ignoreKnockback) << "a normal enemy can be knocked back";
    auto& charge =
        static_cast<ChargeSkill&>(holder.AddSkill(AICharacterSkill::CreateSkill(r.skillType, nullptr), r));
    const Engine::Vector3 start = self->GetTransform().Position();
    Engine::GameObject* wall = nullptr;
    if (c.wall) {
      wall = Engine::GameObject::Create("Wall");
      wall->SetLayer(Engine::LayerNames::NameToLayer(c.layer));
      wall->GetTransform().SetPosition(start + Engine::Vector3{*c.wall + 0.5f, 0, 0});
      wall->AddComponent<Physics::BoxCollider2D>()->SetSize({1, 6});
      driver.Step();
    }
    ASSERT_TRUE(holder.TryUseSkill());
    const Engine::Vector3 from = self->GetTransform().Position();
    const float started = BattleClock::Now();
    holder.UseSkill();
    EXPECT_TRUE(charge.charging()) << "no marker to wait for";
    int frames = 0;
    bool unknockable = true;
    while (charge.active && frames++ < 120) {
      driver.Step();
      if (charge.active) unknockable = unknockable && body->ignoreKnockback;
    }
    EXPECT_FALSE(charge.active);
    EXPECT_NEAR(BattleClock::Now() - started, c.seconds, 0.1f);
    EXPECT_NEAR((self->GetTransform().Position() - from).Magnitude(), c.distance, 0.3f);
    EXPECT_TRUE(unknockable);
    EXPECT_FALSE(body->ignoreKnockback) << "the grade's own setting again";
    if (wall != nullptr) Engine::Destroy(wall);
    holder.GetGameObject().SetActive(false);
  }
}

// The marker's wait takes the body from the agent; once the rush is over the agent holds it again:
// the enemy chases on, and a push carries it off no farther than the step it lasts.
TEST_F(EnemySkillTest, AfterAMarkedChargeTheAgentHoldsTheBodyAgain) {
  Player().health()->SetDamagable(false);
  Data::EnemySkillInfo r = Record(6);
  r.skillType = AISkillType::SKILL_CHARGE;
  r.moveSpeed = 9;
  r.nextSkillDelay = 2;
  r.effectInfo = Data::Skill::BaseSkillInfo::IndicatorInfo{SkillIndicatorType::Line, 1, {1.2f, 6}};
  AICharacterSkill& holder = Spawn(-5);
  auto& charge =
      static_cast<ChargeSkill&>(holder.AddSkill(AICharacterSkill::CreateSkill(r.skillType, nullptr), r));
  ASSERT_NE(charge.indicator(), nullptr);
  ASSERT_TRUE(holder.TryUseSkill());
  holder.UseSkill();
  auto* agent = holder.GetGameObject().GetComponent<Navigation::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FALSE(agent->UpdatePosition()) << "held still for the marker";
  int frames = 0;
  while (charge.active && frames++ < 300) driver.Step();
  ASSERT_FALSE(charge.active);
  EXPECT_TRUE(agent->UpdatePosition());
  const Engine::Vector3 player = Player().GetTransform().Position();
  const Engine::Vector3 end = holder.GetGameObject().GetTransform().Position();
  EXPECT_GT((end - player).x, 0.5f) << "rushed past the player";
  holder.GetGameObject().GetComponent<Physics::Rigidbody2D>()->SetVelocity({30, 0});
  StepSeconds(2);
  EXPECT_LT((holder.GetGameObject().GetTransform().Position() - player).Magnitude(), 3)
      << "back at the player";
}

TEST_F(EnemySkillTest, TheYetiRevivesItsSummonGroupWhereItDies) {
  const Data::Enemy::EnemyInfo* yeti = model->enemy.GetEnemyInfo(531);
  ASSERT_NE(yeti, nullptr);
  Character* enemy = world->SpawnEnemy(531, Player().GetTransform().Position() + Engine::Vector3{3, 0, 0});
  ASSERT_NE(enemy, nullptr);
  auto* holder = enemy->FindAbility<AICharacterSkill>();
  EXPECT_EQ(world->SpawnSummonEnemy(1, {}), nullptr) << "the level has no summon groups";
  RecordedSummons summons;
  holder->SetSpawner(&summons);
  holder->ClearSkills();
  holder->EquipSkills(yeti->skillInfos());
  EXPECT_TRUE(holder->hasReviveSkill());
  holder->UseSkill();
  EXPECT_TRUE(summons.asked.empty()) << "alive: no revive";
  const Engine::Vector3 at = enemy->GetTransform().Position();
  Kill(*enemy);
  ASSERT_EQ(enemy->condition->currentState, Character::Conditions::Dead);
  ASSERT_EQ(summons.asked.size(), 1u) << "the death itself revives";
  EXPECT_EQ(summons.asked[0].first, yeti->skillInfos()->back().summon);
  EXPECT_EQ(summons.asked[0].second, at);
  EXPECT_EQ(AISkill::runningUses(), 0) << "a revive never runs";
}

TEST_F(EnemySkillTest, PooledEnemiesReequippedAtEachSpawnShareTheirMarkers) {
  Data::EnemySkillInfo r = Record(100), shot = Record(100);
  r.effectInfo = shot.effectInfo =
      Data::Skill::BaseSkillInfo::IndicatorInfo{SkillIndicatorType::Circle, 1, {3, 3}};
  shot.skillType = AISkillType::SKILL_SHOOT;
  std::set<const Indicator*> markers;
  for (int i = 0; i < 200; ++i) {
    AICharacterSkill& holder = Spawn(3);
    markers.insert(holder.AddSkill(std::make_unique<AISkill>(), r).indicator());
    EXPECT_EQ(holder.AddSkill(std::make_unique<AISkill>(), shot).indicator(), nullptr)
        << "a shot shows no marker of its own";
    holder.GetGameObject().SetActive(false);  // back to the pool, equipped anew at the next spawn
  }
  markers.erase(nullptr);
  EXPECT_EQ(markers.size(), 1u);
  EXPECT_LE(AISkill::idleMarkers(SkillIndicatorType::Circle), 1u);
}

}  // namespace
}  // namespace BattleTest
