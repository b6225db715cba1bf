#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Advertisement.h"
#include "data/GameTime.h"
#include "data/Reward.h"
#include "data/Shop.h"
#include "network/client/ShopManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tables/RewardType.h"
#include "tables/ShopEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/RewardPopup.h"
#include "ui/framework/Tooltips.h"
#include "ui/framework/UIAnimations.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIPanel.h"
#include "ui/screens/PurchaseGuard.h"
#include "ui/screens/ShopPopups.h"

namespace Ostrelvane::Data {
class Currency;
class Item;
class User;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

class IPeriodicShopPopupManager {
 public:
  virtual ~IPeriodicShopPopupManager() = default;
  virtual void ReceivePeriodicCumulativeReward(const std::vector<Data::Reward>& rewards) = 0;
};

namespace Periodic {

struct RewardInfo {
  std::string icon, slot;
  int32_t count = 0;
  RewardType rewardType = RewardType::NONE;
};

class IPeriodicShopItemManager {
 public:
  virtual ~IPeriodicShopItemManager() = default;
  virtual void OnPurchase(int32_t idx, ShopCostType costType) = 0;
};

struct CumulativeRewardInfo;
class ICumulativeRewardItemManager {
 public:
  virtual ~ICumulativeRewardItemManager() = default;
  virtual void OnShowTooltip(const RewardInfo& data, Gui::RectTransform& target) = 0;
  virtual void OnShowItemInfos(ShopSupplyCategoryType categoryType, int32_t rewardGroup) = 0;
  virtual void OnReceive(int32_t day) = 0;
};

struct ItemInfo {
  void SetRemainPurchaseCount(int32_t v) noexcept { remainPurchaseCount = v; }
  int32_t idx = 0;
  std::vector<RewardInfo> rewardInfos;
  ShopCostType costType = ShopCostType::None;
  std::string price;
  int32_t remainPurchaseCount = 0;
  IPeriodicShopItemManager* manager = nullptr;
};

struct CumulativeRewardInfo {
  int32_t day = 0;
  RewardInfo rewardInfo;
  ICumulativeRewardItemManager* manager = nullptr;
};

// Where the slider stands for `count` purchase days along the track's days: at k when the k-th
// day is reached, linear in between; beyond every span, the count itself (the slider clamps it).
[[nodiscard]] float SliderValue(const std::vector<int32_t>& days, int32_t count);

// A track reward's state. Claiming records the claimed day, which forfeits every earlier one, so
// only the earliest reached and unclaimed day can be claimed; later reached ones wait their turn.
[[nodiscard]] Data::RewardState TrackState(int32_t day, int32_t received, int32_t firstClaimable);
// The earliest day of the track that is reached and not yet claimed, or 0.
[[nodiscard]] int32_t FirstClaimableDay(const std::vector<int32_t>& days, int32_t count, int32_t received);

}  // namespace Periodic

class PeriodicShopRewardItem : public Engine::Component, public IListElementPresenter<Periodic::RewardInfo> {
 public:
  void Set(const Periodic::RewardInfo& info) override;

  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _count;
};

// One offer: its rewards, the price or the ad mark, the purchases left and the sold-out mark.
class PeriodicShopItem : public Engine::Component, public IListElementPresenter<Periodic::ItemInfo> {
 public:
  static constexpr const char* INACTIVE_BACKGROUND = "daily_shop_card_off";
  static constexpr const char* ACTIVE_BACKGROUND = "shop_bg_10";
  static constexpr const char* AD_BACKGROUND = "shop_bg_9";

  void Awake() override;
  void Set(const Periodic::ItemInfo& info) override;
  void UpdateInfo(int32_t remainPurchaseCount);
  void OnClick();
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<AtlasImage> _background;
  Engine::Ref<Gui::Text> _priceText;
  Engine::Ref<Gui::Text> _discountText;
  Engine::Ref<Gui::Text> _purchaseCountText;
  Engine::Ref<Engine::GameObject> _discountLabel;
  Engine::Ref<Engine::GameObject> _adObject;
  Engine::Ref<Engine::GameObject> _purchaseCompeleteObject;
  Engine::Ref<ListPresenter> _presenter;

