// Chapter 1 played through the level manager: the player at the entry, the camera on it, the
// field's tiles under its feet as it walks, the chapter's crowd closing in from beyond the view,
// falling to the weapon and leaving experience, and a supply crate with a vehicle.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "battle/characters/Player.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/LevelItem.h"
#include "core/InputManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "tests/battle/WorldFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;
using Engine::Vector3;

namespace {

// The pond of chapter 1: "Not Walkable" ground that only flyers cross.
constexpr Engine::Vector2 POND_CENTRE{-9, 7};
constexpr Engine::Vector2 POND_HALF{2.5f, 1.5f};

bool InPond(Vector3 p, float shrink) {
  return std::abs(p.x - POND_CENTRE.x) < POND_HALF.x - shrink &&
         std::abs(p.y - POND_CENTRE.y) < POND_HALF.y - shrink;
}

float Distance2D(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The ctest name is e2e.BattleWorld.
class e2e : public WorldFixture {  // NOLINT(readability-identifier-naming)
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    InputManager::Instance()->Initialize();
    Load("Level_Chapter01");
    auto* player = dynamic_cast<Ostrelvane::Player*>(&Player());
    ASSERT_NE(player, nullptr);
    // The stand-in weapon: the equipped weapon row, fired at the nearest screen target.
    model->character.SetCurrentWeaponInfo(false);
    if (player->skillInfo() == nullptr) player->EquipWeapon(model->character.currentWeaponInfo());
    ASSERT_NE(player->skillInfo(), nullptr);
  }
  void TearDown() override {
    for (const char* key : {"A", "D"}) driver.Release(key);
    WorldFixture::TearDown();
  }

  [[nodiscard]] Vector3 PlayerAt() { return Player().GetTransform().Position(); }
  [[nodiscard]] std::vector<Character*> Enemies() {
    std::vector<Character*> out;
    for (Engine::GameObject* go : Active("Enemy"))
      if (auto* c = go->GetComponent<Character>(); c != nullptr && !c->isDestroy()) out.push_back(c);
    return out;
  }
  [[nodiscard]] std::set<ITargetObject*> ScreenTargets() {
    const std::vector<ITargetObject*> all = world->FindNearestTarget({}, 0, false, 100000, true);
    return {all.begin(), all.end()};
  }
  // The chapter's normal enemies, as its waves name them.
  [[nodiscard]] std::vector<const Data::Enemy::EnemyInfo*> ChapterEnemies() {
    std::vector<const Data::Enemy::EnemyInfo*> out;
    const auto* waves = model->wave.GetWaveInfos(GameModeType::Stage, 1);
    if (waves == nullptr) return out;
    for (const auto& w : *waves) {
      const Data::Enemy::EnemyInfo* info = model->enemy.GetEnemyInfo(w.enemyId);
      if (info != nullptr && info->grade() == EnemyGrade::Normal &&
          std::find(out.begin(), out.end(), info) == out.end())
        out.push_back(info);
    }
    return out;
  }
  // Every enemy well inside the view is a screen target, and none well outside it is.
  void ExpectScreenTargetsAreThoseInView(const char* when) {
    const Vector3 c = world->camera()->position();
    const Engine::Vector2 half = world->camera()->screenSize();
    const std::set<ITargetObject*> listed = ScreenTargets();
    constexpr float MARGIN = 1.5f;  // the sprite's extent around its centre
    for (Character* e : Enemies()) {
      const Vector3 p = e->GetTransform().Position();
      const float dx = std::abs(p.x - c.x), dy = std::abs(p.y - c.y);
      if (dx > half.x + MARGIN || dy > half.y + MARGIN) {
        EXPECT_FALSE(listed.contains(e)) << when << ": off screen at " << p.x << ", " << p.y;
      } else if (dx < half.x - MARGIN && dy < half.y - MARGIN) {
        EXPECT_TRUE(listed.contains(e)) << when << ": on screen at " << p.x << ", " << p.y;
      }
    }
  }
};

}  // namespace

