#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/Item.h"
#include "data/Reward.h"
#include "data/SevenDayMission.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/Buttons.h"
#include "ui/framework/IShortCutHandler.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/RewardLooks.h"
#include "ui/framework/Tooltips.h"
#include "ui/framework/UIObject.h"
#include "ui/screens/ComposeResults.h"
#include "ui/screens/ItemLevelUpPopup.h"

namespace Ostrelvane::UI {

using Data::RewardState;

class ISevenDayMissionButtonManager {
 public:
  virtual ~ISevenDayMissionButtonManager() = default;
  virtual void OnSelect(int32_t day) = 0;
};

class ISevenDayMissionItemManager {
 public:
  virtual ~ISevenDayMissionItemManager() = default;
  virtual void OnMoveLink(LinkType linkType) = 0;
  virtual void GetReward(int32_t idx) = 0;
};

class ISevenDayMissionMedalRewardItemManager {
 public:
  virtual ~ISevenDayMissionMedalRewardItemManager() = default;
  // index: the tier's medal group; rectTransform: where a tooltip points.
  virtual void OnClicked(int32_t index, Gui::RectTransform* rectTransform) = 0;
  virtual void OnTakeReward(int32_t medalGroup) = 0;
};

class ISevenDayMissionPopupManager {
 public:
  virtual ~ISevenDayMissionPopupManager() = default;
  // After every confirmed mission or tier claim, with what it granted.
  virtual void ReceiveSevenMissionReward(const std::vector<Data::Reward>& rewards) = 0;
};

namespace SevenDay {

using RewardInfo = Data::SevenDayMission::RewardInfo;

// One mission row as the popup shows it.
struct MissionInfo {
  int32_t idx = 0;
  std::string name;
  MissionType missionType = MissionType::NONE;
  int32_t value01 = 0;
  int32_t value02 = 0;
  int32_t clearValue = 0;
  RewardInfo reward;
  int32_t medalCount = 0;
  LinkType linkType = LinkType::NONE;
  RewardState rewardState = RewardState::None;
  bool claimsClosed = false;  // the mission days are over: nothing more is claimed
  ISevenDayMissionItemManager* manager = nullptr;

  // The count the progress must reach.
  [[nodiscard]] int32_t Target() const noexcept;
};

// One medal tier.
struct MedalRewardInfo {
  int32_t index = 0;
  int32_t medalGroup = 0;
  std::vector<RewardInfo> rewards;
  bool isBox = true;
  ISevenDayMissionMedalRewardItemManager* manager = nullptr;
};

// The slider's value for a medal total over rising tier groups: k whole means tier k is reached.
[[nodiscard]] float SlideValue(float medals, const std::vector<int32_t>& groups);
// "Whole days, hours" until the end of the claims, or "hours, minutes" on the last day; never
// below zero.
[[nodiscard]] std::string RemainText(const Data::SevenDayMission& mission, Data::DateTime now);

}  // namespace SevenDay

// One day tab: opens on its calendar day, and a locked one tells how many days are left.
class SevenDayMissionButton : public ActingButton {
 public:
  static constexpr const char* ACTIVE_IMAGE = "7_days_attendance_bg_1_1";
  static constexpr const char* INACIVE_IMAGE = "7_days_attendance_bg_1_2";

  void Initiaize(int32_t day, int32_t remainDay, ISevenDayMissionButtonManager* manager);
  void UpdateUnlock() override;
  void Select(bool selected) override;
  void OnClickedButton() override;
  void Relabel();
  [[nodiscard]] int32_t Day() const noexcept { return _day; }
  [[nodiscard]] bool unlocked() const noexcept { return _unlocked; }

  Engine::Ref<Gui::Text> _dayText;
  Engine::Ref<AtlasImage> _buttonImage;

