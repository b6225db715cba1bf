#pragma once
#include <cstdint>

#include "battle/characters/SkillCooltimeView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "tables/SkillType.h"
#include "ui/battle/SkillCooltimeViewer.h"

namespace Ostrelvane::Data {
class Skill;
class Character;
}  // namespace Ostrelvane::Data

namespace Ostrelvane {

// What the battle tells the cooldown row ("SkillCooltimeViewer", canvas 1): one manager per
// scene, made on first use; every operation does nothing while there is no row.
class SkillCooltimeViewerManager : public Engine::Component, public ISkillCooltimeView {
 public:
  static constexpr int32_t CANVAS = 1;

  // Loads the row when it is missing and hands it the skill rows and the player's character.
  static void Initialize(Data::Skill* skill, Data::Character* character);
  static void UpdateInfo(SkillType type, int32_t level);
  static void Show(bool show);
  // Starts the drain of that skill's slot.
  static void UseSkill(SkillType type);
  // ISkillCooltimeView: what the battle's skills tell, as UseSkill.
  void OnSkillUsed(SkillType type) override;
  [[nodiscard]] static SkillCooltimeViewerManager* Instance();

  [[nodiscard]] UI::SkillCooltimeViewer* skillCooltimeViewer() const noexcept {
    return _skillCooltimeViewer.Get();
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<UI::SkillCooltimeViewer> _skillCooltimeViewer;
};

}  // namespace Ostrelvane
