#pragma once
#include "tables/SkillType.h"

namespace Ostrelvane {

// The battle screen's cooldown display as the skills tell it: a skill of that type started its
// cooldown. The battle UI registers its display for its world; with none registered nothing is
// told. Main thread only.
class ISkillCooltimeView {
 public:
  virtual ~ISkillCooltimeView() = default;
  virtual void OnSkillUsed(SkillType type) = 0;

  // The display of the current world, or null.
  [[nodiscard]] static ISkillCooltimeView* Current();
  // A display registers itself; it clears the slot (Register(nullptr)) when it goes, if still its.
  static void Register(ISkillCooltimeView* view);
};

}  // namespace Ostrelvane
