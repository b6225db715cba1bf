// Drops and the supply crate over the real drop, crate and level templates and the real drop,
// reward and vehicle rows.
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/flow/DropItem.h"
#include "battle/flow/LevelManager.h"
#include "battle/skills/ObjectPooler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class DropTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Load("Level_Chapter01");
    // Starts with no experience on the ground, so the drop list holds only what a test spawns.
    world->StartLevel(false, 0);
  }
  // Returns the last listed drop, which is the new one because drops are listed in the order they
  // fall. The offset is from the player, so a small one lies within pick-up range. Null means that
  // the list is empty.
  DropItem* DropAt(RewardType type, Engine::Vector3 offset) {
    world->SpawnDropItem(type, Player().GetTransform().Position() + offset, 0, 0);
    return world->dropItems().empty() ? nullptr : world->dropItems().back().Get();
  }
  // Counts the pick-ups of a type, not the sum of their values.
  [[nodiscard]] int Acquired(RewardType type) const {
    return static_cast<int>(std::count_if(mode->acquired.begin(), mode->acquired.end(),
                                          [type](const auto& a) { return a.first == type; }));
  }
};

// At distance 1 the gem is in range from the start, so only the hop delays it: at 0.5 s it is
// still idle and its root has not moved. Once taken it must be both inactive and off the list.
TEST_F(DropTest, ExperienceHopsFirstThenFliesToThePlayerAndReachesTheMode) {
  DropItem* gem = DropAt(RewardType::REWARD_EXP_GREEN_SMALL, {1, 0, 0});
  ASSERT_NE(gem, nullptr);
  const Engine::Vector3 lying = gem->GetTransform().Position();
  StepSeconds(0.5f);
  EXPECT_EQ(gem->state(), DropItem::ItemState::Idle) << "in range, but still hopping";
  EXPECT_EQ(gem->GetTransform().Position(), lying);
  StepSeconds(2);
  ASSERT_EQ(mode->acquired.size(), 1u);
  EXPECT_EQ(mode->acquired[0], std::make_pair(RewardType::REWARD_EXP_GREEN_SMALL, 1)) << "the row's value";
  EXPECT_FALSE(gem->GetGameObject().ActiveSelf());
  EXPECT_TRUE(world->dropItems().empty());
}

TEST_F(DropTest, TheDropPoolIsReadyAtTheCapAndAReusedDropShowsItsNewPicture) {
  ObjectPooler* pooler = world->GetPooler(PoolObjectType::DropItem, "DropItem");
  ASSERT_NE(pooler, nullptr);
  ASSERT_NE(pooler->objectPool(), nullptr);
  EXPECT_EQ(pooler->objectPool()->Count(), LevelManager::DROP_ITEM_POOL_SIZE) << "made before the battle";
  const auto sprite = [](DropItem* d) {
    auto* r = d->GetGameObject().GetComponentInChildren<Render::SpriteRenderer>(true);
    return r != nullptr ? r->Sprite() : std::string();
  };
  // Both drops lie 20 away on opposite sides, far out of range, so neither is picked up and only
  // the test decides which instance is free.
  DropItem* gold = DropAt(RewardType::REWARD_GOLD, {20, 0, 0});
  ASSERT_NE(gold, nullptr);
  const std::string goldSprite = sprite(gold);
  DropItem* gem = DropAt(RewardType::REWARD_EXP_BLUE, {-20, 0, 0});
  ASSERT_NE(gem, nullptr);
  const std::string gemSprite = sprite(gem);
  ASSERT_FALSE(goldSprite.empty());
  ASSERT_NE(goldSprite, gemSprite);
  // The gold goes back; the next gem takes its instance and must not keep the gold's picture.
  gold->GetGameObject().SetActive(false);
  // Deactivating the gold put it back in the pool, and the test expects that instance next.
  // Count() includes lent instances, so an unchanged count shows that nothing was created.
  DropItem* again = DropAt(RewardType::REWARD_EXP_BLUE, {20, 0, 0});
  EXPECT_EQ(again, gold) << "the free instance is lent again";
  EXPECT_EQ(sprite(again), gemSprite);
  EXPECT_EQ(pooler->objectPool()->Count(), LevelManager::DROP_ITEM_POOL_SIZE) << "no instance made";
}

