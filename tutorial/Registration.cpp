/*
 * Makes the tutorial overlay's component types known to the engine's registry, each under a fixed
 * name with its fields bound to member pointers. The dialog goes through the UI framework's panel
 * registration instead, and the rest go to the registry directly.
 */
#include "tutorial/Registration.h"

#include "platform/engine/ComponentRegistry.h"
#include "tutorial/TutorialOverlay.h"
#include "ui/framework/Registration.h"

namespace Ostrelvane::Tutorial {

void RegisterTutorialComponents() {
  using Engine::ComponentRegistry;
  // The quoted names are plain strings, apart from the C++ identifiers: renaming a member leaves
  // its string as it was, and data that uses the old string still has to match it.
  ComponentRegistry::Register<GuideMask>("Ostrelvane.GuideMask")
      .Field("_graphic", &GuideMask::_graphic)
      .Field("_targetArea", &GuideMask::_targetArea);
  ComponentRegistry::Register<UI::Arrow>("Ostrelvane.UI.Arrow").Field("_finger", &UI::Arrow::_finger);
  ComponentRegistry::Register<UI::Effect>("Ostrelvane.UI.Effect").Field("rect", &UI::Effect::rect);
  UI::RegisterPanel<UI::TutorialDialog>("Ostrelvane.UI.TutorialDialog")
      .Field("_button", &UI::TutorialDialog::_button)
      .Field("_dialog", &UI::TutorialDialog::_dialog)
      .Field("_text", &UI::TutorialDialog::_text)
      .Field("_fingerObject", &UI::TutorialDialog::_fingerObject);
  ComponentRegistry::Register<UI::Tutorial>("Ostrelvane.UI.Tutorial")
      .Field("_guideMask", &UI::Tutorial::_guideMask)
      .Field("_guideMaskTarget", &UI::Tutorial::_guideMaskTarget)
      .Field("_dialog", &UI::Tutorial::_dialog)
      .Field("_targetArea", &UI::Tutorial::_targetArea)
      .Field("_arrow", &UI::Tutorial::_arrow)
      .Field("_effect", &UI::Tutorial::_effect)
      .Field("_skip", &UI::Tutorial::_skip)
      .Field("_background", &UI::Tutorial::_background)
      .Field("_guideMaskColor", &UI::Tutorial::_guideMaskColor)
      .Field("_eventType", &UI::Tutorial::_eventType);
}

}  // namespace Ostrelvane::Tutorial
