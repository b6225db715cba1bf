/*
 * Steps a camera rig once per frame: LateStep() picks the camera, moves the rig toward its target,
 * advances the zoom, ages the shakes, and only then has PlaceCamera() write the result to the
 * camera. Follow, zoom and shake change only the rig's own state (its transform, _size and
 * _shakeOffset), so they advance even while there is no camera to drive. Joining and leaving the
 * step list follows OnEnable() and OnDisable().
 */
#include "platform/render/CameraRig.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LateStepList.h"
#include "platform/render/Renderer.h"

namespace Render {
namespace {

using Rigs = LateStepList<CameraRig, CameraRig::HOOK_ORDER>;
using Engine::Vector2;
using Engine::Mathf::PI;

// Share of the gap left after `seconds` of damping: 1% once the damping time has passed.
constexpr float RESIDUAL = 0.01f;
// The second wave of each axis runs at this ratio of the first, so the sum never repeats neatly.
constexpr float DETUNE = 1.618f;

Vector2 Flat(Engine::Vector3 v) {
  return {v.x, v.y};
}

}  // namespace

CameraRig::~CameraRig() {
  Rigs::Leave(this);
}

void CameraRig::OnEnable() {
  Rigs::Join(this);
}

void CameraRig::OnDisable() {
  Rigs::Leave(this);
  // A shake must not leave the camera off where it last threw it.
  StopShake();
  _shakeOffset = {};
  // Before a size was set or taken over, _size is only its default of 5, and placing the camera
  // would overwrite the camera's own size with it.
  if (Camera* cam = DrivenCamera(); cam != nullptr && _sizeSet) PlaceCamera(*cam, false);
}

bool CameraRig::Accepts(const Camera& camera) const {
  return !camera.GetTransform().IsChildOf(GetTransform());
}

bool CameraRig::SetCamera(Camera* camera) {
  if (camera != nullptr && !Accepts(*camera)) {
    Engine::Log::Warning("Render", "camera rig {}: the camera on {} is on the rig or below it; not driven",
                         GetGameObject().Name(), camera->GetGameObject().Name());
    return false;
  }
  _camera = camera;
  return true;
}

Camera* CameraRig::DrivenCamera() const {
  Camera* cam = _camera.Get();
  if (cam == nullptr) cam = Camera::Main();
  // Checked at each call, since the camera may have been moved below the rig after SetCamera(),
  // and Camera::Main() never went through that check. A chosen camera that fails here gives null,
  // not a fallback to the main one.
  return cam != nullptr && !cam->IsDestroying() && Accepts(*cam) ? cam : nullptr;
}

void CameraRig::SetFollowTarget(Engine::GameObject* target) {
  _target = target;
}

void CameraRig::Shake(float amplitude, float frequency, float duration) {
  // The negated comparisons turn NaN away too. A duration above 0 is what lets SumShakes() divide
  // by it.
  if (!IsActiveAndEnabled() || !(amplitude > 0) || !(duration > 0) || !std::isfinite(amplitude + duration))
    return;
  Impulse* slot = nullptr;
  if (_shakeCount < MAX_SHAKES) {
    slot = &_shakes[static_cast<size_t>(_shakeCount++)];
  } else {
    // All slots are taken here, so the search covers the whole array for the least time left: with
    // 0.2 s and 0.5 s remaining, the 0.2 s impulse is overwritten.
    slot = &_shakes[0];
    for (Impulse& s : _shakes)
      if (s.duration - s.elapsed < slot->duration - slot->elapsed) slot = &s;
  }
  *slot = {amplitude, frequency > 0 && std::isfinite(frequency) ? frequency : 0, duration, 0, {}};
  // Random phases keep the two axes, and impulses started together, from swinging in step.
  for (float& p : slot->phase) p = Engine::Random::Range(0.0f, 2 * PI);
}

Vector2 CameraRig::SumShakes() const noexcept {
  Vector2 sum;
  for (int32_t i = 0; i < _shakeCount; ++i) {
    const Impulse& s = _shakes[static_cast<size_t>(i)];
    // The fade is squared, so an impulse of amplitude 2 reaches 2 * 0.5 * 0.5 = 0.5 units halfway
    // through. The wave weights 0.6 and 0.4 add up to 1, which keeps each axis within that reach.
    float fade = 1 - s.elapsed / s.duration;
    float reach = s.amplitude * fade * fade;
    float w = 2 * PI * s.frequency * s.elapsed;
    sum.x += reach * (0.6f * std::sin(w + s.phase[0]) + 0.4f * std::sin(w * DETUNE + s.phase[1]));
    sum.y += reach * (0.6f * std::sin(w + s.phase[2]) + 0.4f * std::sin(w * DETUNE + s.phase[3]));
  }
  return sum;
}

void CameraRig::SetOrthographicSize(float size) {
  if (!std::isfinite(size)) return;
  _size = std::max(size, 1e-3f);
  _sizeSet = true;
  _zooming = false;
  _zoomDone = {};
}

void CameraRig::ZoomTo(float size, float seconds, std::function<void()> done) {
  if (!std::isfinite(size)) return;
  // Takes the camera's size over first, so that the zoom starts from what is on screen. It has to
  // precede the lines below, because SetOrthographicSize() also ends any zoom.
  if (!_sizeSet)
    if (Camera* cam = DrivenCamera()) SetOrthographicSize(cam->OrthographicSize());
  _zoomFrom = _size;
  _zoomTo = std::max(size, 1e-3f);
  _zoomSeconds = seconds > 0 ? seconds : 0;  // NaN too
  _zoomElapsed = 0;
  _zooming = true;
  _sizeSet = true;
  _zoomDone = std::move(done);
}

Vector2 CameraRig::Confine(Vector2 centre, Vector2 half, const Engine::Rect& b) noexcept {
  auto axis = [](float c, float h, float lo, float hi) {
    // For bounds 0 to 10 and a half size of 3, a centre of 9 becomes 7; a half size of 6 gives 5,
    // the middle. The first case also keeps the clamp's lower limit from passing its upper one.
    return 2 * h >= hi - lo ? (lo + hi) * 0.5f : Engine::Mathf::Clamp(c, lo + h, hi - h);
  };
  return {axis(centre.x, half.x, b.XMin(), b.XMax()), axis(centre.y, half.y, b.YMin(), b.YMax())};
}

void CameraRig::LateStep() {
  const float dt = Engine::Time::deltaTime();
  Camera* cam = DrivenCamera();
  if (!_sizeSet && cam != nullptr) {
    _size = cam->OrthographicSize();
    _sizeSet = true;
  }

  if (Engine::GameObject* t = _target.Get(); t != nullptr && !t->IsDestroying()) {
    Engine::Transform& own = GetTransform();
    Engine::Vector3 at = own.Position();
    Vector2 desired = Flat(t->GetTransform().Position()) + _offset;
    Vector2 next = desired;
    // With damping 0.5 and a step of 0.25 s, 0.01^0.5 = 0.1 of the gap is left. Being exponential
    // in dt, two half steps toward a resting target end where one whole step does.
    if (_damping > 0) next = Flat(at) + (desired - Flat(at)) * (1 - std::pow(RESIDUAL, dt / _damping));
    own.SetPosition({next.x, next.y, at.z});
  }

  std::function<void()> zoomed;
  if (_zooming) {
    _zoomElapsed += dt;
    float f = _zoomSeconds > 0 ? Engine::Mathf::Clamp01(_zoomElapsed / _zoomSeconds) : 1;
    _size = f < 1 ? Engine::Mathf::Lerp(_zoomFrom, _zoomTo, f) : _zoomTo;
    if (f >= 1) {
      _zooming = false;
      // Taken out of the member before it is called, so that a zoom started by the callback keeps
      // its own callback.
      zoomed = std::move(_zoomDone);
      _zoomDone = {};
    }
  }

  const float shakeDt = _shakeRealTime ? Engine::Time::unscaledDeltaTime() : dt;
  int32_t kept = 0;
  for (int32_t i = 0; i < _shakeCount; ++i) {
    Impulse s = _shakes[static_cast<size_t>(i)];
    s.elapsed += shakeDt;
    // Packs the surviving impulses to the front; kept never exceeds i, so no unread entry is
    // overwritten.
    if (s.elapsed < s.duration) _shakes[static_cast<size_t>(kept++)] = s;
  }
  _shakeCount = kept;
  _shakeOffset = SumShakes();

  if (cam != nullptr) PlaceCamera(*cam, true);
  // Called last, when the camera already has the final size and nothing in this step can undo what
  // the callback sets.
  if (zoomed) zoomed();
}

void CameraRig::PlaceCamera(Camera& camera, bool withShake) {
  // The size must be set before ViewRect() is asked, as the half extents used for confining come
  // from it.
  camera.SetOrthographicSize(_size);
  Engine::Rect seen = camera.ViewRect(Renderer::Get().ScreenSize());
  Vector2 half{seen.width * 0.5f, seen.height * 0.5f};
  Vector2 centre = Flat(GetTransform().Position());
  if (_bounds) centre = Confine(centre, half, *_bounds);
  _view = {centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
  Engine::Transform& ct = camera.GetTransform();
  // Shake is added after confining, so it can carry the picture past the bounds, while _view stays
  // inside where it fits.
  Vector2 at = withShake ? centre + _shakeOffset : centre;
  ct.SetPosition({at.x, at.y, ct.Position().z});
}

}  // namespace Render
