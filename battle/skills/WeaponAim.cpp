/*
 * Turns an aim vector into the weapon's rotation about z and looks after its reticle.
 * SetCurrentAim stores the aim, DetermineWeaponRotation makes a clamped angle of it, and
 * RotateWeapon applies that at once or a part per frame. StartSlerpRotate runs a separate timed
 * spin that writes the same transform. Initialize must come first, since the owner's facing is
 * read through the weapon it finds. The reticle methods stand apart and do nothing without a
 * reticle.
 */
#include "battle/skills/WeaponAim.h"

#include <cmath>

#include "battle/characters/Character.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/skills/Weapon.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

namespace Ostrelvane {

namespace {
// True for vectors shorter than about 0.00001, whose angle would be noise.
bool IsZero(Engine::Vector3 v) {
  return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
}
// fmod keeps the sign, so -30 stays -30 and needs the added turn to become 330; 370 becomes 10.
float Wrap360(float deg) {
  const float w = std::fmod(deg, 360.0f);
  return w < 0 ? w + 360.0f : w;
}
}  // namespace

// Runs once, though ApplyAim calls it each time. A second run would take an aimed rotation for the
// resting one and create another indicator.
void WeaponAim::Initialize() {
  if (_initialized) return;
  _initialized = true;
  _weapon = GetComponent<Weapon>();
  _initialRotation = GetTransform().Rotation();
  if (!_indicatorPrefab.empty()) {
    Engine::GameObject* point = _indicatorPoint.Get();
    _indicator =
        Engine::Templates::Instantiate(_indicatorPrefab, point != nullptr ? &point->GetTransform() : nullptr);
  }
}

// Right is the answer while the weapon, owner or orientation is missing.
bool WeaponAim::OwnerFacingRight() const {
  const Character* owner = _weapon != nullptr ? _weapon->owner() : nullptr;
  const CharacterOrientation* orientation = owner != nullptr ? owner->orientation() : nullptr;
  return orientation == nullptr || orientation->facingRight();
}

void WeaponAim::ApplyAim(Engine::Vector3 newAim) {
  Initialize();
  SetCurrentAim(newAim, false);
  DetermineWeaponRotation(false);
}

void WeaponAim::SetCurrentAim(Engine::Vector3 newAim, bool forceInstant) {
  _currentAim = _currentAimAbsolute = newAim;
  const Character* owner = _weapon != nullptr ? _weapon->owner() : nullptr;
  // Facing left, the aim is turned round: (-1, 0.5) becomes (1, -0.5), an angle of about -27
  // degrees, while the absolute aim keeps its 153.
  if (owner != nullptr && !OwnerFacingRight()) _currentAim = -newAim;
  _direction = owner != nullptr ? _currentAim - owner->position() : _currentAim;
  DetermineWeaponRotation(forceInstant);
}

void WeaponAim::DetermineWeaponRotation(bool forceInstant) {
  if (IsZero(_currentAim)) {
    _newRotation = _initialRotation;
  } else {
    if (IsZero(_direction)) return;
    float a = std::atan2(_currentAim.y, _currentAim.x) * Engine::Mathf::RAD2DEG;
    currentAngleAbsolute = std::atan2(_currentAimAbsolute.y, _currentAimAbsolute.x) * Engine::Mathf::RAD2DEG;
    const bool right = OwnerFacingRight();
    // The limits are mirrored with the facing: -30 to 60 on the right becomes -60 to 30 on the
    // left.
    a = right ? Engine::Mathf::Clamp(a, _minimumAngle, _maximumAngle)
              : Engine::Mathf::Clamp(a, -_maximumAngle, -_minimumAngle);
    _newRotation = Engine::Quaternion::AngleZ(a);
    // The first aim after a turn is applied at once.
    if (right != _facingRightLastFrame) forceInstant = true;
    _facingRightLastFrame = right;
  }
  RotateWeapon(forceInstant);
}

void WeaponAim::RotateWeapon(bool forceInstant) {
  // With rotation off, _newRotation is still up to date for AimRotation.
  if (!_weaponRotation) return;
  if (forceInstant) {
    GetTransform().SetRotation(_newRotation);
    return;
  }
  const float from = GetTransform().RotationZ();
  // The shorter way round: from 350 to 10 the plain difference is -340, which becomes 20.
  const float delta = std::remainder(_newRotation.AngleZ() - from, 360.0f);
  // A share of what is left, at most all of it, so the weapon can't overshoot. Speed 10 and a
  // frame of 0.02 seconds give 0.2, or 4 of those 20 degrees.
  const float t = Engine::Mathf::Clamp01(_weaponRotationSpeed * Engine::Time::deltaTime());
  GetTransform().SetRotationZ(from + delta * t);
}

void WeaponAim::StartSlerpRotate() {
  // Two spins at once would fight over the same rotation.
  StopCoroutine(_spin);
  const float aimAngle = std::atan2(_currentAim.y, _currentAim.x) * Engine::Mathf::RAD2DEG;
  _spin = StartCoroutine(SlerpRotate(currentAngleAbsolute < aimAngle));
}

Engine::Routine WeaponAim::SlerpRotate(bool clockWise) {
  // The angle is kept here and written back each frame, so other turns made during the spin are
  // overwritten.
  Engine::Vector3 euler = GetTransform().Rotation().EulerAngles();
  float elapsed = 0;
  while (elapsed < _duration) {
    // While the game is paused the spin neither turns nor uses up its duration.
    if (Engine::Time::timeScale() > 0) {
      elapsed += Engine::Time::deltaTime();
      const bool right = OwnerFacingRight();
      // The step grows with the elapsed time, so the spin speeds up: at speed 100 and frames of
      // 0.1 seconds it turns 10, 20, then 30 degrees, 60 in all.
      const float step = elapsed * _weaponRotationSpeed;
      euler.z += (clockWise && right) || (!clockWise && !right) ? -step : step;
      GetTransform().SetRotationZ(euler.z);
    }
    co_await Engine::Wait::NextFrame();
  }
}

// Gives the rotation aimed for, which the weapon may not have reached yet. The half turn is added
// after wrapping, so z may pass 360: 330 flipped is 510.
Engine::Quaternion WeaponAim::AimRotation(bool flip) const {
  const Engine::Vector3 e = _newRotation.EulerAngles();
  return Engine::Quaternion::Euler(Wrap360(e.x), Wrap360(e.y), Wrap360(e.z) + (flip ? 180.0f : 0.0f));
}

Engine::Vector3 WeaponAim::GetReticlePosition() const {
  const Engine::GameObject* r = _reticle.Get();
  return r != nullptr ? r->GetTransform().Position() : Engine::Vector3{};
}

// Placing the reticle also shows it.
void WeaponAim::SetReticlePosition(Engine::Vector3 position) {
  if (Engine::GameObject* r = _reticle.Get()) {
    r->GetTransform().SetPosition(position);
    r->SetActive(true);
  }
}

void WeaponAim::ShowReticle(bool show) {
  if (Engine::GameObject* r = _reticle.Get()) r->SetActive(show);
}

void WeaponAim::RemoveReticle() {
  if (Engine::GameObject* r = _reticle.Get()) Engine::Destroy(r);
  // Cleared so that later reticle calls find nothing to act on.
  _reticle = nullptr;
}

void WeaponAim::SetReticleAnimation(const std::string& /*animationName*/,
                                    std::function<void()> animationEnd) {
  // Without a reticle the callback is dropped and never runs.
  if (_reticle) _reticleAnimationEnd = std::move(animationEnd);
}

void WeaponAim::OnReticleAnimationEnd(const std::string& /*name*/) {
  // The callback stays set, so it runs again at each later end until another replaces it.
  if (_reticleAnimationEnd) _reticleAnimationEnd();
}

}  // namespace Ostrelvane
