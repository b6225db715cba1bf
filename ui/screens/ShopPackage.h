/*
 * Declares the package groups of the shop and the rows they hold. A group is both a list and the
 * manager of its rows: rows report clicks to it, and it passes purchases on to the manager it was
 * given itself. The Ref members point to interface objects and are tested before use in the code
 * that fills them, so a missing one leaves that part of the display out. Chapter packages need
 * their stage before they are filled.
 */
#pragma once
#include <cstdint>
#include <functional>

#include "data/Stage.h"
#include "platform/ui/SlideTransition.h"
#include "ui/framework/ListPresenter.h"
#include "ui/screens/ShopGroups.h"

namespace Ostrelvane::UI {

// Adds the reward claim to the purchase calls of the base interface. The callback is meant for
// success: ShopPackageGroup does not call it when a claim fails.
class IShopPackageItemUIManager : public IShopItemUIManager {
 public:
  virtual void OnRecieveReward(ShopCategoryType category, int32_t idx, std::function<void()> callback) = 0;
};

// One reward line of a package.
class ShopPackageRewardItem final : public Engine::Component,
                                    public IListElementPresenter<ShopModel::PackageItemInfo::RewardInfo> {
 public:
  void Set(const ShopModel::PackageItemInfo::RewardInfo& data) override;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Gui::Text> _desc;
};

// The chapter packages: one offer at a time, slid sideways by the previous and next buttons; a
// bought offer leaves the group, and the group hides with the last.
class ShopChapterPackageGroup final : public ShopGroup, public IShopItemUIManager {
 public:
  void Awake() override;
  using ShopGroup::Initialize;
  // Call this before Set, since without a stage UpdateInfo adds no rows. The pointer is not owned.
  // The using line above keeps the base overloads visible, which this one would otherwise hide.
  void Initialize(Data::Stage* stage) { _stage = stage; }
  void Set(const ShopModel::ShopItemInfos& itemInfos) override;
  void UpdateInfo() override;
  void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) override;
  void OnClickPrevButton();
  void OnClickNextButton();
  [[nodiscard]] int32_t CurrentIndex() const noexcept { return _currentIndex; }

  Engine::Ref<Gui::Button> _prevButton;
  Engine::Ref<Gui::Button> _nextButton;

 private:
  void MoveItem(int32_t index, Gui::MovementDirection direction);
  void UpdateButtons(int32_t index);
  void RemoveItem(int32_t idx);

  Data::Stage* _stage = nullptr;
  // The row now on show, or null when the group is empty. MoveItem compares against it to tell
  // whether anything has to slide.
  Engine::Ref<ShopItem> _currentItem;
  // Position in _items, not a package idx. The buttons and RemoveItem keep it within the list
  // while there are rows.
  int32_t _currentIndex = 0;
};

// One chapter offer. In and Out only start the transition; which row moves, and when, is decided
// by the group.
class ShopChapterPackageItem final : public ShopItem {
 public:
  void Set(std::shared_ptr<ShopModel::ShopItemInfo> data) override;
  void In(Gui::MovementDirection direction);
  void Out(Gui::MovementDirection direction);

  Engine::Ref<ListPresenter> _rewards;
  Engine::Ref<Engine::GameObject> _worthTag;
  Engine::Ref<Gui::Text> _worthValue;
  Engine::Ref<Gui::Text> _priceText;
  Engine::Ref<Gui::Text> _discountPriceText;
  Engine::Ref<Gui::SlideTransition> _transition;
};

// The packages with a daily reward after their purchase.
class ShopPackageGroup final : public ShopGroup, public IShopPackageItemUIManager {
 public:
  void Set(const ShopModel::ShopItemInfos& itemInfos) override;
  void UpdateInfo() override;
  void OnRecieveReward(ShopCategoryType category, int32_t idx, std::function<void()> callback) override;
  void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) override;

 private:
  bool _claiming = false;  // a claim is on its way
};

// A package row that swaps its purchase button for a claim button once the package is bought.
class ShopPackageItem final : public ShopItem {
 public:
  static constexpr const char* ACTIVE_BUTTON_PATH_NAME = "button_yellow";
  static constexpr const char* INACTIVE_BUTTON_PATH_NAME = "button_gray";

  void Awake() override;
  void Set(std::shared_ptr<ShopModel::ShopItemInfo> data) override;
  void UpdateInfo() override;
  // Stores the same object twice: the base uses it for purchases, and _packageManager gives access
  // to the claim call that the base interface lacks. With SetManager alone, a click on the claim
  // button would do nothing.
  void SetPackageManager(IShopPackageItemUIManager* manager) {
    SetManager(manager);
    _packageManager = manager;
  }
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }

  Engine::Ref<ListPresenter> _rewards;
  Engine::Ref<Gui::Text> _priceText;
  Engine::Ref<Gui::Text> _activateText;
  Engine::Ref<Gui::Text> _claimButtonText;
  Engine::Ref<AtlasImage> _claimButtonImage;
  Engine::Ref<Gui::Button> _claimButton;

 private:
  void OnChageButton(bool activate);
  void OnReceiveReward();
  void SuccessClaim();

  IShopPackageItemUIManager* _packageManager = nullptr;
  int32_t _idx = 0;
  // Whole days since the purchase, computed anew by UpdateInfo and 0 while the package is not
  // bought.
  int32_t _lapseDay = 0;
};

}  // namespace Ostrelvane::UI
