/*
 * Keeps the screen's size, safe area and orientation in one State per runtime, with a detached
 * State used while there is no runtime. The getters and setters all go through S(), so they act on
 * whichever runtime is current at the call. Sync copies the renderer's size in only while
 * following is on.
 */
#include "platform/ui/Screen.h"

#include <cmath>

#include "platform/engine/RuntimeService.h"
#include "platform/render/Renderer.h"

namespace Gui {
namespace {
// A runtime's screen starts as the one set while no runtime existed.
struct State {
  Engine::Vector2 size{1280, 720};
  bool hasSafeArea = false;
  Engine::Rect safeArea;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool followRenderer = true;
  State() = default;
  explicit State(Engine::Runtime&) : State(Engine::RuntimeService<State>::Detached()) {}
};
State& S() noexcept {
  return Engine::RuntimeService<State>::GetOrDetached();
}
}  // namespace

Engine::Vector2 Screen::Size() noexcept {
  return S().size;
}
int32_t Screen::Width() noexcept {
  return static_cast<int32_t>(std::lround(S().size.x));
}
int32_t Screen::Height() noexcept {
  return static_cast<int32_t>(std::lround(S().size.y));
}
Engine::Rect Screen::SafeArea() noexcept {
  // Without a set area the result is built from the current size, so it follows later size
  // changes; a set area stays as given.
  if (S().hasSafeArea) return S().safeArea;
  return {0, 0, S().size.x, S().size.y};
}
ScreenOrientation Screen::Orientation() noexcept {
  return S().orientation;
}
void Screen::SetSize(Engine::Vector2 size) noexcept {
  S().size = size;
  S().followRenderer = false;
}
void Screen::SetSafeArea(Engine::Rect area) noexcept {
  S().safeArea = area;
  S().hasSafeArea = true;
}
void Screen::ClearSafeArea() noexcept {
  S().hasSafeArea = false;
}
void Screen::SetOrientation(ScreenOrientation o) noexcept {
  S().orientation = o;
}
void Screen::FollowRenderer(bool follow) noexcept {
  // Turning this on leaves the old size in place until the next Sync.
  S().followRenderer = follow;
}
void Screen::Sync() {
  if (S().followRenderer) S().size = Render::Renderer::Get().ScreenSize();
}
void Screen::Reset() noexcept {
  S() = State{};
}

}  // namespace Gui
