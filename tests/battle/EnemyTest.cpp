/*
 * Checks an enemy's pooled life: stats at spawn, contact damage, instant and ordinary kills, and
 * what a reused object shows and carries over. Tests get their enemy from Spawn, drive it with
 * direct damage calls or with Press, then read the outcome from its components. The death callback
 * that Spawn installs raises the fixture's counters, so kill tests check those as well as the
 * enemy's own state. Tests that expect the same object again deactivate the enemy before the next
 * Spawn, which lets the pool lend it back.
 */
#include <map>
#include <set>
#include <string>

#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/Enemy.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/WeaponFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;
using Cond = CharacterStates::Conditions;

namespace {

// One bit per area, so a mask is their OR: walkable and jumpable give 1 | 4 = 5, and all four give
// 15.
constexpr int32_t AREA_WALKABLE = 1, AREA_NOT_WALKABLE = 2, AREA_JUMPABLE = 4, AREA_OBSTACLE = 8;

// Enemies lent from the level manager's "Enemy" pool and set up as its spawn sets them up, with
// the equipment extras given per test, against the shooter of the weapon fixture as the player.
class EnemyTest : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    player = shooter;
    player->damageOverride.reset();
  }

  const Data::Enemy::EnemyInfo& Row(int32_t idx) {
    const Data::Enemy::EnemyInfo* info = model->enemy.GetEnemyInfo(idx);
    EXPECT_NE(info, nullptr) << idx;
    return *info;
  }

  // Returns null when the pool lends nothing, so callers assert on the result before using it. By
  // default there is no graded bonus and no instant kill, and only tests about those pass them.
  Enemy* Spawn(const Data::Enemy::EnemyInfo& info, Engine::Vector2 at, float gradedBonus = 0,
               bool killable = false) {
    Engine::GameObject* lent = pools.GetPooledGameObject(PoolObjectType::Character, "Enemy");
    EXPECT_NE(lent, nullptr);
    EnemySpawn s;
    s.info = &info;
    s.position = {at.x, at.y, 0};
    s.targetManager = world.get();
    s.cameraManager = &cameras;
    s.poolManager = &pools;
    s.battleEffectManager = world.get();
    // Runs on the enemy's death and writes to this fixture. Each call raises deaths, but counted
    // rises only when the death is to be added to the kill count, so comparing the two shows
    // whether a kill was left out.
    s.death = [this](Character&, bool addKillCount, Engine::GameObject*) {
      ++deaths;
      counted += addKillCount ? 1 : 0;
    };
    s.target = &player->GetGameObject();
    s.gradedDamageRate = gradedBonus;
    s.immediatelyKillable = killable;
    return lent != nullptr ? Enemy::Spawn(*lent, s) : nullptr;
  }

  // Frames with the enemy pressing on the player, so that their bodies stay in contact; the game
  // times of the hits the player took.
  std::vector<float> Press(Enemy& enemy, float seconds) {
    std::vector<float> hits;
    auto token = player->health()->OnHit.Subscribe(
        [&](Engine::GameObject*, bool) { hits.push_back(Engine::Time::time()); });
    // Seconds become whole steps at 60 per second: 3.4 s is 204 steps.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      // The direction is worked out afresh each frame, so the enemy keeps pushing even if either
      // body has been moved. Normalizing keeps the push at length 2 whatever the distance.
      const Engine::Vector3 d = player->GetTransform().Position() - enemy.GetTransform().Position();
      enemy.controller()->SetMovement(d.Normalized() * 2.0f);
      driver.Step();
    }
    // The handler holds a reference to the local hits vector, so it must be gone before this
    // method returns; a later hit would otherwise write to a dead object.
    player->health()->OnHit.Unsubscribe(token);
    return hits;
  }

  TestFighter* player = nullptr;
  // Both run on through a whole test, so one that kills several enemies compares against the value
  // before each kill.
  int deaths = 0, counted = 0;
};

TEST_F(EnemyTest, PowerUpTruncatesAttackAndHitPointsBeforeAndAfterScaling) {
  world->SetBattleEffect(BattleEffectType::POWER_UP_ENEMIES, 1.5f);
  Data::Enemy::EnemyInfo row;  // a Normal enemy with fractional stats
  row.idx = 9001;
  row.animName = "Enemy_slime";
  row.atk = 7.9f;
  row.hp = 101.7f;
  row.meleeInterval = 1;
  row.moveType = MoveType::Normal;
  Enemy* enemy = Spawn(row, {5, 0});
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->GetHp(), 151);
  EXPECT_FLOAT_EQ(enemy->health()->GetMaxHealth(), 151);
  EXPECT_FLOAT_EQ(enemy->GetDamage(0, 0), 10);
  // Through the damage formula, against a 20 % defence.
  player->defence = 0.2f;
  // Starts false, so the check below proves that the calculator set it. The expected damage is 10
  // * (1 - 0.2) = 8.
  bool hit = false;
  EXPECT_FLOAT_EQ(DamageCalculator::GetDamage(&enemy->GetGameObject(), player, hit, 0), 8);
  EXPECT_TRUE(hit);
}

