#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ContentUnlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tables/ConfigEnums.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class MainMenuButtons;

class IMainMenuButtonUIManager {
 public:
  virtual ~IMainMenuButtonUIManager() = default;
  virtual void OnSelect(int32_t type) = 0;
};

// The lobby's bottom bar: Shop, Item, Challenge and Evolution, each open or locked by its
// content-unlock rule. A tap on an open tab goes to the manager; a locked one tells the player
// with a toast what opens it.
class MainMenu final : public ManagedUIObject<class IMainMenuUIManager>, public IMainMenuButtonUIManager {
 public:
  static constexpr const char* PATH_NAME = "MainMenu";
  static constexpr int32_t CANVAS = 0;
  enum class Type : int32_t { None = 0, Shop = 1, Item = 2, Challenge = 3, Evolution = 4 };

  // The data and the registry outlive the bar.
  void Initiaize(Data::ContentUnlock* contentUnlock, INotifyManager* notifyManager);
  void UpdateUnlock();
  void SelectMenu(Type type, const std::any& param, bool forceShow);
  void OnSelect(Type type) { SelectMenu(type, {}, false); }
  void OnSelect(int32_t type) override { OnSelect(static_cast<Type>(type)); }
  [[nodiscard]] Gui::RectTransform* GetTarget(Type type) const;
  [[nodiscard]] MainMenuButtons* Button(Type type) const;

  static MenuType ConvertMenuType(Type type) noexcept;
  static std::string ConvertMenuName(Type type);

  // Unregisters the tabs' badges and forgets the registry (it goes first).
  void ReleaseNotify();
  void OnDestroy() override;

  // Authored in key order: Shop, Item, Challenge, Evolution.
  std::vector<Engine::Ref<MainMenuButtons>> _buttons;

 private:
  INotifyManager* _notifyManager = nullptr;
  std::vector<INotifyListener*> _notifyListeners;
};

class IMainMenuUIManager {
 public:
  virtual ~IMainMenuUIManager() = default;
  // param: none from a tab, a (ShopCategoryType, Scene) pair from a shop shortcut.
  virtual void OnSelectMenu(MainMenu::Type type, const std::any& param, bool forceShow) = 0;
};

// One tab of the bar.
class MainMenuButtons final : public Engine::Component {
 public:
  void Initiaize(Data::ContentUnlock* contentUnlock, MainMenu::Type type, IMainMenuButtonUIManager* manager);
  void UpdateUnlock();
  void OnClickedButton();
  [[nodiscard]] MainMenu::Type Type() const noexcept { return _type; }
  [[nodiscard]] bool Unlocked() const noexcept { return _unlocked; }
  [[nodiscard]] Gui::RectTransform* contentRect() const { return _contentRect.Get(); }
  // What the toast says of a locked menu with that name: by the rule's condition, its first
  // unlock value and the name; empty when the rule says nothing (none, or no rule).
  [[nodiscard]] static std::string LockedMessage(Data::ContentUnlock& contentUnlock, MenuType menu,
                                                 const std::string& name);

  void Awake() override;

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Engine::GameObject> _normalObject;
  Engine::Ref<Engine::GameObject> _lockObject;
  Engine::Ref<Gui::RectTransform> _contentRect;

 private:
  Data::ContentUnlock* _contentUnlock = nullptr;
  MainMenu::Type _type = MainMenu::Type::None;
  IMainMenuButtonUIManager* _mainMenuButonUIManager = nullptr;
  bool _unlocked = false;
  UnlockConditionType _unlockConditionType = UnlockConditionType::none;
};

}  // namespace Ostrelvane::UI
