#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/characters/BattleInterfaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "tables/SkillType.h"

namespace Ostrelvane {

class DamageOnTouch;

// The attacker of the contact damage on a skill object's template (guards, blades): a fixed damage
// whatever the target's defence, pushed away from the point GetPosition gives.
class SkillDamager : public Engine::Component, public IDamager {
 public:
  void SetInfo(int32_t damage, float knockback, float criticalRate, float criticalDamage) {
    _damage = damage;
    _knockBackForce = knockback;
    _criticalRate = criticalRate;
    _criticalDamage = criticalDamage;
  }
  // The skill the contact damage counts for: its knockback and kill credit.
  void SetSkillType(SkillType type);

  [[nodiscard]] AttackType attackType() const override { return AttackType::Range; }
  [[nodiscard]] bool CanTakeDamage() override { return true; }
  [[nodiscard]] float GetDamage(float, float) override { return static_cast<float>(_damage); }
  [[nodiscard]] float GetKnockbackForce() const override { return _knockBackForce; }
  [[nodiscard]] float GetCriticalRate() const override { return _criticalRate; }
  [[nodiscard]] float GetCriticalDamage() const override { return _criticalDamage; }
  [[nodiscard]] Engine::GameObject& DamagerObject() override { return GetGameObject(); }

  [[nodiscard]] int32_t damage() const noexcept { return _damage; }

 protected:
  // Found once, then initialised with the hit effect for a new flight.
  DamageOnTouch* InitDamageOnTouch(const std::string& hitEffect);

  int32_t _damage = 0;
  float _knockBackForce = 0;
  float _criticalRate = 0;
  float _criticalDamage = 0;
  DamageOnTouch* _damageOnTouch = nullptr;
};

// The objects of a skill's list that still exist: a cleared pool takes its objects with it.
template <typename T>
[[nodiscard]] std::vector<T*> LiveObjects(const std::vector<Engine::Ref<T>>& refs) {
  std::vector<T*> out;
  for (const auto& r : refs)
    if (T* o = r.Get()) out.push_back(o);
  return out;
}
// How many of them still exist, and the i-th of those (null past the end), without the list.
template <typename T>
[[nodiscard]] size_t LiveCount(const std::vector<Engine::Ref<T>>& refs) {
  size_t n = 0;
  for (const auto& r : refs)
    if (r.Get() != nullptr) ++n;
  return n;
}
// Each of them in turn, without the list.
template <typename T, typename Fn>
void ForEachLive(const std::vector<Engine::Ref<T>>& refs, Fn fn) {
  for (const auto& r : refs)
    if (T* o = r.Get()) fn(*o);
}
template <typename T>
[[nodiscard]] T* NthLive(const std::vector<Engine::Ref<T>>& refs, size_t i) {
  for (const auto& r : refs)
    if (T* o = r.Get(); o != nullptr && i-- == 0) return o;
  return nullptr;
}

}  // namespace Ostrelvane
