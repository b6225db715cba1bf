#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/CurrencyType.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

// What the currency bar reads and asks: the player's amounts, the energy recharge start time,
// the game's server time, and the free energy recharge request. The data objects and the network
// client answer it; it outlives the bar.
class ICurrencyBarSource {
 public:
  using Clock = std::chrono::system_clock;
  virtual ~ICurrencyBarSource() = default;
  // The player's amount of the currency, when the data holds it.
  [[nodiscard]] virtual std::optional<BigInteger> GetCurrencyValue(CurrencyType type) const = 0;
  [[nodiscard]] virtual Clock::time_point EnergyRechargeStartTime() const = 0;
  [[nodiscard]] virtual Clock::time_point GetCurrentTime() const = 0;
  // Sends the free energy recharge; the callback gets the answer after the data was updated.
  virtual void RequestFreeEnergyRecharge(std::function<void(bool)> callback) = 0;
};

class ICurrencyItemUIManager {
 public:
  virtual ~ICurrencyItemUIManager() = default;
  virtual void OnClick(CurrencyType type) = 0;
  virtual void CompleteEnergyRecharge() = 0;
};

// The bar's owner (the lobby): told which slot was tapped.
class ICurrencyGroupUIManager {
 public:
  virtual ~ICurrencyGroupUIManager() = default;
  virtual void OnClickCurrency(CurrencyType type) = 0;
};

// One slot of the bar. The energy slot shows the amount over the maximum and, below the maximum,
// a countdown to the next free energy, after which it sends the free recharge itself. The
// countdown belongs to the routine scheduler, so hiding the slot does not stop it; it ends when
// the slot is destroyed.
class CurrencyItem : public ManagedUIObject<ICurrencyItemUIManager> {
 public:
  static constexpr int32_t ENERGY_MAX = 30;
  static constexpr int32_t RECHARGE_SECONDS = 1200;

  void Initialize(CurrencyType type, ICurrencyBarSource* source);
  void SetCurrencyValue(const std::string& value, bool showEnergyCoolTime);
  void ShowConsumeEffect(int32_t consumeValue);
  [[nodiscard]] bool IsCountingDown() const noexcept { return _updateCoolTimeCoroutine.IsRunning(); }

  void Awake() override;
  void OnDestroy() override;

  CurrencyType _type = CurrencyType::None;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::Text> _text;
  Engine::Ref<Gui::Text> _coolTime;
  Engine::Ref<Engine::GameObject> _consumeEffect;
  Engine::Ref<Gui::Text> _consumeText;

 private:
  Engine::Routine UpdateCoolTime();
  void ShowCoolTime(bool show);
  void SendFreeRecharge();

  ICurrencyBarSource* _source = nullptr;
  Engine::RoutineHandle _updateCoolTimeCoroutine;
};

// The row of currency slots; the template lists the slots, each with its own currency.
class CurrencyGroup : public ManagedUIObject<ICurrencyGroupUIManager>, public ICurrencyItemUIManager {
 public:
  static constexpr const char* PATH_NAME = "CurrencyGroup";

  void Initialize(ICurrencyBarSource* source, bool showEnergyCoolTime);
  void UpdateCurrency(CurrencyType type);
  void ShowCurrencyItem(CurrencyType type, bool show);
  void ShowConsumeValue(CurrencyType type, int32_t consumeValue);
  [[nodiscard]] CurrencyItem* Find(CurrencyType type) const;

  void OnClick(CurrencyType type) override;
  void CompleteEnergyRecharge() override;

  std::vector<Engine::Ref<CurrencyItem>> _group;

 private:
  ICurrencyBarSource* _source = nullptr;
  bool _showEnergyCoolTime = false;
};

}  // namespace Ostrelvane::UI
