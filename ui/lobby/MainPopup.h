/*
 * Declares the lobby's home panel and the interface it reports through. Input reaches MainPopup
 * from two sides: the scroll view and the stage menu call it through the two manager interfaces it
 * implements, and its own buttons are named by MainButtonType. Reports leave through
 * IMainPopupUIManager, so a new side button needs an enum value here and an answer in the class
 * that implements that interface. The data objects and the badge registry are held as raw pointers
 * that stay null until they are set through Initialize.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/GameTime.h"
#include "data/Reward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tables/ConfigEnums.h"
#include "tables/StageEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/UIObject.h"
#include "ui/lobby/MainMenu.h"
#include "ui/lobby/StageScrollView.h"
#include "ui/lobby/StageSelectMenu.h"

namespace Ostrelvane::Data {
// Declared ahead only, since the panel keeps nothing but pointers to these classes; a source file
// that calls into them has to include their own headers.
class Currency;
class Stage;
class Item;
class User;
class ContentUnlock;
class Attendance;
class SevenDayMission;
class Shop;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// Keys the _buttons map as well as the click reports, so two buttons can't share a value there.
// StageReward and AttendanceEvent have no Button field of their own in MainPopup, unlike the other
// twelve.
enum class MainButtonType : int32_t {
  Menu = 0,
  EnterGame = 1,
  StageSelect = 2,
  StageReward = 3,
  Patrol = 4,
  Inventory = 5,
  AttendanceEvent = 6,
  GrowthFund = 7,
  FirstReward = 8,
  SevenMission = 9,
  GoldMine = 10,
  NeedPackage = 11,
  MonthlyPackage = 12,
  PeriodicShop = 13
};

// What the main screen reports; the lobby answers.
class IMainPopupUIManager {
 public:
  virtual ~IMainPopupUIManager() = default;
  virtual void OnClickMenu() = 0;
  virtual void OnClick(MainButtonType type) = 0;
  virtual void OnUpdateUnlock(MenuType type) = 0;
  virtual void OnEnterGame(GameModeType gameMode, int32_t chapter) = 0;
  virtual void OnActiveDoubleEnergy(bool active) = 0;
  virtual void ReceiveStageReward(const std::vector<Data::Reward>& rewards) = 0;
};

// The lobby's home screen: the chapter carousel with the chosen stage, the enter button with its
// energy cost, the double-energy toggle, the side buttons with their countdowns and badges. It
// decides nothing: every button goes to the manager.
//
// Stages are counted by one absolute number in the data; here they are grouped by STAGE_COUNT
// into chapters of the screen's own (all divisions whole).
class MainPopup final : public ManagedUIPanel<IMainPopupUIManager>,
                        public IStageScrollViewUIManager,
                        public IStageSelecteMenuManager {
 public:
  static constexpr const char* PATH_NAME = "MainPopup";
  static constexpr int32_t CANVAS = 0;
  static constexpr float CHAR_ICON_DROP_Y = -350;

  // The data and the registry outlive the screen.
  void Initialize(Data::Currency* currency, Data::Stage* stage, Data::Item* item, Data::User* user,
                  Data::ContentUnlock* contentUnlock, Data::Attendance* attendance,
                  Data::SevenDayMission* sevenDayMission, Data::Shop* shop, INotifyManager* notifyManager);
  void Show() override;
  void UpdateInfo();
  void UpdateUnlock();
  void UpdateUnlockMenuInfo();
  void UpdateNotify();
  void SetChapter(int32_t chapter, const std::string& chapterName, const std::string& chapterIcon,
                  int32_t bestPlayTime);
  [[nodiscard]] Gui::RectTransform* GetTarget(MainButtonType type) const;
  void ActivateButton(MainButtonType type, bool active);
  // Shares its name with the manager's method but is a separate one: it overrides nothing, so a
  // call here reaches the manager only if the body passes it on.
  void OnActiveDoubleEnergy(bool toggle);
  void OnSelectionChange(int32_t index) override;
  void SelectStage(int32_t stage) override;
  void CompleteReceiveStageReward(const std::vector<Data::Reward>& rewards) override;
  void OnClick(MainButtonType type);
  void OnClickLeftArrow();
  void OnClickRightArrow();
  void OnToggleEnergyMultiplePopup();

  [[nodiscard]] int32_t CurrentChapter() const noexcept { return _currentChapter; }
  [[nodiscard]] int32_t CurrentStage() const noexcept { return _currentStage; }
  [[nodiscard]] int32_t CurrentIndex() const noexcept { return _currentIndex; }
  // Hands out the panel's own vector, not a copy: references to its elements may dangle once the
  // vector is rebuilt, so callers should read and let go.
  [[nodiscard]] const std::vector<StageItemData>& Items() const noexcept { return _stageItemDatas; }

  // Unregisters the screen's badges and forgets the registry (it goes first).
  void ReleaseNotify();

  void Awake() override;
  void OnDisable() override;

  Engine::Ref<StageScrollView> _scrollView;
  Engine::Ref<StageSelectMenu> _stageSelectMenu;
  Engine::Ref<Engine::GameObject> _patrol;
  Engine::Ref<Gui::Button> _menuButton;
  Engine::Ref<Gui::Button> _enterGameButton;
  Engine::Ref<Gui::Button> _stageSelectButton;
  Engine::Ref<Gui::Button> _patrolButton;
  Engine::Ref<Gui::Button> _inventoryButton;
  Engine::Ref<Gui::Button> _growthFundButton;
  Engine::Ref<Gui::Button> _firstRewardButton;
  Engine::Ref<Gui::Button> _sevenMissionButton;
  Engine::Ref<Gui::Button> _goldMineButton;
  Engine::Ref<Gui::Button> _needPackageButton;
  Engine::Ref<Gui::Button> _monthlyPackageButton;
  Engine::Ref<Gui::Button> _periodicShopButton;
  Engine::Ref<Gui::Button> _leftArrow;
  Engine::Ref<Gui::Button> _rightArrow;
  Engine::Ref<Gui::Button> _energyMultipleButton;
  Engine::Ref<Gui::Toggle> _doubleEnergyToggle;
  Engine::Ref<Gui::RectTransform> _charIconRect;
  Engine::Ref<Gui::RectTransform> _patrolTarget;
  Engine::Ref<Gui::Text> _needEnergy;
  Engine::Ref<Gui::Text> _chapter;
  Engine::Ref<Gui::Text> _stageName;
  Engine::Ref<Gui::Text> _clearStatus;
  Engine::Ref<Gui::Text> _lockDesc;  // in the enter button's place while the chapter is locked
  Engine::Ref<Gui::Text> _sevenDayMissionRemainTime;
  Engine::Ref<Gui::Text> _needPackageRemainTime;
  Engine::Ref<Gui::Text> _energyMultieTitle;
  Engine::Ref<AtlasImage> _chapterIcon;
  Engine::Ref<Engine::GameObject> _checkMark;
  Engine::Ref<Engine::GameObject> _energyMultiplePopup;
  Engine::Ref<Gui::RectTransform> _energyMultieActiveButtonArrow;

 private:
  [[nodiscard]] int32_t LastIndex() const noexcept;
  void StartPatrolTimer();
  void StopRoutines();
  Engine::Routine PatrolTimer();
  // Label and end come by value, which stores them in the coroutine's frame, so they stay valid
  // across waits after the caller has returned. The label is a Ref, which has to be asked again
  // after a wait, as its object may be gone by then.
  Engine::Routine Countdown(Engine::Ref<Gui::Text> label, Data::DateTime end, bool days);
  Engine::Routine MoveCharIcon();
  [[nodiscard]] Data::DateTime Now() const;

  std::vector<StageItemData> _stageItemDatas;
  // Chapter and stage start at 1 but the index at 0, so the three can't stand in for one another.
  int32_t _currentChapter = 1;
  int32_t _currentStage = 1;
  int32_t _currentIndex = 0;
  bool _activeEnergyMultieplePopup = false;
  bool _alreadySetDoubleEnrgey = false;
  std::map<MainButtonType, Engine::Ref<Gui::Button>> _buttons;
  Data::Currency* _currency = nullptr;
  Data::Stage* _stage = nullptr;
  Data::Item* _item = nullptr;
  Data::User* _user = nullptr;
  Data::ContentUnlock* _contentUnlock = nullptr;
  Data::Attendance* _attendance = nullptr;
  Data::SevenDayMission* _sevenDayMission = nullptr;
  Data::Shop* _shop = nullptr;
  INotifyManager* _notifyManager = nullptr;
  // Raw pointers that don't keep the badges alive, so they have to leave the registry before the
  // badges go.
  std::vector<INotifyListener*> _notifyListeners;
  // One handle for each kind of timer, so a restart can stop the previous run first; with a lost
  // handle a routine would go on writing its label and couldn't be stopped through it.
  Engine::RoutineHandle _patrolTimer;
  Engine::RoutineHandle _sevenDayCountdown;
  Engine::RoutineHandle _needPackageCountdown;
};

}  // namespace Ostrelvane::UI
