/*
 * Enters the lobby's UI types in the component registry, each under a string name and usually with
 * a list of named fields that point at the type's members. RegisterLobbyComponents is the entry
 * point: it first runs the registration of the title, screen and render groups and of the
 * dispatcher, then works down its own list. That list deals in types and pointers to members, not
 * in live widgets, and reads no game data. A type, its name and its field strings have to be kept
 * in step by hand, because the compiler checks the members but not the text.
 */
#include "ui/lobby/Registration.h"

#include "base/Dispatcher.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Registration.h"
#include "ui/framework/Registration.h"
#include "ui/lobby/Announcements.h"
#include "ui/lobby/AttendancePopup.h"
#include "ui/lobby/ChallengePopup.h"
#include "ui/lobby/CostumeViewer.h"
#include "ui/lobby/EnergyRechargePopup.h"
#include "ui/lobby/FirstRewardPopup.h"
#include "ui/lobby/GoldMinePopup.h"
#include "ui/lobby/GrowthFundPopup.h"
#include "ui/lobby/HelpPopup.h"
#include "ui/lobby/LobbyBadges.h"
#include "ui/lobby/MailBox.h"
#include "ui/lobby/MainMenu.h"
#include "ui/lobby/MainPopup.h"
#include "ui/lobby/NicknamePopup.h"
#include "ui/lobby/NoticePopup.h"
#include "ui/lobby/PatrolPopup.h"
#include "ui/lobby/Profile.h"
#include "ui/lobby/ProfilePopup.h"
#include "ui/lobby/SettingPopup.h"
#include "ui/lobby/SevenDayMissionPopup.h"
#include "ui/lobby/StagePopup.h"
#include "ui/lobby/StageRewardPopup.h"
#include "ui/lobby/StageScrollView.h"
#include "ui/lobby/StageSelectMenu.h"
#include "ui/screens/ItemRegistration.h"
#include "ui/screens/Registration.h"
#include "ui/title/Registration.h"

