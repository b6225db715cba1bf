/*
 * Drives the look of a held weapon. An aim vector becomes a clamped angle, and the transform turns
 * to it at once or by a share of the gap per call; an attack sets off a delayed flash, a recoil
 * trigger and a shell particle. A separate segmented object moves its sprites out and back from
 * one progress value. The chaos blade joins the two, holding its rotation while its attack flag is
 * set. Initialize comes first, as it stores the owner and looks up the animator parameters that
 * later calls test.
 */
#include "battle/skills/PlayerWeapon.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/skills/Weapon.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
float AngleOf(Engine::Vector3 v) {
  return std::atan2(v.y, v.x) * Engine::Mathf::RAD2DEG;
}
// Compares the squared length, so vectors shorter than 0.00001 count as zero without a square
// root.
bool Zero(Engine::Vector3 v) {
  return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
}
}  // namespace

void PlayerWeapon::Initialize(Character* owner) {
  _owner = owner;
  if (MuzzleFlash* flash = _muzzleFlash.Get()) flash->Initialize();
  // Seeds the remembered facing, so an owner who starts out facing left is not taken for one who
  // has just turned.
  _facingRightLastFrame = OwnerFacesRight();
  InitializeAnimatorParameters();
}

bool PlayerWeapon::OwnerFacesRight() const {
  return _owner == nullptr || FacingRight(*_owner);
}

void PlayerWeapon::InitializeAnimatorParameters() {
  Animation::Animator* a = _animator.Get();
  // A filled list marks the lookup as done, so calling this again changes nothing.
  if (a == nullptr || !_animatorParameters.empty()) return;
  for (const char* state : {"Shoot", "EndShoot", "Reload"}) {
    const int32_t hash = Animation::Animator::StringToHash(state);
    _animatorParameters.push_back(a->HasState(0, hash) ? hash : -1);
  }
  const int32_t front = Animation::Animator::StringToHash("Front");
  // -1 stands for a parameter the controller lacks; SetLayer and Attack test for it before
  // touching the animator.
  _frontParameter = a->HasParameter(front, Animation::AnimatorControllerParameterType::Bool) ? front : -1;
  const int32_t recoil = Animation::Animator::StringToHash("Recoil");
  if (_recoil && a->HasParameter(recoil, Animation::AnimatorControllerParameterType::Trigger))
    _recoilParameter = recoil;
}

void PlayerWeapon::SetCurrentAim(Engine::Vector3 newAim, bool forceInstant) {
  _currentAim = _currentAimAbsolute = newAim;
  // Facing left, the aim is negated so the angle is measured relative to the facing: (-1, 0)
  // becomes (1, 0), angle 0, while the absolute aim keeps 180.
  if (!OwnerFacesRight()) _currentAim = newAim * -1.0f;
  _direction = _currentAim - GetTransform().Position();
  DetermineWeaponRotation(forceInstant);
}

void PlayerWeapon::DetermineWeaponRotation(bool forceInstant) {
  if (Zero(_currentAim)) {
    RotateWeapon(_initialRotation, forceInstant);
    return;
  }
  if (Zero(_direction)) return;
  const bool right = OwnerFacesRight();
  float a = AngleOf(_currentAim);
  _currentAngleAbsolute = AngleOf(_currentAimAbsolute);
  // The limits are mirrored for the left side: -30 to 60 becomes -60 to 30.
  a = right ? std::clamp(a, _minimumAngle, _maximumAngle) : std::clamp(a, -_maximumAngle, -_minimumAngle);
  const bool turned = right != _facingRightLastFrame;
  _facingRightLastFrame = right;
  if (Engine::GameObject* model = _modelTransform.Get())
    model->GetTransform().SetLocalScale(turned ? Engine::Vector3{-1, 1, 1} : Engine::Vector3{1, 1, 1});
  RotateWeapon(a, forceInstant || turned);
}

