/*
 * Brings the render system up in a runtime and takes it down again. Install opens the window
 * unless headless, loads the layers, sprite list and font, then adds three hooks that drive each
 * frame: visibility in LateUpdate, then drawing and presenting in Render. The renderer is built on
 * the window, so it is made after it and destroyed before it.
 */
#include "platform/render/RenderSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteList.h"
#include "platform/render/Window.h"

namespace Render {

RenderSystem::RenderSystem(RenderSettings settings) : _settings(std::move(settings)) {}

RenderSystem::~RenderSystem() {
  Uninstall();
}

bool RenderSystem::Install(Engine::Runtime& runtime) {
  if (_runtime != nullptr) {
    _error = "the render system is installed already";
    return false;
  }
  if (!_settings.headless) {
    Window::Options o{_settings.width, _settings.height, _settings.title, _settings.videoDriver};
    _window = Window::Open(o, _error);
    if (_window == nullptr) {
      Engine::Log::Error("Render", "{}", _error);
      // _runtime is still null here, so Install may be called again after a failed window.
      return false;
    }
  }
  _error.clear();
  Engine::Runtime::Scope in(runtime);  // what follows is that world's
  SortingLayers::Set(_settings.sortingLayers);
  (void)SpriteList::Get().Load(_settings.assetsDir /
                               "sprites.json");  // logged; placeholders derive from names
  _renderer = std::make_unique<Renderer>(_window.get(), _settings);
  (void)_renderer->GetFont().Open(_settings.fontPath, _settings.fontIndex);  // logged; sizes are estimated
  Renderer::SetInstalled(runtime, _renderer.get());

  _runtime = &runtime;
  // The hooks capture these raw pointers, so they must not run once Uninstall has reset the
  // owners. w is null when headless, hence the test before PumpEvents.
  Renderer* r = _renderer.get();
  Window* w = _window.get();
  _hooks[0] = runtime.AddHook(Engine::FramePhase::LateUpdate, VISIBILITY_ORDER,
                              [r] { Drawable::UpdateVisibility(r->ScreenSize()); });
  _hooks[1] = runtime.AddHook(Engine::FramePhase::Render, DRAW_WORLD_ORDER, [r] { r->BeginFrame(); });
  _hooks[2] = runtime.AddHook(Engine::FramePhase::Render, PRESENT_ORDER, [r, w] {
    r->EndFrame();
    if (w != nullptr) w->PumpEvents();
  });
  return true;
}

// May be called twice, as the destructor does after an explicit call: with _runtime null no hook
// is touched and the resets do nothing.
void RenderSystem::Uninstall() {
  if (_runtime != nullptr && Engine::Runtime::Current() == _runtime)
    for (int32_t id : _hooks) _runtime->RemoveHook(id);
  _runtime = nullptr;
  _renderer.reset();  // its textures go before the window's renderer
  _window.reset();
}

}  // namespace Render
