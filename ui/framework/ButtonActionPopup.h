#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// The alert and confirm dialog: title, message, up to two buttons. OK reports true, cancel false
// (both hide at once, without the close animation); the close button and the background close
// with the animation and report false. One instance per scene also serves as the shared error
// dialog.
class ButtonActionPopup : public UIPanel {
 public:
  static constexpr const char* ERROR_POPUP_PATH_NAME = "ButtonActionPopup";
  // The shared error dialog sits over every popup layer (only the console's is above), so no
  // popup opened before it can cover it.
  static constexpr int32_t ERROR_POPUP_CANVAS = 6;
  // A popup's own alert, on the layer of the offers that open it.
  static constexpr int32_t ALERT_CANVAS = 3;
  static constexpr const char* ERROR_OK_TEXT_ID = "info_008";

  using UIPanel::Show;
  // Empty title or message: that label keeps its text. An empty button text hides the button.
  virtual void Show(const std::string& title, const std::string& message, const std::string& okButtonText,
                    const std::string& cancelButtonText, Callback isOk);
  virtual void OnOk();
  virtual void OnCancel();

  // Shows message in the scene's error dialog (made on first use, on the error layer) with an OK
  // button; callback gets true for OK, false for a close. An error that arrives while another is
  // shown waits its turn: each callback is answered, in the order the errors came.
  static void ShowErrorPopup(const std::string& message, Callback callback);
  // The scene's error dialog, null until first used.
  [[nodiscard]] static ButtonActionPopup* ErrorPopup();

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _message;
  Engine::Ref<Gui::Button> _okButton;
  Engine::Ref<Gui::Text> _okButtonText;
  Engine::Ref<Gui::Button> _cancelButton;
  Engine::Ref<Gui::Text> _cancelButtonText;
};

}  // namespace Ostrelvane::UI
