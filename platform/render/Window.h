#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/render/EventTranslator.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Render {

// The game's one SDL window and its 2D renderer (hardware accelerated when the system offers it,
// else SDL's software renderer; vsync off). Opening it starts SDL's video, events and game
// controller parts; closing it stops them. Main thread only.
class Window {
 public:
  struct Options {
    int32_t width = 1280;
    int32_t height = 720;
    std::string title;
    std::string videoDriver;  // empty: SDL's choice (the SDL_VIDEODRIVER environment variable)
  };

  // Null, with the reason in error, when no window can be opened (no display, no renderer).
  [[nodiscard]] static std::unique_ptr<Window> Open(const Options& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;  // owns the SDL window
  Window& operator=(const Window&) = delete;

  [[nodiscard]] SDL_Window* SdlWindow() const noexcept { return _window; }
  [[nodiscard]] SDL_Renderer* SdlRenderer() const noexcept { return _renderer; }
  // Drawable size in pixels.
  [[nodiscard]] Engine::Vector2 Size() const;
  [[nodiscard]] const std::string& RendererName() const noexcept { return _rendererName; }

  // Moves every waiting SDL event into Engine::RawInput (see EventTranslator).
  void PumpEvents();

 private:
  Window() = default;

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::string _rendererName;
  EventTranslator _events;
};

}  // namespace Render
