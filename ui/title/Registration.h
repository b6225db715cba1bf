#pragma once

namespace Ostrelvane::UI {

// Registers the title screen's components ("Ostrelvane.UI.Title", "Ostrelvane.UI.AgreementPopup",
// "Ostrelvane.UI.CheckDevicePopup", "Ostrelvane.UI.VersionUpdatePopup",
// "Ostrelvane.UI.MaintenancePopup") after the shared ones. Calling again is harmless.
void RegisterTitleComponents();

}  // namespace Ostrelvane::UI
