// Two runtimes in one process: one plays a scene while the other loads a different one, and
// neither sees the other's objects, time, routines, input, canvases, tables, texts, random draws,
// cameras or transform tree count; nor the game's data owner, local files, asset cache, console,
// dialogs or service objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/ResourceManager.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "core/SoundManager.h"
#include "data/IDataManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tabledb/Database.h"
#include "platform/ui/Canvas.h"
#include "tables/LocalizationSystem.h"
#include "tests/common/TempDir.h"
#include "tests/core/services/ServicesFixture.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/Console.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Registration.h"

using namespace Engine;
using namespace Ostrelvane;
using Ostrelvane::Localization;
using Ostrelvane::SystemLanguage;

namespace {

// Draws once and moves a placement with a child each frame, as a battle's spawns and actors do.
struct Ticker : Component {
  int32_t updates = 0;
  int32_t routineSteps = 0;
  void Start() override { StartCoroutine(Count()); }
  // Counts by component update, while the routine counts by scheduler step. Equal numbers show
  // that both run once per frame in the same world.
  void Update() override {
    ++updates;
    (void)Random::NextU64();
    GetTransform().Translate(Vector3{0.01f, 0, 0});
  }
  // Never ends on its own, so each started Ticker keeps one live routine until it is killed or its
  // world goes. That is what makes the LiveCount checks exact.
  Routine Count() {
    for (;;) {
      ++routineSteps;
      co_await Wait::NextFrame();
    }
  }
};

TEST(TwoWorlds, OneStepsASceneWhileTheOtherLoadsAnotherAndNeitherSeesTheOther) {
  // Held by pointer so that one world can be destroyed in the middle of the test while the other
  // runs on.
  auto battle = std::make_unique<Driver>();
  {
    // Makes the battle's world current for this block. The static calls inside, such as those on
    // SceneManager, Database and Localization, act on whichever world is current.
    Runtime::Scope in(battle->World());
    SceneManager::Register("Battle", [](Scene&) {
      GameObject* hero = GameObject::Create("Hero");
      hero->AddComponent<Ticker>();
      GameObject::Create("Sword", &hero->GetTransform());
      GameObject::Create("Hud")->AddComponent<Gui::Canvas>();
      GameObject::Create("Camera")->AddComponent<Render::Camera>();
    });
    ASSERT_TRUE(SceneManager::LoadScene("Battle"));
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Localization::SetSystemLanguage(SystemLanguage::English);
    Localization::Initialize();
  }
  auto lobby = std::make_unique<Driver>();  // current from here on, outside the scopes below
  SceneManager::Register(
      "Lobby", [](Scene&) { GameObject::Create("Clerk")->AddComponent<Ticker>(); }, 20);
  // Taken as the baseline for the check near the end. Clerk moves too but has no child, so its
  // moves leave this count alone; Hero has Sword below it, so Hero's moves are the ones that would
  // show if the count were shared.
  const uint64_t lobbyTreeChanges = Transform::TreeChanges();
  auto loading = SceneManager::LoadSceneAsync("Lobby");
  // The battle has a text under the same key from its table, so a shared store would show up as
  // one text replacing the other.
  Localization::Add("system_002", "jp", "lobby text");
  Localization::SetSystemLanguage(SystemLanguage::Japanese);
  int32_t layerEventsInLobby = 0;
  GameObject::LayerChanged().Subscribe([&](GameObject&) { ++layerEventsInLobby; });
  // Half speed applies to the lobby only: its 30 steps of 1/60 s come to 0.25 s, while the
  // battle's 60 steps come to 1 s.
  lobby->SetTimeScale(0.5f);
  lobby->Press("Space");

  // The battle plays every frame; the lobby steps every other frame while its scene loads.
  for (int32_t frame = 0; frame < 60; ++frame) {
    // The lobby's world is the current one here, so Step has to enter the battle's world by
    // itself; otherwise Hero's random draws would land in the lobby's stream.
    battle->Step();
    // Even frames 0 to 58 give the lobby 30 steps against the battle's 60.
    if (frame % 2 == 0) lobby->Step();
  }
  ASSERT_TRUE(loading->IsDone());

  GameObject* hero = battle->Find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(lobby->Find("Hero"), nullptr);
  EXPECT_EQ(battle->Find("Clerk"), nullptr);
  ASSERT_NE(lobby->Find("Clerk"), nullptr);
  {
    Runtime::Scope in(battle->World());
    auto* ticker = hero->GetComponent<Ticker>();
    // One of the 60 steps goes to bringing the scene in, which leaves 59 updates.
    EXPECT_EQ(ticker->updates, 59) << "every battle frame after the load, and no lobby frame";
    EXPECT_EQ(ticker->routineSteps, 59);
    // Clerk's routine is alive at the same time, so a shared scheduler would answer 2.
    EXPECT_EQ(RoutineScheduler::Get().LiveCount(), 1u);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-3);
    EXPECT_TRUE(RawInput::Get().Events().empty()) << "the lobby's key press stays in the lobby";
    EXPECT_GT(Ostrelvane::BGData::LocalizationSystem::CountEntities(), 0);
    EXPECT_EQ(Gui::Canvas::InDrawOrder().size(), 1u);
    EXPECT_EQ(Localization::Get("system_002"), "The network connection is unstable.");
    EXPECT_NE(Render::Camera::Main(), nullptr);
    // Raises the layer event inside the battle's world, where the lobby's subscriber must not hear
    // it.
    hero->SetLayer(3);
  }
  EXPECT_EQ(layerEventsInLobby, 0) << "a layer change in the battle is not the lobby's";
  {
    Runtime::Scope in(lobby->World());
    auto* clerk = lobby->Find("Clerk")->GetComponent<Ticker>();
    EXPECT_GT(clerk->updates, 0);
    // Clerk exists only once the scene has loaded, so it misses some of the lobby's 30 steps.
    EXPECT_LT(clerk->updates, 30);
    EXPECT_EQ(RoutineScheduler::Get().LiveCount(), 1u);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_NEAR(Time::time(), 0.25, 1e-3);
    EXPECT_FALSE(TableDb::Database::Default().IsLoaded());
    EXPECT_TRUE(Gui::Canvas::InDrawOrder().empty()) << "the battle's canvas is not drawn here";
    EXPECT_EQ(Ostrelvane::BGData::LocalizationSystem::CountEntities(), 0)
        << "the table cache follows the world";
    EXPECT_EQ(Localization::Get("system_002"), "lobby text");
    EXPECT_EQ(Render::Camera::Main(), nullptr) << "the battle's camera is not the lobby's";
    // Replays the lobby's stream from the default seed that its Driver was made with. A Ticker
    // draws once per update, so after as many draws as Clerk had updates both states must match; a
    // single draw from the battle would set them apart.
    Random::Generator alone(Driver::Options{}.seed);
    for (int32_t i = 0; i < clerk->updates; ++i) (void)alone.NextU64();
    EXPECT_EQ(Random::State(), alone.State()) << "the lobby's stream holds its own draws only";
    EXPECT_EQ(Transform::TreeChanges(), lobbyTreeChanges) << "the hero's moves count in the battle";
    // Called within the lobby's scope, so it must end Clerk's routine only. Hero's routine going
    // from 59 to 60 steps below proves it.
    KillAllRoutines();
  }

