// The enemy skills that summon, leap, strike an area or lurk, on a real enemy of the level whose
// brain starts them: their phases, where they strike and what they leave as they end.
#include <optional>
#include <vector>

#include "base/Layers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Health.h"
#include "battle/characters/Indicator.h"
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/EnemyAreaSkills.h"
#include "platform/animation/Animator.h"
#include "platform/engine/LayerNames.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/SummonLog.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using MS = CharacterStates::MovementStates;

// Puts one summon, jump, area, drop or lurk skill on an enemy whose row has none and checks it
// phase by phase. The tests build a record and hand it with the skill to Start, which steps the
// game until the enemy's brain begins the use. From there they call the skill's animation
// callbacks themselves where a strike or the end of a clip is due, the strike first, because the
// exit ends the use. Between those calls they read movement state, body type, player health and
// the state all skills share.
constexpr int32_t SLIME = 101;  // no skills of its own

class EnemyAreaSkillTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Load("Level_Chapter01");
    world->StartLevel(false, 0);
    // A million points outlast the strikes while still letting health fall, which is how a hit is
    // seen here. Floats of this size move in steps of 0.0625, so much smaller damage would not
    // show.
    Player().health()->Initialize(1e6f);
  }

  // A skill-less enemy `distance` to the right of the player that the player's weapon cannot kill.
  Character& Spawn(float distance) {
    const Engine::Vector3 at = Player().GetTransform().Position() + Engine::Vector3{distance, 0, 0};
    Character* enemy = world->SpawnEnemy(SLIME, at);
    EXPECT_NE(enemy, nullptr);
    enemy->health()->SetDamagable(false);
    return *enemy;
  }

  // Ignoring the range keeps distance from holding back the start: the jump test spawns its enemy
  // 4 away with a range of 1.
  static Data::EnemySkillInfo Record(AISkillType type, float range, float moveSpeed = 0) {
    Data::EnemySkillInfo r;
    r.skillType = type;
    r.range = range;
    r.moveSpeed = moveSpeed;
    r.useIgnoreRange = true;
    return r;
  }

  static void WithMarker(Data::EnemySkillInfo& r, float seconds) {
    r.effectInfo = Data::Skill::BaseSkillInfo::IndicatorInfo{SkillIndicatorType::Circle, seconds, {2, 2}};
  }

  // Equips the skill and lets the enemy's brain start it; it is not offered again afterwards.
  template <typename Kind>
  Kind& Start(Character& enemy, std::unique_ptr<Kind> kind, const Data::EnemySkillInfo& record) {
    // Taken before the move, after which `kind` is empty; the skill object itself keeps its
    // address.
    Kind& skill = *kind;
    enemy.FindAbility<AICharacterSkill>()->AddSkill(std::move(kind), record);
    for (int i = 0; i < 60 && !skill.active; ++i) driver.Step(1);
    EXPECT_TRUE(skill.active) << "the brain starts an offered skill";
    // Set after the start, because a fresh skill with a cooldown would first have to wait it out.
    skill.coolTime = 100;
    return skill;
  }

  // Calls the exit callback directly with a blank state, so the test chooses when the clip ends
  // instead of waiting for the animator.
  static void ExitState(Character& enemy, AISkill& skill, AnimationEventType type) {
    skill.OnAnimationStateExited(type, *enemy.animator(), Animation::AnimatorStateInfo{}, 0);
  }

  float PlayerHealth() { return Player().health()->currentHealth(); }

  static MS State(const Character& c) { return c.movement->currentState; }
  static bool Kinematic(const Character& c) {
    return c.GetComponent<Physics::Rigidbody2D>()->BodyType() == Physics::RigidbodyType2D::Kinematic;
  }
};

