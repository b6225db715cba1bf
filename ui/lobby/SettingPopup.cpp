/*
 * Runs the lobby's settings panel, from a tap on a control to the stored option, sound channel or
 * device service it affects. A switch flips itself first and then reports through its manager
 * pointer, so the popup hears of a change already on screen. The language chooser does not know
 * the popup and answers through two callbacks set in Awake. Initialize comes before Show; with a
 * null option or notify manager the related actions do nothing.
 */
#include "ui/lobby/SettingPopup.h"

#include <utility>

#include "core/IOProcessManager.h"
#include "core/SoundManager.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Assets.h"
#include "platform/services/DeviceServices.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"
#include "ui/framework/TextEffects.h"
#include "ui/lobby/MailBox.h"
#include "ui/lobby/NoticePopup.h"

namespace Ostrelvane::UI {

namespace {

// May be null, so callers test it before use.
Services::DeviceServices* Device() {
  return Network::NetworkManager::Options().device;
}

template <typename T>
void OnClick(const Engine::Ref<Gui::Button>& button, T&& action) {
  if (auto* b = button.Get()) b->OnClick().Subscribe(std::forward<T>(action));
}

}  // namespace

// ---- switch ----

void SettingItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

// Shows one of the two objects and hides the other, without telling the manager. That lets
// Initialize load stored values without causing an option write.
void SettingItem::Set(SettingType type, bool isOn) {
  _type = type;
  _isOn = isOn;
  if (auto* on = _on.Get()) on->SetActive(isOn);
  if (auto* off = _off.Get()) off->SetActive(!isOn);
}

void SettingItem::OnClick() {
  // Flip before reporting, as SetOn must receive the new state: a switch that was on reports
  // false.
  Set(_type, !_isOn);
  if (_manager != nullptr) _manager->SetOn(_type, _isOn);
}

// ---- language chooser ----

void LanguageButton::Awake() {
  if (auto* b = GetGameObject().GetComponent<Gui::Button>())
    b->OnClick().Subscribe([this] {
      // _language is read at the click, not at subscription, so Set may fill it in after Awake.
      if (_manager != nullptr) _manager->OnClick(_language);
    });
}

void LanguageButton::Set(const Language& data) {
  // The first code is the one SetLanguage gets when this button is picked. An entry without codes
  // leaves an empty string.
  _language = data.langCode.empty() ? std::string() : data.langCode.front();
  if (auto* text = _languageText.Get()) text->SetText(Localization::Get(data.buttonId));
}

void LanguagePopup::Show() {
  // The buttons are built on the first Show and reused later. They exist only after Set, so the
  // manager is handed out afterwards.
  if (auto* list = _buttons.Get(); list != nullptr && list->IsEmpty()) {
    list->Set<LanguageButton>(SupportLanguages::list());
    for (auto* button : list->GetEnumerable<LanguageButton>()) button->SetManager(this);
  }
  UIPanel::Show();
}

void LanguagePopup::Hide() {
  // Runs after a choice and after a plain dismissal alike; this callback is what brings the
  // settings page back.
  UIPanel::Hide();
  if (_hideCallback) _hideCallback();
}

void LanguagePopup::OnClick(const std::string& language) {
  if (language != Localization::language()) {
    // The language has to change before _callback runs, since OnSelectedLanguage looks up the
    // current language for its label.
    Localization::SetLanguage(language);
    if (_callback) _callback();
  }
  Hide();
}

// ---- settings ----

void SettingPopup::Awake() {
  ManagedUIPanel::Awake();
  OnClick(_mail, [this] { OnClickMenu(MenuType::Mail); });
  OnClick(_notice, [this] { OnClickMenu(MenuType::Notice); });
  OnClick(_attendance, [this] { OnClickMenu(MenuType::Attendance); });
  OnClick(_idCopy, [this] { OnClickIdCopy(); });
  OnClick(_language, [this] { OnClickLanguage(); });
  OnClick(_guide, [this] { OnClickGuide(); });
  OnClick(_termOfService, [this] { OnClickTermOfService(); });
  OnClick(_privacyPolicy, [this] { OnClickPrivacyPolicy(); });
  if (auto* quality = _quality.Get())
    quality->OnValueChanged().Subscribe([this](int32_t v) { OnQuality(v); });
  if (auto* chooser = _languagePopup.Get()) {
    chooser->SetCallback([this] { OnSelectedLanguage(); });
    chooser->SetHideCallbac([this] { OnHideLanguagePopup(); });
  }
  // The texts this popup writes itself follow a language change at once.
  _languageToken = LocalizedText::LanguageChanged().Subscribe([this] { Relabel(); });
}

// The handler captures this, so it must leave the shared event before the popup goes. A token of 0
// means nothing was subscribed.
void SettingPopup::OnDestroy() {
  if (_languageToken != 0) LocalizedText::LanguageChanged().Unsubscribe(_languageToken);
  ReleaseNotify();
}

void SettingPopup::Initialize(Data::Option* option, std::string userId, NotifyManager* notifyManager) {
  _option = option;
  _userId = std::move(userId);
  _notifyManager = notifyManager;
  // Collecting the badges again would add the same listeners twice, so a repeated Initialize
  // refreshes the values below but skips this.
  if (!_built) {
    _built = true;
    auto badge = [this](const Engine::Ref<Gui::Button>& button, auto* tag) {
      using Badge = std::remove_pointer_t<decltype(tag)>;
      if (auto* b = button.Get())
        if (auto* found = b->GetGameObject().GetComponentInChildren<Badge>()) _listeners.push_back(found);
    };
    badge(_mail, static_cast<NotifyMailMenu*>(nullptr));
    badge(_notice, static_cast<NotifyNoticeMenu*>(nullptr));
  }
  if (option != nullptr) {
    const std::pair<Engine::Ref<SettingItem>*, std::pair<SettingType, bool>> items[] = {
        {&_sfx, {SettingType::Sfx, option->sfx}},
        {&_bgm, {SettingType::Bgm, option->bgm}},
        {&_effect, {SettingType::Effect, option->effect}},
        {&_vibrate, {SettingType::Vibrate, option->vibrate}}};
    for (const auto& [slot, value] : items)
      if (auto* item = slot->Get()) {
        item->Set(value.first, value.second);
        item->SetManager(this);
      }
    if (auto* quality = _quality.Get()) quality->SetValue(option->quality, false);
  }
  Relabel();
}

void SettingPopup::Relabel() {
  if (auto* text = _userIdText.Get())
    text->SetText(FormatText("{0}:\n{1}", Localization::Get("info_032"), _userId));
  if (auto* text = _versionText.Get())
    text->SetText(FormatText("{0}: {1}", Localization::Get("info_033"),
                             Network::NetworkManager::Options().applicationVersion));
  if (auto* text = _languageText.Get()) text->SetText(ConvertLanguage());
}

void SettingPopup::Show() {
  if (_notifyManager != nullptr) {
    // Removing first keeps listeners that are already registered from being added twice. The
    // updates then bring the badges up to date before the panel appears.
    _notifyManager->UnRegister(_listeners);
    _notifyManager->Register(_listeners);
    for (NotifyType topic : {NotifyType::Mail, NotifyType::Notice, NotifyType::Attendance})
      _notifyManager->UpdateNotify(topic);
  }
  ManagedUIPanel::Show();
}

void SettingPopup::OnEnable() {
  if (_notifyManager != nullptr) _notifyManager->Register(_listeners);
}

void SettingPopup::OnDisable() {
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_listeners);
}

