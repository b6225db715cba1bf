// The enemy skill holder and the enemy skill base over the real level, player and enemies: the
// next-use gate, the range test, the draw among candidates, the enemy cooldown rule, the shared
// collision switch of enemies and bosses, the markers lent to pooled enemies, and the melee, spin
// and shoot kinds on the real enemies' animation sets.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Layers.h"
#include "battle/characters/AnimationEvents.h"
#include "battle/characters/AttackInfo.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/Health.h"
#include "battle/characters/Indicator.h"
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/EnemySkillKinds.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/SummonLog.h"
#include "tests/battle/WorldFixture.h"
#include "tests/common/CountingAllocator.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

// Exercises enemy skills in a stepped level, from bare base skills with hand-made records to the
// skills of real enemy rows. A record goes in through AddSkill; TryUseSkill then chooses a pending
// skill and UseSkill starts it, in that order, whether the test or the enemy's brain makes the
// calls. Some tests call UseSkill on the skill itself and so pass by the holder's gate. Results
// are read from hit times, positions and movement states, and from what all skills share: the
// count of running uses, the layer switch, idle markers and spare records. Enemies are pooled, so
// one put away can come back as the same object, and several tests depend on that.
constexpr int32_t SLIME = 101;  // no skills of its own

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
    // Also proves that a pooled enemy comes back bare, without the skills a test gave it in an
    // earlier round.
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

  // A real enemy `distance` to the right of the player that neither takes damage nor hurts by
  // touch, with the skills of its row equipped.
  Character& SpawnArmed(int32_t idx, float distance) {
    Character* enemy =
        world->SpawnEnemy(idx, Player().GetTransform().Position() + Engine::Vector3{distance, 0, 0});
    EXPECT_NE(enemy, nullptr);
    enemy->health()->SetDamagable(false);
    if (auto* touch = enemy->GetComponent<DamageOnTouch>()) touch->SetEnabled(false);
    // A use at clock 0 would read as never used.
    driver.Step();
    return *enemy;
  }

  // The times of the hits the player takes from skills (which name no instigator).
  void RecordSkillHits() {
    // Large enough that the recorded hits cannot kill the player, whose death would stop the
    // running use.
    Player().health()->SetCurrentHealth(1e9f);
    Player().health()->OnHit.Subscribe([this](Engine::GameObject* instigator, bool) {
      if (instigator == nullptr) hits.push_back(Engine::Time::time());
    });
  }

  // Starts the only skill of the enemy through its holder, as the brain does.
  static AISkill& Start(Character& enemy) {
    auto* holder = enemy.FindAbility<AICharacterSkill>();
    EXPECT_EQ(holder->skills().size(), 1u);
    AISkill& skill = *holder->skills().front();
    // Zero reads as never used, so the cooldown that a fresh skill waits out does not hold back
    // this start. The target must still be in range, or the offer below fails.
    skill.startCoolTime = 0;
    EXPECT_TRUE(holder->TryUseSkill());
    holder->UseSkill();
    EXPECT_TRUE(skill.active);
    return skill;
  }

  // Steps until the skill stops (at most `seconds`).
  void RunOut(const AISkill& skill, float seconds) {
    // Frames are counted at 60 a second. Running out of them is silent, so the caller has to check
    // `active` itself.
    for (int frame = 0; skill.active && frame < static_cast<int>(seconds * 60); ++frame) driver.Step();
  }

  // Filled by RecordSkillHits and empty without it; GoogleTest builds a new fixture for each test,
  // so no hits carry over.
  std::vector<float> hits;

  // A row like that one, without its sub row.
  static Data::EnemySkillInfo Copy(const Data::EnemySkillInfo& from) {
    Data::EnemySkillInfo r;
    // Assigns the whole base part at once; the fields that EnemySkillInfo adds are copied one by
    // one below. One that is not listed keeps its default, as the sub row does on purpose.
    static_cast<Data::Skill::BaseSkillInfo&>(r) = from;
    r.skillType = from.skillType;
    r.shootType = from.shootType;
    r.useIgnoreRange = from.useIgnoreRange;
    r.nextSkillDelay = from.nextSkillDelay;
    r.effectInfo = from.effectInfo;
    r.projectile = from.projectile;
    return r;
  }

  // Physics stores an ignore flag for the pair of layers, so colliding is its negation. The flag
  // holds for all enemies and bosses, not for a single one.
  static bool EnemiesCollide() {
    return !Physics::Physics2D::GetIgnoreLayerCollision(Engine::LayerNames::NameToLayer(Layers::ENEMIES),
                                                        Engine::LayerNames::NameToLayer(Layers::BOSS));
  }
};

// The limit itself counts as inside: with a range of 4 the skill is offered at 4 and refused at
// 4.1, while a row that ignores its range is offered even at 40.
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
    // Moved by hand and asked with no step in between, so the brain cannot walk the enemy away
    // from the measured distance.
    PlaceAt(holder, player + Engine::Vector3{c.distance, 0, 0});
    EXPECT_EQ(holder.TryUseSkill(), c.offered);
  }
}

