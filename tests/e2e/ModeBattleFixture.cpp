/*
 * Plays the real game headless, from a stored guest account through sign-in and lobby into a
 * battle, and keeps a log of what the battle showed. The calls build on each other: SetUp, then
 * PrepareAccount, SignInToLobby, EnterFromLobby, and after that Play as often as a test needs.
 * Each pass of Play either answers one open panel or runs one watched frame, which steers the
 * player, saves the camera's view, steps the game and compares the enemy pool with the frame
 * before. That comparison rests on state carried between frames, which EnterFromLobby resets for
 * each battle.
 */
#include "tests/e2e/ModeBattleFixture.h"

#include <algorithm>
#include <optional>

#include "battle/characters/Character.h"
#include "battle/characters/Enemy.h"
#include "battle/characters/Health.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/WaveManager.h"
#include "battle/skills/ObjectPool.h"
#include "battle/skills/ObjectPooler.h"
#include "data/Currency.h"
#include "network/client/NetworkManager.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "scenes/GameScene.h"
#include "tests/common/BattleRoad.h"
#include "tests/common/GuestAccount.h"
#include "tests/common/MirrorReload.h"
#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/GamePausePopup.h"
#include "ui/framework/Console.h"

namespace ModeBattle {

namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;

namespace {

constexpr int32_t FRAMES_PER_SECOND = 60;
constexpr int32_t WALK_LEG_FRAMES = 90;  // each side of the walked square
constexpr const char* WALK_KEYS[] = {"W", "D", "S", "A"};
constexpr int64_t STEER_FRAMES = 6;  // the walk picks its keys ten times a second
constexpr float DROP_REACH = 12;     // drops farther away are left for later

}  // namespace

// The base set-up comes first because the renderer is installed into the driver's world.
void ModeBattleFixture::SetUp() {
  GameFixture::SetUp();
  // The executable's renderer, headless: it decides what is in view, which the weapons aim by.
  Render::RenderSettings settings;
  settings.headless = true;
  settings.assetsDir = TestCommon::AssetsDir();
  settings.width = static_cast<int32_t>(ScreenSize().x);
  settings.height = static_cast<int32_t>(ScreenSize().y);
  _render = std::make_unique<Render::RenderSystem>(settings);
  ASSERT_TRUE(_render->Install(driver->World())) << _render->Error();
  loads.clear();
  log = {};
  walk = true;
  _heldKeys.clear();
  // The callback captures this fixture, so TearDown has to unsubscribe it. The names it gathers
  // let the sign-in and the entry check the exact sequence of scenes, not just the last one.
  _loadToken =
      Engine::SceneManager::SceneLoaded().Subscribe([this](Engine::Scene& s) { loads.push_back(s.Name()); });
}

// The scene callback goes first, as it writes into this object. Development mode is static and
// would otherwise carry over into the next test. The renderer is dropped before the base tears
// down what it was installed in.
void ModeBattleFixture::TearDown() {
  Engine::SceneManager::SceneLoaded().Unsubscribe(_loadToken);
  Ostrelvane::UI::Console::SetDevelopment(false);
  _render.reset();
  GameFixture::TearDown();
}

std::string ModeBattleFixture::TokenKey() const {
  auto config = Engine::Assets::LoadJson(Ostrelvane::Network::NetworkManager::CONFIG_KEY);
  return config && config->contains("tokenKey") ? (*config)["tokenKey"].get<std::string>() : std::string();
}

// Has to run before SignInToLobby, which signs in with the session stored here. The assertion at
// the end only leaves this method, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
// test as well.
void ModeBattleFixture::PrepareAccount(const Account& account) {
  Backend::Param user;
  user.Set("level", account.level)
      .Set("exp", 0)
      .Set("bestPlayTime", account.bestPlayTime)
      .Set("goldMineRemainCount", account.goldMineRemainCount)
      .Set("adGoldMineRemainCount", 1)
      .Set("resetTime", BackendHelper::ToBackendTime(BackendHelper::FromBackendTime(serverNow)))
      .Set(BackendHelper::GemEnergeRechargeRemainCount, 3)
      .Set(BackendHelper::AdEnergeRechargeRemainCount, 3);
  Backend::Param stage;
  stage.Set(BackendHelper::BestChapterPrefix, account.bestChapter).Set(BackendHelper::StageMissionPrefix, 0);
  Backend::Param currency;
  // Gold and gem amounts are each written twice, as the balance and as its running total, so the
  // two start out equal.
  for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>>{{"Energy", account.energy},
                                                                                {"Gold", account.gold},
                                                                                {"TotalGold", account.gold},
                                                                                {"Gem", account.gem},
                                                                                {"TotalGem", account.gem}})
    currency.Set(name, BackendHelper::ConvertCurrencyParam(Ostrelvane::BigInteger(value)));
  // The flag is true for a tutorial that is not in openTutorials. With openTutorials = {1400},
  // 1400 is stored as false and the other seven as true. An index that is not in this list gets no
  // column, even when openTutorials names it.
  Backend::Param tutorial;
  for (int32_t idx : {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1900})
    tutorial.Set(BackendHelper::Column(BackendHelper::TutorialPrefix, idx),
                 BackendHelper::ConvertTutorialParam(std::find(account.openTutorials.begin(),
                                                               account.openTutorials.end(),
                                                               idx) == account.openTutorials.end()));
  ASSERT_NO_FATAL_FAILURE(
      TestCommon::WriteGuestAccount(root / "backend", TestCommon::AssetsDir() / "backend", TokenKey(),
                                    [this] { return serverNow; }, "Ostrel_00000001",
                                    {{Gateway::BackendServer::UserTableName, user},
                                     {Gateway::BackendServer::StageTableName, stage},
                                     {Gateway::BackendServer::CurrencyTableName, currency},
                                     {Gateway::BackendServer::TutorialTableName, tutorial}}));
  // A moment later the game signs in: each client numbers its new row ids from the clock.
  serverNow += std::chrono::seconds(1);
}

