#pragma once
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Ostrelvane::UI {

// Registers the platform UI types and the game's UI components ("Ostrelvane.UI.UIPanel",
// "Ostrelvane.UI.ButtonActionPopup", "Ostrelvane.UI.MessagePopup", "Ostrelvane.UI.MessageItem",
// "Ostrelvane.UI.Loading", "Ostrelvane.UI.AtlasImage", "Ostrelvane.UI.Localize",
// "Ostrelvane.UI.ListPresenter", "Ostrelvane.UI.NotifyHandler", "Ostrelvane.UI.NotifyObject",
// "Ostrelvane.SafeArea"), with their fields named as the members; the sprite data loader; and
// the driver's list of open panels. Call once at start-up; calling again is harmless.
void RegisterComponents();

// Paths (from the scene root) of the shown panels, canvas by canvas in draw order, each canvas
// in hierarchy order: the last one is on top.
[[nodiscard]] std::vector<std::string> OpenPanels();

}  // namespace Ostrelvane::UI