namespace Ostrelvane::UI {
using Engine::ComponentRegistry;

namespace {
// Shared form for the badges, whose one registered field is _notifyObject. T needs a member of
// that name, its own or inherited, that is accessible from here; otherwise the build fails where
// the template is used. Badge<NotifyMailMenu>, for instance, registers that type under the given
// name and adds that single field. Nothing is returned, so no further Field call can be chained
// on: a badge with a second field needs a Register chain of its own.
template <typename T>
void Badge(std::string name) {
  // The name is this function's own copy and is not read again, so it can be moved instead of
  // copied once more.
  ComponentRegistry::Register<T>(std::move(name)).Field("_notifyObject", &T::_notifyObject);
}
}  // namespace

// No step here is tested for success, so the list runs from top to bottom, and a second call
// repeats all of it. A new lobby type has to be added by hand, since including its header
// registers nothing by itself in this function.
void RegisterLobbyComponents() {
  // These four calls bring in registrations kept with other modules, so whoever calls this
  // function gets them too. Dropping one still compiles, but the types it enters would then be
  // missing unless something else registers them.
  RegisterTitleComponents();
  RegisterScreenComponents();
  Render::RegisterComponents();
  Dispatcher::RegisterType();

  // Each Field call returns something the next can be chained to, so a whole panel is one
  // statement. The string is the name the registry is given. The compiler checks that the member
  // exists and is accessible from here, which is why private members cannot be listed, but a
  // mistyped string still compiles, and so does a pointer to another member of the same type.
  // Close names need care: _patrol, _patrolButton and _patrolTarget are three separate fields.
  RegisterPanel<MainPopup>("Ostrelvane.UI.MainPopup")
      .Field("_scrollView", &MainPopup::_scrollView)
      .Field("_stageSelectMenu", &MainPopup::_stageSelectMenu)
      .Field("_patrol", &MainPopup::_patrol)
      .Field("_menuButton", &MainPopup::_menuButton)
      .Field("_enterGameButton", &MainPopup::_enterGameButton)
      .Field("_stageSelectButton", &MainPopup::_stageSelectButton)
      .Field("_patrolButton", &MainPopup::_patrolButton)
      .Field("_inventoryButton", &MainPopup::_inventoryButton)
      .Field("_growthFundButton", &MainPopup::_growthFundButton)
      .Field("_firstRewardButton", &MainPopup::_firstRewardButton)
      .Field("_sevenMissionButton", &MainPopup::_sevenMissionButton)
      .Field("_goldMineButton", &MainPopup::_goldMineButton)
      .Field("_needPackageButton", &MainPopup::_needPackageButton)
      .Field("_monthlyPackageButton", &MainPopup::_monthlyPackageButton)
      .Field("_periodicShopButton", &MainPopup::_periodicShopButton)
      .Field("_leftArrow", &MainPopup::_leftArrow)
      .Field("_rightArrow", &MainPopup::_rightArrow)
      .Field("_energyMultipleButton", &MainPopup::_energyMultipleButton)
      .Field("_doubleEnergyToggle", &MainPopup::_doubleEnergyToggle)
      .Field("_charIconRect", &MainPopup::_charIconRect)
      .Field("_patrolTarget", &MainPopup::_patrolTarget)
      .Field("_needEnergy", &MainPopup::_needEnergy)
      .Field("_chapter", &MainPopup::_chapter)
      .Field("_stageName", &MainPopup::_stageName)
      .Field("_clearStatus", &MainPopup::_clearStatus)
      .Field("_lockDesc", &MainPopup::_lockDesc)
      .Field("_sevenDayMissionRemainTime", &MainPopup::_sevenDayMissionRemainTime)
      .Field("_needPackageRemainTime", &MainPopup::_needPackageRemainTime)
      .Field("_energyMultieTitle", &MainPopup::_energyMultieTitle)
      .Field("_chapterIcon", &MainPopup::_chapterIcon)
      .Field("_checkMark", &MainPopup::_checkMark)
      .Field("_energyMultiplePopup", &MainPopup::_energyMultiplePopup)
      .Field("_energyMultieActiveButtonArrow", &MainPopup::_energyMultieActiveButtonArrow);
  // No include above is named after this type or the two unlock popups that follow. Their
  // declarations arrive through some other header, so an include that looks unneeded may still be
  // what these statements depend on.
  RegisterPanel<LevelUpPopup>("Ostrelvane.UI.LevelUpPopup")
      .Field("_level", &LevelUpPopup::_level)
      .Field("_message", &LevelUpPopup::_message)
      .Field("_gemCount", &LevelUpPopup::_gemCount)
      .Field("_energyCount", &LevelUpPopup::_energyCount);
  RegisterPanel<ChapterUnlockPopup>("Ostrelvane.UI.ChapterUnlockPopup")
      .Field("_icon", &ChapterUnlockPopup::_icon)
      .Field("_title", &ChapterUnlockPopup::_title)
      .Field("_desc", &ChapterUnlockPopup::_desc);
  RegisterPanel<ContentUnlockPopup>("Ostrelvane.UI.ContentUnlockPopup")
      .Field("_icon", &ContentUnlockPopup::_icon)
      .Field("_desc", &ContentUnlockPopup::_desc)
      .Field("_moveTarget", &ContentUnlockPopup::_moveTarget)
      .Field("_animDuration", &ContentUnlockPopup::_animDuration);
  RegisterPanel<AttendancePopup>("Ostrelvane.UI.AttendancePopup")
      .Field("_attendances", &AttendancePopup::_attendances);
  // A chain covers the members of one type alone, so the item types have statements of their own
  // next to the panel's. A field added to AttendanceItem belongs in this chain, even when the
  // panel is what shows it.
  ComponentRegistry::Register<AttendanceItem>("Ostrelvane.UI.AttendanceItem")
      .Field("_background", &AttendanceItem::_background)
      .Field("_day", &AttendanceItem::_day)
      .Field("_rewarded", &AttendanceItem::_rewarded)
      .Field("_rewards", &AttendanceItem::_rewards)
      .Field("_receiveButton", &AttendanceItem::_receiveButton);
  ComponentRegistry::Register<AttendanceRewardItem>("Ostrelvane.UI.AttendanceRewardItem")
      .Field("_icon", &AttendanceRewardItem::_icon)
      .Field("_slot", &AttendanceRewardItem::_slot)
      .Field("_count", &AttendanceRewardItem::_count)
      .Field("_button", &AttendanceRewardItem::_button);
  RegisterPanel<HelpPopup>("Ostrelvane.UI.HelpPopup")
      .Field("_title", &HelpPopup::_title)
      .Field("_items", &HelpPopup::_items)
      .Field("_selectItem", &HelpPopup::_selectItem)
      .Field("_info", &HelpPopup::_info);
  ComponentRegistry::Register<HelpListItem>("Ostrelvane.UI.HelpListItem")
      .Field("_text", &HelpListItem::_text)
      .Field("_button", &HelpListItem::_button);
  // HelpItem and HelpListItem are different types with no field name in common, though their
  // registered names differ by one word. Check which of the two is meant before adding a field.
  ComponentRegistry::Register<HelpItem>("Ostrelvane.UI.HelpItem")
      .Field("_question", &HelpItem::_question)
      .Field("_answer", &HelpItem::_answer)
      .Field("_back", &HelpItem::_back)
      .Field("_close", &HelpItem::_close);
  RegisterPanel<StagePopup>("Ostrelvane.UI.StagePopup")
      .Field("_scrollView", &StagePopup::_scrollView)
      .Field("_title", &StagePopup::_title)
      .Field("_desc", &StagePopup::_desc)
      .Field("_lockDesc", &StagePopup::_lockDesc)
      .Field("_select", &StagePopup::_select);
  // StageScrollView::_scroller is not the same thing as StagePopup::_scrollView above: the first
  // is a member of the view type, the second a member of the panel. Each is named in the chain of
  // the type that declares it.
  ComponentRegistry::Register<StageScrollView>("Ostrelvane.UI.StageScrollView")
      .Field("_scroller", &StageScrollView::_scroller);
  ComponentRegistry::Register<StageCell>("Ostrelvane.UI.StageCell")
      .Field("_title", &StageCell::_title)
      .Field("_desc", &StageCell::_desc)
      .Field("_stageIcon", &StageCell::_stageIcon)
      .Field("_charIcon", &StageCell::_charIcon)
      .Field("_lock", &StageCell::_lock)
      .Field("_check", &StageCell::_check);
  ComponentRegistry::Register<MainMenu>("Ostrelvane.UI.MainMenu").Field("_buttons", &MainMenu::_buttons);
  // The type name is plural, yet its chain lists a single _button; the plural _buttons is a member
  // of MainMenu, in the statement before this one.
  ComponentRegistry::Register<MainMenuButtons>("Ostrelvane.UI.MainMenuButtons")
      .Field("_button", &MainMenuButtons::_button)
      .Field("_normalObject", &MainMenuButtons::_normalObject)
      .Field("_lockObject", &MainMenuButtons::_lockObject)
      .Field("_contentRect", &MainMenuButtons::_contentRect);
  // Profile derives from ManagedUIObject and not from ManagedUIPanel, so it goes through plain
  // Register. Its _user and _profile are private and arrive through Profile::Initialize instead.
  // Profile tests each of these four references before using it, so a null one shows up as a name,
  // level or bar that stays unchanged, or as a button that does not respond, and not as a crash.
  ComponentRegistry::Register<Profile>("Ostrelvane.UI.Profile")
      .Field("_nickname", &Profile::_nickname)
      .Field("_level", &Profile::_level)
      .Field("_expSlider", &Profile::_expSlider)
      .Field("_button", &Profile::_button);
  // This name has no UI segment, so it cannot be worked out from the names around it;
  // SevenDayMissionMedalRewardItem is the other such case in this function. The string
  // "_weaponSprties" repeats the member's spelling. Renaming the member and its pointer leaves the
  // string as it was, and the registry would go on being given the old name.
  ComponentRegistry::Register<CostumeViewer>("Ostrelvane.CostumeViewer")
      .Field("_meleeWeaponRenderer", &CostumeViewer::_meleeWeaponRenderer)
      .Field("_rangedWeaponRenderer", &CostumeViewer::_rangedWeaponRenderer)
      .Field("_meleeWeapon", &CostumeViewer::_meleeWeapon)
      .Field("_rangedWeapon", &CostumeViewer::_rangedWeapon)
      .Field("_weaponSprties", &CostumeViewer::_weaponSprties);
  // The chain lists the popup's public references. The private _fastPatrolPopup and _messagePopup
  // are references as well, but they cannot be named from here, so they have to be set by the
  // popup's own code. _patrolTime, _goldReward, _expReward, _remainTime and _closeText all have
  // the type Ref<Gui::Text>. Swapping two of those pointers would therefore compile, and the name
  // "_goldReward" would then reach the exp label.
  RegisterPanel<PatrolPopup>("Ostrelvane.UI.PatrolPopup")
      .Field("_patrolTime", &PatrolPopup::_patrolTime)
      .Field("_goldReward", &PatrolPopup::_goldReward)
      .Field("_expReward", &PatrolPopup::_expReward)
      .Field("_remainTime", &PatrolPopup::_remainTime)
      .Field("_obtainText", &PatrolPopup::_obtainText)
      .Field("_rewardsObject", &PatrolPopup::_rewardsObject)
      .Field("_rewardPanel", &PatrolPopup::_rewardPanel)
      .Field("_rewards", &PatrolPopup::_rewards)
      .Field("_fastPatrolButton", &PatrolPopup::_fastPatrolButton)
      .Field("_rewardButton", &PatrolPopup::_rewardButton)
      .Field("_closeText", &PatrolPopup::_closeText);
  // A field string has to be distinct within its own type only: "_rewards" is used here and in
  // PatrolPopup for two separate members. Both buttons are Ref<Gui::Button>, so the compiler would
  // accept their pointers the wrong way round, with the name of the ad button then reaching the
  // energy one.
  RegisterPanel<FastPatrolPopup>("Ostrelvane.UI.FastPatrolPopup")
      .Field("_adButton", &FastPatrolPopup::_adButton)
      .Field("_energyButton", &FastPatrolPopup::_energyButton)
      .Field("_remainCount", &FastPatrolPopup::_remainCount)
      .Field("_energyCount", &FastPatrolPopup::_energyCount)
      .Field("_rewards", &FastPatrolPopup::_rewards);
  // This type derives from Engine::Component and is no panel, hence plain Register. It presents
  // one PatrolRewardInfo, the struct that both patrol popups collect in _rewardInfos, and its
  // slot, icon and count are named here because they are its own members and not the popups'.
  ComponentRegistry::Register<PatrolRewardItem>("Ostrelvane.UI.PatrolRewardItem")
      .Field("_slot", &PatrolRewardItem::_slot)
      .Field("_icon", &PatrolRewardItem::_icon)
      .Field("_count", &PatrolRewardItem::_count);
  RegisterPanel<EnergyRechargePopup>("Ostrelvane.UI.EnergyRechargePopup")
      .Field("_title", &EnergyRechargePopup::_title)
      .Field("_gemRechargeItem", &EnergyRechargePopup::_gemRechargeItem)
      .Field("_adRechargeItem", &EnergyRechargePopup::_adRechargeItem);
  // The singular _gemRechargeButton and the plural _adRechargeButtons are both exact member names.
  // The strings follow the members letter for letter, so neither should be evened out to match the
  // other.
  ComponentRegistry::Register<EnergyRechargeItem>("Ostrelvane.UI.EnergyRechargeItem")
      .Field("_icon", &EnergyRechargeItem::_icon)
      .Field("_gemRechargeButton", &EnergyRechargeItem::_gemRechargeButton)
      .Field("_adRechargeButtons", &EnergyRechargeItem::_adRechargeButtons)
      .Field("_rechargeCount", &EnergyRechargeItem::_rechargeCount)
      .Field("_remainRechargeCount", &EnergyRechargeItem::_remainRechargeCount)
      .Field("_currencyCount", &EnergyRechargeItem::_currencyCount);
  RegisterPanel<SevenDayMissionPopup>("Ostrelvane.UI.SevenDayMissionPopup")
      .Field("_eventTrigger", &SevenDayMissionPopup::_eventTrigger)
      .Field("_scrollView", &SevenDayMissionPopup::_scrollView)
      .Field("_missionPresenter", &SevenDayMissionPopup::_missionPresenter)
      .Field("_buttons", &SevenDayMissionPopup::_buttons)
      .Field("_remainTime", &SevenDayMissionPopup::_remainTime)
      .Field("_medalPresenter", &SevenDayMissionPopup::_medalPresenter)
      .Field("_lastRewardItem", &SevenDayMissionPopup::_lastRewardItem)
      .Field("_medalCount", &SevenDayMissionPopup::_medalCount)
      .Field("_medalRewardSlider", &SevenDayMissionPopup::_medalRewardSlider);
  ComponentRegistry::Register<SevenDayMissionButton>("Ostrelvane.UI.SevenDayMissionButton")
      .Field("_lock", &SevenDayMissionButton::_lock)
      .Field("_button", &SevenDayMissionButton::_button)
      .Field("_dayText", &SevenDayMissionButton::_dayText)
      .Field("_buttonImage", &SevenDayMissionButton::_buttonImage);
  ComponentRegistry::Register<SevenDayMissionItem>("Ostrelvane.UI.SevenDayMissionItem")
      .Field("_medalText", &SevenDayMissionItem::_medalText)
      .Field("_nameText", &SevenDayMissionItem::_nameText)
      .Field("_slideValueText", &SevenDayMissionItem::_slideValueText)
      .Field("_rewardValueText", &SevenDayMissionItem::_rewardValueText)
      .Field("_buttonText", &SevenDayMissionItem::_buttonText)
      .Field("_shortCutButton", &SevenDayMissionItem::_shortCutButton)
      .Field("_alreadyTakeMark", &SevenDayMissionItem::_alreadyTakeMark)
      .Field("_buttonImage", &SevenDayMissionItem::_buttonImage)
      .Field("_rewardSlot", &SevenDayMissionItem::_rewardSlot)
      .Field("_rewardIcon", &SevenDayMissionItem::_rewardIcon)
      .Field("_clearSlider", &SevenDayMissionItem::_clearSlider);
  // This is the second name without the UI segment. Its field "_buttomImage" is a different string
  // from the "_buttonImage" of the two types above, so a text search for one does not find the
  // other.
  ComponentRegistry::Register<SevenDayMissionMedalRewardItem>("Ostrelvane.SevenDayMissionMedalRewardItem")
      .Field("_button", &SevenDayMissionMedalRewardItem::_button)
      .Field("_rewardRect", &SevenDayMissionMedalRewardItem::_rewardRect)
      .Field("_medalCount", &SevenDayMissionMedalRewardItem::_medalCount)
      .Field("_buttomImage", &SevenDayMissionMedalRewardItem::_buttomImage)
      .Field("_icon", &SevenDayMissionMedalRewardItem::_icon)
      .Field("_typeIcon", &SevenDayMissionMedalRewardItem::_typeIcon)
      .Field("_sMark", &SevenDayMissionMedalRewardItem::_sMark)
      .Field("_glow", &SevenDayMissionMedalRewardItem::_glow)
      .Field("_item", &SevenDayMissionMedalRewardItem::_item)
      .Field("_checkMark", &SevenDayMissionMedalRewardItem::_checkMark);
  // This helper is given the name alone, and no Field call follows. A member of this popup that
  // needs a name has to be covered inside the helper, not by anything visible in this statement.
  RegisterInfoPopup<SevenDayMissionItemPopup>("Ostrelvane.UI.SevenDayMissionItemPopup");
  // A badge line states its type twice, as the template argument and as text. When one is copied
  // for a new badge both have to change, because the compiler accepts a string that still carries
  // the neighbour's name.
  Badge<NotifySevenDayMission>("Ostrelvane.UI.NotifySevenDayMission");
  Badge<NotifySevenDayMissionButton>("Ostrelvane.UI.NotifySevenDayMissionButton");
  // _profileThumbnail and _profileFrame are both Ref<Toggle>, and ProfilePopup::Show adds them to
  // _buttonGroup with the indices 0 and 1. If the two pointers were swapped here the code would
  // compile, but each toggle would get the other's label and index. The private _user,
  // _currentType and _languageToken are run-time state set by Initialize, OnClick and Awake, so
  // they have no place in this list.
  RegisterPanel<ProfilePopup>("Ostrelvane.UI.ProfilePopup")
      .Field("_nickname", &ProfilePopup::_nickname)
      .Field("_userId", &ProfilePopup::_userId)
      .Field("_changeName", &ProfilePopup::_changeName)
      .Field("_buttonGroup", &ProfilePopup::_buttonGroup)
      .Field("_profileThumbnail", &ProfilePopup::_profileThumbnail)
      .Field("_profileFrame", &ProfilePopup::_profileFrame);
  RegisterPanel<NicknamePopup>("Ostrelvane.UI.NicknamePopup")
      .Field("_inputNameField", &NicknamePopup::_inputNameField)
      .Field("_placeholder", &NicknamePopup::_placeholder)
      .Field("_button", &NicknamePopup::_button)
      .Field("_paid", &NicknamePopup::_paid)
      .Field("_free", &NicknamePopup::_free)
      .Field("_coolTime", &NicknamePopup::_coolTime)
      .Field("_currencyIcon", &NicknamePopup::_currencyIcon)
      .Field("_currencyValue", &NicknamePopup::_currencyValue);
  RegisterPanel<MailBox>("Ostrelvane.UI.MailBox")
      .Field("_mails", &MailBox::_mails)
      .Field("_notExistMail", &MailBox::_notExistMail);
  ComponentRegistry::Register<MailBoxItem>("Ostrelvane.UI.MailBoxItem")
      .Field("_icon", &MailBoxItem::_icon)
      .Field("_title", &MailBoxItem::_title)
      .Field("_remainDate", &MailBoxItem::_remainDate)
      .Field("_sendDate", &MailBoxItem::_sendDate)
      .Field("_button", &MailBoxItem::_button);
  ComponentRegistry::Register<MailBoxRewardItem>("Ostrelvane.UI.MailBoxRewardItem")
      .Field("_icon", &MailBoxRewardItem::_icon)
      .Field("_slot", &MailBoxRewardItem::_slot)
      .Field("_rewardCount", &MailBoxRewardItem::_rewardCount);
  RegisterPanel<MailRewardPopup>("Ostrelvane.UI.MailRewardPopup")
      .Field("_title", &MailRewardPopup::_title)
      .Field("_content", &MailRewardPopup::_content)
      .Field("_rewards", &MailRewardPopup::_rewards)
      .Field("_rewardItems", &MailRewardPopup::_rewardItems)
      .Field("_receiveButton", &MailRewardPopup::_receiveButton)
      .Field("_buttonText", &MailRewardPopup::_buttonText)
      .Field("_contentRectTransform", &MailRewardPopup::_contentRectTransform);
  // _images and _imageList are two members, and so are _notices and _noticeList. Both halves of
  // each pair need their own entry, and a mix-up between them is caught by the compiler only if
  // Field rejects the type.
  RegisterPanel<NoticePopup>("Ostrelvane.UI.NoticePopup")
      .Field("_images", &NoticePopup::_images)
      .Field("_notices", &NoticePopup::_notices)
      .Field("_imageList", &NoticePopup::_imageList)
      .Field("_noticeList", &NoticePopup::_noticeList)
      .Field("_notExistNotice", &NoticePopup::_notExistNotice);
  ComponentRegistry::Register<NoticeItem>("Ostrelvane.UI.NoticeItem")
      .Field("_title", &NoticeItem::_title)
      .Field("_content", &NoticeItem::_content)
      .Field("_arrow", &NoticeItem::_arrow)
      .Field("_scrollRect", &NoticeItem::_scrollRect)
      .Field("_scrollBar", &NoticeItem::_scrollBar)
      .Field("_background", &NoticeItem::_background)
      .Field("_viewport", &NoticeItem::_viewport);
  ComponentRegistry::Register<NoticeImage>("Ostrelvane.UI.NoticeImage")
      .Field("_image", &NoticeImage::_image)
      .Field("_text", &NoticeImage::_text)
      .Field("_transition", &NoticeImage::_transition);
  Badge<NotifyNoticeItem>("Ostrelvane.UI.NotifyNoticeItem");
  Badge<NotifyNoticeMenu>("Ostrelvane.UI.NotifyNoticeMenu");
  Badge<NotifyMailMenu>("Ostrelvane.UI.NotifyMailMenu");
  // _language, _languageText and _languagePopup are three separate fields. The last one names a
  // member of this panel and says nothing about the fields inside LanguagePopup, which is why that
  // type has its own RegisterPanel statement further down.
  RegisterPanel<SettingPopup>("Ostrelvane.UI.SettingPopup")
      .Field("_notice", &SettingPopup::_notice)
      .Field("_mail", &SettingPopup::_mail)
      .Field("_attendance", &SettingPopup::_attendance)
      .Field("_sfx", &SettingPopup::_sfx)
      .Field("_bgm", &SettingPopup::_bgm)
      .Field("_effect", &SettingPopup::_effect)
      .Field("_vibrate", &SettingPopup::_vibrate)
      .Field("_quality", &SettingPopup::_quality)
      .Field("_versionText", &SettingPopup::_versionText)
      .Field("_userIdText", &SettingPopup::_userIdText)
      .Field("_languageText", &SettingPopup::_languageText)
      .Field("_idCopy", &SettingPopup::_idCopy)
      .Field("_language", &SettingPopup::_language)
      .Field("_termOfService", &SettingPopup::_termOfService)
      .Field("_privacyPolicy", &SettingPopup::_privacyPolicy)
      .Field("_guide", &SettingPopup::_guide)
      .Field("_settingPanel", &SettingPopup::_settingPanel)
      .Field("_languagePopup", &SettingPopup::_languagePopup);
  ComponentRegistry::Register<SettingItem>("Ostrelvane.UI.SettingItem")
      .Field("_button", &SettingItem::_button)
      .Field("_on", &SettingItem::_on)
      .Field("_off", &SettingItem::_off);
  RegisterPanel<LanguagePopup>("Ostrelvane.UI.LanguagePopup").Field("_buttons", &LanguagePopup::_buttons);
  ComponentRegistry::Register<LanguageButton>("Ostrelvane.UI.LanguageButton")
      .Field("_languageText", &LanguageButton::_languageText);
  RegisterPanel<ChallengePopup>("Ostrelvane.UI.ChallengePopup")
      .Field("_items", &ChallengePopup::_items)
      .Field("_eventTrigger", &ChallengePopup::_eventTrigger);
  // _title, _titleLabelUnlock and _titleLabelLock are distinct members, so a change to the item's
  // heading may concern more than one of these entries.
  ComponentRegistry::Register<ChallengeItem>("Ostrelvane.UI.ChallengeItem")
      .Field("_button", &ChallengeItem::_button)
      .Field("_titleLabelUnlock", &ChallengeItem::_titleLabelUnlock)
      .Field("_titleLabelLock", &ChallengeItem::_titleLabelLock)
      .Field("_chapterIcon", &ChallengeItem::_chapterIcon)
      .Field("_infoObject", &ChallengeItem::_infoObject)
      .Field("_title", &ChallengeItem::_title)
      .Field("_clearSlider", &ChallengeItem::_clearSlider)
      .Field("_shadows", &ChallengeItem::_shadows)
      .Field("_clearTexts", &ChallengeItem::_clearTexts)
      .Field("_rewardItems", &ChallengeItem::_rewardItems);
  ComponentRegistry::Register<ChallengeRewardItem>("Ostrelvane.UI.ChallengeRewardItem")
      .Field("_rectTransform", &ChallengeRewardItem::_rectTransform)
      .Field("_button", &ChallengeRewardItem::_button)
      .Field("_animation", &ChallengeRewardItem::_animation)
      .Field("_icon", &ChallengeRewardItem::_icon)
      .Field("_glow", &ChallengeRewardItem::_glow);
  RegisterPanel<FirstRewardPopup>("Ostrelvane.UI.FirstRewardPopup")
      .Field("_rewards", &FirstRewardPopup::_rewards)
      .Field("_purchaseButton", &FirstRewardPopup::_purchaseButton)
      .Field("_shortCutButton", &FirstRewardPopup::_shortCutButton)
      .Field("_priceText", &FirstRewardPopup::_priceText);
  ComponentRegistry::Register<FirstRewardItem>("Ostrelvane.UI.FirstRewardItem")
      .Field("_icon", &FirstRewardItem::_icon)
      .Field("_itemIcon", &FirstRewardItem::_itemIcon)
      .Field("_slot", &FirstRewardItem::_slot)
      .Field("_itemTypeIcon", &FirstRewardItem::_itemTypeIcon)
      .Field("_gradeIcon", &FirstRewardItem::_gradeIcon)
      .Field("_count", &FirstRewardItem::_count)
      .Field("_button", &FirstRewardItem::_button);
  RegisterPanel<GoldMinePopup>("Ostrelvane.UI.GoldMinePopup")
      .Field("_extraReward", &GoldMinePopup::_extraReward)
      .Field("_enterButton", &GoldMinePopup::_enterButton)
      .Field("_adButton", &GoldMinePopup::_adButton)
      .Field("_rewardCount", &GoldMinePopup::_rewardCount)
      .Field("_extraRewardCount", &GoldMinePopup::_extraRewardCount)
      .Field("_challengeCount", &GoldMinePopup::_challengeCount);
  // "_paid" also appears in NicknamePopup's chain. The two are unrelated members, each looked at
  // through its own class, so renaming one leaves the other as it is.
  RegisterPanel<GrowthFundPopup>("Ostrelvane.UI.GrowthFundPopup")
      .Field("_paid", &GrowthFundPopup::_paid)
      .Field("_items", &GrowthFundPopup::_items)
      .Field("_levelSlider", &GrowthFundPopup::_levelSlider)
      .Field("_levelHandle", &GrowthFundPopup::_levelHandle);
  ComponentRegistry::Register<GrowthFundItem>("Ostrelvane.UI.GrowthFundItem")
      .Field("_freeItem", &GrowthFundItem::_freeItem)
      .Field("_adItem", &GrowthFundItem::_adItem)
      .Field("_paidItem", &GrowthFundItem::_paidItem)
      .Field("_levelSlot", &GrowthFundItem::_levelSlot)
      .Field("_level", &GrowthFundItem::_level);
  ComponentRegistry::Register<GrowthFundRewardItem>("Ostrelvane.UI.GrowthFundRewardItem")
      .Field("_icon", &GrowthFundRewardItem::_icon)
      .Field("_slot", &GrowthFundRewardItem::_slot)
      .Field("_count", &GrowthFundRewardItem::_count)
      .Field("_rewarded", &GrowthFundRewardItem::_rewarded)
      .Field("_lock", &GrowthFundRewardItem::_lock)
      .Field("_enableReward", &GrowthFundRewardItem::_enableReward)
      .Field("_button", &GrowthFundRewardItem::_button)
      .Field("_normalSlotName", &GrowthFundRewardItem::_normalSlotName)
      .Field("_disableSlotName", &GrowthFundRewardItem::_disableSlotName);
  ComponentRegistry::Register<GrowthFundPaidButton>("Ostrelvane.UI.GrowthFundPaidButton")
      .Field("_button", &GrowthFundPaidButton::_button)
      .Field("_tag", &GrowthFundPaidButton::_tag)
      .Field("_text", &GrowthFundPaidButton::_text);
  // MainPopup's chain, at the top of the list, already names a _stageSelectMenu member. That
  // raises no ordering problem for the compiler: a chain refers to members of its own type, and no
  // statement in this list uses the result of another.
  ComponentRegistry::Register<StageSelectMenu>("Ostrelvane.UI.StageSelectMenu")
      .Field("_stageProgressSlider", &StageSelectMenu::_stageProgressSlider)
      .Field("_stageBoxList", &StageSelectMenu::_stageBoxList);
  ComponentRegistry::Register<StageSelectItem>("Ostrelvane.UI.StageSelectItem")
      .Field("_boxRect", &StageSelectItem::_boxRect)
      .Field("_arrowImage", &StageSelectItem::_arrowImage)
      .Field("_rewardBoxImage", &StageSelectItem::_rewardBoxImage)
      .Field("_slotImage", &StageSelectItem::_slotImage)
      .Field("_markImage", &StageSelectItem::_markImage)
      .Field("_arrowObject", &StageSelectItem::_arrowObject)
      .Field("_checkMark", &StageSelectItem::_checkMark)
      .Field("_redDot", &StageSelectItem::_redDot)
      .Field("_stageText", &StageSelectItem::_stageText)
      .Field("_button", &StageSelectItem::_button);
  RegisterPanel<StageRewardPopup>("Ostrelvane.UI.StageRewardPopup")
      .Field("_scrollView", &StageRewardPopup::_scrollView)
      .Field("_missionName", &StageRewardPopup::_missionName)
      .Field("_missionDesc", &StageRewardPopup::_missionDesc)
      .Field("_button", &StageRewardPopup::_button);
  // The view and its cell are separate types here too, as with StageScrollView and StageCell. The
  // two cell types share the string "_title" but are not interchangeable: this one goes on with
  // _chapter and _box, the other with a description, icons, a lock and a check.
  ComponentRegistry::Register<StageRewardScrollView>("Ostrelvane.UI.StageRewardScrollView")
      .Field("_scroller", &StageRewardScrollView::_scroller);
  ComponentRegistry::Register<StageRewardCell>("Ostrelvane.UI.StageRewardCell")
      .Field("_title", &StageRewardCell::_title)
      .Field("_chapter", &StageRewardCell::_chapter)
      .Field("_box", &StageRewardCell::_box);
  Badge<NotifyMainMenuShopButton>("Ostrelvane.UI.NotifyMainMenuShopButton");
  Badge<NotifyMainMenuItemButton>("Ostrelvane.UI.NotifyMainMenuItemButton");
  Badge<NotifyMainMenuEvolutionButton>("Ostrelvane.UI.NotifyMainMenuEvolutionButton");
  Badge<NotifyPatrolButton>("Ostrelvane.UI.NotifyPatrolButton");
  Badge<NotifyMenuButton>("Ostrelvane.UI.NotifyMenuButton");
  // The class itself is spelt NotfiyGrowthFundButton, and the string repeats it exactly. A rename
  // of the class changes the template argument alone; the text is a separate edit, and anything
  // that looks the type up by this name has to change with it.
  Badge<NotfiyGrowthFundButton>("Ostrelvane.UI.NotfiyGrowthFundButton");
  Badge<NotifyFirstRewardButton>("Ostrelvane.UI.NotifyFirstRewardButton");
  Badge<NotifyChapterRewardButton>("Ostrelvane.UI.NotifyChapterRewardButton");
}

}  // namespace Ostrelvane::UI