 private:
  std::vector<Periodic::RewardInfo> _rewardInfos;
  ShopCostType _costType = ShopCostType::None;
  Data::RewardState _rewardState = Data::RewardState::None;
  Periodic::IPeriodicShopItemManager* _manager = nullptr;
  int32_t _idx = 0;
};

// One step of the track: its reward and day, glowing and shaking while it can be claimed, blocked
// once taken.
class CumulativeRewardItem : public Engine::Component,
                             public IListElementPresenter<Periodic::CumulativeRewardInfo> {
 public:
  void Awake() override;
  void Set(const Periodic::CumulativeRewardInfo& info) override;
  void UpdateInfo(Data::RewardState state);
  void OnClicked();

  Engine::Ref<Gui::RectTransform> _rectTransform;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _dayCount;
  Engine::Ref<Engine::GameObject> _glow;
  Engine::Ref<Engine::GameObject> _block;
  Engine::Ref<UIRotateAnimation> _shakeAnim;

 private:
  Data::RewardState _rewardState = Data::RewardState::None;
  Periodic::CumulativeRewardInfo _info;
  Periodic::ICumulativeRewardItemManager* _manager = nullptr;
};

// The periodic shop: offers with a few purchases per cycle (some paid with an ad) under a track
// of rewards for the days the player has bought on. One purchase or claim at a time.
class PeriodicShopPopup : public ManagedUIPanel<IPeriodicShopPopupManager>,
                          public Periodic::IPeriodicShopItemManager,
                          public Periodic::ICumulativeRewardItemManager {
 public:
  static constexpr const char* PATH_NAME = "PeriodicShopPopup";
  static constexpr int32_t CANVAS = 1;
  static constexpr const char* TOOLTIP_PATH = "RewardTooltip";
  static constexpr int32_t TOOLTIP_CANVAS = 3;
  static constexpr const char* S_CLASS_EQUIPMENT_INFO_POPUP_PATH_NAME = "SpecialGachaInfoPopup";
  static constexpr int32_t S_CLASS_BOX_GROUP = 5;

  using ManagedUIPanel::Show;
  void Initialize(const Data::User* user, const Data::Shop* shop, const Data::Item* item,
                  const Data::Currency* currency, IPurchaseHandler* purchaseHandler,
                  INotifyManager* notifyManager, IAdvertisementManager* advertisement,
                  const IRewardLookSource* looks);
  void UpdateInfo();
  void Show() override;
  void Hide() override;
  void Update() override;
  void OnPurchase(int32_t idx, ShopCostType costType) override;
  void OnShowTooltip(const Periodic::RewardInfo& data, Gui::RectTransform& target) override;
  void OnShowItemInfos(ShopSupplyCategoryType categoryType, int32_t rewardGroup) override;
  void OnReceive(int32_t day) override;
  [[nodiscard]] bool Requesting() const noexcept { return _requesting || _guard.Running(); }
  [[nodiscard]] RewardTooltip* Tooltip() const { return _tooltip.Get(); }
  [[nodiscard]] SClassEquipmentInfoPopup* SpecialGradePopup() const {
    return _sClassEquipmentInfoPopup.Get();
  }

  Engine::Ref<Gui::Text> _shopTitle;
  Engine::Ref<Gui::Text> _remainResetTime;
  Engine::Ref<Gui::Text> _totalPurchaseDay;
  Engine::Ref<Gui::Slider> _receiveRewardSlider;
  Engine::Ref<ListPresenter> _totalPurchaseRewardPresenter;
  Engine::Ref<ListPresenter> _listPresenter;

 private:
  void Purchase(int32_t idx);
  Engine::Routine ResetCountdown();

  std::vector<Periodic::ItemInfo> _itemInfos;
  std::vector<Periodic::CumulativeRewardInfo> _cumulativeRewardInfos;
  const Data::User* _user = nullptr;
  const Data::Shop* _shop = nullptr;
  const Data::Item* _item = nullptr;
  const Data::Currency* _currency = nullptr;
  const IRewardLookSource* _looks = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  INotifyManager* _notifyManager = nullptr;
  Engine::Ref<RewardTooltip> _tooltip;
  Engine::Ref<SClassEquipmentInfoPopup> _sClassEquipmentInfoPopup;
  SClassEquipmentInfoPopup::ItemDatas _itemDatas;
  int32_t _currentInfoRewardGroup = 0;
  Engine::RoutineHandle _countdown;
  PurchaseGuard _guard;
  bool _requesting = false;  // an ad or a claim is on its way
};

}  // namespace Ostrelvane::UI