 private:
  int32_t _day = 0;
  int32_t _remainDay = 0;
  ISevenDayMissionButtonManager* _manager = nullptr;
};

// One mission row: name, progress, reward, and a claim button once done or a shortcut before.
class SevenDayMissionItem : public Engine::Component, public IListElementPresenter<SevenDay::MissionInfo> {
 public:
  static constexpr const char* MOVE_BUTTON_IMAGE = "button_yellow";
  static constexpr const char* TAKE_BUTTON_IMAGE = "button_green";

  void Awake() override;
  void Set(const SevenDay::MissionInfo& data) override;
  void OnClick();
  [[nodiscard]] static std::string GradeText(int32_t grade);
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] RewardState CurrentRewardState() const noexcept { return _rewardState; }

  Engine::Ref<Gui::Text> _medalText;
  Engine::Ref<Gui::Text> _nameText;
  Engine::Ref<Gui::Text> _slideValueText;
  Engine::Ref<Gui::Text> _rewardValueText;
  Engine::Ref<Gui::Text> _buttonText;
  Engine::Ref<Gui::Button> _shortCutButton;
  Engine::Ref<Engine::GameObject> _alreadyTakeMark;
  Engine::Ref<AtlasImage> _buttonImage;
  Engine::Ref<AtlasImage> _rewardSlot;
  Engine::Ref<AtlasImage> _rewardIcon;
  Engine::Ref<Gui::Slider> _clearSlider;

 private:
  int32_t _idx = 0;
  RewardState _rewardState = RewardState::None;
  LinkType _linkType = LinkType::NONE;
  ISevenDayMissionItemManager* _manager = nullptr;
};

// One medal tier's slot: a box of rewards or a piece of equipment; glows once reached, takes the
// tier at a touch, and otherwise shows what it holds.
class SevenDayMissionMedalRewardItem : public Engine::Component,
                                       public IListElementPresenter<SevenDay::MedalRewardInfo> {
 public:
  static constexpr const char* DEFAULT_REWARD_IMAGE = "reward_box_2";
  static constexpr const char* BEREWARDED_REWARD_IMAGE = "reward_box_1";
  static constexpr const char* TAKE_REWARD_IMAGE = "reward_box_3";

  void Awake() override;
  void Set(const SevenDay::MedalRewardInfo& data) override;
  void UpdateTakeReward(RewardState state);
  void OnClick();
  [[nodiscard]] static std::string GetTypeIcon(RewardType type);
  [[nodiscard]] int32_t MedalGroup() const noexcept { return _medalGroup; }
  [[nodiscard]] RewardState state() const noexcept { return _state; }

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::RectTransform> _rewardRect;
  Engine::Ref<Gui::Text> _medalCount;
  Engine::Ref<AtlasImage> _buttomImage;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _typeIcon;
  Engine::Ref<AtlasImage> _sMark;
  Engine::Ref<Engine::GameObject> _glow;
  Engine::Ref<Engine::GameObject> _item;
  Engine::Ref<Engine::GameObject> _checkMark;

 private:
  bool _isBox = true;
  int32_t _medalGroup = 0;
  RewardState _state = RewardState::None;
  ISevenDayMissionMedalRewardItemManager* _manager = nullptr;
};

// The detail of an equipment tier, at the level it has when obtained: the compose result's
// detail view, opened from the medal track.
class SevenDayMissionItemPopup final : public ItemComposeResultInfoPopup {};

// The main screen's badge: some open-for-claims mission done and not taken, on any day.
class NotifySevenDayMission final : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

// A day tab's badge: its day open and one of its missions done and not taken.
class NotifySevenDayMissionButton final : public NotifyHandler {
 public:
  void SetDay(int32_t day) noexcept { _day = day; }
  void Notify(NotifyType type) override;

  int32_t _day = 0;
};

