/*
 * Shows what the scene reports on the title screen's widgets and passes login presses back to it.
 * Awake wires the buttons, but a press reaches the scene only once Initialize has stored the
 * pointer.
 */
#include "ui/title/Title.h"

#include <fmt/format.h>

namespace Ostrelvane::UI {

void Title::Awake() {
  if (auto* google = _googleButton.Get())
    google->OnClick().Subscribe([this] { OnLogin(LoginType::GooglePlay); });
  if (auto* guest = _guestButton.Get()) guest->OnClick().Subscribe([this] { OnLogin(LoginType::Custom); });
}

void Title::Initialize(ITitleUIManager* titleUIManager, std::string_view applicationVersion) {
  _titleUIManager = titleUIManager;
  if (_version) _version->SetText(fmt::format("v.{}", applicationVersion));
}

void Title::SetMessage(const std::string& message) {
  if (!_message) return;
  _message->SetText(message);
  // HideMessage leaves the old text in place, so the new text is set before the line is shown.
  _message->GetGameObject().SetActive(true);
}

void Title::HideMessage() {
  if (_message) _message->GetGameObject().SetActive(false);
}

void Title::ShowProgress(bool show) {
  if (_progressObject) _progressObject->SetActive(show);
}

// Changes visibility only; buttons disabled by a press stay disabled when shown again.
void Title::ShowLoginButton(bool show) {
  if (_buttonObjects) _buttonObjects->SetActive(show);
}

void Title::SetProgress(float percent) {
  // Progress reveals a hidden bar by itself; 12.5 then gives "12.5 %" and a slider value of 0.125.
  if (_progressObject && !_progressObject->ActiveSelf()) _progressObject->SetActive(true);
  if (_percent) _percent->SetText(fmt::format("{} %", percent));
  if (_progresSlider) _progresSlider->SetValue(percent / 100);
}

void Title::OnLoginFailed() {
  SetLoginInteractable(true);
}

void Title::OnLogin(LoginType type) {
  // One sign-in at a time: a second press before the answer would start another.
  SetLoginInteractable(false);
  // Called after disabling, so an OnLoginFailed raised inside this call still leaves the buttons
  // enabled.
  if (_titleUIManager != nullptr) _titleUIManager->OnLogin(type);
}

void Title::SetLoginInteractable(bool on) {
  if (_googleButton) _googleButton->SetInteractable(on);
  if (_guestButton) _guestButton->SetInteractable(on);
}

}  // namespace Ostrelvane::UI
