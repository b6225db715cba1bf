/*
 * Runs the lobby scene: it builds the standing screens over the player's network data, opens the
 * other screens on demand and routes taps, links and server answers between them. Awake finds the
 * network manager, Start builds and subscribes, Update polls, and OnDestroy undoes the
 * subscriptions and detaches screens. Screens load on first use through LoadOnce, which fills a
 * reference slot that later calls reuse. Two coroutines begun in Start, one for announcements and
 * one for events, share the state of the need-package offer. Battles are entered through
 * OnEnterGame, where one flag keeps a second entry out.
 */
#include "scenes/LobbyScene.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "base/CoroutineManager.h"
#include "base/Dispatcher.h"
#include "core/Advertisement.h"
#include "core/Constants.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "data/Attendance.h"
#include "data/ChapterRules.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/Dna.h"
#include "data/GameMode.h"
#include "data/Item.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/Option.h"
#include "data/Profile.h"
#include "data/SaveData.h"
#include "data/SevenDayMission.h"
#include "data/Shop.h"
#include "data/Stage.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "scenes/ApplicationManager.h"
#include "tables/TableConstraints.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ConsoleUI.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/RewardLooks.h"

namespace Ostrelvane {
namespace {
// The notice popup's one chance in a run of the game: each world's own.
struct NoticeShown {
  // Set by the first successful notice answer, whether or not a popup opened. It lives in a
  // runtime service, not in the scene, so coming back to the lobby does not give another chance.
  bool shown = false;
};
constexpr const char* LOG = "Lobby";

}  // namespace

// The currency bar's view of the player's data and of the free energy recharge.
class LobbyScene::CurrencySource final : public UI::ICurrencyBarSource {
 public:
  // Holds an engine reference to the network manager, so each getter checks that it is still there
  // and falls back to no value or a zero time point.
  explicit CurrencySource(Network::NetworkManager& network) : _network(&network) {}
  [[nodiscard]] std::optional<BigInteger> GetCurrencyValue(CurrencyType type) const override {
    auto* network = _network.Get();
    const auto* info = network != nullptr ? network->data().currency().GetCurrencyInfo(type) : nullptr;
    // No value, as distinct from a value of zero, tells the bar that the currency is not in the
    // data or that the network manager is gone.
    if (info == nullptr) return std::nullopt;
    return info->value;
  }
  [[nodiscard]] Clock::time_point EnergyRechargeStartTime() const override {
    auto* network = _network.Get();
    return network != nullptr ? Clock::time_point(network->data().user().energyRechargeStartTime())
                              : Clock::time_point{};
  }
  [[nodiscard]] Clock::time_point GetCurrentTime() const override {
    auto* network = _network.Get();
    return network != nullptr ? Clock::time_point(network->GetCurrentTime()) : Clock::time_point{};
  }
  // Only the free kind of recharge is requested here; the callback is handed to the request
  // unchanged.
  void RequestFreeEnergyRecharge(std::function<void(bool)> callback) override {
    Network::NetworkManager::RequestRechargeEnergy(Data::EnergyRechargeType::Free, std::move(callback));
  }