// The list of loads is not cleared here, so it covers everything since SetUp, and one extra or
// repeated scene fails the check.
void ModeBattleFixture::SignInToLobby() {
  StartIn("Title");
  ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby"; }, 20)) << ActiveScene();
  EXPECT_EQ(loads, (std::vector<std::string>{"Title", "Loading", "Lobby"})) << "the stored session signs in";
  driver->StepSeconds(1.2f);  // the lobby's fade-in
  // The start-up turned the console off for this normal run; the test is the developer.
  Ostrelvane::UI::Console::SetDevelopment(true);
}

// The callback only starts the battle. The wait then asks for a mode as well as the active scene,
// because the lookups below go through the mode.
void ModeBattleFixture::EnterFromLobby(const std::function<void(Ostrelvane::LobbyScene&)>& enter) {
  Engine::GameObject* go = driver->Find("LobbyScene");
  ASSERT_NE(go, nullptr);
  auto* lobby = go->GetComponent<Ostrelvane::LobbyScene>();
  ASSERT_NE(lobby, nullptr);
  loads.clear();
  enter(*lobby);
  ASSERT_TRUE(Until([&] { return ActiveScene() == "Game" && Mode() != nullptr; }, 15)) << ActiveScene();
  EXPECT_EQ(loads, (std::vector<std::string>{"Loading", "Game"}));
  _alertShown = false;
  _frame = 0;
  // Enemies of the start's own frame are judged against the view that frame drew.
  _active.clear();
  if (Ostrelvane::CameraController* camera = Level()->camera())
    if (Render::Camera* main = camera->mainCamera()) _view = main->ViewRect();
  // With _active just emptied, this first Watch logs each enemy already active as a spawn. The 72
  // frames after it (60 * 6 / 5) are watched too, so nothing that appears during the fade is lost
  // from the log.
  Watch();
  // The fade-in covers the panels until it ends; the waves already run.
  for (int32_t frame = 0; frame < FRAMES_PER_SECOND * 6 / 5; ++frame) StepWatched();
}

std::string ModeBattleFixture::ActiveScene() {
  return Engine::SceneManager::GetActiveScene().Name();
}

// Looked up anew on each call, since a scene change replaces the object. Mode, Level and Waves
// build on this and pass a null on, so they can be called outside a battle.
Ostrelvane::GameScene* ModeBattleFixture::Scene() {
  Engine::GameObject* go = driver->Find("GameScene");
  return go != nullptr ? go->GetComponent<Ostrelvane::GameScene>() : nullptr;
}

