#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/title/ITitleUIManager.h"

namespace Ostrelvane::UI {

// The title screen: version line, status line, progress bar and the two login buttons. A login
// press disables both buttons and tells the title scene; when that sign-in fails the scene calls
// OnLoginFailed, which gives the player the buttons back.
class Title : public Engine::Component {
 public:
  // Keeps the scene (which outlives this screen) and shows "v.<version>".
  void Initialize(ITitleUIManager* titleUIManager, std::string_view applicationVersion);
  void SetMessage(const std::string& message);
  void HideMessage();
  void ShowProgress(bool show);
  void ShowLoginButton(bool show);
  // 0 to 100: the bar at percent / 100 and the text "<percent> %".
  void SetProgress(float percent);
  // The sign-in that a login press started has failed: both buttons can be pressed again.
  void OnLoginFailed();

  void Awake() override;

  Engine::Ref<Engine::GameObject> _buttonObjects;
  Engine::Ref<Engine::GameObject> _progressObject;
  Engine::Ref<Gui::Button> _googleButton;
  Engine::Ref<Gui::Button> _guestButton;
  Engine::Ref<Gui::Text> _percent;
  Engine::Ref<Gui::Text> _message;
  Engine::Ref<Gui::Text> _version;
  Engine::Ref<Gui::Slider> _progresSlider;

 private:
  void OnLogin(LoginType type);
  void SetLoginInteractable(bool on);

  ITitleUIManager* _titleUIManager = nullptr;
};

}  // namespace Ostrelvane::UI
