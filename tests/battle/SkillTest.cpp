// The skill base and the active skill base over the real level, player and enemies: the two
// cooldown rules, the cooldown display, the player's modifiers, the nearest target and the skill
// damage routine.
#include <vector>

#include "battle/characters/BattleClock.h"
#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/characters/SkillCooltimeView.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/flow/LevelItem.h"
#include "battle/skills/ActiveSkill.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using MS = CharacterStates::MovementStates;

// Checks skill timing, targeting and damage by building skills by hand over a running chapter 1
// level. The fixture copies the energy ball's level 1 row, tests edit that copy, and Make turns it
// into an active skill of the player, so a test sets its fields before calling Make. Elapsed time
// is mostly faked by moving a skill's start back from the battle clock, which spares long waits.
// WALKER is the enemy index the tests spawn.
constexpr int32_t WALKER = 101;

// The base rule, with an owner the test chooses.
class OwnedSkill final : public Skill {
 public:
  using Skill::SetOwner;
};

// Puts itself in as the cooldown view when built and clears that on destruction, so one made
// inside a loop starts with an empty list each pass. Copying is barred, since a copy's destructor
// would unregister the original.
class RecordedCooltimes final : public ISkillCooltimeView {
 public:
  RecordedCooltimes() { Register(this); }
  ~RecordedCooltimes() override { Register(nullptr); }
  RecordedCooltimes(const RecordedCooltimes&) = delete;
  RecordedCooltimes& operator=(const RecordedCooltimes&) = delete;
  void OnSkillUsed(SkillType type) override { told.push_back(type); }
  std::vector<SkillType> told;
};

class SkillTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Load("Level_Chapter01");
    world->StartLevel(false, 0);
    player = world->playerCharacter();
    ASSERT_NE(player, nullptr);
    const Data::Skill::ActiveSkillInfo* energyBall =
        model->skill.GetActiveSkillInfo(SkillType::SKILL_WEAPON_ENERGY_BALL, 1);
    ASSERT_NE(energyBall, nullptr);
    // A copy, so that edits made by a test leave the model's table as loaded.
    row = *energyBall;
    // No floor on the cooldown, so that the short ones the tests set are not raised. The reduction
    // test sets its own minimum for each case.
    row.minimumCoolTime = 0;
  }
  // An active skill of the player over `row` as it stands.
  std::unique_ptr<ActiveSkill> Make() {
    auto skill = std::make_unique<ActiveSkill>();
    skill->SetSkillData(&model->skill);
    skill->Initialize(player, &row);
    return skill;
  }
  // Its cooldown started `elapsed` seconds ago on the battle clock.
  static void StartedAgo(Skill& skill, float elapsed) { skill.startCoolTime = BattleClock::Now() - elapsed; }

  Ostrelvane::Player* player = nullptr;
  Data::Skill::ActiveSkillInfo row;
};

TEST_F(SkillTest, TheBaseCooldownEndsASecondEarlyAndNeverUsedOrNoCooldownIsReady) {
  // Moves the clock off zero, so that a skill started zero seconds ago does not have a start of
  // zero.
  StepSeconds(0.5f);
  const struct {
    float coolTime;
    std::optional<float> elapsed;  // none: never used
    bool ready;
  } cases[] = {{10, std::nullopt, true}, {0, 0.f, true},    {-1, 0.f, true},
               {10, 8.95f, false},       {10, 9.05f, true}, {1, 0.05f, true}};
  // A cooldown of 10 is over after 9 seconds, so 8.95 is too early and 9.05 is enough. A cooldown
  // of 1 leaves nothing to wait, and zero or less is ready in the moment of use.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coolTime << " after " << c.elapsed.value_or(-1));
    OwnedSkill skill;
    skill.coolTime = c.coolTime;
    // Without an elapsed time the start stays as the constructor left it, which stands for a skill
    // not yet used.
    if (c.elapsed) StartedAgo(skill, *c.elapsed);
    EXPECT_EQ(skill.IsExpiredCoolTime(), c.ready);
  }
}

