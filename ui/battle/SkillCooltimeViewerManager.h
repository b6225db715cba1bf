#pragma once
#include <cstdint>
#include <map>

#include "battle/characters/SkillCooltimeView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"
#include "tables/SkillType.h"

namespace Ostrelvane::Data {
class Skill;
class Character;
}  // namespace Ostrelvane::Data

namespace Ostrelvane {

// The cooldown slots of the acquired skills ("SkillCooltimeViewer", canvas 1). One viewer per
// scene; every operation does nothing when there is none.
class SkillCooltimeViewerManager : public Engine::Component, public ISkillCooltimeView {
 public:
  static constexpr int32_t CANVAS = 1;

  struct Slot {
    int32_t level = 0;
    int32_t uses = 0;  // cooldowns started
  };

  // Loads the viewer into the scene when it is missing.
  static void Initialize(Data::Skill* skill, Data::Character* character);
  static void UpdateInfo(SkillType type, int32_t level);
  static void Show(bool show);
  // Starts the cooldown display of that skill's slot.
  static void UseSkill(SkillType type);
  // ISkillCooltimeView: what the battle's skills tell, as UseSkill.
  void OnSkillUsed(SkillType type) override;
  [[nodiscard]] static SkillCooltimeViewerManager* Instance();

  [[nodiscard]] const std::map<SkillType, Slot>& slots() const noexcept { return _slots; }

  void Awake() override;
  void OnDestroy() override;

  Engine::Ref<Gui::Text> _text;

 private:
  void Refresh();

  Data::Skill* _skill = nullptr;
  Data::Character* _character = nullptr;
  std::map<SkillType, Slot> _slots;
};

}  // namespace Ostrelvane
