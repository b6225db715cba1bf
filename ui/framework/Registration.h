#pragma once
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/FieldCodecs.h"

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

// Registers a panel type with the fields of UIPanel; the caller chains its own.
template <typename T>
Engine::ComponentRegistry::Builder<T> RegisterPanel(std::string name) {
  auto b = Engine::ComponentRegistry::Register<T>(std::move(name));
  b.Field("_close", &T::_close)
      .Field("_background", &T::_background)
      .Field("_openAnimType", &T::_openAnimType)
      .Field("_closeAnimType", &T::_closeAnimType)
      .Field("_skipAnim", &T::_skipAnim)
      .Field("_backgroundBlockImage", &T::_backgroundBlockImage)
      .Field("_rect", &T::_rect)
      .Field("_animInfo", &T::_animInfo)
      .Field("_duration", &T::_duration);
  return b;
}

// The same with the fields of ButtonActionPopup.
template <typename T>
Engine::ComponentRegistry::Builder<T> RegisterDialog(std::string name) {
  auto b = RegisterPanel<T>(std::move(name));
  b.Field("_title", &T::_title)
      .Field("_message", &T::_message)
      .Field("_okButton", &T::_okButton)
      .Field("_okButtonText", &T::_okButtonText)
      .Field("_cancelButton", &T::_cancelButton)
      .Field("_cancelButtonText", &T::_cancelButtonText);
  return b;
}

// Paths (from the scene root) of the shown panels, canvas by canvas in draw order, each canvas
// in hierarchy order: the last one is on top.
[[nodiscard]] std::vector<std::string> OpenPanels();

}  // namespace Ostrelvane::UI
