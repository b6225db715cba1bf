/*
 * Turns the ability sums into the numbers and switches a battle reads. Initialize stores the
 * sources and base stats, UpdateAbility rebuilds the sums, and the getters combine both on demand.
 * Percent abilities are held as whole numbers and scaled by PERCENT. Raises applied one after
 * another through Raise compound, while formulas that add up shares do not.
 */
#include "data/Character.h"

#include <algorithm>

#include "data/Dna.h"
#include "data/Item.h"
#include "platform/engine/Log.h"
#include "tables/CharacterStat.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Data {
namespace {

constexpr std::string_view LOG = "Data";
constexpr float PERCENT = 0.01f;

// x raised by v percent when v is above 0.
float Raise(float x, float v) noexcept {
  // With v at 25, 200 becomes 250. A negative sum is ignored, so it cannot lower a stat through
  // this path.
  return v > 0 ? x + x * (v * PERCENT) : x;
}

}  // namespace

void Character::Initialize(const Item& item, const Skill& skill, const Dna& dna) {
  _item = &item;
  _skill = &skill;
  _dna = &dna;
  // The base stats are read once: a repeated call replaces the pointers and empties the sums but
  // keeps the stats, or the zeros, taken the first time.
  if (!_characterBaseInfo) {
    if (const BGData::CharacterStat* row = BGData::CharacterStat::GetEntity(0)) {
      _characterBaseInfo = CharacterBaseInfo{row->atk(), row->hp(), row->move_speed()};
    } else {
      Engine::Log::Error(LOG, "CharacterStat has no row; the player's base stats are 0");
      _characterBaseInfo = CharacterBaseInfo{};
    }
  }
  _characterAbility.Initialize(item, skill, dna);
}

// SetAbility has to run first, because the armour skill is looked up among the entries it
// collects. The result is cached as a fraction (25 becomes 0.25), so a skill added later through
// AddSkillInfo has no effect on recovery until the next call.
void Character::UpdateAbility() {
  _characterAbility.SetAbility();
  const Skill::EquipSkillInfo* extra =
      _characterAbility.GetEquipSkillInfo(SkillType::AROMR_EXTRA_RECOVERY_HP);
  _armorExtraRecovery = extra != nullptr ? extra->skillValue01 * PERCENT : 0.0f;
}

void Character::SetCurrentWeaponInfo(bool awake) {
  if (_item == nullptr || _skill == nullptr) return;
  const Item::ItemInfo* weapon = nullptr;
  if (const Item::OwnedItem* worn = _item->GetEquipItem(ItemType::Weapon)) {
    weapon = _item->GetItemInfo(ItemType::Weapon, worn->idx);
    if (weapon == nullptr) return;
  } else {
    // With no weapon worn, the default is searched by skill type and grade instead of by item
    // index.
    weapon = _item->GetWeaponInfo(SkillType::SKILL_WEAPON_ENERGY_BALL, ItemGrade::normal);
    if (weapon == nullptr) {
      Engine::Log::Error(LOG, "no normal SKILL_WEAPON_ENERGY_BALL weapon to arm a player without one");
      return;
    }
  }
  if (const Skill::SkillInfo* presentation = _skill->GetSkillInfo(weapon->skillType, awake)) {
    // Assigning over an existing copy reuses its storage, so a pointer from currentWeaponInfo
    // stays valid but then shows the new weapon.
    _currentWeaponInfo = *presentation;
  } else {
    Engine::Log::Error(LOG, "weapon {} has no presentation (awake {})", weapon->idx, awake);
  }
}

