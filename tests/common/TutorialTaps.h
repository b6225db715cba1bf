#pragma once
// A lobby tutorial as a player passes it over the headless driver: its dialogs tapped once they
// take touches, its highlighted control touched where it lies on screen.
#include <cstdint>
#include <string>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace TestCommon {

inline constexpr const char* TUTORIAL_DIALOG_TOUCH = "Canvas/Canvas6/SafeArea/Tutorial/Dialog/Touch";
inline constexpr const char* TUTORIAL_ARROW = "Canvas/Canvas6/SafeArea/Tutorial/Arrow";

// Taps the running dialog once it takes touches; false when it does not within `frames`.
inline bool TapTutorialDialog(Engine::Driver& driver, int32_t frames = 300) {
  return driver.StepUntil(
      [&] {
        auto* go = driver.Find(TUTORIAL_DIALOG_TOUCH);
        return go != nullptr && go->ActiveInHierarchy() &&
               go->GetComponent<Gui::Button>()->IsInteractable() && driver.Click(TUTORIAL_DIALOG_TOUCH);
      },
      frames);
}

// The centre of the object's rectangle as the UI places it (screen pixels, origin bottom-left).
inline Engine::Vector2 RectCentre(Engine::Driver& driver, const std::string& path) {
  Gui::UiSystem::Refresh();
  const Engine::Rect r = driver.Find(path)->GetComponent<Gui::RectTransform>()->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Touches the object where it shows, as a finger does.
inline void TouchControl(Engine::Driver& driver, const std::string& path) {
  Gui::UiSystem::Refresh();
  driver.Touch(Gui::UiSystem::ScreenCenterOf(*driver.Find(path)));
}

// A lobby tutorial of a dialog, a highlight of `control` and a last dialog, passed by taps; false
// when a step does not come.
inline bool PassHighlightTutorial(Engine::Driver& driver, const std::string& control) {
  if (!TapTutorialDialog(driver)) return false;
  const bool pointed = driver.StepUntil(
      [&] {
        auto* arrow = driver.Find(TUTORIAL_ARROW);
        return arrow != nullptr && arrow->ActiveInHierarchy();
      },
      60);
  if (!pointed) return false;
  TouchControl(driver, control);
  driver.Step(2);
  return TapTutorialDialog(driver);
}

}  // namespace TestCommon