 private:
  Engine::Ref<Network::NetworkManager> _network;
};

LobbyScene::LobbyScene() {
  _scene = Scene::Lobby;
}
LobbyScene::~LobbyScene() = default;

// Ties the lobby's scene name to a factory: loading that scene creates one object carrying this
// component.
void LobbyScene::Register() {
  Engine::SceneManager::Register(SceneName(Scene::Lobby), [](Engine::Scene&) {
    Engine::GameObject::Create("LobbyScene")->AddComponent<LobbyScene>();
  });
}

// Sets up what Start relies on: the UI manager, the network reference, advertisements and the
// dispatcher. The network may be absent, in which case Start logs an error and builds nothing.
void LobbyScene::Awake() {
  UI::Manager::Instance()->Initialize();
  // Verify is asked first so that Instance is called only when it reports a manager.
  _network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  Advertisement::Instance()->Initialize(Network() != nullptr && Network()->simulation());
  // OnNotice queues its work on the dispatcher, which this template provides. A failure is logged
  // and the lobby carries on.
  if (Engine::Templates::Instantiate(DISPATCHER_PATH) == nullptr)
    Engine::Log::Error(LOG, "the template '{}' cannot be made", DISPATCHER_PATH);
}

// Returns the screen in `slot`, loading it if the slot is empty or its object has gone. A canvas
// of 0 or more loads through the UI manager; a negative one, such as the costume viewer's -1,
// instantiates the bare template. Callers must handle null, which comes back when the template or
// its component is missing.
template <typename T>
T* LobbyScene::LoadOnce(Engine::Ref<T>& slot, const char* path, int32_t canvas) {
  if (auto* loaded = slot.Get()) return loaded;
  if (!Engine::Assets::Resolve(path, {".json"}, "templates")) {
    // `insert` reports true only for a path not yet in the set, so a button tapped ten times for a
    // missing template logs one warning, not ten.
    if (_missing.insert(path).second)
      Engine::Log::Warning(LOG, "no template '{}' yet: its route does nothing", path);
    return nullptr;
  }
  T* ui = canvas >= 0 ? UI::Manager::Instance()->LoadUI<T>(path, canvas) : nullptr;
  if (canvas < 0) {
    Engine::GameObject* go = Engine::Templates::Instantiate(path);
    ui = go != nullptr ? go->GetComponent<T>() : nullptr;
  }
  if (ui == nullptr && _missing.insert(path).second)
    Engine::Log::Error(LOG, "the template '{}' lacks its screen component", path);
  // A failed load stores null, so the next call tries again, this time without logging.
  slot = ui;
  return ui;
}

// LoadOnce for popups that need one-time wiring: on the call that loads the popup it is hidden and
// then passed to `setUp`; later calls return it as it stands, shown or not.
template <typename T, typename F>
T* LobbyScene::LoadHidden(Engine::Ref<T>& slot, const char* path, int32_t canvas, F&& setUp) {
  // Must be read before LoadOnce, which fills the slot; afterwards a new popup could not be told
  // from an old one. The `fresh` flags in the handlers below follow the same order.
  const bool fresh = !slot;
  T* popup = LoadOnce(slot, path, canvas);
  if (popup != nullptr && fresh) {
    popup->Hide();
    setUp(*popup);
  }
  return popup;
}

UI::UIPanel* LobbyScene::LoadPanel(Engine::Ref<UI::UIPanel>& slot, const char* path, int32_t canvas) {
  const bool fresh = !slot;
  UI::UIPanel* panel = LoadOnce(slot, path, canvas);
  if (panel != nullptr && fresh) panel->Hide();
  return panel;
}

// A panel loaded by this very call comes back hidden from LoadPanel, so the first toggle shows it
// and the second hides it.
void LobbyScene::TogglePanel(Engine::Ref<UI::UIPanel>& slot, const char* path, int32_t canvas) {
  UI::UIPanel* panel = LoadPanel(slot, path, canvas);
  if (panel == nullptr) return;
  if (panel->IsShow())
    panel->Hide();
  else
    panel->Show();
}

// Builds the lobby in dependency order: managers, screens that take pointers to them, console
// words, first redraw, subscriptions, and last the tutorial and the two routines. Without a
// network manager it stops at once, leaving the managers null; the code that uses them later
// checks for that or checks the network first.
void LobbyScene::Start() {
  auto* network = Network();
  if (network == nullptr) {
    Engine::Log::Error(LOG, "the lobby started without the network manager");
    return;
  }
  _notifyManager = std::make_unique<NotifyManager>();
  _notifyManager->Initialize();
  _shopManager = std::make_unique<ShopManager>();
  _shopManager->Initialize(this);
  // Both the notify manager above and this source must exist before LoadPermanentUI, which hands
  // their raw pointers to the main popup, the settings, the menu and the currency bar.
  _currencySource = std::make_unique<CurrencySource>(*network);
  LoadPermanentUI();
  UI::ConsoleUI::Load();
  AddCommands();
  UpdateStageInfo();
  UpdateNotify(NotifyType::All);

  // Each subscription captures this reference and looks the lobby up when the event fires, so an
  // event that comes after the component is gone does nothing.
  Engine::Ref<LobbyScene> self(this);
  _resetToken = network->OnResetDay.Subscribe([self] {
    if (auto* lobby = self.Get()) lobby->OnResetDay();
  });
  _noticeToken = network->OnNotice.Subscribe([self](Network::ServerNotificationType type) {
    if (auto* lobby = self.Get()) lobby->OnNotice(type);
  });
  // A new language needs the chapter's name handed to the main popup again, which is what
  // UpdateStageInfo does.
  _languageToken = Localization::onLanguageChange.Subscribe([self] {
    if (auto* lobby = self.Get()) lobby->UpdateStageInfo();
  });
  auto* scenes = SceneManager::Verify() ? SceneManager::Instance() : nullptr;
  // Coming from a battle, the temporary notice waits for the opening transition to end:
  // LoadPermanentUI then registers the listener from the effect's callback.
  if (scenes == nullptr || scenes->lastScene() != Scene::Game) RegisterTempNoticeListener();
  UpdateNotify(NotifyType::Attendance);

  // Made before the announcement routine starts, since that walk ends by asking this manager to
  // start a tutorial.
  _tutorialManager = std::make_unique<Tutorial::TutorialManager>();
  _tutorialManager->Initialize(&network->data().tutorial(), this, this);
  // The handle is kept because CompleteTutorial asks it whether a walk is still under way. The
  // attendance routine below runs beside this one and needs no handle.
  _announcing = StartCoroutine(ShowPopups(), Engine::RoutineSegment::RealtimeUpdate);
  StartCoroutine(UpdateAttendanceEvent(), Engine::RoutineSegment::RealtimeUpdate);

  if (auto* sound = SoundManager::Instance()) {
    const auto& option = network->data().option();
    // Mute takes the opposite of the stored option: `bgm` true means not muted. The music is
    // started only when its option is on.
    sound->Mute(SoundType::Bgm, !option.bgm);
    sound->Mute(SoundType::Sfx, !option.sfx);
    if (option.bgm) sound->Play(SoundType::Bgm, LOBBY_BGM);
  }
}

// Loads the screens that stay for the whole visit and wires each to the data, the managers and
// this lobby. A screen that fails to load is skipped and the others still come up, so later code
// reads each slot through a null check.
void LobbyScene::LoadPermanentUI() {
  auto* network = Network();
  auto& ui = *UI::Manager::Instance();
  // Notes the path and canvas of each screen that loaded here; a failed one leaves no entry, as
  // the calls sit inside the success branches.
  auto record = [this](const char* path, int32_t canvas, bool loaded) {
    if (loaded) _startLoads.emplace_back(path, canvas);
  };
  if (auto* main = LoadOnce(_mainPopup, UI::MainPopup::PATH_NAME, UI::MainPopup::CANVAS)) {
    main->Initialize(&network->data().currency(), &network->data().stage(), &network->data().item(),
                     &network->data().user(), &network->data().contentUnlock(), &network->data().attendance(),
                     &network->data().sevenDayMission(), &network->data().shop(), _notifyManager.get());
    main->SetManager(this);
    record(UI::MainPopup::PATH_NAME, UI::MainPopup::CANVAS, true);
  }
  if (auto* profile = LoadOnce(_profile, UI::Profile::PATH_NAME, 0)) {
    profile->Initialize(&network->data().user(), &network->data().profile());
    profile->SetManager(this);
    record(UI::Profile::PATH_NAME, 0, true);
  }
  if (auto* bar = LoadOnce(_currency, UI::CurrencyGroup::PATH_NAME, 3)) {
    bar->Initialize(_currencySource.get(), true);
    bar->SetManager(this);
    bar->ShowCurrencyItem(CurrencyType::Dna, false);  // shown while the evolution tree is
    record(UI::CurrencyGroup::PATH_NAME, 3, true);
  }
  if (auto* settings = LoadOnce(_settingPopup, UI::SettingPopup::PATH_NAME, UI::SettingPopup::CANVAS)) {
    // The settings popup is loaded up front but kept hidden, because OnClickMenu only shows it and
    // does not load it.
    settings->Hide();
    settings->Initialize(&network->data().option(), network->GetUserId(), _notifyManager.get());
    settings->SetManager(this);
    record(UI::SettingPopup::PATH_NAME, UI::SettingPopup::CANVAS, true);
  }
  const std::string wipe(Constants::SceneTransitionPathName);
  // Loaded straight through the UI manager, then switched off until a transition is needed: on
  // return from a battle just below, or on leaving for one in OnEnterGame.
  if (auto* effect = ui.LoadUI<UI::SceneTransitionEffect>(wipe, 5)) {
    _sceneTransitionEffect = effect;
    effect->GetGameObject().SetActive(false);
    record(Constants::SceneTransitionPathName.data(), 5, true);
  }
  if (auto* main = _mainPopup.Get()) main->Show();
  auto* scenes = SceneManager::Verify() ? SceneManager::Instance() : nullptr;
  // Only a return from the battle plays the opening transition. Its callback looks the lobby up
  // again, since the scene may have changed by the time the effect ends.
  if (scenes != nullptr && scenes->lastScene() == Scene::Game) {
    if (auto* effect = _sceneTransitionEffect.Get()) {
      Engine::Ref<LobbyScene> self(this);
      effect->Show(true, [self] {
        if (auto* lobby = self.Get()) lobby->RegisterTempNoticeListener();
      });
    }
  }
  if (auto* menu = LoadOnce(_mainMenu, UI::MainMenu::PATH_NAME, UI::MainMenu::CANVAS)) {
    menu->Initiaize(&network->data().contentUnlock(), _notifyManager.get());
    menu->SetManager(this);
    record(UI::MainMenu::PATH_NAME, UI::MainMenu::CANVAS, true);
    // OnEnterGame stores the last mode, so a player who left for a challenge comes back to the
    // challenge tab.
    if (network->data().gameMode().lastGameMode == GameModeType::Challenge)
      menu->OnSelect(UI::MainMenu::Type::Challenge);
  }
}

// Redraws the chapter on the main popup from the stage data. It does nothing until both the data
// and the popup exist.
void LobbyScene::UpdateStageInfo() {
  auto* network = Network();
  auto* main = _mainPopup.Get();
  if (network == nullptr || main == nullptr) return;
  const auto& stage = network->data().stage();
  // The current chapter may lie past the last one in the table. If the maximum were 30 and the
  // current chapter 31, name and icon would be those of chapter 30, while SetChapter is still
  // given 31.
  const int32_t bounded = std::min(stage.currentChapter, Table::Constraints::CHAPTER_MAX);
  const auto* info = stage.GetStageInfo(bounded);
  if (info == nullptr) return;
  main->SetChapter(stage.currentChapter, info->name, info->mapIcon, network->data().user().bestPlayTime());
}

// The per-frame work, all of it skipped without a network manager: the exit key, queued input and
// output, the daily reset check and the timed poll for mail and notices.
void LobbyScene::Update() {
  auto* network = Network();
  if (network == nullptr) return;
  CheckExit();
  IOProcessManager::OnUpdate();
  network->UpdateReset();
  PollNotifications();
}

// Leaves the game on a second Escape within the allowed interval. The first press shows a hint and
// starts the clock; a press that comes too late counts as a new first one.
void LobbyScene::CheckExit() {
  for (const auto& e : Engine::RawInput::Get().Events()) {
    if (e.kind != Engine::RawInputEvent::Kind::KeyDown || e.key != "Escape") continue;
    const float now = Engine::Time::time();
    // `_escapedOnce` keeps the first press from being measured against an `_exitTime` that no
    // press has set. With an interval of 2 seconds, presses at 10.0 and 11.5 quit, while presses
    // at 10.0 and 12.0 only show the hint again.
    if (_escapedOnce && now - _exitTime < Constants::GAME_EXIT_DOUBLE_CLICK_INTERVAL_TIME) {
      Engine::Log::Info(LOG, "the player leaves the game from the lobby");
      if (auto* runtime = Engine::Runtime::Current()) runtime->RequestQuit();
      return;
    }
    _escapedOnce = true;
    _exitTime = now;
    UI::MessagePopup::ShowMessage(Localization::Get("info_059"));
  }
}

// Asks for mail and notices on the first frame and then each time more than NOTIFICATION_INTERVAL
// has passed. The two answers are handled separately, so one failing does not hold back the other.
void LobbyScene::PollNotifications() {
  const float now = Engine::Time::time();
  if (_polledOnce && now - _lastCheckNotificationTime <= NOTIFICATION_INTERVAL) return;
  _polledOnce = true;
  // Stamped when the requests go out, not when they are answered, so a slow or failed answer does
  // not cause a request every frame; the next try comes after a full interval.
  _lastCheckNotificationTime = now;
  Engine::Ref<LobbyScene> self(this);
  Network::NetworkManager::RequestGetMailList([self](bool success) {
    if (auto* lobby = self.Get(); lobby != nullptr && success) lobby->UpdateNotify(NotifyType::Mail);
  });
  Network::NetworkManager::RequestGetNotice([self](bool success) {
    auto* lobby = self.Get();
    if (lobby == nullptr || !success || lobby->Network() == nullptr) return;
    const auto& notices = lobby->Network()->data().notice().noticeInfos;
    const bool unread = std::any_of(notices.begin(), notices.end(), [](const auto& n) { return !n.readed; });
    // A reference into the service, so the assignment at the end is what later polls and later
    // lobbies see. A failed answer returns above and keeps the chance; a successful one uses it up
    // even with nothing unread, and later notices then light only the badge.
    bool& shown = Engine::RuntimeService<NoticeShown>::GetOrDetached().shown;
    if (unread && !shown) lobby->ShowNoticePopup();
    lobby->UpdateNotify(NotifyType::Notice);
    shown = true;
  });
}

// Subscribes once per lobby. The flag matters because there are two ways in, Start and the
// transition's callback, and a second subscription would overwrite the token that OnDestroy needs
// to undo the first.
void LobbyScene::RegisterTempNoticeListener() {
  auto* network = Network();
  if (_registerTempNoticeListener || network == nullptr) return;
  _registerTempNoticeListener = true;
  network->ResetTempNotice();
  Engine::Ref<LobbyScene> self(this);
  _tempNoticeToken = network->OnTempNotice.Subscribe([self](bool isUse, const std::string& notice) {
    if (auto* lobby = self.Get()) lobby->OnTempNotice(isUse, notice);
  });
}

void LobbyScene::OnTempNotice(bool isUse, const std::string& notice) {
  // Switching off touches the banner only if it was loaded before, so a lobby with no notice does
  // not load the template.
  if (!isUse) {
    if (auto* banner = _tempNotice.Get()) banner->GetGameObject().SetActive(false);
    return;
  }
  if (auto* banner = LoadOnce(_tempNotice, "TempNotice", 6)) {
    banner->GetGameObject().SetActive(true);
    banner->SetText(notice);
  }
}

// Brings the screens to the new day. The shop is updated even while hidden, since it is wired once
// and reused; patrol, energy and gold mine are redrawn only when open.
void LobbyScene::OnResetDay() {
  // The shop's models take the new day's counters; its rows redraw from them.
  if (auto* shop = _shopPopup.Get()) shop->UpdateInfo();
  if (auto* patrol = _patrolPopup.Get(); patrol != nullptr && patrol->IsShow())
    patrol->UpdateFastPatrolInfo();
  if (auto* energy = _energyRechargePopup.Get(); energy != nullptr && energy->IsShow()) energy->UpdateInfo();
  // The gold mine's refresh comes with its screen; shown, it is re-shown to redraw.
  if (auto* mine = _goldMinePopup.Get(); mine != nullptr && mine->IsShow()) mine->Show();
  if (auto* main = _mainPopup.Get()) main->UpdateUnlockMenuInfo();
  // Last, so that the badges are worked out after the screens have been refreshed.
  UpdateNotify(NotifyType::All);
}

void LobbyScene::OnNotice(Network::ServerNotificationType type) {
  Engine::Ref<LobbyScene> self(this);
  // The work is queued and runs later, so the lobby and the network are looked up inside the
  // queued function rather than before it.
  Dispatcher::BeginInvoke([self, type] {
    auto* lobby = self.Get();
    if (lobby == nullptr) return;
    auto* network = lobby->Network();
    if (network == nullptr) return;
    // The flags keep the dot lit until the lists are fetched and read.
    if (type == Network::ServerNotificationType::Post) {
      network->data().mail().SetNewPostNotification(true);
      lobby->UpdateNotify(NotifyType::Mail);
    }
    if (type == Network::ServerNotificationType::Notice) {
      network->data().notice().SetNewNotification(true);
      lobby->UpdateNotify(NotifyType::Notice);
    }
  });
}

// The one way to the badges from this class. The check covers calls made when Start has not
// created the manager.
void LobbyScene::UpdateNotify(NotifyType type) {
  if (_notifyManager) _notifyManager->UpdateNotify(type);
}

void LobbyScene::RefreshBar(CurrencyType type) {
  if (auto* bar = _currency.Get()) bar->UpdateCurrency(type);
}

// Takes the lobby apart in the reverse sense of Start: events first, then console words, then the
// screens. Slots of screens that were not opened are empty and are skipped.
void LobbyScene::OnDestroy() {
  auto* network = Network();
  // The network manager may already be gone during shutdown, and its events with it. The language
  // event belongs to Localization, so it is undone outside this check.
  if (network != nullptr) {
    network->OnResetDay.Unsubscribe(_resetToken);
    network->OnNotice.Unsubscribe(_noticeToken);
    network->OnTempNotice.Unsubscribe(_tempNoticeToken);
  }
  Localization::onLanguageChange.Unsubscribe(_languageToken);
  RemoveCommands();
  // The screens may outlive this component by a moment while the scene goes: they let go of it
  // and of the badge registry it owns.
  if (auto* reward = _rewardPopup.Get()) reward->Initialize(nullptr);
  if (auto* dna = _dnaPopup.Get()) {
    // ReleaseNotify comes while the lobby still owns the notify manager, which is destroyed
    // together with this component. The same pair of calls follows for the other screens that have
    // both a badge and a manager.
    dna->ReleaseNotify();
    dna->SetManager(nullptr);
  }
  if (auto* item = _itemPopup.Get()) {
    item->ReleaseNotify();
    item->SetManager(nullptr);
  }
  if (auto* main = _mainPopup.Get()) {
    main->ReleaseNotify();
    main->SetManager(nullptr);
  }
  if (auto* menu = _mainMenu.Get()) {
    menu->ReleaseNotify();
    menu->SetManager(nullptr);
  }
  if (auto* picker = _stagePopup.Get()) picker->SetManager(nullptr);
  if (auto* shop = _shopPopup.Get()) shop->Release();
  if (auto* bar = _currency.Get()) bar->SetManager(nullptr);
  if (auto* profile = _profile.Get()) profile->SetManager(nullptr);
  if (auto* popup = _profilePopup.Get()) popup->SetManager(nullptr);
  if (auto* popup = _nicknamePopup.Get()) popup->SetManager(nullptr);
  if (auto* popup = _sevenMissionPopup.Get()) popup->ReleaseNotify();
  if (auto* patrol = _patrolPopup.Get()) patrol->SetManager(nullptr);
  if (auto* energy = _energyRechargePopup.Get()) energy->SetManager(nullptr);
  if (auto* box = _mailBox.Get()) box->SetManager(nullptr);
  if (auto* notices = _noticePopup.Get()) notices->ReleaseNotify();
  if (auto* settings = _settingPopup.Get()) {
    settings->ReleaseNotify();
    settings->SetManager(nullptr);
  }
}

// ---- routing ----

void LobbyScene::OnSelectMenu(UI::MainMenu::Type type, const std::any& param, bool forceShow) {
  using Type = UI::MainMenu::Type;
  switch (type) {
    case Type::Shop: {
      // The shop has its own loader, which does the first-time wiring. A forced show keeps an open
      // shop open, so a link can move it to another category instead of toggling it shut.
      UI::ShopPopup* shop = LoadShop();
      if (shop == nullptr) return;
      if (!shop->IsShow() || forceShow)
        shop->Show(param, nullptr);
      else
        shop->Hide();
      return;
    }
    case Type::Item: {
      // Loaded with the item screen because EquipItem and UnequipItem act on this viewer and do
      // nothing while its slot is empty.
      if (!_costumeViewer) LoadOnce(_costumeViewer, CostumeViewer::PATH_NAME, -1);
      const bool fresh = !_itemPopup;
      auto* screen = LoadOnce(_itemPopup, UI::ItemPopup::PATH_NAME, UI::ItemPopup::CANVAS);
      auto* network = Network();
      if (screen == nullptr || network == nullptr) return;
      if (fresh) {
        auto& data = network->data();
        screen->Initialize(&data.item(), &data.currency(), &data.character(), &data.dna(),
                           _notifyManager.get());
        screen->SetManager(this);
        screen->Hide();
      }
      // The tab is a toggle: selecting it while its screen is open closes it. JumpToTab counts on
      // this to close the other tabs.
      if (screen->IsShow())
        screen->Hide();
      else
        screen->Show();
      return;
    }
    case Type::Challenge: {
      const bool fresh = !_challengePopup;
      auto* challenges = LoadOnce(_challengePopup, UI::ChallengePopup::PATH_NAME, UI::ChallengePopup::CANVAS);
      auto* network = Network();
      if (challenges == nullptr || network == nullptr) return;
      if (fresh) {
        // Made on first need and kept for the lobby's life. ShowRewardPopup makes the same object
        // if it gets there first, and both screens use the one instance.
        if (!_rewardLooks)
          _rewardLooks =
              std::make_unique<UI::DataRewardLooks>(network->data().currency(), network->data().item());
        challenges->Hide();
        challenges->Initialize(&network->data().stage(), &network->data().gameMode(), _rewardLooks.get());
        challenges->SetManager(this);
      }
      if (challenges->IsShow())
        challenges->Hide();
      else
        challenges->Show();
      return;
    }
    // The evolution screen swaps two bar slots while open: Dna takes the place of Energy. Every
    // way out has to swap them back, hence the two restores below.
    case Type::Evolution: {
      const bool fresh = !_dnaPopup;
      UI::DnaPopup* dna = LoadOnce(_dnaPopup, "DnaPopup", 2);
      auto* network = Network();
      if (dna == nullptr || network == nullptr) return;
      if (fresh) {
        auto& data = network->data();
        dna->Initialize(&data.dna(), &data.currency(), &data.user(), _notifyManager.get());
        dna->SetManager(this);
        dna->Hide();
      }
      auto* bar = _currency.Get();
      if (dna->IsShow()) {
        // Closing by a second selection: the slots are given back before the screen hides.
        if (bar != nullptr) bar->ShowCurrencyItem(CurrencyType::Energy, true);
        if (bar != nullptr) bar->ShowCurrencyItem(CurrencyType::Dna, false);
        dna->Hide();
        return;
      }
      if (bar != nullptr) bar->ShowCurrencyItem(CurrencyType::Energy, false);
      if (bar != nullptr) bar->ShowCurrencyItem(CurrencyType::Dna, true);
      // The callback needs only the bar, so it holds a reference to that and not to the lobby; it
      // restores the slots when the screen reports its end by itself. Setting the same two states
      // twice changes nothing.
      Engine::Ref<UI::CurrencyGroup> barRef = _currency;
      dna->Show([barRef](bool) {
        if (auto* b = barRef.Get()) {
          b->ShowCurrencyItem(CurrencyType::Energy, true);
          b->ShowCurrencyItem(CurrencyType::Dna, false);
        }
      });
      return;
    }
    default:
      return;
  }
}

void LobbyScene::OnClickMenu() {
  if (auto* settings = _settingPopup.Get()) settings->Show();
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, CLICK_SOUND);
}