// The seven-day event: day tabs that open one a day, the chosen day's missions with their claims
// and shortcuts, the medal track with its tiers, and the time left. Missions are claimed until
// start + 7 days, tiers until start + 8 days. One claim at a time.
class SevenDayMissionPopup : public ManagedUIPanel<ISevenDayMissionPopupManager>,
                             public ISevenDayMissionButtonManager,
                             public ISevenDayMissionItemManager,
                             public ISevenDayMissionMedalRewardItemManager {
 public:
  static constexpr const char* PATH_NAME = "SevenDayMissionPopup";
  static constexpr int32_t CANVAS = 3;
  static constexpr const char* TOOLTIP_PATH = "RewardTooltip";
  static constexpr const char* ITEM_INFO_POPUP = "SevenIDayMissiontemPopup";
  static constexpr int32_t POPUP_CANVAS = 3;

  using ManagedUIPanel::Show;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Every object outlives the popup; the manager and handlers are let go by ReleaseNotify.
  void Initialize(Data::SevenDayMission* mission, const Data::Item* item, const Data::Currency* currency,
                  ISevenDayMissionPopupManager* manager, IShortCutHandler* shortCutHandler,
                  INotifyManager* notifyManager);
  void ReleaseNotify();
  void Show() override;
  void Close() override;
  void Hide() override;

  void OnSelect(int32_t day) override;
  void OnMoveLink(LinkType linkType) override;
  void GetReward(int32_t idx) override;
  void OnClicked(int32_t index, Gui::RectTransform* rectTransform) override;
  void OnTakeReward(int32_t medalGroup) override;

  void UpdateMissionInfo();
  void UpdateMedalRewardInfo();
  void UpdateSlide();
  [[nodiscard]] int32_t GetMedalCount() const;
  void HideTooltip(bool showAnimation);

  [[nodiscard]] int32_t CurrentDay() const noexcept { return _currentDay; }
  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }
  [[nodiscard]] RewardTooltip* Tooltip() const { return _tooltip.Get(); }
  [[nodiscard]] SevenDayMissionItemPopup* ItemPopup() const { return _itemInfoPopup.Get(); }
  [[nodiscard]] SevenDayMissionMedalRewardItem* LastRewardItem() const { return _lastRewardItem.Get(); }

  Engine::Ref<Gui::Button> _eventTrigger;
  Engine::Ref<Gui::ScrollRect> _scrollView;
  Engine::Ref<ListPresenter> _missionPresenter;
  std::vector<Engine::Ref<SevenDayMissionButton>> _buttons;
  Engine::Ref<Gui::Text> _remainTime;
  Engine::Ref<ListPresenter> _medalPresenter;
  Engine::Ref<SevenDayMissionMedalRewardItem> _lastRewardItem;
  Engine::Ref<Gui::Text> _medalCount;
  Engine::Ref<Gui::Slider> _medalRewardSlider;

 private:
  [[nodiscard]] bool ClaimsClosed() const;
  void Relabel();
  Engine::Routine RemainTime();

  Data::SevenDayMission* _mission = nullptr;
  const Data::Item* _item = nullptr;
  const Data::Currency* _currency = nullptr;
  IShortCutHandler* _shortCutHandler = nullptr;
  INotifyManager* _notifyManager = nullptr;
  std::vector<INotifyListener*> _notifyListeners;
  int32_t _currentDay = 1;
  std::map<int32_t, std::vector<SevenDay::MissionInfo>> _infos;
  std::optional<std::vector<SevenDay::MedalRewardInfo>> _medalRewardIInfos;
  std::vector<SevenDay::MedalRewardInfo> _totalMedalRewardIInfos;
  std::unique_ptr<DataRewardLooks> _looks;
  Engine::Ref<RewardTooltip> _tooltip;
  Engine::Ref<SevenDayMissionItemPopup> _itemInfoPopup;
  ItemPopupData::ItemDetailInfo _itemDetailInfo;
  Engine::RoutineHandle _remainRoutine;
  bool _requesting = false;
  uint64_t _languageToken = 0;
  uint64_t _scrollToken = 0;
};

}  // namespace Ostrelvane::UI
