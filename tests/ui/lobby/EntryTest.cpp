/*
 * Plays a new player into the lobby and checks the ad front, the double-energy toggle and the ways
 * into a battle, then checks the costume viewer on its own. The lobby tests tap objects by path
 * and step the driver, because answers, routines and scene loads come on later steps; they then
 * compare the screen with the client's data. The battle tests put a counting handler in front of
 * the server's start-chapter handler, so a test can tell a request that was refused from one that
 * was not sent. That handler has to be in place before the tap it measures.
 */
#include <string>
#include <vector>

#include "base/CoroutineManager.h"
#include "core/Advertisement.h"
#include "core/SceneManager.h"
#include "data/GameMode.h"
#include "data/SaveData.h"
#include "network/client/Services.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/backend/FaultInjector.h"
#include "platform/engine/Routine.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/CostumeViewer.h"

using namespace LobbyTest;
using Ostrelvane::Advertisement;
using Services::TestOutcome;

namespace {

class Ads : public LobbyFixture {};

TEST_F(Ads, TheFrontAnswersOncePerShowTrueOnlyForAWatchedAd) {
  StartAsNewPlayer();
  auto* front = Advertisement::Instance();
  ASSERT_NE(front->LocalAds(), nullptr);
  // The outcome is set before each show. The front has to be idle again at the end of a round, or
  // the next round's first show would be the refused one.
  for (auto [outcome, expected] : {std::pair{TestOutcome::Succeed, true}, std::pair{TestOutcome::Fail, false},
                                   std::pair{TestOutcome::Cancel, false}}) {
    front->LocalAds()->SetTestOutcome(outcome);
    std::vector<bool> answers;
    front->Show(AdEventType::rv_gem_free, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(front->IsShow());
    // A second show while the first is pending is refused at once; the first still answers.
    std::vector<bool> refused;
    front->Show(AdEventType::rv_gem_free, [&](bool ok) { refused.push_back(ok); });
    // No step lies between the second show and this check, so the refusal has to come from inside
    // the call.
    EXPECT_EQ(refused, std::vector<bool>{false});
    driver->Step(5);
    // Comparing the whole list checks the value and the number of calls together: a callback run
    // twice would leave two entries.
    EXPECT_EQ(answers, std::vector<bool>{expected});
    EXPECT_FALSE(front->IsShow());
    EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  }
}

TEST_F(Ads, DoubleEnergyPlaysOneAdAVisitAndNoneWithAdSkip) {
  StartAsNewPlayer();
  auto* ads = Advertisement::Instance()->LocalAds();
  // Later checks use the difference from this count, so ads shown earlier do not matter.
  const int32_t before = ads->ShownCount();
  ASSERT_TRUE(Tap(std::string(MAIN) + "DoubleEnergy"));
  const std::string toggle = std::string(MAIN) + "DoubleEnergyPanel/Toggle";
  const std::string title = std::string(MAIN) + "DoubleEnergyPanel/Title";
  // A refused ad leaves it off, and the toggle and its title say so.
  ads->SetTestOutcome(TestOutcome::Cancel);
  ASSERT_TRUE(Tap(toggle));
  driver->Step(5);
  EXPECT_FALSE(Stage().activeDoubleEnergy());
  EXPECT_FALSE(driver->Find(toggle)->GetComponent<Gui::Toggle>()->IsOn());
  EXPECT_EQ(Text(title), "Double rewards: off");
  ads->SetTestOutcome(TestOutcome::Succeed);
  ASSERT_TRUE(Tap(toggle));
  driver->Step(5);
  EXPECT_TRUE(Stage().activeDoubleEnergy());
  // Doubling the rewards doubles the entry cost as well, from 5 to 10.
  EXPECT_EQ(Text(std::string(MAIN) + "Enter/Cost"), "x 10");
  // Off and on again within the same visit. The ad already watched still counts, so the second tap
  // needs no new one.
  ASSERT_TRUE(Tap(toggle));
  ASSERT_TRUE(Tap(toggle));
  driver->Step(5);
  EXPECT_EQ(ads->ShownCount() - before, 2) << "the refused one and the watched one; then none";
  EXPECT_TRUE(Stage().activeDoubleEnergy());

  // Ad skip: a new visit turns it on without an ad; the toggle shows the stage data's choice.
  Stage().SetActiveDoubleEnergy(false);
  Network()->data().user().SetActiveAdSkip(true);
  Engine::SceneManager::LoadScene("Lobby");
  driver->StepSeconds(1.2f);
  EXPECT_FALSE(driver->Find(toggle)->GetComponent<Gui::Toggle>()->IsOn());
  // The test outcome is still Succeed here, so a played ad would also turn the toggle on. Only the
  // unchanged count shows that the skip did it.
  const int32_t skipBefore = ads->ShownCount();
  ASSERT_TRUE(Tap(std::string(MAIN) + "DoubleEnergy"));
  ASSERT_TRUE(Tap(toggle));
  EXPECT_TRUE(Stage().activeDoubleEnergy());
  EXPECT_EQ(ads->ShownCount(), skipBefore);
}

class Entry : public LobbyFixture {
 protected:
  // Counts start-chapter requests and hands them on to the real handler.
  void CountStarts() {
    auto* server = Network()->server();
    // The real handler is taken before Route replaces it and is kept in the lambda. Looked up
    // inside the lambda, it would be the counting handler, which would then call itself.
    auto real = server->HandlerOf(ServiceType::StartChapter);
    ASSERT_TRUE(real);
    server->Route(ServiceType::StartChapter, [this, real](auto& s, const auto& request, const auto& answer) {
      ++starts;
      real(s, request, answer);
    });
  }
  int32_t starts = 0;
  // Scene names in load order. As a member, the list outlives the test body, so the subscriber
  // that fills it can still write to it during teardown.
  std::vector<std::string> loads;
};

TEST_F(Entry, EnoughEnergySendsOneStartAndLeavesThroughLoading) {
  StartAsNewPlayer();
  // Five battles started straight through the client bring the new player's 30 down to 5.
  int answered = 0;
  // Each start costs 5, so 30 - 5 * 5 leaves exactly the price of one more entry, the smallest
  // amount that may still enter.
  for (int i = 0; i < 5; ++i)
    Ostrelvane::Network::NetworkManager::RequestStartChapter(1, [&](bool ok) { answered += ok ? 1 : 0; });
  ASSERT_TRUE(Until([&] { return answered == 5; }, 3));
  ASSERT_EQ(Network()->data().currency().GetCurrencyInfo(CurrencyType::Energy)->value,
            Ostrelvane::BigInteger(5));
  Lobby()->CurrencyBar()->UpdateCurrency(CurrencyType::Energy);
  // Counting begins after the five starts above, so the tap must bring the count to 1, not 6.
  CountStarts();
  // This routine never ends by itself, so finding it stopped later means something else stopped
  // it. The lambda must capture nothing: captures would live in the temporary closure, which is
  // gone when the routine resumes.
  auto probe = Ostrelvane::CoroutineManager::Start([]() -> Engine::Routine {
    while (true) co_await Engine::Wait::NextFrame();
  }());
  // Subscribed before the tap so that the Loading scene is not missed.
  Engine::SceneManager::SceneLoaded().Subscribe([&](Engine::Scene& s) { loads.push_back(s.Name()); });
  ASSERT_TRUE(Tap(std::string(MAIN) + "Enter"));
  Tap(std::string(MAIN) + "Enter");  // a second tap while the request runs sends nothing
  ASSERT_TRUE(Until([&] { return Shown("Canvas/Canvas5/SafeArea/SceneTransitionEffect"); }, 3));
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(probe.IsRunning()) << "the scheduler's routines stopped";
  EXPECT_EQ(Text(std::string(BAR) + "Energy/Amount"), "0/30");
  EXPECT_EQ(Text(std::string(BAR) + "Energy/Consume/Text"), "-5");
  EXPECT_EQ(Network()->data().saveData().gameMode(), GameModeType::Stage);
  EXPECT_EQ(Network()->data().saveData().level(), 1);
  EXPECT_TRUE(loads.empty()) << "the wipe plays first";
  ASSERT_TRUE(Until([&] { return !loads.empty() && loads.back() == "Game"; }, 5));
  // The full list is compared, so a jump straight to Game or an extra load fails too.
  EXPECT_EQ(loads, (std::vector<std::string>{"Loading", "Game"}));
}

TEST_F(Entry, ShortEnergySendsNothing) {
  StartAsNewPlayer();
  CountStarts();
  // Both rounds are one short of the price: 4 against 5, and 9 against the doubled 10.
  for (auto [energy, doubled] : {std::pair{4, false}, std::pair{9, true}}) {
    SetAmount(CurrencyType::Energy, energy);
    Stage().SetActiveDoubleEnergy(doubled);
    ASSERT_TRUE(Tap(std::string(MAIN) + "Enter"));
    driver->Step(10);
    auto* recharge = Lobby()->EnergyRecharge();
    ASSERT_TRUE(recharge != nullptr && recharge->IsShow()) << "the energy recharge instead";
    // Hidden again so that the second round cannot pass on the popup left by the first.
    recharge->Hide();
  }
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(Ostrelvane::SceneManager::Instance()->curScene(), Scene::Lobby);
}

TEST_F(Entry, AFailedStartKeepsTheLobbyWithTheErrorDialog) {
  StartAsNewPlayer();
  CountStarts();
  driver->StepSeconds(10.5f);  // past a poll, so the next backend call is the start's
  driver->Step(10);
  Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  ASSERT_TRUE(Tap(std::string(MAIN) + "Enter"));
  driver->StepSeconds(2);
  // The counter sits in front of the real handler, so the failed request still counts. Exactly 1
  // means it was sent and not repeated.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Ostrelvane::SceneManager::Instance()->curScene(), Scene::Lobby);
  EXPECT_FALSE(Shown("Canvas/Canvas5/SafeArea/SceneTransitionEffect"));
  EXPECT_TRUE(Shown("Canvas/Canvas6/SafeArea/ButtonActionPopup")) << "the network client's error dialog";
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  EXPECT_EQ(Text(std::string(BAR) + "Energy/Amount"), "30/30");
}

TEST_F(Entry, TheGoldMineHandsOverTheChapterAfterBestWithoutARequest) {
  StartAsNewPlayer();
  CountStarts();
  Stage().SetBestChapter(7);
  Lobby()->OnEnterGoldMine();
  EXPECT_EQ(Network()->data().saveData().gameMode(), GameModeType::GoldMine);
  // One past the best chapter: 7 + 1.
  EXPECT_EQ(Network()->data().saveData().level(), 8);
  EXPECT_EQ(Network()->data().gameMode().lastGameMode, GameModeType::GoldMine);
  ASSERT_TRUE(Until([&] { return Ostrelvane::SceneManager::Instance()->curScene() == Scene::Game; }, 5));
  // Checked only once Game is reached, so a request sent during the scene change would be counted
  // too.
  EXPECT_EQ(starts, 0);
}

TEST(CostumeViewer, ARangedWeaponAfterAMeleeOneSwapsHolders) {
  Engine::Driver driver;
  auto* go = Engine::GameObject::Create("Viewer");
  auto* viewer = go->AddComponent<Ostrelvane::CostumeViewer>();
  auto* melee = Engine::GameObject::Create("Melee", &go->GetTransform());
  auto* ranged = Engine::GameObject::Create("Ranged", &go->GetTransform());
  viewer->_meleeWeapon = melee;
  viewer->_rangedWeapon = ranged;
  viewer->_meleeWeaponRenderer =
      Engine::GameObject::Create("Sprite", &melee->GetTransform())->AddComponent<Render::SpriteRenderer>();
  viewer->_rangedWeaponRenderer =
      Engine::GameObject::Create("Sprite", &ranged->GetTransform())->AddComponent<Render::SpriteRenderer>();
  // The viewer's known sprite names. A name outside this list, such as costume_unknown below, ends
  // with an empty sprite.
  viewer->_weaponSprties = {"costume_weapon_claw", "costume_weapon_energy_ball"};

  viewer->SetCostume(ItemType::Weapon, WeaponType::Melee, "costume_weapon_claw");
  EXPECT_TRUE(melee->ActiveSelf());
  EXPECT_FALSE(ranged->ActiveSelf());
  viewer->SetCostume(ItemType::Weapon, WeaponType::Range, "costume_weapon_energy_ball");
  EXPECT_FALSE(melee->ActiveSelf());
  EXPECT_TRUE(ranged->ActiveSelf());
  EXPECT_EQ(viewer->_rangedWeaponRenderer->Sprite(), "costume_weapon_energy_ball");
  // A name without a sprite clears the holder but shows it; armour changes nothing; off hides.
  viewer->SetCostume(ItemType::Weapon, WeaponType::Range, "costume_unknown");
  EXPECT_EQ(viewer->_rangedWeaponRenderer->Sprite(), "");
  EXPECT_TRUE(ranged->ActiveSelf());
  // The weapon type says Melee here, so a viewer that looked at it without the item type would
  // swap the holders.
  viewer->SetCostume(ItemType::Armor, WeaponType::Melee, "costume_weapon_claw");
  EXPECT_TRUE(ranged->ActiveSelf());
  viewer->HideCostume(ItemType::Weapon);
  EXPECT_FALSE(melee->ActiveSelf());
  EXPECT_FALSE(ranged->ActiveSelf());
}

}  // namespace
