/*
 * Keeps one unowned display pointer in a runtime service slot that starts as null; Register
 * overwrites it and Current hands it back.
 */
#include "battle/characters/SkillCooltimeView.h"

#include "platform/engine/RuntimeService.h"

namespace Ostrelvane {
namespace {

struct ViewSlot {
  ISkillCooltimeView* view = nullptr;
};

}  // namespace

ISkillCooltimeView* ISkillCooltimeView::Current() {
  return Engine::RuntimeService<ViewSlot>::GetOrDetached().view;
}

void ISkillCooltimeView::Register(ISkillCooltimeView* view) {
  Engine::RuntimeService<ViewSlot>::GetOrDetached().view = view;
}

}  // namespace Ostrelvane