TEST_F(e2e, BattleWorld) {
  LevelItem* level = world->levelItem();
  ASSERT_NE(level, nullptr);
  CameraController* camera = world->camera();
  ASSERT_NE(camera, nullptr);
  const Engine::Vector2 half = camera->screenSize();

  // The player stands at the entry and the camera centres on it.
  {
    ASSERT_NE(level->GetEntryPoint(), nullptr);
    const Vector3 entry = level->GetEntryPoint()->Position();
    EXPECT_FLOAT_EQ(PlayerAt().x, entry.x);
    EXPECT_FLOAT_EQ(PlayerAt().y, entry.y);
    world->StartLevel(true, 6);
    world->SetDamagable(false);  // the run is about the world, not about surviving it
    driver.Step(30);
    EXPECT_NEAR(camera->position().x, entry.x, 0.05f);
    EXPECT_NEAR(camera->position().y, entry.y, 0.05f);
  }

  // The chapter's crowd, two of each kind on a ring beyond the view, and a walker and a flyer
  // behind the pond.
  const std::vector<const Data::Enemy::EnemyInfo*> kinds = ChapterEnemies();
  ASSERT_GE(kinds.size(), 5u);
  const Data::Enemy::EnemyInfo* walkerRow = nullptr;
  const Data::Enemy::EnemyInfo* flyerRow = nullptr;
  for (const auto* k : kinds) {
    if (walkerRow == nullptr && k->moveType == MoveType::Normal) walkerRow = k;
    if (flyerRow == nullptr && k->moveType == MoveType::Air && !k->addTarget) flyerRow = k;
  }
  ASSERT_TRUE(walkerRow && flyerRow);
  std::map<Character*, float> startDistance;
  const Vector3 centre = PlayerAt();
  const int32_t count = static_cast<int32_t>(kinds.size()) * 2;
  for (int32_t i = 0; i < count; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(count) * 2 * Engine::Mathf::PI;
    // Just past the nearer edge of the view in that direction.
    const float r = std::min(half.x / std::max(std::abs(std::cos(a)), 1e-3f),
                             half.y / std::max(std::abs(std::sin(a)), 1e-3f)) +
                    3;
    const Vector3 at = centre + Vector3{r * std::cos(a), r * std::sin(a), 0};
    Character* e = world->SpawnEnemy(kinds[static_cast<size_t>(i) % kinds.size()]->idx, at);
    ASSERT_NE(e, nullptr) << i;
    startDistance[e] = Distance2D(at, centre);
  }
  // On the line from the player through the pond, beyond the view.
  const Vector3 towardPond = Vector3{POND_CENTRE.x, POND_CENTRE.y, 0} - centre;
  const Vector3 behindPond =
      centre + towardPond.Normalized() * (half.y / std::abs(towardPond.Normalized().y) + 3);
  Character* walker = world->SpawnEnemy(walkerRow->idx, behindPond);
  Character* flyer = world->SpawnEnemy(flyerRow->idx, behindPond + Vector3{0.5f, 0, 0});
  ASSERT_TRUE(walker && flyer);
  startDistance[walker] = startDistance[flyer] = Distance2D(behindPond, centre);
  driver.Step(2);
  EXPECT_EQ(world->enemyCount(), count + 2);
  const std::set<ITargetObject*> onScreen = ScreenTargets();
  for (const auto& [e, d] : startDistance) EXPECT_FALSE(onScreen.contains(e)) << "spawned beyond the view";
  // Walkers on the enemy layer, flyers on the air layer, each with its ground.
  for (const auto& [e, d] : startDistance) {
    const auto* row = dynamic_cast<const Data::Enemy::EnemyInfo*>(e->statInfo());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(e->GetGameObject().Layer(), row->moveType == MoveType::Air ? 16 : 11) << row->idx;
  }

  // They close in; those in view become screen targets, the rest stay off the list; the flyer
  // crosses the pond, the walker goes round it. The weapon fells them and they leave experience.
  bool flyerOverPond = false, walkerInPond = false;
  std::map<Character*, float> nearest = startDistance;
  Engine::Ref<DropItem> firstGem;
  Vector3 gemLying;
  bool gemHopped = false, gemWaitedForHop = true;
  float gemDroppedAt = -1;
  const int32_t frames = 60 * 150;
  for (int32_t f = 0; f < frames && world->enemyCount() > 0; ++f) {
    // Standing still while they come in; then walking to and fro, as a player does, so that the
    // shots are not all spent on the ranged enemies' shots at point-blank range.
    if (f >= 60 * 12 && f % 240 == 0) {
      driver.Release((f / 240) % 2 == 0 ? "D" : "A");
      driver.Press((f / 240) % 2 == 0 ? "A" : "D");
    }
    driver.Step();
    for (auto& [e, d] : nearest)
      if (!e->isDestroy() && e->GetGameObject().ActiveSelf())
        d = std::min(d, Distance2D(e->GetTransform().Position(), PlayerAt()));
    if (!flyer->isDestroy()) flyerOverPond |= InPond(flyer->GetTransform().Position(), 0);
    if (!walker->isDestroy()) walkerInPond |= InPond(walker->GetTransform().Position(), 0.5f);
    if (f % 15 == 0) ExpectScreenTargetsAreThoseInView("closing in");
    if (!firstGem) {
      for (const auto& d : world->dropItems())
        if (d && DropItem::IsExp(d->rewardType())) {
          firstGem = d.Get();
          gemLying = d->GetTransform().Position();
          gemDroppedAt = static_cast<float>(f) / 60;
        }
    } else if (DropItem* gem = firstGem.Get(); gem != nullptr && gem->GetGameObject().ActiveSelf()) {
      // The hop: the model rises and lands while the drop itself stays put and waits.
      const float since = static_cast<float>(f) / 60 - gemDroppedAt;
      if (since < 0.5f) {
        gemHopped |= gem->_modelTransform->GetTransform().LocalPosition().y > 0.05f;
        gemWaitedForHop &=
            gem->state() == DropItem::ItemState::Idle && gem->GetTransform().Position() == gemLying;
      }
    }
  }
  driver.Release("A");
  driver.Release("D");
  driver.Step(2);
  // The whole crowd came to the player and fell to the weapon, each kill credited once: none
  // pushed off by the crowd drifts away to the field's edge.
  for (const auto& [e, d] : nearest) EXPECT_LT(d, startDistance[e] - 5) << "it chased the player";
  EXPECT_EQ(world->enemyCount(), 0);
  EXPECT_EQ(mode->kills, count + 2);
  EXPECT_TRUE(flyerOverPond);
  EXPECT_FALSE(walkerInPond);
  ASSERT_TRUE(firstGem) << "a kill near the player left experience";
  EXPECT_TRUE(gemHopped);
  EXPECT_TRUE(gemWaitedForHop);
  // The gems out of reach lie still; walking up to one makes it fly in and reach the mode.
  {
    DropItem* gem = nullptr;
    for (const auto& d : world->dropItems())
      if (d && DropItem::IsExp(d->rewardType()) && d->state() == DropItem::ItemState::Idle &&
          Distance2D(d->GetTransform().Position(), PlayerAt()) > 2.5f)
        gem = d.Get();
    ASSERT_NE(gem, nullptr) << "a gem out of reach";
    const Vector3 lying = gem->GetTransform().Position();
    StepSeconds(1);
    EXPECT_EQ(gem->GetTransform().Position(), lying);
    const auto reward = std::make_pair(gem->rewardType(), gem->value());
    const auto before = std::count(mode->acquired.begin(), mode->acquired.end(), reward);
    Teleport(lying + Vector3{1.2f, 0, 0});
    EXPECT_TRUE(driver.StepUntil([&] { return gem->state() == DropItem::ItemState::Absorbing; }, 30))
        << "in reach, it flies";
    StepSeconds(2);
    EXPECT_FALSE(gem->GetGameObject().ActiveSelf()) << "it flew to the player";
    EXPECT_GT(std::count(mode->acquired.begin(), mode->acquired.end(), reward), before)
        << "and reached the mode";
    Teleport(centre);
    driver.Step(2);
  }

  // Walking right to the field's edge: the tiles left behind jump ahead, so there is always ground
  // underfoot; the camera keeps the player in the middle until it reaches the bound, and the map
  // wall stops the player at the edge.
  {
    world->ActivateCheckArea(true);
    std::vector<float> before;
    for (const auto& g : level->grids()) before.push_back(g->GetTransform().Position().x);
    auto groundUnderPlayer = [&] {
      const Vector3 p = PlayerAt();
      return std::any_of(level->grids().begin(), level->grids().end(), [&](const auto& g) {
        const Engine::Bounds b = g->GetCollider()->Bounds();
        return std::abs(p.x - b.center.x) <= b.extents.x && std::abs(p.y - b.center.y) <= b.extents.y;
      });
    };
    ASSERT_NE(level->GetBoundCollider(), nullptr);
    const float edge = level->GetBoundCollider()->Bounds().Max().x;
    const Vector3 start = PlayerAt();
    bool groundAll = true;
    auto walkTo = [&](float x, int32_t seconds) {
      driver.Press("D");
      const bool reached = driver.StepUntil(
          [&] {
            groundAll &= groundUnderPlayer();
            return PlayerAt().x >= x;
          },
          60 * seconds);
      driver.Release("D");
      return reached;
    };
    // Short of the bound, the view is centred on the player.
    ASSERT_TRUE(walkTo(edge - half.x - 1, 60));
    driver.Step(60);
    EXPECT_NEAR(camera->position().x, PlayerAt().x, 0.05f);
    EXPECT_FALSE(walkTo(edge, 15)) << "the wall stops the player";
    EXPECT_GT(PlayerAt().x, edge - 1.5f) << "walked up to the wall";
    EXPECT_TRUE(groundAll);
    EXPECT_NEAR(PlayerAt().y, start.y, 0.5f) << "walked straight";
    std::vector<float> after;
    for (const auto& g : level->grids()) after.push_back(g->GetTransform().Position().x);
    EXPECT_GT(*std::max_element(after.begin(), after.end()),
              *std::max_element(before.begin(), before.end()) + 59)
        << "a tile leapfrogged two widths ahead";
  }

  // At the level's edge the camera stops at the bound while the player goes on.
  {
    ASSERT_NE(level->GetBoundCollider(), nullptr);
    const Engine::Bounds bound = level->GetBoundCollider()->Bounds();
    Teleport({bound.center.x + bound.extents.x - 1, bound.center.y - bound.extents.y + 1, 0});
    driver.Step(120);
    EXPECT_NEAR(camera->position().x, bound.center.x + bound.extents.x - half.x, 0.05f);
    EXPECT_NEAR(camera->position().y, bound.center.y - bound.extents.y + half.y, 0.05f);
  }

  // A supply: the crate lands near the player, opens when it comes close and drops a vehicle
  // that reaches the mode.
  {
    Teleport(centre);
    driver.Step(2);
    world->ArriveSupply({});
    StepSeconds(1.1f);
    DropSupply* crate = world->dropSupply();
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(crate->GetGameObject().ActiveSelf());
    const Vector3 at = crate->GetTransform().Position();
    EXPECT_LE(std::abs(at.x - centre.x), 5.0f);
    EXPECT_LE(std::abs(at.y - centre.y), 5.0f);
    Teleport(at + Vector3{0.5f, 0, 0});
    ASSERT_TRUE(driver.StepUntil([&] { return !crate->GetGameObject().ActiveSelf(); }, 60 * 3));
    DropItem* vehicle = nullptr;
    ASSERT_TRUE(driver.StepUntil(
        [&] {
          for (const auto& d : world->dropItems())
            if (d && d->rewardType() == RewardType::REWARD_VEHICLE) vehicle = d.Get();
          return vehicle != nullptr;
        },
        60 * 2));
    Teleport(vehicle->GetTransform().Position());
    StepSeconds(2);
    EXPECT_TRUE(std::any_of(mode->acquired.begin(), mode->acquired.end(),
                            [](const auto& a) { return a.first == RewardType::REWARD_VEHICLE; }));
  }
}
