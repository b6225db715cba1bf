#pragma once
#include <cstdint>
#include <map>
#include <string_view>

#include "data/Skill.h"
#include "data/StatInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "tables/SkillType.h"
#include "ui/battle/SkillCooltimeSlot.h"

namespace Ostrelvane::UI {

// The row of cooldown slots ("SkillCooltimeViewer"), one per active skill the player obtained,
// in the order obtained. Display only: it works out each drain's length itself from the skill
// rows and the player's cooldown reductions.
class SkillCooltimeViewer : public Engine::Component {
 public:
  static constexpr std::string_view COOLTIME_SLOT_NAME = "SkillCooltimeSlot";
  static constexpr int32_t SLOT_CANVAS = 2;

  void Initialized(const Data::Skill* skill, const IPlayerStatInfo* playerStatInfo);
  // A level with no row changes nothing.
  void UpdateInfo(SkillType type, int32_t level);
  // Nothing for a type without a slot.
  void StartCooltime(SkillType type);

  // One drain: the cooldown less the player's reduction, never below the row's minimum, plus
  // the time the skill stays out when it may not overlap itself.
  [[nodiscard]] static float CooltimeLength(const Data::Skill::ActiveSkillInfo& info,
                                            const IPlayerStatInfo* playerStatInfo);

  [[nodiscard]] const std::map<SkillType, Engine::Ref<SkillCooltimeSlot>>& cooltimeSlots() const noexcept {
    return _cooltimeSlots;
  }

  Engine::Ref<Gui::RectTransform> _transform;

 private:
  std::map<SkillType, Engine::Ref<SkillCooltimeSlot>> _cooltimeSlots;
  const Data::Skill* _skill = nullptr;
  const IPlayerStatInfo* _playerStatInfo = nullptr;
};

}  // namespace Ostrelvane::UI
