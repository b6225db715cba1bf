/*
 * Holds a weapon's aim, the rotation computed for it and the reticle object shown with it. Start
 * runs Initialize, and WeaponInventory calls Initialize too before it applies an aim, so one
 * object can be initialised more than once. The public underscored fields are filled from template
 * data under the names given in WeaponRegistration.cpp, while the private members are runtime
 * state.
 */
#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class Weapon;

// Turns its weapon toward an aim within angle limits, mirrored while the owner faces left;
// instantly, smoothly, or by an accelerating spin.
class WeaponAim : public Engine::Component {
 public:
  void Initialize();
  void SetRotationSpeed(float rotationSpeed) { _weaponRotationSpeed = rotationSpeed; }
  void SetDuration(float duration) { _duration = duration; }
  void ApplyAim(Engine::Vector3 newAim);
  void SetCurrentAim(Engine::Vector3 newAim, bool forceInstant);
  void DetermineWeaponRotation(bool forceInstant);
  void RotateWeapon(bool forceInstant);
  void StartSlerpRotate();
  [[nodiscard]] Engine::Quaternion AimRotation(bool flip) const;
  // Gives the Euler angles of `_newRotation`, the stored rotation, and does not read the object's
  // transform.
  [[nodiscard]] Engine::Vector3 GetCurrentAngle() const { return _newRotation.EulerAngles(); }
  // Returns the aim vector, the same value as `currentAimAbsolute()`, not an angle in degrees.
  [[nodiscard]] Engine::Vector3 GetAbsoluteAngle() const { return _currentAimAbsolute; }
  [[nodiscard]] Engine::Vector3 currentAimAbsolute() const { return _currentAimAbsolute; }
  [[nodiscard]] Engine::Vector3 currentAim() const { return _currentAim; }
  [[nodiscard]] Engine::Quaternion newRotation() const { return _newRotation; }

  [[nodiscard]] Engine::Vector3 GetReticlePosition() const;
  void SetReticlePosition(Engine::Vector3 position);
  void ShowReticle(bool show);
  void RemoveReticle();
  void SetReticleAnimation(const std::string& animationName, std::function<void()> animationEnd);
  void OnReticleAnimationEnd(const std::string& name);
  [[nodiscard]] Engine::GameObject* reticle() const { return _reticle.Get(); }

  // Template fields.
  bool _weaponRotation = true;
  float _weaponRotationSpeed = 1;
  // The default limits span the full circle, from -180 to 180 degrees, so the aim is narrowed when
  // a template sets tighter ones.
  float _minimumAngle = -180;
  float _maximumAngle = 180;
  Engine::Ref<Engine::GameObject> _indicatorPoint;
  std::string _indicatorPrefab;
  float _duration = 0;
  Engine::Ref<Engine::GameObject> _reticle;

  float currentAngleAbsolute = 0;

 protected:
  void Start() override { Initialize(); }

 private:
  [[nodiscard]] bool OwnerFacingRight() const;
  Engine::Routine SlerpRotate(bool clockWise);

  Engine::Quaternion _newRotation{0, 0, 0, 0};
  Engine::RoutineHandle _spin;
  Weapon* _weapon = nullptr;  // on this object
  Engine::Vector3 _currentAim;
  Engine::Vector3 _currentAimAbsolute;
  Engine::Vector3 _direction;
  Engine::Quaternion _initialRotation;
  bool _facingRightLastFrame = false;
  std::function<void()> _reticleAnimationEnd;
  Engine::Ref<Engine::GameObject> _indicator;
  bool _initialized = false;
};

}  // namespace Ostrelvane
