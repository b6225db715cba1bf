/*
 * Declares a popup with two recharge rows, one paid with gems and one with an ad, and the
 * interfaces that link them upward. The popup is itself the manager of its rows: a row's press is
 * meant to arrive at OnClick with the recharge type and a callback, and results go on to the
 * popup's own manager through CompleteRecharge or NotEnoughCurrency. EnergyRechargeInfo is the
 * plain record a row is given to display. User, currency and ads come in through Initialize.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Advertisement.h"
#include "data/Currency.h"
#include "data/User.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/CurrencyType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class IEnergeRechargeItemUIManager {
 public:
  virtual ~IEnergeRechargeItemUIManager() = default;
  // The callback travels with the press because the recharge finishes later, after an ad or a
  // request, and the caller cannot use a return value for that.
  virtual void OnClick(Data::EnergyRechargeType type, std::function<void()> callback) = 0;
};

class IEnergyRechargePopupUIManager {
 public:
  virtual ~IEnergyRechargePopupUIManager() = default;
  virtual void CompleteRecharge(Data::EnergyRechargeType type) = 0;
  virtual void NotEnoughCurrency(CurrencyType type) = 0;
};

struct EnergyRechargeInfo {
  void SetRemainRechargeCount(int32_t count) noexcept { remainRechargeCount = count; }
  void SetConsumedGemAmount(int32_t amount) noexcept { consumedGemAmount = amount; }

  Data::EnergyRechargeType type = Data::EnergyRechargeType::Gem;
  int32_t rechargeCount = 0;
  std::string icon;
  int32_t consumedGemAmount = 0;
  int32_t remainRechargeCount = 0;
};

// One way to recharge: the amount, the gem price (gem row), the recharges left today, one button.
class EnergyRechargeItem : public ManagedUIObject<IEnergeRechargeItemUIManager> {
 public:
  void Awake() override;
  void Set(const EnergyRechargeInfo& info);
  void UpdateInfo();
  void OnRecharge(Data::EnergyRechargeType type);

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Button> _gemRechargeButton;
  Engine::Ref<Gui::Button> _adRechargeButtons;
  Engine::Ref<Gui::Text> _rechargeCount;
  Engine::Ref<Gui::Text> _remainRechargeCount;
  Engine::Ref<Gui::Text> _currencyCount;

 private:
  // Optional, so a row that was given nothing yet can be told from one whose counts are all zero.
  std::optional<EnergyRechargeInfo> _data;
};

// Energy bought back at once: 15 for gems at a price rising through the day, 5 for an ad. One
// request at a time: a press while one is on its way (or an ad is playing) does nothing.
class EnergyRechargePopup : public ManagedUIPanel<IEnergyRechargePopupUIManager>,
                            public IEnergeRechargeItemUIManager {
 public:
  static constexpr const char* PATH_NAME = "EnergyRechargePopup";
  static constexpr int32_t CANVAS = 4;
  static constexpr int32_t ENERGE_RECHARGE_AMOUNT_BY_GEM = 15;
  static constexpr int32_t ENERGE_RECHARGE_AMOUNT_BY_AD = 5;
  // With 3 gem recharges left the price is 400 - 300 = 100, with 1 left it is 300, and with none
  // left the formula gives the full 400.
  static constexpr int32_t GEM_PRICE_BASE = 400;  // less 100 per gem recharge left

  using ManagedUIPanel::Show;
  // The pointers are null until this is called. User and currency are const here, so the popup can
  // read balances and counts but not change them.
  void Initialize(const Data::User* user, const Data::Currency* currency,
                  IAdvertisementManager* advertisementManager);
  void SetTitle(const std::string& name);
  void Show() override;
  void UpdateInfo();
  [[nodiscard]] int32_t GetGemAmount() const;
  void OnClick(Data::EnergyRechargeType type, std::function<void()> callback) override;
  [[nodiscard]] bool Requesting() const noexcept { return _requesting; }

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<EnergyRechargeItem> _gemRechargeItem;
  Engine::Ref<EnergyRechargeItem> _adRechargeItem;

 private:
  void RequestRechargeEnergy(Data::EnergyRechargeType type, std::function<void()> callback);

  const Data::User* _user = nullptr;
  const Data::Currency* _currency = nullptr;
  IAdvertisementManager* _advertisementManager = nullptr;
  std::optional<EnergyRechargeInfo> _gemRechargeInfo;
  std::optional<EnergyRechargeInfo> _adRechargeInfo;
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
