// The skills that lob bottles and mines, throw axes and bouncing shots, over the real level.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "base/ResourceManager.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/FireBottleSkill.h"
#include "battle/skills/LightningSkill.h"
#include "battle/skills/ObjectPool.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/SpiderMineSkill.h"
#include "battle/skills/ThrowAxeSkill.h"
#include "battle/skills/ThrowSkills.h"
#include "battle/skills/UnassignedSkills.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/LoadoutFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

// Drives the throwing and floor skills through the holder on a running level and compares where
// their objects go, when they hit and when they vanish with figures worked out from the skill
// rows. Grant obtains a skill through its type and a level row; Add builds a kind that no type
// creates from a sample row, which a test may adjust first. Enemies are held still with very high
// health, so a loss of health shows a hit without ending the target. Tests step the driver frame
// by frame and read the skills' lists and pools between steps. WALKER is the enemy index they
// spawn.
constexpr int32_t WALKER = 101;
// Turns the radians of atan2 and asin into degrees.
constexpr float DEG = 180.0f / 3.14159265f;

class ThrowAndFloorSkillTest : public LoadoutFixture {
 protected:
  // Props are moved off before a test runs, so that they do not take hits or aim meant for the
  // enemies it places.
  void SetUp() override {
    LoadoutFixture::SetUp();
    Start();
    PutPropsAway();
  }
  // The time scale is static and would carry over into the next test, so it goes back to 1 before
  // the level is torn down.
  void TearDown() override {
    Engine::Time::SetTimeScale(1);
    LoadoutFixture::TearDown();
  }
  template <typename T>
  T* Grant(const Data::Skill::ActiveSkillInfo* row) {
    // A helper that returns a value cannot use ASSERT, so a failure is recorded here and null
    // returned; the caller has to stop on null itself.
    EXPECT_NE(row, nullptr);
    if (row == nullptr) return nullptr;
    Holder().AcquiredActiveSkills(row);
    // Looked up again by type after the holder took the row, so that granting a higher level of a
    // skill already held also gives back the skill now in use.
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
    // Held in place, so that distances set by a test stay true until a hit pushes it, and given
    // enough health to outlast many hits.
    Hold(*e);
    e->health()->SetMaxHealth(1e6f);
    e->health()->SetCurrentHealth(1e6f);
    return e;
  }
  // Waits up to 240 frames for the skill's partner to have appeared. The fire bottle tests need
  // this before they use the skill by hand.
  bool Appeared(const ActiveSkill& skill) {
    return driver.StepUntil(
        [&] { return skill.partnerCharacter() != nullptr && skill.partnerCharacter()->appear(); }, 240);
  }
  template <typename T>
  static std::vector<T*> ActiveOf(const std::vector<T*>& all) {
    // Keeps the order of the list, which the angle checks rely on when they compare neighbours.
    std::vector<T*> out;
    for (T* o : all)
      if (o->GetGameObject().ActiveInHierarchy()) out.push_back(o);
    return out;
  }
  static std::vector<Engine::GameObject*> ActiveIn(const ObjectPooler* pooler) {
    std::vector<Engine::GameObject*> out;
    // A skill may have no such pooler, or one without a pool yet; both count as nothing out.
    if (pooler == nullptr || pooler->objectPool() == nullptr) return out;
    for (const auto& r : pooler->objectPool()->pooledObjects())
      if (Engine::GameObject* go = r.Get(); go != nullptr && go->ActiveInHierarchy()) out.push_back(go);
    return out;
  }
  // A kind no type creates, handed to the holder with its sample row (adjusted by `edit`).
  template <typename T>
  T* Add(UnassignedKind kind, int32_t level,
         const std::function<void(Data::Skill::ActiveSkillInfo&)>& edit = nullptr) {
    std::optional<Data::Skill::ActiveSkillInfo> row = UnassignedSampleRow(model->skill, kind, level);
    EXPECT_TRUE(row.has_value());
    if (!row) return nullptr;
    // Adjusted before the holder sees the row, so that the skill is set up from the changed
    // numbers.
    if (edit) edit(*row);
    auto* skill = dynamic_cast<T*>(Holder().AddSkill(CreateUnassignedSkill(kind), *row));
    EXPECT_NE(skill, nullptr);
    return skill;
  }
  // Unlike a plain Dummy, this enemy is entered among the screen targets by hand, so that skills
  // which aim at those can pick it.
  Character* OnScreen(Engine::Vector3 offset) {
    Character* e = Dummy(player->GetTransform().Position() + offset);
    if (e != nullptr) world->AddScreenTarget(e);
    return e;
  }
  // Brings an angle into 0 to 360. The second fmod is for negative input: -90 becomes 270, while
  // 450 becomes 90 and then stays 90 after the turn added.
  static float Degrees(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }
  // The angle of a landing point on the skill's ellipse around `centre`, and how far off the
  // ellipse it lies (1 on it).
  static std::pair<float, float> OnEllipse(const FireBottleSkill& skill, Engine::Vector3 centre,
                                           Engine::Vector3 at) {
    // Dividing by the ellipse's two radii turns it into a unit circle. The angle is therefore the
    // one the landing points are spaced by, not the one seen from the centre, where even steps
    // would look uneven.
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
  // The 90 degrees checked below are 360 / 4, so a changed row should stop the test here.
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
      // The target is put on the first bottle's landing point while that bottle is still in the
      // air. The first use alone needs it, since the second only checks the spacing and the shift.
      enemy = Dummy(ActiveOf(skill->fireBottles())[0]->destination());
    }
    // The skill stops being active once the volley is thrown, with all four bottles still flying,
    // so their destinations can be read before they burst.
    driver.StepUntil([&] { return !skill->active; }, 120);
    const std::vector<ParabolaProjectile*> bottles = ActiveOf(skill->fireBottles());
    ASSERT_EQ(bottles.size(), 4u);
    std::vector<float> angles;
    for (ParabolaProjectile* b : bottles) {
      const auto [angle, radius] = OnEllipse(*skill, centre, b->destination());
      EXPECT_NEAR(radius, 1, 1e-3f);
      angles.push_back(angle);
    }
    // Wrapping the difference lets a step across zero count properly: from 300 to 30 is -270,
    // which wraps to 90.
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(Degrees(angles[i] - angles[i - 1]), 90, 0.05f);
    // The shift is doubled and taken as radians: a randomAngle of 1 puts the first bottle at 2
    // radians, about 114.59 degrees.
    EXPECT_NEAR(Degrees(angles[0]), Degrees(2.0f * static_cast<float>(skill->randomAngle()) * DEG), 0.05f);
    shifts.insert(skill->randomAngle());
    StepSeconds(1.5f);
    EXPECT_TRUE(ActiveOf(skill->fireBottles()).empty()) << "every bottle burst on landing";
    if (enemy != nullptr) {
      EXPECT_GT(Lost(*enemy), 0) << "the burst hurt it";
    }
    StepSeconds(skill->coolTime);
  }
  // A second shift equal to the first would leave one entry in the set.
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
    // Held at level 3 first, so that the next grant awakens an existing skill instead of creating
    // it awakened.
    Grant<FireBottleSkill>(SkillType::SKILL_ACTIVE_POISON_MINE, 3);
    Data::Skill::ActiveSkillInfo row =
        *model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_POISON_MINE, 4);
    // Both cases use the level 4 row and differ in this number alone, so creeping is shown to
    // depend on the level and not on other fields.
    row.level = c.level;
    // One bottle leaves one floor, so the hits and the movement below come from a single source.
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
    // Beside the landing point but still under the floor, so clearing it takes the floor's area
    // and not an exact match of positions.
    poison->GetTransform().SetPosition(land + Engine::Vector3{0.3f, 0, 0});
    ASSERT_TRUE(driver.StepUntil([&] { return !ActiveIn(skill->floorPooler()).empty(); }, 120));
    // The interval and the life are both counted from the frame in which the floor is first out,
    // not from the throw.
    const float landed = BattleClock::Now();
    Engine::GameObject* floor = ActiveIn(skill->floorPooler())[0];
    driver.Step();
    EXPECT_FALSE(poison->ActiveSelf()) << "the enemy floor went at once";
    // This also shows that an awakened bottle's landing does no damage by itself.
    EXPECT_EQ(Lost(*enemy), 0) << "no hit before the interval";
    const float interval = row.damageInterval;
    driver.StepUntil([&] { return Lost(*enemy) > 0; }, 120);
    EXPECT_NEAR(BattleClock::Now() - landed, interval, 0.05f);
    const Engine::Vector3 start = floor->GetTransform().Position();
    // Measured over one second, so the distance lost to the player is the creep speed itself.
    const float before = Engine::Vector3::Distance(start, player->GetTransform().Position());
    StepSeconds(1);
    const float after =
        Engine::Vector3::Distance(floor->GetTransform().Position(), player->GetTransform().Position());
    if (c.creeps) {
      EXPECT_NEAR(before - after, FireBottleSkill::CREEP_SPEED, 0.03f);
    } else {
      EXPECT_EQ(floor->GetTransform().Position(), start);
    }
    driver.StepUntil([&] { return !floor->ActiveSelf(); }, 60 * 20);
    EXPECT_NEAR(BattleClock::Now() - landed, skill->lifeTime, 0.1f) << "gone after the skill's life";
    // The row is a local of this pass and a skill can go on pointing at the row it was raised to,
    // so the skill goes before the row does.
    Holder().RemoveSkill(SkillType::SKILL_ACTIVE_POISON_MINE);
  }
}

