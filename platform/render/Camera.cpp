/*
 * Converts between world units and screen pixels for an orthographic view, and keeps the list of
 * enabled cameras from which Main picks. World y grows upward and screen y downward, so the
 * conversions flip it. OnEnable remembers the list it joined, and OnDisable and the destructor
 * leave that same one.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

namespace Render {

// One list per runtime: a world looks through its own cameras only.
struct Camera::Enabled {
  std::vector<Camera*> cameras;
};

namespace {
std::vector<Camera*>& EnabledCameras() {
  return Engine::RuntimeService<Camera::Enabled>::GetOrDetached().cameras;
}
}  // namespace

Camera::~Camera() {
  if (_list != nullptr) std::erase(_list->cameras, this);
}

void Camera::OnEnable() {
  _list = &Engine::RuntimeService<Enabled>::GetOrDetached();
  // Enabling twice must not enter the camera twice.
  if (std::find(_list->cameras.begin(), _list->cameras.end(), this) == _list->cameras.end())
    _list->cameras.push_back(this);
}

void Camera::OnDisable() {
  if (_list != nullptr) std::erase(_list->cameras, this);
  // Keeps the destructor from searching the list again.
  _list = nullptr;
}

const std::vector<Camera*>& Camera::AllEnabled() noexcept {
  return EnabledCameras();
}

Camera* Camera::Main() {
  // A tagged camera wins over the others; within each pass the one enabled first does.
  for (Camera* c : EnabledCameras())
    if (c->GetGameObject().CompareTag(MAIN_TAG) && !c->IsDestroying()) return c;
  for (Camera* c : EnabledCameras())
    if (!c->IsDestroying()) return c;
  return nullptr;
}

Engine::Vector2 Camera::Position() const {
  return GetTransform().Position();
}

float Camera::PixelsPerUnit(Engine::Vector2 screenSize) const noexcept {
  // _orthographicSize is half the view's height: 5 on a screen 1080 high gives 1080 / 10 = 108.
  return std::max(screenSize.y, 1.0f) / (2 * _orthographicSize);
}

Engine::Rect Camera::ViewRect(Engine::Vector2 screenSize) const {
  float halfH = _orthographicSize;
  float halfW = halfH * std::max(screenSize.x, 1.0f) / std::max(screenSize.y, 1.0f);
  Engine::Vector2 c = Position();
  return {c.x - halfW, c.y - halfH, halfW * 2, halfH * 2};
}

Engine::Rect Camera::ViewRect() const {
  return ViewRect(Renderer::Get().ScreenSize());
}

Engine::Vector2 Camera::WorldToScreenPoint(Engine::Vector3 world) const {
  return WorldToScreenPoint(world, Renderer::Get().ScreenSize());
}

Engine::Vector2 Camera::WorldToScreenPoint(Engine::Vector3 world, Engine::Vector2 screen) const {
  float ppu = PixelsPerUnit(screen);
  Engine::Vector2 c = Position();
  // At 108 pixels per unit on 1920 x 1080, a point one unit right of and above the centre lands at
  // (1068, 432).
  return {(world.x - c.x) * ppu + screen.x * 0.5f, screen.y * 0.5f - (world.y - c.y) * ppu};
}

Engine::Vector3 Camera::ScreenToWorldPoint(Engine::Vector2 p) const {
  Engine::Vector2 screen = Renderer::Get().ScreenSize();
  float ppu = PixelsPerUnit(screen);
  Engine::Vector2 c = Position();
  // The inverse of WorldToScreenPoint, with z set to 0.
  return {(p.x - screen.x * 0.5f) / ppu + c.x, (screen.y * 0.5f - p.y) / ppu + c.y, 0};
}

}  // namespace Render