TEST_F(EnemySkillTest, AfterAStartNoSkillIsOfferedForItsNextUseDelay) {
  AICharacterSkill& holder = Spawn(1);
  // Range 100 and no cooldown rule out the other reasons for a refusal, so what closes the holder
  // later is the 53 s delay of the first skill.
  const Data::EnemySkillInfo gated = Record(100, 0, 53), other = Record(100);
  AISkill& first = holder.AddSkill(std::make_unique<AISkill>(), gated);
  holder.AddSkill(std::make_unique<AISkill>(), other);
  // It answers false although nothing runs, so it is no test for an idle holder; it turns true
  // once a started skill has stopped.
  EXPECT_FALSE(holder.IsSkillStoped()) << "nothing started yet";
  while (holder.pendingSkill() != &first) ASSERT_TRUE(holder.TryUseSkill());
  // The loop above asks again until the draw falls on the gated skill. Asking starts nothing, so
  // repeating it is harmless.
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
  // The steps so far add up to 53 s; one more frame puts the clock past the limit, so rounding in
  // the summed frame times cannot leave it just short.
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
  // Put away while the gate still has nearly all of its 53 s to run.
  holder.GetGameObject().SetActive(false);
  AICharacterSkill& again = Spawn(1);
  // The check below means something only for the same object: a different enemy would have an open
  // gate in any case.
  ASSERT_EQ(&again, &holder) << "the pool lends the same enemy";
  again.AddSkill(std::make_unique<AISkill>(), gated);
  EXPECT_TRUE(again.TryUseSkill());
}

