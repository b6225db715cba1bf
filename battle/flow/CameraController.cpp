/*
 * Sizes, places, follows, shakes and zooms the battle's view by driving a camera rig, while the
 * main camera is found at Initialize and held by reference. The lens size in _orthographicSize is
 * the source for _screenSize, the half extents handed to other battle code, so a change of the
 * lens is followed by SetScreenSize. Following takes two steps: SetTarget stores the target, then
 * StartFollowing or PlaceOnTarget uses it. Shake and zoom each keep one routine, and a new request
 * stops the one before it.
 */
#include "battle/flow/CameraController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Renderer.h"

namespace Ostrelvane {

void CameraController::Initialize(float cameraSize) {
  _mainCamera = Render::Camera::Main();
  // The rig drives the main camera; the pixel-perfect snap has no counterpart in the renderer.
  if (Render::CameraRig* rig = _virtualCamera.Get()) rig->SetCamera(_mainCamera.Get());
  SetCameraSize(cameraSize);
}

void CameraController::Initialize(float cameraSize, Engine::Vector3 cameraOffset, bool isPixelPerfect) {
  // Stored before the shorter Initialize runs, because SetCameraSize reads the offset there.
  _cameraOffset = cameraOffset;
  _isPixelPerfect = isPixelPerfect;
  Initialize(cameraSize);
}

// Takes the game's camera size, not a lens size: 2 gives a lens size of 2 * 12.57334 = 25.14668.
// ZoomEffect takes the lens size itself.
void CameraController::SetCameraSize(float cameraSize) {
  _orthographicSize = cameraSize * INIT_CAMERA_SIZE;
  if (Render::CameraRig* rig = _virtualCamera.Get()) {
    rig->SetOrthographicSize(_orthographicSize);
    Engine::Transform& t = rig->GetTransform();
    t.SetPosition(t.Position() + _cameraOffset);
  }
  SetScreenSize();
}

void CameraController::SetScreenSize() {
  const Engine::Vector2 pixels = Render::Renderer::Get().ScreenSize();
  // A screen with no height counts as square, which avoids a division by zero. At 1920 x 1080 and
  // a lens size of 9, the half extents are 16 by 9.
  const float aspect = pixels.y > 0 ? pixels.x / pixels.y : 1.0f;
  _screenSize = {_orthographicSize * aspect, _orthographicSize};
}

void CameraController::EnableCamera(bool enable) {
  // The camera can be switched before Initialize has run, so it is looked up here when none is
  // held.
  if (!_mainCamera) _mainCamera = Render::Camera::Main();
  if (Render::Camera* camera = _mainCamera.Get()) camera->SetEnabled(enable);
}

void CameraController::SetTarget(Engine::GameObject* target) {
  // Null leaves the former target in place; StopFollowing is the way to let go of it.
  if (target != nullptr) _followTarget = target;
}

void CameraController::StartFollowing() {
  if (Render::CameraRig* rig = _virtualCamera.Get()) rig->SetFollowTarget(_followTarget.Get());
}

void CameraController::PlaceOnTarget() {
  Render::CameraRig* rig = _virtualCamera.Get();
  Render::Camera* camera = _mainCamera.Get();
  const Engine::GameObject* target = _followTarget.Get();
  if (rig == nullptr || camera == nullptr || target == nullptr) return;
  const Engine::Vector3 at = target->GetTransform().Position();
  const Engine::Vector2 centre{at.x + rig->FollowOffset().x, at.y + rig->FollowOffset().y};
  Engine::Transform& own = rig->GetTransform();
  own.SetPosition({centre.x, centre.y, own.Position().z});
  // The lens size must reach the camera before ViewRect is read, or the confinement would use the
  // extents of the old size.
  camera->SetOrthographicSize(rig->OrthographicSize());
  const Engine::Rect seen = camera->ViewRect(Render::Renderer::Get().ScreenSize());
  // The rig stands on the unconfined centre; the bound shifts just the camera. Both keep their own
  // z.
  const Engine::Vector2 view =
      rig->Bounds() ? Render::CameraRig::Confine(centre, {seen.width / 2, seen.height / 2}, *rig->Bounds())
                    : centre;
  Engine::Transform& placed = camera->GetTransform();
  placed.SetPosition({view.x, view.y, placed.Position().z});
}

void CameraController::StopFollowing() {
  if (Render::CameraRig* rig = _virtualCamera.Get()) rig->SetFollowTarget(nullptr);
}

void CameraController::SetBound(Physics::Collider2D* boundsCollider) {
  Render::CameraRig* rig = _virtualCamera.Get();
  if (rig == nullptr || boundsCollider == nullptr) return;
  const Engine::Bounds b = boundsCollider->Bounds();
  rig->SetBounds({b.Min().x, b.Min().y, b.Size().x, b.Size().y});
}

void CameraController::ShakeCamera(float amplitude, float frequency, float duration) {
  if (!GetGameObject().ActiveInHierarchy()) return;
  // The old routine ends with StopShake, so left running it would cut the new shake short: with
  // one-second shakes begun at 0 and 0.5, the second would end at 1 instead of 1.5.
  _shakeRoutine.Stop();
  _shakeRoutine = StartCoroutine(ProcessShake(amplitude, frequency, duration));
}

void CameraController::StopShake() {
  if (Render::CameraRig* rig = _virtualCamera.Get()) rig->StopShake();
}

void CameraController::ResetCamera() {
  _shakeRoutine.Stop();
  // A stopped routine never reaches its own StopShake, so the rig is told here.
  StopShake();
}

void CameraController::StartZoomEffect(float scale, float zoomSpeed,
                                       std::function<void(Engine::Vector2)> zoomCallback) {
  _zoomCallback = std::move(zoomCallback);
  _zoomRoutine.Stop();
  _zoomRoutine = StartCoroutine(ZoomEffect(scale, zoomSpeed));
}

Engine::Vector3 CameraController::position() const {
  if (const Render::Camera* camera = _mainCamera.Get()) return camera->GetTransform().Position();
  return GetTransform().Position();
}

Engine::Routine CameraController::ProcessShake(float amplitude, float frequency, float duration) {
  Render::CameraRig* rig = _virtualCamera.Get();
  if (rig == nullptr) co_return;
  // A new impulse replaces the old one rather than adding to it.
  rig->StopShake();
  rig->Shake(amplitude, frequency, duration);
  co_await Engine::Wait::Seconds(duration);
  StopShake();
}

// Blends from the stored lens size to scale, taking about 1 / zoomSpeed seconds; zoomSpeed must be
// above 0 for it to end. From 10 to 6, t = 0.25 gives 9. _orthographicSize and _screenSize keep
// their old values until the end, so a zoom stopped halfway leaves them at its starting size.
Engine::Routine CameraController::ZoomEffect(float scale, float zoomSpeed) {
  float t = 0;
  const float target = scale;
  while (true) {
    // Tested before t advances, so the callback comes one frame after the rig was given its full
    // target size.
    if (t >= 1) {
      _orthographicSize = target;
      if (Render::CameraRig* rig = _virtualCamera.Get()) rig->SetOrthographicSize(target);
      SetScreenSize();
      if (_zoomCallback) _zoomCallback(_screenSize);
      co_return;
    }
    t += Engine::Time::deltaTime() * zoomSpeed;
    if (Render::CameraRig* rig = _virtualCamera.Get())
      rig->SetOrthographicSize(_orthographicSize + std::clamp(t, 0.0f, 1.0f) * (target - _orthographicSize));
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Ostrelvane
