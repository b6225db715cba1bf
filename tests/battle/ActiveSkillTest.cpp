// The active skills a level-up gives, granted through the holder over the real level and enemies.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/skills/BoomerangSkill.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/DefenderSkill.h"
#include "battle/skills/LightningSkill.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/ShieldSkill.h"
#include "battle/skills/ThrowSkills.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/LoadoutFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class ActiveSkillTest : public SkillFixture {
 protected:
  [[nodiscard]] std::vector<Defender*> ActiveGuards(const DefenderSkill& skill) const {
    std::vector<Defender*> out;
    for (Defender* d : skill.defenders())
      if (d->GetGameObject().ActiveInHierarchy()) out.push_back(d);
    return out;
  }
  template <typename T>
  std::vector<T*> ActiveOf(const std::vector<T*>& all) const {
    std::vector<T*> out;
    for (T* o : all)
      if (o->GetGameObject().ActiveInHierarchy()) out.push_back(o);
    return out;
  }
  static float Degrees(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }
};

// Odd rings start half a step round, even ones at 0; every guard circles at the skill's range.
TEST_F(ActiveSkillTest, DefenderRingsStartAtTheirAngleAndCircleThePlayerAtTheRange) {
  struct Case {
    int32_t level;
    size_t guards;
    float first, apart;
  };
  for (const Case c : {Case{2, 3, 60, 120}, Case{3, 4, 0, 90}}) {
    SCOPED_TRACE(c.level);
    auto* skill = Grant<DefenderSkill>(SkillType::SKILL_ACTIVE_DEFENDER, c.level);
    ASSERT_NE(skill, nullptr);
    skill->CreateDefender();
    std::vector<Defender*> ring = ActiveGuards(*skill);
    ASSERT_EQ(ring.size(), c.guards);
    for (size_t i = 0; i < ring.size(); ++i)
      EXPECT_NEAR(Degrees(ring[i]->angle()), Degrees(c.first + c.apart * static_cast<float>(i)), 1e-3f);
    StepSeconds(0.5f);
    const Engine::Vector3 centre = player->GetTransform().Position();
    for (Defender* d : ActiveGuards(*skill)) {
      const Engine::Vector3 off = d->GetTransform().Position() - centre;
      EXPECT_NEAR(std::hypot(off.x, off.y), skill->attackRange(), 0.05f);
    }
    EXPECT_NEAR(Degrees(ring[0]->angle()), Degrees(c.first + 90), 1.0f) << "180 degrees a second";
    Holder().RemoveSkill(SkillType::SKILL_ACTIVE_DEFENDER);
  }
}

// A guard hits for its fixed damage; at time scale 0
// the ring stands still and its life does not run.
TEST_F(ActiveSkillTest, DefenderGuardsHurtForTheirFixedDamageAndStandStillWhilePaused) {
  auto* skill = Grant<DefenderSkill>(SkillType::SKILL_ACTIVE_DEFENDER, 1);
  ASSERT_NE(skill, nullptr);
  Character* enemy = Dummy({skill->attackRange(), 0, 0});
  ASSERT_NE(enemy, nullptr);
  skill->CreateDefender();
  std::vector<Defender*> ring = ActiveGuards(*skill);
  ASSERT_EQ(ring.size(), 2u);
  const int32_t damage = ring[0]->damage();
  ASSERT_GT(damage, 0);
  StepSeconds(0.3f);
  EXPECT_GT(Lost(*enemy), 0);
  EXPECT_NEAR(std::fmod(Lost(*enemy), static_cast<float>(damage)), 0, 1e-3f)
      << "whole hits of the fixed damage";

  Engine::Time::SetTimeScale(0);
  const float angle = ring[0]->angle();
  StepSeconds(skill->lifeTime + 1);
  EXPECT_FLOAT_EQ(ring[0]->angle(), angle);
  EXPECT_EQ(ActiveGuards(*skill).size(), 2u) << "its life stood still too";
  Engine::Time::SetTimeScale(1);
  StepSeconds(skill->lifeTime + 0.2f);
  EXPECT_TRUE(ActiveGuards(*skill).empty()) << "gone after its life";
}

