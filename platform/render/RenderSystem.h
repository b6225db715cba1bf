#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/RenderSettings.h"

namespace Engine {
class Runtime;
}

namespace Render {

class Renderer;
class Window;

// The rendering part of the platform, installed once by the app (or a test) on a runtime. It loads
// that runtime's sprite list and sorting layers, the font, opens the window unless headless,
// installs its renderer as the runtime's, and registers its frame hooks:
//  - LateUpdate, VISIBILITY_ORDER: the visibility pass (Drawable::UpdateVisibility), headless too;
//    camera rigs and followers run their LateUpdate hooks at lower orders, before it;
//  - Render, DRAW_WORLD_ORDER: clear and draw the world;
//  - Render, PRESENT_ORDER: draw the UI list, screenshots, present, then pump window events into
//    Engine::RawInput for the next frame. The UI submits its draw calls between the two orders
//    (or any time earlier in the frame).
// Destroying it removes the hooks and closes the window; the runtime must still exist then or be
// gone already, never replaced by another.
class RenderSystem {
 public:
  static constexpr int32_t VISIBILITY_ORDER = 1000;
  static constexpr int32_t DRAW_WORLD_ORDER = 0;
  static constexpr int32_t PRESENT_ORDER = 1000;

  explicit RenderSystem(RenderSettings settings);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;  // owns the window and the hooks
  RenderSystem& operator=(const RenderSystem&) = delete;

  // False, with Error(), when the window cannot be opened (nothing is then installed). A missing
  // sprite list or font is logged and leaves placeholders and estimated text sizes; it does not
  // fail the install.
  [[nodiscard]] bool Install(Engine::Runtime& runtime);
  [[nodiscard]] const std::string& Error() const noexcept { return _error; }
  [[nodiscard]] bool IsHeadless() const noexcept { return _window == nullptr; }
  [[nodiscard]] const RenderSettings& Settings() const noexcept { return _settings; }
  // Null until installed.
  [[nodiscard]] Renderer* GetRenderer() noexcept { return _renderer.get(); }
  [[nodiscard]] Window* GetWindow() noexcept { return _window.get(); }

 private:
  void Uninstall();

  RenderSettings _settings;
  std::string _error;
  std::unique_ptr<Window> _window;
  std::unique_ptr<Renderer> _renderer;
  Engine::Runtime* _runtime = nullptr;
  int32_t _hooks[3] = {0, 0, 0};
};

}  // namespace Render
