#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "battle/characters/BattleClock.h"
#include "battle/characters/CombatFaces.h"
#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/PartnerCharacterSkill.h"
#include "battle/skills/ProjectileKinds.h"
#include "tests/battle/WorldFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

// Records whom each shot goes to.
class RecordedPartnerSkill final : public PartnerCharacterSkill {
 public:
  void Attack() override {
    ITargetObject* t = target();
    shots.push_back(t != nullptr ? &t->targetObject() : nullptr);
    PartnerCharacterSkill::Attack();
  }
  std::vector<Engine::GameObject*> shots;
};

// The partner skills of the player over chapter 1's level, made and used as the holder does.
class PartnerSkillTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Load("Level_Chapter01");
    world->StartLevel(false, 0);
    player = world->playerCharacter();
    ASSERT_NE(player, nullptr);
  }
  template <typename T = PartnerCharacterSkill>
  std::unique_ptr<T> Make(const Data::Skill::ActiveSkillInfo& row) {
    auto skill = std::make_unique<T>();
    skill->SetSkillData(&model->skill);
    skill->Initialize(player, &row);
    return skill;
  }
  Data::Skill::ActiveSkillInfo Row(SkillType type, int32_t level) {
    const Data::Skill::ActiveSkillInfo* row = model->skill.GetActiveSkillInfo(type, level);
    EXPECT_NE(row, nullptr);
    return row != nullptr ? *row : Data::Skill::ActiveSkillInfo{};
  }
  // Steps until the skill's partner has appeared; false when it never does.
  bool Appeared(const ActiveSkill& skill) {
    return driver.StepUntil(
        [&] { return skill.partnerCharacter() != nullptr && skill.partnerCharacter()->appear(); }, 120);
  }
  Character* Enemy(Engine::Vector3 offset) {
    Character* e = world->SpawnEnemy(101, player->GetTransform().Position() + offset);
    EXPECT_NE(e, nullptr);
    if (e != nullptr) world->AddScreenTarget(e);
    return e;
  }

  Ostrelvane::Player* player = nullptr;
};

// More shots than targets go to the targets found in turn; a use waits for the appearance.
TEST_F(PartnerSkillTest, APartnerAppearsThenFiresItsAttackCountAtTheTargetsFoundInTurn) {
  for (const SkillType type : {SkillType::SKILL_ACTIVE_FLAME, SkillType::SKILL_ACTIVE_ICE_ARROW}) {
    SCOPED_TRACE(static_cast<int>(type));
    Data::Skill::ActiveSkillInfo row = Row(type, 1);
    row.attackCount = 3;
    row.attackInterval = 0.2f;
    row.range = 2.2f;  // the two below and nothing else of the level
    auto skill = Make<RecordedPartnerSkill>(row);
    ASSERT_NE(skill->partnerCharacter(), nullptr);
    EXPECT_TRUE(skill->IsExpiredCoolTime() == false) << "not before it appears";
    skill->UseSkill(nullptr);
    EXPECT_FALSE(skill->active);
    ASSERT_TRUE(Appeared(*skill));
    EXPECT_EQ(player->GetPartner(type), skill->partnerCharacter());

    Character* a = Enemy({1.4f, 0, 0});
    Character* b = Enemy({1.8f, 0.4f, 0});
    ASSERT_TRUE(a != nullptr && b != nullptr);
    for (Character* e : {a, b}) {
      e->health()->SetMaxHealth(1e6f);
      e->health()->SetCurrentHealth(1e6f);
    }
    driver.Step();
    skill->UseSkill(nullptr);
    ASSERT_TRUE(skill->active);
    StepSeconds(0.3f);
    EXPECT_EQ(skill->shots.size(), 2u) << "0.2 s apart";
    StepSeconds(0.4f);
    EXPECT_FALSE(skill->active) << "stopped after its shots";
    EXPECT_EQ(skill->shots, (std::vector<Engine::GameObject*>{&a->GetGameObject(), &b->GetGameObject(),
                                                              &a->GetGameObject()}));
    EXPECT_GT(skill->startCoolTime, 0) << "the cooldown runs from the stop";
    StepSeconds(1);
    EXPECT_LT(a->health()->currentHealth(), a->health()->GetMaxHealth()) << "its shots hit";
    Kill(*a);
    Kill(*b);
    StepSeconds(1);
  }
}

TEST_F(PartnerSkillTest, WithNoTargetAPartnerFiresNothingAndStops) {
  // The skill keeps the row it was given, as it keeps the table's.
  const Data::Skill::ActiveSkillInfo row = Row(SkillType::SKILL_ACTIVE_FLAME, 1);
  auto skill = Make(row);
  ASSERT_TRUE(Appeared(*skill));
  skill->UseSkill(nullptr);
  StepSeconds(0.1f);
  EXPECT_FALSE(skill->active);
  EXPECT_TRUE(Active("Partner_FlameShot").empty());
}

