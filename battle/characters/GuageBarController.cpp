#include "battle/characters/GuageBarController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"

namespace Ostrelvane {

namespace UI {
void SpriteGuageBar::Initialize(float value, bool showMaxValue) {
  maxValue = value;
  _showMaxValue = showMaxValue;
  UpdateBar(value, 1);
}

void SpriteGuageBar::UpdateBar(float value, float fill) {
  _value = value;
  _fillAmount = Engine::Mathf::Clamp01(fill);
  Show();
}

void SpriteGuageBar::SetValue(float value) {
  _value = value;
  _fillAmount = maxValue > 0 ? Engine::Mathf::Clamp01(value / maxValue) : 0;
  Show();
}

void SpriteGuageBar::Show() {
  if (Engine::GameObject* fill = _fill.Get()) {
    Engine::Vector3 s = fill->GetTransform().LocalScale();
    s.x = _fillAmount;
    fill->GetTransform().SetLocalScale(s);
  }
}
}  // namespace UI

void GuageBarController::Initialize(float initialValue, bool showMaxValue) {
  if (!_guageBar) {
    Engine::GameObject* go = Engine::Templates::Instantiate(
        _guageBarTemplate, nullptr, GetTransform().Position() + _offset, GetTransform().RotationZ());
    UI::SpriteGuageBar* bar = go != nullptr ? go->GetComponent<UI::SpriteGuageBar>() : nullptr;
    if (bar == nullptr) return;
    if (!_parent) _parent = &GetGameObject();
    go->GetTransform().SetParent(&_parent->GetTransform(), true);
    _guageBar = bar;
  }
  _guageBar->Initialize(initialValue, showMaxValue);
}

void GuageBarController::UpdateBar(float currentValue, float fill) {
  if (UI::SpriteGuageBar* bar = _guageBar.Get()) bar->UpdateBar(currentValue, fill);
}

void GuageBarController::SetMaxValue(float maxValue) {
  if (UI::SpriteGuageBar* bar = _guageBar.Get()) bar->maxValue = maxValue;
}

void GuageBarController::SetValue(float value) {
  if (UI::SpriteGuageBar* bar = _guageBar.Get()) bar->SetValue(value);
}

void GuageBarController::SetEffectDelay(float delay) {
  if (UI::SpriteGuageBar* bar = _guageBar.Get()) bar->effectDelay = delay;
}

void GuageBarController::Show(bool show) {
  if (UI::SpriteGuageBar* bar = _guageBar.Get()) bar->GetGameObject().SetActive(show);
}

}  // namespace Ostrelvane
