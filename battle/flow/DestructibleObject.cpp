/*
 * Handles props that break after a number of hits, and a vehicle wreck that explodes and then
 * disappears. Spawn readies a prop, Hit counts its durability down, and the last hit goes through
 * Destroy, which drops the item and starts the effects, to Finish, at once or after a fade.
 * SetManager supplies the pool and the level item manager that Destroy and Finish use; without
 * them those steps are skipped. The wreck has its own path, from Set to the Explode routine.
 */
#include "battle/flow/DestructibleObject.h"

#include "battle/flow/Effects.h"
#include "battle/flow/Flicker.h"
#include "battle/flow/SpriteAnimation.h"
#include "core/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
void PlaySfx(int32_t idx) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, idx);
}
}  // namespace

void DestructibleObject::SetManager(IPoolManager* poolManager, ILevelItemManager* levelItemManager) {
  _poolManager = poolManager;
  _levelItemManager = levelItemManager;
}

// Undoes what an earlier break left behind, such as the disabled collider and the spent
// durability, so the same object can be used again. Activation comes last, when the state is
// ready.
void DestructibleObject::Spawn(ISpawner* spawner, ITargetManager* targetManager) {
  _spawner = spawner;
  _targetManager = targetManager;
  if (Render::SpriteRenderer* r = _renderer.Get()) r->SetColor(INIT_COLOR);
  _isDestroy = false;
  _currentDurability = _durability;
  if (Physics::Collider2D* c = _collider.Get()) c->SetEnabled(true);
  if (_targetManager != nullptr) _targetManager->RemoveTarget(this);
  GetGameObject().SetActive(true);
}

void DestructibleObject::SetSprite(const std::string& sprite) {
  if (Render::SpriteRenderer* r = _renderer.Get()) r->SetSprite(sprite);
}

Engine::Vector3 DestructibleObject::position() const {
  if (const Physics::Collider2D* c = _collider.Get()) return c->Bounds().center;
  return GetTransform().Position();
}

// Unlike position(), this gives the zero vector, not the transform's position, when there is no
// collider.
Engine::Vector3 DestructibleObject::colliderPosition() const {
  const Physics::Collider2D* c = _collider.Get();
  return c != nullptr ? c->Bounds().center : Engine::Vector3{};
}

// Picks a point in the collider's bounding box, which for a shape that is not a box may lie
// outside the shape itself.
Engine::Vector3 DestructibleObject::colliderRandomPosition() const {
  const Physics::Collider2D* c = _collider.Get();
  if (c == nullptr) return {};
  const Engine::Bounds b = c->Bounds();
  return {Engine::Random::Range(b.Min().x, b.Max().x), Engine::Random::Range(b.Min().y, b.Max().y),
          Engine::Random::Range(b.Min().z, b.Max().z)};
}

void DestructibleObject::Hit(Engine::Vector2 direction) {
  // Template durability 0 or less: unbreakable, and a hit changes nothing.
  if (_durability <= 0) return;
  if (ShakeObject* shake = _shake.Get()) shake->StartShake(0.2f, 0.1f);
  const int32_t before = _currentDurability;
  _currentDurability -= 1;
  // Each hit costs one point, whatever dealt it. With durability 3 the value before the hit runs
  // 3, 2, 1, and the third hit breaks the prop; the first two just flicker.
  _isDestroy = before == 1;
  if (_hitSoundIndex != 0) PlaySfx(_hitSoundIndex);
  if (!_isDestroy) {
    ShowFlicker(1, 10);
    return;
  }
  if (_flyAwayAfterDestroy) {
    // A hit toward the right mirrors the sprite from its present flip, before the hop starts.
    if (direction.x > 0 && !_useNotFlip)
      if (Render::SpriteRenderer* r = _renderer.Get()) r->SetFlipX(!r->FlipX());
    if (FlyAwayObject* hop = _flyAwayEffect.Get()) hop->StartFlyAway(direction);
  }
  Destroy();
}

void DestructibleObject::Destroy() {
  if (Physics::Collider2D* c = _collider.Get()) c->SetEnabled(false);
  if (SimpleSpriteAnimation* animation = _spriteAnimation.Get()) animation->Play();
  if (_spawner != nullptr) _spawner->OnDropItem(_dropItemGroup, position(), 0);
  if (_targetManager != nullptr) _targetManager->RemoveTarget(this);
  if (_poolManager != nullptr) {
    // Taken once and passed by value, so repeated effects stay where the prop broke.
    const Engine::Vector3 at =
        GetTransform().Position() + Engine::Vector3{_effectPosition.x, _effectPosition.y, 0};
    // The routines run apart from this component and get all they need as arguments, so they can
    // go on after Finish deactivates the prop. The range is halved because it is a full width
    // here: 4 scatters by up to 2 to each side.
    for (const DestroyEffect& e : _destroyEffect)
      if (!e.effectPathName.empty())
        Engine::StartRoutine(PlayDestroyEffect(_poolManager, e, at,
                                               e.randomPosition ? _effectRange * 0.5f : Engine::Vector2{}));
  }
  FadeSpriteEffect* fade = _fadeEffect.Get();
  // A prop that stays in place has nothing to fade out, and one without a fade effect cannot wait
  // for its end; both finish now.
  if (_notDestroy || fade == nullptr) {
    Finish();
    return;
  }
  // The fade may outlast the prop, so the callback holds a reference it can test instead of a bare
  // this.
  Engine::Ref<DestructibleObject> self = this;
  fade->StartEffect([self] {
    if (DestructibleObject* prop = self.Get()) prop->Finish();
  });
}

