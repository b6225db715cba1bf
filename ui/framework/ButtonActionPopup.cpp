#include "ui/framework/ButtonActionPopup.h"

#include <deque>

#include "platform/engine/RuntimeService.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {
namespace {

struct PendingError {
  std::string message;
  UIPanel::Callback callback;
};

struct ErrorQueue {
  Engine::Ref<ButtonActionPopup> popup;
  std::deque<PendingError> waiting;
  bool busy = false;  // an error is shown and has not reported
};

// Each world shows its own errors on its own popup.
ErrorQueue& Errors() {
  return Engine::RuntimeService<ErrorQueue>::GetOrDetached();
}

void ShowNextError() {
  auto& q = Errors();
  ButtonActionPopup* popup = q.popup.Get();
  if (popup == nullptr || q.waiting.empty()) return;
  PendingError next = std::move(q.waiting.front());
  q.waiting.pop_front();
  q.busy = true;
  auto callback = std::move(next.callback);
  // Over what was loaded on its layer since it was made (the tutorial's overlay).
  popup->GetTransform().SetAsLastSibling();
  popup->Show("", next.message, LocalizedText::Get(ButtonActionPopup::ERROR_OK_TEXT_ID), "",
              [callback](bool ok) {
                Errors().busy = false;
                if (callback) callback(ok);
                if (!Errors().busy) ShowNextError();
              });
}

void ShowButton(Gui::Button* button, Gui::Text* caption, const std::string& text) {
  if (button == nullptr) return;
  if (!text.empty()) {
    if (caption != nullptr) caption->SetText(text);
    button->GetGameObject().SetActive(true);
  } else {
    button->GetGameObject().SetActive(false);
  }
}

}  // namespace

void ButtonActionPopup::Awake() {
  UIPanel::Awake();
  if (auto* ok = _okButton.Get()) ok->OnClick().Subscribe([this] { OnOk(); });
  if (auto* cancel = _cancelButton.Get()) cancel->OnClick().Subscribe([this] { OnCancel(); });
}

void ButtonActionPopup::Show(const std::string& title, const std::string& message,
                             const std::string& okButtonText, const std::string& cancelButtonText,
                             Callback isOk) {
  if (!title.empty() && _title) _title->SetText(title);
  if (!message.empty() && _message) _message->SetText(message);
  ShowButton(_okButton.Get(), _okButtonText.Get(), okButtonText);
  if (_cancelButton && _cancelButtonText)
    ShowButton(_cancelButton.Get(), _cancelButtonText.Get(), cancelButtonText);
  SetCallback(std::move(isOk));
  UIPanel::Show();
}

void ButtonActionPopup::OnOk() {
  Hide();
  Report(true);
}

void ButtonActionPopup::OnCancel() {
  Hide();
  Report(false);
}

ButtonActionPopup* ButtonActionPopup::ErrorPopup() {
  return Errors().popup.Get();
}

void ButtonActionPopup::ShowErrorPopup(const std::string& message, Callback callback) {
  auto& q = Errors();
  if (!q.popup) {
    // The dialog of an earlier scene is gone, and with it the errors that waited on it.
    q.waiting.clear();
    q.busy = false;
    Engine::GameObject* go = Detail::InstantiateUI(ERROR_POPUP_PATH_NAME);
    if (go == nullptr) {
      if (callback) callback(false);  // nothing can show it: answered as a close
      return;
    }
    if (auto* manager = Manager::Instance()) manager->AttachCanvas(go, ERROR_POPUP_CANVAS);
    q.popup = go->GetComponent<ButtonActionPopup>();
    if (!q.popup) {
      if (callback) callback(false);
      return;
    }
  }
  // Hidden without a report (Hide() from outside): that showing is over.
  if (q.busy && !q.popup->IsShow()) q.busy = false;
  q.waiting.push_back({message, std::move(callback)});
  if (!q.busy) ShowNextError();
}

}  // namespace Ostrelvane::UI