  // Ending the lobby leaves the battle whole and current.
  lobby.reset();
  EXPECT_EQ(Runtime::Current(), &battle->World());
  battle->Step();
  EXPECT_EQ(hero->GetComponent<Ticker>()->routineSteps, 60) << "killing the lobby's routines spared these";
  EXPECT_EQ(Localization::Get("system_002"), "The network connection is unstable.");
}

// A config file as the asset cache keeps it.
struct Note {};

TEST(TwoWorlds, EachWorldHasItsOwnDataOwnerLocalFilesCacheConsoleDialogsAndSingletons) {
  TestCommon::TempDir dir;
  Assets::SetRoot(TestCommon::AssetsDir());
  // The loader ignores the path and returns an empty Note, so the cached asset only marks whether
  // a world holds it.
  Assets::RegisterLoader<Note>({".json"}, "config",
                               [](const std::filesystem::path&) { return std::make_shared<Note>(); });
  UI::RegisterComponents();
  auto battle = std::make_unique<Driver>();
  // Built while the battle's world is current, which makes it that world's data owner. The
  // optional lets the test end it before the Driver.
  std::optional<ServicesTest::DataObjects> battleData{std::in_place};
  ASSERT_TRUE(IOProcessManager::Configure(dir.Path() / "battle", "battle secret"));
  IOProcessManager::Initialize();
  // The write has to be still queued at the last held() check, so the battle is not stepped before
  // then.
  IOProcessManager::Write(IOProcessType::Game, false);
  ASSERT_NE(Core::ResourceManager::LoadCached<Note>("app"), nullptr);
  UI::Console::SetDevelopment(true);
  UI::Console::AddCommand(
      "win", [](const std::vector<std::string>&) {}, "", "");
  UI::Loading::Show();
  UI::ButtonActionPopup::ShowErrorPopup("battle error", nullptr);
  // Kept for comparing addresses later: that some error dialog exists would not show that it is
  // still the battle's own.
  UI::ButtonActionPopup* battleError = UI::ButtonActionPopup::ErrorPopup();
  SoundManager* battleSound = SoundManager::Instance();
  ASSERT_NE(battleSound, nullptr);

  // The data owner, the files' store, the queued write, the cached asset, the console's mode and
  // command, the loading indicator and the error dialog the current world holds.
  auto held = [] {
    // Captures nothing and asks static functions only, so the same call answers for whichever
    // world is current at that moment.
    return std::vector<bool>{Network::IDataManager::Current() != nullptr,
                             IOProcessManager::Store() != nullptr,
                             IOProcessManager::IsQueued(IOProcessType::Game),
                             Core::ResourceManager::IsCached("app"),
                             UI::Console::development(),
                             UI::Console::HasCommand("win"),
                             UI::Loading::IsShown(),
                             UI::ButtonActionPopup::ErrorPopup() != nullptr};
  };
  // All eight must be true first, or the eight false answers in the lobby would prove nothing.
  ASSERT_EQ(held(), std::vector<bool>(8, true));

  // Becomes the current world as soon as it is built, so the next held() asks the lobby.
  auto lobby = std::make_unique<Driver>();
  EXPECT_EQ(held(), std::vector<bool>(8, false));
  SoundManager* lobbySound = SoundManager::Instance();
  ASSERT_NE(lobbySound, nullptr);
  EXPECT_NE(lobbySound, battleSound);
  // The lobby's own dialogs leave the battle's in place.
  UI::Loading::Show();
  UI::ButtonActionPopup::ShowErrorPopup("lobby error", nullptr);
  EXPECT_NE(UI::ButtonActionPopup::ErrorPopup(), battleError);
  lobby->Step();
  {
    Runtime::Scope in(battle->World());
    EXPECT_TRUE(SoundManager::Verify()) << "while the lobby has its own";
    EXPECT_EQ(SoundManager::Instance(), battleSound);
  }
  // Puts the battle's world back as the current one, so the checks below need no scope.
  lobby.reset();

  EXPECT_EQ(held(), std::vector<bool>(8, true));
  EXPECT_EQ(Network::IDataManager::Current(), &*battleData);
  EXPECT_EQ(UI::ButtonActionPopup::ErrorPopup(), battleError);
  EXPECT_EQ(SoundManager::Instance(), battleSound);
  battle->Step();
  // The data objects and the file store are let go while the battle's world is still alive and
  // current; the temporary folder, declared first, goes last.
  battleData.reset();
  IOProcessManager::Reset();
}

}  // namespace
