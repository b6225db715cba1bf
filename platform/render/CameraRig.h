#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
}

namespace Render {

class Camera;

// Drives a Camera from a 2D orthographic rig: the rig's own transform is where the view wants to
// be (it follows a target, or stays where it is put), the confiner keeps the view rectangle inside
// bounds, shake adds a decaying offset, and zoom changes the orthographic size over time.
//
// Each frame, in the LateUpdate phase at HOOK_ORDER (after every component's LateUpdate, before
// the visibility pass): the rig moves toward its target, then the camera is placed at the confined
// rig position plus the shake offset, and given the rig's size. The camera must sit on another
// object than the rig (not on it nor below it), since the rig writes the camera's position.
// Follow, shake and zoom run on scaled time (nothing moves at time scale 0); shake can be switched
// to real time. Main thread only.
class CameraRig final : public Engine::Component {
 public:
  static constexpr int32_t HOOK_ORDER = 500;
  static constexpr int32_t MAX_SHAKES = 8;

  // The camera it drives; without one, Camera::Main() at each step. False (and nothing changes)
  // for a camera on the rig's own object or below it.
  bool SetCamera(Camera* camera);
  // The camera the next step will drive; null when there is none.
  [[nodiscard]] Camera* DrivenCamera() const;

  // Following: each step the rig moves toward the target's position plus the offset, closing 99%
  // of the distance in Damping() seconds (0: at once). A null target stops following; the rig
  // then stays where it is. A destroyed target stops it too.
  void SetFollowTarget(Engine::GameObject* target);
  [[nodiscard]] Engine::GameObject* FollowTarget() const { return _target.Get(); }
  [[nodiscard]] Engine::Vector2 FollowOffset() const noexcept { return _offset; }
  void SetFollowOffset(Engine::Vector2 offset) noexcept { _offset = offset; }
  [[nodiscard]] float Damping() const noexcept { return _damping; }
  void SetDamping(float seconds) noexcept { _damping = seconds > 0 ? seconds : 0; }

  // Confiner: the view rectangle stays inside bounds; on an axis where the view is larger than the
  // bounds, the view is centred on them.
  void SetBounds(const Engine::Rect& bounds) noexcept { _bounds = bounds; }
  void ClearBounds() noexcept { _bounds.reset(); }
  [[nodiscard]] const std::optional<Engine::Rect>& Bounds() const noexcept { return _bounds; }

  // Shake: an impulse moves the view by up to amplitude world units on each axis, oscillating
  // about frequency times a second and fading to nothing over duration seconds. Impulses add up;
  // past MAX_SHAKES at once the one nearest its end gives way. Ignored while the rig is not
  // active and enabled, and for a duration or amplitude of 0 or less or not finite.
  void Shake(float amplitude, float frequency, float duration);
  void StopShake() noexcept { _shakeCount = 0; }
  [[nodiscard]] bool ShakeUsesRealTime() const noexcept { return _shakeRealTime; }
  void SetShakeUsesRealTime(bool real) noexcept { _shakeRealTime = real; }
  [[nodiscard]] int32_t ActiveShakes() const noexcept { return _shakeCount; }
  // The offset the last step added to the camera.
  [[nodiscard]] Engine::Vector2 ShakeOffset() const noexcept { return _shakeOffset; }

  // Zoom: the orthographic size (half the view's height in world units) the camera gets.
  [[nodiscard]] float OrthographicSize() const noexcept { return _size; }
  // Sets the size at once and ends a running zoom (its callback is dropped). A size that is not
  // finite is ignored, here and by ZoomTo.
  void SetOrthographicSize(float size);
  // Moves the size linearly from the current one to size over seconds of scaled time (at once for
  // 0 or less, at the next step). done is called from the step that reaches the size; a new zoom
  // or SetOrthographicSize replaces the running one, and its callback is dropped. done may start
  // another zoom.
  void ZoomTo(float size, float seconds, std::function<void()> done = {});
  [[nodiscard]] bool IsZooming() const noexcept { return _zooming; }

  // The view rectangle the camera was given by the last step (before shake).
  [[nodiscard]] Engine::Rect ViewRect() const noexcept { return _view; }

  // The confined view centre for a view of half size halfExtents.
  [[nodiscard]] static Engine::Vector2 Confine(Engine::Vector2 centre, Engine::Vector2 halfExtents,
                                               const Engine::Rect& bounds) noexcept;

  // Runs the frame's step; called by the rig's frame hook.
  void LateStep();

  void OnEnable() override;
  void OnDisable() override;
  ~CameraRig() override;

 private:
  struct Impulse {
    float amplitude, frequency, duration, elapsed;
    float phase[4];
  };
  void PlaceCamera(Camera& camera, bool withShake);
  [[nodiscard]] Engine::Vector2 SumShakes() const noexcept;
  [[nodiscard]] bool Accepts(const Camera& camera) const;

  Engine::Ref<Camera> _camera;
  Engine::Ref<Engine::GameObject> _target;
  Engine::Vector2 _offset;
  float _damping = 0;
  std::optional<Engine::Rect> _bounds;
  std::array<Impulse, MAX_SHAKES> _shakes{};
  int32_t _shakeCount = 0;
  bool _shakeRealTime = false;
  Engine::Vector2 _shakeOffset;
  float _size = 5;
  bool _sizeSet = false;  // false: taken from the camera at the first step
  bool _zooming = false;
  float _zoomFrom = 0, _zoomTo = 0, _zoomSeconds = 0, _zoomElapsed = 0;
  std::function<void()> _zoomDone;
  Engine::Rect _view;
};

}  // namespace Render