TEST_F(EnemyTest, ContactDamageLandsOncePerMeleeIntervalFromSpawn) {
  const Data::Enemy::EnemyInfo& golem = Row(110);  // melee interval 1.5
  ASSERT_FLOAT_EQ(golem.meleeInterval, 1.5f);
  const float start = Engine::Time::time();
  Enemy* enemy = Spawn(golem, {1.0f, 0});
  ASSERT_NE(enemy, nullptr);
  // 3.4 s has room for the hits at 1.5 s and 3.0 s but ends well before a third at 4.5 s. The
  // tolerance below is one and a half frames, 0.025 s.
  const std::vector<float> hits = Press(*enemy, 3.4f);
  ASSERT_EQ(hits.size(), 2u) << "nothing before 1.5 s, then one per interval however many touches";
  EXPECT_NEAR(hits[0] - start, 1.5f, 1.5f / 60);
  EXPECT_NEAR(hits[1] - start, 3.0f, 1.5f / 60);
}

TEST_F(EnemyTest, ReuseAcrossGradesAndMoveTypesRewritesLayerMaskAndBonus) {
  // What one life must show after spawning. The order of the rows matters: each follows a life
  // with other settings, so a value that is not rewritten shows up in the next row, as the boss's
  // 30 would in the last one.
  struct Case {
    int32_t idx;
    int32_t layer;
    int32_t mask;
    float bonusTaken;
    bool eliteLine;
  };
  const int32_t walking = Engine::LayerNames::NameToLayer("Enemy");
  // One pooled object through every life in turn; the elite bonus 30 is offered each time.
  const Case cases[] = {
      {121, Enemy::NORMAL_LAYER, AREA_WALKABLE, 30, true},                 // elite walker
      {131, Enemy::BOSS_LAYER, AREA_WALKABLE | AREA_OBSTACLE, 30, false},  // mid-boss
      {102, Enemy::AIR_LAYER, AREA_WALKABLE | AREA_NOT_WALKABLE | AREA_OBSTACLE | AREA_JUMPABLE, 0, false},
      {108, walking, AREA_WALKABLE | AREA_JUMPABLE, 0, false},  // jumper: the template's walking layer
      {141, Enemy::BOSS_LAYER, AREA_WALKABLE | AREA_OBSTACLE, 30, false},
      {101, Enemy::NORMAL_LAYER, AREA_WALKABLE, 0, false},  // no bonus left from the boss
  };
  Engine::GameObject* object = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idx);
    Enemy* enemy = Spawn(Row(c.idx), {8, 0}, 30);
    ASSERT_NE(enemy, nullptr);
    // The first life fixes which object is expected; later lives are compared with it.
    if (object == nullptr) object = &enemy->GetGameObject();
    EXPECT_EQ(&enemy->GetGameObject(), object) << "the pool lends the same instance back";
    EXPECT_EQ(enemy->GetGameObject().Layer(), c.layer);
    EXPECT_EQ(enemy->GetComponent<Navigation::NavMeshAgent>()->AreaMask(), c.mask);
    EXPECT_FLOAT_EQ(enemy->GetDamageRate(), c.bonusTaken);
    EXPECT_EQ(enemy->_eliteLine->ActiveSelf(), c.eliteLine);
    enemy->GetGameObject().SetActive(false);  // back to the pool
    driver.Step();
  }
}

