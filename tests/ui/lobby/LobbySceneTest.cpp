/*
 * Checks how the lobby scene starts and is left: the order of its loads, the background music, the
 * polling of mails and notices, and the Escape presses that quit. The polling and the muted start
 * load the scene a second time, after routes or options have been changed, so what they measure
 * belongs to that second start.
 */
#include <string>
#include <utility>
#include <vector>

#include "base/CoroutineManager.h"
#include "core/SoundManager.h"
#include "data/GameMode.h"
#include "data/Option.h"
#include "data/SaveData.h"
#include "network/client/Services.h"
#include "platform/engine/Runtime.h"
#include "tests/ui/lobby/LobbyFixture.h"

using namespace LobbyTest;

namespace {

class LobbyStart : public LobbyFixture {
 protected:
  // Counts the requests of a kind, answering each with success.
  int32_t& Count(ServiceType type) {
    int32_t& n = counts[static_cast<int32_t>(type)];
    // The handler adds to the slot it holds by reference and answers at once, so the returned
    // reference shows later requests without another call. A new kind starts at 0.
    Network()->server()->Route(type,
                               [&n](auto&, const auto&, const Ostrelvane::Network::ResponseCallback& answer) {
                                 ++n;
                                 auto ok = std::make_shared<Ostrelvane::Network::ResponseHeader>();
                                 ok->success = true;
                                 answer(ok);
                               });
    return n;
  }
  // A map keeps its elements in place when another kind is added, which the references held by
  // handlers and tests rely on.
  std::map<int32_t, int32_t> counts;
};

TEST_F(LobbyStart, LoadsItsScreensInOrderPlaysMusicAndPollsMailAndNotices) {
  StartAsNewPlayer();
  ASSERT_NE(Lobby(), nullptr);
  using Load = std::pair<std::string, int32_t>;
  EXPECT_EQ(Lobby()->StartLoads(), (std::vector<Load>{{"MainPopup", 0},
                                                      {"Profile", 0},
                                                      {"CurrencyGroup", 3},
                                                      {"SettingPopup", 4},
                                                      {"SceneTransitionEffect", 5},
                                                      {"MainMenu", 0}}));
  EXPECT_TRUE(Shown(std::string(MAIN) + "StageName"));
  EXPECT_EQ(Text("Canvas/Canvas0/SafeArea/Profile/Nickname"), Network()->data().user().nickname());
  EXPECT_FALSE(Network()->data().user().nickname().empty());
  EXPECT_FALSE(Shown("Canvas/Canvas5/SafeArea/SceneTransitionEffect")) << "the wipe faded in and went";
  auto* music = Ostrelvane::SoundManager::Instance()->Find(SoundType::Bgm, Ostrelvane::LobbyScene::LOBBY_BGM);
  ASSERT_NE(music, nullptr) << "music 1 plays";

  // Routed after the first start, so the requests that start made are not in the counts.
  int32_t& mails = Count(ServiceType::GetMailList);
  int32_t& notices = Count(ServiceType::GetNotice);
  // A new lobby polls on its first frame, then every 10 s.
  Engine::SceneManager::LoadScene("Lobby");
  driver->Step(3);
  ASSERT_TRUE(Until([&] { return mails == 1 && notices == 1; }, 1));
  // Seen from the first poll, 9.5 s falls short of the 10 s period and 10.5 s lies past it, still
  // well before a third poll at 20 s.
  driver->StepSeconds(9.5f);
  EXPECT_EQ(mails, 1);
  driver->StepSeconds(1.0f);
  EXPECT_EQ(mails, 2);
  EXPECT_EQ(notices, 2);
}

TEST_F(LobbyStart, MusicOffInTheOptionsStartsNoMusic) {
  StartLobby();
  // Clears what the first start was playing, so music found after the reload could come only from
  // the second one.
  Ostrelvane::SoundManager::Instance()->StopAll(SoundType::Bgm);
  Network()->data().option().SetBgm(false);
  Engine::SceneManager::LoadScene("Lobby");
  driver->Step(3);
  auto* music = Ostrelvane::SoundManager::Instance()->Find(SoundType::Bgm, Ostrelvane::LobbyScene::LOBBY_BGM);
  EXPECT_TRUE(music == nullptr || !music->IsActive());
  EXPECT_EQ(Ostrelvane::SoundManager::Instance()->bgmVolume(), 0.0f) << "the music channel is muted";
}

TEST_F(LobbyStart, EscapeTwiceWithinHalfASecondQuitsLaterItToastsAgain) {
  StartLobby();
  auto* runtime = Engine::Runtime::Current();
  driver->Tap("Escape");
  driver->Step();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Press Back again to quit."});
  driver->StepSeconds(0.6f);
  driver->Tap("Escape");
  driver->Step();
  EXPECT_FALSE(runtime->QuitRequested()) << "0.6 s later the window has passed";
  EXPECT_EQ(Toasts().size(), 2u) << "a second toast";
  // The late second press opened a new window, and 0.3 s lies inside it.
  driver->StepSeconds(0.3f);
  driver->Tap("Escape");
  driver->Step();
  EXPECT_TRUE(runtime->QuitRequested());
}

}  // namespace
