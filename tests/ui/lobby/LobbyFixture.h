#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/SceneManager.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/Stage.h"
#include "data/User.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "scenes/LobbyScene.h"
#include "tests/app/AppFixture.h"
#include "ui/framework/MessagePopup.h"

namespace LobbyTest {

inline constexpr const char* MAIN = "Canvas/Canvas0/SafeArea/MainPopup/";
inline constexpr const char* MENU = "Canvas/Canvas0/SafeArea/MainMenu/Bar/";
inline constexpr const char* BAR = "Canvas/Canvas3/SafeArea/CurrencyGroup/Slots/";
inline constexpr const char* PICKER = "Canvas/Canvas3/SafeArea/StagePopup/Panel/";

// The whole game entered in the lobby (a development run) on the embedded backend in a fresh
// folder. The assets are the real ones, seen through a folder that may add stand-in templates
// for screens that do not exist yet.
class LobbyFixture : public AppTest::GameFixture {
 protected:
  void SetUp() override {
    AppTest::GameFixture::SetUp();
    overlay = root / "assets";
    const auto real = TestCommon::AssetsDir();
    std::filesystem::remove_all(overlay);  // links only; made again for a restart on the same folder
    std::filesystem::create_directories(overlay / "templates");
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
      if (entry.path().filename() != "templates")
        std::filesystem::create_directory_symlink(entry.path(), overlay / entry.path().filename());
    }
    for (const auto& entry : std::filesystem::directory_iterator(real / "templates"))
      std::filesystem::create_symlink(entry.path(), overlay / "templates" / entry.path().filename());
    Engine::Assets::SetRoot(overlay);
  }

  // The config folder as links to each file, so a test can put an authored asset of its own in
  // it (the folder's own link would lead to the real one).
  void LinkConfigFiles() {
    const auto config = overlay / "config";
    std::filesystem::remove(config);
    std::filesystem::create_directories(config);
    for (const auto& entry : std::filesystem::directory_iterator(TestCommon::AssetsDir() / "config"))
      std::filesystem::create_symlink(entry.path(), config / entry.path().filename());
    Engine::Assets::Rescan();
  }

  // A bare panel under a later screen's template name.
  void AddStandIn(const std::string& name) {
    // The link to a real template goes first: writing through it would replace the real one.
    std::filesystem::remove(overlay / "templates" / (name + ".json"));
    std::ofstream(overlay / "templates" / (name + ".json"))
        << R"({"name": ")" << name << R"(", "root": {"name": ")" << name
        << R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},)"
        << R"( {"type": "Ostrelvane.UI.UIPanel"}]}})";
    Engine::Assets::Rescan();
    Engine::Templates::ClearCache();
  }

  // Starts the lobby and lets its wipe and first answers pass.
  void StartLobby() {
    StartIn("Lobby");
    ASSERT_TRUE(Until([&] { return Lobby() != nullptr && Network()->server()->IsInitialized(); }));
    driver->StepSeconds(1.2f);
    CloseStartNotices();
  }

  // Unread notices open their popup at the start, and so does a need-package offer that starts
  // then; the player closes them.
  void CloseStartNotices() {
    if (auto* notices = Lobby()->Notices(); notices != nullptr && notices->IsShow()) notices->Hide();
    if (auto* offer = Lobby()->NeedPackage(); offer != nullptr && offer->IsShow()) offer->Hide();
  }

  // A new player's road, as the player takes it: the title's guest sign-in and agreement, the
  // first battle, then the lobby, all on the embedded backend.
  void StartAsNewPlayer() {
    StartIn("Title");
    const std::string title = AppTest::TITLE;
    const std::string agreement = "Canvas/Canvas2/SafeArea/AgreementPopup/Panel/";
    ASSERT_TRUE(Until([&] { return Shown(title + "Buttons/GuestButton"); }, 10));
    ASSERT_TRUE(driver->Click(title + "Buttons/GuestButton"));
    ASSERT_TRUE(Until([&] { return Shown(agreement + "Agree"); }, 10));
    ASSERT_TRUE(driver->Click(agreement + "Terms/Toggle"));
    ASSERT_TRUE(driver->Click(agreement + "Privacy/Toggle"));
    ASSERT_TRUE(driver->Click(agreement + "Agree"));
    ASSERT_TRUE(Until([&] { return Engine::SceneManager::GetActiveScene().Name() == "Game"; }, 20));
    ASSERT_TRUE(LeaveBattle());
    ASSERT_TRUE(Until([&] { return Lobby() != nullptr; }, 20));
    driver->StepSeconds(1.5f);  // the wipe after a battle
    CloseStartNotices();
    ASSERT_FALSE(Network()->simulation());
  }

  [[nodiscard]] Ostrelvane::LobbyScene* Lobby() {
    Engine::GameObject* go = driver->Find("LobbyScene");
    return go != nullptr ? go->GetComponent<Ostrelvane::LobbyScene>() : nullptr;
  }
  [[nodiscard]] Ostrelvane::Data::Stage& Stage() { return Network()->data().stage(); }
  void SetAmount(CurrencyType type, int64_t amount) {
    Network()->data().currency().SetCurrency(type, Ostrelvane::BigInteger(amount));
  }
  // Shows the main screen again over the stage data as it is now, as a lobby start does.
  void Reshow() {
    Lobby()->MainScreen()->Show();
    Lobby()->UpdateStageInfo();
    Lobby()->MainScreen()->UpdateInfo();
  }
  bool Tap(const std::string& path) {
    const bool ok = driver->Click(path);
    driver->Step();
    return ok;
  }
  // The texts of the toasts on screen now.
  [[nodiscard]] std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    Engine::GameObject* items = driver->Find("Canvas/Canvas3/SafeArea/MessagePopup/Items");
    if (items == nullptr) return out;
    for (const Engine::Transform* t : items->GetTransform().Children()) {
      if (!t->GetGameObject().ActiveSelf()) continue;
      if (auto* item = t->GetGameObject().GetComponent<Ostrelvane::UI::MessageItem>(); item && item->message)
        out.push_back(item->message->GetText());
    }
    return out;
  }
  [[nodiscard]] bool Loaded(const std::string& path) { return driver->Find(path) != nullptr; }

  std::filesystem::path overlay;
};

}  // namespace LobbyTest
