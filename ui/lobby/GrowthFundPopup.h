#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Advertisement.h"
#include "data/GrowthFund.h"
#include "data/Reward.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tables/ShopEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane {
class IPurchaseHandler;
}
namespace Ostrelvane::Data {
class User;
class Shop;
class Currency;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

using Data::GrowthFundRewardType;

class IGrowthFundPopupUIManager {
 public:
  virtual ~IGrowthFundPopupUIManager() = default;
  virtual void ReceiveGrowthFundReward(const Data::Reward& reward) = 0;
};

class IGrowthFundItemUIManager {
 public:
  virtual ~IGrowthFundItemUIManager() = default;
  virtual void OnReceiveReward(int32_t idx, GrowthFundRewardType type) = 0;
};

class IGrowthFundPaidButtonUIManager {
 public:
  virtual ~IGrowthFundPaidButtonUIManager() = default;
  virtual void OnClickPuchaseButton(ShopPassType type) = 0;
};

class IGrowthFundRewardItemUIManager {
 public:
  virtual ~IGrowthFundRewardItemUIManager() = default;
  virtual void OnClick(GrowthFundRewardType type) = 0;
};

// One step of the ladder as the popup shows it.
struct GrowthFundInfo {
  struct RewardInfo {
    GrowthFundRewardType type = GrowthFundRewardType::Free;
    std::string icon;
    int32_t count = 0;
    bool taken = false;
    bool purchase = false;  // the track is open to this player (the paid one once the pass is bought)
  };

  [[nodiscard]] const RewardInfo* GetRewardInfo(GrowthFundRewardType type) const;
  [[nodiscard]] static int32_t ConvertGrowthFundRewardTypeToShopPassType(GrowthFundRewardType type) noexcept {
    return type == GrowthFundRewardType::Paid ? static_cast<int32_t>(ShopPassType::GROWTH_PASS) : -1;
  }

  int32_t idx = 0;
  int32_t level = 0;
  bool unlocked = false;
  std::map<GrowthFundRewardType, RewardInfo> rewardInfos;
};

// Where the level slider stands for k leading unlocked steps of n: full when all are open,
// halfway past the last open step otherwise, at its minimum when none is; a one-step ladder reads
// 0 or 1.
[[nodiscard]] float GrowthFundSliderValue(int32_t unlocked, int32_t steps) noexcept;

// One track's reward cell: claimable, taken or locked (the step is closed or the pass not bought).
class GrowthFundRewardItem final : public ManagedUIObject<IGrowthFundRewardItemUIManager> {
 public:
  void Awake() override;
  void Set(const GrowthFundInfo::RewardInfo* data, bool unlocked);
  void OnClickButton();

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Engine::GameObject> _rewarded;
  Engine::Ref<Engine::GameObject> _lock;
  Engine::Ref<Engine::GameObject> _enableReward;
  Engine::Ref<Gui::Button> _button;
  std::string _normalSlotName;
  std::string _disableSlotName;

 private:
  bool _hasData = false;
  bool _unlocked = false;
  GrowthFundInfo::RewardInfo _data;
};

// A step's row: its level and its three cells.
class GrowthFundItem final : public ManagedUIObject<IGrowthFundItemUIManager>,
                             public IListElementPresenter<GrowthFundInfo>,
                             public IGrowthFundRewardItemUIManager {
 public:
  static constexpr const char* LEVEL_NORMAL_SLOT_NAME = "growth_fund_level_1";
  static constexpr const char* LEVEL_DISABLE_SLOT_NAME = "growth_fund_level_2";

  void Awake() override;
  void Set(const GrowthFundInfo& data) override;
  void UpdateInfo();
  void OnClick(GrowthFundRewardType type) override;
  [[nodiscard]] const GrowthFundInfo& data() const noexcept { return _data; }

  Engine::Ref<GrowthFundRewardItem> _freeItem;
  Engine::Ref<GrowthFundRewardItem> _adItem;
  Engine::Ref<GrowthFundRewardItem> _paidItem;
  Engine::Ref<AtlasImage> _levelSlot;
  Engine::Ref<Gui::Text> _level;

 private:
  GrowthFundInfo _data;
};

// The growth pass's buy button; shows "purchased" once bought.
class GrowthFundPaidButton final : public ManagedUIObject<IGrowthFundPaidButtonUIManager> {
 public:
  void Awake() override;
  void Set(ShopPassType type, ShopTagType tagType, const std::string& price, bool purchase);

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Engine::GameObject> _tag;
  Engine::Ref<Gui::Text> _text;

 private:
  ShopPassType _type = ShopPassType::GROWTH_PASS;
};

// The growth fund: one row per step in the data's order, opened by the player's level, each with a
// free, an ad and a paid reward, a slider up to the last open step and the pass's buy button.
// Every claim sends one request at a time under the busy indicator; the ad reward is claimed
// only for a watched ad or under the ad skip. The manager hears each granted reward.
class GrowthFundPopup final : public ManagedUIPanel<IGrowthFundPopupUIManager>,
                              public IGrowthFundItemUIManager,
                              public IGrowthFundPaidButtonUIManager {
 public:
  static constexpr const char* PATH_NAME = "GrowthFundPopup";
  static constexpr int32_t CANVAS = 1;
  static constexpr const char* ROW_TEMPLATE = "GrowthFundItem";

  using ManagedUIPanel::Show;
  void Awake() override;
  // The data objects, the handler and the ads front outlive the popup.
  void Initialize(Data::GrowthFund* growthFund, const Data::User* user, Data::Shop* shop,
                  const Data::Currency* currency, IPurchaseHandler* purchaseHandler,
                  IAdvertisementManager* advertisement);
  void Show() override;
  void OnReceiveReward(int32_t idx, GrowthFundRewardType type) override;
  void OnClickPuchaseButton(ShopPassType type) override;

  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }
  [[nodiscard]] const std::vector<GrowthFundInfo>& Infos() const noexcept { return _growthFundInfos; }

  Engine::Ref<GrowthFundPaidButton> _paid;
  Engine::Ref<ListPresenter> _items;
  Engine::Ref<Gui::Slider> _levelSlider;
  Engine::Ref<Engine::GameObject> _levelHandle;

 private:
  void SetRewardInfos(GrowthFundInfo& info, const Data::GrowthFund::GrowthFundInfo& step) const;
  void UpdateSlider();
  void UpdatePurchaseButtons();
  void UpdateInfo(int32_t idx);
  void UpdateInfos();
  void RefreshRows();
  void ReceiveReward(int32_t idx, GrowthFundRewardType type);
  [[nodiscard]] bool PassBought() const;

  std::vector<GrowthFundInfo> _growthFundInfos;
  Data::GrowthFund* _growthFund = nullptr;
  const Data::User* _user = nullptr;
  Data::Shop* _shop = nullptr;
  const Data::Currency* _currency = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