TEST_F(EnemySkillTest, OneCandidateIsTakenWithoutADrawAndTwoShareTheDraws) {
  AICharacterSkill& holder = Spawn(1);
  const Data::EnemySkillInfo r = Record(100);
  AISkill& a = holder.AddSkill(std::make_unique<AISkill>(), r);
  // A fixed seed makes the draws below the same on every run.
  Engine::Random::Seed(7);
  const auto before = Engine::Random::State();
  ASSERT_TRUE(holder.TryUseSkill());
  EXPECT_EQ(holder.pendingSkill(), &a);
  // An unchanged generator state proves that no number was drawn, which the choice of `a` alone
  // would not show.
  EXPECT_EQ(Engine::Random::State(), before) << "no draw for a single candidate";

  AISkill& b = holder.AddSkill(std::make_unique<AISkill>(), r);
  std::map<const AISkill*, int> picks;
  // Each call draws anew because nothing is started in between. Of 2000 even draws about 1000 fall
  // on each skill with a deviation near 22, so a margin of 100 is wide for chance but narrow
  // enough to catch a bias.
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
  // A fallen enemy put away gives its skills back and a thinking one uses them: it stands idle.
  holder.GetGameObject().GetComponent<Character>()->health()->SetDamagable(false);
  holder.GetGameObject().GetComponent<AIAgent>()->SetEnabled(false);
  Player().health()->SetDamagable(false);
  // A cooldown of 5 makes a fresh skill wait 10 s from its equip: at 9.5 s it is refused and at
  // 10.5 s it is ready.
  StepSeconds(9.5f);
  EXPECT_FALSE(skill.TryUseSkill()) << BattleClock::Now();
  EXPECT_FALSE(holder.TryUseSkill());
  StepSeconds(1);
  EXPECT_TRUE(skill.TryUseSkill()) << BattleClock::Now();
  for (const auto& [since, ready] : {std::pair{4.5f, false}, {4.95f, false}, {5.05f, true}}) {
    // Dates the last use back instead of waiting. Refused at 4.95 s and ready at 5.05 s, the limit
    // is the row's 5 s with nothing added.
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
  // The count of running uses goes from 2 to 1 here and must stay at 1 on the repeated stop; at 0
  // the collisions would return while `b` still runs.
  a.Stop();
  a.Stop();  // a second stop of the same use counts once
  EXPECT_FALSE(EnemiesCollide()) << "the other use still runs";
  // Reset ends a running use as Stop does and takes it off the count, which now reaches 0.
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
  // Set by hand so that the Idle found at the end must come from the stop and not from a state the
  // owner was already in.
  owner->movement->ChangeState(Character::MovementStates::Hold);
  EXPECT_TRUE(skill.OnUpdate());
  Kill(Player());
  // The result tells whether the use goes on: true while the target lives, false from the update
  // that finds it dead and stops the use.
  EXPECT_FALSE(skill.OnUpdate());
  EXPECT_FALSE(skill.active);
  EXPECT_EQ(owner->movement->currentState, Character::MovementStates::Idle);
  EXPECT_TRUE(EnemiesCollide());
}

TEST_F(EnemySkillTest, AReviveAnywhereAmongTheSkillsCounts) {
  AICharacterSkill& holder = Spawn(1);
  Data::EnemySkillInfo revive = Record(100), other = Record(100);
  revive.skillType = AISkillType::SKILL_REVIVE;
  // The revive goes in first, so a flag that merely followed the last skill added would be lost.
  // Both objects are plain base skills: the record's type decides, not the class.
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
  // The test leaves the holder alone from here: the offer moves the brain into its skill state,
  // and that state starts the use.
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
  // Longer than the rushes below, so the brain cannot start a second one as the first ends, which
  // would keep `active` true and spoil the times.
  r.nextSkillDelay = 2;
  // In the open, a range of 6 at speed 10 takes 0.6 s. A wall 2 ahead lies inside those 6 units
  // and ends the rush within about a frame, with no ground covered: the enemy does not run up to
  // the wall first.
  const struct {
    std::optional<float> wall;  // how far ahead
    std::string_view layer;
    float seconds, distance;
    int32_t shotsBetween;  // player shots standing between the enemy and the wall
  } cases[] = {{std::nullopt, Layers::Wall, 0.6f, 6, 0},
               {2, Layers::Wall, 1.0f / 60, 0, 0},
               {2, Layers::MapWall, 1.0f / 60, 0, 0},
               {2, Layers::Wall, 1.0f / 60, 0, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall ? fmt::format("{} behind {} shots", c.layer, c.shotsBetween) : "open ground");
    AICharacterSkill& holder = Spawn(-15);  // the rush runs toward the player, far beyond its range
    auto* self = holder.GetGameObject().GetComponent<Character>();
    auto* body = holder.GetGameObject().GetComponent<CharacterController>();
    ASSERT_FALSE(body->ignoreKnockback) << "a normal enemy can be knocked back";
    // The cast holds because CreateSkill makes a ChargeSkill for this type; a charge summons
    // nothing, so no spawner is given.
    auto& charge =
        static_cast<ChargeSkill&>(holder.AddSkill(AICharacterSkill::CreateSkill(r.skillType, nullptr), r));
    const Engine::Vector3 start = self->GetTransform().Position();
    Engine::GameObject* wall = nullptr;
    if (c.wall) {
      wall = Engine::GameObject::Create("Wall");
      wall->SetLayer(Engine::LayerNames::NameToLayer(c.layer));
      // The box is 1 wide and placed by its centre, so the extra half puts its near face exactly
      // `wall` ahead: for 2 the centre is at 2.5.
      wall->GetTransform().SetPosition(start + Engine::Vector3{*c.wall + 0.5f, 0, 0});
      wall->AddComponent<Physics::BoxCollider2D>()->SetSize({1, 6});
    }
    std::vector<Engine::GameObject*> shots;
    for (int32_t i = 0; i < c.shotsBetween; ++i) {
      Engine::GameObject* shot = shots.emplace_back(Engine::GameObject::Create("Shot"));
      shot->SetLayer(Engine::LayerNames::NameToLayer(Layers::PLAYER_PROJECTILE));
      // The 24 shots stand from 0.3 to 1.45 ahead, all of them before the wall at 2. A search that
      // stopped after a few nearby hits would not get as far as the wall.
      shot->GetTransform().SetPosition(start + Engine::Vector3{0.3f + 0.05f * static_cast<float>(i), 0, 0});
      auto* circle = shot->AddComponent<Physics::CircleCollider2D>();
      circle->SetRadius(0.1f);
      circle->SetIsTrigger(true);
    }
    if (c.wall) driver.Step();
    ASSERT_TRUE(holder.TryUseSkill());
    // Read after the step above, in which the brain may already have moved the enemy; distance
    // counts from where the rush begins.
    const Engine::Vector3 from = self->GetTransform().Position();
    const float started = BattleClock::Now();
    holder.UseSkill();
    EXPECT_TRUE(charge.charging()) << "no marker to wait for";
    int frames = 0;
    bool unknockable = true;
    while (charge.active && frames++ < 120) {
      driver.Step();
      // Looked at after each step but only while the use runs, because the frame that ends the
      // rush also gives the old setting back.
      if (charge.active) unknockable = unknockable && body->ignoreKnockback;
    }
    EXPECT_FALSE(charge.active);
    EXPECT_NEAR(BattleClock::Now() - started, c.seconds, 0.1f);
    EXPECT_NEAR((self->GetTransform().Position() - from).Magnitude(), c.distance, 0.3f);
    EXPECT_TRUE(unknockable);
    EXPECT_FALSE(body->ignoreKnockback) << "the grade's own setting again";
    // Clears the field for the next case, whose rush would otherwise meet a wall or shots that are
    // not its own.
    if (wall != nullptr) Engine::Destroy(wall);
    for (Engine::GameObject* shot : shots) Engine::Destroy(shot);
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
  EXPECT_EQ(charge.indicator(), nullptr) << "no marker is held between uses";
  ASSERT_TRUE(holder.TryUseSkill());
  holder.UseSkill();
  ASSERT_NE(charge.indicator(), nullptr);
  // Kept here because the skill lets go of its marker when the use ends, while the checks below
  // still need to see that this same marker is hidden.
  const Indicator* marker = charge.indicator();
  auto* agent = holder.GetGameObject().GetComponent<Navigation::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FALSE(agent->UpdatePosition()) << "held still for the marker";
  // One second of marker and 6 units at speed 9 come to about 1.7 s; 300 frames allow 5 s.
  int frames = 0;
  while (charge.active && frames++ < 300) driver.Step();
  ASSERT_FALSE(charge.active);
  EXPECT_EQ(charge.indicator(), nullptr) << "given back at the use's end";
  EXPECT_EQ(AISkill::idleMarkers(SkillIndicatorType::Line), 1u);
  EXPECT_FALSE(marker->GetGameObject().ActiveSelf());
  EXPECT_TRUE(agent->UpdatePosition());
  const Engine::Vector3 player = Player().GetTransform().Position();
  const Engine::Vector3 end = holder.GetGameObject().GetTransform().Position();
  // Starting 5 to the left and rushing 6 ends about 1 beyond the player, so more than 0.5 shows
  // that it did not stop at its target.
  EXPECT_GT((end - player).x, 0.5f) << "rushed past the player";
  // Unchecked, this speed would carry the body up to 60 units away in the 2 s below; an agent that
  // holds it again brings it back within 3.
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
  SummonLog log;
  // The log goes in before the skills are cleared and equipped again, so that the new revive
  // reports to it and not to the level, which has no groups to call.
  holder->SetSpawner(&log);
  holder->ClearSkills();
  holder->EquipSkills(yeti->skillInfos());
  EXPECT_TRUE(holder->hasReviveSkill());
  // Started without an offer, to show that a living owner gets no revive even when the holder is
  // told to use its skill.
  holder->UseSkill();
  EXPECT_TRUE(log.summons.empty()) << "alive: no revive";
  // Read before the kill, because the revive must name the spot where the enemy stood as it died.
  const Engine::Vector3 at = enemy->GetTransform().Position();
  Kill(*enemy);
  ASSERT_EQ(enemy->condition->currentState, Character::Conditions::Dead);
  ASSERT_EQ(log.summons.size(), 1u) << "the death itself revives";
  // The revive is the last of this enemy's rows, so the expected group is read from there and
  // follows the table.
  EXPECT_EQ(log.summons[0].group, yeti->skillInfos()->back().summon);
  EXPECT_EQ(log.summons[0].position, at);
  EXPECT_EQ(AISkill::runningUses(), 0) << "a revive never runs";
}

TEST_F(EnemySkillTest, PooledEnemiesReequippedAtEachSpawnShareTheirMarkers) {
  Data::EnemySkillInfo r = Record(100), shot = Record(100);
  r.effectInfo = shot.effectInfo =
      Data::Skill::BaseSkillInfo::IndicatorInfo{SkillIndicatorType::Circle, 1, {3, 3}};
  // Same marker and same class as the other record; the shoot type alone is what keeps a marker
  // from being shown.
  shot.skillType = AISkillType::SKILL_SHOOT;
  std::set<const Indicator*> markers;
  for (int i = 0; i < 200; ++i) {
    AICharacterSkill& holder = Spawn(3);
    AISkill& marked = holder.AddSkill(std::make_unique<AISkill>(), r);
    AISkill& shooting = holder.AddSkill(std::make_unique<AISkill>(), shot);
    // Called on the skill itself, past the holder's gate and draw, so that both uses run at once.
    marked.UseSkill(&Player());
    shooting.UseSkill(&Player());
    markers.insert(marked.indicator());
    EXPECT_EQ(shooting.indicator(), nullptr) << "a shot shows no marker of its own";
    // Both uses are still running at this point, so the marker has to come back from a use that
    // was cut off, not one that ended by itself.
    holder.GetGameObject().SetActive(false);  // back to the pool, equipped anew at the next spawn
  }
  // A use without a marker puts a null into the set, which must not pass for the one shared
  // marker.
  markers.erase(nullptr);
  EXPECT_EQ(markers.size(), 1u);
  EXPECT_LE(AISkill::idleMarkers(SkillIndicatorType::Circle), 1u);
}

TEST_F(EnemySkillTest, AMeleeLungeFollowsTheMovePointUpToItsFullDistance) {
  // The move point's local x is the share of the lunge already covered: 0.5 gives half of
  // `moveDistance`, and 2.0 is cut down to the whole of it.
  for (const auto& [movePoint, share] : {std::pair{0.5f, 0.5f}, {2.0f, 1.0f}}) {
    SCOPED_TRACE(movePoint);
    Character& ogre = SpawnArmed(131, 3);
    auto& melee = static_cast<MeleeAttackSkill&>(Start(ogre));
    ASSERT_NE(melee.movePoint(), nullptr);
    EXPECT_EQ(ogre.movement->currentState, Character::MovementStates::Hold) << "behind its marker";
    const Engine::Vector3 from = ogre.GetTransform().Position();
    melee.movePoint()->SetLocalPosition({movePoint, 0, 0});
    driver.Step();
    driver.Step();
    const float distance = melee.enemySkillInfo()->moveDistance;
    EXPECT_NEAR((ogre.GetTransform().Position() - from).Magnitude(), distance * share, 0.1f);
    EXPECT_LT(ogre.GetTransform().Position().x, from.x) << "toward the player";
    melee.Stop();
    ogre.GetGameObject().SetActive(false);
  }
}

TEST_F(EnemySkillTest, AMarkedMeleeHoldsThenLungesAndHitsOnceAndALateEventHitsNothing) {
  RecordSkillHits();
  Character& ogre = SpawnArmed(131, 2.5f);
  auto* body = ogre.GetComponent<CharacterController>();
  const Engine::Vector3 from = ogre.GetTransform().Position();
  const float started = Engine::Time::time();
  auto& melee = static_cast<MeleeAttackSkill&>(Start(ogre));
  EXPECT_FALSE(body->freeMovement);
  RunOut(melee, 4);
  ASSERT_FALSE(melee.active);
  // The marker's second, then the slam clip.
  EXPECT_NEAR(Engine::Time::time() - started, 1.0f + 0.8f, 0.1f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0] - started, 1.0f + 0.4f, 0.1f);
  // The distance covered is the row's full lunge, measured from before the start, so the wait
  // behind the marker may not move the ogre either.
  EXPECT_NEAR((ogre.GetTransform().Position() - from).Magnitude(), melee.enemySkillInfo()->moveDistance,
              0.15f);
  EXPECT_TRUE(body->freeMovement);
  EXPECT_EQ(ogre.movement->currentState, Character::MovementStates::Idle);
  ASSERT_NE(melee.movePoint(), nullptr);
  // A point left forward would hand the next use a lunge that it had not made yet.
  EXPECT_EQ(melee.movePoint()->LocalPosition().x, 0) << "no lunge left over";

  // Running differs from the Idle that the stop left behind, so a late event that still changed
  // the owner would be seen.
  ogre.movement->ChangeState(Character::MovementStates::Running);
  ogre.GetComponent<AnimationEventHandler>()->OnEvent(AnimationEventType::Attack);
  EXPECT_EQ(hits.size(), 1u);
  EXPECT_EQ(ogre.movement->currentState, Character::MovementStates::Running)
      << "the stopped use leaves it be";
}

TEST_F(EnemySkillTest, ASpinHitsAtEachIntervalTillItsLifetimeAndGivesTheSpeedBack) {
  RecordSkillHits();
  Character& orc = SpawnArmed(121, 1.2f);
  auto* holder = orc.FindAbility<AICharacterSkill>();
  // Its own numbers instead of the row's, so that the times expected below do not change with the
  // tables.
  Data::EnemySkillInfo r = Record(100);
  r.skillType = AISkillType::SKILL_SPIN;
  r.lifeTime = 3;
  r.attackInterval = 0.5f;
  r.moveSpeed = 2.5f;
  r.range = 3;
  r.capsuleCollisionSizeY = 2;
  holder->ClearSkills();
  holder->AddSkill(AICharacterSkill::CreateSkill(r.skillType, nullptr), r);
  const float speed = orc.GetMoveSpeed(false);
  // Without a difference the two speed checks below could not tell a changed speed from one that
  // was left alone.
  ASSERT_NE(speed, 2.5f);
  const float started = Engine::Time::time();
  auto& spin = static_cast<SpinSkill&>(Start(orc));
  EXPECT_EQ(orc.GetMoveSpeed(false), 2.5f);
  RunOut(spin, 5);
  ASSERT_FALSE(spin.active);
  // Hits from the end of the start clip (0.3 s) every half second while the 3 s last, then the
  // end clip (0.3 s). The brain runs the spin at its action ticks, a little over 0.1 s apart.
  constexpr float TICK = 0.12f;
  // Hits run from about 0.3 s to 3 s. Exactly 0.5 s apart there are six (0.3, 0.8 up to 2.8); with
  // a late tick each time, 0.62 s apart from 0.42 s, there are five, the last at 2.9.
  ASSERT_GE(hits.size(), 5u);
  EXPECT_LE(hits.size(), 6u);
  EXPECT_NEAR(hits.front() - started, 0.3f + TICK / 2, TICK / 2);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.5f + TICK / 2, TICK / 2) << i;
  EXPECT_LT(hits.back() - started, 3 + TICK);
  EXPECT_GT(Engine::Time::time() - started, 3.3f);
  // The 3 s of spinning and the 0.3 s end clip make 3.3 s; start, lifetime and end may each be
  // noticed up to a tick late.
  EXPECT_LT(Engine::Time::time() - started, 3.3f + 3 * TICK);
  EXPECT_EQ(orc.GetMoveSpeed(false), speed);
  EXPECT_FALSE(spin.attacking());
}

