#include "ui/battle/SkillCooltimeSlot.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"

namespace Ostrelvane::UI {

void SkillCooltimeSlot::Set(std::string_view icon, bool awake) {
  if (auto* frame = _slot.Get())
    frame->SetSprite(Gui::Sprite::Named(awake ? AWAKE_SLOT_NAME : NORMAL_SLOT_NAME));
  if (auto* image = _skillIcon.Get()) image->SetSprite(Gui::Sprite::Named(icon));
}

void SkillCooltimeSlot::StartCooltime() {
  StopCoroutine(_cooltimeRoutine);
  _cooltimeRoutine = StartCoroutine(Drain());
}

// The frame of the start drains too; a length of 0 or less empties the overlay at once.
Engine::Routine SkillCooltimeSlot::Drain() {
  float c = 1;
  while (c > 0) {
    c -= _maxCooltime > 0 ? Engine::Time::deltaTime() / _maxCooltime : 1;
    SetBlock(c);
    co_await Engine::Wait::NextFrame();
  }
}

void SkillCooltimeSlot::SetBlock(float fill) {
  if (auto* block = _block.Get()) block->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

}  // namespace Ostrelvane::UI