// Opens the screen behind a main popup button. Most cases share a pattern: note whether the slot
// is empty, load, hide and wire on the first time, then show. The wiring must run once per loaded
// screen and the show on every tap.
void LobbyScene::OnClick(UI::MainButtonType type) {
  using B = UI::MainButtonType;
  // The click sounds before the checks, so a tap is heard even when nothing opens.
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, CLICK_SOUND);
  auto* network = Network();
  if (network == nullptr) return;
  switch (type) {
    case B::StageSelect:
      if (auto* picker = _stagePopup.Get()) {
        // An already loaded picker is just shown. A new one is wired first, so it has its stage
        // data when it opens.
        picker->Show();
      } else if (auto* fresh = LoadOnce(_stagePopup, UI::StagePopup::PATH_NAME, UI::StagePopup::CANVAS)) {
        fresh->Initialize(&network->data().stage());
        fresh->SetManager(this);
        fresh->Show();
      }
      return;
    case B::StageReward: {
      const bool fresh = !_stageRewardPopup;
      auto* rewards =
          LoadOnce(_stageRewardPopup, UI::StageRewardPopup::PATH_NAME, UI::StageRewardPopup::CANVAS);
      if (rewards == nullptr) return;
      if (fresh) {
        auto& data = network->data();
        rewards->Hide();
        rewards->Initialize(&data.stage(), &data.currency(), &data.item());
        rewards->SetManager(this);
      }
      rewards->Show();
      return;
    }
    case B::Patrol: {
      const bool fresh = !_patrolPopup;
      auto* patrol = LoadOnce(_patrolPopup, UI::PatrolPopup::PATH_NAME, UI::PatrolPopup::CANVAS);
      if (patrol == nullptr) return;
      if (fresh) {
        auto& data = network->data();
        patrol->Hide();
        patrol->Initialize(&data.stage(), &data.user(), &data.item(), &data.shop(), &data.currency(),
                           &data.contentUnlock(), Advertisement::Instance());
        patrol->SetManager(this);
      }
      patrol->Show();
      return;
    }
    case B::Inventory: {
      const bool fresh = !_inventoryPopup;
      auto* inventory = LoadOnce(_inventoryPopup, "InventoryPopup", 2);
      if (inventory == nullptr) return;
      if (fresh) {
        inventory->Initialize(&network->data().currency());
        inventory->Hide();
      }
      inventory->Show();
      return;
    }
    case B::GrowthFund: {
      const bool fresh = !_growthFundPopup;
      auto* fund = LoadOnce(_growthFundPopup, UI::GrowthFundPopup::PATH_NAME, UI::GrowthFundPopup::CANVAS);
      if (fund == nullptr) return;
      if (fresh) {
        auto& data = network->data();
        fund->Hide();
        fund->Initialize(&data.growthFund(), &data.user(), &data.shop(), &data.currency(), _shopManager.get(),
                         Advertisement::Instance());
        fund->SetManager(this);
      }
      fund->Show();
      return;
    }
    case B::FirstReward: {
      // The popup offers the first item of this category, so the list is looked up before loading.
      const auto* items = network->data().shop().GetItemInfos(ShopCategoryType::FirstPayment);
      if (items == nullptr || items->empty()) return;  // nothing opens, nothing loads
      const bool fresh = !_firstRewardPopup;
      auto* popup =
          LoadOnce(_firstRewardPopup, UI::FirstRewardPopup::PATH_NAME, UI::FirstRewardPopup::CANVAS);
      if (popup == nullptr) return;
      if (fresh) {
        popup->Hide();
        popup->Initialize(&network->data().item(), &network->data().currency(), _shopManager.get(), this);
      }
      // The item is passed on each show, not at wiring time, so a changed list is picked up at the
      // next tap.
      popup->Show(static_cast<const Data::Shop::ItemInfo*>(items->front().get()), nullptr);
      return;
    }
    case B::SevenMission:
      return ShowSevenDayMissionPopup();
    case B::GoldMine: {
      const bool fresh = !_goldMinePopup;
      auto* mine = LoadOnce(_goldMinePopup, UI::GoldMinePopup::PATH_NAME, UI::GoldMinePopup::CANVAS);
      if (mine == nullptr) return;
      if (fresh) {
        auto& data = network->data();
        mine->Hide();
        mine->Initialize(&data.user(), &data.gameMode(), &data.stage(), Advertisement::Instance());
        mine->SetManager(this);
      }
      mine->Show();
      return;
    }
    case B::NeedPackage:
      return ShowNeedPackagePopup();
    case B::MonthlyPackage: {
      const bool fresh = !_monthlyPackagePopup;
      auto* popup = LoadOnce(_monthlyPackagePopup, UI::ShopMonthlyPackagePopup::PATH_NAME,
                             UI::ShopMonthlyPackagePopup::CANVAS);
      if (popup == nullptr) return;
      if (fresh) {
        popup->Hide();
        popup->Initialize(&network->data().shop(), _shopManager.get(), this);
      }
      popup->Show();
      return;
    }
    case B::PeriodicShop: {
      const bool fresh = !_periodicShopPopup;
      auto* popup =
          LoadOnce(_periodicShopPopup, UI::PeriodicShopPopup::PATH_NAME, UI::PeriodicShopPopup::CANVAS);
      if (popup == nullptr) return;
      if (fresh) {
        auto& data = network->data();
        popup->Hide();
        popup->Initialize(&data.user(), &data.shop(), &data.item(), &data.currency(), _shopManager.get(),
                          _notifyManager.get(), Advertisement::Instance(), _rewardLooks.get());
        popup->SetManager(this);
      }
      popup->Show();
      return;
    }
    case B::AttendanceEvent:
      return ShowAttendancePopup();
    default:
      return;
  }
}

