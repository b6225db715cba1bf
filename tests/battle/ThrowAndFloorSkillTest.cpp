// The skills that lob bottles and mines, throw axes and bouncing shots, over the real level.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "base/ResourceManager.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/FireBottleSkill.h"
#include "battle/skills/ObjectPool.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "platform/engine/Time.h"
#include "tests/battle/LoadoutFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

constexpr int32_t WALKER = 101;
constexpr float DEG = 180.0f / 3.14159265f;

class ThrowAndFloorSkillTest : public LoadoutFixture {
 protected:
  void SetUp() override {
    LoadoutFixture::SetUp();
    Start();
    PutPropsAway();
  }
  void TearDown() override {
    Engine::Time::SetTimeScale(1);
    LoadoutFixture::TearDown();
  }
  template <typename T>
  T* Grant(const Data::Skill::ActiveSkillInfo* row) {
    EXPECT_NE(row, nullptr);
    if (row == nullptr) return nullptr;
    Holder().AcquiredActiveSkills(row);
    auto* skill = dynamic_cast<T*>(Holder().GetActiveSkill(row->type));
    EXPECT_NE(skill, nullptr);
    return skill;
  }
  template <typename T>
  T* Grant(SkillType type, int32_t level) {
    return Grant<T>(model->skill.GetActiveSkillInfo(type, level));
  }
  Character* Dummy(Engine::Vector3 at) {
    Character* e = Spawn(WALKER, at);
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return nullptr;
    Hold(*e);
    e->health()->SetMaxHealth(1e6f);
    e->health()->SetCurrentHealth(1e6f);
    return e;
  }
  bool Appeared(const ActiveSkill& skill) {
    return driver.StepUntil(
        [&] { return skill.partnerCharacter() != nullptr && skill.partnerCharacter()->appear(); }, 240);
  }
  template <typename T>
  static std::vector<T*> ActiveOf(const std::vector<T*>& all) {
    std::vector<T*> out;
    for (T* o : all)
      if (o->GetGameObject().ActiveInHierarchy()) out.push_back(o);
    return out;
  }
  static std::vector<Engine::GameObject*> ActiveIn(const ObjectPooler* pooler) {
    std::vector<Engine::GameObject*> out;
    if (pooler == nullptr || pooler->objectPool() == nullptr) return out;
    for (const auto& r : pooler->objectPool()->pooledObjects())
      if (Engine::GameObject* go = r.Get(); go != nullptr && go->ActiveInHierarchy()) out.push_back(go);
    return out;
  }
  static float Degrees(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }
  // The angle of a landing point on the skill's ellipse around `centre`, and how far off the
  // ellipse it lies (1 on it).
  static std::pair<float, float> OnEllipse(const FireBottleSkill& skill, Engine::Vector3 centre,
                                           Engine::Vector3 at) {
    const float x = (at.x - centre.x - FireBottleSkill::POSITION_OFFSET.x) /
                    (skill.attackRange() * FireBottleSkill::RADIUS_OFFSET.x);
    const float y = (at.y - centre.y - FireBottleSkill::POSITION_OFFSET.y) /
                    (skill.attackRange() * FireBottleSkill::RADIUS_OFFSET.y);
    return {Degrees(std::atan2(y, x) * DEG), std::hypot(x, y)};
  }
};

