/*
 * Keeps one drain display per skill type and works out how long each drain lasts. Initialized has
 * to supply the skill rows first, because UpdateInfo returns early without them. UpdateInfo then
 * finds or loads the slot for a type and refreshes its level, icon and length. StartCooltime
 * replays the length stored by the last UpdateInfo, so a changed reduction shows only after
 * another UpdateInfo.
 */
#include "ui/battle/SkillCooltimeViewer.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "tables/TableConstraints.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

void SkillCooltimeViewer::Initialized(const Data::Skill* skill, const IPlayerStatInfo* playerStatInfo) {
  _skill = skill;
  _playerStatInfo = playerStatInfo;
  _cooltimeSlots.clear();
}

float SkillCooltimeViewer::CooltimeLength(const Data::Skill::ActiveSkillInfo& info,
                                          const IPlayerStatInfo* playerStatInfo) {
  const float reduction = playerStatInfo != nullptr ? playerStatInfo->ReducedSkillCoolTime(info.coolTime) : 0;
  float length = std::max(info.minimumCoolTime, info.coolTime - reduction);
  // With coolTime 10, reduction 2 and minimum 5 the length is 8. A lifeTime of 3 with interval 0.5
  // and count 4 adds 2 * 3, giving 14; the necromancer type, or a product of 0, adds the plain 3,
  // giving 11.
  if (!info.useOverlap) {
    const float perAttack = info.attackPerInterval * static_cast<float>(info.attackPerCount);
    if (info.type == SkillType::SKILL_ACTIVE_NECROMANCER || !(perAttack > 0))
      length += info.lifeTime;
    else
      length += perAttack * info.lifeTime;
  }
  return length;
}

void SkillCooltimeViewer::UpdateInfo(SkillType type, int32_t level) {
  const Data::Skill::ActiveSkillInfo* info =
      _skill != nullptr ? _skill->GetActiveSkillInfo(type, level) : nullptr;
  if (info == nullptr) return;
  SkillCooltimeSlot* slot = nullptr;
  if (auto it = _cooltimeSlots.find(type); it != _cooltimeSlots.end()) slot = it->second.Get();
  // An entry whose reference has gone null is loaded again and replaced.
  if (slot == nullptr) {
    auto* manager = Manager::Instance();
    slot = manager != nullptr
               ? manager->LoadUI<SkillCooltimeSlot>(std::string(COOLTIME_SLOT_NAME), SLOT_CANVAS)
               : nullptr;
    if (slot == nullptr) return;
    Engine::Transform* row =
        _transform.Get() != nullptr ? &_transform.Get()->GetTransform() : &GetTransform();
    slot->GetTransform().SetParent(row, false);
    _cooltimeSlots[type] = slot;
  }
  slot->SetSkillLevel(level);
  slot->Set(info->icon, level > Table::Constraints::SKILL_MAX_LEVEL);
  slot->SetMaxCooltime(CooltimeLength(*info, _playerStatInfo));
}

void SkillCooltimeViewer::StartCooltime(SkillType type) {
  auto it = _cooltimeSlots.find(type);
  if (it == _cooltimeSlots.end()) return;
  if (auto* slot = it->second.Get()) slot->StartCooltime();
}

}  // namespace Ostrelvane::UI
