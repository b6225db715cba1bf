/*
 * Starts the application once per runtime and keeps the settings that the start-up chose.
 * SetOptions comes first, because Initialize reads the pack path and device from the stored
 * options and StartNetwork the data directory. Initialize loads the table pack, starts
 * localization, tables and scenes, and connects the popups; StartNetwork then brings up the
 * network and the local files. The order matters, since StartNetwork returns without doing
 * anything until Initialize has run.
 */
#include "scenes/ApplicationManager.h"

#include <utility>

#include "core/Advertisement.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "core/TableManager.h"
#include "data/Texts.h"
#include "network/client/NetworkReports.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/services/DeviceServices.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Pack.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/Console.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Localize.h"
#include "ui/framework/MessagePopup.h"

namespace Ostrelvane {

namespace {

constexpr const char* LOG = "app";

struct State {
  bool initialized = false;
  bool simulation = false;
  bool networkStarted = false;
  Scene startScene = Scene::Title;
  int32_t targetFrameRate = 0;
  int32_t vSyncCount = 1;
  bool multiTouch = true;
  int32_t sleepTimeout = 0;
  std::optional<std::string> tableError;
  bool reportsShown = false;
};

State& S() {
  return Engine::RuntimeService<State>::GetOrDetached();
}

// Each world's own; options given before any world exists start each world's.
struct Stored {
  Stored() = default;
  explicit Stored(Engine::Runtime&) : Stored(Engine::RuntimeService<Stored>::Detached()) {}
  ApplicationOptions options;
};

ApplicationOptions& StoredOptions() {
  return Engine::RuntimeService<Stored>::GetOrDetached().options;
}

}  // namespace

void ApplicationManager::SetOptions(ApplicationOptions options) {
  // The network manager answers reachability before the start-up runs.
  auto network = options.network;
  // The local network is a copy, so this default reaches the network manager but not the stored
  // options.
  if (network.device == nullptr) network.device = options.device;
  Network::NetworkManager::SetOptions(std::move(network));
  StoredOptions() = std::move(options);
}

const ApplicationOptions& ApplicationManager::Options() {
  return StoredOptions();
}

void ApplicationManager::Initialize(Scene scene) {
  // Set before the overload below, which hands it to the scene manager. Any scene but the title
  // starts in simulation mode.
  S().startScene = scene;
  Initialize(scene != Scene::Title);
}

void ApplicationManager::Initialize(bool simulation) {
  State& s = S();
  if (s.initialized) return;
  // Set before the steps run, so a nested call returns at once and StartNetwork below passes its
  // check.
  s.initialized = true;
  s.simulation = simulation;
  // These values are only recorded here and read through the getters.
  s.multiTouch = false;
  s.sleepTimeout = SLEEP_NEVER;
  s.targetFrameRate = TARGET_FRAME_RATE;
  s.vSyncCount = 0;

  auto& database = TableDb::Database::Default();
  // A database that is already loaded is kept. A refused pack does not stop the start-up: the
  // error is logged and stays readable through TableError.
  if (!database.IsLoaded()) {
    if (auto loaded = TableDb::Pack::LoadComplete(database, Options().pack); !loaded) {
      s.tableError = loaded.Error();
      Engine::Log::Error(LOG, "the table pack {} is refused: {}", Options().pack.string(), loaded.Error());
    }
  }
  StartLocalization();
  Table::TableManager::Instance()->Initialize();
  SceneManager::Instance()->Initialize(s.startScene);
  UI::Console::SetDevelopment(simulation);
  // Subscribed before StartNetwork, so failures during the network start already have a popup.
  ShowReports();
  Engine::Log::Info(LOG, "started in {}{}", SceneName(s.startScene), simulation ? ", development mode" : "");
  if (simulation) StartNetwork();
}

void ApplicationManager::StartNetwork() {
  State& s = S();
  if (!s.initialized || s.networkStarted) return;
  s.networkStarted = true;
  Network::NetworkManager::Instance()->Initialize(s.simulation);
  // The local files are bound to the data objects the network manager has just made.
  if (!Options().dataDir.empty()) IOProcessManager::Configure(Options().dataDir);
  IOProcessManager::Initialize();
  IOProcessManager::ReadDataAll();
}

void ApplicationManager::ShowReports() {
  State& s = S();
  if (s.reportsShown) return;
  // A second round of subscriptions would ask for each popup twice.
  s.reportsShown = true;
  const auto busy = [](bool on) { on ? UI::Loading::Show() : UI::Loading::Hide(); };
  Advertisement::Busy().Subscribe(busy);
  auto& network = Network::NetworkReports::Current();
  network.busy.Subscribe(busy);
  network.requestFailed.Subscribe([](const Network::RequestFailure& failure) {
    if (failure.view == Network::FailureView::Message)
      UI::MessagePopup::ShowMessage(failure.text);
    else
      UI::ButtonActionPopup::ShowErrorPopup(failure.text, nullptr);
  });
  network.accountError.Subscribe([](const Network::AccountError& error) {
    // The quits flag is copied, as the error is only a reference and the popup may answer later.
    // The runtime is looked up at that moment, since it may be gone.
    UI::ButtonActionPopup::ShowErrorPopup(error.text, [quits = error.quits](bool) {
      if (!quits) return;
      if (auto* runtime = Engine::Runtime::Current()) runtime->RequestQuit();
    });
  });
}

void ApplicationManager::StartLocalization() {
  // A language that is already set wins; otherwise the device's locale decides, if there is a
  // device.
  if (!Localization::IsSet() && Options().device != nullptr)
    Localization::SetSystemLanguage(Localization::SystemLanguageOfLocale(Options().device->SystemLanguage()));
  Localization::Initialize();
  UI::Localize::UseLocalization();
  Data::Texts::SetLookup(&Localization::Get);
}

bool ApplicationManager::initialized() {
  return S().initialized;
}
bool ApplicationManager::NetworkStarted() {
  return S().networkStarted;
}
Scene ApplicationManager::StartScene() {
  return S().startScene;
}
int32_t ApplicationManager::TargetFrameRate() {
  return S().targetFrameRate;
}
int32_t ApplicationManager::VSyncCount() {
  return S().vSyncCount;
}
bool ApplicationManager::MultiTouchEnabled() {
  return S().multiTouch;
}
int32_t ApplicationManager::SleepTimeout() {
  return S().sleepTimeout;
}
const std::optional<std::string>& ApplicationManager::TableError() {
  return S().tableError;
}

}  // namespace Ostrelvane
