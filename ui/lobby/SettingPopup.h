#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "data/Option.h"
#include "platform/engine/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/UIObject.h"
#include "ui/lobby/HelpPopup.h"

namespace Ostrelvane::UI {

enum class SettingType : int32_t { Bgm = 0, Sfx = 1, Effect = 2, Vibrate = 3 };

class ISettingItemUIManager {
 public:
  virtual ~ISettingItemUIManager() = default;
  virtual void SetOn(SettingType type, bool isOn) = 0;
};

class ILanguageButtonUIManager {
 public:
  virtual ~ILanguageButtonUIManager() = default;
  virtual void OnClick(const std::string& language) = 0;
};

// One on/off switch of the settings.
class SettingItem : public ManagedUIObject<ISettingItemUIManager> {
 public:
  void Awake() override;
  void Set(SettingType type, bool isOn);
  void OnClick();
  [[nodiscard]] bool IsOn() const noexcept { return _isOn; }

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Engine::GameObject> _on;
  Engine::Ref<Engine::GameObject> _off;

 private:
  SettingType _type = SettingType::Bgm;
  bool _isOn = false;
};

// One supported language of the chooser, labelled in that language's own name.
class LanguageButton : public Engine::Component, public IListElementPresenter<Language> {
 public:
  void Awake() override;
  void Set(const Language& data) override;
  void SetManager(ILanguageButtonUIManager* manager) noexcept { _manager = manager; }

  Engine::Ref<Gui::Text> _languageText;

 private:
  std::string _language;
  ILanguageButtonUIManager* _manager = nullptr;
};

// The language chooser inside the settings: a choice of another language switches every text at
// once; the current one changes nothing.
class LanguagePopup : public UIPanel, public ILanguageButtonUIManager {
 public:
  using UIPanel::Show;
  void Show() override;
  void Hide() override;
  void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }
  void SetHideCallbac(std::function<void()> callback) { _hideCallback = std::move(callback); }
  void OnClick(const std::string& language) override;

  Engine::Ref<ListPresenter> _buttons;

 private:
  std::function<void()> _callback;
  std::function<void()> _hideCallback;
};

class ISettingPopupUIManager;

// The lobby's options and links: the switches write the player's options and queue one "Option"
// write, the quality choice too; the language chooser; the notice, mail and attendance buttons.
class SettingPopup : public ManagedUIPanel<ISettingPopupUIManager>, public ISettingItemUIManager {
 public:
  enum class MenuType : int32_t { Notice = 0, Mail = 1, Attendance = 2 };
  static constexpr const char* PATH_NAME = "SettingPopup";
  static constexpr int32_t CANVAS = 4;
  static constexpr const char* LINKS_ASSET_KEY = "config/links";

  using ManagedUIPanel::Show;
  void Awake() override;
  void OnDestroy() override;
  void Initialize(Data::Option* option, std::string userId, NotifyManager* notifyManager);
  void Show() override;
  void OnEnable() override;
  void OnDisable() override;
  void UnlockButton(MenuType menuType);
  void OnClickMenu(MenuType type);
  void SetOn(SettingType type, bool isOn) override;
  void OnClickIdCopy();
  void OnClickLanguage();
  void OnSelectedLanguage();
  void OnHideLanguagePopup();
  // The help questions: loaded and set up on first use, shown from the topics each time.
  void OnClickGuide();
  void OnClickTermOfService();
  void OnClickPrivacyPolicy();
  void OnQuality(int32_t value);
  void ReleaseNotify();
  [[nodiscard]] static std::string ConvertLanguage();
  // The terms or privacy page for the device's system language, "" when not configured.
  [[nodiscard]] static std::string PageFor(const std::string& kind);

  Engine::Ref<Gui::Button> _notice;
  Engine::Ref<Gui::Button> _mail;
  Engine::Ref<Gui::Button> _attendance;
  Engine::Ref<SettingItem> _sfx;
  Engine::Ref<SettingItem> _bgm;
  Engine::Ref<SettingItem> _effect;
  Engine::Ref<SettingItem> _vibrate;
  Engine::Ref<Gui::Dropdown> _quality;
  Engine::Ref<Gui::Text> _versionText;
  Engine::Ref<Gui::Text> _userIdText;
  Engine::Ref<Gui::Text> _languageText;
  Engine::Ref<Gui::Button> _idCopy;
  Engine::Ref<Gui::Button> _language;
  Engine::Ref<Gui::Button> _termOfService;
  Engine::Ref<Gui::Button> _privacyPolicy;
  Engine::Ref<Gui::Button> _guide;
  Engine::Ref<Engine::GameObject> _settingPanel;
  Engine::Ref<LanguagePopup> _languagePopup;
  Engine::Ref<HelpPopup> _helpPopup;

 private:
  void Relabel();

  Data::Option* _option = nullptr;
  std::string _userId;
  NotifyManager* _notifyManager = nullptr;
  std::vector<INotifyListener*> _listeners;
  bool _built = false;
  Engine::Event<>::Token _languageToken = 0;
};

class ISettingPopupUIManager {
 public:
  virtual ~ISettingPopupUIManager() = default;
  virtual void OnSelectMenu(SettingPopup::MenuType type) = 0;
};

}  // namespace Ostrelvane::UI