// Only the attendance unlock matters here: it frees the matching button in the settings popup.
// Other types are ignored.
void LobbyScene::OnUpdateUnlock(MenuType type) {
  if (type != MenuType::menu_attendance) return;
  if (auto* settings = _settingPopup.Get()) settings->UnlockButton(UI::SettingPopup::MenuType::Attendance);
}

void LobbyScene::OnSelectMenu(UI::SettingPopup::MenuType type) {
  switch (type) {
    case UI::SettingPopup::MenuType::Notice:
      return ShowNoticePopup();
    case UI::SettingPopup::MenuType::Mail:
      return ShowMailBox();
    case UI::SettingPopup::MenuType::Attendance:
      return ShowAttendancePopup();
  }
}

void LobbyScene::ReceiveStageReward(const std::vector<Data::Reward>& rewards) {
  ReceiveReward(rewards);
}

// Returns the shop, wired on its first load and left hidden; the caller decides whether to show
// it. Null means the template could not be loaded.
UI::ShopPopup* LobbyScene::LoadShop() {
  const bool fresh = !_shopPopup;
  UI::ShopPopup* shop = LoadOnce(_shopPopup, UI::ShopPopup::PATH_NAME, UI::ShopPopup::CANVAS);
  auto* network = Network();
  // A shop that is already wired comes back as it is, possibly open.
  if (shop == nullptr || !fresh || network == nullptr) return shop;
  auto& data = network->data();
  shop->Initialize(&data.shop(), &data.stage(), &data.currency(), &data.item(), &data.contentUnlock(),
                   _shopManager.get(), Advertisement::Instance(), _notifyManager.get());
  shop->SetManager(this);
  shop->Hide();
  return shop;
}

void LobbyScene::OnCloseSupplyResultPopup() {
  if (auto* menu = _mainMenu.Get()) menu->UpdateUnlock();
}

// The parameter travels as std::any holding a pair of ShopCategoryType and Scene. Whoever unpacks
// it must name exactly that pair type, as any_cast does not convert.
void LobbyScene::OpenShop(ShopCategoryType category) {
  JumpToTab(UI::MainMenu::Type::Shop, std::make_pair(category, Scene::Lobby));
}

// Brings one tab to the front: other open tabs are closed, then the target is opened. From
// Evolution to Shop, Evolution is selected once, which toggles it shut, and then Shop is selected
// with its parameter.
void LobbyScene::JumpToTab(UI::MainMenu::Type target, const std::any& param) {
  using Type = UI::MainMenu::Type;
  auto* menu = _mainMenu.Get();
  if (menu == nullptr) return;
  // A tab whose screen has not been loaded counts as closed.
  const auto shown = [this](Type type) {
    switch (type) {
      case Type::Shop:
        return _shopPopup && _shopPopup->IsShow();
      case Type::Item:
        return _itemPopup && _itemPopup->IsShow();
      case Type::Challenge:
        return _challengePopup && _challengePopup->IsShow();
      case Type::Evolution:
        return _dnaPopup && _dnaPopup->IsShow();
      default:
        return false;
    }
  };
  // Each tab closes through its own selection, so the evolution screen gives the bar back its slots.
  for (Type other : {Type::Shop, Type::Item, Type::Challenge, Type::Evolution})
    if (other != target && shown(other)) menu->SelectMenu(other, {}, false);
  // The shop is selected even when open, with the force flag set, so that the new category takes
  // effect. Another tab that is already open is left alone, because selecting it would toggle it
  // shut.
  if (target == Type::Shop)
    menu->SelectMenu(target, param, shown(target));
  else if (!shown(target))
    menu->SelectMenu(target, param, false);
}

// Turns a link into navigation: shop links open a category, the tab links jump to a tab, and the
// energy link opens the recharge popup. Unknown links do nothing.
void LobbyScene::OnTouch(LinkType type) {
  switch (type) {
    case LinkType::LINK_SHOP_GOLD:
      return OpenShop(ShopCategoryType::Gold);
    case LinkType::LINK_SHOP_GEM:
      return OpenShop(ShopCategoryType::Gem);
    case LinkType::LINK_SHOP_SUPPLY:
      return OpenShop(ShopCategoryType::Supply);
    case LinkType::LINK_SHOP_PACKAGE:
      return OpenShop(ShopCategoryType::Package);
    case LinkType::LINK_SHOP_DAILY:
      return OpenShop(ShopCategoryType::Daily);
    case LinkType::LINK_ENERGY_RECHARGE:
      // An open patrol popup is hidden before the recharge popup takes over; it is not reopened
      // afterwards.
      if (auto* patrol = _patrolPopup.Get(); patrol != nullptr && patrol->IsShow()) patrol->Hide();
      return ShowEnergyRechargePopup(Localization::Get("info_060"));
    case LinkType::LINK_CHALLENGE:
      return JumpToTab(UI::MainMenu::Type::Challenge);
    case LinkType::LINK_DNA:
      return JumpToTab(UI::MainMenu::Type::Evolution);
    case LinkType::LINK_ITEM:
      return JumpToTab(UI::MainMenu::Type::Item);
    default:
      return;
  }
}

// Energy has its own popup and is handled before the unlock check. Gold and gem lead to the shop,
// so they do nothing until the shop is unlocked; other currencies have no route.
void LobbyScene::OnClickCurrency(CurrencyType type) {
  if (type == CurrencyType::Energy) return ShowEnergyRechargePopup(Localization::Get("info_062"));
  auto* network = Network();
  if (network == nullptr || !network->data().contentUnlock().IsUnlock(MenuType::menu_shop)) return;
  if (type == CurrencyType::Gem) OnTouch(LinkType::LINK_SHOP_GEM);
  if (type == CurrencyType::Gold) OnTouch(LinkType::LINK_SHOP_GOLD);
}

