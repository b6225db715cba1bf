/*
 * Works out whether a widget may be operated and tints its graphic to match. Pointer events only
 * change the pressed flag, and LateUpdate turns it into a colour, with disabled winning over
 * pressed.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Gui {

bool Selectable::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  // Starts at the widget's own object, so a group beside it counts too; a group that is not
  // enabled blocks nothing.
  for (const Engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    auto* group = t->GetGameObject().GetComponent<CanvasGroup>();
    if (group != nullptr && group->Enabled() && !group->Interactable()) return false;
  }
  return true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  _pressed = IsInteractable();
}
void Selectable::OnPointerUp(const PointerEventData&) {
  _pressed = false;
}

void Selectable::LateUpdate() {
  Graphic* g = _targetGraphic.Get();
  if (g == nullptr) return;
  g->SetTint(!IsInteractable() ? _disabledColor : _pressed ? _pressedColor : _normalColor);
}

}  // namespace Gui