void PlayerWeapon::RotateWeapon(float newRotation, bool forceInstant) {
  if (!_weaponRotation) return;
  Engine::Transform& t = GetTransform();
  // A speed of 0 means an instant turn, not a frozen weapon; _weaponRotation is what switches
  // turning off.
  if (_weaponRotationSpeed == 0 || forceInstant) {
    t.SetRotationZ(newRotation);
    return;
  }
  const float have = t.RotationZ();
  const float k = std::clamp(_weaponRotationSpeed * Engine::Time::deltaTime(), 0.0f, 1.0f);
  // The remainder brings the gap into -180 to 180, so the weapon takes the short way round. From
  // 170 to -170 the raw gap is -340, which becomes 20; with k at 0.5 the new angle is 180.
  t.SetRotationZ(have + std::remainder(newRotation - have, 360.0f) * k);
}

void PlayerWeapon::Attack() {
  // Restarts the delay, so attacks closer together than _muzzleFlashDelay show only the last one's
  // flash.
  StopCoroutine(_muzzleFlashRoutine);
  _muzzleFlashRoutine = StartCoroutine(MuzzleFlashRoutine());
  if (Animation::Animator* a = _animator.Get(); a != nullptr && _recoil && _recoilParameter != -1)
    a->SetTrigger(_recoilParameter);
  if (Render::ParticleEmitter* shells = _bulletShellEffect.Get()) shells->Emit(1);
}

Engine::Routine PlayerWeapon::MuzzleFlashRoutine() {
  co_await Engine::Wait::Seconds(_muzzleFlashDelay);
  if (MuzzleFlash* flash = _muzzleFlash.Get()) flash->Activate();
}

void PlayerWeapon::ReloadWeapon() {
  if (Animation::Animator* a = _animator.Get()) a->Play("Reload", 0);
}

void PlayerWeapon::SetLayer() {
  const CharacterOrientation* o = _owner != nullptr ? _owner->orientation() : nullptr;
  if (o == nullptr) return;
  const bool front = o->directionY() < 1;
  if (Animation::Animator* a = _animator.Get(); a != nullptr && _frontParameter != -1)
    a->SetBool(_frontParameter, front);
  SetLayer(front);
}

void PlayerWeapon::SetLayer(bool front) {
  // In front gives 5 and behind gives -5; reverse sorting swaps the two.
  const int32_t order = (front ? 5 : -5) * (_reverseSort ? -1 : 1);
  if (Render::SpriteRenderer* r = _sortingGroup.Get()) r->SetSortingOrder(order);
}

void PlayerWeapon::ShowWeapon(bool show) {
  if (Engine::GameObject* model = _modelTransform.Get()) model->SetActive(show);
}

// Segments

void SegmentSpringObject::GenerateSegments() {
  _segments.clear();
  Engine::Transform* parent = _parent ? &_parent->GetTransform() : &GetTransform();
  const bool horizontal = _direction == Direction::Horizontal;
  for (int32_t i = 0; i < _segmentCount; ++i) {
    // The last segment is the head. By default five segments sit at 0, 0.2, 0.4, 0.6 and 0.8, the
    // last with the head sprite.
    const bool head = i == _segmentCount - 1;
    Engine::GameObject* go = Engine::GameObject::Create(
        head ? std::string("Segment_head") : fmt::format("Segment_{0}", i), parent);
    const float at = static_cast<float>(i) * _initspacing;
    go->GetTransform().SetLocalPosition(horizontal ? Engine::Vector3{at, 0, 0} : Engine::Vector3{0, at, 0});
    go->GetTransform().SetLocalScale({1, 1, 1});
    auto* sprite = go->AddComponent<Render::SpriteRenderer>();
    sprite->SetSprite(head ? _segmentHeadSprite : _segmentSprite);
    sprite->SetSortingLayerName(_sortingLayer);
    sprite->SetSortingOrder(1);
    _segments.emplace_back(go);
  }
  if (Engine::GameObject* flesh = _flesh.Get()) {
    // Matches what Place computes at k = 0, so the first spring starts without a jump: 3.2 * 5 *
    // 0.2 = 3.2 by default.
    const float length = _spriteSize * static_cast<float>(_segmentCount) * _initspacing;
    flesh->GetTransform().SetLocalScale(horizontal ? Engine::Vector3{length, 1, 1}
                                                   : Engine::Vector3{1, length, 1});
  }
}