TEST_F(EnemySkillTest, AShootFiresAtEachIntervalStopsAfterTheLastAndRefusesASecondStart) {
  Player().health()->SetDamagable(false);
  Character& archer = SpawnArmed(104, 6);
  auto* holder = archer.FindAbility<AICharacterSkill>();
  // Must come before ClearSkills, because the row is read through the skill that is about to be
  // given back.
  Data::EnemySkillInfo r = Copy(*holder->skills().front()->enemySkillInfo());
  r.attackCount = 3;
  r.attackInterval = 0.4f;
  holder->ClearSkills();
  holder->AddSkill(AICharacterSkill::CreateSkill(r.skillType, nullptr), r);
  const float started = Engine::Time::time();
  AISkill& shot = Start(archer);
  // Keyed by arrow: emplace leaves an existing entry alone, so an arrow seen in many frames keeps
  // the time of the first.
  std::map<const Engine::GameObject*, float> fired;
  float stopped = -1;
  for (int frame = 0; frame < 120; ++frame) {
    for (const Engine::GameObject* arrow : Active("EnemyArrow"))
      fired.emplace(arrow, Engine::Time::time() - started);
    // About 0.17 s in, between the first and second shot. A start that was not refused would shift
    // the later times or add a fourth arrow.
    if (frame == 10) shot.UseSkill(&Player());
    if (!shot.active && stopped < 0) stopped = Engine::Time::time() - started;
    driver.Step();
  }
  std::vector<float> times;
  times.reserve(fired.size());
  for (const auto& [arrow, at] : fired) times.push_back(at);
  std::sort(times.begin(), times.end());
  ASSERT_EQ(times.size(), 3u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.4f * static_cast<float>(i), 0.05f) << i;
  // Three intervals of 0.4 s: the shots leave at 0, 0.4 and 0.8 s, and the use waits out the
  // interval after the last one before it stops.
  EXPECT_NEAR(stopped, 1.2f, 0.05f);
}

