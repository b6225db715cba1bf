// A whole shooting range in the headless test battle: a scripted shooter fires its weapon's
// patterns through the weapon-handling ability and the other patterns as skills will, at rows
// of dummies and crates, then a floor and the bomb flash do their part.
#include <cmath>
#include <functional>
#include <vector>

#include "battle/characters/FloorEffect.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/CharacterHandleWeapon.h"
#include "battle/skills/ScreenEffects.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/WeaponFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

// Most blocks of the test go Row, Fire, Clear, Losses. Losses can be read after Clear because the
// row vector holds its own copy of the pointers and Clear deactivates the dummies without
// destroying them.
class e2e : public WeaponFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    handle = shooter->GetGameObject().AddComponent<CharacterHandleWeapon>();
    // The weapon's name has to be in place before Initialize, which equips it; the test's first
    // assertion depends on this.
    handle->_initialWeapon = "Weapon_Gun";
    handle->Initialize();
  }

  // A row of dummies, put away (deactivated) by Clear.
  std::vector<TestFighter*> Row(const std::vector<Engine::Vector2>& at) {
    std::vector<TestFighter*> row;
    row.reserve(at.size());
    for (Engine::Vector2 p : at) row.push_back(Dummy("Dummy", p));
    // Rows add up until the next Clear, so a block may place several, as the bomb flash does with
    // its inside and outside rows.
    _placed.insert(_placed.end(), row.begin(), row.end());
    driver.Step(2);
    return row;
  }
  // Time runs first, with the dummies still targets, so shots in flight can land and longer
  // effects can finish. Only then do the dummies leave the world's target list, which keeps them
  // out of the next block's results.
  void Clear() {
    StepSeconds(2.5f);
    for (TestFighter* f : _placed) {
      world->RemoveTarget(f);
      f->GetGameObject().SetActive(false);
    }
    _placed.clear();
  }
  // Fires the weapon with this record at the target, through ShootStart.
  void Fire(const std::shared_ptr<AttackInfo>& info, Engine::GameObject& target) {
    // The record and the brain's target are both set before ShootStart, so the shot starts with
    // this block's values and not those of the block before.
    handle->inventory()->SetWeaponInfo(info);
    brain->target = &target;
    handle->ShootStart(&target.GetTransform());
  }
  // Keeps the order of the row, so each expected number stands at the same index as its dummy's
  // position.
  static std::vector<float> Losses(const std::vector<TestFighter*>& row) {
    std::vector<float> lost;
    lost.reserve(row.size());
    for (const TestFighter* f : row) lost.push_back(Lost(*f));
    return lost;
  }

  CharacterHandleWeapon* handle = nullptr;

 private:
  std::vector<TestFighter*> _placed;
};

// A point around the origin, with the angle measured from the positive x axis towards positive y:
// At(30, 5) is about (4.33, 2.5).
Engine::Vector2 At(float degrees, float radius) {
  const float a = degrees * Engine::Mathf::DEG2RAD;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

}  // namespace

