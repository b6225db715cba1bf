#pragma once
#include <functional>

#include "battle/characters/CombatFaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Physics {
class Collider2D;
}
namespace Render {
class Camera;
class CameraRig;
}  // namespace Render

namespace Ostrelvane {

// The battle camera: turns the game's camera size into the lens size, follows its target inside
// the level bound, shakes and zooms; screenSize() is the half extents of the visible area.
class CameraController final : public Engine::Component, public ICameraController {
 public:
  static constexpr float INIT_CAMERA_SIZE = 12.57334f;

  void Initialize(float cameraSize);
  void Initialize(float cameraSize, Engine::Vector3 cameraOffset, bool isPixelPerfect);
  void SetCameraSize(float cameraSize);
  void SetScreenSize();
  void EnableCamera(bool enable);
  void SetTarget(Engine::GameObject* target);
  void StartFollowing();
  // Puts the rig on its target and the camera where the rig's next step would, so that what is
  // placed before the first step (a wave's first spawns) sees the view the frame will draw.
  void PlaceOnTarget();
  void StopFollowing();
  void SetBound(Physics::Collider2D* boundsCollider);
  void ShakeCamera(float amplitude, float frequency, float duration);
  void StopShake();
  void ResetCamera();
  void StartZoomEffect(float scale, float zoomSpeed, std::function<void(Engine::Vector2)> zoomCallback);

  [[nodiscard]] Render::Camera* mainCamera() const { return _mainCamera.Get(); }
  [[nodiscard]] Render::CameraRig* virtualCamera() const { return _virtualCamera.Get(); }
  [[nodiscard]] float orthographicSize() const noexcept { return _orthographicSize; }
  // ICameraController
  [[nodiscard]] Engine::Vector3 position() const override;
  [[nodiscard]] Engine::Vector2 screenSize() const override { return _screenSize; }
  void Shake(float amplitude, float frequency, float duration) override {
    ShakeCamera(amplitude, frequency, duration);
  }

  Engine::Ref<Render::CameraRig> _virtualCamera;
  bool _isPixelPerfect = true;
  Engine::Vector3 _cameraOffset;

 private:
  Engine::Routine ProcessShake(float amplitude, float frequency, float duration);
  Engine::Routine ZoomEffect(float scale, float zoomSpeed);

  Engine::Ref<Render::Camera> _mainCamera;
  Engine::Ref<Engine::GameObject> _followTarget;
  float _orthographicSize = 0;
  Engine::Vector2 _screenSize;
  Engine::RoutineHandle _shakeRoutine, _zoomRoutine;
  std::function<void(Engine::Vector2)> _zoomCallback;
};

}  // namespace Ostrelvane
