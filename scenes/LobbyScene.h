#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "core/BaseScene.h"
#include "data/Reward.h"
#include "network/client/NetworkManager.h"
#include "network/client/ShopManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "tables/CurrencyType.h"
#include "tables/ItemEnums.h"
#include "tables/ShopEnums.h"
#include "tutorial/ITutorialActionListener.h"
#include "ui/framework/CurrencyGroup.h"
#include "ui/framework/CurrencyInsufficientPopup.h"
#include "ui/framework/IShortCutHandler.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/RewardPopup.h"
#include "ui/framework/SceneTransitionEffect.h"
#include "ui/framework/TextEffects.h"
#include "ui/framework/UIPanel.h"
#include "ui/lobby/Announcements.h"
#include "ui/lobby/AttendancePopup.h"
#include "ui/lobby/ChallengePopup.h"
#include "ui/lobby/CostumeViewer.h"
#include "ui/lobby/EnergyRechargePopup.h"
#include "ui/lobby/FirstRewardPopup.h"
#include "ui/lobby/GoldMinePopup.h"
#include "ui/lobby/GrowthFundPopup.h"
#include "ui/lobby/HelpPopup.h"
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
#include "ui/screens/EvolutionPopup.h"
#include "ui/screens/InventoryPopup.h"
#include "ui/screens/ItemPopup.h"
#include "ui/screens/NeedPackagePopup.h"
#include "ui/screens/PeriodicShopPopup.h"
#include "ui/screens/ShopMonthlyPackagePopup.h"
#include "ui/screens/ShopPopup.h"

namespace Ostrelvane::Tutorial {
class TutorialManager;
}

