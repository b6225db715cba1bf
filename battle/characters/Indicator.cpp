/*
 * Draws the warning markers of skills by growing sprites from a start size to their full size.
 * ShowIndicator stores the size, time and callback and starts FillRoutine, which advances _elapse
 * from 0 to 1. The line marker adds a second routine that reads the same _elapse to decide how
 * long it keeps aiming. Both routines stop when the object is disabled, so a marker has to be
 * shown again to restart.
 */
#include "battle/characters/Indicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/ResourceManager.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
Engine::Vector2 Toward(Engine::Vector2 from, Engine::Vector2 to, float t) {
  return from + (to - from) * t;
}

void SetSize(const Engine::Ref<Render::SpriteRenderer>& r, Engine::Vector2 size) {
  if (Render::SpriteRenderer* s = r.Get()) s->SetSize(size);
}

template <typename T>
T* CreateFrom(const std::string& name) {
  Engine::GameObject* go = Core::ResourceManager::Instantiate(name, nullptr);
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}
}  // namespace

Indicator* Indicator::CreateIndicator(const std::string& indicatorName) {
  return CreateFrom<Indicator>(indicatorName);
}

Engine::Transform* Indicator::GetArrowTransform() const {
  Engine::GameObject* arrow = _arrow.Get();
  return arrow != nullptr ? &arrow->GetTransform() : nullptr;
}

// Follows the direction in every quadrant: (0, 1) gives 90 degrees and (-1, 0) gives 180. A zero
// vector gives 0, so the marker then points along +x.
void Indicator::SetRotation(Engine::Vector3 direction) {
  GetTransform().SetRotationZ(std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>);
}

void Indicator::SetPosition(Engine::Vector3 position) {
  GetTransform().SetPosition({position.x, position.y, 0});
}

void Indicator::ShowIndicator(Engine::Vector3 position, Engine::Vector2 size, float duration,
                              Callback callback) {
  SetPosition(position);
  _duration = duration;
  _targetSize = {size.x, size.y, 0};
  _callback = std::move(callback);
  GetGameObject().SetActive(true);
  StartFill();
}

void Indicator::StartFill() {
  // Two fill routines at once would both add to _elapse and finish in about half the time, so the
  // old one is stopped first.
  StopCoroutine(_fillRoutine);
  _fillRoutine = StartCoroutine(FillRoutine());
}

void Indicator::OnDisable() {
  StopCoroutine(_fillRoutine);
}

Engine::Routine Indicator::FillRoutine() {
  _elapse = 0;
  const Engine::Vector2 full{_targetSize.x, _targetSize.y};
  const bool line = _indicatorType == SkillIndicatorType::Line;
  const Engine::Vector2 start = line ? Engine::Vector2{0, full.y} : Engine::Vector2{};
  // A line grows in length only, its shadow from 35 % of the length; the other kinds grow from
  // nothing under a full-size shadow. For a line at _elapse 0.25 the outline is at 75 % of its
  // length, the fill at 25 % and the shadow at 0.35 + 0.65 * 0.25, about 51 %.
  const Engine::Vector2 shadowStart = line ? Engine::Vector2{0.35f * full.x, full.y} : full;
  while (_elapse < 1) {
    // No warning time fills at once.
    _elapse += _duration > 0 ? Engine::Time::deltaTime() / _duration : 1;
    SetSize(_line, Toward(start, full, std::clamp(3 * _elapse, 0.0f, 1.0f)));
    SetSize(_shadow, Toward(shadowStart, full, std::clamp(_elapse, 0.0f, 1.0f)));
    SetSize(_fill, Toward(start, full, std::clamp(_elapse, 0.0f, 1.0f)));
    co_await Engine::Wait::NextFrame();
  }
}

SkillLineIndicator* SkillLineIndicator::CreateIndicator(const std::string& indicatorName) {
  return CreateFrom<SkillLineIndicator>(indicatorName.empty() ? PATH_NAME : indicatorName);
}

void SkillLineIndicator::ShowIndicator(Engine::Vector3 position, Engine::Vector2 size,
                                       Engine::Transform* target, float duration, bool followTarget,
                                       Callback callback) {
  _indicatorType = SkillIndicatorType::Line;
  SetPosition(position);
  _duration = duration;
  _target = target != nullptr ? &target->GetGameObject() : nullptr;
  _targetSize = {size.x, size.y, 0};
  _callback = std::move(callback);
  StartFill();
  StopCoroutine(_followRoutine);
  if (followTarget)
    _followRoutine = StartCoroutine(FollowRoutine());
  else
    AimAtTarget();
}

void SkillLineIndicator::AimAtTarget() {
  Engine::GameObject* target = _target.Get();
  if (target == nullptr) return;
  const Engine::Vector3 d = target->GetTransform().Position() - GetTransform().Position();
  const float m = d.Magnitude();
  // A target on the marker itself has no direction; the zero vector avoids a division by zero. An
  // offset of (3, 4) has length 5 and gives (0.6, 0.8), a turn of about 53 degrees.
  _targetDirection = m > 0.00001f ? d / m : Engine::Vector3{};
  SetRotation(_targetDirection);
}

Engine::Routine SkillLineIndicator::FollowRoutine() {
  while (_elapse < 0.5f) {
    AimAtTarget();
    co_await Engine::Wait::NextFrame();
  }
  // A target gone meanwhile leaves the last position aimed at.
  Engine::GameObject* target = _target.Get();
  // The fallback keeps the last direction but not the distance: it lies one unit from the marker.
  const Engine::Vector3 at =
      target != nullptr ? target->GetTransform().Position() : GetTransform().Position() + _targetDirection;
  if (_callback) _callback(_targetDirection, at);
}

void SkillLineIndicator::OnDisable() {
  Indicator::OnDisable();
  StopCoroutine(_followRoutine);
}

}  // namespace Ostrelvane