TEST_F(SkillTest, AnActiveSkillWaitsItsCooldownAndOnceMoreItsLifeTimeUnlessItOverlaps) {
  StepSeconds(0.5f);
  const struct {
    float coolTime, lifeTime;
    bool overlap;
    float elapsed;
    bool ready;
  } cases[] = {{8, 2, false, 9.95f, false}, {8, 2, false, 10.05f, true}, {8, 2, true, 7.95f, false},
               {8, 2, true, 8.05f, true},   {8, 0, false, 8.05f, true},  {0, 2, false, 0.05f, true}};
  // Cooldown 8 and life 2 make a wait of 10 without overlap and of 8 with it. The active skill has
  // no second taken off. A cooldown of 0 is ready at once even though the life is 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coolTime << "/" << c.lifeTime << " overlap " << c.overlap
                                    << " after " << c.elapsed);
    row.coolTime = c.coolTime;
    row.lifeTime = c.lifeTime;
    row.useOverlap = c.overlap;
    auto skill = Make();
    ASSERT_FLOAT_EQ(skill->coolTime, c.coolTime) << "no modifier on the player";
    StartedAgo(*skill, c.elapsed);
    EXPECT_EQ(skill->IsExpiredCoolTime(), c.ready);
  }
}

TEST_F(SkillTest, TheFirstUseWaitsTwiceTheCooldownAndTheLifeTimeOnTheBattleClock) {
  // The weapon's own row: cooldown 1, life 1.5, no overlap.
  auto skill = Make();
  // A fresh skill counts as started at its own cooldown on the clock, here at 1 second. Adding
  // cooldown 1 and life 1.5 makes it ready at 3.5, so the checks fall at about 3.4 and 3.6.
  ASSERT_FLOAT_EQ(skill->startCoolTime, skill->coolTime);
  const float readyAt = 2 * skill->coolTime + skill->lifeTime;
  StepSeconds(readyAt - 0.1f);
  EXPECT_FALSE(skill->IsExpiredCoolTime()) << BattleClock::Now();
  StepSeconds(0.2f);
  EXPECT_TRUE(skill->IsExpiredCoolTime()) << BattleClock::Now();

  world->StartLevel(false, 0);
  EXPECT_FLOAT_EQ(BattleClock::Now(), 0) << "a new level starts the clock again";
  // The skill keeps its start while the clock falls back to zero, so it has to wait again.
  EXPECT_FALSE(skill->IsExpiredCoolTime());
}

TEST_F(SkillTest, ALevelUpIsReadyAtOnceButNothingIsWhileTheSpecialSkillRuns) {
  StepSeconds(0.5f);
  auto skill = Make();
  skill->SetStartCoolTime(BattleClock::Now());
  ASSERT_FALSE(skill->IsExpiredCoolTime());
  const Data::Skill::ActiveSkillInfo* second = model->skill.GetActiveSkillInfo(row.type, 2);
  ASSERT_NE(second, nullptr);
  skill->LevelUpSkill(second);
  // Compared by address: the skill points at the row it was given, so that row must outlive it.
  EXPECT_EQ(skill->skillInfo, second);
  EXPECT_TRUE(skill->IsExpiredCoolTime());
  // The state blocks a skill whose cooldown is over, and leaving it makes the skill ready again
  // without a new wait.
  player->movement->ChangeState(MS::UsingSpecialSkill);
  EXPECT_FALSE(skill->IsExpiredCoolTime());
  player->movement->ChangeState(MS::Idle);
  EXPECT_TRUE(skill->IsExpiredCoolTime());
}

TEST_F(SkillTest, AnOverlappingSkillStartsItsCooldownEveryAttackCountUsesAndTellsOnlyAboveATenth) {
  const struct {
    float coolTime;
    int32_t attackCount, uses, told;
  } cases[] = {{2, 3, 2, 0}, {2, 3, 3, 1}, {2, 3, 7, 2}, {0.1f, 1, 3, 0}, {0.11f, 1, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coolTime << " every " << c.attackCount << ", " << c.uses << " uses");
    RecordedCooltimes view;
    row.useOverlap = true;
    row.coolTime = c.coolTime;
    row.attackCount = c.attackCount;
    auto skill = Make();
    const float initial = skill->startCoolTime;
    // Moves the clock away from the initial start, so that a restarted cooldown can be told from
    // an untouched one.
    StepSeconds(0.25f);
    // All uses fall in one frame, since UseSkill called directly does not wait for the cooldown.
    for (int32_t i = 0; i < c.uses; ++i) skill->UseSkill(nullptr);
    EXPECT_TRUE(skill->active);
    // Seven uses with a count of 3 start the cooldown on the third and sixth, so the view hears
    // twice. At 0.1 the cooldown still starts but the view is not told.
    EXPECT_EQ(view.told, std::vector<SkillType>(static_cast<size_t>(c.told), row.type));
    EXPECT_FLOAT_EQ(skill->startCoolTime, c.uses >= c.attackCount ? BattleClock::Now() : initial);
    // The count runs down and refills: after 7 uses of 3 one has been spent, leaving 3 - 1 = 2.
    EXPECT_EQ(skill->attackCount(), c.attackCount - c.uses % c.attackCount);
  }
}

