/*
 * Passes a skill type or hit effect on to the object's own contact-damage component, which is
 * looked up until found and then kept; without that component both calls change nothing.
 */
#include "battle/skills/SkillDamager.h"

#include "battle/characters/DamageOnTouch.h"

namespace Ostrelvane {

void SkillDamager::SetSkillType(SkillType type) {
  if (_damageOnTouch == nullptr) _damageOnTouch = GetComponent<DamageOnTouch>();
  if (_damageOnTouch != nullptr) _damageOnTouch->_skillType = type;
}

DamageOnTouch* SkillDamager::InitDamageOnTouch(const std::string& hitEffect) {
  if (_damageOnTouch == nullptr) _damageOnTouch = GetComponent<DamageOnTouch>();
  if (_damageOnTouch != nullptr) {
    _damageOnTouch->Initialize();
    _damageOnTouch->SetHitEffect(hitEffect, "");
  }
  return _damageOnTouch;
}

}  // namespace Ostrelvane