TEST_F(EnemyTest, InstantKillSwitchesTheBodyOffAndHarmsNobody) {
  Engine::Random::Seed(7);
  Enemy* enemy = Spawn(Row(101), {1.0f, 0}, 0, true);
  ASSERT_NE(enemy, nullptr);
  // Health far above the normal amount, with hits of zero damage, leaves the instant kill roll as
  // the only way for this enemy to die.
  enemy->health()->SetMaxHealth(1e9f);
  enemy->health()->SetCurrentHealth(1e9f);
  // Harmless hits until the 1 % roll lands.
  int hits = 0;
  // The cap keeps the loop finite if the roll never lands. At 1 % a kill takes about 100 hits on
  // average, so 5000 misses in a row are practically impossible.
  while (!enemy->isDestroy() && hits < 5000) {
    enemy->health()->Damage(0, true, false, 0, "", 0, "", &player->GetGameObject(), {});
    ++hits;
  }
  ASSERT_TRUE(enemy->isDestroy()) << "no instant kill in " << hits << " hits";
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(counted, 1);
  EXPECT_FALSE(enemy->collider()->Enabled());
  EXPECT_FALSE(enemy->GetComponent<Navigation::NavMeshAgent>()->Enabled());
  EXPECT_FALSE(enemy->GetComponent<DamageOnTouch>()->Enabled());
  // Pressed on the player through what is left of its "Dead" clip and after: no contact damage.
  const float before = player->health()->currentHealth();
  EXPECT_TRUE(Press(*enemy, 3.0f).empty());
  EXPECT_FLOAT_EQ(player->health()->currentHealth(), before);
  EXPECT_FALSE(enemy->GetGameObject().ActiveSelf()) << "gone at the end of its Dead clip";
  // Still one: neither the pressing nor the end of the clip reports the death a second time.
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyTest, AKilledEnemyLeavesItsDeathEffectAndFadesBackToThePool) {
  const struct {
    int32_t idx;
    const char* effect;  // the death effect row's template
  } cases[] = {{106, "PoisonFloor"}, {111, "EnemyDeathShot"}, {101, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idx);
    const Data::Enemy::EnemyInfo& row = Row(c.idx);
    Enemy* enemy = Spawn(row, {4, 0});
    ASSERT_NE(enemy, nullptr);
    // Its pool is made with the enemy: the frame of its death lends and builds nothing.
    const Engine::GameObject* made = c.effect != nullptr
                                         ? driver.Find(std::string("[LevelManager] Pools/") + c.effect +
                                                       "_Pooler/[ObjectPooler] " + c.effect)
                                         : nullptr;
    if (c.effect != nullptr) {
      ASSERT_NE(made, nullptr) << "made before the death";
    }
    // Children of the pool's root before the kill. The same number afterwards, with one effect
    // lent, means that the effect came from the stock and was not built on demand.
    const size_t count = made != nullptr ? made->GetTransform().Children().size() : 0;
    const int before = deaths;
    enemy->health()->Damage(1e6f, true, false, 0, "", 0, "", &player->GetGameObject(), {});
    EXPECT_TRUE(enemy->isDestroy());
    EXPECT_EQ(deaths, before + 1);
    if (c.effect != nullptr) {
      EXPECT_EQ(pools.Lent(c.effect), 1);
      EXPECT_EQ(made->GetTransform().Children().size(), count) << "lent from what was made";
    }
    EXPECT_FALSE(enemy->GetComponent<DamageOnTouch>()->Enabled());
    // Back in the pool by the end of its Dead clip or of the fade, whichever comes first.
    StepSeconds(enemy->_extinctionDelay + row.destroyDelay + 0.6f);
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
  }
  EXPECT_EQ(counted, deaths) << "every kill counts";
}

// Both are spawned with the instant kill allowed, so it is their kind that must rule it out. 2000
// hits at 1 % would almost surely kill an ordinary enemy: the chance of surviving them is about 2
// in a billion.
TEST_F(EnemyTest, MidBossesAndBossesAreNeverKilledInstantly) {
  Engine::Random::Seed(7);
  for (int32_t idx : {131, 141}) {
    SCOPED_TRACE(idx);
    Enemy* enemy = Spawn(Row(idx), {6, 0}, 0, true);
    ASSERT_NE(enemy, nullptr);
    for (int i = 0; i < 2000; ++i)
      enemy->health()->Damage(0, true, false, 0, "", 0, "", &player->GetGameObject(), {});
    EXPECT_FALSE(enemy->isDestroy());
    enemy->GetGameObject().SetActive(false);
  }
}

TEST_F(EnemyTest, APooledBodyShowsEachKindsOwnFramesByState) {
  const std::vector<Data::Enemy::EnemyInfo>* rows = model->enemy.GetEnemies(GameModeType::Stage);
  ASSERT_NE(rows, nullptr);
  std::set<std::string> kinds;
  Engine::GameObject* object = nullptr;
  for (const Data::Enemy::EnemyInfo& row : *rows) {
    // Several rows can share an animation name; insert reports false for one already seen, so each
    // kind is tested once, with its first row.
    if (!kinds.insert(row.animName).second) continue;
    SCOPED_TRACE(row.animName);
    // "Boss_king_slime" draws enemy_king_slime.
    const std::string kind = "enemy_" + row.animName.substr(row.animName.find('_') + 1);
    Enemy* enemy = Spawn(row, {8, 0});
    ASSERT_NE(enemy, nullptr);
    if (object == nullptr) object = &enemy->GetGameObject();
    ASSERT_EQ(&enemy->GetGameObject(), object) << "one body through every kind";
    const auto* body = enemy->model()->GetGameObject().GetComponent<Render::SpriteRenderer>();
    // The sprite is read after a frame has run, here for idle and again below for death, so the
    // animation has had a step to show the new state.
    driver.Step();
    EXPECT_EQ(body->Sprite(), kind + "@idle") << "not the last kind's frame, not the shared look";
    EXPECT_FLOAT_EQ(body->Size().x, 1.1f) << "a frame keeps the shared look's size";
    enemy->health()->Damage(1e6f, true, false, 0, "", 0, "", &player->GetGameObject(), {});
    driver.Step();
    EXPECT_EQ(body->Sprite(), kind + "@death");
    enemy->GetGameObject().SetActive(false);
    driver.Step();
  }
  // Guards against a loop that passes because the table held few rows or none.
  EXPECT_GE(kinds.size(), 30u);
}

}  // namespace