void DestructibleObject::Finish() {
  if (!_notDestroy) GetGameObject().SetActive(false);
  // Asked for after the deactivation, so the surface is updated with the prop already out of the
  // way.
  if (!_notUpdatePath && _levelItemManager != nullptr) _levelItemManager->UpdateSurface();
}

void DestructibleObject::ShowFlicker(float duration, float speed) {
  if (FlickerController* flicker = _flicker.Get()) flicker->StartFlicker(duration, speed);
}

// Here range is the reach to each side, not the full width that Destroy halves: 1 scatters from -1
// to 1.
void DestructibleObject::ShowEffect(const std::string& effectName, float effectSize, bool randomPosition,
                                    Engine::Vector2 range) {
  if (_poolManager == nullptr) return;
  Engine::GameObject* effect = _poolManager->GetPooledGameObject(PoolObjectType::Effect, effectName);
  if (effect == nullptr) return;
  Engine::Vector3 at = GetTransform().Position() + Engine::Vector3{_effectPosition.x, _effectPosition.y, 0};
  if (randomPosition)
    at = at + Engine::Vector3{Engine::Random::Range(-range.x, range.x),
                              Engine::Random::Range(-range.y, range.y), 0};
  effect->GetTransform().SetLocalScale({effectSize, effectSize, 1});
  effect->GetTransform().SetPosition({at.x, at.y, 0});
}

// Uses no member of the prop, but pools must outlive the routine. A size of 0 or less becomes 1,
// and a count below 2 still plays once. With count 3 and interval 0.2, the effects come at about
// 0, 0.2 and 0.4 seconds, each with its sound even when the pool returns nothing.
Engine::Routine DestructibleObject::PlayDestroyEffect(IPoolManager* pools, DestroyEffect effect,
                                                      Engine::Vector3 at, Engine::Vector2 range) {
  const float size = effect.effectSize <= 0 ? 1 : effect.effectSize;
  const int32_t count = effect.effectCount < 2 ? 1 : effect.effectCount;
  for (int32_t i = 0; i < count; ++i) {
    if (Engine::GameObject* e = pools->GetPooledGameObject(PoolObjectType::Effect, effect.effectPathName)) {
      e->GetTransform().SetLocalScale({size, size, 1});
      e->GetTransform().SetPosition({at.x + Engine::Random::Range(-range.x, range.x),
                                     at.y + Engine::Random::Range(-range.y, range.y), 0});
    }
    if (effect.effectsound > 0) PlaySfx(effect.effectsound);
    co_await Engine::Wait::Seconds(effect.effectInterval);
  }
}

void DestructibleObject::OnBecameVisible() {
  // A broken prop can still be seen while it fades, and must not become a screen target again.
  if (_targetManager != nullptr && !_isDestroy) _targetManager->AddScreenTarget(this);
}

void DestructibleObject::OnBecameInvisible() {
  if (_targetManager != nullptr) _targetManager->RemoveScreenTarget(this);
}

void DestroyVehicle::Set(const std::string& sprite, IPoolManager* poolManager) {
  if (!sprite.empty())
    if (Render::SpriteRenderer* r = _spriteRenderer.Get()) r->SetSprite(sprite);
  _poolManager = poolManager;
  // Setting the wreck again restarts its explosions; two routines at once would double the bursts,
  // and the older one would deactivate the object early.
  StopCoroutine(_routine);
  _routine = StartCoroutine(Explode());
}

// Eight bursts at 0.075 second steps take 0.6 seconds; after one more second, at about 1.6, the
// last explosion plays and the object is deactivated. Without a pool the timing is the same, with
// nothing shown.
Engine::Routine DestroyVehicle::Explode() {
  for (int32_t i = 0; i < 8; ++i) {
    if (Engine::GameObject* e = _poolManager != nullptr ? _poolManager->GetPooledGameObject(
                                                              PoolObjectType::Effect, EXPLOSION_EFFECT)
                                                        : nullptr) {
      // Read anew for each burst, so the explosions keep up with a wreck that moves.
      const Engine::Vector3 p = GetTransform().Position();
      e->GetTransform().SetPosition(
          {p.x + Engine::Random::Range(-0.8f, 0.8f), p.y + Engine::Random::Range(-0.8f, 0.8f), p.z});
    }
    co_await Engine::Wait::Seconds(0.075f);
  }
  co_await Engine::Wait::Seconds(1);
  if (Engine::GameObject* e = _poolManager != nullptr ? _poolManager->GetPooledGameObject(
                                                            PoolObjectType::Effect, LAST_EXPLOSION_EFFECT)
                                                      : nullptr)
    e->GetTransform().SetPosition(GetTransform().Position());
  GetGameObject().SetActive(false);
}

}  // namespace Ostrelvane
