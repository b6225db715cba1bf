#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Ostrelvane::App {

// Settings of one run: the config asset's values, overridden by the command line.
struct AppSettings {
  std::filesystem::path assetsDir;
  std::filesystem::path dataDir;
  std::filesystem::path pack;  // the packed table database
  bool headless = false;
  int64_t frames = -1;  // stop after this many frames; -1 runs until quit
  std::string screenshot;
  uint64_t seed = 0;
  bool seedGiven = false;
  int32_t width = 1280, height = 720;
  std::string title = "Ostrelvane";
  int32_t frameRate = 60;
  int32_t drawEvery = 1;             // a window draws one frame in this many (and each one shot)
  std::string scene;                 // development mode: start in "Lobby" or "Game" instead of the title
  std::string script;                // a scenario script to play
  std::filesystem::path battleHash;  // each battle second's state digest goes to this file
  std::string applicationVersion = "1.0.0";
  std::string language;  // the system language of the run ("ko-KR", "en-US", ...); else the locale's
  std::string logFile = "ostrelvane.log";
};

// Parses the command line over the config asset; an error text on bad input.
std::optional<std::string> ParseSettings(int argc, char** argv, AppSettings& out);
// The user's data folder: $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, else ./<name>.
std::filesystem::path DefaultDataDir(const std::string& folderName);
// Applies the config asset (layers, window, ...) to the settings and the engine.
bool ApplyConfig(AppSettings& settings);

}  // namespace Ostrelvane::App