TEST_F(EnemySkillTest, AShotTakesTheProjectilesRangeAndTheRowsHitEffectUnlessItIsNone) {
  const Data::Enemy::EnemyInfo* archer = model->enemy.GetEnemyInfo(104);
  ASSERT_NE(archer, nullptr);
  ShootSkill shot;
  // No owner is needed, since only what the skill takes from its row is checked.
  shot.Initialize(nullptr, &archer->skillInfos()->front(), "Player");
  EXPECT_EQ(archer->skillInfos()->front().range, 8) << "the row's own";
  // The row says 8 and the projectile 9, so the value shows which of the two was taken.
  EXPECT_EQ(shot.attackRange(), 9) << "the projectile's limit";
  EXPECT_EQ(shot.attackInfo()->primaryHitEffectName, "HitEffect_Arrow");
  Data::EnemySkillInfo none = Copy(archer->skillInfos()->front());
  none.hitEffect = "none";
  ShootSkill quiet;
  quiet.Initialize(nullptr, &none, "Player");
  // "none" is a word of the table and not an effect's name, so it has to turn into an empty name.
  EXPECT_EQ(quiet.attackInfo()->primaryHitEffectName, "");
}

TEST_F(EnemySkillTest, ASubRowShootsTheBasicWayWhereTheMainProjectileEnds) {
  Player().health()->SetDamagable(false);
  Character& mage = SpawnArmed(109, 5);
  auto& shot = static_cast<ShootSkill&>(Start(mage));
  const Data::EnemySkillInfo* record = shot.enemySkillInfo();
  ASSERT_TRUE(record->subSkillInfo);
  ASSERT_EQ(record->subSkillInfo->shootType, SkillAttackType::Spread) << "its own pattern is a fan";
  driver.Step();
  ASSERT_EQ(Active("EnemyFireball").size(), 1u);
  // Out of the fireball's way, so that it ends in the air.
  Teleport(Player().GetTransform().Position() + Engine::Vector3{0, 12, 0});
  // The sub shot's controller stays null until the main projectile ends, which makes it the sign
  // to wait for, here for up to 4 s.
  for (int frame = 0; frame < 240 && shot.subSkillController() == nullptr; ++frame) driver.Step();
  ASSERT_NE(shot.subSkillController(), nullptr);
  EXPECT_NE(dynamic_cast<const BasicShoot*>(shot.subSkillController()), nullptr);
  // Both casts are needed: a spread that derives from the basic shot would pass the first one too.
  EXPECT_EQ(dynamic_cast<const SpreadShoot*>(shot.subSkillController()), nullptr);
  driver.Step();
  const std::vector<Engine::GameObject*> embers = Active("EnemyEmber");
  ASSERT_FALSE(embers.empty());
  // Toward the player, who stands well above where the fireball ended.
  const Engine::Vector3 from = embers.front()->GetTransform().Position();
  StepSeconds(0.2f);
  const Engine::Vector3 to = embers.front()->GetTransform().Position();
  // Rising by more than it moves sideways means a path steeper than 45 degrees, which fits a
  // target 12 units up and not the old line of the fireball.
  EXPECT_GT(to.y - from.y, std::abs(to.x - from.x));
}

