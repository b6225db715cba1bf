#pragma once
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"

namespace Ostrelvane::UI {

// One skill of the cooldown row ("SkillCooltimeSlot"): its frame, its icon and a dark overlay
// that drains from full to empty over one cooldown of scaled game time.
class SkillCooltimeSlot : public Engine::Component {
 public:
  static constexpr std::string_view NORMAL_SLOT_NAME = "main_slot_1";
  static constexpr std::string_view AWAKE_SLOT_NAME = "main_slot_2";

  void Set(std::string_view icon, bool awake);
  // A running drain takes the new length from its next frame.
  void SetMaxCooltime(float cooltime) noexcept { _maxCooltime = cooltime; }
  // Restarts the drain from full.
  void StartCooltime();

  [[nodiscard]] float maxCooltime() const noexcept { return _maxCooltime; }
  [[nodiscard]] int32_t skillLevel() const noexcept { return _skillLevel; }
  void SetSkillLevel(int32_t level) noexcept { _skillLevel = level; }
  [[nodiscard]] bool draining() const noexcept { return _cooltimeRoutine.IsRunning(); }

  // Template fields.
  Engine::Ref<Gui::Image> _slot;
  Engine::Ref<Gui::Image> _skillIcon;
  Engine::Ref<Gui::Image> _block;

 private:
  Engine::Routine Drain();
  void SetBlock(float fill);

  float _maxCooltime = 0;
  int32_t _skillLevel = 0;  // the level it shows
  Engine::RoutineHandle _cooltimeRoutine;
};

}  // namespace Ostrelvane::UI
