#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Advertisement.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/Item.h"
#include "data/Reward.h"
#include "data/Shop.h"
#include "data/Stage.h"
#include "data/User.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class IPatrolPopupUIManager {
 public:
  virtual ~IPatrolPopupUIManager() = default;
  virtual void CompleteReceiveReward(const std::vector<Data::Reward>& rewards) = 0;
  virtual void NotEnoughEnergy() = 0;
};

class IFastPatrolPopupUIManager {
 public:
  virtual ~IFastPatrolPopupUIManager() = default;
  virtual void OnClickedAdButton() = 0;
  virtual void OnClickedEnergyButton() = 0;
};

// The row the patrol pays by: the best chapter's, and once the last chapter is cleared (best one
// past it) the last row.
[[nodiscard]] const Data::Stage::StageInfo* PatrolStageInfo(const Data::Stage& stage) noexcept;
// The monthly packages' patrol raise as a fraction (0.3 for 30 %), counting only packages whose
// month has not run out at `now`.
[[nodiscard]] double PatrolBonus(const Data::Shop& shop, Data::DateTime now);

struct PatrolRewardInfo {
  RewardType type = RewardType::NONE;
  std::string icon;
  std::string slot;
  int32_t count = 0;
};

// One entry of a patrol preview or fast-patrol batch.
class PatrolRewardItem : public Engine::Component, public IListElementPresenter<PatrolRewardInfo> {
 public:
  void Set(const PatrolRewardInfo& data) override;

  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _count;
};

// The fast patrol: a fixed batch of the best chapter's rewards, free after an ad once a day or for
// energy a few times a day. Its buttons only report; the patrol popup checks and sends.
class FastPatrolPopup : public ManagedUIPanel<IFastPatrolPopupUIManager> {
 public:
  static constexpr const char* RANDOM_SCROLL_ICON_NAME = "scroll_random";
  static constexpr const char* RANDOM_EQUIP_ICON_NAME = "random_equip";

  using ManagedUIPanel::Show;
  void Awake() override;
  void Initialize(const Data::Stage* stage, const Data::User* user, const Data::Shop* shop,
                  const Data::Currency* currency);
  void UpdateInfo();
  void OnClickedAdButton();
  void OnClickedEnergyButton();

  [[nodiscard]] const std::vector<PatrolRewardInfo>& rewardInfos() const noexcept { return _rewardInfos; }

  Engine::Ref<Gui::Button> _adButton;
  Engine::Ref<Gui::Button> _energyButton;
  Engine::Ref<Gui::Text> _remainCount;
  Engine::Ref<Gui::Text> _energyCount;
  Engine::Ref<ListPresenter> _rewards;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  const Data::Stage* _stage = nullptr;
  const Data::User* _user = nullptr;
  const Data::Shop* _shop = nullptr;
  const Data::Currency* _currency = nullptr;
  std::vector<PatrolRewardInfo> _rewardInfos;
};

// The idle patrol: hourly rates with the packages' raise, the time patrolled (capped at a day),
// a preview of what a claim pays now, and the claim once ten minutes have passed. It opens the
// fast patrol and sends its requests. One request at a time: a press while one is on its way (or
// an ad is playing) does nothing.
class PatrolPopup : public ManagedUIPanel<IPatrolPopupUIManager>, public IFastPatrolPopupUIManager {
 public:
  static constexpr const char* PATH_NAME = "PatrolPopup";
  static constexpr int32_t CANVAS = 2;
  static constexpr const char* FAST_PATROL_POPUP_PATH_NAME = "FastPatrolPopup";
  static constexpr int32_t FAST_PATROL_CANVAS = 3;
  static constexpr const char* GOLD_ICON_NAME = "icon_gold";
  static constexpr const char* EXP_ICON_NAME = "icon_exp";
  static constexpr const char* NORMAL_SLOT_NAME = "slot_normal";
  static constexpr int64_t PATROL_OBTAIN_REWARD_TIME = 600;
  static constexpr int64_t PATROL_MAX_TIME = 86400;
  static constexpr int32_t PATROL_ENERGY_CONSUMED_COUNT = 15;

  using ManagedUIPanel::Show;
  void Awake() override;
  void Initialize(const Data::Stage* stage, const Data::User* user, const Data::Item* item,
                  const Data::Shop* shop, const Data::Currency* currency,
                  const Data::ContentUnlock* contentUnlock, IAdvertisementManager* advertisementManager);
  void Show() override;
  void Hide() override;
  void UpdateFastPatrolInfo();
  void OnClickedAdButton() override;
  void OnClickedEnergyButton() override;
  void OnClickRewardButton();
  void OnClickFastPatrolButton();

  [[nodiscard]] const std::vector<PatrolRewardInfo>& rewardInfos() const noexcept { return _rewardInfos; }
  [[nodiscard]] FastPatrolPopup* FastPatrol() const { return _fastPatrolPopup.Get(); }
  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }

  Engine::Ref<Gui::Text> _patrolTime;
  Engine::Ref<Gui::Text> _goldReward;
  Engine::Ref<Gui::Text> _expReward;
  Engine::Ref<Gui::Text> _remainTime;
  Engine::Ref<Engine::GameObject> _obtainText;
  Engine::Ref<Engine::GameObject> _rewardsObject;
  Engine::Ref<Engine::GameObject> _rewardPanel;
  Engine::Ref<ListPresenter> _rewards;
  Engine::Ref<Gui::Button> _fastPatrolButton;
  Engine::Ref<Gui::Button> _rewardButton;
  Engine::Ref<Gui::Text> _closeText;

 private:
  void RequestGetPatrolRandomReward();
  void UpdateInfo(const std::vector<Data::Reward>* randomRewards);
  void UpdateUnlock();
  void RequestReceivePatrolReward(bool fastPatrol, bool adReward);
  void SendReceivePatrolReward(bool fastPatrol, bool adReward, bool afterAd);
  void SetClaimReady(bool ready);
  Engine::Routine PatrolTimeRoutine();
  Engine::Routine ClaimCountdownRoutine();
  Engine::Routine PulseCloseText();
  [[nodiscard]] static Data::DateTime Now();

  const Data::Stage* _stage = nullptr;
  const Data::User* _user = nullptr;
  const Data::Item* _item = nullptr;
  const Data::Shop* _shop = nullptr;
  const Data::Currency* _currency = nullptr;
  const Data::ContentUnlock* _contentUnlock = nullptr;
  IAdvertisementManager* _advertisementManager = nullptr;
  const Data::Stage::StageInfo* _stageInfo = nullptr;
  std::vector<PatrolRewardInfo> _rewardInfos;
  Engine::RoutineHandle _patrolTimeRoutine;
  Engine::RoutineHandle _countdownRoutine;
  Engine::RoutineHandle _pulse;
  Engine::Ref<FastPatrolPopup> _fastPatrolPopup;
  Engine::Ref<ButtonActionPopup> _messagePopup;
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
