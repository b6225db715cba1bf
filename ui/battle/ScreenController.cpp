#include "ui/battle/ScreenController.h"

#include "core/InputManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Ostrelvane::UI {

void ScreenController::Awake() {
  if (auto* b = _avoidButton.Get()) b->OnClick().Subscribe([this] { OnAvoid(); });
  if (auto* b = _specialSkillButton.Get()) b->OnClick().Subscribe([this] { OnSpecialSkill(); });
}

// A press is held through the next frame's Update passes, so every reader sees it once, whatever
// the order of the Updates.
void ScreenController::Update() {
  auto* input = InputManager::Instance();
  if (_releaseAvoid > 0 && --_releaseAvoid == 0 && input != nullptr) input->dash = 0;
  if (_releaseSpecial > 0 && --_releaseSpecial == 0 && input != nullptr) input->special = 0;
}

void ScreenController::OnAvoid() {
  const float now = Engine::Time::realtimeSinceStartup();
  auto* input = InputManager::Instance();
  if (now < _avoidReadyAt || input == nullptr) return;
  _avoidReadyAt = now + _avoidInterval;
  input->dash = 1;
  _releaseAvoid = 2;
}

void ScreenController::OnSpecialSkill() {
  const float now = Engine::Time::realtimeSinceStartup();
  auto* input = InputManager::Instance();
  if (now < _specialReadyAt || input == nullptr) return;
  _specialReadyAt = now + _specialSkillInterval;
  input->special = 1;
  _releaseSpecial = 2;
}

void ScreenController::ShowSpecialSkillButton(bool show) {
  if (auto* b = _specialSkillButton.Get()) b->GetGameObject().SetActive(show);
}

Engine::Routine ScreenController::FirstShowSpecialSkillButton() {
  co_await Engine::Wait::RealSeconds(FIRST_SHOW_DELAY);
  ShowSpecialSkillButton(true);
}

}  // namespace Ostrelvane::UI
