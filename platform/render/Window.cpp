/*
 * Opens the SDL window with its renderer, feeds its events to the translator and shuts everything
 * down again. Open builds the object step by step, and the destructor copes with a half-built one,
 * so each failure path can simply return null.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Log.h"

namespace Render {
namespace {
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
  // Hints must be set before the video subsystem starts. Override priority lets this option win
  // over the environment variable.
  if (!options.videoDriver.empty())
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str(), SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
    error = std::string("SDL video cannot start: ") + SDL_GetError();
    return nullptr;
  }
  // From here on the destructor balances the successful init; the failure above returns before a
  // Window exists.
  std::unique_ptr<Window> w(new Window());
  w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (w->_window == nullptr) {
    error = std::string("the window cannot be opened: ") + SDL_GetError();
    return nullptr;
  }
  w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (w->_renderer == nullptr) {
    Engine::Log::Warning("Render", "no accelerated renderer ({}); using the software one", SDL_GetError());
    w->_renderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w->_renderer == nullptr) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->_renderer, &info);
  w->_rendererName = info.name != nullptr ? info.name : "?";
  // IMG_Init returns the formats it has ready, so the PNG bit is tested. Its absence is not fatal.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Engine::Log::Warning("Render", "PNG support is missing ({}); placeholders stand in", IMG_GetError());
  Engine::Log::Info("Render", "window {}x{} on the {} video driver, {} renderer", options.width,
                    options.height, SDL_GetCurrentVideoDriver(), w->_rendererName);
  return w;
}

Window::~Window() {
  // Controllers are closed while their subsystem still runs, and the renderer goes before its
  // window. Destroying the renderer also frees its textures, so a TextureCache using it must be
  // destroyed earlier.
  _events.CloseControllers();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  IMG_Quit();
  SDL_QuitSubSystem(SUBSYSTEMS);
}

Engine::Vector2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    int w = 0, h = 0;
    // Asked for each event, so a resize during the loop is picked up. This is the size in window
    // units, which can differ from the renderer's pixel size returned by Size.
    SDL_GetWindowSize(_window, &w, &h);
    _events.Translate(e, {static_cast<float>(w), static_cast<float>(h)});
  }
}

}  // namespace Render