TEST_F(SkillTest, TheCooldownReductionIsCappedAtHalfAndNeverBelowTheRowsMinimum) {
  row.coolTime = 4;
  const struct {
    float reduce, minimum, coolTime;
  } cases[] = {{0, 0, 4}, {30, 0, 2.8f}, {50, 0, 2}, {80, 0, 2}, {80, 2.5f, 2.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reduce << "% over a minimum of " << c.minimum);
    row.minimumCoolTime = c.minimum;
    auto skill = Make();
    player->UpdateAbility(AbilityType::SKILL_COOLTIME_REDUCE, c.reduce, true);
    // Works the cooldown out again from the row: 30% off 4 gives 2.8, 80% is held to 50% and gives
    // 2, and a minimum of 2.5 then raises that 2 to 2.5.
    skill->SetAbility();
    EXPECT_FLOAT_EQ(skill->coolTime, c.coolTime);
  }
}

TEST_F(SkillTest, TheNearestTargetIsTheOneOnScreenWithinRangeAndOnlyIndexZeroFindsOne) {
  OwnedSkill skill;
  skill.SetOwner(player);
  skill.skillInfo = &row;  // range 7
  const Engine::Vector3 at = player->GetTransform().Position();
  for (DestructibleObject* prop : world->levelItem()->destructibleObjects())
    prop->GetTransform().SetPosition(at + Engine::Vector3{90, 90, 0});
  driver.Step(2);
  EXPECT_EQ(skill.FindTarget(0), nullptr) << "the props put away, nothing spawned yet";
  // The farther enemy is spawned first, so that taking the first one found would give the wrong
  // answer. Both stand within the range of 7.
  Character* far = world->SpawnEnemy(WALKER, at + Engine::Vector3{6, 0, 0});
  Character* near = world->SpawnEnemy(WALKER, at + Engine::Vector3{3, 0, 0});
  ASSERT_TRUE(far != nullptr && near != nullptr);
  driver.Step(2);
  EXPECT_EQ(skill.FindTarget(0), near);
  EXPECT_EQ(skill.FindTarget(1), nullptr) << "one target is asked for";
  near->GetTransform().SetPosition(at + Engine::Vector3{0, 40, 0});
  far->GetTransform().SetPosition(at + Engine::Vector3{7.5f, 0, 0});
  driver.Step(2);
  EXPECT_EQ(skill.FindTarget(0), nullptr) << "one off screen, the other out of range";
  OwnedSkill ownerless;
  ownerless.skillInfo = &row;
  EXPECT_EQ(ownerless.FindTarget(0), nullptr);
}

TEST_F(SkillTest, TheSkillDamageUsesTheRowsRateForZeroAndHitsAPropWithoutCountingIt) {
  OwnedSkill skill;
  skill.SetOwner(player);
  // With the row's rate at 1, an explicit rate of 2 must cost exactly twice as much.
  row.damageMultiply = 1;
  skill.skillInfo = &row;
  const Engine::Vector3 at = player->GetTransform().Position();
  Character* enemy = world->SpawnEnemy(WALKER, at + Engine::Vector3{3, 0, 0});
  ASSERT_NE(enemy, nullptr);
  Health& health = *enemy->health();
  // Enough health that neither hit kills, so the loss measured is the whole damage. It is refilled
  // before the second hit.
  health.SetMaxHealth(1e6f);
  health.SetCurrentHealth(1e6f);
  ASSERT_TRUE(skill.OnDamage(enemy->GetGameObject(), 0, ""));
  const float byRow = 1e6f - health.currentHealth();
  ASSERT_GT(byRow, 0);
  health.SetCurrentHealth(1e6f);
  ASSERT_TRUE(skill.OnDamage(enemy->GetGameObject(), 2, ""));
  EXPECT_NEAR(1e6f - health.currentHealth(), 2 * byRow, byRow * 1e-3f);

  const std::vector<DestructibleObject*> props = world->levelItem()->destructibleObjects();
  ASSERT_FALSE(props.empty());
  DestructibleObject& prop = *props.front();
  const int32_t before = prop.currentDurability();
  // False although the hit lands: the return value reports a hit on an enemy, while the prop just
  // loses one point of durability.
  EXPECT_FALSE(skill.OnDamage(prop.GetGameObject(), 0, ""));
  EXPECT_EQ(prop.currentDurability(), before - 1);
}

}  // namespace
}  // namespace BattleTest
