/*
 * Passes recharge delays on to the battle's buttons and moves the special-skill button between its
 * slot and the middle of the panel. FirstShowSpecialSkillButton reparents the button to the panel
 * for the reveal, and DockSpecialSkillButton puts it back under the slot, as
 * ShowSpecialSkillButton also does before showing it.
 */
#include "ui/battle/ScreenController.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/tween/Tweens.h"

namespace Ostrelvane::UI {
using Engine::Vector2;
using Engine::Vector3;

void ScreenController::SetAvoidInterval(float interval) {
  if (auto* b = _avoidButton.Get()) b->SetActiveDelay(interval);
}

void ScreenController::SetSpecialSkillInterval(float interval) {
  if (auto* b = _specialSkillButton.Get()) b->SetActiveDelay(interval);
}

float ScreenController::avoidInterval() const noexcept {
  // A missing button reads as a delay of 0.
  return _avoidButton.Get() != nullptr ? _avoidButton.Get()->acitveDelay() : 0;
}

float ScreenController::specialSkillInterval() const noexcept {
  return _specialSkillButton.Get() != nullptr ? _specialSkillButton.Get()->acitveDelay() : 0;
}

void ScreenController::DockSpecialSkillButton() {
  auto* rect = _specialSkillRect.Get();
  auto* target = _specialSkillTargetPos.Get();
  if (rect == nullptr || target == nullptr) return;
  // Passing false keeps the local values instead of the world position; the zero offset then
  // places the button on its slot.
  rect->GetTransform().SetParent(&target->GetTransform(), false);
  rect->SetAnchoredPosition({0, 0});
}

void ScreenController::ShowSpecialSkillButton(bool show) {
  if (show) DockSpecialSkillButton();
  if (auto* b = _specialSkillButton.Get()) {
    b->SetActivate(show);
    b->GetGameObject().SetActive(show);
  }
}

Engine::Routine ScreenController::FirstShowSpecialSkillButton() {
  auto* rect = _specialSkillRect.Get();
  auto* target = _specialSkillTargetPos.Get();
  auto* button = _specialSkillButton.Get();
  if (rect == nullptr || target == nullptr || button == nullptr) co_return;
  // Centred on the panel: the slot and the button's flight share the panel's frame.
  rect->GetTransform().SetParent(&GetTransform(), false);
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  rect->GetTransform().SetLocalPosition({0, 0, 0});
  // The button is visible but takes no press until the flight has ended.
  button->SetActivate(false);
  button->GetGameObject().SetActive(true);
  Gui::TweenSettings grow{.duration = REVEAL_GROW_SECONDS, .ease = Gui::Ease::InBack, .realTime = true};
  Gui::Tweens::Scale(rect->GetGameObject(), {REVEAL_SCALE, REVEAL_SCALE, 1}, grow);
  // The hold includes the growth: 0.3 s growing, then about 1 s at double size.
  co_await Engine::Wait::RealSeconds(REVEAL_HOLD_SECONDS);

  const Vector3 slot = target->GetTransform().LocalPosition();
  Gui::TweenSettings fly{.duration = REVEAL_MOVE_SECONDS, .ease = Gui::Ease::InBack, .realTime = true};
  Gui::Tweens::Scale(rect->GetGameObject(), {1, 1, 1}, fly);
  Gui::Tweens::Move(rect->GetGameObject(), Vector2{slot.x, slot.y}, fly);
  co_await Engine::Wait::RealSeconds(REVEAL_MOVE_SECONDS);

  // Tweens are stopped before the final scale and parent are set, so a late step cannot overwrite
  // them.
  Gui::Tweens::KillAll(rect->GetGameObject());
  rect->GetTransform().SetLocalScale({1, 1, 1});
  DockSpecialSkillButton();
  button->SetActivate(true);
  button->SetActiveFinger(true);
}

}  // namespace Ostrelvane::UI
