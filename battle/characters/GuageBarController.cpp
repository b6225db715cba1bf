/*
 * Creates a gauge object from a template on the first successful Initialize and forwards later
 * calls to its IGuageBar. The interface is looked up anew through the object reference on each
 * call. While there is no gauge, the forwarding calls do nothing and their values are not kept, so
 * Initialize has to come first.
 */
#include "battle/characters/GuageBarController.h"

#include "battle/characters/AttackHelpers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Templates.h"

namespace Ostrelvane {

IGuageBar* GuageBarController::guageBar() const {
  Engine::GameObject* go = _guageObject.Get();
  return go != nullptr ? FindFace<IGuageBar>(*go) : nullptr;
}

void GuageBarController::Initialize(float initialValue, bool showMaxValue) {
  if (!_guageObject) {
    Engine::GameObject* go = Engine::Templates::Instantiate(
        _guageBarTemplate, nullptr, GetTransform().Position() + _offset, GetTransform().RotationZ());
    if (go == nullptr) return;
    // _guageObject is set only after this check, so a template without a gauge is destroyed again
    // and the next Initialize makes a new attempt.
    if (FindFace<IGuageBar>(*go) == nullptr) {
      Engine::Destroy(go);
      return;
    }
    // With no parent configured, the gauge hangs on this object.
    if (!_parent) _parent = &GetGameObject();
    go->GetTransform().SetParent(&_parent->GetTransform(), true);
    _guageObject = go;
  }
  if (IGuageBar* bar = guageBar()) bar->Initialize(initialValue, showMaxValue);
}

void GuageBarController::UpdateBar(float currentValue, bool fill) {
  if (IGuageBar* bar = guageBar()) bar->UpdateBar(currentValue, fill);
}

void GuageBarController::SetMaxValue(float maxValue) {
  if (IGuageBar* bar = guageBar()) bar->SetMaxValue(maxValue);
}

void GuageBarController::SetValue(float value) {
  if (IGuageBar* bar = guageBar()) bar->SetValue(value);
}

void GuageBarController::SetEffectDelay(float delay) {
  if (IGuageBar* bar = guageBar()) bar->SetEffectDelay(delay);
}

void GuageBarController::Show(bool show) {
  if (IGuageBar* bar = guageBar()) bar->Show(show);
}

}  // namespace Ostrelvane