void LobbyScene::ShowEnergyRechargePopup(const std::string& title) {
  auto* network = Network();
  if (network == nullptr) return;
  const bool fresh = !_energyRechargePopup;
  auto* popup =
      LoadOnce(_energyRechargePopup, UI::EnergyRechargePopup::PATH_NAME, UI::EnergyRechargePopup::CANVAS);
  if (popup == nullptr) return;
  if (fresh) {
    popup->Hide();
    popup->Initialize(&network->data().user(), &network->data().currency(), Advertisement::Instance());
    popup->SetManager(this);
  }
  // Set on every call, not just the first: the popup is reused and its callers give different
  // titles.
  popup->SetTitle(title);
  popup->Show();
}

// Follows a finished recharge. The gem slot changed only if gems paid for it, while energy changed
// for any kind.
void LobbyScene::CompleteRecharge(Data::EnergyRechargeType type) {
  if (type == Data::EnergyRechargeType::Gem) RefreshBar(CurrencyType::Gem);
  RefreshBar(CurrencyType::Energy);
  if (auto* main = _mainPopup.Get()) main->UpdateInfo();
}

// Shows the rewards, then redraws energy, gold, the patrol badge and the main popup without
// looking at which rewards came.
void LobbyScene::CompleteReceiveReward(const std::vector<Data::Reward>& rewards) {
  ShowRewardPopup(rewards, "");
  RefreshBar(CurrencyType::Energy);
  RefreshBar(CurrencyType::Gold);
  UpdateNotify(NotifyType::Patrol);
  if (auto* main = _mainPopup.Get()) main->UpdateInfo();
}

// Shows what is missing and how to get it. Gold and gem are answered through the shop, so while
// that is locked a short message naming the unlock condition appears instead of the popup.
void LobbyScene::ShowCurrencyInsufficientPopup(CurrencyType type, const std::string& title,
                                               const std::string& desc, const std::string& message,
                                               const std::string& icon, const std::string& slot) {
  auto* network = Network();
  if (network == nullptr) return;
  if ((type == CurrencyType::Gold || type == CurrencyType::Gem) &&
      !network->data().contentUnlock().IsUnlock(MenuType::menu_shop)) {
    UI::MessagePopup::ShowMessage(
        UI::MainMenuButtons::LockedMessage(network->data().contentUnlock(), MenuType::menu_shop,
                                           UI::MainMenu::ConvertMenuName(UI::MainMenu::Type::Shop)));
    return;
  }
  const bool fresh = !_currencyInsufficientPopup;
  auto* popup = LoadOnce(_currencyInsufficientPopup, UI::CurrencyInsufficientPopup::PATH_NAME,
                         UI::CurrencyInsufficientPopup::CANVAS);
  if (popup == nullptr) return;
  if (fresh) popup->Initialize(this);
  // All contents are replaced on each call, since one popup serves every currency.
  popup->Set(type, title, desc, message, icon, slot);
  popup->Show();
}

namespace {
// Localization keys for one kind of shortage: the title, the description, and a format text that
// takes the missing amount.
struct Shortage {
  const char* title;
  const char* desc;
  const char* format;
};
}  // namespace

// `needValue` is the amount still missing, not the price, and goes into the message unchanged.
// Zero or less means nothing is missing, so no popup appears.
void LobbyScene::NotEnoughCurrency(CurrencyType type, const BigInteger& needValue) {
  auto* network = Network();
  if (network == nullptr || needValue <= BigInteger::Zero) return;
  const auto* info = network->data().currency().GetCurrencyInfo(type);
  if (info == nullptr) return;
  // Gem has its own texts; every other currency shares the second set.
  const Shortage s = type == CurrencyType::Gem ? Shortage{"info_011", "info_016", "info_013"}
                                               : Shortage{"info_012", "info_017", "info_014"};
  ShowCurrencyInsufficientPopup(type, Localization::Get(s.title), Localization::Get(s.desc),
                                UI::FormatText(Localization::Get(s.format), needValue.ToString()), info->icon,
                                info->slot);
}

// For a recharge paid in gems: this overload works out the missing amount itself and opens the gem
// popup.
void LobbyScene::NotEnoughCurrency(CurrencyType type) {
  auto* network = Network();
  if (network == nullptr) return;
  const auto* info = network->data().currency().GetCurrencyInfo(type);
  if (info == nullptr) return;
  // The gem price of the next recharge, less what is held.
  const int32_t price =
      ENERGY_RECHARGE_GEM_PRICE - 100 * network->data().user().gemEnergeRechargeRemainCount();
  // With a remaining count of 2 the price lies 200 below ENERGY_RECHARGE_GEM_PRICE, and with 0 it
  // is the full constant. If it comes to 300 and 120 are held, 180 is missing; with 300 or more
  // held nothing is shown.
  const BigInteger missing = BigInteger(price) - info->value;
  if (missing <= BigInteger::Zero) return;
  const auto* gem = network->data().currency().GetCurrencyInfo(CurrencyType::Gem);
  ShowCurrencyInsufficientPopup(
      CurrencyType::Gem, Localization::Get("info_011"), Localization::Get("info_016"),
      UI::FormatText(Localization::Get("info_013"), missing.ToString()),
      gem != nullptr ? gem->icon : info->icon, gem != nullptr ? gem->slot : info->slot);
}

// Compares the energy held with PATROL_ENERGY. If that were 15 and the player had 6, the message
// would name 9; with enough energy there is no popup.
void LobbyScene::NotEnoughEnergy() {
  auto* network = Network();
  if (network == nullptr) return;
  const auto* info = network->data().currency().GetCurrencyInfo(CurrencyType::Energy);
  if (info == nullptr) return;
  const BigInteger missing = BigInteger(PATROL_ENERGY) - info->value;
  if (missing <= BigInteger::Zero) return;
  ShowCurrencyInsufficientPopup(
      CurrencyType::Energy, Localization::Get("info_060"), Localization::Get("info_062"),
      UI::FormatText(Localization::Get("info_061"), missing.ToString()), info->icon, info->slot);
}

// Finds why a node of the evolution tree could not be raised: the node names its currency and
// price, and the part not covered by what is held is shown. An unknown index, or a price that is
// covered, shows nothing.
void LobbyScene::LevelUpFail(int32_t idx) {
  auto* network = Network();
  if (network == nullptr) return;
  const auto* node = network->data().dna().GetItemInfo(idx);
  if (node == nullptr) return;
  const auto* info = network->data().currency().GetCurrencyInfo(node->needCurrencyType);
  if (info == nullptr) return;
  const BigInteger missing = BigInteger(node->needCurrencyValue) - info->value;
  if (missing <= BigInteger::Zero) return;
  // Core nodes have their own texts; the rest use the same set as the non-gem shortage above.
  const Shortage s = node->type == DnaType::Core ? Shortage{"info_134", "info_109", "info_135"}
                                                 : Shortage{"info_012", "info_017", "info_014"};
  ShowCurrencyInsufficientPopup(node->needCurrencyType, Localization::Get(s.title), Localization::Get(s.desc),
                                UI::FormatText(Localization::Get(s.format), missing.ToString()), info->icon,
                                info->slot);
}

// The common end of most reward paths. It shows whatever list it is given, even an empty one, so
// callers that may have no rewards check first.
void LobbyScene::ShowRewardPopup(const std::vector<Data::Reward>& rewards, const std::string& title) {
  const bool fresh = !_rewardPopup;
  auto* popup = LoadOnce(_rewardPopup, "RewardPopup", 4);
  if (popup == nullptr) return;
  if (fresh) {
    auto* network = Network();
    if (!_rewardLooks && network != nullptr)
      _rewardLooks =
          std::make_unique<UI::DataRewardLooks>(network->data().currency(), network->data().item());
    popup->Initialize(_rewardLooks.get());
  }
  // An empty title means SetTitle is not called at all.
  if (!title.empty()) popup->SetTitle(title);
  std::vector<UI::RewardData> shown;
  shown.reserve(rewards.size());
  for (const auto& r : rewards) shown.push_back({r.type, r.idx, r.count, r.icon, r.slot});
  popup->Show(shown, nullptr);
}

// Shows rewards and redraws the bar slots they touch. An empty list opens nothing. Energy also
// redraws the main popup; gold and gem do not.
void LobbyScene::ReceiveReward(const std::vector<Data::Reward>& rewards) {
  if (!rewards.empty()) ShowRewardPopup(rewards, "");
  for (const auto& reward : rewards) {
    if (reward.type == RewardType::REWARD_GOLD) RefreshBar(CurrencyType::Gold);
    if (reward.type == RewardType::REWARD_GEM) RefreshBar(CurrencyType::Gem);
    if (reward.type == RewardType::REWARD_ENERGY) {
      RefreshBar(CurrencyType::Energy);
      if (auto* main = _mainPopup.Get()) main->UpdateInfo();
    }
  }
}

// Brings the lobby up to date after a purchase: the slot that paid, the reward popup, the slots
// that gained, and the screen that sold the item. Pass purchases are left out entirely.
void LobbyScene::CompletePurchase(ShopCategoryType type, int32_t idx,
                                  const std::vector<Data::Reward>& rewards) {
  if (type == ShopCategoryType::Pass) return;
  auto* network = Network();
  if (network == nullptr) return;
  auto* main = _mainPopup.Get();
  // Done before the item lookup, so the main popup's unlock state is refreshed even if the item is
  // not found.
  if (type == ShopCategoryType::FirstPayment && main != nullptr) main->UpdateUnlock();
  if (const auto* item = network->data().shop().GetItemInfo(type, idx)) {
    // Only gem and gold are paid from the bar; for other kinds of cost there is no paying slot to
    // redraw.
    if (item->costType == ShopCostType::Gem || item->costType == ShopCostType::Gold)
      RefreshBar(Data::Shop::CostTypeToCurrencyType(item->costType));
    ShowRewardPopup(rewards, "");
    for (const auto& reward : rewards) {
      const auto kind = static_cast<int32_t>(reward.type);
      // Rewards of these kinds are passed over before the conversion to a currency, so they touch
      // no slot.
      if (kind >= 2000 && kind <= 2005) continue;
      const CurrencyType currency = Data::Reward::RewardTypeToCurrencyType(reward.type);
      if (currency == CurrencyType::Gold || currency == CurrencyType::Gem ||
          currency == CurrencyType::Energy) {
        RefreshBar(currency);
        if (main != nullptr) main->UpdateInfo();
      }
    }
    if (type == ShopCategoryType::NeedPackage && main != nullptr)
      main->ActivateButton(UI::MainButtonType::NeedPackage, false);
    if (type == ShopCategoryType::Periodic)
      if (auto* periodic = _periodicShopPopup.Get()) periodic->UpdateInfo();
    // The four categories named here are sold from popups of their own; for the others the shop's
    // rows are redrawn.
    if (type != ShopCategoryType::FirstPayment && type != ShopCategoryType::MonthlyPackage &&
        type != ShopCategoryType::NeedPackage && type != ShopCategoryType::Periodic)
      if (auto* shop = _shopPopup.Get()) shop->UpdateInfo();
  }
  // Stands outside the lookup, so the badges are updated even when the item was not found.
  UpdateNotify(NotifyType::All);
}