void SegmentSpringObject::PlaySpringEffect() {
  StopCoroutine(_spring);
  _spring = StartCoroutine(Spring());
}

// Blends between the resting layout at k = 0 and the stretched one at k = 1. By default segment 1
// goes from 0.2 to 1.3 * 2 = 2.6, so k = 0.5 puts it at 1.4.
void SegmentSpringObject::Place(float k) {
  const bool horizontal = _direction == Direction::Horizontal;
  for (size_t i = 0; i < _segments.size(); ++i) {
    Engine::GameObject* s = _segments[i].Get();
    if (s == nullptr) continue;
    const float from = static_cast<float>(i) * _initspacing;
    const float v = from + (_spacing * static_cast<float>(i + 1) - from) * k;
    s->GetTransform().SetLocalPosition(horizontal ? Engine::Vector3{v, 0, 0} : Engine::Vector3{0, v, 0});
  }
  if (Engine::GameObject* flesh = _flesh.Get()) {
    const float from = _spriteSize * static_cast<float>(_segmentCount) * _initspacing;
    const float v = from + (_spacing * _spriteSize * static_cast<float>(_segmentCount + 1) - from) * k;
    flesh->GetTransform().SetLocalScale(horizontal ? Engine::Vector3{v, 1, 1} : Engine::Vector3{1, v, 1});
  }
}

Engine::Routine SegmentSpringObject::Spring() {
  // Out and back, each way over the duration, easing out.
  for (const bool out : {true, false}) {
    float elapsed = 0;
    while (elapsed < _duration) {
      // Capping at the duration makes the last step land on exactly 1 or 0, so no segment is left
      // slightly off its end position.
      elapsed = std::min(elapsed + Engine::Time::deltaTime(), _duration);
      const float t = _duration > 0 ? elapsed / _duration : 1;
      // Fast first, then slow: halfway through the time, 0.75 of the way is covered. On the way
      // back that gives Place 0.25.
      const float eased = 1 - (1 - t) * (1 - t);
      Place(out ? eased : 1 - eased);
      // The last step does not wait here; the wait after the loop shows the end pose for one
      // frame.
      if (elapsed < _duration) co_await Engine::Wait::NextFrame();
    }
    // With no duration the loop above never runs, so the end pose is set directly.
    if (_duration <= 0) Place(out ? 1 : 0);
    co_await Engine::Wait::NextFrame();
  }
}

// Chaos blade

void ChaosBladeWeapon::Initialize(Character* owner) {
  PlayerWeapon::Initialize(owner);
  if (SegmentSpringObject* effect = _effect.Get()) effect->GenerateSegments();
}

void ChaosBladeWeapon::RotateWeapon(float newRotation, bool forceInstant) {
  // Even a forced instant turn is ignored during an attack.
  if (!_isAttacking) PlayerWeapon::RotateWeapon(newRotation, forceInstant);
}

// Does not call the base, so this weapon shows no flash, recoil or shell. The flag outlasts the
// spring and is cleared only by StopAttack.
void ChaosBladeWeapon::Attack() {
  ChangeMode(true);
  _isAttacking = true;
  if (SegmentSpringObject* effect = _effect.Get()) effect->PlaySpringEffect();
}

void ChaosBladeWeapon::StopAttack() {
  ChangeMode(false);
  _isAttacking = false;
}

void ChaosBladeWeapon::ChangeMode(bool attacking) {
  if (Engine::GameObject* attack = _attakMode.Get()) attack->SetActive(attacking);
  if (Engine::GameObject* normal = _normalMode.Get()) normal->SetActive(!attacking);
}

}  // namespace Ostrelvane
