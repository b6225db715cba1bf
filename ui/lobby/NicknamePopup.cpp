/*
 * Lets the player send a new nickname once the cool-down since the last change is over. UpdateInfo
 * sets the whole panel from the user data and, while cooling, starts Countdown, which calls
 * UpdateInfo again at the end to unlock the button. A click runs the local checks of Refusal, then
 * sends one request. The current time comes from the network manager.
 */
#include "ui/lobby/NicknamePopup.h"

#include <chrono>

#include "core/Localization.h"
#include "core/TableManager.h"
#include "network/client/NetworkManager.h"
#include "platform/base/Utf8.h"
#include "tables/TableConstraints.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/MessagePopup.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {

namespace {

// The white-space characters of every script, as a name must not hold any.
bool IsSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

Data::DateTime Now() {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  return network != nullptr ? network->GetCurrentTime() : Data::NEVER;
}

}  // namespace

// The checks run in order and the first failing one picks the toast. Length is counted in UTF-16
// units, not characters: 20 Latin letters pass, but 11 emoji outside the basic plane take 22 units
// and are refused.
std::optional<std::string> NicknamePopup::Refusal(std::string_view name, std::string_view current) {
  if (name.empty() || name == current) return Localization::Get("info_038");
  for (const char32_t c : Base::Utf8::Decode(name))
    if (IsSpace(c)) return Localization::Get("info_040");
  if (Base::Utf8::Utf16Units(name) > MAX_UTF16_UNITS)
    return FormatText(Localization::Get("info_041"), MAX_UTF16_UNITS);
  if (Table::TableManager::Instance()->HasContainAbuseText(name)) return Localization::Get("info_042");
  return std::nullopt;
}

// 3599 seconds gives 59 and 59, 3600 gives 1 and 0; 7325 gives 2 and 2, the odd 5 seconds dropped.
std::string NicknamePopup::LeftLine(int64_t leftSeconds) {
  if (leftSeconds < 3600)
    return FormatText(Localization::Get("info_023"), leftSeconds / 60, leftSeconds % 60);
  return FormatText(Localization::Get("info_022"), leftSeconds / 3600, (leftSeconds / 60) % 60);
}

void NicknamePopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

void NicknamePopup::Show() {
  ManagedUIPanel::Show();
  UpdateInfo();
}

void NicknamePopup::Hide() {
  StopCoroutine(_countdown);
  ManagedUIPanel::Hide();
}

// NEVER means no cool-down here, both without a user and for a change time of NEVER; it is
// returned before the addition, so the cool-down is never added to the marker.
Data::DateTime NicknamePopup::CoolEnd() const {
  if (_user == nullptr || _user->nicknameChangeTime() == Data::NEVER) return Data::NEVER;
  return _user->nicknameChangeTime() + std::chrono::seconds(Table::Constraints::NICKNAME_CHANGE_COOLTIME);
}

void NicknamePopup::UpdateInfo() {
  if (_user == nullptr) return;
  const Data::DateTime end = CoolEnd();
  const bool cooling = end != Data::NEVER && end > Now();
  if (auto* text = _placeholder.Get())
    text->SetText(FormatText(Localization::Get("info_039"), MIN_LENGTH, MAX_UTF16_UNITS));
  if (auto* field = _inputNameField.Get()) field->SetText(_user->nickname());
  if (auto* b = _button.Get()) b->SetInteractable(!cooling);
  ItemViews::SetActive(_paid, _user->freeNicknameChange());
  ItemViews::SetActive(_free, !_user->freeNicknameChange());
  ItemViews::SetActive(_coolTime, cooling);
  ItemViews::SetActive(_currencyIcon, !cooling);
  ItemViews::SetActive(_currencyValue, !cooling);
  if (cooling) {
    // The old run is stopped first, so a refresh while cooling doesn't leave two countdowns
    // writing the same label.
    StopCoroutine(_countdown);
    if (GetGameObject().ActiveInHierarchy())
      _countdown = StartCoroutine(Countdown(), Engine::RoutineSegment::RealtimeUpdate);
  }
}

Engine::Routine NicknamePopup::Countdown() {
  const Data::DateTime end = CoolEnd();
  while (true) {
    const Data::DateTime now = Now();
    // UpdateInfo takes cooling as end > now, so once now has passed end it finds no cool-down and
    // starts no new countdown.
    if (now > end) {
      UpdateInfo();
      co_return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - now).count();
    // Formats read at each step, so a language change shows at once.
    if (auto* text = _coolTime.Get())
      text->SetText(FormatText("{0}\n{1}", Localization::Get("info_051"), LeftLine(left)));
    co_await Engine::Wait::Seconds(1);
  }
}

void NicknamePopup::OnClick() {
  if (_requesting || _user == nullptr) return;
  const std::string name = _inputNameField ? _inputNameField->GetText() : std::string();
  if (auto refusal = Refusal(name, _user->nickname())) {
    MessagePopup::ShowMessage(*refusal);
    return;
  }
  // Set before sending, so a second click returns at once until the answer clears it.
  _requesting = true;
  Loading::Show();
  // The answer may come after the popup is destroyed, so the callback holds a Ref and asks it
  // again. The loading indicator is taken down before that check, so it goes either way.
  Engine::Ref<NicknamePopup> self(this);
  Network::NetworkManager::RequestChangeNickname(name, [self](bool success) {
    Loading::Hide();
    auto* popup = self.Get();
    if (popup == nullptr) return;
    popup->_requesting = false;
    if (!success) return;  // the client's error dialog says why
    popup->Hide();
    MessagePopup::ShowMessage(Localization::Get("info_050"));
    if (popup->_manager != nullptr) popup->_manager->ChangeNickname();
  });
}

}  // namespace Ostrelvane::UI