void LobbyScene::ShowNoticePopup() {
  auto* network = Network();
  if (network == nullptr) return;
  const bool fresh = !_noticePopup;
  auto* popup = LoadOnce(_noticePopup, UI::NoticePopup::PATH_NAME, UI::NoticePopup::CANVAS);
  if (popup == nullptr) return;
  if (fresh) {
    popup->Hide();
    popup->Initialize(&network->data().notice(), _notifyManager.get());
  }
  popup->Show();
}

void LobbyScene::ShowMailBox() {
  auto* network = Network();
  if (network == nullptr) return;
  const bool fresh = !_mailBox;
  auto* box = LoadOnce(_mailBox, UI::MailBox::PATH_NAME, UI::MailBox::CANVAS);
  if (box == nullptr) return;
  if (fresh) {
    box->Hide();
    box->Initialize(&network->data().mail());
    box->SetManager(this);
  }
  box->Show();
}

// The mail badge is updated even for mail without rewards, as the act of receiving can change it.
// Rewards that are not in the bar are skipped.
void LobbyScene::OnReceiveMail(const std::vector<Data::Reward>& rewards) {
  if (!rewards.empty()) ShowRewardPopup(rewards, "");
  UpdateNotify(NotifyType::Mail);
  for (const auto& reward : rewards) {
    const CurrencyType currency = Data::Reward::RewardTypeToCurrencyType(reward.type);
    if (currency != CurrencyType::Gold && currency != CurrencyType::Gem && currency != CurrencyType::Energy)
      continue;
    RefreshBar(currency);
    if (auto* main = _mainPopup.Get()) main->UpdateInfo();
  }
}

void LobbyScene::OnClickProfile() {
  auto* network = Network();
  if (network == nullptr) return;
  // `setUp` captures by reference, which holds because LoadHidden calls it before returning and
  // does not keep it.
  auto* popup = LoadHidden(_profilePopup, UI::ProfilePopup::PATH_NAME, UI::ProfilePopup::CANVAS,
                           [&](UI::ProfilePopup& fresh) {
                             fresh.Initialize(&network->data().user());
                             fresh.SetManager(this);
                           });
  if (popup != nullptr) popup->Show();
}

void LobbyScene::OnClickedChangeName() {
  auto* network = Network();
  if (network == nullptr) return;
  auto* popup = LoadHidden(_nicknamePopup, UI::NicknamePopup::PATH_NAME, UI::NicknamePopup::CANVAS,
                           [&](UI::NicknamePopup& fresh) {
                             fresh.Initialize(&network->data().user());
                             fresh.SetManager(this);
                           });
  if (popup != nullptr) popup->Show();
}

void LobbyScene::ShowSevenDayMissionPopup() {
  auto* network = Network();
  if (network == nullptr) return;
  auto* popup = LoadHidden(_sevenMissionPopup, UI::SevenDayMissionPopup::PATH_NAME,
                           UI::SevenDayMissionPopup::CANVAS, [&](UI::SevenDayMissionPopup& fresh) {
                             auto& data = network->data();
                             // The lobby is passed twice because the popup takes two separate
                             // listeners and this class serves as both.
                             fresh.Initialize(&data.sevenDayMission(), &data.item(), &data.currency(), this,
                                              this, _notifyManager.get());
                           });
  if (popup != nullptr) popup->Show();
}

void LobbyScene::ReceiveSevenMissionReward(const std::vector<Data::Reward>& rewards) {
  ReceiveReward(rewards);
}

// The profile widget stands in the lobby and is updated whenever it is loaded, the profile popup
// only while it is open.
void LobbyScene::ChangeNickname() {
  if (auto* widget = _profile.Get()) widget->UpdateNickname();
  if (auto* popup = _profilePopup.Get(); popup != nullptr && popup->IsShow()) popup->UpdateNickname();
  RefreshBar(CurrencyType::Gem);
}

// The chapter is stored first because UpdateStageInfo reads it back from the stage data; then the
// choice is written out.
void LobbyScene::OnSelect(int32_t chapter) {
  auto* network = Network();
  if (network == nullptr) return;
  network->data().stage().SetCurrentChapter(chapter);
  UpdateStageInfo();
  IOProcessManager::Write(IOProcessType::Game, true);
}

// Dresses the costume viewer. The viewer is loaded with the item tab; without it the call ends
// here, badges included.
void LobbyScene::EquipItem(ItemType type, WeaponType weaponType, const std::string& costumeName) {
  auto* viewer = _costumeViewer.Get();
  if (viewer == nullptr) return;
  viewer->SetCostume(type, weaponType, costumeName);
  UpdateNotify(NotifyType::All);
}

void LobbyScene::UnequipItem(ItemType type) {
  auto* viewer = _costumeViewer.Get();
  if (viewer == nullptr) return;
  viewer->HideCostume(type);
  UpdateNotify(NotifyType::All);
}

void LobbyScene::CompleteLevelUp() {
  RefreshBar(CurrencyType::Gold);
}

void LobbyScene::LevelDownItem(const std::vector<Data::Reward>& rewards) {
  ShowRewardPopup(rewards, "equip_028");
  RefreshBar(CurrencyType::Gold);
}

void LobbyScene::LevelUpItem() {
  RefreshBar(CurrencyType::Gold);
}

void LobbyScene::CompleteCompose(const std::vector<Data::Reward>& rewards) {
  ShowRewardPopup(rewards, "equip_028");
}

// ---- entering a battle ----

void LobbyScene::OnEnterGame(GameModeType gameMode, int32_t chapter) {
  auto* network = Network();
  // Starts a battle in the given mode. `_entering` turns away a second call while the first is
  // under way. It is cleared only when the start request fails; after a success the lobby is on
  // its way out and the flag stays set.
  if (network == nullptr || _entering) return;
  network->data().gameMode().lastGameMode = gameMode;
  // Modes other than Stage send no start request and check no energy here: the progress is stored
  // and the transition leads straight to the battle scene.
  if (gameMode != GameModeType::Stage) {
    _entering = true;
    network->data().saveData().SetProgressGame(gameMode, chapter);
    if (auto* effect = _sceneTransitionEffect.Get()) {
      Engine::Ref<LobbyScene> self(this);
      // The scene loads only once the transition has finished, and only if the lobby still exists
      // then. Without the effect the load happens at once.
      effect->Show(false, [self] {
        if (auto* lobby = self.Get()) lobby->OnLoadScene();
      });
    } else {
      OnLoadScene();
    }
    return;
  }
  network->data().stage().SetCurrentChapter(chapter);
  const auto* energy = network->data().currency().GetCurrencyInfo(CurrencyType::Energy);
  if (energy == nullptr) return;
  const bool doubled = network->data().stage().activeDoubleEnergy();
  // The same cost is used for the check below and for the amount shown as spent after the answer,
  // so the two agree even if the double-energy switch changes in between.
  const int32_t cost = Data::ChapterStartCost(doubled);
  // With a cost of 10, holding 9 opens the recharge popup and holding exactly 10 goes on. The
  // return comes before `_entering` is set, so the player can recharge and try again.
  if (energy->value < BigInteger(cost)) return ShowEnergyRechargePopup(Localization::Get("info_060"));
  // One request at a time: a second tap while it is under way sends nothing.
  _entering = true;
  UI::Loading::Show();
  Engine::Ref<LobbyScene> self(this);
  // The first argument is the energy multiple: 2 with double energy on, otherwise 1. Mode, chapter
  // and cost are captured by value because the answer comes after this call has returned.
  Network::NetworkManager::RequestStartChapter(doubled ? 2 : 1, [self, gameMode, chapter,
                                                                 cost](bool success) {
    // Hidden before the lobby is looked up, so the loading cover goes away even if the scene is
    // gone.
    UI::Loading::Hide();
    auto* lobby = self.Get();
    if (lobby == nullptr) return;
    if (!success) {
      // A refused start frees the flag, otherwise no battle could be entered for the rest of this
      // visit.
      lobby->_entering = false;
      return;
    }
    if (auto* host = CoroutineManager::Instance()) host->StopAllCoroutines();
    if (auto* bar = lobby->_currency.Get()) {
      // The cost is passed as a negative number: a cost of 10 shows as -10. The slot is then
      // redrawn from the data.
      bar->ShowConsumeValue(CurrencyType::Energy, -cost);
      bar->UpdateCurrency(CurrencyType::Energy);
    }
    if (auto* network = lobby->Network()) network->data().saveData().SetProgressGame(gameMode, chapter);
    // The banner is switched off before the closing transition starts.
    if (auto* banner = lobby->_tempNotice.Get(); banner != nullptr && banner->GetGameObject().ActiveSelf())
      banner->GetGameObject().SetActive(false);
    if (auto* effect = lobby->_sceneTransitionEffect.Get()) {
      effect->Show(false, [self] {
        if (auto* l = self.Get()) l->OnLoadScene();
      });
    } else {
      lobby->OnLoadScene();
    }
  });
}

void LobbyScene::OnLoadScene() {
  if (auto* scenes = SceneManager::Instance()) scenes->LoadScene(Scene::Game, true);
}