// The cooldown starts when the guards appear and again at the stop, and the next use waits the
// cooldown and the life time: 0.3 + 2 x life time + cooldown apart.
TEST_F(ActiveSkillTest, DefenderUsesComeReadyPlusTwoLifeTimesPlusTheCooldownApart) {
  auto* skill = Grant<DefenderSkill>(SkillType::SKILL_ACTIVE_DEFENDER, 1);
  ASSERT_NE(skill, nullptr);
  std::vector<float> appeared;
  bool was = false;
  driver.StepUntil(
      [&] {
        const bool now = !ActiveGuards(*skill).empty();
        if (now && !was) appeared.push_back(BattleClock::Now());
        was = now;
        return appeared.size() == 2;
      },
      60 * 120);
  ASSERT_EQ(appeared.size(), 2u);
  EXPECT_NEAR(appeared[1] - appeared[0], 0.3f + 2 * skill->lifeTime + skill->coolTime, 0.1f);
}

// The awakening re-creates the ring at once, every guard with the awakened look.
TEST_F(ActiveSkillTest, DefenderAwakeningRecreatesTheRingWithTheAwakenedSprite) {
  auto* skill = Grant<DefenderSkill>(SkillType::SKILL_ACTIVE_DEFENDER, 3);
  ASSERT_NE(skill, nullptr);
  skill->CreateDefender();
  ASSERT_EQ(ActiveGuards(*skill).size(), 4u);
  Grant<DefenderSkill>(SkillType::SKILL_ACTIVE_DEFENDER, 4);
  const std::vector<Defender*> ring = ActiveGuards(*skill);
  ASSERT_EQ(ring.size(), 5u);
  for (Defender* d : ring) {
    const auto* model = d->GetComponent<Render::SpriteRenderer>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Sprite(), DefenderSkill::AWAKE_SPRITE_NAME);
  }
}

// Thrown blades go to the nearest on-screen enemies in turn, each flying its range along its aim
// and back to the thrower; blades beyond the enemies found fly toward random points.
TEST_F(ActiveSkillTest, BoomerangBladesFlyTheirRangeTowardTheNearestEnemiesInTurnAndBack) {
  auto* skill = Grant<BoomerangSkill>(SkillType::SKILL_ACTIVE_DEVIL_SWORD, 1);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  ASSERT_EQ(skill->activeSkillInfo()->attackPerCount, 3);
  Character* near = Dummy({2, 0, 0});
  Character* far = Dummy({0, -4, 0});
  ASSERT_TRUE(near != nullptr && far != nullptr);
  driver.Step();
  skill->UseSkill(nullptr);
  StepSeconds(0.25f);
  const std::vector<Boomerang*> blades = skill->boomerangs();
  ASSERT_EQ(blades.size(), 3u) << "0.1 s apart";
  const auto aimsAt = [](const Boomerang& b, const Character& c) {
    const Engine::Vector3 want = UnitOrZero(c.GetTransform().Position() - b.startPosition());
    return want.x * b.direction().x + want.y * b.direction().y;
  };
  EXPECT_GT(aimsAt(*blades[0], *near), 0.999f);
  EXPECT_GT(aimsAt(*blades[1], *far), 0.999f);
  const Engine::Vector3 from = blades[0]->startPosition();
  float farthest = 0;
  driver.StepUntil(
      [&] {
        const Engine::Vector3 off = blades[0]->GetTransform().Position() - from;
        farthest = std::max(farthest, std::hypot(off.x, off.y));
        return !blades[0]->GetGameObject().ActiveInHierarchy();
      },
      60 * 5);
  EXPECT_NEAR(farthest, skill->attackRange(), 0.5f) << "its range, past the enemy";
  const Engine::Vector3 back =
      blades[0]->GetTransform().Position() - ProjectileSpawnPosition(*skill->partnerCharacter());
  EXPECT_LT(std::hypot(back.x, back.y), 0.5f) << "ends at the thrower";
  EXPECT_GT(Lost(*near), 0);
  EXPECT_FALSE(skill->active);
}