// The level-up keeps the cooldown the player's modifiers give, and a second grant is ready at once.
TEST_F(PartnerSkillTest, ALevelUpKeepsTheDerivedCooldownAndIsReadyAtOnce) {
  const Data::Skill::ActiveSkillInfo row = Row(SkillType::SKILL_ACTIVE_ICE_ARROW, 1);
  auto skill = Make(row);
  ASSERT_TRUE(Appeared(*skill));
  skill->SetStartCoolTime(BattleClock::Now());
  ASSERT_FALSE(skill->IsExpiredCoolTime());
  const Data::Skill::ActiveSkillInfo* two =
      model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_ICE_ARROW, 2);
  ASSERT_NE(two, nullptr);
  skill->LevelUpSkill(two);
  EXPECT_TRUE(skill->IsExpiredCoolTime());
  EXPECT_FLOAT_EQ(skill->coolTime, skill->GetCoolTime());
  EXPECT_FLOAT_EQ(skill->lifeTime, skill->GetLifeTime());
  EXPECT_EQ(skill->attackInfo()->projectileInfo->path, two->objectName);
  // The partner keeps the record it shares with its skill.
  auto* partner = skill->partnerCharacter();
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(partner->attackInfo(), skill->attackInfo());
}

TEST_F(PartnerSkillTest, TheAwakenedLaserRingPointsAroundThePlayerAndSweepsForItsLifeTime) {
  Data::Skill::ActiveSkillInfo row = Row(SkillType::SKILL_ACTIVE_LASER, 4);
  row.attackPerCount = 4;
  auto skill = Make<LaserPartnerCharacterSkill>(row);
  ASSERT_TRUE(Appeared(*skill));
  skill->UseSkill(nullptr);
  ASSERT_NE(skill->awakeParent(), nullptr);
  ASSERT_EQ(skill->awakeProjectile().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const float z = skill->awakeProjectile()[i]->GetTransform().LocalRotationZ();
    EXPECT_NEAR(std::remainder(z - 90.0f * static_cast<float>(i), 360.0f), 0, 1e-3f) << i;
  }
  const float before = skill->awakeParent()->GetTransform().LocalRotationZ();
  StepSeconds(0.5f);
  // Facing right, the ring turns clockwise at the row's speed.
  EXPECT_NEAR(std::remainder(skill->awakeParent()->GetTransform().LocalRotationZ() - before, 360.0f),
              -0.5f * row.rotateSpeed, row.rotateSpeed / 30);
  EXPECT_TRUE(skill->awakeProjectile()[0]->GetGameObject().ActiveSelf());
  StepSeconds(skill->lifeTime + 0.2f);
  EXPECT_FALSE(skill->active);
  for (const auto& laser : skill->awakeProjectile()) EXPECT_FALSE(laser->GetGameObject().ActiveSelf());
}

// Granted as a level-up pick does: each partner appears, takes a ring place and the ring re-forms;
// the holder fires each once it has appeared; a level-4 grant of the laser awakens its ring.
TEST_F(PartnerSkillTest, GrantedPartnersTakeTheRingAndTheHolderUsesThemOnceTheyAppeared) {
  auto* holder = dynamic_cast<CharacterSkill*>(player->characterSkill());
  ASSERT_NE(holder, nullptr);
  Character* enemy = Enemy({2, 0.5f, 0});
  ASSERT_NE(enemy, nullptr);
  enemy->health()->SetMaxHealth(1e7f);
  enemy->health()->SetCurrentHealth(1e7f);
  const SkillType types[] = {SkillType::SKILL_ACTIVE_FLAME, SkillType::SKILL_ACTIVE_ICE_ARROW,
                             SkillType::SKILL_ACTIVE_LASER};
  for (const SkillType type : types) {
    player->AcquiredActiveSkill(model->skill.GetActiveSkillInfo(type, 1));
    ActiveSkill* skill = holder->GetActiveSkill(type);
    ASSERT_NE(skill, nullptr) << static_cast<int>(type);
    ASSERT_NE(skill->partnerCharacter(), nullptr);
    EXPECT_FALSE(skill->partnerCharacter()->appear());
    EXPECT_FALSE(skill->active) << "not used before it appears";
    ASSERT_TRUE(Appeared(*skill));
  }
  // Three places of four round the player, each partner following its own.
  StepSeconds(2);
  const Engine::Vector3 at = player->GetTransform().Position();
  for (const SkillType type : types) {
    PartnerCharacter* partner = player->GetPartner(type);
    ASSERT_NE(partner, nullptr);
    EXPECT_LT((partner->GetTransform().Position() - at).Magnitude(), 2.5f) << static_cast<int>(type);
  }
  // The first uses wait out the cooldown from the level's start.
  std::set<SkillType> used;
  for (int frame = 0; frame < 60 * 15 && used.size() < 3; ++frame) {
    driver.Step();
    for (const SkillType type : types)
      if (holder->GetActiveSkill(type)->active) used.insert(type);
  }
  EXPECT_EQ(used.size(), 3u) << "the holder used every partner";

  auto* laser =
      dynamic_cast<LaserPartnerCharacterSkill*>(holder->GetActiveSkill(SkillType::SKILL_ACTIVE_LASER));
  ASSERT_NE(laser, nullptr);
  player->AcquiredActiveSkill(model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LASER, 4));
  EXPECT_TRUE(laser->IsExpiredCoolTime() || laser->active) << "a second grant is ready at once";
  ASSERT_TRUE(driver.StepUntil([&] { return laser->awakeParent() != nullptr; }, 600)) << "level 4 awakens";
  EXPECT_FALSE(laser->awakeProjectile().empty());
}

}  // namespace