// A sum above 0 turns the switch on and its size does not matter. The reroll and the kill-drop
// switches work the same way.
bool Character::SelectAbleSkillOnStart() const noexcept {
  return Value(AbilityType::BATTLE_START_SKILL_SELECT) > 0;
}
bool Character::RerollAbleSkill() const noexcept {
  return Value(AbilityType::BATTLE_SKILL_SELECT_REROLL) > 0;
}
int32_t Character::AllGetSkillCount() const noexcept {
  return Table::Constraints::INIT_SKILL_ALL_GET_COUNT;
}
bool Character::DropEquipmentByKillEnemy() const noexcept {
  return Value(AbilityType::BATTLE_MON_KILL_EQUIP) > 0;
}
bool Character::DropGoldByKillEnemy() const noexcept {
  return Value(AbilityType::BATTLE_MON_KILL_GOLD) > 0;
}
bool Character::DropMeetByKillEnemy() const noexcept {
  return Value(AbilityType::BATTLE_MON_KILL_MEET) > 0;
}
bool Character::DropScrollByKillEnemy() const noexcept {
  return Value(AbilityType::BATTLE_MON_KILL_SCROLL) > 0;
}
// This switch and the next three ask whether an equipment skill was collected, whatever values the
// skill carries.
bool Character::Shackles() const noexcept {
  return Collected(SkillType::WEAPON_CHAOSBLADE_SHACKLES);
}
bool Character::ExplosionSoul() const noexcept {
  return Collected(SkillType::WEAPON_CHAOSBLADE_EXPLOSIVE_SOUL);
}
bool Character::ImmadiateKillEnemy() const noexcept {
  return Collected(SkillType::ENEMY_IMMEDIATE_SKILL);
}
bool Character::ActiveCriticalBlood() const noexcept {
  return Collected(SkillType::GLOVE_CRITICAL_UP_BLEEDING);
}

// The flat bonus is added before the percent raises, so they act on it too. Base 100 with
// CHA_ATTACK 50 is 150; raises of 10 and 20 make it 165, then 198; a skillDamageRate of 1.5 gives
// 297. A rate of 0 or below leaves the damage at 198.
float Character::GetDamage(float skillDamageRate) const {
  float x = _characterBaseInfo ? _characterBaseInfo->atk : 0.0f;
  if (Value(AbilityType::CHA_ATTACK) > 0) x += Value(AbilityType::CHA_ATTACK);
  for (AbilityType raise :
       {AbilityType::CHA_ATTACK_UP, AbilityType::PASSIVE_CHA_ATTACK_UP, AbilityType::MORALE_ATTACK_UP,
        AbilityType::EQUIP_ATTACK_UP_KILLENEMY, AbilityType::EQUIP_ATTACK_UP_OVER_HP}) {
    x = Raise(x, Value(raise));
  }
  return skillDamageRate > 0 ? x * skillDamageRate : x;
}

// Base 1000 with CHA_HP 200, CHA_HP_UP 10 and CHA_HP_UP_MORE 50 goes 1200, 1320, 1980: the second
// raise also acts on the first.
float Character::GetHp() const {
  float x = _characterBaseInfo ? _characterBaseInfo->hp : 0.0f;
  if (Value(AbilityType::CHA_HP) > 0) x += Value(AbilityType::CHA_HP);
  x = Raise(x, Value(AbilityType::CHA_HP_UP));
  return Raise(x, Value(AbilityType::CHA_HP_UP_MORE));
}

// Reductions add up as fractions instead of compounding: 10 and 5 give 0.15. Negative sums are
// left out, and the total is not capped here.
float Character::GetDef() const {
  float r = 0;
  for (AbilityType type : {AbilityType::CHA_DEF, AbilityType::CHA_DAMAGE_TAKEN_DOWN,
                           AbilityType::HARD_SCHEDULE_DAMAGE_TAKEN_DOWN, AbilityType::EQUIP_DAMAGE_REDUCE,
                           AbilityType::EQUIP_DEFUP_BUFF_DAMGED}) {
    if (Value(type) > 0) r += Value(type) * PERCENT;
  }
  return r;
}

// The raises compound and the vehicle comes last: base 4 with raises of 25 and 20 goes to 5, then
// 6, and a vehicle factor of 1.5 makes it 9.
float Character::GetMoveSpeed() const {
  float x = _characterBaseInfo ? _characterBaseInfo->moveSpeed : 0.0f;
  for (AbilityType raise : {AbilityType::CHA_MOVE_SPEED_UP, AbilityType::HARD_SCHEDULE_MOVE_SPEED_UP,
                            AbilityType::MORALE_MOVESPEED_UP, AbilityType::EQUIP_MOVESPEED_BUFF_OVER_HP,
                            AbilityType::BOOTS_BUFF_MOVESPD_UP}) {
    x = Raise(x, Value(raise));
  }
  // A plain factor: the sum of the speed multipliers of the vehicles ridden.
  const float vehicle = Value(AbilityType::VEHICLE_MOVE_SPEED_UP);
  return vehicle > 0 ? x * vehicle : x;
}

