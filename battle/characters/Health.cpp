/*
 * Keeps a fighter's health and shield and carries each hit from acceptance to death. Damage first
 * asks CheckDamageable, then tells listeners, takes the shield or health down, shows the feedback
 * and calls Kill at zero. The fighter itself is reached through interfaces found on the same
 * object and cached by LookUpFaces. Revive turns the collider that Kill disabled back on.
 */
#include "battle/characters/Health.h"

#include <algorithm>
#include <cmath>

#include "base/Math.h"
#include "battle/characters/AttackHelpers.h"
#include "core/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
void PlaySfx(int32_t idx) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, idx);
}
}  // namespace

void Health::LookUpFaces() const {
  const Engine::GameObject& go = GetGameObject();
  // Missing interfaces are cached as null too, so an object without them is not searched again
  // until its components change.
  if (_facesVersion == go.ComponentsVersion()) return;
  _target = FindFace<ITargetObject>(go);
  _damageableFace = FindFace<IDamageable>(go);
  _facesVersion = go.ComponentsVersion();
}

ITargetObject* Health::Target() const {
  LookUpFaces();
  return _target;
}

IDamageable* Health::Damageable() const {
  LookUpFaces();
  return _damageableFace;
}

Physics::Collider2D* Health::collider() const {
  return GetGameObject().GetComponentInParent<Physics::Collider2D>(true);
}

void Health::Initialize(float maxHealth) {
  SetCurrentHealth(maxHealth);
  SetMaxHealth(maxHealth);
}

void Health::RecoveryHealth(float value) {
  PlaySfx(SFX_RECOVERY);
  _currentHealth = std::min(_currentHealth + value, _maxHealth);
}

void Health::SetActiveShield(bool active, int32_t maxValue) {
  _activeShield = active;
  // The shield is refilled whenever this is called, also when switching it off. Running out of
  // points does not end it: _activeShield changes nowhere else.
  _currentShield = _maxShield = static_cast<float>(maxValue);
}

bool Health::CheckDamageable() const {
  return CheckDamageable(Target());
}

bool Health::CheckDamageable(const ITargetObject* t) const {
  // Refusing at zero health keeps later hits from running Kill again on a dead fighter. An object
  // without an ITargetObject can still be damaged.
  if (!_damageable || Engine::Time::time() < _invincibleUntil || _currentHealth <= 0) return false;
  return t == nullptr || !t->isDestroy();
}

void Health::InvincibleTime(float invincibilityDuration) {
  // The later end wins: a 2 s window opened at time 10 ends at 12, and a 0.5 s one asked for at 11
  // leaves it at 12.
  _invincibleUntil =
      std::max(_invincibleUntil, static_cast<double>(Engine::Time::time()) + invincibilityDuration);
}

void Health::Damage(float damage, bool hit, bool critical, float /*invincibilityDuration*/,
                    const std::string& hitEffectName, float /*effectSize*/,
                    const std::string& /*textEffectName*/, Engine::GameObject* instigator,
                    Engine::Vector2 direction) {
  // Recorded before the check, so a refused hit also updates the last instigator.
  if (instigator != lastInstigator.Get()) lastInstigator = instigator;
  ITargetObject* t = Target();
  if (!CheckDamageable(t)) return;
  // Raised before anything is subtracted, so listeners still read the health and shield from
  // before the hit.
  OnHit.Raise(instigator, critical);
  PlaySfx(SFX_HIT);
  // A shield loses one point per accepted hit, whatever the damage: at 5 points, a hit for 300
  // leaves 4 and the health untouched.
  if (_activeShield)
    _currentShield -= 1;
  else
    _currentHealth -= damage;
  if (!hitEffectName.empty()) ShowEffect(t, hitEffectName, direction);
  if (!_activeShield && _damagePoint && t != nullptr) ShowDamageNumber(*t, hit, damage);
  if (_healthBarManager != nullptr) _healthBarManager->SetHealth(_currentHealth, _maxHealth);
  // Each hit on the shield opens a short window, so a burst of hits in one moment costs a single
  // point.
  if (_activeShield) InvincibleTime(static_cast<float>(Table::Constraints::SHIELD_INVINCIBLE_TIME));
  if (t != nullptr) {
    if (_activeShield)
      t->ShowFlicker(4, 2);
    else
      t->ShowFlicker(1, 3);
  }
  if (_currentHealth <= 0) {
    _currentHealth = 0;
    Kill();
  }
}

// The caller must have checked _damagePoint, which is used here without a test. Slots are taken in
// a ring, 0, 1, 2, then 0 again, so the next slot holds the oldest number.
void Health::ShowDamageNumber(ITargetObject& t, bool hit, float damage) {
  // The oldest ends first, so that the pool lends it again rather than growing.
  ShownNumber& slot = _numbers[_nextNumber];
  _nextNumber = static_cast<uint8_t>((_nextNumber + 1) % MAX_DAMAGE_NUMBERS);
  if (Engine::GameObject* old = slot.text.Get(); old != nullptr && old->ActiveSelf()) {
    // The stored interface pointer is used only while the text's components are unchanged;
    // otherwise it is looked up afresh.
    const IFloatingText* face =
        slot.version == old->ComponentsVersion() ? slot.face : FindFace<IFloatingText>(*old);
    if (face != nullptr && face->ShownCount() == slot.shown) old->SetActive(false);
  }
  slot = {};
  IFloatingText* text = t.GetFloatingText();
  if (text == nullptr) return;
  text->TextObject().GetTransform().SetPosition(_damagePoint->GetTransform().Position());
  text->ResetOffset();
  // The fraction is cut, not rounded: 12.9 shows as 12.
  text->SetText(hit ? std::to_string(static_cast<int64_t>(std::trunc(damage))) : std::string("miss"));
  Engine::GameObject& shown = text->TextObject();
  slot = {&shown, text, shown.ComponentsVersion(), text->ShownCount()};
}

void Health::ShowEffect(ITargetObject* t, const std::string& effectName, Engine::Vector2 direction) {
  Engine::GameObject* effect = t != nullptr ? t->GetHitEffect(effectName) : nullptr;
  // This also covers a null t, since an effect can only come from it; the lines below may use t
  // freely.
  if (effect == nullptr) return;
  Engine::Transform& tr = effect->GetTransform();
  tr.SetPosition(t->colliderRandomPosition());
  tr.SetLocalScale({1, 1, 1});
  tr.SetLocalRotation(Math::LookAt2D(-direction, 0));
}

// Leaves _currentHealth as it is; Damage sets it to zero before calling. The object is switched
// off last, after the fighter and collider have been dealt with.
void Health::Kill() {
  if (ITargetObject* t = Target()) t->Destroy();
  if (Physics::Collider2D* c = collider()) c->SetEnabled(false);
  if (_destroyOnDeath) GetGameObject().SetActive(false);
}

void Health::Revive() {
  if (Physics::Collider2D* c = collider()) c->SetEnabled(true);
}

// Sets health first, as CheckDamageable refuses hits at zero. It does not reactivate an object
// that _destroyOnDeath switched off.
void Health::Revive(float newValue, float invincibilityDuration) {
  SetCurrentHealth(newValue);
  if (invincibilityDuration > 0) InvincibleTime(invincibilityDuration);
  Revive();
}

}  // namespace Ostrelvane