TEST_F(EnemySkillTest, ARespawnedEnemyKeepsItsSkillAndAFormerLifesFireballDoesNotReachIt) {
  Player().health()->SetDamagable(false);
  Character& mage = SpawnArmed(109, 5);
  auto& shot = static_cast<ShootSkill&>(Start(mage));
  // Kept only to compare addresses. The flying fireball still holds this record, so a new one
  // cannot turn up at the same address.
  const AttackInfo* record = shot.attackInfo().get();
  driver.Step();
  ASSERT_EQ(Active("EnemyFireball").size(), 1u);
  // Back to the pool mid-flight and lent again, far out of range so that it does not shoot.
  mage.GetGameObject().SetActive(false);
  Character* again = world->SpawnEnemy(109, Player().GetTransform().Position() + Engine::Vector3{0, -40, 0});
  ASSERT_EQ(again, &mage) << "the same pooled enemy";
  auto* holder = again->FindAbility<AICharacterSkill>();
  ASSERT_EQ(holder->skills().size(), 1u);
  EXPECT_EQ(holder->skills().front().get(), &shot) << "kept, not made anew";
  EXPECT_NE(shot.attackInfo().get(), record) << "the fireball still holds the former life's record";
  EXPECT_FALSE(shot.active);
  Teleport(Player().GetTransform().Position() + Engine::Vector3{0, 12, 0});
  for (int frame = 0; frame < 240 && !Active("EnemyFireball").empty(); ++frame) driver.Step();
  ASSERT_TRUE(Active("EnemyFireball").empty()) << "the fireball ended";
  // One more frame, so that a sub shot called by the fireball's end would have had time to appear.
  driver.Step();
  EXPECT_EQ(shot.subSkillController(), nullptr) << "its end called no sub shot";
  EXPECT_TRUE(Active("EnemyEmber").empty());
}

TEST_F(EnemySkillTest, AnEnemyThatFellMidShotGivesItsSkillBackWhenPutAway) {
  Player().health()->SetDamagable(false);
  Character& mage = SpawnArmed(109, 5);
  auto& shot = static_cast<ShootSkill&>(Start(mage));
  driver.Step();
  // SpawnArmed made the mage immune to damage, so it has to be opened to damage again before it
  // can be killed.
  mage.health()->SetDamagable(true);
  Kill(mage);
  ASSERT_TRUE(mage.isDestroy());
  // The fallen enemy stays active for a while before it is put away; this waits up to 10 s for
  // that.
  for (int frame = 0; frame < 600 && mage.GetGameObject().ActiveSelf(); ++frame) driver.Step();
  ASSERT_FALSE(mage.GetGameObject().ActiveSelf()) << "put away";
  // A pooled enemy holding its last row's skills would leave the world's kept ones short.
  EXPECT_TRUE(mage.FindAbility<AICharacterSkill>()->skills().empty());
  EXPECT_FALSE(shot.active);
  EXPECT_EQ(AISkill::runningUses(), 0);
  // At 40 units it stands far out of range, so the skill is looked at before the brain can use it.
  Character& next = SpawnArmed(109, 40);
  auto* holder = next.FindAbility<AICharacterSkill>();
  ASSERT_EQ(holder->skills().size(), 1u);
  EXPECT_EQ(holder->skills().front().get(), &shot) << "kept, not made anew";
}