// The challenge chapter is stored in the game mode data first; from there on it is an ordinary
// entry, without the energy check that Stage has.
void LobbyScene::OnSelectChallenge(int32_t chapter) {
  if (auto* network = Network()) network->data().gameMode().SetCurrentChallengeChapter(chapter);
  OnEnterGame(GameModeType::Challenge, chapter);
}

void LobbyScene::ReceiveChallengeReward(const std::vector<Data::Reward>& rewards) {
  ReceiveReward(rewards);
}

// A single reward, wrapped in a list for the popup; only its own currency's slot is redrawn.
void LobbyScene::ReceiveGrowthFundReward(const Data::Reward& reward) {
  ShowRewardPopup({reward}, "");
  RefreshBar(Data::Reward::RewardTypeToCurrencyType(reward.type));
  UpdateNotify(NotifyType::GrowthFund);
}

void LobbyScene::CompleteReceiveStageReward() {
  // The bar under the carousel shows the same boxes.
  if (auto* main = _mainPopup.Get()) main->OnSelectionChange(main->CurrentIndex());
  RefreshBar(CurrencyType::Gold);
  RefreshBar(CurrencyType::Gem);
  UpdateNotify(NotifyType::All);
}

void LobbyScene::ReceivePeriodicCumulativeReward(const std::vector<Data::Reward>& rewards) {
  ReceiveReward(rewards);
}

void LobbyScene::OnEnterGoldMine() {
  auto* network = Network();
  if (network == nullptr) return;
  // The gold mine is entered one chapter past the best one: a best chapter of 7 gives 8.
  OnEnterGame(GameModeType::GoldMine, network->data().stage().bestChapter() + 1);
}

// The switch is stored in the stage data, where OnEnterGame reads it to set the cost, and the main
// popup is then redrawn from it.
void LobbyScene::OnActiveDoubleEnergy(bool active) {
  auto* network = Network();
  if (network == nullptr) return;
  network->data().stage().SetActiveDoubleEnergy(active);
  if (auto* main = _mainPopup.Get()) main->UpdateInfo();
}

// --- the queue of announcements ---------------------------------------------------------------------

Engine::Routine LobbyScene::ShowPopups() {
  // Flags shared with the popups' callbacks, which may outlive this routine.
  auto waiting = std::make_shared<bool>(true);
  // The level-up popup comes first and the unlock walk starts after it closes. With no level
  // gained the callback runs at once, so the wait below ends without a frame passing.
  ShowLevelUpPopup([waiting](bool) { *waiting = false; });
  while (*waiting) co_await Engine::Wait::NextFrame();
  co_await Engine::Wait::For(
      StartCoroutine(ShowContentUnlockPopup(), Engine::RoutineSegment::RealtimeUpdate));
}

// Announces a level gained since the last visit. Each early return must still call the callback,
// because ShowPopups waits for it and would otherwise not reach the unlock walk.
void LobbyScene::ShowLevelUpPopup(UI::UIPanel::Callback callback) {
  auto* network = Network();
  if (network == nullptr || network->data().user().prevLevel() == network->data().user().level()) {
    if (callback) callback(false);
    return;
  }
  auto& data = network->data();
  UI::LevelUpPopup* popup = LoadOnce(_levelUpPopup, UI::LevelUpPopup::PATH_NAME, UI::LevelUpPopup::CANVAS);
  if (popup == nullptr) {
    if (callback) callback(false);
    return;
  }
  popup->Initialize(&data.user(), &data.profile(), &data.currency());
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, ANNOUNCE_SOUND);
  popup->Show(std::move(callback));
  RefreshBar(CurrencyType::Energy);
  RefreshBar(CurrencyType::Gem);
  // The previous level and experience move up only after the popup was shown. If it could not be
  // loaded they stay behind, and the level is announced at a later chance.
  data.user().SetPrevLevel(data.user().level());
  data.user().SetPrevExp(data.user().exp());
  if (auto* profile = _profile.Get()) profile->UpdateInfo();
}

// Tells the unlock walk whether to hold back. It covers just the screens listed here, and one that
// is not loaded counts as not shown.
bool LobbyScene::IsFullScreenPopupShown() const {
  const auto shown = [](const auto& slot) {
    const auto* panel = slot.Get();
    return panel != nullptr && panel->IsShow();
  };
  return shown(_levelUpPopup) || shown(_shopPopup) || shown(_dnaPopup) || shown(_growthFundPopup) ||
         shown(_attendancePopup) || shown(_patrolPopup) || shown(_inventoryPopup) || shown(_itemPopup);
}

Engine::Routine LobbyScene::ShowContentUnlockPopup() {
  while (IsFullScreenPopupShown()) co_await Engine::Wait::NextFrame();
  // Looked up after the wait, which may have lasted many frames.
  auto* network = Network();
  if (network == nullptr) co_return;
  auto& data = network->data();
  if (auto* menu = _mainMenu.Get()) menu->UpdateUnlock();

  if (data.stage().updateBestChapter()) {
    // Cleared before the checks below, so a new best chapter is announced at most once, and one
    // out of range is dropped without a popup.
    data.stage().SetUpdateBestChapter(false);
    const int32_t best = data.stage().bestChapter();
    const auto* info = data.stage().GetStageInfo(best);
    // Chapter 1 is open from the start, so announcements begin at 2; past the last chapter there
    // is nothing to announce.
    if (best >= 2 && best <= Table::Constraints::CHAPTER_MAX && info != nullptr) {
      if (auto* popup = LoadOnce(_chapterUnlockPopup, UI::ChapterUnlockPopup::PATH_NAME,
                                 UI::ChapterUnlockPopup::CANVAS)) {
        // Kept in shared memory because the popup holds the callback and may call it after this
        // routine has been destroyed with the lobby.
        auto waiting = std::make_shared<bool>(true);
        popup->Show(info, [waiting](bool) { *waiting = false; });
        while (*waiting) co_await Engine::Wait::NextFrame();
      }
    }
  }

  int32_t tutorial = 0;
  auto& unlocks = data.contentUnlock();
  // Goes by index and asks the size each time, since the loop body suspends while popups are open
  // and the list's entries are changed meanwhile.
  for (size_t i = 0; i < unlocks.unlockInfos().size(); ++i) {
    // A copy, because the entry is still needed after the wait and after SetUnlock has changed the
    // stored one.
    const Data::ContentUnlock::UnlockInfo info = unlocks.unlockInfos()[i];
    // The revival popup is the battle's.
    if (info.type == MenuType::popup_revival) continue;
    // No announcement of its own: the offer's popup is it. Its unlocked mark says nothing (the
    // offer's start time is what stops another start), so it is asked at every walk.
    if (info.type == MenuType::menu_need_package) {
      if (unlocks.IsUnlock(info.type)) AnnounceNeedPackageOffer();
      continue;
    }
    // `unlocked` marks what has been announced, while IsUnlock asks whether the condition holds
    // now. Only an entry that holds and is not yet marked goes further.
    if (info.unlocked || !unlocks.IsUnlock(info.type)) continue;
    auto* popup =
        LoadOnce(_contentUnlockPopup, UI::ContentUnlockPopup::PATH_NAME, UI::ContentUnlockPopup::CANVAS);
    if (popup == nullptr) break;
    if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, ANNOUNCE_SOUND);
    auto waiting = std::make_shared<bool>(true);
    popup->ShowUnlock(info, GetTarget(info.type), [waiting](bool) { *waiting = false; });
    // Marked as soon as the popup is up, not when it closes, so a walk cut short by leaving the
    // lobby does not announce it twice.
    unlocks.SetUnlock(info.type, true);
    // An index of 0 or less means no tutorial belongs to this unlock.
    const bool plays = info.tutorialIdx > 0 && TutorialConditionHolds(info.tutorialIdx);
    while (*waiting) co_await Engine::Wait::NextFrame();
    if (plays) {
      // One tutorial per walk: the loop ends here and CompleteTutorial starts the next walk, which
      // skips the entries already marked.
      tutorial = info.tutorialIdx;
      break;
    }
  }
  // The rest of the list waits for the tutorial's end.
  if (tutorial > 0 && _tutorialManager) _tutorialManager->Start(tutorial);
  // A tutorial that ended while this walk ran (one with no steps ends inside Start) asks for
  // another walk.
  if (std::exchange(_announceAgain, false))
    _announcing = StartCoroutine(ShowContentUnlockPopup(), Engine::RoutineSegment::RealtimeUpdate);
}

// Starts the timed events that are unlocked but not yet running: attendance, then the seven-day
// mission, then the need-package offer. They run one after another, each waiting for its answer,
// and the main popup's menu is redrawn at the end.
Engine::Routine LobbyScene::UpdateAttendanceEvent() {
  auto* network = Network();
  if (network == nullptr) co_return;
  auto& data = network->data();
  // Both unlocks are read before the first wait, so they stand for the whole routine; the
  // need-package unlock is asked only when its turn comes.
  const bool attendance = data.contentUnlock().IsUnlock(MenuType::menu_attendance);
  const bool mission = data.contentUnlock().IsUnlock(MenuType::menu_seven_mission);
  // Whatever the answers, the routine goes on with what the data then holds.
  const auto start = [](Network::EventCategory category) -> Engine::Routine {
    auto waiting = std::make_shared<bool>(true);
    UI::Loading::Show();
    Network::NetworkManager::RequestStartEvent(category, [waiting](bool) {
      UI::Loading::Hide();
      *waiting = false;
    });
    while (*waiting) co_await Engine::Wait::NextFrame();
  };
  if (attendance) {
    if (data.attendance().attendanceStartDate() == Data::NEVER)
      co_await Engine::Wait::For(StartCoroutine(start(Network::EventCategory::SevenDayAttendance),
                                                Engine::RoutineSegment::RealtimeUpdate));
    // A whole day since the last claim: a day claimed 23 h ago waits.
    const auto since = network->GetCurrentTime() - data.attendance().lastAttendTime();
    // The start date is read again, because the request above may have failed and left it unset.
    // Whole days are rounded down: 23 hours give 0 and no popup, 24 hours give 1 and the popup
    // opens.
    if (data.attendance().attendanceStartDate() != Data::NEVER &&
        std::chrono::floor<std::chrono::days>(since).count() > 0) {
      ShowAttendancePopup();
      UpdateNotify(NotifyType::Attendance);
    }
  }
  if (mission && data.sevenDayMission().missionStartDate() == Data::NEVER)
    co_await Engine::Wait::For(StartCoroutine(start(Network::EventCategory::SevenDayMission),
                                              Engine::RoutineSegment::RealtimeUpdate));
  // This state is also changed by the announcement routine running alongside;
  // StartNeedPackageOffer checks it again and returns if an offer is already being asked for.
  if (data.contentUnlock().IsUnlock(MenuType::menu_need_package) && NeedPackageNotYetOffered())
    co_await Engine::Wait::For(
        StartCoroutine(StartNeedPackageOffer(), Engine::RoutineSegment::RealtimeUpdate));
  if (auto* main = _mainPopup.Get()) main->UpdateUnlockMenuInfo();
}

