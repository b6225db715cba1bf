/*
 * Runs the small visual components of a scene: random and indexed sprites, orbiting objects,
 * shadows, the night sight and a sine line. Some act once in Start or OnEnable, some follow their
 * target in frame or physics callbacks, and others wait for a call such as Change or UpdateState.
 * References are resolved with Get at the point of use, and a missing one generally means that
 * step is skipped. State passes between methods in two places: _angles links Start, Place and
 * Orbit, and _player links SetEffect to FixedUpdate.
 */
#include "battle/flow/SceneSprites.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

void ShowRandomSprite(Render::SpriteRenderer* renderer, const std::vector<std::string>& sprites) {
  if (renderer == nullptr || sprites.empty()) return;
  // The result is used directly as an index, so this depends on Range excluding its upper bound.
  renderer->SetSprite(
      sprites[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(sprites.size())))]);
}

void SpriteChanger::Change(int32_t index) {
  if (index < 0) return;
  // Each item is checked against its own list. For index 2, an item with three sprites changes and
  // one with two keeps what it shows.
  for (ChangeItem& item : _items)
    if (Render::SpriteRenderer* r = item.spriteRenderer.Get();
        r != nullptr && static_cast<size_t>(index) < item.sprites.size())
      r->SetSprite(item.sprites[static_cast<size_t>(index)]);
}

void RandomSprite::OnEnable() {
  if (PicksNow()) ShowRandomSprite(_renderer.Get(), _sprites);
}

void SpriteStateController::UpdateState(float value) {
  if (_maxValue <= 0 || _sprite.empty()) return;
  // Maps the value to equal steps: with three sprites and a maximum of 10, a value of 5 gives 1.5
  // and so index 1. A value equal to the maximum gives index 3, which is out of range, so the
  // sprite already shown stays.
  const auto index = static_cast<int64_t>(value / _maxValue * static_cast<float>(_sprite.size()));
  if (index < 0 || index >= static_cast<int64_t>(_sprite.size())) return;
  if (Render::SpriteRenderer* r = _renderer.Get()) r->SetSprite(_sprite[static_cast<size_t>(index)]);
}

void SyncRendererSprite::Start() {
  Render::SpriteRenderer* parent = _parentRenderer.Get();
  Render::SpriteRenderer* child = _childRenderer.Get();
  if (parent == nullptr || child == nullptr) return;
  child->SetSprite(parent->Sprite());
  // Without _reverse the child's own flip is left alone. Both copies happen once, so later changes
  // of the parent are not followed.
  if (_reverse) child->SetFlipX(!parent->FlipX());
}

void CircularOrbitGroup::Start() {
  const size_t n = _orbitingObjects.size();
  _angles.assign(n, 0);
  // Spreads the objects evenly: four of them start at 0, 90, 180 and 270 degrees, stored in
  // radians. An empty list skips the division by n.
  for (size_t i = 0; i < n; ++i)
    _angles[i] = static_cast<float>(i) * 360.0f / static_cast<float>(n) * Engine::Mathf::DEG2RAD;
  Place();
  StartCoroutine(Orbit());
}

void CircularOrbitGroup::Place() {
  const Engine::GameObject* center = _center.Get();
  const Engine::Vector3 c = center != nullptr ? center->GetTransform().Position() : GetTransform().Position();
  // Checking both sizes covers objects added after Start, which have no angle and are not moved.
  for (size_t i = 0; i < _orbitingObjects.size() && i < _angles.size(); ++i)
    if (Engine::GameObject* o = _orbitingObjects[i].Get()) {
      o->GetTransform().SetPosition(
          {c.x + std::cos(_angles[i]) * _radius, c.y + std::sin(_angles[i]) * _radius, c.z});
      // Resetting the rotation keeps the objects upright while they circle.
      o->GetTransform().SetRotationZ(0);
    }
}

Engine::Routine CircularOrbitGroup::Orbit() {
  for (;;) {
    // Scaling by the frame time makes the speed independent of the frame rate; at 1 radian per
    // second a full turn takes about 6.28 seconds.
    for (float& a : _angles) a += _speed * Engine::Time::deltaTime();
    Place();
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Ostrelvane

void ObjectShadow::Start() {
  if (!_targetSprite) return;
  _shadowRenderer = GetComponent<Render::SpriteRenderer>();
  if (Render::SpriteRenderer* shadow = _shadowRenderer.Get()) shadow->SetColor(SHADOW_COLOR);
}

void ObjectShadow::LateUpdate() {
  const Render::SpriteRenderer* target = _targetSprite.Get();
  Render::SpriteRenderer* shadow = _shadowRenderer.Get();
  // The comparison avoids setting a sprite that is already shown.
  if (target != nullptr && shadow != nullptr && target->Sprite() != shadow->Sprite())
    shadow->SetSprite(target->Sprite());
}

void NightSightEffect::SetEffect(Render::SpriteRenderer* background, Engine::Transform* player) {
  GetTransform().SetPosition({0, 0, 0});
  if (Render::SpriteRenderer* own = _background.Get(); own != nullptr && background != nullptr) {
    own->SetSprite(background->Sprite());
    own->SetSize(background->Size());
  }
  // A null player clears the reference, and FixedUpdate then leaves the sight where it is.
  _player = player != nullptr ? &player->GetGameObject() : nullptr;
  if (Engine::GameObject* sight = _sight.Get()) {
    // Placed before it is switched on, so it does not appear at its old position until the next
    // FixedUpdate.
    if (player != nullptr) sight->GetTransform().SetPosition(player->Position());
    sight->SetActive(true);
  }
}

void NightSightEffect::SetSightRange(float range) {
  // The range is applied as a scale, so the visible size also depends on the size of the sight
  // object itself.
  if (Engine::GameObject* sight = _sight.Get()) sight->GetTransform().SetLocalScale({range, range, 1});
}

void NightSightEffect::FixedUpdate() {
  const Engine::GameObject* player = _player.Get();
  Engine::GameObject* sight = _sight.Get();
  if (player != nullptr && sight != nullptr)
    sight->GetTransform().SetPosition(player->GetTransform().Position());
}

void DrawLineRenderer::Update() {
  Render::LineRenderer* line = _lineRenderer.Get();
  if (line == nullptr) return;
  line->SetPositionCount(_curvePoints);
  for (int32_t k = 0; k < _curvePoints; ++k) {
    // Runs from 0 at the first point to 1 at the last; the test for a single point avoids dividing
    // by zero.
    const float t = _curvePoints > 1 ? static_cast<float>(k) / static_cast<float>(_curvePoints - 1) : 0;
    // Only x is interpolated, and _curveRadius sets the number of full waves. With x from 0 to 4,
    // five points and a value of 1, point 1 has t = 0.25 and lands at x = 1, y = 1.
    line->SetPosition(k, {_startPos.x + Engine::Mathf::Clamp01(t) * (_endPos.x - _startPos.x),
                          std::sin(t * 2 * Engine::Mathf::PI * _curveRadius)});
  }
}

void AnimationEventObjectToggler::EnableObject() {
  if (Engine::GameObject* t = _target.Get()) t->SetActive(true);
}

void AnimationEventObjectToggler::DisableObject() {
  if (Engine::GameObject* t = _target.Get()) t->SetActive(false);
}