Ostrelvane::GameMode* ModeBattleFixture::Mode() {
  Ostrelvane::GameScene* scene = Scene();
  return scene != nullptr && scene->gameManager() != nullptr ? scene->gameManager()->currentMode() : nullptr;
}

Ostrelvane::LevelManager* ModeBattleFixture::Level() {
  Ostrelvane::GameMode* mode = Mode();
  return mode != nullptr ? mode->level() : nullptr;
}

Ostrelvane::WaveManager* ModeBattleFixture::Waves() {
  Ostrelvane::GameMode* mode = Mode();
  return mode != nullptr ? mode->waveManager() : nullptr;
}

// Gives 0 without a wave manager, which reads the same as the start of the waves.
float ModeBattleFixture::WaveTime() {
  Ostrelvane::WaveManager* waves = Waves();
  return waves != nullptr ? waves->GetWaveTime() : 0;
}

Engine::Vector3 ModeBattleFixture::PlayerPosition() {
  Ostrelvane::LevelManager* level = Level();
  return level != nullptr ? level->GetPlayerPosition() : Engine::Vector3{};
}

// The extra frame lets the game act on the click before the caller looks at the result.
void ModeBattleFixture::Tap(const std::string& path) {
  ASSERT_TRUE(driver->Click(path)) << path;
  driver->Step();
}

// A missing entry gives -1, which keeps it apart from a balance of zero.
Ostrelvane::BigInteger ModeBattleFixture::Currency(CurrencyType type) {
  const auto* info = Network()->data().currency().GetCurrencyInfo(type);
  return info != nullptr ? info->value : Ostrelvane::BigInteger(-1);
}

bool ModeBattleFixture::Paused() {
  return Engine::Time::timeScale() == 0;
}

bool ModeBattleFixture::Console(const std::string& line) {
  return Ostrelvane::UI::Console::Execute(line);
}

// Returns the first match in pool order, not the nearest one. Inactive slots are skipped because
// they are waiting to be lent again, and the health check leaves out an enemy that is still active
// but already at zero.
Ostrelvane::Character* ModeBattleFixture::FindEnemy(EnemyGrade grade) {
  Ostrelvane::LevelManager* level = Level();
  Ostrelvane::ObjectPooler* pooler =
      level != nullptr ? level->GetPooler(Ostrelvane::PoolObjectType::Character, "Enemy") : nullptr;
  if (pooler == nullptr || pooler->objectPool() == nullptr) return nullptr;
  for (const auto& slot : pooler->objectPool()->pooledObjects()) {
    Engine::GameObject* go = slot.Get();
    if (go == nullptr || !go->ActiveSelf()) continue;
    auto* enemy = go->GetComponent<Ostrelvane::Enemy>();
    if (enemy != nullptr && enemy->grade() == grade && enemy->health() != nullptr &&
        enemy->health()->currentHealth() > 0)
      return enemy;
  }
  return nullptr;
}

void ModeBattleFixture::StrikeDown(Ostrelvane::Character& target, Engine::GameObject* attacker) {
  Ostrelvane::Health* health = target.health();
  ASSERT_NE(health, nullptr);
  // The amount covers health and shield together with one to spare: 80 health and 20 shield take
  // 101.
  health->Damage(health->currentHealth() + health->currentShield() + 1, true, false, 0, "", 1, "", attacker,
                 {0, 1});
}

// Sends only the differences from the keys already down. Going from W and D to D and S releases W,
// presses S and leaves D held without a break. An empty list releases everything.
void ModeBattleFixture::Hold(const std::vector<std::string>& keys) {
  for (const std::string& key : _heldKeys)
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) driver->Release(key);
  for (const std::string& key : keys)
    if (std::find(_heldKeys.begin(), _heldKeys.end(), key) == _heldKeys.end()) driver->Press(key);
  _heldKeys = keys;
}