// A record a former life's fireball holds waits among the world's spares; once the fireball ends,
// the next life whose own record is still held takes it instead of a new one.
TEST_F(EnemySkillTest, ARecordAFormerLifesFireballLetGoServesALaterLife) {
  Player().health()->SetDamagable(false);
  Character& mage = SpawnArmed(109, 5);
  const auto respawn = [&](Engine::Vector3 offset) -> ShootSkill& {
    // Put away first, so that the pool has this enemy to lend when the next line asks for one.
    mage.GetGameObject().SetActive(false);
    Character* again = world->SpawnEnemy(109, Player().GetTransform().Position() + offset);
    EXPECT_EQ(again, &mage) << "the same pooled enemy";
    auto& skill = static_cast<ShootSkill&>(*mage.FindAbility<AICharacterSkill>()->skills().front());
    mage.health()->SetDamagable(false);
    return skill;
  };
  const auto fireballEnds = [&] {
    for (int frame = 0; frame < 240 && !Active("EnemyFireball").empty(); ++frame) driver.Step();
    ASSERT_TRUE(Active("EnemyFireball").empty());
  };
  ShootSkill& shot = static_cast<ShootSkill&>(Start(mage));
  const AttackInfo* first = shot.attackInfo().get();
  driver.Step();
  ASSERT_EQ(Active("EnemyFireball").size(), 1u);
  // Far out of range, so that the second life does not shoot on its own.
  const Engine::Vector3 far{0, -40, 0};
  const AttackInfo* second = respawn(far).attackInfo().get();
  EXPECT_NE(second, first) << "the fireball keeps the first life's record";
  // The first record already waits among the spares, but the fireball still holds it, so it does
  // not count as free.
  EXPECT_EQ(AISkill::FreeSpareRecords(), 0u);
  Teleport(Player().GetTransform().Position() + Engine::Vector3{0, 12, 0});
  fireballEnds();
  EXPECT_EQ(AISkill::FreeSpareRecords(), 1u) << "let go by the fireball";
  EXPECT_EQ(respawn(far).attackInfo().get(), second) << "a record no one else holds is renewed in place";
  // The second record held by a fireball of its own: the next life takes the spare.
  Teleport(mage.GetTransform().Position() + Engine::Vector3{-5, 0, 0});
  // A step after the move, with the mage now 5 units to the player's right, before the shot that
  // will hold the second record.
  driver.Step();
  Start(mage);
  driver.Step();
  ASSERT_EQ(Active("EnemyFireball").size(), 1u);
  EXPECT_EQ(respawn(far).attackInfo().get(), first) << "the spare, not a new record";
  // The records have changed places: the first is in use again, while the second waits as a spare
  // that its own fireball still holds.
  EXPECT_EQ(AISkill::FreeSpareRecords(), 0u);
  fireballEnds();
  EXPECT_EQ(AISkill::FreeSpareRecords(), 1u);
}

// A kept shot re-equipped with every shooting row of the tables, from the shortest names to the
// longest: its record was made with room for the longest, so no name grows.
TEST_F(EnemySkillTest, AKeptShotsRecordTakesEveryRowsNamesWithoutGrowing) {
  std::vector<const Data::EnemySkillInfo*> rows;
  for (GameModeType mode : {GameModeType::Stage, GameModeType::Challenge, GameModeType::GoldMine})
    if (const auto* enemies = model->enemy.GetEnemies(mode))
      for (const auto& enemy : *enemies)
        if (const auto* skills = enemy.skillInfos())
          for (const auto& row : *skills)
            if (row.skillType == AISkillType::SKILL_SHOOT && row.projectile) rows.push_back(&row);
  const auto names = [](const Data::EnemySkillInfo* r) {
    return r->objectName.size() + r->projectile->animName.size() + r->HitEffect().size();
  };
  // One shot kind at a time: a new kind makes its own attack pattern.
  std::ranges::stable_sort(rows, [&](const Data::EnemySkillInfo* a, const Data::EnemySkillInfo* b) {
    // Within a kind the rows go from short names to long, so a reused record keeps meeting names
    // longer than those it had before.
    return a->shootType != b->shootType ? a->shootType < b->shootType : names(a) < names(b);
  });
  AICharacterSkill& holder = Spawn(30);
  SkillAttackType kind = SkillAttackType::None;
  size_t longer = 0;  // reuses for a name longer than the record's heap had held
  std::array<size_t, 3> held{};
  for (const Data::EnemySkillInfo* row : rows) {
    // Takes back the skill that ClearSkills returned in the previous round; the first round may
    // find none, and one is made below.
    std::unique_ptr<AISkill> kept = AISkill::TakeKept(AISkillType::SKILL_SHOOT);
    const bool reused = kept != nullptr && row->shootType == kind;
    const std::array<size_t, 3> sizes{row->objectName.size(), row->projectile->animName.size(),
                                      row->HitEffect().size()};
    for (size_t i = 0; i < sizes.size(); ++i) {
      // Past the string's own small buffer a longer name would need the heap.
      longer += reused && sizes[i] > std::max<size_t>(held[i], 15) ? 1 : 0;
      held[i] = std::max(held[i], sizes[i]);
    }
    if (kept == nullptr) kept = AICharacterSkill::CreateSkill(AISkillType::SKILL_SHOOT, nullptr);
    // Read after a missing skill has been made, so that the count covers equipping alone.
    const int64_t before = TestCommon::allocations.load();
    auto& shot = static_cast<ShootSkill&>(holder.AddSkill(std::move(kept), *row));
    if (reused) {
      EXPECT_EQ(TestCommon::allocations.load() - before, 0) << "row " << row->idx;
    }
    EXPECT_EQ(shot.attackInfo()->projectileInfo->path, row->objectName);
    kind = row->shootType;
    holder.ClearSkills();
  }
  // Guards the test itself: if no reuse met a longer name, the zero allocations above would prove
  // nothing about the reserved room.
  EXPECT_GT(longer, 0u) << "some reuse meets a longer name than its record held";
}

