/*
 * Builds the settings of one run in layers: the struct's defaults, then the config asset, then the
 * command line. ParseSettings reads the arguments into locals, points Engine::Assets at the chosen
 * folder so that ApplyConfig can load config/app from there, and lays the parsed options over the
 * result last. ApplyConfig also hands the layer names to the engine, so it changes state outside
 * the settings it is given.
 */
#include "app/AppSettings.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "app/Components.h"
#include "platform/engine/Assets.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"

namespace Ostrelvane::App {
namespace fs = std::filesystem;

namespace {

// The languages the game has texts for, as a device would name them.
constexpr std::array<std::string_view, 4> LANGUAGE_CODES = {"ko-KR", "en-US", "ja-JP", "zh-TW"};

// The separator is empty before the first code, so the result is "ko-KR, en-US, ja-JP, zh-TW". The
// help and the error text of --language both use it.
std::string LanguageList() {
  std::string list;
  for (auto code : LANGUAGE_CODES) list += (list.empty() ? "" : ", ") + std::string(code);
  return list;
}

}  // namespace

fs::path DefaultDataDir(const std::string& folderName) {
  // A variable that is set but empty counts as unset; it would otherwise give a path relative to
  // the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return fs::path(xdg) / folderName;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return fs::path(home) / ".local" / "share" / folderName;
  return fs::current_path() / folderName;
}

std::optional<std::string> ParseSettings(int argc, char** argv, AppSettings& out) {
  CLI::App cli{"Ostrelvane: a 2D action game"};
  // Kept apart from out because ApplyConfig runs after the parse and would overwrite a data folder
  // or window size stored there early.
  std::string assets, data, pack;
  int64_t frames = -1;
  uint64_t seed = 0;
  bool headless = false;
  std::string screenshot, scene, script, language, battleHash;
  cli.add_option("--assets", assets, "folder of the authored assets");
  cli.add_option("--data-dir", data, "folder for save files, the backend database and logs");
  cli.add_option("--pack", pack, "the packed table database (default: this build's)");
  cli.add_flag("--headless", headless, "run without a window");
  cli.add_option("--frames", frames, "stop after this many frames");
  cli.add_option("--screenshot", screenshot, "write a PNG of the last frame");
  cli.add_option("--scene", scene, "development mode: start in this scene")
      ->check(CLI::IsMember({"Lobby", "Game"}));
  cli.add_option("--script", script, "play this scenario script and exit 0 when every step holds");
  cli.add_option("--battle-hash", battleHash, "write a digest of the battle state for each battle second");
  cli.add_option("--language", language, "the system language: " + LanguageList())
      ->check(CLI::Validator(
          [](const std::string& code) {
            // A CLI11 validator accepts a value by returning an empty string and rejects it with
            // any other text.
            const auto& codes = LANGUAGE_CODES;
            if (std::find(codes.begin(), codes.end(), code) != codes.end()) return std::string();
            return "unknown language '" + code + "'; the codes are " + LanguageList();
          },
          "CODE"));
  // Zero lies outside both ranges below, so it can stand for an option that was not given.
  int32_t width = 0, height = 0;
  cli.add_option("--width", width, "window width in pixels (default: the config asset's)")
      ->check(CLI::Range(320, 7680));
  cli.add_option("--height", height, "window height in pixels (default: the config asset's)")
      ->check(CLI::Range(240, 4320));
  int32_t drawEvery = 1;
  cli.add_option("--draw-every", drawEvery,
                 "in a window, draw one frame in this many and each one a screenshot is taken of")
      ->check(CLI::Range(1, 3600));
  auto* seedOpt = cli.add_option("--seed", seed, "seed of the random generator");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 raises --help as a ParseError with exit code 0. The prefix tells the help text from an
    // error, since both leave through the same return value.
    if (e.get_exit_code() == 0) return std::string("help:") + cli.help();
    return std::string(e.what());
  }

  if (!assets.empty())
    out.assetsDir = assets;
  else if (const char* env = std::getenv("OSTR_ASSETS"))
    out.assetsDir = env;
  else
    out.assetsDir = fs::current_path() / "assets";
  Engine::Assets::SetRoot(out.assetsDir);
  if (!ApplyConfig(out)) return "the config asset config/app.json is missing or malformed";
  if (!data.empty()) out.dataDir = data;
  out.pack = !pack.empty() ? fs::path(pack) : fs::path(OSTR_DEFAULT_PACK);
  out.headless = headless;
  out.frames = frames;
  out.screenshot = screenshot;
  out.scene = scene;
  out.script = script;
  out.battleHash = battleHash;
  out.language = language;
  // With a config width of 1920, a run without --width keeps 1920 and one with --width 800 gets
  // 800.
  if (width > 0) out.width = width;
  if (height > 0) out.height = height;
  out.drawEvery = drawEvery;
  // The count tells "--seed 0" from no seed at all, as the value is 0 in both cases.
  out.seedGiven = seedOpt->count() > 0;
  out.seed = seed;
  return std::nullopt;
}

bool ApplyConfig(AppSettings& s) {
  auto config = Engine::Assets::LoadJson("config/app");
  if (!config || !config->is_object()) return false;
  const auto& c = *config;
  // This replaces dataDir whatever it held, which is why --data-dir is applied after this method.
  s.dataDir = DefaultDataDir(c.value("dataFolderName", std::string("ostrelvane")));
  // The present value is the fallback, so a key the asset leaves out changes nothing.
  s.logFile = c.value("logFile", s.logFile);
  s.frameRate = c.value("frameRate", s.frameRate);
  s.applicationVersion = c.value("applicationVersion", s.applicationVersion);
  if (auto w = c.find("window"); w != c.end() && w->is_object()) {
    s.width = w->value("width", s.width);
    s.height = w->value("height", s.height);
    s.title = w->value("title", s.title);
  }
  if (auto layers = c.find("layers"); layers != c.end()) ApplyLayerNames(*layers);
  return true;
}

}  // namespace Ostrelvane::App
