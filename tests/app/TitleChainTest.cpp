/*
 * Walks the title scene's start chain from the network check through server status, version,
 * session, agreement and device check to entering the game, and checks where each step stops,
 * repeats or ends the app. A test shapes the run before StartIn with the device's network state,
 * injected backend faults or seeded server data, or replaces single request handlers with Route
 * once the server is initialised. It then advances the driver and reads texts, popups and the quit
 * request. The remaining tests cover version comparison, the maintenance text and the background
 * colour of a frame without a camera.
 */
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/SceneManager.h"
#include "data/Tutorial.h"
#include "platform/engine/Assets.h"
#include "platform/engine/NamedColors.h"
#include "platform/engine/Scene.h"
#include "platform/render/RenderSettings.h"
#include "tests/app/AppFixture.h"

using namespace AppTest;
using Ostrelvane::TitleScene;

namespace {

class TitleChain : public GameFixture {
 protected:
  // Null when the object or its component is not found, which includes the time after the title
  // has been left.
  [[nodiscard]] TitleScene* Scene() {
    Engine::GameObject* go = driver->Find("TitleScene");
    return go != nullptr ? go->GetComponent<TitleScene>() : nullptr;
  }
  // The message of the popup on canvas `canvas` ("" while none is shown).
  [[nodiscard]] std::string PopupMessage(int canvas = 1, const char* name = "ButtonActionPopup") {
    const std::string root = "Canvas/Canvas" + std::to_string(canvas) + "/SafeArea/" + name;
    Engine::GameObject* go = driver->Find(root);
    auto* popup = go != nullptr ? go->GetComponent<Ostrelvane::UI::ButtonActionPopup>() : nullptr;
    if (popup == nullptr || !popup->IsShow() || !popup->_message) return "";
    return popup->_message->GetText();
  }
  // Waits up to 2 seconds for the button and clicks only once it is shown; false means it did not
  // appear or the click was not taken.
  bool PressOk(int canvas = 1, const char* name = "ButtonActionPopup") {
    const std::string ok = "Canvas/Canvas" + std::to_string(canvas) + "/SafeArea/" + name + "/Panel/Ok";
    return Until([&] { return Shown(ok); }, 2) && driver->Click(ok);
  }
  bool ButtonsShown() { return Shown(std::string(TITLE) + "Buttons/GuestButton"); }
  // A session faked by a route belongs to no account, so it has no nickname and the chain asks
  // for the agreement: both boxes ticked and agreed.
  bool Agree() {
    const std::string panel = "Canvas/Canvas2/SafeArea/AgreementPopup/Panel/";
    // Each click runs only if the one before it was taken, so a false result leaves the popup at
    // the step that failed.
    return Until([&] { return Shown(panel + "Agree"); }) && driver->Click(panel + "Terms/Toggle") &&
           driver->Click(panel + "Privacy/Toggle") && driver->Click(panel + "Agree");
  }
  // The quit is a request recorded in the driver's world, so the test keeps running and can
  // inspect the screen after it.
  bool QuitAsked() { return driver->World().QuitRequested(); }
};

TEST_F(TitleChain, WithoutASessionTheButtonsShowAndAFailedSignInGivesThemBack) {
  // Has to be set before StartIn, so that the faults are in place when the start chain reaches the
  // backend. The -1 makes them last: the guest button is refused on its first press and again on
  // its second.
  prepare = [](Backend::EmbeddedClient& client) {
    client.Faults().Inject(Backend::Operation::CustomSignUp, Backend::FaultKind::ServerError, -1);
    client.Faults().Inject(Backend::Operation::FederationAccessToken, Backend::FaultKind::ServerError, -1);
  };
  StartIn("Title");
  EXPECT_FALSE(ButtonsShown()) << "no buttons before the session check";
  ASSERT_TRUE(Until([&] { return ButtonsShown(); }));
  driver->Step();  // laid out
  EXPECT_FALSE(Shown(std::string(TITLE) + "Message")) << "nothing signs in while the buttons wait";
  EXPECT_FALSE(Shown(std::string(TITLE) + "Progress"));
  ASSERT_NE(Network(), nullptr);
  EXPECT_FALSE(Network()->simulation()) << "a start in the title is a normal run";
  // Both buttons: the backend refuses the sign-in; each press can be repeated.
  for (const char* button : {"Buttons/GuestButton", "Buttons/GoogleButton", "Buttons/GuestButton"}) {
    const std::string path = std::string(TITLE) + button;
    ASSERT_TRUE(driver->Click(path)) << button << " must be pressable again";
    // The first press starts a sign-in that is still running, so the second has to be turned away
    // in the same frame.
    EXPECT_FALSE(driver->Click(path)) << "no second press while one sign-in runs";
    ASSERT_TRUE(Until([&] { return Text(std::string(TITLE) + "Message") == "login failed"; })) << button;
    driver->Step();
    ASSERT_NE(Scene(), nullptr);
    // The games-service sign-in also shows the backend's refusal; the player closes it.
    if (std::string(button) == "Buttons/GoogleButton") {
      EXPECT_EQ(PopupMessage(6), "The server is under heavy load. Please try again later.");
      ASSERT_TRUE(PressOk(6));
      // Time for the closed popup to go before the next button is pressed.
      driver->StepSeconds(0.5f);
    }
    // Clears the old text; otherwise the next pass would find login failed still standing and go
    // on before its own answer came.
    driver->Find(std::string(TITLE) + "Message")->GetComponent<Gui::Text>()->SetText("");
  }
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Title");
  EXPECT_FALSE(Scene()->Requests().SignedIn());
}

TEST_F(TitleChain, ASignInRefusedOnceGoesOnAtTheNextPress) {
  struct Case {
    const char* button;
    Backend::Operation refused;
    int popupCanvas;  // the canvas of the refusal's popup, 0 for none
  };
  const Case cases[] = {
      {"Buttons/GuestButton", Backend::Operation::CustomSignUp, 0},
      {"Buttons/GoogleButton", Backend::Operation::FederationAccessToken, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // GoogleTest calls this pair once for a whole test, so every case renews the game by hand. The
    // first TearDown ends the set-up made before the test body, and the last case is torn down by
    // GoogleTest.
    TearDown();
    SetUp();
    prepare = [&c](Backend::EmbeddedClient& client) {
      // Without a count the fault strikes once, so the first press is refused and the second one
      // reaches the working backend.
      client.Faults().Inject(c.refused, Backend::FaultKind::ServerError);
    };
    StartIn("Title");
    ASSERT_TRUE(Until([&] { return ButtonsShown(); }));
    driver->Step();
    const std::string path = std::string(TITLE) + c.button;
    ASSERT_TRUE(driver->Click(path));
    ASSERT_TRUE(Until([&] { return Text(std::string(TITLE) + "Message") == "login failed"; }));
    if (c.popupCanvas != 0) {
      ASSERT_TRUE(PressOk(c.popupCanvas));
      driver->StepSeconds(0.5f);
    }
    EXPECT_FALSE(Scene()->Requests().SignedIn());
    ASSERT_TRUE(driver->Click(path)) << "the buttons work again";
    // The agreement comes after the sign-in in the chain, so its button proves more than a changed
    // message: the chain has really moved on.
    ASSERT_TRUE(Until([&] { return Shown("Canvas/Canvas2/SafeArea/AgreementPopup/Panel/Agree"); }))
        << "the second press signs in and the chain goes on";
    EXPECT_TRUE(Scene()->Requests().SignedIn());
    EXPECT_EQ(Text(std::string(TITLE) + "Message"), "login success");
  }
}

TEST_F(TitleChain, NoNetworkShowsItsPopupUntilTheNetworkIsBack) {
  // Set before the scene starts, so that already the first check finds no network.
  device->SetReachable(false);
  StartIn("Title");
  ASSERT_TRUE(Until([&] { return !PopupMessage().empty(); })) << PopupMessage();
  EXPECT_EQ(PopupMessage(), "No network connection. Please check your connection.");
  ASSERT_TRUE(PressOk());
  // Longer than the 0.5 s between the answer and the next test, so the check has run again and the
  // popup is back.
  driver->StepSeconds(0.7f);
  EXPECT_FALSE(PopupMessage().empty()) << "OK with the network still off shows the popup again";
  EXPECT_EQ(Network(), nullptr) << "nothing starts while there is no network";
  device->SetReachable(true);
  ASSERT_TRUE(PressOk());
  // Shorter than that same pause: the network is back, but the test that would notice it has not
  // run yet, so there is still no client.
  driver->StepSeconds(0.4f);
  EXPECT_EQ(Network(), nullptr) << "the next test comes 0.5 s after the answer";
  ASSERT_TRUE(Until([&] { return ButtonsShown(); }));
}

TEST_F(TitleChain, TheStartUpRunsBeforeTheTitleAndItsNetworkClientAfterTheCheck) {
  using Ostrelvane::ApplicationManager;
  // Off before the start-up, so the test can tell what the start-up does alone from what waits for
  // the title's check.
  device->SetReachable(false);
  ApplicationManager::Initialize(::Scene::Title);  // as main does, before the first scene
  EXPECT_TRUE(ApplicationManager::initialized());
  EXPECT_EQ(Ostrelvane::SceneManager::Instance()->curScene(), ::Scene::Title);
  // The popup for a lost network needs its text before any server is reached, so the texts must be
  // usable right after the start-up.
  EXPECT_EQ(Ostrelvane::Localization::Get("system_014"),
            "No network connection. Please check your connection.");
  EXPECT_FALSE(ApplicationManager::NetworkStarted()) << "a normal run waits for the title's check";
  StartIn("Title");
  ASSERT_TRUE(Until([&] { return !PopupMessage().empty(); }));
  // The title being on screen is not enough; the client starts only when the check passes, as seen
  // after the network returns below.
  EXPECT_FALSE(ApplicationManager::NetworkStarted());
  device->SetReachable(true);
  ASSERT_TRUE(PressOk());
  ASSERT_TRUE(Until([&] { return ButtonsShown(); }));
  EXPECT_TRUE(ApplicationManager::NetworkStarted());
  ASSERT_NE(Network(), nullptr);
  EXPECT_FALSE(Network()->simulation()) << "a start in the title is a normal run";
}

TEST_F(TitleChain, ServerStatusAndVersionDecideWhetherTheChainGoesOn) {
  struct Case {
    const char* name;
    const char* status;
    const char* version;
    // Sent as the type of the latest version. In these cases refusing an update ends the app with
    // 2, while with 0 and 3 the chain goes on.
    int32_t force;
    const char* popup;        // canvas/name of the popup that shows, "" for none
    bool okEnds;              // its OK (or refusal) ends the app
    const char* notice = "";  // the temporary notice's text, which may name the window
  };
  const std::string plain = "The server is under maintenance. Please come back later.";
  // The app's own version is 1.2. A server version of 1.1.9 is older and 1.2 is equal, so neither
  // offers anything, even with force 2. 1.2.0 has a component more and counts as newer. 9999.0.0
  // gives the blocking popup on canvas 1 instead of an update offer on canvas 2.
  const Case cases[] = {
      {"online", "Online", "1.0", 0, "", false},
      {"maintenance", "Maintenance", "1.0", 0, "1/MaintenancePopup", true},
      {"maintenance with its window", "Maintenance", "1.0", 0, "1/MaintenancePopup", true,
       "2026-03-10 08:00,2026-03-10 10:30"},
      {"offline", "Offline", "1.0", 0, "1/MaintenancePopup", true},
      {"blocked version", "Online", "9999.0.0", 0, "1/ButtonActionPopup", true},
      {"same version", "Online", "1.2", 2, "", false},
      {"older version", "Online", "1.1.9", 2, "", false},
      {"1.2.0 is newer than 1.2", "Online", "1.2.0", 0, "2/VersionUpdatePopup", false},
      {"forced update refused", "Online", "1.3", 2, "2/VersionUpdatePopup", true},
      {"update offered, force 3", "Online", "2.0", 3, "2/VersionUpdatePopup", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Assigned after SetUp and before StartIn, so each case's start reads its own server data. The
    // notice is marked as in use only if it has text: the test looks at the first character, which
    // is zero for an empty string.
    serverSeed = {{"serverStatus", c.status},
                  {"latestVersion", {{"version", c.version}, {"type", c.force}}},
                  {"tempNotice", {{"isUse", *c.notice != 0}, {"contents", c.notice}}}};
    StartIn("Title");
    const std::string popup = c.popup;
    if (popup.empty()) {
      ASSERT_TRUE(Until([&] { return ButtonsShown(); }));
      continue;
    }
    // The popup field starts with a one-digit canvas number and a slash, so 2/VersionUpdatePopup
    // splits into 2 and VersionUpdatePopup.
    const int canvas = popup[0] - '0';
    const std::string name = popup.substr(2);
    ASSERT_TRUE(Until([&] { return !PopupMessage(canvas, name.c_str()).empty(); }));
    if (name == "MaintenancePopup") {
      // An offline server shows the same plain text as one under maintenance; the window appears
      // only when the notice gives it.
      EXPECT_EQ(PopupMessage(canvas, name.c_str()),
                *c.notice == 0
                    ? plain
                    : "The server is under maintenance.\nMaintenance: 2026-03-10 08:00 - 2026-03-10 10:30");
    }
    if (name == "ButtonActionPopup") {
      EXPECT_FALSE(Shown("Canvas/Canvas2/SafeArea/VersionUpdatePopup"))
          << "a blocked version offers no update";
    }
    // OK on a maintenance or blocked popup; the refusal (cancel) on the update popup.
    const std::string button = name == "VersionUpdatePopup" ? "/Panel/Cancel" : "/Panel/Ok";
    std::string path = "Canvas/Canvas" + std::to_string(canvas);
    path += "/SafeArea/" + name;
    path += button;
    ASSERT_TRUE(driver->Click(path));
    driver->StepSeconds(1);
    EXPECT_EQ(QuitAsked(), c.okEnds);
    // A refused update that is not forced must leave the game usable: the chain goes on until the
    // sign-in buttons show.
    if (!c.okEnds) {
      EXPECT_TRUE(Until([&] { return ButtonsShown(); }));
    } else {
      EXPECT_FALSE(ButtonsShown());
    }
  }
}

TEST_F(TitleChain, ABackendThatCannotStartShowsItsFailureAndOkEndsTheApp) {
  prepare = [](Backend::EmbeddedClient& client) {
    // A single fault is enough to fail the start; nothing in this test asks for another one.
    client.Faults().Inject(Backend::Operation::Initialize, Backend::FaultKind::ServerError);
  };
  StartIn("Title");
  driver->StepSeconds(5);
  EXPECT_TRUE(PopupMessage().empty()) << "the start is given its time";
  // After the 5 seconds without a popup this waits up to 8 more, so the failure has to show
  // between 5 and about 13 seconds after the start.
  ASSERT_TRUE(Until([&] { return !PopupMessage().empty(); }, 8));
  EXPECT_EQ(PopupMessage(), "The server is not responding. Please try again later.");
  EXPECT_FALSE(ButtonsShown());
  ASSERT_TRUE(PressOk());
  driver->StepSeconds(1);
  EXPECT_TRUE(QuitAsked());
}

TEST_F(TitleChain, AFailedEnterGameShowsItsTextAndOkTriesAgainWithOneSceneChange) {
  // The session kind answers success here: with a valid session the chain goes on, past the
  // agreement, to the device check and enter game, which the backend answers with its own failure.
  StartIn("Title");
  // Routes are set on the server object, so it has to exist and be initialised first; the
  // session's route must be in place before the chain asks for it.
  ASSERT_TRUE(Until([&] { return Network() != nullptr && Network()->server()->IsInitialized(); }));
  Network()->server()->Route(ServiceType::LoginWithToken,
                             [](auto&, const auto&, const Ostrelvane::Network::ResponseCallback& answer) {
                               auto ok = std::make_shared<Ostrelvane::Network::ResponseHeader>();
                               ok->success = true;
                               answer(ok);
                             });
  ASSERT_TRUE(Agree());
  EXPECT_FALSE(ButtonsShown()) << "a valid session shows no buttons";
  ASSERT_TRUE(Until([&] { return !PopupMessage().empty(); }));
  EXPECT_EQ(Text(std::string(TITLE) + "Message"), "Loading game data...");
  const std::string first = PopupMessage();
  EXPECT_NE(first.find("(8"), std::string::npos) << first;
  // OK asks again; the second answer fails the same way; then enter game is answered twice
  // with success, and only one scene change starts.
  ASSERT_TRUE(PressOk());
  ASSERT_TRUE(Until([&] { return !PopupMessage().empty(); }));
  int answers = 0;
  // Installed while the second failure's popup is still open, so the request sent by the next OK
  // is the first to meet it.
  Network()->server()->Route(
      ServiceType::EnterGame,
      [&answers](auto&, const auto&, const Ostrelvane::Network::ResponseCallback& answer) {
        ++answers;
        auto ok = std::make_shared<Ostrelvane::Network::ResponseEnterGame>();
        ok->success = true;
        answer(ok);
        // The same request is answered a second time on purpose. The handler still runs once, so
        // the count stays 1, and the list of loads shows whether the extra answer started another
        // scene change.
        answer(ok);
      });
  std::vector<int32_t> cleared;
  Network()->server()->Route(
      ServiceType::ClearTutorial, [&cleared](auto&, const Ostrelvane::Network::RequestHeader& request,
                                             const Ostrelvane::Network::ResponseCallback& answer) {
        // The cast relies on the route: this handler is registered for the ClearTutorial kind
        // alone, whose requests have this type.
        cleared.push_back(static_cast<const Ostrelvane::Network::RequestClearTutorial&>(request).idx);
        answer(std::make_shared<Ostrelvane::Network::ResponseClearTutorial>());
      });
  std::vector<std::string> loads;
  // Subscribed with the title already loaded, so the list starts with the first scene after it.
  Engine::SceneManager::SceneLoaded().Subscribe([&](Engine::Scene& s) { loads.push_back(s.Name()); });
  ASSERT_TRUE(PressOk());
  // The list is tested for content first, because reading the last element of an empty vector is
  // undefined.
  ASSERT_TRUE(Until([&] { return !loads.empty() && loads.back() == "Game"; }));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(loads, (std::vector<std::string>{"Loading", "Game"}))
      << "an uncleared first-game tutorial goes to the battle through Loading, once";
  EXPECT_TRUE(cleared.empty()) << "the first battle starts when its intro ends";
  // The clear request belongs to the start of the battle, so the intro has to be played through
  // before it can be expected.
  ASSERT_TRUE(PlayUntilHud());
  ASSERT_TRUE(Until([&] { return !cleared.empty(); }, 1)) << "the battle start asks to clear it";
  EXPECT_EQ(cleared, std::vector<int32_t>{Network()->data().tutorial().FirstGameStart().idx});
}

TEST_F(TitleChain, AnAcceptedUpdateOpensTheStorePageAndEndsTheApp) {
  // Version 1.3 is newer than the app's 1.2, and type 0 does not force it. The app ends here
  // because the player accepted, not because the update was required.
  serverSeed = {{"serverStatus", "Online"},
                {"latestVersion", {{"version", "1.3"}, {"type", 0}}},
                {"tempNotice", {{"isUse", false}, {"contents", ""}}}};
  StartIn("Title");
  ASSERT_TRUE(PressOk(2, "VersionUpdatePopup"));
  driver->StepSeconds(1);
  // Compares the whole list, so a page opened twice would fail as well.
  EXPECT_EQ(device->OpenedUrls(), std::vector<std::string>{"https://ostrelvane.example/store"});
  EXPECT_TRUE(QuitAsked());
  EXPECT_FALSE(ButtonsShown());
}

TEST_F(TitleChain, AnAccountOnAnotherDeviceAsksAndARefusalEndsTheApp) {
  // Both answers start from the same question in a renewed game: a refusal must end the app
  // without sending anything, and continuing must send exactly one request.
  for (bool here : {false, true}) {
    SCOPED_TRACE(here ? "continue here" : "refuse");
    TearDown();
    SetUp();
    StartIn("Title");
    ASSERT_TRUE(Until([&] { return Network() != nullptr && Network()->server()->IsInitialized(); }));
    auto* server = Network()->server();
    // The session and system-info answers stand in for their handlers: a valid session whose
    // account was last used on another device.
    server->Route(ServiceType::LoginWithToken,
                  [](auto&, const auto&, const Ostrelvane::Network::ResponseCallback& answer) {
                    auto ok = std::make_shared<Ostrelvane::Network::ResponseHeader>();
                    ok->success = true;
                    answer(ok);
                  });
    server->Route(ServiceType::GetSystemInfo,
                  [](auto&, const auto&, const Ostrelvane::Network::ResponseCallback& answer) {
                    auto info = std::make_shared<Ostrelvane::Network::ResponseGetSystemInfo>();
                    info->success = true;
                    info->systemInfo = std::make_shared<Ostrelvane::Network::SystemInfo>();
                    // The flag is what makes the chain ask about the device. The row name set
                    // below has to come back in the request that moves the account, which ties the
                    // two answers together.
                    info->systemInfo->differentDevice = true;
                    info->systemInfo->inDate = "row-1";
                    answer(info);
                  });
    std::vector<std::string> sent;
    server->Route(
        ServiceType::SetSystemInfo, [&sent](auto&, const Ostrelvane::Network::RequestHeader& request,
                                            const Ostrelvane::Network::ResponseCallback& answer) {
          const auto& set = static_cast<const Ostrelvane::Network::RequestSetSystemInfo&>(request);
          // Joins the device and the row, so one comparison checks that the request names this
          // device and the row the server gave.
          sent.push_back(set.deviceId + "/" + set.inDate);
          answer(std::make_shared<Ostrelvane::Network::ResponseSetSystemInfo>());  // a failure goes on too
        });
    ASSERT_TRUE(Agree());
    const std::string popup = "Canvas/Canvas7/SafeArea/CheckDevicePopup";
    ASSERT_TRUE(Until([&] { return Shown(popup); }));
    // Gives the popup time to finish opening before its buttons are pressed.
    driver->StepSeconds(0.6f);
    if (here) {
      // The popup asks twice before the account moves here.
      ASSERT_TRUE(driver->Click(popup + "/Panel/Ok"));
      driver->Step();
      // The first OK leads only to the second question; a request already sent here would move the
      // account without the confirmation.
      EXPECT_TRUE(sent.empty());
      ASSERT_TRUE(driver->Click(popup + "/Panel/Ok"));
    } else {
      ASSERT_TRUE(driver->Click(popup + "/Panel/Cancel"));
    }
    driver->StepSeconds(1);
    EXPECT_EQ(QuitAsked(), !here);
    if (here) {
      EXPECT_EQ(sent, std::vector<std::string>{device->DeviceId() + "/row-1"});
      EXPECT_EQ(Text(std::string(TITLE) + "Message"), "Loading game data...")
          << "the chain goes on to enter game";
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
}

// The result is seen from the server's side: 1 when its version is newer, -1 when the app's is, 0
// when equal. Components compare as numbers, so 1.10 is newer than 1.2.9, and an absent component
// ranks below 0, so 1.2.0 is newer than 1.2. Versions have two to four components; one, five, an
// empty or a negative one, or letters give no order at all.
TEST(TitleRules, VersionsCompareByComponentAndMissingRanksBelow) {
  struct Case {
    const char* app;
    const char* server;
    std::optional<int> order;
  };
  const Case cases[] = {
      {"1.2", "1.2", 0},
      {"1.2", "1.2.0", 1},
      {"1.2.0", "1.2", -1},
      {"1.2.9", "1.10", 1},
      {"1.0.0.1", "1.0.0.2", 1},
      {"2.0", "1.9.9.9", -1},
      {"1", "1.0", std::nullopt},
      {"1.0.0.0.0", "1.0", std::nullopt},
      {"1.a", "1.0", std::nullopt},
      {"1..2", "1.2", std::nullopt},
      {"", "1.0", std::nullopt},
      {"1.-1", "1.0", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TitleScene::CompareVersions(c.app, c.server), c.order) << c.app << " " << c.server;
}

// A scene's first frame (the Loading scene's every frame) has no camera yet: the game's render
// settings draw it in the closed wipe's colour, not black, so a scene change shows no black frames.
TEST(RenderSettings, AFrameWithoutACameraShowsTheClosedWipesColour) {
  std::ifstream file(TestCommon::AssetsDir() / "templates" / "SceneTransitionEffect.json");
  // Finds the cover by its position in the template: the first child of the root's first child,
  // and there the second component. Reordering the template means changing these indexes.
  const auto cover =
      nlohmann::json::parse(file)["root"]["children"][0]["children"][0]["components"][1]["color"];
  ASSERT_TRUE(cover.is_string()) << "a palette colour";
  Engine::Assets::SetRoot(TestCommon::AssetsDir());
  const auto named = Engine::NamedColors::Resolve(cover.get<std::string>());
  // A name the palette does not know gives no value, so it is checked before being read below.
  ASSERT_TRUE(named.has_value()) << cover;
  Render::RenderSettings settings;
  ASSERT_EQ(settings.Load(TestCommon::AssetsDir() / "config" / "render.json"), std::nullopt);
  // The same on screen: equal in the bytes the renderer draws.
  auto bytes = [](Engine::Color c) {
    return std::array<long, 4>{std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255),
                               std::lround(c.a * 255)};
  };
  EXPECT_EQ(bytes(settings.background), bytes(*named));
}

// Adds nothing to the fixture; the name gives these checks a suite of their own.
class MaintenanceText : public GameFixture {};

TEST_F(MaintenanceText, TwoDateTimesGiveTheWindowAnythingElseThePlainText) {
  StartIn("Title");
  ASSERT_TRUE(Until([&] { return Network() != nullptr; }));
  const std::string plain = "The server is under maintenance. Please come back later.";
  struct Case {
    const char* notice;
    std::string expected;
  };
  // The window needs exactly two valid times with a comma between them. One or three times, a word
  // or a month 13 fall back to the plain text. The second time of the good case is written with a
  // T, seconds and a Z, yet shows as 10:30 in the same form as the first.
  const Case cases[] = {
      {"", plain},
      {"2026-03-10 08:00,2026-03-10T10:30:00Z",
       "The server is under maintenance.\nMaintenance: 2026-03-10 08:00 - 2026-03-10 10:30"},
      {"2026-03-10 08:00,2026-03-10 10:00,2026-03-10 12:00", plain},
      {"2026-03-10 08:00", plain},
      {"2026-03-10 08:00,tomorrow", plain},
      {"2026-13-10 08:00,2026-03-10 10:00", plain},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleScene::MaintenanceMessage(c.notice), c.expected) << c.notice;
}

}  // namespace