// This is the raw sum, so 20 stays 20; GetSkillSize reads the same ability as a percentage of a
// size.
float Character::GetAttackRange() const {
  return Value(AbilityType::SKILL_ATK_RANGE_UP);
}

float Character::GetKnockbackForce() const {
  const float up = Value(AbilityType::CHA_KNOCKBACK_FORCE_UP);
  float k = up > 0 ? up * KNOCKBACK_SCALE : 0.0f;
  const float vehicle = Value(AbilityType::VEHICLE_KNOCKBACK_UP);
  // The vehicle only multiplies force that CHA_KNOCKBACK_FORCE_UP already gave; alone it adds
  // none.
  if (vehicle > 0) k *= vehicle;
  return k;
}

// Both meat abilities take their share of the table value b, so they add up instead of
// compounding. If b were 20, sums of 50 and 10 would give 20 + 10 + 2 = 32; an armour extra of
// 0.25 lifts that to 40 percent, which is 400 of 1000 HP.
float Character::MeatRecoveryHp() const {
  const auto b = static_cast<float>(Table::Constraints::DROPITEM_MEAT_RECOVERYHP_VALUE);
  float y = b;
  if (Value(AbilityType::ITEM_MEAT_HP_HEAL_UP) > 0)
    y = b + Value(AbilityType::ITEM_MEAT_HP_HEAL_UP) * PERCENT * b;
  if (Value(AbilityType::ITEM_MEAT_HP_HEAL) > 0) y += Value(AbilityType::ITEM_MEAT_HP_HEAL) * PERCENT * b;
  return GetHp() * ((_armorExtraRecovery + 1) * y * PERCENT);
}

// A sum of 2 with 1000 HP and an armour extra of 0.25 gives 25; a RECOVERY_HP_UP value of 20 then
// adds a fifth, giving 30.
float Character::PeriodicRecoveryHealth() const {
  float a = Value(AbilityType::CHA_HP_RESTORATION_PER) * PERCENT * GetHp() * (_armorExtraRecovery + 1);
  if (const Skill::EquipSkillInfo* up = _characterAbility.GetEquipSkillInfo(SkillType::RECOVERY_HP_UP)) {
    a += a * (up->skillValue01 * PERCENT);
  }
  return a;
}

// The result is the time to take off, not the time that remains. The three sums are added and then
// capped together, so 10, 5 and 5 on a cooldown of 10 give 2 as long as the cap is at least 20.
float Character::ReducedSkillCoolTime(float coolTime) const {
  const float s = Value(AbilityType::SKILL_COOLTIME_REDUCE) + Value(AbilityType::EQUIP_COOLDOWN_REDUCE) +
                  Value(AbilityType::MORALE_COOLDOWN_REDUCE);
  return std::min(s, Table::Constraints::MAX_COOLDOWN_REDUCE_VALUE) * PERCENT * coolTime;
}

// Only the extra share is returned, without the input: 30 on a lifetime of 10 gives 3. The
// experience, gold and size getters follow the same form.
float Character::IncreaseLifeTime(float lifeTime) const {
  return Value(AbilityType::SKILL_OBJECT_LIFETIME_UP) * PERCENT * lifeTime;
}

// PULSE_MOVESPD_UP raises only the share that OBJECT_MOVE_SPEED_UP gives, so without the latter
// the result is 0. With 50 on a speed of 8 the share is 4, and a pulse of 25 makes it 5.
float Character::GetSkillMoveSpeed(float defaultMoveSpeed) const {
  return Raise(Value(AbilityType::OBJECT_MOVE_SPEED_UP) * PERCENT * defaultMoveSpeed,
               Value(AbilityType::PULSE_MOVESPD_UP));
}

float Character::GetMoreExpValue(float accpuiredValue) const {
  return Value(AbilityType::STAGE_EXP_UP) * PERCENT * accpuiredValue;
}

float Character::GetMoreGoldValue(float accpuiredValue) const {
  return Value(AbilityType::STAGE_GOLD_UP) * PERCENT * accpuiredValue;
}

float Character::GetSkillSize(float size) const {
  return Value(AbilityType::SKILL_ATK_RANGE_UP) * PERCENT * size;
}

float Character::GetCriticalRate() const {
  return Value(AbilityType::CHA_CRI_RATE) * PERCENT;
}

float Character::GetCriticalDamage() const {
  return Value(AbilityType::CHA_CRI_DAMAGE) * PERCENT;
}

}  // namespace Ostrelvane::Data
