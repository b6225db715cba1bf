/*
 * Ties the title screen's classes and their fields to the text names the engine's component
 * registry knows them by, after registering the shared components.
 */
#include "ui/title/Registration.h"

#include "ui/framework/Registration.h"
#include "ui/title/AgreementPopup.h"
#include "ui/title/SystemPopups.h"
#include "ui/title/Title.h"

namespace Ostrelvane::UI {

void RegisterTitleComponents() {
  RegisterComponents();
  // The member pointers are checked by the compiler, the text keys are not. Renaming a member such
  // as _progresSlider leaves its key as it was, so anything that looks the field up by key still
  // uses the old spelling.
  Engine::ComponentRegistry::Register<Title>("Ostrelvane.UI.Title")
      .Field("_buttonObjects", &Title::_buttonObjects)
      .Field("_progressObject", &Title::_progressObject)
      .Field("_googleButton", &Title::_googleButton)
      .Field("_guestButton", &Title::_guestButton)
      .Field("_percent", &Title::_percent)
      .Field("_message", &Title::_message)
      .Field("_version", &Title::_version)
      .Field("_progresSlider", &Title::_progresSlider);
  RegisterPanel<AgreementPopup>("Ostrelvane.UI.AgreementPopup")
      .Field("_privacyToggle", &AgreementPopup::_privacyToggle)
      .Field("_termsToggle", &AgreementPopup::_termsToggle)
      .Field("_privacyButton", &AgreementPopup::_privacyButton)
      .Field("_termsButton", &AgreementPopup::_termsButton)
      .Field("_agree", &AgreementPopup::_agree);
  RegisterDialog<CheckDevicePopup>("Ostrelvane.UI.CheckDevicePopup");
  RegisterDialog<VersionUpdatePopup>("Ostrelvane.UI.VersionUpdatePopup")
      .Field("_exitText", &VersionUpdatePopup::_exitText);
  RegisterDialog<MaintenancePopup>("Ostrelvane.UI.MaintenancePopup");
}

}  // namespace Ostrelvane::UI
