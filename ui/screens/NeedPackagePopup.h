#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/GameTime.h"
#include "data/Shop.h"
#include "network/client/ShopManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIPanel.h"
#include "ui/screens/PurchaseGuard.h"

namespace Ostrelvane::UI {

// "{0}h {1}m" with the hours within the day and the minutes of what is left, or none once the end
// has passed.
[[nodiscard]] std::optional<std::string> NeedPackageRemainText(const std::string& format, Data::DateTime now,
                                                               Data::DateTime end);

// The one-time offer that opens when its content unlocks: the package's price, what is left of its
// seven days and the purchase button. One purchase at a time; a bought offer hides the popup.
class NeedPackagePopup : public UIPanel {
 public:
  static constexpr const char* PATH_NAME = "NeedPackagePopup";
  static constexpr int32_t CANVAS = 4;
  static constexpr auto OFFER_SPAN = std::chrono::days(7);

  using UIPanel::Show;
  void Awake() override;
  void Initialize(const Data::Shop* shop, IPurchaseHandler* purchaseHandler);
  void Show() override;
  void Hide() override;
  void Purchase();
  [[nodiscard]] bool Purchasing() const noexcept { return _guard.Running(); }
  // Countdown routines alive now: a new showing replaces the old one.
  [[nodiscard]] int32_t Countdowns() const noexcept { return *_countdowns; }

  Engine::Ref<Gui::Text> _remainTime;
  Engine::Ref<Gui::Text> _priceText;
  Engine::Ref<Gui::Button> _purchaseButton;

 private:
  Engine::Routine Countdown(Data::DateTime end);

  const Data::Shop* _shop = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  const Data::Shop::PackageItemInfo* _needPackageInfo = nullptr;
  Engine::RoutineHandle _countdown;
  std::shared_ptr<int32_t> _countdowns = std::make_shared<int32_t>(0);
  PurchaseGuard _guard;
};

}  // namespace Ostrelvane::UI