// The templates the fire bottle and the sample rows name exist and carry the part their skill takes
// from them; a template missing its part would leave a skill throwing nothing.
TEST_F(ThrowAndFloorSkillTest, EveryTemplateTheSampleRowsAndTheFireBottleNameResolves) {
  // Makes the template, tests it and destroys it again, so nothing is left in the level. An empty
  // part means that existing is enough.
  const auto carries = [](const std::string& name, const std::function<bool(Engine::GameObject&)>& part) {
    Engine::GameObject* made = Core::ResourceManager::Instantiate(name, nullptr);
    const bool ok = made != nullptr && (!part || part(*made));
    if (made != nullptr) Engine::Destroy(made);
    return ok;
  };
  // The argument is a null pointer that carries a type and is not dereferenced; the lambda
  // returned looks for that component on the object.
  const auto has = [](auto* tag) {
    return [](Engine::GameObject& go) {
      return go.GetComponent<std::remove_pointer_t<decltype(tag)>>() != nullptr;
    };
  };
  for (int32_t level = 1; level <= 4; ++level) {
    const auto* bottle = model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_POISON_MINE, level);
    ASSERT_NE(bottle, nullptr);
    EXPECT_TRUE(carries(bottle->objectName, has(static_cast<ParabolaProjectile*>(nullptr))))
        << bottle->objectName;
    EXPECT_TRUE(carries(bottle->subEffectName, nullptr)) << bottle->subEffectName;
  }
  EXPECT_TRUE(carries(FireBottleSkill::FLOOR_PATH_NAME, nullptr));
  struct Case {
    UnassignedKind kind;
    int32_t level;
    std::function<bool(Engine::GameObject&)> part;
  };
  // Some kinds change their component when awakened: the drill goes from a bouncing shot to a
  // snaking one, and the spider mine from a lobbed mine to a crawler. Hence a row for both levels
  // where the kind has them.
  const Case cases[] = {
      {UnassignedKind::Bound, 1, has(static_cast<BoundProjectile*>(nullptr))},
      {UnassignedKind::Bound, 4, has(static_cast<BoundProjectile*>(nullptr))},
      {UnassignedKind::Drill, 1, has(static_cast<BoundProjectile*>(nullptr))},
      {UnassignedKind::Drill, 4, has(static_cast<SnakeMovingProjectile*>(nullptr))},
      {UnassignedKind::ElectricBall, 1, has(static_cast<BoundProjectile*>(nullptr))},
      {UnassignedKind::ElectricBall, 4, has(static_cast<BoundProjectile*>(nullptr))},
      {UnassignedKind::Bat, 1, has(static_cast<Projectile*>(nullptr))},
      {UnassignedKind::Bat, 4, has(static_cast<Projectile*>(nullptr))},
      {UnassignedKind::SpiderMine, 1, has(static_cast<ParabolaProjectile*>(nullptr))},
      {UnassignedKind::SpiderMine, 4, has(static_cast<SpiderMine*>(nullptr))},
      {UnassignedKind::ThrowAxe, 1, has(static_cast<ThrowAxe*>(nullptr))},
      {UnassignedKind::ThrowAxe, 4, has(static_cast<ThrowAxeAwake*>(nullptr))},
      {UnassignedKind::LightningAwake, 4, has(static_cast<LightningAwake*>(nullptr))},
  };
  for (const Case& c : cases) {
    std::optional<Data::Skill::ActiveSkillInfo> row = UnassignedSampleRow(model->skill, c.kind, c.level);
    ASSERT_TRUE(row.has_value()) << UnassignedName(c.kind);
    EXPECT_TRUE(carries(row->objectName, c.part)) << row->objectName;
    // An empty name means the row asks for no effect, so there is nothing to resolve.
    if (!row->subEffectName.empty()) {
      EXPECT_TRUE(carries(row->subEffectName, nullptr)) << row->subEffectName;
    }
    if (row->hitEffect && !row->hitEffect->empty()) {
      EXPECT_TRUE(carries(*row->hitEffect, nullptr)) << *row->hitEffect;
    }
  }
}