TEST_F(DropTest, DropsPutBackAndLentAgainStayListedOnceInTheOrderTheyFell) {
  // Far from the player, so none is picked up; the oldest goes back and falls again, many times
  // over, as a walked field does.
  std::vector<DropItem*> fell;
  fell.reserve(6);
  for (int i = 0; i < 6; ++i)
    fell.push_back(DropAt(RewardType::REWARD_EXP_BLUE, {20, static_cast<float>(i), 0}));
  // The field stays at six. In round 0 the oldest, drop 0, goes back, leaving 1 to 5; index 2 is
  // then drop 3, which goes back too, and two new ones fall. The order must be 1, 2, 4, 5 and then
  // the new two.
  for (int round = 0; round < 20; ++round) {
    fell.front()->GetGameObject().SetActive(false);
    fell.erase(fell.begin());
    if (round % 3 == 0) {  // and now and then a younger one
      fell[2]->GetGameObject().SetActive(false);
      fell.erase(fell.begin() + 2);
      fell.push_back(DropAt(RewardType::REWARD_EXP_BLUE, {-20, 0, 0}));
    }
    fell.push_back(DropAt(RewardType::REWARD_EXP_BLUE, {20, 0, 0}));
    std::vector<DropItem*> listed, lying;
    // The list may still hold an inactive entry, so the order is compared over active drops only,
    // while the search for duplicates covers all entries. Sorting puts equal pointers side by side
    // for adjacent_find.
    for (const auto& d : world->dropItems()) {
      listed.push_back(d.Get());
      if (d.Get() != nullptr && d->GetGameObject().ActiveSelf()) lying.push_back(d.Get());
    }
    ASSERT_EQ(lying, fell) << "round " << round;
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end())
        << "listed twice, round " << round;
  }
}

TEST_F(DropTest, TheRangeIsComparedWithTheSquaredDistance) {
  // The initial range 3 reaches sqrt(3), about 1.732.
  DropItem* inside = DropAt(RewardType::REWARD_GOLD, {1.65f, 0, 0});
  DropItem* outside = DropAt(RewardType::REWARD_GOLD, {-1.8f, 0, 0});
  StepSeconds(3);
  EXPECT_FALSE(inside->GetGameObject().ActiveSelf());
  EXPECT_EQ(Acquired(RewardType::REWARD_GOLD), 1);
  EXPECT_EQ(outside->state(), DropItem::ItemState::Idle);
  EXPECT_TRUE(outside->GetGameObject().ActiveSelf());
}

TEST_F(DropTest, AMagnetPullsOnlyExperience) {
  // Both lie at a squared distance of 144, far beyond the normal range, so only the magnet can
  // bring one in. The wait lets their hops finish before the magnet falls 1 away, where the player
  // takes it.
  DropItem* gem = DropAt(RewardType::REWARD_EXP_BLUE, {12, 0, 0});
  DropItem* gold = DropAt(RewardType::REWARD_GOLD, {-12, 0, 0});
  StepSeconds(1.5f);
  DropAt(RewardType::REWARD_MAGNET, {1, 0, 0});
  StepSeconds(3);
  EXPECT_EQ(Acquired(RewardType::REWARD_EXP_BLUE), 1);
  EXPECT_FALSE(gem->GetGameObject().ActiveSelf());
  EXPECT_EQ(gold->state(), DropItem::ItemState::Idle);
  EXPECT_TRUE(gold->GetGameObject().ActiveSelf());
}

TEST_F(DropTest, FlyingDropsWaitWhileThePlayerCannotTakeThem) {
  DropItem* gem = DropAt(RewardType::REWARD_EXP_GREEN, {6, 0, 0});
  StepSeconds(1.5f);
  // At distance 6 the gem does not start by itself, so Absorbed(true) sends it. The player's state
  // must change first, or the gem would begin to fly and the exact position check would fail.
  Player().movement->ChangeState(Character::MovementStates::UsingSpecialSkill);
  gem->Absorbed(true);
  const Engine::Vector3 hanging = gem->GetTransform().Position();
  StepSeconds(1);
  EXPECT_EQ(gem->GetTransform().Position(), hanging);
  Player().movement->ChangeState(Character::MovementStates::Idle);
  StepSeconds(1);
  EXPECT_EQ(Acquired(RewardType::REWARD_EXP_GREEN), 1);
}