void SettingPopup::ReleaseNotify() {
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_listeners);
  // Clearing the pointer makes later OnEnable, OnDisable and Show calls skip the notify work.
  // _listeners stays filled, because _built stops Initialize from collecting it again.
  _notifyManager = nullptr;
}

void SettingPopup::UnlockButton(MenuType menuType) {
  if (menuType != MenuType::Attendance) return;
  if (auto* b = _attendance.Get()) b->GetGameObject().SetActive(true);
}

void SettingPopup::OnClickMenu(MenuType type) {
  if (_manager != nullptr) _manager->OnSelectMenu(type);
}

// Stores the switch, applies it to the sound manager where it concerns sound, then queues the
// write. Without a sound manager the choice is still stored.
void SettingPopup::SetOn(SettingType type, bool isOn) {
  if (_option == nullptr) return;
  auto* sound = SoundManager::Instance();
  switch (type) {
    case SettingType::Bgm:
      _option->SetBgm(isOn);
      // Mute takes the opposite sense: isOn false becomes Mute(Bgm, true).
      if (sound != nullptr) sound->Mute(SoundType::Bgm, !isOn);
      break;
    case SettingType::Sfx:
      _option->SetSfx(isOn);
      if (sound != nullptr) sound->Mute(SoundType::Sfx, !isOn);
      break;
    case SettingType::Effect:
      _option->SetEffect(isOn);
      break;
    case SettingType::Vibrate:
      _option->SetVibrate(isOn);
      break;
  }
  IOProcessManager::Write(IOProcessType::Option, false);
}

