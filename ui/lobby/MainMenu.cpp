/*
 * Ties the lobby tabs to their unlock rules and notification badges, and turns taps into menu
 * selections. Initiaize hands each tab its type and this bar as its manager, gathers the badge
 * listeners found on the tabs, registers them and refreshes the locks. A tap on an open tab goes
 * through OnSelect to SelectMenu and on to the bar's own manager, while a locked tab builds a
 * toast from its unlock rule. Tabs keep the lock state of the last UpdateUnlock, so that call must
 * follow a change in the unlock data.
 */
#include "ui/lobby/MainMenu.h"

#include "core/Localization.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/MessagePopup.h"

namespace Ostrelvane::UI {

void MainMenu::Initiaize(Data::ContentUnlock* contentUnlock, INotifyManager* notifyManager) {
  _notifyManager = notifyManager;
  _notifyListeners.clear();
  for (size_t i = 0; i < _buttons.size(); ++i) {
    MainMenuButtons* button = _buttons[i].Get();
    if (button == nullptr) continue;
    // The slot decides the type: slot 0 becomes Shop (1) and slot 3 Evolution (4). An empty slot
    // is skipped but still counts, so the tabs after it keep their types.
    button->Initiaize(contentUnlock, static_cast<Type>(i + 1), this);
    for (auto& component : button->GetGameObject().Components()) {
      if (auto* listener = dynamic_cast<INotifyListener*>(component.get()))
        _notifyListeners.push_back(listener);
    }
  }
  if (_notifyManager != nullptr) _notifyManager->Register(_notifyListeners);
  UpdateUnlock();
}

// Clearing the pointer makes a second call harmless, as when OnDestroy follows an explicit
// release.
void MainMenu::ReleaseNotify() {
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
  _notifyManager = nullptr;
}

void MainMenu::OnDestroy() {
  ReleaseNotify();
}

void MainMenu::UpdateUnlock() {
  for (auto& button : _buttons) {
    if (auto* b = button.Get()) b->UpdateUnlock();
  }
}

void MainMenu::SelectMenu(Type type, const std::any& param, bool forceShow) {
  if (_manager != nullptr) _manager->OnSelectMenu(type, param, forceShow);
}

MainMenuButtons* MainMenu::Button(Type type) const {
  const auto key = static_cast<size_t>(type);
  // Slots start at 0 and types at 1, so None has no slot. A negative type becomes a huge size_t
  // and fails the upper bound as well.
  if (key == 0 || key > _buttons.size()) return nullptr;
  return _buttons[key - 1].Get();
}

Gui::RectTransform* MainMenu::GetTarget(Type type) const {
  MainMenuButtons* button = Button(type);
  return button != nullptr ? button->contentRect() : nullptr;
}

MenuType MainMenu::ConvertMenuType(Type type) noexcept {
  switch (type) {
    case Type::Shop:
      return MenuType::menu_shop;
    case Type::Item:
      return MenuType::menu_item;
    case Type::Challenge:
      return MenuType::menu_challenge;
    case Type::Evolution:
      return MenuType::menu_dna;
    default:
      return MenuType::none;
  }
}

std::string MainMenu::ConvertMenuName(Type type) {
  switch (type) {
    case Type::Shop:
      return Localization::Get("info_069");
    case Type::Item:
      return Localization::Get("info_070");
    case Type::Challenge:
      return Localization::Get("info_109");
    case Type::Evolution:
      return Localization::Get("info_071");
    default:
      return {};
  }
}

void MainMenuButtons::Awake() {
  if (_button) _button->OnClick().Subscribe([this] { OnClickedButton(); });
}

// This just stores the links. The tab counts as locked until UpdateUnlock has read the rule.
void MainMenuButtons::Initiaize(Data::ContentUnlock* contentUnlock, MainMenu::Type type,
                                IMainMenuButtonUIManager* manager) {
  _contentUnlock = contentUnlock;
  _type = type;
  _mainMenuButonUIManager = manager;
}

void MainMenuButtons::UpdateUnlock() {
  const MenuType key = MainMenu::ConvertMenuType(_type);
  // With no matching menu or no unlock data, the flag and both objects stay as they were.
  if (key == MenuType::none || _contentUnlock == nullptr) return;
  _unlocked = _contentUnlock->IsUnlock(key);
  const auto* info = _contentUnlock->GetUnlockInfo(key);
  _unlockConditionType = info != nullptr ? info->conditionType : UnlockConditionType::none;
  if (_normalObject) _normalObject->SetActive(_unlocked);
  if (_lockObject) _lockObject->SetActive(!_unlocked);
}

std::string MainMenuButtons::LockedMessage(Data::ContentUnlock& contentUnlock, MenuType menu,
                                           const std::string& name) {
  const auto* info = contentUnlock.GetUnlockInfo(menu);
  if (info == nullptr) return {};
  switch (info->conditionType) {
    case UnlockConditionType::stage:
      return FormatText(Localization::Get("info_075"), info->unlockValue01, name);
    case UnlockConditionType::level:
      return FormatText(Localization::Get("info_076"), info->unlockValue01, name);
    case UnlockConditionType::reward_item:
      return FormatText(Localization::Get("info_074"), info->unlockValue01, name);
    case UnlockConditionType::update_scheduled:
      return Localization::Get("info_049");
    default:
      return {};
  }
}

void MainMenuButtons::OnClickedButton() {
  if (_unlocked) {
    // The interface takes a plain integer, which MainMenu::OnSelect casts back to Type.
    if (_mainMenuButonUIManager != nullptr) _mainMenuButonUIManager->OnSelect(static_cast<int32_t>(_type));
    return;
  }
  const MenuType key = MainMenu::ConvertMenuType(_type);
  if (key == MenuType::none || _contentUnlock == nullptr) return;
  MessagePopup::ShowMessage(LockedMessage(*_contentUnlock, key, MainMenu::ConvertMenuName(_type)));
}

}  // namespace Ostrelvane::UI
