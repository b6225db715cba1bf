/*
 * Shows the nickname and account id and keeps the chosen tab in _currentType. Relabel writes the
 * localized texts, from Initialize and again on each language change, through a subscription that
 * Awake makes and OnDestroy drops. The tabs are added on the first Show, so Relabel leaves them
 * alone until then.
 */
#include "ui/lobby/ProfilePopup.h"

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {

void ProfilePopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _changeName.Get())
    b->OnClick().Subscribe([this] {
      if (_manager != nullptr) _manager->OnClickedChangeName();
    });
  _languageToken = LocalizedText::LanguageChanged().Subscribe([this] { Relabel(); });
}

void ProfilePopup::OnDestroy() {
  // The subscribed lambda holds `this`, so it must not outlive the popup. A token of 0 means there
  // is no subscription to drop.
  if (_languageToken != 0) LocalizedText::LanguageChanged().Unsubscribe(_languageToken);
  _languageToken = 0;
  ManagedUIPanel::OnDestroy();
}

void ProfilePopup::Initialize(const Data::User* user) {
  _user = user;
  Relabel();
  UpdateNickname();
}

void ProfilePopup::Relabel() {
  if (auto* text = _userId.Get()) {
    auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
    text->_richText = false;  // the id comes from the backend
    text->SetText(FormatText("{0}: {1}", Localization::Get("info_032"),
                             network != nullptr ? network->GetUserId() : std::string()));
  }
  if (auto* group = _buttonGroup.Get(); group != nullptr && !group->IsEmpty()) {
    group->SetText(static_cast<int32_t>(ButtonType::Thumbnail), Localization::Get("info_045"));
    group->SetText(static_cast<int32_t>(ButtonType::Frame), Localization::Get("info_046"));
  }
}

void ProfilePopup::UpdateNickname() {
  auto* text = _nickname.Get();
  if (_user == nullptr || text == nullptr) return;
  text->_richText = false;  // typed by a player: shown as typed
  text->SetText(_user->nickname());
}

void ProfilePopup::Show() {
  // The tabs are added just once: a later Show finds the group filled and goes straight to
  // choosing the Thumbnail tab again.
  if (auto* group = _buttonGroup.Get(); group != nullptr && group->IsEmpty()) {
    auto onClick = [this](bool isOn, int32_t index) { OnClick(isOn, index); };
    group->SetButton(_profileThumbnail.Get(), static_cast<int32_t>(ButtonType::Thumbnail),
                     Localization::Get("info_045"), onClick, nullptr, true);
    group->SetButton(_profileFrame.Get(), static_cast<int32_t>(ButtonType::Frame),
                     Localization::Get("info_046"), onClick, nullptr, true);
  }
  if (auto* group = _buttonGroup.Get()) group->SetOn(static_cast<int32_t>(ButtonType::Thumbnail), true);
  ManagedUIPanel::Show();
}

// A tab reporting off is ignored, so the choice stays until another reports on: from Thumbnail,
// (false, 0) changes nothing and (true, 1) sets Frame.
void ProfilePopup::OnClick(bool isOn, int32_t index) {
  if (isOn && index != static_cast<int32_t>(_currentType)) _currentType = static_cast<ButtonType>(index);
}

}  // namespace Ostrelvane::UI