// All blocks run in order on one fixture and share its world, shooter and pools.
TEST_F(e2e, ShootingRange) {
  ASSERT_NE(handle->currentWeapon(), nullptr) << "the initial weapon is equipped";

  {
    SCOPED_TRACE("basic: an ending shot stops at the first of a line");
    auto row = Row({{3, 0}, {5, 0}, {7, 0}});
    Fire(Info("Projectile_EnergyBall", SkillAttackType::Basic, 10, 2), row[0]->GetGameObject());
    Clear();
    EXPECT_EQ(Losses(row), (std::vector<float>{10, 0, 0}));
  }
  {
    SCOPED_TRACE("basic: a piercing shot passes a line of three, once each");
    auto row = Row({{3, 0}, {5, 0}, {7, 0}});
    Fire(Info("Projectile_Breath", SkillAttackType::Basic, 10, 2), row[0]->GetGameObject());
    Clear();
    EXPECT_EQ(Losses(row), (std::vector<float>{10, 10, 10}));
  }
  {
    SCOPED_TRACE("spread: the five of a 60 degree fan, not the one beside it");
    auto row = Row({At(-30, 5), At(-15, 5), At(0, 5), At(15, 5), At(30, 5), At(55, 5)});
    auto info = Info("Projectile_EnergyBall", SkillAttackType::Spread, 10, 2);
    // Five shots over 60 degrees lie 15 apart, from -30 to 30 around the aimed dummy row[2], one
    // for each of the first five dummies. The sixth, at 55, is 25 degrees past the edge.
    info->attackPerCount = 5;
    info->attackAngle = 60;
    Fire(info, row[2]->GetGameObject());
    Clear();
    EXPECT_EQ(Losses(row), (std::vector<float>{10, 10, 10, 10, 10, 0}));
  }
  {
    SCOPED_TRACE("laser: what the beam covers, once each");
    auto row = Row({{2, 0}, {4, 0}, {8, 0}, {3, 2}});
    Fire(Info("Projectile_DestructionBeam", SkillAttackType::Laser, 0, 0.5f), row[0]->GetGameObject());
    Clear();
    EXPECT_EQ(Losses(row), (std::vector<float>{10, 10, 0, 0}));
  }
  {
    SCOPED_TRACE("melee through Shoot: the swing in front, not beyond its range");
    auto row = Row({{1.5f, 0}, {4, 0}});
    MeleeAttack melee;
    melee.Initialize(shooter);
    auto info = Info("Projectile_Swing", SkillAttackType::Melee, 0, 0.3f);
    // A range of 2 takes in the dummy at 1.5 and leaves out the one at 4.
    info->attackRange = 2;
    melee.Shoot({}, {1, 0, 0}, info);
    Clear();
    EXPECT_EQ(Losses(row), (std::vector<float>{10, 0}));
  }
  {
    SCOPED_TRACE("parabola through Shoot: the blast where it lands, once each");
    auto row = Row({{5, 0}, {6, 1}, {9, 0}});
    // Shoot gets only default vectors below, so the target must already be set on the brain.
    brain->target = &row[0]->GetGameObject();
    ParabolaShoot parabola;
    parabola.Initialize(shooter);
    auto info = Info("Projectile_Parabola", SkillAttackType::Parabola, 1, 3);
    info->projectileInfo->subEffectPath = "Explosion_Small";
    // Measured from the landing point (5, 0), the dummy at (6, 1) is about 1.41 away and inside
    // the range of 2, while (9, 0) is 4 away.
    info->projectileInfo->subEffectRange = 2;
    info->skillIInfo->damageRate = 1;
    parabola.Shoot({}, {}, info);
    Clear();
    EXPECT_EQ(Losses(row), (std::vector<float>{10, 10, 0}));
  }
  {
    SCOPED_TRACE("a crate flickers twice, breaks on the third hit and asks for its drop group");
    Engine::GameObject* go = Engine::Templates::Instantiate("DestructibleObject", nullptr, {4, 0, 0}, 0);
    ASSERT_NE(go, nullptr);
    auto* crate = go->GetComponent<DestructibleObject>();
    crate->SetManager(&pools, nullptr);
    crate->Spawn(&spawner, world.get());
    world->AddScreenTarget(crate);
    driver.Step(2);
    auto shot = Info("Projectile_EnergyBall", SkillAttackType::Basic, 10, 2);
    for (int hit = 1; hit <= 3; ++hit) {
      Fire(shot, *go);
      // The colour has to be read while the flicker still shows, so only a few frames pass here;
      // the half second after the checks separates one hit from the next.
      driver.Step(24);
      if (hit < 3) {
        EXPECT_FALSE(crate->isDestroy()) << hit;
        EXPECT_NE(crate->_renderer->Color(), DestructibleObject::INIT_COLOR) << "hit " << hit << " flickers";
      }
      StepSeconds(0.5f);
    }
    EXPECT_TRUE(crate->isDestroy());
    // Comparing the whole list also proves that the drop group was asked for just once.
    EXPECT_EQ(spawner.dropGroups, std::vector<int32_t>{2});
    Clear();
  }
  {
    SCOPED_TRACE("a dummy on a poison floor loses one tick per interval");
    TestFighter* walker = Row({{0, -10}})[0];
    walker->GetGameObject().SetLayer(Engine::LayerNames::NameToLayer("Player"));
    driver.Step(2);
    auto* floor =
        pools.GetPooledGameObject(PoolObjectType::Effect, "PoisonFloor")->GetComponent<FloorEffect>();
    // The checks fall 1.3, 2.3 and 3.5 seconds after this call, between ticks, so the loss reads
    // 5, 10, then 15.
    floor->SetFloor({0, -10, 0}, 0, 3, 5, 1);
    StepSeconds(1.3f);
    EXPECT_EQ(Lost(*walker), 5);
    StepSeconds(1);
    EXPECT_EQ(Lost(*walker), 10);
    StepSeconds(1.2f);
    EXPECT_EQ(Lost(*walker), 15);
    Clear();
  }
  {
    SCOPED_TRACE("the bomb flash empties every dummy inside 80 % of the view and none outside");
    auto inside = Row({{5, 3}, {-6, -4}, {7.5f, 4.3f}});
    // Each point lies outside along one axis only, so width and height are tested separately.
    auto outside = Row({{9.5f, 0}, {0, 5.5f}});
    auto* flash = Engine::Templates::Instantiate("BombFlashEffect")->GetComponent<BombFlashEffect>();
    flash->Initialize(&cameras);
    flash->ShowEffect(false);
    // No frame is stepped after ShowEffect, so the health must already be gone when the call
    // returns.
    for (const TestFighter* f : inside) EXPECT_EQ(f->health()->currentHealth(), 0);
    EXPECT_EQ(Losses(outside), (std::vector<float>{0, 0}));
    Clear();
  }
  // Gives the last pooled objects time to return. The pools served every block, so an object kept
  // by an earlier one also fails here.
  StepSeconds(3);
  EXPECT_TRUE(pools.InUse().empty()) << "still out: " << (pools.InUse().empty() ? "" : pools.InUse().front());
}
