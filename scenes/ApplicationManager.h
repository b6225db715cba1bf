#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/SceneManager.h"
#include "network/client/NetworkManager.h"

namespace Services {
class DeviceServices;
class GamesService;
}  // namespace Services

namespace Ostrelvane {

// What the process start-up needs from the app's settings; set before the first Initialize.
struct ApplicationOptions {
  std::filesystem::path pack;     // the packed table database, loaded when not yet loaded
  std::filesystem::path dataDir;  // the local files
  std::string applicationVersion = "1.0.0";
  Network::NetworkOptions network;
  Services::DeviceServices* device = nullptr;      // reachability, pages, device id
  Services::GamesService* gamesService = nullptr;  // the games-service sign-in
};

// The once-only start-up of the process (of each world: tests make several), run from main before
// the first scene loads.
class ApplicationManager {
 public:
  static constexpr int32_t TARGET_FRAME_RATE = 60;
  static constexpr int32_t SLEEP_NEVER = -1;

  // The current world's options (with no world, those every world made later starts with).
  static void SetOptions(ApplicationOptions options);
  [[nodiscard]] static const ApplicationOptions& Options();

  // Records the scene and starts up, in the development mode unless the scene is the title.
  static void Initialize(Scene scene);
  static void Initialize(bool simulation);
  // The network client and the local files bound to its data objects. A development run starts
  // them with the rest; a normal run only once the title has found the network, so that nothing
  // talks to the backend without one. Does nothing before the start-up or when repeated.
  static void StartNetwork();

  // The texts in the device's language (until the option file names one), for the UI and the
  // data model. Harmless when repeated.
  static void StartLocalization();
  // What the libraries below report for the screen (the busy indicator, error dialogs and
  // messages) is shown from here on, in the running world; the start-up does it. Harmless when
  // repeated.
  static void ShowReports();

  [[nodiscard]] static bool initialized();
  [[nodiscard]] static bool NetworkStarted();
  [[nodiscard]] static Scene StartScene();
  // What the start-up set for the platform loop.
  [[nodiscard]] static int32_t TargetFrameRate();
  [[nodiscard]] static int32_t VSyncCount();
  [[nodiscard]] static bool MultiTouchEnabled();
  [[nodiscard]] static int32_t SleepTimeout();
  // Set when the table pack could not be loaded: the start-up went on without design data.
  [[nodiscard]] static const std::optional<std::string>& TableError();
};

}  // namespace Ostrelvane