TEST_F(EnemyAreaSkillTest, ASummonOfThreeCallsTwiceOneAndTwoSecondsAfterTheUse) {
  Character& enemy = Spawn(3);
  SummonLog log;
  log.caller = &enemy;
  Data::EnemySkillInfo r = Record(AISkillType::SKILL_SUMMON, 10);
  r.summon = 7;
  r.attackPerCount = 3;
  r.attackPerInterval = 1;
  auto& skill = Start(enemy, std::make_unique<SummonSkill>(&log, SummonSkillInfo{{1, 0.5f, 0}, 0}), r);
  const float used = skill.startCoolTime;
  EXPECT_EQ(State(enemy), MS::Summoned);
  // The use counts as call one, so the other two come 1 s and 2 s later. Running to 4 s leaves
  // time for a surplus call to show.
  StepSeconds(4);
  ASSERT_EQ(log.summons.size(), 2u) << "the use counts as the first of three";
  // Facing mirrors both axes of the offset: {1, 0.5} becomes {-1, -0.5} for an enemy looking left.
  const float facing = enemy.orientation()->facingRight() ? 1.0f : -1.0f;
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log.summons[i].group, 7);
    EXPECT_NEAR(log.summons[i].at - used, static_cast<float>(i + 1), 0.15f);
    EXPECT_NEAR(log.summons[i].offset.x, facing * 1, 1e-4f);
    EXPECT_NEAR(log.summons[i].offset.y, facing * 0.5f, 1e-4f);
  }
  EXPECT_TRUE(skill.active) << "it runs on until stopped from outside";
  skill.Stop();
  EXPECT_EQ(skill.count(), 0);
}

TEST_F(EnemyAreaSkillTest, TheJumpLandsWhereTheTargetStoodAndStrikesAroundIt) {
  Character& enemy = Spawn(4);
  const float before = PlayerHealth();
  auto& skill =
      Start(enemy, std::make_unique<JumpAttackSkill>(), Record(AISkillType::SKILL_JUMP_ATTACK, 1, 1));
  EXPECT_EQ(State(enemy), MS::Attack) << "without a marker it leaps at once";
  EXPECT_TRUE(Kinematic(enemy));
  const Engine::Vector3 aim = skill.targetPosition();
  StepSeconds(1.2f);
  const Engine::Vector3 at = enemy.GetTransform().Position();
  EXPECT_NEAR(at.x, aim.x, 0.05f);
  EXPECT_NEAR(at.y, aim.y, 0.05f);
  // Read again after the flight, since the enemy's touch may have cost the player health on the
  // way; the strike must be measured from here.
  const float landing = PlayerHealth();
  skill.OnAnimationEvent(AnimationEventType::JumpAttack);
  EXPECT_LT(PlayerHealth(), landing) << "the landing strikes the target standing there";
  EXPECT_LE(landing, before);
  ExitState(enemy, skill, AnimationEventType::JumpAttack);
  EXPECT_FALSE(skill.active);
  EXPECT_FALSE(Kinematic(enemy)) << "the body is its own again";
  EXPECT_EQ(AISkill::runningUses(), 0);
}

TEST_F(EnemyAreaSkillTest, AnAreaStrikeLandsWhereTheTargetStoodAfterItsMarker) {
  // The target that steps away in time is spared; the one that stays is hit.
  for (const bool dodge : {true, false}) {
    SCOPED_TRACE(dodge ? "dodging" : "staying");
    Character& enemy = Spawn(3);
    Data::EnemySkillInfo r = Record(AISkillType::SKILL_AREA_ATTACK, 1.5f);
    WithMarker(r, 0.5f);
    r.hitEffect = "none";
    auto& skill = Start(enemy, std::make_unique<AreaAttackSkill>(AreaAttackSkillInfo{"Explosion_Small"}), r);
    EXPECT_EQ(State(enemy), MS::Hold);
    ASSERT_NE(skill.indicator(), nullptr);
    EXPECT_TRUE(skill.indicator()->GetGameObject().ActiveSelf()) << "the marker shows where it will land";
    // The strike's spot was fixed when the use began, and 4 units away is well outside its range
    // of 1.5.
    if (dodge) Teleport(Player().GetTransform().Position() + Engine::Vector3{0, 4, 0});
    StepSeconds(0.6f);
    EXPECT_EQ(State(enemy), MS::Attack) << "the marker's time is up";
    const float health = PlayerHealth();
    skill.OnAnimationEvent(AnimationEventType::Attack);
    if (dodge)
      EXPECT_EQ(PlayerHealth(), health);
    else
      EXPECT_LT(PlayerHealth(), health);
    ExitState(enemy, skill, AnimationEventType::Attack);
    EXPECT_FALSE(skill.active);
    EXPECT_EQ(State(enemy), MS::Idle);
    // Puts this round's enemy away so that it cannot hurt the player in the next one.
    enemy.GetGameObject().SetActive(false);
  }
}

