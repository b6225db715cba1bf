#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Render {

// Settings of the render system; the defaults serve a test run. Read from assets/config/render.json
// by the app, which then applies its command line (--headless and the like).
struct RenderSettings {
  bool headless = false;
  int32_t width = 1280;
  int32_t height = 720;
  std::string title = "Game";
  // One font for every language the game shows; a .ttc needs the face index.
  std::filesystem::path fontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  int32_t fontIndex = 0;
  std::filesystem::path assetsDir = "assets";  // sprites.json and sprites/ live here
  std::filesystem::path artIndex;              // the packed art's art.json; empty: none
  std::vector<std::string> sortingLayers{"Default"};
  bool sortByY = false;          // lower y drawn in front within one order
  int32_t textureBudgetMB = 96;  // cached sprite and text textures
  std::string videoDriver;       // SDL video driver; empty: SDL's own choice
  // A window draws one frame in this many, and every frame a screenshot is asked of; the frames
  // between still run, undrawn (a script's run, which no one watches frame by frame).
  int32_t drawEvery = 1;
  // What a frame without a camera shows (a scene's first frame, before its controllers start).
  Engine::Color background = Engine::Color::Black();

  // Overrides the fields the file names; unknown keys are logged and left alone. On an unreadable
  // or malformed file nothing changes and the reason is returned.
  std::optional<std::string> Load(const std::filesystem::path& path);
};

}  // namespace Render
