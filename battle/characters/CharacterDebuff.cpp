/*
 * Puts timed debuffs on a character, ticks them and ends them on expiry or reset. AddDebuff rolls
 * the chance, then creates and starts a debuff; ProcessAbility updates the active ones, and an
 * expired one stops itself and is taken off the list. With no active debuff the ability marks
 * itself idle and is no longer called each frame. A bleeding tick deals damage from inside that
 * update, so the active list can change while it is being walked.
 */
#include "battle/characters/CharacterDebuff.h"

#include <algorithm>

#include "base/Random.h"
#include "battle/characters/Character.h"
#include "battle/characters/Health.h"
#include "platform/engine/Time.h"

namespace Ostrelvane {

void Debuff::Initialize(Character& owner) {
  _owner = &owner;
  _characterDebuff = owner.characterDebuff();
}

void Debuff::Start(float time, float value, float interval) {
  // A debuff that is still running keeps its value, duration and interval.
  if (_timer != nullptr && _timer->proceeding()) return;
  _value = value;
  _time = time;
  _interval = interval;
  _intervalTime = Engine::Time::time();
  ShowEffect();
  if (_timer == nullptr) _timer = std::make_unique<Core::Timer>();
  _timer->Play();
}

void Debuff::Stop() {
  if (_timer != nullptr) _timer->Stop();
  if (_characterDebuff != nullptr) _characterDebuff->EndDebuff(_type);
}

void Debuff::Reset() {
  if (_timer != nullptr) _timer->Stop();
}

bool Debuff::Update() {
  // True means stay in the list; only expiry answers false.
  if (_timer == nullptr || !_timer->proceeding()) return true;
  const float now = Engine::Time::time();
  // The first tick comes after one full interval, not at the start. The next interval counts from
  // the frame that ticked, so late frames push later ticks back.
  if (_interval < now - _intervalTime) {
    _intervalTime = now;
    ShowEffect();
    Active();
  }
  // Checked after the tick, so one that falls due in the expiring frame still lands.
  if (_timer->IsExpired(_time)) {
    Stop();
    return false;
  }
  return true;
}

void SlowDebuff::Start(float time, float value, float interval) {
  Debuff::Start(time, value, interval);
  _owner->SetSpeedImpactValue(value);
  // The pool is asked once for each debuff object, even if it gave nothing; a restart reuses the
  // same effect.
  if (!_effectFetched) {
    _effectFetched = true;
    if (IPoolManager* pools = _owner->poolManager())
      _effect = pools->GetPooledGameObject(PoolObjectType::Effect, "SlowEffect");
  }
  if (Engine::GameObject* effect = _effect.Get()) {
    effect->GetTransform().SetParent(&_owner->GetTransform(), false);
    effect->GetTransform().SetLocalScale({1, 1, 1});
    effect->GetTransform().SetLocalPosition({0, 0, 0});
    effect->SetActive(true);
  }
}

void SlowDebuff::Stop() {
  // The lines below still use this object after EndDebuff has been told, so ProcessAbility and
  // ResetAbility both hold a shared pointer across the call.
  Debuff::Stop();
  _owner->SetSpeedImpactValue(0);
  if (Engine::GameObject* effect = _effect.Get()) effect->SetActive(false);
}

void BleedingDebuff::ShowEffect() {
  IPoolManager* pools = _owner->poolManager();
  Engine::GameObject* effect =
      pools != nullptr ? pools->GetPooledGameObject(PoolObjectType::Effect, "BloodEffect") : nullptr;
  if (effect == nullptr) return;
  effect->GetTransform().SetLocalScale({1, 1, 1});
  // Placed in the world rather than parented, unlike the slow effect, so it does not follow the
  // character through its transform.
  effect->GetTransform().SetPosition(_owner->colliderPosition());
}

void BleedingDebuff::Active() {
  if (Health* health = _owner->health()) health->Damage(_value, true, false, 0, "", 1, "", nullptr, {});
}

void CharacterDebuff::Initialize() {
  CharacterAbility::Initialize();
  SetRunning(!_activeDebuffs.empty());
}

void CharacterDebuff::SetRunning(bool running) noexcept {
  SetProcessIdle(!running);
  if (_character != nullptr) _character->_mayHaveDebuffs = running;
}

void CharacterDebuff::AddDebuff(const DebuffContext& data) {
  // A type still held in _debuffs is refused before the roll, so a second hit neither refreshes
  // nor stacks it.
  if (_debuffs.contains(data.type)) return;
  // A chance of c lands with probability c / 100: 0 never, 100 always.
  if (!Util::Random::Probability(data.chance)) return;
  std::shared_ptr<Debuff> debuff = CreateDebuff(data.type);
  if (debuff == nullptr || _character == nullptr) return;
  debuff->Initialize(*_character);
  _debuffs[data.type] = debuff;
  debuff->Start(data.duration, data.amount, data.interval);
  const bool listed =
      std::ranges::any_of(_activeDebuffs, [&](const auto& d) { return d->type() == data.type; });
  if (!listed) _activeDebuffs.push_back(std::move(debuff));
  SetRunning(true);
}

std::unique_ptr<Debuff> CharacterDebuff::CreateDebuff(DebuffType type) const {
  if (type == DebuffType::Bleeding) return std::make_unique<BleedingDebuff>();
  if (type == DebuffType::Slow) return std::make_unique<SlowDebuff>();
  // AddDebuff drops a type that has no class here without recording it.
  return nullptr;
}

bool CharacterDebuff::HasDebuff(DebuffType type, bool checkDebuffBeforeReset) const {
  auto ofType = [type](const auto& d) { return d->type() == type; };
  if (std::ranges::any_of(_activeDebuffs, ofType)) return true;
  // The snapshot from the last reset lets a caller still learn what was running just before it.
  return checkDebuffBeforeReset && std::ranges::any_of(_debuffBeforeReset, ofType);
}

void CharacterDebuff::ProcessAbility() {
  // Held by shared pointer: a bleeding tick can kill, and the death resets this list.
  for (size_t i = _activeDebuffs.size(); i-- > 0;) {
    // If the tick at index 2 kills and the reset empties the list, indices 1 and 0 are skipped
    // here.
    if (i >= _activeDebuffs.size()) continue;
    std::shared_ptr<Debuff> d = _activeDebuffs[i];
    if (!d->Update()) {
      // Looked up by pointer, as the update may have changed the list and index i may no longer be
      // this debuff.
      auto it = std::ranges::find(_activeDebuffs, d);
      if (it != _activeDebuffs.end()) _activeDebuffs.erase(it);
    }
  }
  // A reset empties the list at once, but the flags wait for this (they only save work).
  if (_activeDebuffs.empty()) SetRunning(false);
}

void CharacterDebuff::ResetAbility() {
  _debuffBeforeReset = _activeDebuffs;
  const auto running = _activeDebuffs;
  // Cleared before the stops, which run over a copy, so whatever Stop calls back into finds the
  // list already empty.
  _activeDebuffs.clear();
  for (const auto& d : running) d->Stop();
}

}  // namespace Ostrelvane
