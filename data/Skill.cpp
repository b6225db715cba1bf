/*
 * Copies the five skill tables into lists of records and answers lookups over them by linear scan.
 * Initialize resolves ids to pointers as it goes: debuffs and abilities come from the objects
 * passed in, and each presentation record points at an element of the active list. The active list
 * must therefore be complete before the presentations are built. The getters share one search
 * helper that returns a pointer into a list, so a result stays valid only until that list is
 * refilled.
 */
#include "data/Skill.h"

#include "platform/tabledb/Enum.h"
#include "tables/SkillActive.h"
#include "tables/SkillEquip.h"
#include "tables/SkillInfo.h"
#include "tables/SkillPassive.h"
#include "tables/SkillSpecial.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Data {
namespace {

std::optional<std::string> NonEmpty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// Gives the address of the first match, or null when there is none or the list is empty. The
// front() in the return type is never evaluated; it only supplies the pointer type. Where rows
// share a key, the earlier one wins.
template <typename List, typename Match>
auto FindFirst(const List& list, Match match) -> decltype(&list.front()) {
  for (const auto& info : list) {
    if (match(info)) return &info;
  }
  return nullptr;
}

}  // namespace

// Ability and debuff must already hold their records, since ids are resolved here once and the
// pointers kept; those records must then stay in place as long as the skills are used.
void Skill::Initialize(const Ability& ability, const Debuff& debuff) {
  _activeSkillInfos.clear();
  BGData::SkillActive::ForEachEntity([&](BGData::SkillActive& row) {
    // idx and nextIdx are not filled here and stay 0, so active records are identified by type and
    // level.
    ActiveSkillInfo info;
    info.type = row.skill_type();
    info.level = row.level();
    info.icon = row.icon();
    info.name = row.name();
    info.description = row.desc();
    info.moveType = row.move_type();
    info.through = row.through();
    info.damageMultiply = row.damage_multiply();
    info.range = row.atk_range();
    info.damageInterval = row.damage_interval();
    info.subRange = row.sub_atk_range();
    info.size = row.object_size();
    info.parentCount = row.parent_object_count();
    info.attackCount = row.atk_count();
    info.attackPerCount = row.atk_per_count();
    info.moveSpeed = row.move_speed();
    info.rotateSpeed = row.rotate_speed();
    info.attackAngle = row.atk_angle();
    info.knockbackAtkCount = row.knockback_atk_count();
    info.attackInterval = row.atk_interval();
    info.attackPerInterval = row.atk_per_interval();
    info.lifeTime = row.lifetime();
    info.destroyAttackCount = row.destroy_attack_count();
    info.coolTime = row.cooltime();
    info.knockbackForce = row.knockback_force();
    info.holdTime = row.hold_time();
    if (!row.debuff_group().empty()) {
      std::vector<const Debuff::DebuffInfo*> debuffs;
      for (int32_t idx : row.debuff_group()) {
        // Unknown ids are dropped rather than stored as null: a group of 3 and 99, where 99 names
        // no debuff, keeps one pointer.
        if (const Debuff::DebuffInfo* d = debuff.GetDebuffInfo(idx)) debuffs.push_back(d);
      }
      info.debuffInfos = std::move(debuffs);
    }
    info.objectName = row.object_name();
    info.subEffectName = row.sub_effect_name();
    info.hitEffect = NonEmpty(row.hit_effect());
    if (row.hit_text_effect() != HitTextEffectType::None) {
      info.hitTextEffect = std::string(TableDb::EnumName(row.hit_text_effect()));
    }
    info.soundIndex = row.sound_index();
    info.useOverlap = row.use_overlap();
    info.minimumCoolTime = row.minimum_cooltime();
    info.unlockChapter = row.unlock_chapter();
    _activeSkillInfos.push_back(std::move(info));
  });

  _passiveSkillInfo.clear();
  BGData::SkillPassive::ForEachEntity([&](BGData::SkillPassive& row) {
    // Filled by position, so the arguments must follow the member order of PassiveSkillInfo; the
    // closing empty braces are combineSkills, filled just below.
    PassiveSkillInfo info{row.idx(),  row.next_idx(), row.skill_type(), row.level(),
                          row.icon(), row.name(),     row.desc(),       ability.GetAbilityInfo(row.ab_idx()),
                          {}};
    for (SkillType combo : {row.mix_skill_type_1(), row.mix_skill_type_2(), row.mix_skill_type_3()}) {
      // NONE marks an unused slot. Skipping it keeps the list dense and stops a combo lookup for
      // NONE from finding a passive.
      if (combo != SkillType::NONE) info.combineSkills.push_back(combo);
    }
    _passiveSkillInfo.push_back(std::move(info));
  });

  _specialSkillInfo.clear();
  BGData::SkillSpecial::ForEachEntity([&](BGData::SkillSpecial& row) {
    SpecialSkillInfo info;
    info.type = row.skill_type();
    info.icon = row.icon();
    info.name = row.name();
    info.description = row.desc();
    info.knockbackForce = row.knockback_force();
    info.damageMultiply = row.damage_multiply();
    info.attackCount = row.atk_count();
    info.attackInterval = row.atk_interval();
    info.attackPerCount = row.atk_per_count();
    info.attackPerInterval = row.atk_per_interval();
    info.attackAngle = row.atk_angle();
    info.range = row.atk_range();
    info.damageInterval = row.damage_interval();
    info.subRange = row.sub_atk_range();
    info.size = row.object_size();
    info.moveSpeed = row.move_speed();
    info.rotateSpeed = row.rotate_speed();
    info.lifeTime = row.lifetime();
    info.coolTime = row.cooltime();
    info.objectName = row.object_name();
    info.subEffectName = row.sub_effect_name();
    info.hitEffect = NonEmpty(row.hit_effect());
    _specialSkillInfo.push_back(std::move(info));
  });

  _equipSkillInfos.clear();
  BGData::SkillEquip::ForEachEntity([&](BGData::SkillEquip& row) {
    // Positional as well: the six values go to skillValue01 through skillValue06, so reordering
    // those members would silently swap them.
    _equipSkillInfos.push_back({row.idx(), row.name(), row.skill_type(), row.skill_value_1(),
                                row.skill_value_2(), row.skill_value_3(), row.skill_value_4(),
                                row.skill_value_5(), row.skill_value_6()});
  });

  _skillInfos.clear();
  // The awakened form sits one level above the normal maximum: with a maximum of 5, it is the row
  // at level 6.
  const int32_t awakeLevel = Table::Constraints::SKILL_MAX_LEVEL + 1;
  BGData::SkillInfo::ForEachEntity([&](BGData::SkillInfo& row) {
    SkillInfo info;
    info.skillType = row.skill_type();
    info.attackType = row.attack_type();
    info.awake = row.awake();
    info.prefab = row.prefab();
    info.weaponSprite = row.weapon_sprite();
    info.awakeWeaponSprite = row.awake_weapon_sprite();
    info.aimType = row.aim_type();
    info.hudName = row.hud_name();
    info.hudLifetime = row.hud_lifetime();
    info.focusAttack = row.focus_attack();
    info.hitSpacing = row.hit_spacing();
    info.waitEndAttack = row.wait_end_attack();
    info.specialProjectile = row.special_projectile();
    info.indicator = row.indicator();
    // Points into the active list filled at the start of this method; adding to that list later
    // could reallocate it and leave this pointer dangling.
    info.skillInfo = GetActiveSkillInfo(info.skillType, info.awake ? awakeLevel : 1);
    _skillInfos.push_back(std::move(info));
  });
}