// A crowd packing round the player starts more marked uses at once than ever ran before: the
// markers were made by the equips, so the uses, in the frame, make none.
TEST_F(EnemySkillTest, MoreMarkedUsesAtOnceThanEverRanMakeNoMarker) {
  Data::EnemySkillInfo charge = Record(6), circle = Record(100);
  charge.skillType = AISkillType::SKILL_CHARGE;
  charge.effectInfo = Data::Skill::BaseSkillInfo::IndicatorInfo{SkillIndicatorType::Line, 1, {1.2f, 6}};
  circle.effectInfo = Data::Skill::BaseSkillInfo::IndicatorInfo{SkillIndicatorType::Circle, 1, {3, 3}};
  std::vector<AISkill*> charges, circles;
  charges.reserve(6);
  circles.reserve(12);
  for (int i = 0; i < 6; ++i) {
    AICharacterSkill& holder = Spawn(3.0f + static_cast<float>(i));
    for (int k = 0; k < 2; ++k) circles.push_back(&holder.AddSkill(std::make_unique<AISkill>(), circle));
    charges.push_back(&holder.AddSkill(AICharacterSkill::CreateSkill(charge.skillType, nullptr), charge));
  }
  // The charges are equipped but not yet used, so their six markers must already lie idle.
  EXPECT_EQ(AISkill::idleMarkers(SkillIndicatorType::Line), charges.size()) << "one made by each equip";
  // More markers shown at once than the charges will show: the routine scheduler has its room.
  for (AISkill* skill : circles) skill->UseSkill(&Player());
  for (AISkill* skill : circles) skill->Stop();
  std::set<const Indicator*> lent;
  const int64_t before = TestCommon::allocations.load();
  // Counts growth of the store itself, so this check still works in a sanitized run, where the
  // allocation check is left out.
  const size_t grown = AISkill::StoreGrowth();
  for (AISkill* skill : charges) skill->UseSkill(&Player());
  EXPECT_EQ(AISkill::StoreGrowth(), grown) << "no marker made by a use";
  // Under a sanitizer every routine's frame comes from the heap.
  if (!OSTR_ROUTINE_SANITIZED) {
    EXPECT_EQ(TestCommon::allocations.load() - before, 0);
  }
  // Gathered after the measurement, because the set allocates as it grows.
  for (AISkill* skill : charges) lent.insert(skill->indicator());
  lent.erase(nullptr);
  EXPECT_EQ(lent.size(), charges.size()) << "each use shows a marker of its own";
  // Six markers made and six lent leave none over, so the equips made exactly what the uses
  // needed.
  EXPECT_EQ(AISkill::idleMarkers(SkillIndicatorType::Line), 0u);
}

TEST_F(EnemySkillTest, EnemiesGivingBackTheirSkillsAndMarkersAllocateNothing) {
  Data::EnemySkillInfo charge = Record(6);
  charge.skillType = AISkillType::SKILL_CHARGE;
  charge.effectInfo = Data::Skill::BaseSkillInfo::IndicatorInfo{SkillIndicatorType::Line, 1, {1.2f, 6}};
  std::vector<AICharacterSkill*> holders;
  holders.reserve(6);
  for (int i = 0; i < 6; ++i) holders.push_back(&Spawn(3.0f + static_cast<float>(i)));
  // The second round finds the skills and markers the first one gave back.
  for (int round = 0; round < 2; ++round) {
    for (AICharacterSkill* holder : holders)
      holder->AddSkill(AICharacterSkill::CreateSkill(charge.skillType, nullptr), charge).UseSkill(&Player());
    EXPECT_EQ(AISkill::idleMarkers(SkillIndicatorType::Line), 0u) << "each running use holds one";
    // They go back mid-use within a frame, as the fallen of a crowd do.
    const int64_t before = TestCommon::allocations.load();
    for (AICharacterSkill* holder : holders) holder->ClearSkills();
    // The first round may still grow the lists that take the skills and markers back; from the
    // second on there has to be room.
    if (round == 1) {
      EXPECT_EQ(TestCommon::allocations.load() - before, 0);
    }
    // Still one marker for each holder after the second round, so that round borrowed the idle
    // ones and made no more.
    EXPECT_EQ(AISkill::idleMarkers(SkillIndicatorType::Line), holders.size());
  }
}

}  // namespace
}  // namespace BattleTest