// On frames between two steering points nothing is sent, so the last keys stay down. The walk flag
// is tested before that, so clearing it releases the keys on the very next frame.
void ModeBattleFixture::Walk(int64_t frame) {
  if (!walk) return Hold({});
  if (frame % STEER_FRAMES != 0) return;
  // Toward the nearest drop on the ground, as a player gathers; round a square when none lies
  // near.
  const Engine::Vector3 at = PlayerPosition();
  std::optional<Engine::Vector2> nearest;
  // Distances are compared squared, so the reach of 12 becomes 144. The comparison is strict: a
  // drop at exactly 12 is ignored, and of two equally near the first one stays.
  float best = DROP_REACH * DROP_REACH;
  if (Ostrelvane::LevelManager* level = Level()) {
    for (const auto& ref : level->dropItems()) {
      const Ostrelvane::DropItem* drop = ref.Get();
      if (drop == nullptr || !drop->GetGameObject().ActiveInHierarchy()) continue;
      const Engine::Vector3 p = drop->GetTransform().Position();
      const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
      if (d < best) {
        best = d;
        nearest = Engine::Vector2{p.x - at.x, p.y - at.y};
      }
    }
  }
  // Each axis has a dead zone of 0.3, which keeps the player from jittering across a drop. An
  // offset of (2, -0.1) presses only D, while (-5, 4) presses A and W.
  std::vector<std::string> keys;
  if (nearest) {
    if (nearest->x > 0.3f) keys.emplace_back("D");
    if (nearest->x < -0.3f) keys.emplace_back("A");
    if (nearest->y > 0.3f) keys.emplace_back("W");
    if (nearest->y < -0.3f) keys.emplace_back("S");
  }
  // Also reached when the nearest drop lies inside the dead zone on both axes, so the player keeps
  // moving. Frame 198 gives 198 / 90 = 2, the S leg; frame 360 wraps round to W.
  if (keys.empty()) keys.emplace_back(WALK_KEYS[(frame / WALK_LEG_FRAMES) % 4]);
  Hold(keys);
}

// Answers at most one panel and returns true if it did, so that Play tests its condition again
// before the next one. Frames stepped in here do not pass through Watch; an enemy that appears in
// them and stays active is logged at the next watched frame, with that frame's wave time.
bool ModeBattleFixture::AnswerPanels() {
  // The gold cards and the lucky box open over the level-up choice: they are answered first.
  if (Shown(RANDOM_GOLD)) {
    ++log.randomGolds;
    TestCommon::PlayGoldCards(*driver);
    return true;
  }
  if (Shown(LUCKY_BOX)) {
    ++log.luckyBoxes;
    TestCommon::PassLuckyBox(*driver);
    return true;
  }
  const std::string levelUp = LEVEL_UP;
  if (Shown(levelUp)) {
    // Counts choices found open while time was still running, so it stays at 0 when each of them
    // stopped the battle.
    if (Engine::Time::timeScale() != 0) ++log.pausedChoiceFrames;
    log.levelUps.push_back(Mode() != nullptr ? Mode()->playerLevel() : -1);
    const std::string choice = levelUp + "/Panel/Choice0";
    // The first choice is the one taken each time, which keeps runs alike. Waiting for the popup
    // to go keeps the next pass from logging the same choice again.
    driver->Click(choice);
    // The pick reports after its real-time delay, the popup still shown until then.
    driver->StepUntil([&] { return !Shown(levelUp); }, FRAMES_PER_SECOND);
    return true;
  }
  const std::string combo = COMBO;
  if (Shown(combo)) {
    if (Engine::Time::timeScale() != 0) ++log.pausedChoiceFrames;
    Engine::GameObject* go = driver->Find(combo);
    const auto* popup = go != nullptr ? go->GetComponent<Ostrelvane::UI::SkillComboInfoPopup>() : nullptr;
    // Read before the popup is closed, while its type is still the one on show.
    log.combos.push_back(popup != nullptr ? popup->ActiveType() : SkillType::NONE);
    // Its close is taken once the lines and the equation are shown.
    driver->StepUntil([&] { return Shown(combo + "/Panel/CloseText"); }, 2 * FRAMES_PER_SECOND);
    driver->Click(combo + "/Panel/Close");
    driver->Step();
    return true;
  }
  return false;
}