// True only for a package that exists, was not bought and has no start time yet. The pointer cast
// gives null for a missing item or one of another kind, which counts as no.
bool LobbyScene::NeedPackageNotYetOffered() const {
  auto* network = Network();
  if (network == nullptr) return false;
  const auto* package = dynamic_cast<const Data::Shop::PackageItemInfo*>(
      network->data().shop().GetItemInfo(ShopCategoryType::NeedPackage, Constants::NEED_PACKAGE_IDX));
  return package != nullptr && package->purchaseCount == 0 && package->startLimitTime == Data::NEVER;
}

Engine::Routine LobbyScene::StartNeedPackageOffer() {
  // One request per visit: any state but None means it was already sent, by this routine's caller
  // or by the other one. A failure is not retried until the lobby is built anew.
  if (_needPackageOffer != OfferStart::None || !NeedPackageNotYetOffered()) co_return;
  _needPackageOffer = OfferStart::Asking;
  auto waiting = std::make_shared<bool>(true);
  UI::Loading::Show();
  Engine::Ref<LobbyScene> self(this);
  Network::NetworkManager::RequestUnlockShopItem(
      ShopCategoryType::NeedPackage, Constants::NEED_PACKAGE_IDX, [self, waiting](bool success) {
        UI::Loading::Hide();
        *waiting = false;
        auto* lobby = self.Get();
        if (lobby == nullptr) return;
        // Stored before the announcement below, which acts on this state: it has to find Started
        // there to show the popup.
        lobby->_needPackageOffer = success ? OfferStart::Started : OfferStart::Failed;
        // The walk may have asked while the request was out and left its wish in this flag. It is
        // taken and cleared in one step, so the popup is not shown for it again.
        if (success && std::exchange(lobby->_announceNeedPackage, false)) lobby->AnnounceNeedPackageOffer();
      });
  while (*waiting) co_await Engine::Wait::NextFrame();
}

// Shows the offer once per visit, whichever routine gets there first. If the event routine started
// it, the walk finds Started and shows it; if the walk comes during Asking, it leaves a flag and
// the answer shows it.
void LobbyScene::AnnounceNeedPackageOffer() {
  switch (_needPackageOffer) {
    case OfferStart::None:
      if (!NeedPackageNotYetOffered()) return;
      // The answer shows the popup.
      _announceNeedPackage = true;
      StartCoroutine(StartNeedPackageOffer(), Engine::RoutineSegment::RealtimeUpdate);
      return;
    case OfferStart::Asking:
      _announceNeedPackage = true;
      return;
    case OfferStart::Started:
      // Started this visit (by the event start, maybe): shown once.
      _needPackageOffer = OfferStart::Announced;
      ShowNeedPackagePopup();
      if (auto* main = _mainPopup.Get()) main->UpdateUnlockMenuInfo();
      return;
    case OfferStart::Announced:
    case OfferStart::Failed:
      return;
  }
}

void LobbyScene::ShowNeedPackagePopup() {
  auto* network = Network();
  if (network == nullptr) return;
  const bool fresh = !_needPackagePopup;
  auto* popup = LoadOnce(_needPackagePopup, UI::NeedPackagePopup::PATH_NAME, UI::NeedPackagePopup::CANVAS);
  if (popup == nullptr) return;
  if (fresh) {
    popup->Hide();
    popup->Initialize(&network->data().shop(), _shopManager.get());
  }
  popup->Show();
}

// Needs no player data, so unlike its neighbours it does not ask for the network manager.
void LobbyScene::ShowHelpPopup() {
  const bool fresh = !_helpPopup;
  auto* popup = LoadOnce(_helpPopup, UI::HelpPopup::PATH_NAME, UI::HelpPopup::CANVAS);
  if (popup == nullptr) return;
  if (fresh) popup->Initialize();
  popup->Show();
}

void LobbyScene::ShowAttendancePopup() {
  auto* network = Network();
  if (network == nullptr) return;
  const bool fresh = !_attendancePopup;
  auto* popup = LoadOnce(_attendancePopup, UI::AttendancePopup::PATH_NAME, UI::AttendancePopup::CANVAS);
  if (popup == nullptr) return;
  if (fresh) {
    popup->Initialize(&network->data().attendance());
    popup->SetManager(this);
  }
  popup->Show();
}

// After the claim, the badge and the main popup's menu are refreshed along with the rewards.
void LobbyScene::ReceiveAttendnaceReward(const std::vector<Data::Reward>& rewards) {
  ReceiveReward(rewards);
  UpdateNotify(NotifyType::Attendance);
  if (auto* main = _mainPopup.Get()) main->UpdateUnlockMenuInfo();
}

// Whether a tutorial may start now. One that is unknown or already cleared may not, nor one with a
// condition other than the three below.
bool LobbyScene::TutorialConditionHolds(int32_t idx) const {
  auto* network = Network();
  if (network == nullptr) return false;
  auto& data = network->data();
  const auto* info = data.tutorial().GetTutorialInfo(idx);
  if (info == nullptr || info->clear) return false;
  switch (info->type) {
    case TutorialStartCondition::RewardItem:
      return !data.item().ownedItems().empty();
    // Either value is enough. With a first value of 2 and a second of 180, a best chapter of 1
    // still passes if the best play time is 200. A second value of 0 switches the time condition
    // off; without that check any time would pass.
    case TutorialStartCondition::StageClear:
      return data.stage().bestChapter() >= info->firstValue ||
             (info->secondValue > 0 && data.user().bestPlayTime() >= info->secondValue);
    case TutorialStartCondition::LevelUp:
      return data.user().level() >= info->firstValue;
    default:
      return false;
  }
}

// The button that belongs to an unlocked menu, for the unlock popup to point at. Null when the
// type has no button in the lobby or its screen did not load, and it is passed on to the popup as
// null.
Gui::RectTransform* LobbyScene::GetTarget(MenuType type) const {
  const auto* main = _mainPopup.Get();
  const auto* menu = _mainMenu.Get();
  switch (type) {
    // Both patrol unlocks lead to the same button, as fast patrol is part of the patrol popup.
    case MenuType::menu_patrol:
    case MenuType::menu_fast_patrol:
      return main != nullptr ? main->GetTarget(UI::MainButtonType::Patrol) : nullptr;
    case MenuType::menu_attendance:
      return main != nullptr ? main->GetTarget(UI::MainButtonType::AttendanceEvent) : nullptr;
    case MenuType::menu_need_package:
      return main != nullptr ? main->GetTarget(UI::MainButtonType::NeedPackage) : nullptr;
    case MenuType::menu_monthly_package:
      return main != nullptr ? main->GetTarget(UI::MainButtonType::MonthlyPackage) : nullptr;
    case MenuType::menu_periodic_shop:
      return main != nullptr ? main->GetTarget(UI::MainButtonType::PeriodicShop) : nullptr;
    case MenuType::first_reward:
      return main != nullptr ? main->GetTarget(UI::MainButtonType::FirstReward) : nullptr;
    case MenuType::growth_fund:
      return main != nullptr ? main->GetTarget(UI::MainButtonType::GrowthFund) : nullptr;
    case MenuType::menu_gold_mine:
      return main != nullptr ? main->GetTarget(UI::MainButtonType::GoldMine) : nullptr;
    case MenuType::menu_dna:
      return menu != nullptr ? menu->GetTarget(UI::MainMenu::Type::Evolution) : nullptr;
    case MenuType::menu_shop:
      return menu != nullptr ? menu->GetTarget(UI::MainMenu::Type::Shop) : nullptr;
    case MenuType::menu_item:
      return menu != nullptr ? menu->GetTarget(UI::MainMenu::Type::Item) : nullptr;
    case MenuType::menu_challenge:
      return menu != nullptr ? menu->GetTarget(UI::MainMenu::Type::Challenge) : nullptr;
    default:
      return nullptr;
  }
}

// Sends the clear request when the tutorial begins. An unknown index or one already cleared sends
// nothing, so a repeated start costs no second request.
void LobbyScene::StartTutorial(int32_t idx) {
  auto* network = Network();
  const auto* info = network != nullptr ? network->data().tutorial().GetTutorialInfo(idx) : nullptr;
  // Cleared as soon as it starts.
  if (info != nullptr && !info->clear) Network::NetworkManager::RequestClearTutorial(idx);
}

void LobbyScene::CompleteTutorial(int32_t idx) {
  (void)idx;
  // The announcements held back by the tutorial; one walk at a time, as they share their popups.
  if (_announcing.IsRunning()) {
    // The running walk reads this at its very end and starts the next one itself, storing the new
    // handle in `_announcing`.
    _announceAgain = true;
    return;
  }
  _announcing = StartCoroutine(ShowContentUnlockPopup(), Engine::RoutineSegment::RealtimeUpdate);
}

}  // namespace Ostrelvane