// Awakened blades leave together, spread evenly from half a step round for an odd count.
TEST_F(ActiveSkillTest, BoomerangAwakenedThrowSpreadsItsBladesEvenly) {
  struct Case {
    int32_t count;
    std::vector<float> angles;
  };
  for (const Case& c : {Case{4, {0, 90, 180, 270}}, Case{3, {60, 180, 300}}}) {
    SCOPED_TRACE(c.count);
    Data::Skill::ActiveSkillInfo row =
        *model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_DEVIL_SWORD, 4);
    row.attackPerCount = c.count;
    Holder().AcquiredActiveSkills(&row);
    auto* skill = dynamic_cast<BoomerangSkill*>(Holder().GetActiveSkill(SkillType::SKILL_ACTIVE_DEVIL_SWORD));
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(Appeared(*skill));
    skill->UseSkill(nullptr);
    const std::vector<Boomerang*> blades = ActiveOf(skill->boomerangs());
    ASSERT_EQ(blades.size(), c.angles.size()) << "all at once";
    for (size_t i = 0; i < blades.size(); ++i) EXPECT_NEAR(Degrees(blades[i]->angle()), c.angles[i], 1e-3f);
    StepSeconds(0.5f);
    const Engine::Vector3 centre = ProjectileSpawnPosition(*skill->partnerCharacter());
    const Engine::Vector3 off = blades[0]->GetTransform().Position() - centre;
    EXPECT_GT(std::hypot(off.x, off.y), 1.0f) << "spiralling outward";
    Holder().RemoveSkill(SkillType::SKILL_ACTIVE_DEVIL_SWORD);
  }
}

// Saws go attackPerInterval apart, toward points near the player when nothing is targeted, and the
// cooldown starts again a life time after the last; an awakening throws one at once.
TEST_F(ActiveSkillTest, BuzzSawsGoIntervalApartAndTheLastSawsLifeRestartsTheCooldown) {
  auto* skill = Grant<BuzzSawSkill>(SkillType::SKILL_ACTIVE_AXE_THROWER, 2);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  ASSERT_EQ(skill->activeSkillInfo()->attackPerCount, 3);
  skill->UseSkill(nullptr);
  std::vector<float> thrown;
  driver.StepUntil(
      [&] {
        while (thrown.size() < ActiveOf(skill->projectiles()).size()) thrown.push_back(BattleClock::Now());
        return thrown.size() >= 3;
      },
      60);
  ASSERT_EQ(thrown.size(), 3u);
  for (size_t i = 1; i < thrown.size(); ++i)
    EXPECT_NEAR(thrown[i] - thrown[i - 1], skill->activeSkillInfo()->attackPerInterval, 0.02f);
  const Engine::Vector3 aim = skill->targetPosition() - player->GetTransform().Position();
  EXPECT_LE(std::hypot(aim.x, aim.y), BuzzSawSkill::RANDOM_AIM + 0.5f)
      << "no target: a point near the player";
  StepSeconds(skill->lifeTime + 0.2f);
  EXPECT_NEAR(skill->startCoolTime, thrown.back() + skill->lifeTime, 0.05f);
  EXPECT_TRUE(ActiveOf(skill->projectiles()).empty()) << "gone after their life";

  Grant<BuzzSawSkill>(SkillType::SKILL_ACTIVE_AXE_THROWER, 4);
  EXPECT_EQ(ActiveOf(skill->projectiles()).size(), 1u) << "one awakened saw at once, while cooling down";
}

// Strikes fall on a random enemy on screen and hit it; with none on screen they fall on the partner.
TEST_F(ActiveSkillTest, LightningStrikesARandomEnemyOnScreenOrElseThePartner) {
  auto* skill = Grant<LightningSkill>(SkillType::SKILL_ACTIVE_LIGHTNING, 4);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  const size_t count = static_cast<size_t>(skill->activeSkillInfo()->attackPerCount);
  ASSERT_GT(count, 1u);
  // Strikes a frame apart (no interval), each checked against where its mark stood then.
  const auto strikesOn = [&](const std::function<Engine::Vector3()>& mark) {
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) driver.Step();
      ASSERT_EQ(skill->strikes().size(), i + 1);
      const Engine::Vector3 at = skill->strikes().back(), want = mark();
      EXPECT_LT(std::hypot(at.x - want.x, at.y - want.y), 0.2f) << i;
    }
  };
  skill->UseSkill(nullptr);
  strikesOn([&] { return skill->partnerCharacter()->GetTransform().Position(); });
  StepSeconds(0.2f);
  EXPECT_FALSE(skill->active);

  Character* enemy = Dummy({3, 1, 0});
  ASSERT_NE(enemy, nullptr);
  world->AddScreenTarget(enemy);
  driver.Step();
  skill->UseSkill(nullptr);
  strikesOn([&] { return enemy->colliderPosition(); });
  StepSeconds(0.2f);
  EXPECT_GT(Lost(*enemy), 0) << "struck " << count << " times";
}