TEST_F(EnemyAreaSkillTest, TheDropsAreWaitedOutOneIntervalApart) {
  Character& enemy = Spawn(3);
  Data::EnemySkillInfo r = Record(AISkillType::SKILL_AREA_DROP_ATTACK, 10);
  r.attackPerCount = 3;
  r.attackPerInterval = 0.5f;
  auto& skill = Start(enemy, std::make_unique<AreaDropAttackSkill>(), r);
  EXPECT_EQ(State(enemy), MS::Attack);
  skill.OnAnimationEvent(AnimationEventType::DropAttack);
  // Counted from the event, the waits end at 0.5, 1.0 and 1.5 s. Looking at 0.75 s and 1.75 s
  // keeps a quarter second clear of them, so frame rounding cannot change the count.
  StepSeconds(0.75f);
  EXPECT_EQ(skill.drops(), 1);
  StepSeconds(1);
  EXPECT_EQ(skill.drops(), 3);
  ExitState(enemy, skill, AnimationEventType::DropAttack);
  EXPECT_FALSE(skill.active);
}

TEST_F(EnemyAreaSkillTest, ALurkEndsNearTheTargetPointShowsItsMarkerThereAndStrikesOnRising) {
  const auto playerHitsBoss = [] {
    return !Physics::Physics2D::GetIgnoreLayerCollision(Engine::LayerNames::NameToLayer(Layers::PLAYER),
                                                        Engine::LayerNames::NameToLayer(Layers::BOSS));
  };
  Character& enemy = Spawn(5);
  Data::EnemySkillInfo r = Record(AISkillType::SKILL_MOVE_AREA_ATTACK, 1, 3);
  WithMarker(r, 0.3f);
  auto& skill = Start(enemy, std::make_unique<MoveAreaAttackSkill>(MoveAreaAttackSkillInfo{true}), r);
  EXPECT_EQ(State(enemy), MS::LurkReady);
  EXPECT_FALSE(skill.indicator()->GetGameObject().ActiveSelf()) << "no marker before the lurk ends";
  EXPECT_FALSE(playerHitsBoss());
  EXPECT_TRUE(Kinematic(enemy));
  // Leaving the ready clip is what starts the movement; until then the enemy stays in LurkReady.
  ExitState(enemy, skill, AnimationEventType::Lurk);
  ASSERT_TRUE(skill.lurking());
  EXPECT_EQ(State(enemy), MS::Lurk);
  const Engine::Vector3 aim = skill.targetPosition();
  // Five units at speed 3 take about 1.7 s, so 180 frames, or 3 s, are enough and a lurk that
  // never ends still fails below.
  for (int i = 0; i < 180 && skill.lurking(); ++i) driver.Step(1);
  ASSERT_FALSE(skill.lurking());
  const Engine::Vector3 at = enemy.GetTransform().Position();
  // The aim takes the enemy's own z, so depth does not count; 0.3 is the stopping distance and the
  // rest is rounding.
  EXPECT_LE((Engine::Vector3{aim.x, aim.y, at.z} - at).Magnitude(), 0.3f + 1e-4f);
  EXPECT_EQ(State(enemy), MS::Hold);
  const Indicator& marker = *skill.indicator();
  EXPECT_TRUE(marker.GetGameObject().ActiveSelf());
  EXPECT_NEAR((marker.GetTransform().Position() - at).Magnitude(), 0, 0.3f) << "at its own position";
  StepSeconds(0.4f);
  EXPECT_EQ(State(enemy), MS::Attack);
  const float health = PlayerHealth();
  skill.OnAnimationEvent(AnimationEventType::Attack);
  EXPECT_LT(PlayerHealth(), health);
  ExitState(enemy, skill, AnimationEventType::Attack);
  EXPECT_FALSE(skill.active);
  // The layer switch belongs to the whole physics world, so a use that left it off would let the
  // player pass through bosses long after this enemy is gone.
  EXPECT_TRUE(playerHitsBoss());
  EXPECT_FALSE(Kinematic(enemy));
  EXPECT_EQ(AISkill::runningUses(), 0);
}

}  // namespace
}  // namespace BattleTest