namespace Ostrelvane {

// The "Lobby" scene's controller: the hub between battles. It loads the main screen, the
// currency bar, the wipe and the menu bar at start, owns every lobby popup (each loaded from its
// template on first use and kept), answers their reports, polls mail and notices, keeps the
// daily reset checked and sends the player into a battle.
//
// A popup whose template does not exist yet is logged once and its route does nothing.
class LobbyScene final : public BaseScene,
                         public IShortCutHandler,
                         public UI::IMainPopupUIManager,
                         public UI::IMainMenuUIManager,
                         public UI::ICurrencyGroupUIManager,
                         public UI::IStagePopupUIManager,
                         public UI::IProfileUIManager,
                         public UI::IProfilePopupUIManager,
                         public UI::INicknamePopupUIManager,
                         public UI::ISevenDayMissionPopupManager,
                         public UI::IAttendancePopupUIManager,
                         public UI::IItemPopupUIManager,
                         public IShopManager,
                         public UI::IShopPopupUIManager,
                         public UI::IPatrolPopupUIManager,
                         public UI::IEnergyRechargePopupUIManager,
                         public UI::IDnaPopupUIManager,
                         public UI::IMailBoxUIManager,
                         public UI::ISettingPopupUIManager,
                         public UI::IGoldMinePopupManager,
                         public UI::IChallengePopupUIManager,
                         public UI::IGrowthFundPopupUIManager,
                         public UI::IStageRewardPopupUIManager,
                         public UI::IPeriodicShopPopupManager,
                         public Tutorial::ITutorialActionListener {
 public:
  static constexpr const char* DISPATCHER_PATH = "Dispatcher";
  static constexpr float NOTIFICATION_INTERVAL = 10.0f;
  static constexpr int32_t LOBBY_BGM = 1;
  static constexpr int32_t CLICK_SOUND = 13;
  static constexpr int32_t ANNOUNCE_SOUND = 19;
  static constexpr int32_t ENERGY_RECHARGE_GEM_PRICE = 400;  // less 100 per gem recharge left
  static constexpr int32_t PATROL_ENERGY = 15;

  LobbyScene();
  ~LobbyScene() override;
  LobbyScene(const LobbyScene&) = delete;  // a scene component
  LobbyScene& operator=(const LobbyScene&) = delete;
  // Registers the "Lobby" scene. Harmless when repeated.
  static void Register();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateStageInfo();

  // Main menu and main screen.
  void OnSelectMenu(UI::MainMenu::Type type, const std::any& param, bool forceShow) override;
  void OnClickMenu() override;
  void OnClick(UI::MainButtonType type) override;
  void OnUpdateUnlock(MenuType type) override;
  void OnEnterGame(GameModeType gameMode, int32_t chapter) override;
  void OnActiveDoubleEnergy(bool active) override;
  void ReceiveStageReward(const std::vector<Data::Reward>& rewards) override;
  void OnTouch(LinkType type) override;
  void OnClickCurrency(CurrencyType type) override;
  void OnSelect(int32_t chapter) override;  // the stage picker
  void OnClickProfile() override;
  void OnClickedChangeName() override;
  void ChangeNickname() override;
  void ReceiveSevenMissionReward(const std::vector<Data::Reward>& rewards) override;
  void ShowSevenDayMissionPopup();
  void OnSelectChallenge(int32_t chapter) override;
  void ReceiveChallengeReward(const std::vector<Data::Reward>& rewards) override;
  void ReceivePeriodicCumulativeReward(const std::vector<Data::Reward>& rewards) override;
  void OnEnterGoldMine() override;
  void ReceiveGrowthFundReward(const Data::Reward& reward) override;
  void CompleteReceiveStageReward() override;
  void OnLoadScene();

  // Reports of the later screens.
  void CompletePurchase(ShopCategoryType type, int32_t idx,
                        const std::vector<Data::Reward>& rewards) override;
  void NotEnoughCurrency(CurrencyType type, const BigInteger& needValue) override;  // the shop
  void OnCloseSupplyResultPopup() override;
  void NotEnoughCurrency(CurrencyType type) override;  // the energy recharge
  void NotEnoughEnergy() override;                     // the patrol
  void CompleteReceiveReward(const std::vector<Data::Reward>& rewards) override;
  void CompleteRecharge(Data::EnergyRechargeType type) override;
  void LevelUpFail(int32_t idx) override;  // the evolution tree
  void CompleteLevelUp() override;
  void EquipItem(ItemType type, WeaponType weaponType, const std::string& costumeName) override;
  void UnequipItem(ItemType type) override;
  void LevelDownItem(const std::vector<Data::Reward>& rewards) override;
  void LevelUpItem() override;
  void CompleteCompose(const std::vector<Data::Reward>& rewards) override;

  void ShowCurrencyInsufficientPopup(CurrencyType type, const std::string& title, const std::string& desc,
                                     const std::string& message, const std::string& icon,
                                     const std::string& slot);
  void ShowEnergyRechargePopup(const std::string& title);
  void ShowRewardPopup(const std::vector<Data::Reward>& rewards, const std::string& title);
  void ReceiveReward(const std::vector<Data::Reward>& rewards);
  void ShowNoticePopup();
  void ShowMailBox();
  void OnSelectMenu(UI::SettingPopup::MenuType type) override;
  void OnReceiveMail(const std::vector<Data::Reward>& rewards) override;
  void ShowAttendancePopup();
  void ShowNeedPackagePopup();
  // The questions players ask; the settings' guide button opens it.
  void ShowHelpPopup();
  void ReceiveAttendnaceReward(const std::vector<Data::Reward>& rewards) override;

  // What changed since the last visit, one popup at a time: the level-up, a new best chapter,
  // each newly unlocked feature (its tutorial, when it has one to play, before the next).
  void ShowLevelUpPopup(UI::UIPanel::Callback callback);
  [[nodiscard]] Gui::RectTransform* GetTarget(MenuType type) const;
  [[nodiscard]] bool IsFullScreenPopupShown() const;
  void StartTutorial(int32_t idx) override;
  void CompleteTutorial(int32_t idx) override;
  [[nodiscard]] Tutorial::TutorialManager* Tutorials() const { return _tutorialManager.get(); }

  [[nodiscard]] UI::MainPopup* MainScreen() const { return _mainPopup.Get(); }
  [[nodiscard]] UI::MainMenu* MenuBar() const { return _mainMenu.Get(); }
  [[nodiscard]] UI::CurrencyGroup* CurrencyBar() const { return _currency.Get(); }
  [[nodiscard]] UI::StagePopup* StagePicker() const { return _stagePopup.Get(); }
  [[nodiscard]] UI::ItemPopup* EquipmentScreen() const { return _itemPopup.Get(); }
  [[nodiscard]] UI::InventoryPopup* Inventory() const { return _inventoryPopup.Get(); }
  [[nodiscard]] UI::ShopPopup* Shop() const { return _shopPopup.Get(); }
  [[nodiscard]] UI::PatrolPopup* Patrol() const { return _patrolPopup.Get(); }
  [[nodiscard]] UI::GoldMinePopup* GoldMine() const { return _goldMinePopup.Get(); }
  [[nodiscard]] UI::ChallengePopup* Challenges() const { return _challengePopup.Get(); }
  [[nodiscard]] UI::GrowthFundPopup* GrowthFund() const { return _growthFundPopup.Get(); }
  [[nodiscard]] UI::StageRewardPopup* StageRewards() const { return _stageRewardPopup.Get(); }
  [[nodiscard]] UI::EnergyRechargePopup* EnergyRecharge() const { return _energyRechargePopup.Get(); }
  [[nodiscard]] UI::DnaPopup* EvolutionScreen() const { return _dnaPopup.Get(); }
  [[nodiscard]] UI::MailBox* Mailbox() const { return _mailBox.Get(); }
  [[nodiscard]] UI::SettingPopup* Settings() const { return _settingPopup.Get(); }
  [[nodiscard]] UI::NoticePopup* Notices() const { return _noticePopup.Get(); }
  [[nodiscard]] UI::SevenDayMissionPopup* SevenDayMissions() const { return _sevenMissionPopup.Get(); }
  [[nodiscard]] UI::ProfilePopup* ProfileScreen() const { return _profilePopup.Get(); }
  [[nodiscard]] UI::NicknamePopup* NicknameScreen() const { return _nicknamePopup.Get(); }
  [[nodiscard]] UI::Profile* ProfileWidget() const { return _profile.Get(); }
  [[nodiscard]] CostumeViewer* Viewer() const { return _costumeViewer.Get(); }
  [[nodiscard]] NotifyManager* Badges() const { return _notifyManager.get(); }
  [[nodiscard]] IPurchaseHandler* PurchaseHandler() const { return _shopManager.get(); }
  // The start's templates in the order they were loaded, with their canvas keys.
  [[nodiscard]] const std::vector<std::pair<std::string, int32_t>>& StartLoads() const { return _startLoads; }
  [[nodiscard]] UI::HelpPopup* Help() const { return _helpPopup.Get(); }
  [[nodiscard]] UI::NeedPackagePopup* NeedPackage() const { return _needPackagePopup.Get(); }
  [[nodiscard]] UI::ShopMonthlyPackagePopup* MonthlyPackage() const { return _monthlyPackagePopup.Get(); }
  [[nodiscard]] UI::PeriodicShopPopup* PeriodicShop() const { return _periodicShopPopup.Get(); }
  [[nodiscard]] UI::FirstRewardPopup* FirstReward() const { return _firstRewardPopup.Get(); }

 private:
  class CurrencySource;

  void LoadPermanentUI();
  // The slot's object, loading the template onto the canvas on first use; null (logged once per
  // lobby) when the template does not exist or lacks the component.
  template <typename T>
  T* LoadOnce(Engine::Ref<T>& slot, const char* path, int32_t canvas);
  // The same, hidden and set up by setUp(T&) the first time it loads.
  template <typename T, typename F>
  T* LoadHidden(Engine::Ref<T>& slot, const char* path, int32_t canvas, F&& setUp);
  UI::UIPanel* LoadPanel(Engine::Ref<UI::UIPanel>& slot, const char* path, int32_t canvas);
  void TogglePanel(Engine::Ref<UI::UIPanel>& slot, const char* path, int32_t canvas);
  void OpenShop(ShopCategoryType category);
  // A shortcut's screen is shown in front: the other tab screens, some on higher canvases than
  // the shop's, are closed first, and the target itself is opened, never toggled closed.
  void JumpToTab(UI::MainMenu::Type target, const std::any& param = {});
  UI::ShopPopup* LoadShop();
  void PollNotifications();
  void RegisterTempNoticeListener();
  void OnTempNotice(bool isUse, const std::string& notice);
  void OnResetDay();
  void OnNotice(Network::ServerNotificationType type);
  void UpdateNotify(NotifyType type);
  void RefreshBar(CurrencyType type);
  // The console's grant words, added at each start and removed when the lobby goes.
  void AddCommands();
  void RemoveCommands();
  // After a grant: the badges, a shown shop, the bar's slots of the granted currencies.
  void RefreshAfterGrant(const std::vector<CurrencyType>& slots);
  void CheckExit();
  Engine::Routine ShowPopups();
  Engine::Routine ShowContentUnlockPopup();
  // Starts the events the player has reached, then opens the attendance when a day has turned.
  Engine::Routine UpdateAttendanceEvent();
  [[nodiscard]] bool TutorialConditionHolds(int32_t idx) const;
  // The need-package offer starts once per lobby visit at most, from whichever of the event start
  // and the announcements gets to it first; the announcements show it once it has started.
  [[nodiscard]] bool NeedPackageNotYetOffered() const;
  Engine::Routine StartNeedPackageOffer();
  void AnnounceNeedPackageOffer();
  [[nodiscard]] Network::NetworkManager* Network() const { return _network.Get(); }

  Engine::Ref<UI::MainPopup> _mainPopup;
  Engine::Ref<UI::Profile> _profile;
  Engine::Ref<UI::ProfilePopup> _profilePopup;
  Engine::Ref<UI::NicknamePopup> _nicknamePopup;
  Engine::Ref<UI::CurrencyGroup> _currency;
  Engine::Ref<UI::SettingPopup> _settingPopup;
  Engine::Ref<UI::SceneTransitionEffect> _sceneTransitionEffect;
  Engine::Ref<UI::MainMenu> _mainMenu;
  Engine::Ref<UI::FlowText> _tempNotice;
  Engine::Ref<UI::NoticePopup> _noticePopup;
  Engine::Ref<UI::ShopPopup> _shopPopup;
  Engine::Ref<UI::ItemPopup> _itemPopup;
  Engine::Ref<CostumeViewer> _costumeViewer;
  Engine::Ref<UI::ChallengePopup> _challengePopup;
  Engine::Ref<UI::DnaPopup> _dnaPopup;
  Engine::Ref<UI::StagePopup> _stagePopup;
  Engine::Ref<UI::StageRewardPopup> _stageRewardPopup;
  Engine::Ref<UI::PatrolPopup> _patrolPopup;
  Engine::Ref<UI::InventoryPopup> _inventoryPopup;
  Engine::Ref<UI::GrowthFundPopup> _growthFundPopup;
  Engine::Ref<UI::FirstRewardPopup> _firstRewardPopup;
  Engine::Ref<UI::SevenDayMissionPopup> _sevenMissionPopup;
  Engine::Ref<UI::GoldMinePopup> _goldMinePopup;
  Engine::Ref<UI::NeedPackagePopup> _needPackagePopup;
  Engine::Ref<UI::ShopMonthlyPackagePopup> _monthlyPackagePopup;
  Engine::Ref<UI::PeriodicShopPopup> _periodicShopPopup;
  Engine::Ref<UI::EnergyRechargePopup> _energyRechargePopup;
  Engine::Ref<UI::CurrencyInsufficientPopup> _currencyInsufficientPopup;
  Engine::Ref<UI::RewardPopup> _rewardPopup;
  Engine::Ref<UI::MailBox> _mailBox;
  Engine::Ref<UI::LevelUpPopup> _levelUpPopup;
  Engine::Ref<UI::ChapterUnlockPopup> _chapterUnlockPopup;
  Engine::Ref<UI::ContentUnlockPopup> _contentUnlockPopup;
  Engine::Ref<UI::AttendancePopup> _attendancePopup;
  Engine::Ref<UI::HelpPopup> _helpPopup;
  Engine::RoutineHandle _announcing;
  bool _announceAgain = false;
  enum class OfferStart : int32_t { None, Asking, Started, Announced, Failed };
  OfferStart _needPackageOffer = OfferStart::None;
  bool _announceNeedPackage = false;  // the announcements reached the offer while it was asked for
  std::unique_ptr<Tutorial::TutorialManager> _tutorialManager;

  std::unique_ptr<NotifyManager> _notifyManager;
  std::unique_ptr<ShopManager> _shopManager;
  std::unique_ptr<CurrencySource> _currencySource;
  std::unique_ptr<UI::IRewardLookSource> _rewardLooks;  // the reward popup's, over the player's data
  Engine::Ref<Network::NetworkManager> _network;
  float _lastCheckNotificationTime = 0;
  bool _polledOnce = false;
  float _exitTime = 0;
  bool _escapedOnce = false;
  bool _registerTempNoticeListener = false;
  bool _entering = false;  // a start-chapter request or the closing wipe is under way
  uint64_t _resetToken = 0;
  uint64_t _noticeToken = 0;
  uint64_t _tempNoticeToken = 0;
  uint64_t _languageToken = 0;
  std::set<std::string> _missing;  // templates already reported missing
  std::vector<std::pair<std::string, int32_t>> _startLoads;
};

}  // namespace Ostrelvane