TEST_F(DropTest, StartExperienceLiesOnARingAroundThePlayer) {
  const Engine::Vector3 p = Player().GetTransform().Position();
  world->StartLevel(true, 3);
  ASSERT_EQ(world->dropItems().size(), 3u);
  // Three drops are 120 degrees apart, so s is about 2.165 and c is -1.25. The 2.0 allowed on each
  // axis still tells the second from the third: x stays positive for one and negative for the
  // other.
  const float r = 2.5f, s = std::sin(2 * Engine::Mathf::PI / 3) * r,
              c = std::cos(2 * Engine::Mathf::PI / 3) * r;
  const Engine::Vector3 ring[] = {{0, r, 0}, {s, c, 0}, {-s, c, 0}};  // clockwise from straight up
  for (int i = 0; i < 3; ++i) {
    const Engine::Vector3 d =
        world->dropItems()[static_cast<size_t>(i)]->GetTransform().Position() - p - ring[i];
    EXPECT_LE(std::abs(d.x), 2.0f) << i;
    EXPECT_LE(std::abs(d.y), 2.0f) << i;
  }
}

TEST_F(DropTest, ASupplyCrateOpensNearThePlayerIntoAVehicle) {
  // The crate lands at random within 5 of the player: this seed lands it out of reach.
  Engine::Random::Seed(3);
  world->ArriveSupply({});
  StepSeconds(1.1f);
  DropSupply* crate = world->dropSupply();
  ASSERT_NE(crate, nullptr);
  ASSERT_TRUE(crate->GetGameObject().ActiveSelf());
  const Engine::Vector3 at = crate->GetTransform().Position();
  const Engine::Vector3 p = Player().GetTransform().Position();
  EXPECT_LE(std::abs(at.x - p.x), 5.0f);
  EXPECT_LE(std::abs(at.y - p.y), 5.0f);
  const float reach = (at.x - p.x) * (at.x - p.x) + (at.y - p.y) * (at.y - p.y);
  ASSERT_GT(reach, DropSupply::OPEN_DISTANCE) << "landed within reach: pick another seed";
  // Away from it: it waits closed.
  Teleport(at + Engine::Vector3{1.5f, 0, 0});  // squared distance 2.25
  // OPEN_DISTANCE is compared with a squared distance. 1.5 away gives 2.25 and the crate stays
  // closed, while 1.3 gives 1.69 and it opens within two steps.
  StepSeconds(1);
  EXPECT_TRUE(crate->GetGameObject().ActiveSelf());
  EXPECT_TRUE(world->dropItems().empty());
  Teleport(at + Engine::Vector3{1.3f, 0, 0});
  driver.Step(2);
  ASSERT_EQ(world->dropItems().size(), 1u);
  const DropItem* vehicle = world->dropItems()[0].Get();
  EXPECT_EQ(vehicle->rewardType(), RewardType::REWARD_VEHICLE);
  EXPECT_NE(model->vehicle.GetVehicle(vehicle->value()), nullptr);
  EXPECT_TRUE(world->alreadyDropSupply());
  StepSeconds(1);
  EXPECT_FALSE(crate->GetGameObject().ActiveSelf());
  // A waiting vehicle holds back the next supply.
  world->ArriveSupply({});
  // The first crate was there after 1.1 s, so 2.5 s is ample for a second one to show if the
  // waiting vehicle did not hold it back.
  StepSeconds(2.5f);
  EXPECT_FALSE(crate->GetGameObject().ActiveSelf());
  Teleport(vehicle->GetTransform().Position());
  StepSeconds(1);
  EXPECT_EQ(Acquired(RewardType::REWARD_VEHICLE), 1);
}

TEST_F(DropTest, APropOfTheChallengeNeverDropsGold) {
  const int32_t goldGroup = 4;  // gold, meat, magnet and grenade
  auto goldDrops = [&] {
    int gold = 0;
    for (int i = 0; i < 60; ++i) {
      world->OnDropItem(goldGroup, {20, 20, 0}, 0.0f);
      for (const auto& d : world->dropItems())
        if (d && d->rewardType() == RewardType::REWARD_GOLD) ++gold;
      // Clears the field after each try, or a gold drop would be counted again in every later one.
      world->Reset(false);
    }
    return gold;
  };
  // Shows first that this group does give gold within 60 tries, so that the zero in the challenge
  // comes from the mode and not from luck. The mode is changed on the running world, so it has to
  // be read when the drop is made.
  EXPECT_GT(goldDrops(), 0);
  mode->mode = GameModeType::Challenge;
  EXPECT_EQ(goldDrops(), 0);
}

}  // namespace
}  // namespace BattleTest
