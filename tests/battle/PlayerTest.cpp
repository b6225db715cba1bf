/*
 * Drives the player through the battle world: soul bonus, revival, vehicle shield, special skill,
 * weapon fire, equipment and the partner ring. SetUp hands the character data to the world, has it
 * load the player and keeps the pointer the tests work on. Key presses are written to the shared
 * InputManager and take effect when the next frame is stepped. Timed states are checked by
 * stepping to either side of their limit, so the order and length of the waits within a test
 * matter.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/SpecialSkill.h"
#include "core/InputManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/WeaponFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;
using MS = CharacterStates::MovementStates;
using Cond = CharacterStates::Conditions;

namespace {

// The player as the level manager loads it, from its template and the battle's character data,
// equipped with the worn weapon and serving the player with the level manager's services. The
// level's skill data is left out, so it starts without the meteor (the special-key test hands
// the meteor over itself); the weapon fixture's shooter is put away.
class PlayerTest : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    // Only deactivated, not destroyed: HitFor still names its object as the source of the damage.
    shooter->GetGameObject().SetActive(false);
    InputManager::Instance()->Initialize();
    // The data has to be in place before LoadCharacter, which makes the player from it.
    world->Initialize(&model->character, nullptr, &model->vehicle, nullptr);
    world->LoadCharacter(false);
    player = world->playerCharacter();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the player
    // without checking it again.
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->skillInfo(), nullptr);
  }
  void TearDown() override { InputManager::Instance()->ResetSkill(); }

  [[nodiscard]] Health& health() const { return *player->health(); }
  void HitFor(float damage) {
    health().Damage(damage, true, false, 0, "", 1, "", &shooter->GetGameObject(), {});
  }

  Player* player = nullptr;
};

TEST_F(PlayerTest, SoulsRaiseTheAttackByATenthPerWholeHundred) {
  const float base = player->GetDamage(0, 0);
  ASSERT_GT(base, 0);
  // Only whole hundreds count: 99 holds none and leaves the factor at 1, while 250 holds two and
  // gives 1.2.
  const std::pair<float, float> cases[] = {{0, 1.0f}, {99, 1.0f}, {100, 1.1f}, {250, 1.2f}, {300, 1.3f}};
  for (const auto& [souls, factor] : cases) {
    SCOPED_TRACE(souls);
    player->SetSoulCount(souls);
    EXPECT_NEAR(player->GetDamage(0, 0), base * factor, base * 1e-5f);
  }
  player->SetSoulCount(100);
  // The two factors multiply: a defence of 0.2 leaves 1.1 * 0.8 = 0.88 of the base.
  EXPECT_NEAR(player->GetDamage(0.2f, 0), base * 1.1f * 0.8f, base * 1e-5f) << "the defence after the bonus";
}

TEST_F(PlayerTest, RevivalByCoinIsFullElseHalfInPlaceAndInvincibleForThreeSeconds) {
  const struct {
    RevivalCostType cost;
    float rate;
  } cases[] = {
      {RevivalCostType::RevivalCoin, 1.0f}, {RevivalCostType::Gem, 0.5f}, {RevivalCostType::Ad, 0.5f}};
  const float max = health().GetMaxHealth();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cost));
    player->GetTransform().SetPosition({3, -2, 0});
    driver.Step();
    // Twice the maximum kills in one hit whatever health the previous case left, full or half.
    HitFor(max * 2);
    ASSERT_TRUE(player->isDestroy());
    EXPECT_TRUE(player->IsDead()) << "no revival equipment";
    const Engine::Vector3 where = player->GetTransform().Position();
    player->Revival(c.cost);
    EXPECT_FALSE(player->isDestroy());
    EXPECT_FLOAT_EQ(health().currentHealth(), max * c.rate);
    EXPECT_NEAR((player->GetTransform().Position() - where).Magnitude(), 0, 1e-4f) << "where it fell";
    StepSeconds(2.9f);
    EXPECT_FALSE(health().CheckDamageable());
    // 2.9 s and 3.1 s bracket the three seconds. This wait also ends the protection, so the next
    // case's hit is not refused.
    StepSeconds(0.2f);
    EXPECT_TRUE(health().CheckDamageable());
  }
}

TEST_F(PlayerTest, ATwoShieldVehicleAbsorbsTwoHitsCracksOnTheSecondAndTheThirdHurts) {
  ASSERT_FALSE(model->vehicle.vehicleInfos().empty());
  // A copy, so that the shield can be set to 2 without changing the model's row. The player is
  // given its address, so it has to live as long as the ride does.
  Data::Vehicle::VehicleInfo ride = model->vehicle.vehicleInfos().front();
  ride.shield = 2;
  player->SetTakeVehicle(&ride);
  auto* sprite = player->model()->GetGameObject().GetComponent<Render::SpriteRenderer>();
  EXPECT_EQ(sprite->Sprite(), ride.sprite);
  const float full = health().currentHealth();
  Animation::Animator& animator = *player->animator();

  HitFor(10);
  driver.Step();
  EXPECT_FLOAT_EQ(health().currentHealth(), full) << "first hit: absorbed";
  EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).IsName("Break"));
  // rfind with position 0 can match only at the start, so this tests for a prefix: the ride's
  // sprite name followed by "@" and a frame.
  EXPECT_EQ(sprite->Sprite().rfind(ride.sprite + "@", 0), 0u)
      << "the ride's own frames: " << sprite->Sprite();
  StepSeconds(2.1f);  // past the shield's safe time

  HitFor(10);
  driver.Step();
  EXPECT_FLOAT_EQ(health().currentHealth(), full) << "second hit: absorbed";
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Break")) << "and cracks";
  EXPECT_EQ(sprite->Sprite(), ride.sprite + "@hit");
  EXPECT_TRUE(player->GetTakeVehicle());
  // The second absorbed hit needs the same wait as the first, or the third would fall within the
  // safe time and leave the health full.
  StepSeconds(2.1f);

  HitFor(10);
  // With both shields spent the whole 10 reaches the health; nothing of the hit is held back.
  EXPECT_FLOAT_EQ(health().currentHealth(), full - 10) << "third hit: the ride ends and it hurts";
  EXPECT_FALSE(player->GetTakeVehicle());
  EXPECT_TRUE(player->gettingOutVehicle());
  EXPECT_EQ(ActiveIn(PoolObjectType::Object, "DestroyVehicle").size(), 1u) << "the wreck";
  EXPECT_EQ(sprite->Sprite(), Player::INITIAL_MODEL_NAME);
  driver.Step(2);
  EXPECT_EQ(player->condition->currentState, Cond::Immovable);
  // Getting out holds the player immovable for a while; 1.1 s is enough for it to end and the
  // condition to return to normal.
  StepSeconds(1.1f);
  EXPECT_FALSE(player->gettingOutVehicle());
  EXPECT_EQ(player->condition->currentState, Cond::Normal);
  EXPECT_EQ(sprite->Sprite().rfind(std::string(Player::INITIAL_MODEL_NAME) + "@", 0), 0u)
      << "on foot again: " << sprite->Sprite();
}

TEST_F(PlayerTest, TheSpecialKeyIsIgnoredWithoutASkillConsumedOnUseAndPaced) {
  InputManager& input = *InputManager::Instance();
  // The press is a value that the step sets back to 0 whether or not a skill starts. A refused
  // press is therefore not kept, and cannot start the skill later when it becomes possible.
  input.special = 1;
  driver.Step();
  EXPECT_FALSE(player->isUsingSpecialSkill()) << "no special skill: nothing starts";
  EXPECT_FLOAT_EQ(input.special, 0) << "the press is used up";
  EXPECT_TRUE(health().CheckDamageable());

  const Data::Skill::SpecialSkillInfo* meteor =
      model->skill.GetSpecialSKillInfo(SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR);
  ASSERT_NE(meteor, nullptr);
  player->SetSpecialSkill(meteor);
  player->SetSpecialSkillInterval(5);
  input.special = 1;
  driver.Step();
  EXPECT_TRUE(player->isUsingSpecialSkill());
  EXPECT_FLOAT_EQ(input.special, 0);
  EXPECT_EQ(player->movement->currentState, MS::ReadySpecialSkill);
  EXPECT_FALSE(health().CheckDamageable()) << "untouchable while it runs";
  StepSeconds(0.8f);  // the start clip's ready and start events
  EXPECT_EQ(player->movement->currentState, MS::UsingSpecialSkill);
  auto* holder = dynamic_cast<CharacterSpecialSkill*>(player->specialSkill());
  ASSERT_TRUE(holder != nullptr && holder->specialSkill() != nullptr);
  EXPECT_TRUE(holder->specialSkill()->active) << "the start event fired the meteor";
  // Ending is not immediate: the running flag and the protection are read only after a further 0.6
  // s.
  player->EndSpecialSkill();
  StepSeconds(0.6f);
  EXPECT_FALSE(player->isUsingSpecialSkill());
  EXPECT_TRUE(health().CheckDamageable());

  input.special = 1;
  driver.Step();
  EXPECT_FALSE(player->isUsingSpecialSkill()) << "paced: too soon after the last start";
  EXPECT_FLOAT_EQ(input.special, 0);
  // About 1.4 s had passed since the start when the last press was refused. Four more make about
  // 5.4 s, past the interval of 5.
  StepSeconds(4);
  input.special = 1;
  driver.Step();
  EXPECT_TRUE(player->isUsingSpecialSkill()) << "the interval has passed";
}

TEST_F(PlayerTest, TheWeaponFiresItsSkillAtTheNearestTarget) {
  const Data::Skill::SkillInfo* weapon = player->skillInfo();
  ASSERT_NE(weapon, nullptr);
  ASSERT_NE(weapon->skillInfo, nullptr);
  // The dummies stand on opposite sides, 7 and about 4.1 from the origin, so a shot at the near
  // one does not cross the far one on its way.
  TestFighter* far = Dummy("Far", {-7, 0});
  TestFighter* near = Dummy("Near", {4, 1});
  // Keeps the highest count seen in any frame, since a projectile may have hit and gone before the
  // loop ends. The 300 frames are about 5 s, enough to pass the first burst.
  size_t flying = 0;
  // The weapon skill's first burst comes once the battle clock passes twice its cooldown and its
  // life time (3.5 s for the energy ball).
  for (int frame = 0; frame < 300; ++frame) {
    driver.Step();
    flying = std::max(flying, ActiveIn(PoolObjectType::Projectile, weapon->skillInfo->objectName).size());
  }
  EXPECT_GT(Lost(*near), 0);
  EXPECT_FLOAT_EQ(Lost(*far), 0);
  EXPECT_GT(flying, 0u) << "the row's projectile";
  // It fires as its weapon skill, which the holder made from the weapon's row.
  auto* skills = dynamic_cast<CharacterSkill*>(player->characterSkill());
  ASSERT_NE(skills, nullptr);
  ASSERT_EQ(skills->activeSkills().size(), 1u);
  EXPECT_EQ(skills->activeSkills().front().second->skillInfo, weapon->skillInfo);
}

TEST_F(PlayerTest, EquipmentRecordsWithoutAKindMakeNoEffect) {
  // The lookup may give null for an index, so the search skips those and stops at the first row of
  // the wanted type.
  const Data::Skill::EquipSkillInfo* row = nullptr;
  for (int32_t idx = 1; idx < 400 && row == nullptr; ++idx)
    if (const auto* r = model->skill.GetEquipSkillInfo(idx);
        r != nullptr && r->type == SkillType::ENEMY_DAMAGE_PER_HP)
      row = r;
  ASSERT_NE(row, nullptr);
  player->AcquiredEquipSkill(row);
  EXPECT_TRUE(player->equipSkillManager()->distinctSkills().empty());
  // With no effect made, the plain answers must hold: the hit lands and the rate is 0.
  EXPECT_TRUE(player->IsHit(nullptr));
  EXPECT_FLOAT_EQ(player->GetAttackDownRate(AttackType::Range), 0);
}

TEST_F(PlayerTest, ASecondPartnerSlotOfATypeIsRefusedAndLogged) {
  // Created before the first call, so a count of 1 also shows that the accepted slot logged
  // nothing.
  LogCounter log("Player");
  Engine::Transform* first = player->SetPartnerPosition(SkillType::SKILL_ACTIVE_FLAME);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(player->SetPartnerPosition(SkillType::SKILL_ACTIVE_FLAME), nullptr);
  EXPECT_EQ(log.count(), 1);
  EXPECT_NE(player->SetPartnerPosition(SkillType::SKILL_ACTIVE_ICE_ARROW), nullptr);
}

// Each new partner lays the ring out again: n places of n + 1, from a start angle that depends on n.
TEST_F(PlayerTest, TheRingOfOneToFourPartnersLeavesOnePlaceEmpty) {
  constexpr float PI = std::numbers::pi_v<float>;
  // Places lie 2 * PI / (n + 1) apart. Two partners stand at 0.5 and 0.5 + 2 * PI / 3, and the
  // third place at 0.5 + 4 * PI / 3 stays empty.
  const struct {
    SkillType type;
    std::vector<float> angles;
  } rings[] = {
      {SkillType::SKILL_ACTIVE_FLAME, {1.5f}},
      {SkillType::SKILL_ACTIVE_LASER, {0.5f, 0.5f + 2 * PI / 3}},
      {SkillType::SKILL_ACTIVE_ICE_ARROW, {0, PI / 2, PI}},
      {SkillType::SKILL_ACTIVE_FAIRY, {1.5f, 1.5f + 2 * PI / 5, 1.5f + 4 * PI / 5, 1.5f + 6 * PI / 5}},
  };
  player->GetTransform().SetPosition({2, 1, 0});
  std::vector<Engine::Transform*> slots;
  for (const auto& ring : rings) {
    SCOPED_TRACE(ring.angles.size());
    slots.push_back(player->SetPartnerPosition(ring.type));
    ASSERT_NE(slots.back(), nullptr);
    // Called after each new slot and before positions are read. The loop below then checks the
    // older slots too, because their angles change with the number of partners.
    player->EndAppearPartner();
    for (size_t i = 0; i < slots.size(); ++i) {
      const float theta = ring.angles[i];
      // The ring has radius 0.85 and its centre lies 0.5 above the player. With three partners the
      // first slot, at angle 0, stands at {2.85, 1.5}.
      const Engine::Vector3 want{2 + 0.85f * std::cos(theta), 1 + 0.85f * std::sin(theta) + 0.5f, 0};
      EXPECT_NEAR((slots[i]->Position() - want).Magnitude(), 0, 1e-4f) << "slot " << i;
    }
  }
}

}  // namespace
