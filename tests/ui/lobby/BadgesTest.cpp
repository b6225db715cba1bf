/*
 * Checks the lobby's red dots by writing straight into the client's data, asking for the badges to
 * be recomputed and then reading the scene for a dot, its sprite or its number. The data has to be
 * in place before the recompute, because the scene is read right after it. Two tests leave that
 * path: the chapter reward test builds a badge of its own and notifies it directly, and the
 * backend test waits for a server notification to do the refresh.
 */
#include <chrono>
#include <string>

#include "data/Attendance.h"
#include "data/Item.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/Shop.h"
#include "platform/backend/EmbeddedClient.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/lobby/LobbyBadges.h"

using namespace LobbyTest;
using Ostrelvane::NotifyType;
using Ostrelvane::UI::RedDotType;

namespace {

class Badges : public LobbyFixture {
 protected:
  template <typename Badge>
  Badge* Find(const std::string& path) {
    Engine::GameObject* go = driver->Find(path);
    return go != nullptr ? go->GetComponent<Badge>() : nullptr;
  }
  bool Dot(const std::string& path) { return Shown(path + "/RedDot"); }
  // An empty string stands for a missing image or sprite, so a comparison with an icon name fails
  // with a readable difference.
  std::string DotSprite(const std::string& path) {
    auto* icon = driver->Find(path + "/RedDot")->GetComponent<Ostrelvane::UI::AtlasImage>();
    return icon != nullptr && icon->GetSprite() ? icon->GetSprite()->name : "";
  }
  void Refresh(NotifyType type = NotifyType::All) { Lobby()->Badges()->UpdateNotify(type); }
};

TEST_F(Badges, TheItemTabAsksToEquipAnUnwornTypeBeforeAnyLevelUp) {
  StartAsNewPlayer();
  auto& item = Network()->data().item();
  const std::string tab = std::string(MENU) + "Item";
  // A worn armour that plenty of gold and materials could level up.
  item.SetOwnedItem(ItemType::Armor, "a1", 310100, 1, false, true);
  // The types are copied out first, so SetAmount never runs while the currency map is being
  // iterated.
  std::vector<CurrencyType> held;
  for (const auto& entry : Network()->data().currency().currencyInfos()) held.push_back(entry.first);
  for (CurrencyType type : held) SetAmount(type, 10000000);
  // Without this the first sprite check could fail for lack of gold or materials, and the second
  // would not show that equipping outranks a level-up.
  ASSERT_TRUE(item.EnableLevelUp("a1", Network()->data().currency()));
  Refresh();
  EXPECT_TRUE(Dot(tab));
  EXPECT_EQ(DotSprite(tab), Ostrelvane::UI::NotifyObject::LEVELUP_ICON_NAME);
  // A weapon that is not worn asks to be equipped first.
  item.SetOwnedItem(ItemType::Weapon, "w1", 300100, 1, false, false);
  Refresh();
  EXPECT_TRUE(Dot(tab));
  // The armour can still be levelled up here, so the changed icon shows precedence and not merely
  // that the other reason went away.
  EXPECT_EQ(DotSprite(tab), Ostrelvane::UI::NotifyObject::EQUIP_ICON_NAME);
}

TEST_F(Badges, ThePatrolDotLightsAfter600Seconds) {
  StartAsNewPlayer();
  Stage().SetBestChapter(3);
  // The new best chapter reaches the main screen through this call. The assert below makes sure
  // the patrol entry is on display before its dot is judged.
  Lobby()->MainScreen()->UpdateUnlock();
  const std::string patrol = std::string(MAIN) + "PatrolGroup/Patrol";
  ASSERT_TRUE(Shown(patrol));
  // The limit is inclusive: 599 seconds stay dark and 600 light the dot. The start time is moved
  // back from the current time, so nothing has to wait.
  for (auto [seconds, lit] : {std::pair{599, false}, std::pair{600, true}}) {
    Network()->data().user().SetPatrolTime(Network()->GetCurrentTime() - std::chrono::seconds(seconds));
    Refresh(NotifyType::Patrol);
    EXPECT_EQ(Dot(patrol), lit) << seconds;
  }
}

TEST_F(Badges, AnyUsableDailyAdOfferLightsTheShopTab) {
  StartAsNewPlayer();
  Stage().SetBestChapter(5);
  auto& shop = Network()->data().shop();
  // Nothing else to offer: no free gold cycle, every supply box paid with gems.
  for (ShopCategoryType category : {ShopCategoryType::Gold, ShopCategoryType::Supply}) {
    if (const auto* items = shop.GetItemInfos(category))
      for (const auto& item : *items) {
        // The cast gives null for an item of another kind, so the cycle is cleared on gold items
        // alone.
        if (auto* gold = dynamic_cast<Ostrelvane::Data::Shop::GoldItemInfo*>(item.get()))
          gold->cycleType = ShopCycleType::None;
        // Gold items are assigned their own cost type again and so keep it; supply items become
        // gem-priced.
        item->costType = category == ShopCategoryType::Supply ? ShopCostType::Gem : item->costType;
      }
  }
  // Borrowed pointers: the shop's lists keep owning the items.
  std::vector<Ostrelvane::Data::Shop::DailyItemInfo*> daily;
  if (const auto* items = shop.GetItemInfos(ShopCategoryType::Daily))
    for (const auto& item : *items)
      if (auto* d = dynamic_cast<Ostrelvane::Data::Shop::DailyItemInfo*>(item.get())) daily.push_back(d);
  // Two offers are needed so that one can become usable while another is still cooling down.
  ASSERT_GE(daily.size(), 2u);
  for (auto* d : daily) {  // each watched once, its cool-down running
    d->costType = ShopCostType::Ad;
    d->freeCount = 0;
    d->adCount = 3;
    d->SetPurchaseCount(1);
    d->SetPurchaseTime(Network()->GetCurrentTime());
  }
  const std::string tab = std::string(MENU) + "Shop";
  Refresh();
  EXPECT_FALSE(Dot(tab));
  // The first offer usable, a later one still cooling down: the dot shows.
  daily.front()->SetPurchaseTime(Network()->GetCurrentTime() - std::chrono::seconds(300));
  // Just the front offer was moved back 300 seconds. A scan that let the last offer decide would
  // leave the tab dark.
  Refresh();
  EXPECT_TRUE(Dot(tab));
}

TEST_F(Badges, TheChapterRewardCountStopsAtTheFirstUnearnedMission) {
  StartAsNewPlayer();
  auto& missions = Stage().stageMissionInfos();
  ASSERT_GE(missions.size(), 4u);
  for (auto& m : missions) m.SetState(Ostrelvane::Data::RewardState::None);
  // The states read BeRewarded, Take, BeRewarded, None, BeRewarded. The taken one is passed over
  // without being counted, the None ends the count at 2, and going on past it would give 3.
  missions[0].SetState(Ostrelvane::Data::RewardState::BeRewarded);
  missions[1].SetState(Ostrelvane::Data::RewardState::Take);
  missions[2].SetState(Ostrelvane::Data::RewardState::BeRewarded);
  missions[3].SetState(Ostrelvane::Data::RewardState::None);
  if (missions.size() > 4) missions[4].SetState(Ostrelvane::Data::RewardState::BeRewarded);
  Engine::GameObject* go = Engine::Templates::Instantiate("RedDot");
  ASSERT_NE(go, nullptr);
  auto* holder = Engine::GameObject::Create("ChapterReward");
  // The dot hangs under a root object named ChapterReward, which is what the text path below
  // starts from.
  go->GetTransform().SetParent(&holder->GetTransform());
  auto* badge = holder->AddComponent<Ostrelvane::UI::NotifyChapterRewardButton>();
  badge->SetNotifyObject(go->GetComponent<Ostrelvane::UI::NotifyObject>());
  badge->Notify(NotifyType::All);
  EXPECT_TRUE(badge->IsShow());
  EXPECT_EQ(Text("ChapterReward/RedDot/Number"), "2") << "the one after the first None is not counted";
}

TEST_F(Badges, APostAddedOnTheBackendLightsTheMenuDot) {
  StartAsNewPlayer();
  const std::string menu = std::string(MAIN) + "Menu";
  // Nothing waiting to begin with.
  Network()->data().mail().Clear();
  Network()->data().notice().Clear();
  // The days run from 1 until the first one without an info, which ends the loop.
  for (int day = 1; auto* info = Network()->data().attendance().GetAttendanceInfo(day); ++day)
    info->SetRewardState(Ostrelvane::Data::RewardState::None);
  Refresh();
  EXPECT_FALSE(Dot(menu));
  // Connected before the post is added, so that its notification has a listener.
  Network()->ConnectNotification();
  driver->Step(5);
  Backend::PostContent post;
  post.title = "Welcome";
  post.content = "A gift";
  post.author = "team";
  post.expiration = serverNow + std::chrono::hours(240);
  ASSERT_TRUE(Backend().AddPost(Backend::PostType::Admin, post).IsSuccess());
  EXPECT_TRUE(Until([&] { return Dot(menu); }, 2)) << "the server notification refreshes the mail topic";
}

}  // namespace