// Works by comparing with the previous call, so it belongs after each stepped frame.
void ModeBattleFixture::Watch() {
  Ostrelvane::LevelManager* level = Level();
  if (level == nullptr) return;
  // New enemies: pool slots that turned active since the last frame (slots are reused, so a
  // slot counts each time it is lent again).
  if (Ostrelvane::ObjectPooler* pooler = level->GetPooler(Ostrelvane::PoolObjectType::Character, "Enemy")) {
    const auto& slots = pooler->objectPool()->pooledObjects();
    // _active runs parallel to the pool's slots by index. When the pool has grown, the new entries
    // start as false, so an enemy already active in a new slot still counts as a spawn.
    if (_active.size() < slots.size()) _active.resize(slots.size(), false);
    for (size_t i = 0; i < slots.size(); ++i) {
      Engine::GameObject* go = slots[i].Get();
      const bool active = go != nullptr && go->ActiveSelf();
      if (active && !_active[i]) {
        auto* enemy = go->GetComponent<Ostrelvane::Enemy>();
        const Engine::Vector3 at = go->GetTransform().Position();
        // Placed on the edge of the view, an enemy may stand a hair inside it once the camera
        // has followed the player on: a tenth of a unit, a few pixels, is still the edge.
        constexpr float EDGE = 0.1f;
        // The origin moves in by one EDGE and the size shrinks by two, which trims all four sides
        // equally. For a view from 0 to 20, the inner part runs from 0.1 to 19.9, and an enemy at
        // 19.95 is logged as outside.
        const Engine::Rect inner{_view.x + EDGE, _view.y + EDGE, _view.width - 2 * EDGE,
                                 _view.height - 2 * EDGE};
        log.spawns.push_back({WaveTime(), !inner.Contains({at.x, at.y}),
                              enemy != nullptr ? enemy->grade() : EnemyGrade::Normal});
      }
      // Stored for inactive slots too; without that, a slot lent a second time would not be seen
      // as new.
      _active[i] = active;
    }
  }
  const bool alert = Shown(ALERT);
  // Only the change from hidden to shown is logged, so an alert that stays up for many frames
  // gives one entry.
  if (alert && !_alertShown) {
    Engine::GameObject* go = driver->Find(ALERT);
    auto* popup = go != nullptr ? go->GetComponent<Ostrelvane::UI::BattleAlertPopup>() : nullptr;
    log.alerts.push_back({WaveTime(), popup != nullptr ? popup->alertTextId() : std::string()});
  }
  _alertShown = alert;
}

// The view is saved before the step because Watch judges the enemies this frame spawns against it;
// afterwards the camera may already have followed the player. Without a camera the last view is
// kept.
void ModeBattleFixture::StepWatched() {
  Walk(_frame++);
  if (Ostrelvane::LevelManager* level = Level())
    if (Ostrelvane::CameraController* camera = level->camera())
      if (Render::Camera* main = camera->mainCamera()) _view = main->ViewRect();
  driver->Step();
  Watch();
}

// Waits through any open panels first, so the new scale is not set while one of them holds time at
// 0.
void ModeBattleFixture::FastForward(float scale) {
  ASSERT_TRUE(Play([] { return Engine::Time::timeScale() != 0; }, 10))
      << "paused under " << testing::PrintToString(driver->OpenPanels());
  Scene()->gameManager()->SetInitTimeScale(scale);
}

// The seconds are a budget of passes, not of game time: 20 allows 1200 passes, and a pass that
// answers a panel may step many frames. The condition is tested before each pass, so one that
// already holds costs no frame, and once more after the last.
bool ModeBattleFixture::Play(const std::function<bool()>& done, float seconds) {
  const auto frames = static_cast<int64_t>(seconds * FRAMES_PER_SECOND);
  for (int64_t frame = 0; frame < frames; ++frame) {
    if (done()) return true;
    if (!AnswerPanels()) StepWatched();
  }
  return done();
}

// Takes the same folder, key and clock as PrepareAccount, so the comparison is made with the
// database this game has been writing to.
std::string ModeBattleFixture::ReloadDifferences() {
  return TestCommon::ReloadDifferences(*Network()->server(), root / "backend",
                                       TestCommon::AssetsDir() / "backend", TokenKey(),
                                       [this] { return serverNow; });
}

}  // namespace ModeBattle