// Every kind no type creates, handed to the holder, is used by it again and again and reaches the
// world: its objects go out and, where it aims, the enemy is hurt.
TEST_F(ThrowAndFloorSkillTest, EachUnassignedKindActsThroughTheHolderAndIsUsedAgain) {
  struct Case {
    UnassignedKind kind;
    int32_t level;
    Engine::Vector3 enemyAt;
    bool hurts;  // aimed so that it hits a still enemy
  };
  // The positions suit each kind's reach, such as 0.9 for the bat's swing. The electric ball at
  // level 1 is not sure to meet a still enemy, so it only has to put its objects out.
  const Case cases[] = {
      {UnassignedKind::Bound, 1, {3, 1, 0}, true},          {UnassignedKind::Drill, 1, {3, 1, 0}, true},
      {UnassignedKind::ElectricBall, 1, {3, 1, 0}, false},  {UnassignedKind::Bat, 1, {0.9f, 0, 0}, true},
      {UnassignedKind::SpiderMine, 1, {3, 1, 0}, true},     {UnassignedKind::ThrowAxe, 1, {1.5f, 1, 0}, true},
      {UnassignedKind::LightningAwake, 4, {3, 1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnassignedName(c.kind));
    Character* enemy = OnScreen(c.enemyAt);
    ASSERT_NE(enemy, nullptr);
    ActiveSkill* skill = Add<ActiveSkill>(c.kind, c.level);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(Holder().GetActiveSkill(UnassignedType(c.kind)), skill);
    int32_t uses = 0;
    bool was = false;
    bool objectsOut = false;
    // The condition also does the work: each time it is checked it asks the holder to use its
    // skills, then looks at the result. It gives up after 60 * 30 frames.
    driver.StepUntil(
        [&] {
          Holder().UseSkill();
          // Counts the change from idle to active, so a use lasting many frames counts once and a
          // second needs the skill to have ended in between.
          if (skill->active && !was) ++uses;
          was = skill->active;
          for (const ObjectPooler* pool : {skill->objectPooler(), skill->effectPooler()})
            objectsOut = objectsOut || !ActiveIn(pool).empty();
          // The bat keeps its projectile by itself and not in a pool, so it is looked at
          // separately.
          if (auto* bat = dynamic_cast<BatSkill*>(skill); bat != nullptr && bat->projectile() != nullptr)
            objectsOut = objectsOut || bat->projectile()->GetGameObject().ActiveSelf();
          return uses >= 2 && (!c.hurts || Lost(*enemy) > 0);
        },
        60 * 30);
    EXPECT_GE(uses, 2) << "used again once it ended and cooled down";
    EXPECT_TRUE(objectsOut);
    if (c.hurts) {
      EXPECT_GT(Lost(*enemy), 0);
    }
    Holder().RemoveSkill(UnassignedType(c.kind));
    // Sent far away, so that the next kind meets the enemy placed for it and not this one.
    enemy->GetTransform().SetPosition(player->GetTransform().Position() + Engine::Vector3{80, -80, 0});
    driver.Step(2);
  }
}

// The awakened ball splits each hit into n balls spread once round (four: 0, 90, 180, 270), each
// aimed within the spread of its angle; a ball on its last count does not split.
TEST_F(ThrowAndFloorSkillTest, AwakenedElectricBallSplitsEvenlyOnceRoundUntilTheCountRunsOut) {
  auto* skill = Add<ElectricBallSkill>(UnassignedKind::ElectricBall, 4,
                                       [](Data::Skill::ActiveSkillInfo& row) { row.attackPerCount = 4; });
  ASSERT_NE(skill, nullptr);
  const Engine::Vector3 at = player->GetTransform().Position() + Engine::Vector3{1, 1, 0};
  // Hit is called directly with a remaining count, which spares bouncing a real ball off an enemy.
  skill->Hit(at, 1);
  EXPECT_TRUE(ActiveOf(skill->projectiles()).empty()) << "the last count does not split";
  skill->Hit(at, 3);
  const std::vector<BoundProjectile*> balls = ActiveOf(skill->projectiles());
  ASSERT_EQ(balls.size(), 4u);
  // The aim is 5 out and the spread 3: each ball lies within asin(3 / 5) of its own angle.
  const float spread = std::asin(ElectricBallSkill::AIM_SPREAD / ElectricBallSkill::SPLIT_DISTANCE) * DEG;
  for (size_t i = 0; i < balls.size(); ++i) {
    const Engine::Vector3 d = balls[i]->direction();
    // Adding 180 before the wrap and taking it off after gives a signed difference: ball 0 aimed
    // at -10 becomes 170 and then -10, not 350.
    const float off = Degrees(std::atan2(d.y, d.x) * DEG - 90.0f * static_cast<float>(i) + 180) - 180;
    EXPECT_LE(std::abs(off), spread + 0.5f) << i;
  }
  // Two counts of three: two thirds of the life.
  StepSeconds(skill->lifeTime * 2 / 3 + 0.1f);
  EXPECT_TRUE(ActiveOf(skill->projectiles()).empty());
}

// Awakened while its balls fly, the electric ball shows the awakened clip on every one of them,
// its sprites in turn.
TEST_F(ThrowAndFloorSkillTest, ElectricBallAwakenedInFlightTakesTheAwakenedClip) {
  auto* skill = Add<ElectricBallSkill>(UnassignedKind::ElectricBall, 3);
  ASSERT_NE(skill, nullptr);
  skill->UseSkill(nullptr);
  ASSERT_TRUE(skill->active);
  // Listed before the level up, so the checks below concern balls already flying and not ones
  // thrown later.
  const std::vector<BoundProjectile*> balls = ActiveOf(skill->projectiles());
  ASSERT_FALSE(balls.empty());
  std::optional<Data::Skill::ActiveSkillInfo> awake =
      UnassignedSampleRow(model->skill, UnassignedKind::ElectricBall, 4);
  ASSERT_TRUE(awake.has_value());
  skill->LevelUpSkill(&*awake);
  std::set<std::string> shown;
  // Half a second at 60 frames a second, in which both sprites of the clip have to come up.
  for (int32_t frame = 0; frame < 30; ++frame) {
    for (BoundProjectile* b : balls) {
      ASSERT_NE(b->animationClip(), nullptr);
      EXPECT_EQ(b->animationClip()->Name(), ElectricBallSkill::AWAKE_NAME);
      shown.insert(b->GetGameObject().GetComponent<Render::SpriteRenderer>()->Sprite());
    }
    driver.Step();
  }
  // Compared as a whole set, so a missing sprite fails as well as a foreign one.
  EXPECT_EQ(shown, (std::set<std::string>{"projectile_chain", "projectile_skill_lightning_awake"}));
}

// With two enemies on screen and four mines, the first two land on the enemies and the other two
// at random points within five attack ranges; a crawler of index 0 keeps its course and bursts
// two units short of its point.
TEST_F(ThrowAndFloorSkillTest, SpiderMinesGoToTheEnemiesFirstThenToRandomPointsAndCrawlersBurstShort) {
  // Four mines 0.05 seconds apart are out within about 0.15 seconds, well inside the 60 frames
  // waited below.
  auto* skill = Add<SpiderMineSkill>(UnassignedKind::SpiderMine, 1, [](Data::Skill::ActiveSkillInfo& row) {
    row.attackPerCount = 4;
    row.attackPerInterval = 0.05f;
  });
  ASSERT_NE(skill, nullptr);
  Character* a = OnScreen({3, 0, 0});
  Character* b = OnScreen({-2, 1.5f, 0});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  driver.Step();
  const Engine::Vector3 centre = player->GetTransform().Position();
  skill->UseSkill(nullptr);
  driver.StepUntil([&] { return skill->mines().size() >= 4; }, 60);
  const std::vector<ParabolaProjectile*> mines = skill->mines();
  ASSERT_EQ(mines.size(), 4u);
  const auto near = [](Engine::Vector3 p, Engine::Vector3 q) {
    return std::hypot(p.x - q.x, p.y - q.y) < 0.1f;
  };
  const Engine::Vector3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
  // Which enemy comes first is left open, so either will do for each mine; the check after these
  // makes sure that the two mines do not share one.
  EXPECT_TRUE(near(mines[0]->destination(), pa) || near(mines[0]->destination(), pb));
  EXPECT_TRUE(near(mines[1]->destination(), pa) || near(mines[1]->destination(), pb));
  EXPECT_FALSE(near(mines[0]->destination(), mines[1]->destination())) << "one mine each";
  // The enemies are used up after two mines, so the rest are held only to a largest distance from
  // the player.
  for (size_t i = 2; i < 4; ++i) {
    const Engine::Vector3 d = mines[i]->destination() - centre;
    EXPECT_LE(std::hypot(d.x, d.y), skill->attackRange() * SpiderMineSkill::RANDOM_REACH + 0.01f) << i;
  }
  StepSeconds(1.5f);
  EXPECT_GT(Lost(*a), 0);
  EXPECT_GT(Lost(*b), 0);
  // Removed first, so that the awakened kind starts as a new skill without the lobbed mines.
  Holder().RemoveSkill(UnassignedType(UnassignedKind::SpiderMine));

  // Crawlers: the awakened template's.
  b->GetTransform().SetPosition(centre + Engine::Vector3{80, 80, 0});
  auto* crawling = Add<SpiderMineSkill>(UnassignedKind::SpiderMine, 4,
                                        [](Data::Skill::ActiveSkillInfo& row) { row.attackPerCount = 1; });
  ASSERT_NE(crawling, nullptr);
  // Straight along x, so a crawler that holds its course stays at the player's height and bursts
  // near x = 4, two short of 6.
  a->GetTransform().SetPosition(centre + Engine::Vector3{6, 0, 0});
  driver.Step();
  crawling->UseSkill(nullptr);
  ASSERT_EQ(crawling->crawlers().size(), 1u);
  SpiderMine* crawler = crawling->crawlers()[0];
  EXPECT_EQ(crawler->index(), 0);
  driver.StepUntil([&] { return !crawler->GetGameObject().ActiveSelf(); }, 60 * 5);
  const Engine::Vector3 burst = crawler->burstPosition();
  EXPECT_NEAR(std::hypot(burst.x - centre.x - 6, burst.y - centre.y), SpiderMine::BURST_DISTANCE, 0.1f);
  EXPECT_NEAR(burst.y, centre.y, 0.05f) << "a straight course";
}

// The awakened ball's drops hurt on their own: with the ball held where it was thrown, an enemy
// out of the ball's reach but on the drops' orbit is hurt only in the frames a drop reports.
TEST_F(ThrowAndFloorSkillTest, LightningBallDropsHurtWhatLiesOnTheirOrbitAtEachReport) {
  // A speed of 0 holds the ball at its starting point, so the orbit does not move past the enemy.
  auto* skill = Add<LightningAwakeSkill>(UnassignedKind::LightningAwake, 4,
                                         [](Data::Skill::ActiveSkillInfo& row) { row.moveSpeed = 0; });
  ASSERT_NE(skill, nullptr);
  const float orbit = skill->attackRange() * 0.25f;
  const float reach = skill->activeSkillInfo()->subRange;
  ASSERT_GT(orbit + reach * 0.5f, 1.2f) << "the enemy stands clear of the ball itself";
  // Half a drop's reach outside the orbit: a drop passing on this side comes close enough to hit,
  // while the ball in the middle does not.
  Character* enemy = Dummy(player->GetTransform().Position() + Engine::Vector3{orbit + reach * 0.5f, 0, 0});
  ASSERT_NE(enemy, nullptr);
  skill->UseSkill(nullptr);
  ASSERT_NE(skill->ball(), nullptr);
  const Engine::Vector3 thrownAt = skill->ball()->GetTransform().Position();
  int32_t hurtFrames = 0, hurtWithoutReport = 0;
  float lost = Lost(*enemy);
  int32_t reports = skill->reports();
  for (int32_t frame = 0; frame < 60 * 2; ++frame) {
    driver.Step();
    // Loss and reports are compared with the frame before, so each loss is matched with a report
    // of that same frame. A loss while the report count stood still must have come from something
    // else.
    if (Lost(*enemy) > lost) {
      ++hurtFrames;
      if (skill->reports() == reports) ++hurtWithoutReport;
    }
    lost = Lost(*enemy);
    reports = skill->reports();
  }
  EXPECT_LT(Engine::Vector3::Distance(skill->ball()->GetTransform().Position(), thrownAt), 0.05f);
  // Three drops with at least two reports each within the two seconds stepped.
  EXPECT_GE(skill->reports(), 2 * 3) << "each of the three drops reports every interval";
  EXPECT_GT(hurtFrames, 0) << "a drop passing it hurt it";
  EXPECT_EQ(hurtWithoutReport, 0) << "only the drops reached it";
}

// An axe held on an enemy hits it every interval: with a count of 3 it goes on the third hit, with
// 0 it hits until its life ends. One thrown to the left is mirrored.
TEST_F(ThrowAndFloorSkillTest, ThrowAxeHitsEveryIntervalUpToItsCountOrItsLife) {
  struct Case {
    int32_t destroyCount;
  };
  for (const Case c : {Case{3}, Case{0}}) {
    SCOPED_TRACE(c.destroyCount);
    // To the player's left, so the axe has to be thrown that way and mirrored.
    Character* enemy = OnScreen({-2, 0, 0});
    ASSERT_NE(enemy, nullptr);
    driver.Step();
    auto* skill = Add<ThrowAxeSkill>(UnassignedKind::ThrowAxe, 1, [&](Data::Skill::ActiveSkillInfo& row) {
      row.attackPerCount = 1;
      row.destroyAttackCount = c.destroyCount;
    });
    ASSERT_NE(skill, nullptr);
    skill->UseSkill(nullptr);
    ASSERT_EQ(skill->throwAxes().size(), 1u);
    ThrowAxe* axe = skill->throwAxes()[0];
    EXPECT_TRUE(axe->mirrored()) << "thrown to the left";
    // Held on the enemy (which each hit pushes away), so that every re-arm finds it there.
    Physics::Rigidbody2D* body = axe->_rigidBody.Get();
    ASSERT_NE(body, nullptr);
    // Kinematic with no velocity, so the throw no longer carries the axe and it moves just where
    // hold puts it.
    body->SetBodyType(Physics::RigidbodyType2D::Kinematic);
    body->SetVelocity({});
    const auto hold = [&] {
      const Engine::Vector3 on = enemy->colliderPosition();
      body->SetPosition({on.x, on.y});
    };
    hold();
    const float interval = skill->activeSkillInfo()->attackInterval;
    const float begin = BattleClock::Now();
    // Put back on the enemy at every check, because the enemy is pushed along by the hits; without
    // this the axe would soon lose it.
    driver.StepUntil(
        [&] {
          hold();
          return !axe->GetGameObject().ActiveSelf();
        },
        60 * 10);
    const float lasted = BattleClock::Now() - begin;
    if (c.destroyCount > 0) {
      EXPECT_EQ(axe->hits(), c.destroyCount);
      // The first hit comes at once, so three hits span two intervals.
      EXPECT_NEAR(lasted, interval * static_cast<float>(c.destroyCount - 1), 0.1f) << "gone on the last hit";
    } else {
      EXPECT_NEAR(lasted, skill->lifeTime, 0.05f);
      // One hit at the start and one for each whole interval of the life: a life of 2 with an
      // interval of 0.5 would give 5. One either way is allowed for the last frame.
      EXPECT_NEAR(axe->hits(), 1 + static_cast<int32_t>(skill->lifeTime / interval), 1);
    }
    EXPECT_GT(Lost(*enemy), 0);
    Holder().RemoveSkill(UnassignedType(UnassignedKind::ThrowAxe));
    enemy->GetTransform().SetPosition(player->GetTransform().Position() + Engine::Vector3{80, -80, 0});
    driver.Step(2);
  }
}

// Awakened, a ring of three emitters sits at 0, 120 and 240 degrees, 1.2 from a point 0.3 above
// the player, follows the player and flashes at once on a use.
TEST_F(ThrowAndFloorSkillTest, AwakenedThrowAxeRingSitsEvenlyRoundThePlayerAndFollowsIt) {
  auto* skill = Add<ThrowAxeSkill>(UnassignedKind::ThrowAxe, 1);
  ASSERT_NE(skill, nullptr);
  // Thrown axes are out when the skill awakens, so the change is made on a skill in use.
  skill->UseSkill(nullptr);
  ASSERT_FALSE(skill->throwAxes().empty());
  // Adding the same kind again raises the skill already held, so the pointer from the first Add
  // stays good and is read below.
  Add<ThrowAxeSkill>(UnassignedKind::ThrowAxe, 4,
                     [](Data::Skill::ActiveSkillInfo& row) { row.attackPerCount = 3; });
  const std::vector<ThrowAxeAwake*> ring = skill->awakeThrowAxes();
  ASSERT_EQ(ring.size(), 3u);
  // Reads the player's position anew on each call, so the same check serves before and after the
  // move.
  const auto check = [&] {
    const Engine::Vector3 root = player->GetTransform().Position() + ThrowAxeSkill::ROOT_POSITION_OFFSET;
    for (size_t i = 0; i < ring.size(); ++i) {
      const Engine::Vector3 d = ring[i]->GetTransform().Position() - root;
      EXPECT_NEAR(std::hypot(d.x, d.y), ThrowAxeSkill::RING_RADIUS, 1e-3f) << i;
      // Half a degree is added on both sides because the first emitter sits at 0: a rounding error
      // of -0.001 would wrap to 359.999, but with the shift it reads 0.499.
      EXPECT_NEAR(Degrees(std::atan2(d.y, d.x) * DEG + 0.5f), 120.0f * static_cast<float>(i) + 0.5f, 0.05f)
          << i;
    }
  };
  driver.Step();
  check();
  player->GetTransform().SetPosition(player->GetTransform().Position() + Engine::Vector3{1.5f, -1, 0});
  driver.Step(2);
  check();
  skill->UseSkill(nullptr);
  driver.Step();
  // One frame after the use each emitter has flashed exactly once, so the first flash does not
  // wait for an interval.
  for (ThrowAxeAwake* e : ring) EXPECT_EQ(e->flashes(), 1) << "the first flash at once";
}

// Two swings in a row are flipped opposite ways.
TEST_F(ThrowAndFloorSkillTest, BatSwingsAlternateTheirFlip) {
  auto* skill = Add<BatSkill>(UnassignedKind::Bat, 1);
  ASSERT_NE(skill, nullptr);
  skill->UseSkill(nullptr);
  ASSERT_NE(skill->projectile(), nullptr);
  // The flip is the sign of the y scale, read now because the second use sets it anew.
  const float first = skill->projectile()->GetTransform().LocalScale().y;
  // Lets the first swing run out its life before the next use.
  StepSeconds(skill->lifeTime + 0.05f);
  skill->UseSkill(nullptr);
  const float second = skill->projectile()->GetTransform().LocalScale().y;
  EXPECT_NEAR(std::abs(first), skill->size(), 1e-4f);
  // A product below zero means opposite signs, such as 1.5 and -1.5.
  EXPECT_LT(first * second, 0) << "opposite flips";
}

}  // namespace
}  // namespace BattleTest
