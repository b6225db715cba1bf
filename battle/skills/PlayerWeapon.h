#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Animation {
class Animator;
}
namespace Render {
class ParticleEmitter;
class SpriteRenderer;
}  // namespace Render

// Display components of a held weapon model, driven by the model's animation events or an owning
// display, never by battle logic: the model turns toward an aim, layers itself in front of or
// behind its owner, flashes and recoils; the chaos blade swaps models and springs its segments.
namespace Ostrelvane {

class Character;
class MuzzleFlash;

class PlayerWeapon : public Engine::Component {
 public:
  virtual void Initialize(Character* owner);
  void InitializeAnimatorParameters();
  void SetCurrentAim(Engine::Vector3 newAim, bool forceInstant);
  void DetermineWeaponRotation(bool forceInstant);
  virtual void RotateWeapon(float newRotation, bool forceInstant);
  virtual void Attack();
  virtual void StopAttack() {}
  void ReloadWeapon();
  // In front of the owner while it does not face up.
  void SetLayer();
  void SetLayer(bool front);
  void ShowWeapon(bool show);

  [[nodiscard]] float currentAngleAbsolute() const noexcept { return _currentAngleAbsolute; }

  // Template fields.
  Engine::Ref<Animation::Animator> _animator;
  Engine::Ref<Engine::GameObject> _modelTransform;
  Engine::Ref<Render::SpriteRenderer> _sortingGroup;
  Engine::Ref<MuzzleFlash> _muzzleFlash;
  Engine::Ref<Render::ParticleEmitter> _bulletShellEffect;
  bool _weaponRotation = true;
  float _weaponRotationSpeed = 1;
  float _minimumAngle = -180;
  float _maximumAngle = 180;
  float _muzzleFlashDelay = 0.1f;
  bool _recoil = true;
  bool _reverseSort = false;
  float _initialRotation = 0;

 protected:
  [[nodiscard]] bool OwnerFacesRight() const;
  Character* _owner = nullptr;  // the wielder outlives its model

 private:
  Engine::Routine MuzzleFlashRoutine();

  float _currentAngleAbsolute = 0;
  std::vector<int32_t> _animatorParameters;
  int32_t _recoilParameter = -1, _frontParameter = -1;
  Engine::Vector3 _currentAim, _currentAimAbsolute, _direction;
  bool _facingRightLastFrame = true;
  Engine::RoutineHandle _muzzleFlashRoutine;
};

// Segments laid out along an axis that spring out and back when the blade strikes.
class SegmentSpringObject : public Engine::Component {
 public:
  enum class Direction : int32_t { Horizontal = 0, Vertical = 1 };
  void GenerateSegments();
  void PlaySpringEffect();

  [[nodiscard]] const std::vector<Engine::Ref<Engine::GameObject>>& segments() const noexcept {
    return _segments;
  }

  Direction _direction = Direction::Horizontal;
  std::string _sortingLayer = "Effect";
  Engine::Ref<Engine::GameObject> _parent;
  std::string _segmentHeadSprite;
  std::string _segmentSprite;
  Engine::Ref<Engine::GameObject> _flesh;
  int32_t _segmentCount = 5;
  float _spriteSize = 3.2f;
  float _initspacing = 0.2f;
  float _spacing = 1.3f;
  float _duration = 0.15f;

 private:
  Engine::Routine Spring();
  void Place(float k);
  std::vector<Engine::Ref<Engine::GameObject>> _segments;
  Engine::RoutineHandle _spring;
};

// The chaos blade's model: resting, or attacking with its segments sprung; it holds its angle
// while it strikes.
class ChaosBladeWeapon final : public PlayerWeapon {
 public:
  void Initialize(Character* owner) override;
  void RotateWeapon(float newRotation, bool forceInstant) override;
  void Attack() override;
  void StopAttack() override;
  void ChangeMode(bool attacking);
  [[nodiscard]] bool isAttacking() const noexcept { return _isAttacking; }

  Engine::Ref<Engine::GameObject> _normalMode;
  Engine::Ref<Engine::GameObject> _attakMode;
  Engine::Ref<SegmentSpringObject> _effect;

 private:
  bool _isAttacking = false;
};

}  // namespace Ostrelvane