// A skill's hit effects are made with the skill, not by the frame of its first hit.
TEST_F(ActiveSkillTest, AGrantedSkillsHitEffectsAreMadeBeforeItsFirstHit) {
  auto* skill = Grant<LightningSkill>(SkillType::SKILL_ACTIVE_LIGHTNING, 4);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  const std::string& name = skill->activeSkillInfo()->HitEffect();
  ASSERT_FALSE(name.empty());
  const Engine::GameObject* made =
      driver.Find("[LevelManager] Pools/" + name + "_Pooler/[ObjectPooler] " + name);
  ASSERT_NE(made, nullptr) << "made with the skill";
  const size_t count = made->GetTransform().Children().size();
  Character* enemy = Dummy({3, 1, 0});
  ASSERT_NE(enemy, nullptr);
  world->AddScreenTarget(enemy);
  driver.Step();
  skill->UseSkill(nullptr);
  driver.Step(2);
  ASSERT_GT(Lost(*enemy), 0);
  EXPECT_FALSE(ActiveChildren(made).empty()) << "the hits showed their effect";
  EXPECT_EQ(made->GetTransform().Children().size(), count) << "lent from what was made";
}

// A level-up before the first use keeps its row; the aura ticks at once and then every interval
// for the row's life time, hurting what stands in range, and the use ends with it.
TEST_F(ActiveSkillTest, ShieldAuraTicksAtOnceThenEveryIntervalForItsLifeTime) {
  auto* skill = Grant<ShieldSkill>(SkillType::SKILL_ACTIVE_SHIELD, 1);
  ASSERT_NE(skill, nullptr);
  Grant<ShieldSkill>(SkillType::SKILL_ACTIVE_SHIELD, 2);
  ASSERT_EQ(skill->activeSkillInfo()->level, 2) << "a level-up before the first use is kept";
  ASSERT_TRUE(Appeared(*skill));
  Character* enemy = Dummy({skill->attackRange() * 0.5f, 0, 0});
  ASSERT_NE(enemy, nullptr);
  driver.Step();
  skill->UseSkill(nullptr);
  ASSERT_NE(skill->shield(), nullptr);
  EXPECT_EQ(skill->ticks(), 1) << "the first tick at once";
  const float interval = skill->activeSkillInfo()->damageInterval;
  const float life = skill->activeSkillInfo()->lifeTime;
  const float begin = BattleClock::Now();
  StepSeconds(interval * 2.5f);
  EXPECT_EQ(skill->ticks(), 3);
  EXPECT_GT(Lost(*enemy), 0);
  driver.StepUntil([&] { return !skill->active; }, 60 * 20);
  EXPECT_NEAR(BattleClock::Now() - begin, life, 0.05f);
  EXPECT_EQ(skill->ticks(), 1 + static_cast<int32_t>(life / interval + 1e-3f));
  const int32_t ticks = skill->ticks();
  StepSeconds(1);
  EXPECT_EQ(skill->ticks(), ticks) << "hidden, it ticks no more";
}

// The awakening during a use swaps in the awakened aura at once; it ends the use after its life.
TEST_F(ActiveSkillTest, ShieldAwakeningDuringAUseSwapsTheAuraAtOnce) {
  auto* skill = Grant<ShieldSkill>(SkillType::SKILL_ACTIVE_SHIELD, 3);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  skill->UseSkill(nullptr);
  Shield* old = skill->shield();
  ASSERT_NE(old, nullptr);
  StepSeconds(0.5f);
  Grant<ShieldSkill>(SkillType::SKILL_ACTIVE_SHIELD, 4);
  ASSERT_NE(skill->shield(), nullptr);
  EXPECT_NE(skill->shield(), old);
  EXPECT_TRUE(skill->shield()->running());
  EXPECT_TRUE(skill->active) << "the old aura's end is not called";
  const float begin = BattleClock::Now();
  driver.StepUntil([&] { return !skill->active; }, 60 * 20);
  EXPECT_NEAR(BattleClock::Now() - begin, skill->activeSkillInfo()->lifeTime, 0.05f)
      << "the new aura ends the use";
}

}  // namespace
}  // namespace BattleTest