const Skill::ActiveSkillInfo* Skill::GetActiveSkillInfo(SkillType type, int32_t level) const noexcept {
  return FindFirst(_activeSkillInfos,
                   [&](const ActiveSkillInfo& i) { return i.type == type && i.level == level; });
}

const Skill::PassiveSkillInfo* Skill::GetPassiveSkillInfo(SkillType type, int32_t level) const noexcept {
  return FindFirst(_passiveSkillInfo,
                   [&](const PassiveSkillInfo& i) { return i.type == type && i.level == level; });
}

const Skill::SpecialSkillInfo* Skill::GetSpecialSKillInfo(SpecialSkillType type) const noexcept {
  return FindFirst(_specialSkillInfo, [&](const SpecialSkillInfo& i) { return i.type == type; });
}

const Skill::EquipSkillInfo* Skill::GetEquipSkillInfo(int32_t idx) const noexcept {
  return FindFirst(_equipSkillInfos, [&](const EquipSkillInfo& i) { return i.idx == idx; });
}

const Skill::SkillInfo* Skill::GetSkillInfo(SkillType type, bool awake) const noexcept {
  return FindFirst(_skillInfos, [&](const SkillInfo& i) { return i.skillType == type && i.awake == awake; });
}

// Searches the combineSkills of each passive in turn, so a passive whose levels all list the type
// is answered by its earliest row, whatever that row's level.
const Skill::PassiveSkillInfo* Skill::GetPassiveSkillInfoByCombo(SkillType type) const noexcept {
  return FindFirst(_passiveSkillInfo, [&](const PassiveSkillInfo& i) {
    return std::find(i.combineSkills.begin(), i.combineSkills.end(), type) != i.combineSkills.end();
  });
}

const Skill::ActiveSkillInfo* Skill::GetActiveSkillInfoByUnlockChapter(int32_t chapter) const noexcept {
  // The level test matters when higher levels carry the same chapter: with a level 2 row for
  // chapter 3 ahead of the level 1 row, the level 1 row is still the answer.
  return FindFirst(_activeSkillInfos,
                   [&](const ActiveSkillInfo& i) { return i.level == 1 && i.unlockChapter == chapter; });
}

}  // namespace Ostrelvane::Data
