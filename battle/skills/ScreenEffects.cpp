/*
 * Runs pooled and full-screen visuals, two of them on coroutines that switch their own object off
 * when they finish. The bomb flash also deals damage, all at once in ShowEffect, while its
 * coroutine handles just the colour. Restarting such a visual first stops its earlier coroutine,
 * because that one would otherwise hide the object in the middle of the new run.
 */
#include "battle/skills/ScreenEffects.h"

#include <array>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CombatFaces.h"
#include "battle/characters/Health.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
// Colliders one flash considers; a screen holds far fewer targets.
constexpr size_t MAX_FLASH_TARGETS = 512;
}  // namespace

void BombFlashEffect::ShowEffect(bool force) {
  if (Render::SpriteRenderer* r = _renderer.Get()) r->SetColor(FLASH_COLOR);
  GetGameObject().SetActive(true);
  StopCoroutine(_routine);
  _routine = StartCoroutine(Flash());
  Engine::GameObject* cameraObject = _cameraManager != nullptr ? _cameraManager->cameraController() : nullptr;
  const auto* camera = cameraObject != nullptr ? FindFace<ICameraController>(*cameraObject) : nullptr;
  // Without a camera the flash still shows and fades, but nothing is damaged.
  if (camera == nullptr) return;
  const Engine::Vector2 s = camera->screenSize();
  const Engine::Vector3 c = camera->position();
  GetTransform().SetPosition({c.x, c.y, 0});
  std::array<Physics::Collider2D*, MAX_FLASH_TARGETS> found{};
  // The corners lie 0.8 of the screen size from the centre on each axis: with size (10, 6) around
  // (0, 0) they are (-8, 4.8) and (8, -4.8).
  const int32_t n = Physics::Physics2D::OverlapAreaAll({c.x - 0.8f * s.x, c.y + 0.8f * s.y},
                                                       {c.x + 0.8f * s.x, c.y - 0.8f * s.y}, found,
                                                       static_cast<int32_t>(_targetLayer));
  const Engine::Vector3 from = GetTransform().Position();
  for (int32_t i = 0; i < n; ++i) {
    Engine::GameObject& target = found[static_cast<size_t>(i)]->GetGameObject();
    auto* damageable = FindFace<IDamageable>(target);
    Health* health = target.GetComponent<Health>();
    if (damageable == nullptr || health == nullptr) continue;
    // Full maximum health is dealt whatever health is left. In an unforced flash an enemy of Elite
    // grade or above takes a tenth: 1255 becomes 125.5, which the integer cast below cuts to 125.
    float damage = health->GetMaxHealth();
    const auto* enemy = FindFace<IEnemy>(target);
    if (force || enemy == nullptr)
      damageable->SetAddKillCount(!force);
    else if (enemy->grade() >= EnemyGrade::Elite)
      damage *= 0.1f;
    // Points outward from the camera's centre, where this object was just placed, so targets are
    // pushed away from the middle.
    const Engine::Vector3 d = UnitOrZero(damageable->GetPosition() - from);
    health->Damage(static_cast<float>(static_cast<int64_t>(damage)), true, false, 0, "", 1, "", nullptr,
                   {d.x, d.y});
    if (auto* controller = target.GetComponent<CharacterController>()) controller->Impact(d, 300);
  }
}

// Holds the flash colour for 0.2 s, then fades for 0.5 s, as elapsed grows by 2 per second.
Engine::Routine BombFlashEffect::Flash() {
  co_await Engine::Wait::Seconds(0.2f);
  float elapsed = 0;
  while (elapsed < 1) {
    elapsed += 2 * Engine::Time::deltaTime();
    if (Render::SpriteRenderer* r = _renderer.Get())
      r->SetColor(Engine::Color::Lerp(FLASH_COLOR, INIT_COLOR, Engine::Mathf::Clamp01(elapsed)));
    co_await Engine::Wait::NextFrame();
  }
  GetGameObject().SetActive(false);
}

void DashEffect::StartDeactivate(float lifeTime, bool useScaleEffect, DeactivateCallback deactivateCallback) {
  PoolableObject::StartDeactivate(lifeTime, useScaleEffect, std::move(deactivateCallback));
  StopCoroutine(_colour);
  _colour = StartCoroutine(Colour());
}

void DashEffect::SetSprite(const std::string& sprite) {
  if (Render::SpriteRenderer* model = _model.Get()) model->SetSprite(sprite);
}

Engine::Routine DashEffect::Colour() {
  // Scaled so that t reaches 1 after the lifetime: 0.5 s gives a speed of 2. A lifetime of zero or
  // less falls back to one second instead of dividing by it.
  const float speed = _lifeTime > 0 ? 1 / _lifeTime : 1;
  float t = 0;
  while (t < 1) {
    t += Engine::Time::deltaTime() * speed;
    if (Render::SpriteRenderer* model = _model.Get()) model->SetColor(_colorGradient.Evaluate(t));
    co_await Engine::Wait::NextFrame();
  }
  GetGameObject().SetActive(false);
}

void Effect::ShowEffect(Engine::Vector3 position) {
  if (Animation::Animator* animator = _animator.Get()) animator->Play(EFFECT_ANIM, 0, 0);
  GetTransform().SetPosition(position + _offset);
}

// The offset is not scaled with size, and the other overload leaves the scale as it is.
void Effect::ShowEffect(Engine::Vector3 position, float size) {
  GetTransform().SetLocalScale({size, size, 1});
  ShowEffect(position);
}

void ParticleInitializer::OnDisable() {
  for (auto& p : _particleSystems)
    if (Render::ParticleEmitter* emitter = p.Get()) emitter->Clear();
}

}  // namespace Ostrelvane