// A volley lands on the ellipse round the player, 360 / n degrees apart from a shift each use
// draws anew; a burst hurts what stands at its point.
TEST_F(ThrowAndFloorSkillTest, FireBottlesLandOnTheEllipseEvenlyFromAShiftEachUseDraws) {
  auto* skill = Grant<FireBottleSkill>(SkillType::SKILL_ACTIVE_POISON_MINE, 3);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  const int32_t n = skill->activeSkillInfo()->attackPerCount;
  ASSERT_EQ(n, 4);
  const Engine::Vector3 centre = player->GetTransform().Position();
  std::set<int32_t> shifts;
  for (int32_t use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    skill->UseSkill(nullptr);
    ASSERT_TRUE(skill->active);
    Character* enemy = nullptr;
    if (use == 0) {
      ASSERT_EQ(ActiveOf(skill->fireBottles()).size(), 1u) << "the first bottle at once";
      enemy = Dummy(ActiveOf(skill->fireBottles())[0]->destination());
    }
    driver.StepUntil([&] { return !skill->active; }, 120);
    const std::vector<ParabolaProjectile*> bottles = ActiveOf(skill->fireBottles());
    ASSERT_EQ(bottles.size(), 4u);
    std::vector<float> angles;
    for (ParabolaProjectile* b : bottles) {
      const auto [angle, radius] = OnEllipse(*skill, centre, b->destination());
      EXPECT_NEAR(radius, 1, 1e-3f);
      angles.push_back(angle);
    }
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(Degrees(angles[i] - angles[i - 1]), 90, 0.05f);
    EXPECT_NEAR(Degrees(angles[0]), Degrees(2.0f * static_cast<float>(skill->randomAngle()) * DEG), 0.05f);
    shifts.insert(skill->randomAngle());
    StepSeconds(1.5f);
    EXPECT_TRUE(ActiveOf(skill->fireBottles()).empty()) << "every bottle burst on landing";
    if (enemy != nullptr) {
      EXPECT_GT(Lost(*enemy), 0) << "the burst hurt it";
    }
    StepSeconds(skill->coolTime);
  }
  EXPECT_EQ(shifts.size(), 2u) << "two uses, two shifts";
}

// Awakened bursts leave floors: the first hit waits one damage interval, an enemy poison floor
// under one goes in the same frame, and only a level-6 row's floors creep toward the player.
TEST_F(ThrowAndFloorSkillTest, AwakenedFloorsHitAfterAnIntervalClearPoisonFloorsAndCreepOnlyAtLevelSix) {
  struct Case {
    int32_t level;
    bool creeps;
  };
  for (const Case c : {Case{4, false}, Case{6, true}}) {
    SCOPED_TRACE(c.level);
    Grant<FireBottleSkill>(SkillType::SKILL_ACTIVE_POISON_MINE, 3);
    Data::Skill::ActiveSkillInfo row = *model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_POISON_MINE, 4);
    row.level = c.level;
    row.attackPerCount = 1;
    auto* skill = Grant<FireBottleSkill>(&row);
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->floorPooler(), nullptr);
    ASSERT_TRUE(Appeared(*skill));
    skill->UseSkill(nullptr);
    ASSERT_EQ(ActiveOf(skill->fireBottles()).size(), 1u);
    const Engine::Vector3 land = ActiveOf(skill->fireBottles())[0]->destination();
    Character* enemy = Dummy(land);
    ASSERT_NE(enemy, nullptr);
    Engine::GameObject* poison = Core::ResourceManager::Instantiate("PoisonFloor", nullptr);
    ASSERT_NE(poison, nullptr);
    poison->GetTransform().SetPosition(land + Engine::Vector3{0.3f, 0, 0});
    ASSERT_TRUE(driver.StepUntil([&] { return !ActiveIn(skill->floorPooler()).empty(); }, 120));
    const float landed = BattleClock::Now();
    Engine::GameObject* floor = ActiveIn(skill->floorPooler())[0];
    driver.Step();
    EXPECT_FALSE(poison->ActiveSelf()) << "the enemy floor went at once";
    EXPECT_EQ(Lost(*enemy), 0) << "no hit before the interval";
    const float interval = row.damageInterval;
    driver.StepUntil([&] { return Lost(*enemy) > 0; }, 120);
    EXPECT_NEAR(BattleClock::Now() - landed, interval, 0.05f);
    const Engine::Vector3 start = floor->GetTransform().Position();
    const float before = Engine::Vector3::Distance(start, player->GetTransform().Position());
    StepSeconds(1);
    const float after = Engine::Vector3::Distance(floor->GetTransform().Position(), player->GetTransform().Position());
    if (c.creeps) {
      EXPECT_NEAR(before - after, FireBottleSkill::CREEP_SPEED, 0.03f);
    } else {
      EXPECT_EQ(floor->GetTransform().Position(), start);
    }
    driver.StepUntil([&] { return !floor->ActiveSelf(); }, 60 * 20);
    EXPECT_NEAR(BattleClock::Now() - landed, skill->lifeTime, 0.1f) << "gone after the skill's life";
    Holder().RemoveSkill(SkillType::SKILL_ACTIVE_POISON_MINE);
  }
}

}  // namespace
}  // namespace BattleTest