void SettingPopup::OnClickIdCopy() {
  if (auto* device = Device()) ClipboardExtension::CopyToClipboard(*device, _userId);
}

void SettingPopup::OnClickLanguage() {
  if (auto* page = _settingPanel.Get()) page->SetActive(false);
  if (auto* chooser = _languagePopup.Get()) chooser->Show();
}

void SettingPopup::OnSelectedLanguage() {
  if (auto* text = _languageText.Get()) text->SetText(ConvertLanguage());
  // The chooser's own Hide leads here again right after; activating the page twice changes
  // nothing.
  OnHideLanguagePopup();
}

void SettingPopup::OnHideLanguagePopup() {
  if (auto* page = _settingPanel.Get()) page->SetActive(true);
}

std::string SettingPopup::ConvertLanguage() {
  const std::string& current = Localization::language();
  for (const auto& language : SupportLanguages::list())
    for (const auto& code : language.langCode)
      if (code == current) return Localization::Get(language.buttonId);
  return {};
}

// Follows the device's language, not the one picked in the chooser. A Japanese device asking for
// PrivacyUrl reads the key PrivacyUrl_JP; both Chinese variants share CN, and other languages or a
// missing device fall back to EN.
std::string SettingPopup::PageFor(const std::string& kind) {
  auto* device = Device();
  const SystemLanguage system = device != nullptr
                                    ? Localization::SystemLanguageOfLocale(device->SystemLanguage())
                                    : SystemLanguage::Other;
  const char* group = "EN";
  if (system == SystemLanguage::Korean) group = "KR";
  if (system == SystemLanguage::Japanese) group = "JP";
  if (system == SystemLanguage::ChineseSimplified || system == SystemLanguage::ChineseTraditional)
    group = "CN";
  auto links = Engine::Assets::LoadJson(LINKS_ASSET_KEY);
  const std::string key = kind + "_" + group;
  // Each test guards the next, so a failed load, a non-object root, a missing key or a non-text
  // value gives an empty result, which the callers treat as nothing to open.
  if (!links || !links->is_object() || !links->contains(key) || !(*links)[key].is_string()) return {};
  return (*links)[key].get<std::string>();
}

void SettingPopup::OnClickGuide() {
  if (!_helpPopup) {
    auto* help = Manager::Instance()->LoadUI<HelpPopup>(HelpPopup::PATH_NAME, HelpPopup::CANVAS);
    // _helpPopup is set only after a successful load, so a failed one is tried again on the next
    // tap.
    if (help == nullptr) return;
    help->Initialize();
    _helpPopup = help;
  }
  _helpPopup->Show();
}

void SettingPopup::OnClickTermOfService() {
  const std::string page = PageFor("AgreeTermsUrl");
  if (auto* device = Device(); device != nullptr && !page.empty()) device->OpenUrl(page);
}

void SettingPopup::OnClickPrivacyPolicy() {
  const std::string page = PageFor("PrivacyUrl");
  if (auto* device = Device(); device != nullptr && !page.empty()) device->OpenUrl(page);
}

void SettingPopup::OnQuality(int32_t value) {
  if (_option == nullptr) return;
  _option->SetQuality(value);
  IOProcessManager::Write(IOProcessType::Option, false);
}

}  // namespace Ostrelvane::UI
