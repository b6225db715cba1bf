/*
 * Takes screenshots of a running world and compares their colours. Shot asks the renderer for a
 * file, steps one frame to have it written and reads it back in the 32-bit layout that Pixel
 * unpacks, so surfaces of another format don't fit Pixel.
 */
#include "tests/battle/WorldShot.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/Renderer.h"

namespace BattleTest {

Engine::Color Pixel(SDL_Surface* s, Engine::Vector2 at) {
  const auto x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  // Pitch counts bytes, so a quarter of it is the row length in pixels: with pitch 5120, point (2,
  // 1) is index 1282. The point must lie inside the surface.
  const uint32_t p = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
  return {static_cast<float>((p >> 16) & 0xff) / 255.0f, static_cast<float>((p >> 8) & 0xff) / 255.0f,
          static_cast<float>(p & 0xff) / 255.0f, 1};
}

float Distance(Engine::Color a, Engine::Color b) {
  // Runs from 0 for equal colours to 3 for black against white; alpha is left out.
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

SDL_Surface* Shot(Engine::Driver& driver, const char* name) {
  const char* dir = std::getenv("OSTR_UI_SHOTS");
  if (dir == nullptr) dir = std::getenv("OSTR_RENDER_SHOTS");
  const std::filesystem::path path =
      (dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / name;
  bool written = false;
  Render::Renderer::Get().RequestScreenshot(path.string(),
                                            [&written](bool ok, const std::string&) { written = ok; });
  driver.Step();
  if (!written) return nullptr;
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (loaded == nullptr) return nullptr;
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return shot;
}

}  // namespace BattleTest
