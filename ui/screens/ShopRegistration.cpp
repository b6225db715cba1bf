/*
 * Registers the shop's UI components by name and ties field names to the members that hold their
 * widget references. RegisterShopComponents is the single entry point: it covers the shop page,
 * its groups, rows, badges and popups, then calls RegisterOfferComponents for the offers outside
 * the page. Group, Row and Badge hold the fields that several types share, and Group and Row
 * return the builder so that a caller can add more. The names are plain strings that the compiler
 * does not compare with the members, so a renamed member needs its string checked by hand. Members
 * must be public, because free functions take their addresses here.
 */
#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/Registration.h"
#include "ui/screens/ItemRegistration.h"
#include "ui/screens/ItemTooltip.h"
#include "ui/screens/NeedPackagePopup.h"
#include "ui/screens/PeriodicShopPopup.h"
#include "ui/screens/ShopDaily.h"
#include "ui/screens/ShopGroups.h"
#include "ui/screens/ShopMonthlyPackagePopup.h"
#include "ui/screens/ShopPackage.h"
#include "ui/screens/ShopPopup.h"
#include "ui/screens/ShopPopups.h"
#include "ui/screens/ShopSupply.h"

namespace Ostrelvane::UI {
using Engine::ComponentRegistry;

namespace {

// Registers a type with the two fields common to the shop's groups. T must have accessible
// _itemRoot and _remainTime members, or the instantiation does not compile. The builder is
// returned so that a group with more fields can continue the chain.
template <typename T>
Engine::ComponentRegistry::Builder<T> Group(std::string name) {
  auto b = ComponentRegistry::Register<T>(std::move(name));
  b.Field("_itemRoot", &T::_itemRoot).Field("_remainTime", &T::_remainTime);
  return b;
}

// The same idea for a single offer: title, icon and purchase control come from here, and each
// caller appends what its own type adds. Repeating one of these three names in a caller's chain
// would register that field twice.
template <typename T>
Engine::ComponentRegistry::Builder<T> Row(std::string name) {
  auto b = ComponentRegistry::Register<T>(std::move(name));
  b.Field("_title", &T::_title).Field("_icon", &T::_icon).Field("_purchase", &T::_purchase);
  return b;
}

// Returns nothing, unlike Group and Row, so a badge type that gains a second field needs its own
// chain or a changed helper.
template <typename T>
void Badge(std::string name) {
  ComponentRegistry::Register<T>(std::move(name)).Field("_notifyObject", &T::_notifyObject);
}

// The offers the main screen opens beside the shop.
void RegisterOfferComponents() {
  // Registered as a panel, like the other popups here that are not item info popups. The chain
  // lists only what is named for this class.
  RegisterPanel<NeedPackagePopup>("Ostrelvane.UI.NeedPackagePopup")
      .Field("_remainTime", &NeedPackagePopup::_remainTime)
      .Field("_priceText", &NeedPackagePopup::_priceText)
      .Field("_purchaseButton", &NeedPackagePopup::_purchaseButton);
  // The panel itself has one field; the parts of its entries belong to the item types registered
  // next, each under its own name.
  RegisterPanel<ShopMonthlyPackagePopup>("Ostrelvane.UI.ShopMonthlyPackagePopup")
      .Field("_itemRoot", &ShopMonthlyPackagePopup::_itemRoot);
  // The purchase and claim buttons are separate fields, as are the price text and the claim
  // button's text, so each can be bound and switched by itself.
  ComponentRegistry::Register<ShopMonthlyPackageItem>("Ostrelvane.UI.ShopMonthlyPackageItem")
      .Field("_descPresenter", &ShopMonthlyPackageItem::_descPresenter)
      .Field("_rewardPresenter", &ShopMonthlyPackageItem::_rewardPresenter)
      .Field("_purchaseButton", &ShopMonthlyPackageItem::_purchaseButton)
      .Field("_claimButton", &ShopMonthlyPackageItem::_claimButton)
      .Field("_claimButtonImage", &ShopMonthlyPackageItem::_claimButtonImage)
      .Field("_titleText", &ShopMonthlyPackageItem::_titleText)
      .Field("_priceText", &ShopMonthlyPackageItem::_priceText)
      .Field("_claimButtonText", &ShopMonthlyPackageItem::_claimButtonText)
      .Field("_activateText", &ShopMonthlyPackageItem::_activateText)
      .Field("_remainText", &ShopMonthlyPackageItem::_remainText);
  // The type and its string carry the same unusual spelling. Changing one without the other still
  // compiles, but the component would then be registered under a name that differs from its class.
  ComponentRegistry::Register<ShopMonthlyPackaageRewardItem>("Ostrelvane.UI.ShopMonthlyPackaageRewardItem")
      .Field("_rewardIcon", &ShopMonthlyPackaageRewardItem::_rewardIcon)
      .Field("_rewardSlot", &ShopMonthlyPackaageRewardItem::_rewardSlot)
      .Field("_rewardName", &ShopMonthlyPackaageRewardItem::_rewardName)
      .Field("_rewardCount", &ShopMonthlyPackaageRewardItem::_rewardCount);
  ComponentRegistry::Register<ShopMonthlyPackageDescItem>("Ostrelvane.UI.ShopMonthlyPackageDescItem")
      .Field("_desc", &ShopMonthlyPackageDescItem::_desc);
  // The panel has two presenter fields, one for the total purchase rewards and one for the list,
  // so they are bound independently.
  RegisterPanel<PeriodicShopPopup>("Ostrelvane.UI.PeriodicShopPopup")
      .Field("_shopTitle", &PeriodicShopPopup::_shopTitle)
      .Field("_remainResetTime", &PeriodicShopPopup::_remainResetTime)
      .Field("_totalPurchaseDay", &PeriodicShopPopup::_totalPurchaseDay)
      .Field("_receiveRewardSlider", &PeriodicShopPopup::_receiveRewardSlider)
      .Field("_totalPurchaseRewardPresenter", &PeriodicShopPopup::_totalPurchaseRewardPresenter)
      .Field("_listPresenter", &PeriodicShopPopup::_listPresenter);
  // _purchaseCompeleteObject is spelled alike in the string and the member; keep the pair together
  // when touching either.
  ComponentRegistry::Register<PeriodicShopItem>("Ostrelvane.UI.PeriodicShopItem")
      .Field("_button", &PeriodicShopItem::_button)
      .Field("_background", &PeriodicShopItem::_background)
      .Field("_priceText", &PeriodicShopItem::_priceText)
      .Field("_discountText", &PeriodicShopItem::_discountText)
      .Field("_purchaseCountText", &PeriodicShopItem::_purchaseCountText)
      .Field("_discountLabel", &PeriodicShopItem::_discountLabel)
      .Field("_adObject", &PeriodicShopItem::_adObject)
      .Field("_purchaseCompeleteObject", &PeriodicShopItem::_purchaseCompeleteObject)
      .Field("_presenter", &PeriodicShopItem::_presenter);
  // Shares the names _slot, _icon and _count with other reward types, but field names belong to
  // the type being registered, so they do not collide.
  ComponentRegistry::Register<PeriodicShopRewardItem>("Ostrelvane.UI.PeriodicShopRewardItem")
      .Field("_slot", &PeriodicShopRewardItem::_slot)
      .Field("_icon", &PeriodicShopRewardItem::_icon)
      .Field("_count", &PeriodicShopRewardItem::_count);
  // The entry's own _rectTransform is a registered field like its widgets, so it has to be bound
  // along with them.
  ComponentRegistry::Register<CumulativeRewardItem>("Ostrelvane.UI.CumulativeRewardItem")
      .Field("_rectTransform", &CumulativeRewardItem::_rectTransform)
      .Field("_button", &CumulativeRewardItem::_button)
      .Field("_slot", &CumulativeRewardItem::_slot)
      .Field("_icon", &CumulativeRewardItem::_icon)
      .Field("_dayCount", &CumulativeRewardItem::_dayCount)
      .Field("_glow", &CumulativeRewardItem::_glow)
      .Field("_block", &CumulativeRewardItem::_block)
      .Field("_shakeAnim", &CumulativeRewardItem::_shakeAnim);
  // Uses the item info helper and appends no field of its own.
  RegisterInfoPopup<ItemTooltip>("Ostrelvane.UI.ItemTooltip");
}

}  // namespace

// Nothing in this code registers itself: the entries exist only once this function has run.
void RegisterShopComponents() {
  // The seven group fields are all references to ShopGroup, whatever group type is placed there.
  // The popups that ShopPopup keeps in private references are not fields here: LoadPopup takes
  // such a slot together with a path.
  RegisterPanel<ShopPopup>("Ostrelvane.UI.ShopPopup")
      .Field("_package", &ShopPopup::_package)
      .Field("_daily", &ShopPopup::_daily)
      .Field("_chapterPackage", &ShopPopup::_chapterPackage)
      .Field("_specialSupply", &ShopPopup::_specialSupply)
      .Field("_supply", &ShopPopup::_supply)
      .Field("_gems", &ShopPopup::_gems)
      .Field("_gold", &ShopPopup::_gold)
      .Field("_scrollRect", &ShopPopup::_scrollRect)
      .Field("_band", &ShopPopup::_band);
  // The base group is registered under its own name as well, with the same two fields as the gem,
  // gold and daily groups below.
  Group<ShopGroup>("Ostrelvane.UI.ShopGroup");
  Group<ShopGemGroup>("Ostrelvane.UI.ShopGemGroup");
  Group<ShopGoldGroup>("Ostrelvane.UI.ShopGoldGroup");
  Group<ShopDailyGroup>("Ostrelvane.UI.ShopDailyGroup");
  // Continues the builder that Row returns, so this type ends with eight fields: three from Row
  // and five from here.
  Row<ShopGemItem>("Ostrelvane.UI.ShopGemItem")
      .Field("_price", &ShopGemItem::_price)
      .Field("_reward", &ShopGemItem::_reward)
      .Field("_bonus", &ShopGemItem::_bonus)
      .Field("_bonusText", &ShopGemItem::_bonusText)
      .Field("_adIcon", &ShopGemItem::_adIcon);
  // _price and _priceText are two fields, as are _free and _adIcon; each needs its own binding.
  Row<ShopGoldItem>("Ostrelvane.UI.ShopGoldItem")
      .Field("_reward", &ShopGoldItem::_reward)
      .Field("_price", &ShopGoldItem::_price)
      .Field("_priceText", &ShopGoldItem::_priceText)
      .Field("_free", &ShopGoldItem::_free)
      .Field("_adIcon", &ShopGoldItem::_adIcon);
  // _button is a separate member from the _purchase field that Row has already added, so a daily
  // row binds both. _itemIcon is likewise distinct from Row's _icon.
  Row<ShopDailyItem>("Ostrelvane.UI.ShopDailyItem")
      .Field("_slot", &ShopDailyItem::_slot)
      .Field("_count", &ShopDailyItem::_count)
      .Field("_saleTag", &ShopDailyItem::_saleTag)
      .Field("_saleValue", &ShopDailyItem::_saleValue)
      .Field("_free", &ShopDailyItem::_free)
      .Field("_adIcon", &ShopDailyItem::_adIcon)
      .Field("_freeText", &ShopDailyItem::_freeText)
      .Field("_price", &ShopDailyItem::_price)
      .Field("_priceIcon", &ShopDailyItem::_priceIcon)
      .Field("_priceText", &ShopDailyItem::_priceText)
      .Field("_itemIcon", &ShopDailyItem::_itemIcon)
      .Field("_itemGradeIcon", &ShopDailyItem::_itemGradeIcon)
      .Field("_itemTypeIcon", &ShopDailyItem::_itemTypeIcon)
      .Field("_purchased", &ShopDailyItem::_purchased)
      .Field("_adCoolTime", &ShopDailyItem::_adCoolTime)
      .Field("_button", &ShopDailyItem::_button);
  Group<ShopSupplyGroup>("Ostrelvane.UI.ShopSupplyGroup");
  // Each way of buying has a button field of its own: one for the ad, and once and multiple for
  // both key and gem.
  Row<ShopSupplyItem>("Ostrelvane.UI.ShopSupplyItem")
      .Field("_adButton", &ShopSupplyItem::_adButton)
      .Field("_buyOnceKeyButton", &ShopSupplyItem::_buyOnceKeyButton)
      .Field("_buyMultipleKeyButton", &ShopSupplyItem::_buyMultipleKeyButton)
      .Field("_buyOnceGemButton", &ShopSupplyItem::_buyOnceGemButton)
      .Field("_buyMultipleGemButton", &ShopSupplyItem::_buyMultipleGemButton)
      .Field("_itemInfoButton", &ShopSupplyItem::_itemInfoButton)
      .Field("_help", &ShopSupplyItem::_help)
      .Field("_buyKeyText", &ShopSupplyItem::_buyKeyText)
      .Field("_buyGemText", &ShopSupplyItem::_buyGemText)
      .Field("_desc", &ShopSupplyItem::_desc)
      .Field("_subDesc", &ShopSupplyItem::_subDesc)
      .Field("_remainTime", &ShopSupplyItem::_remainTime);
  Group<ShopPackageGroup>("Ostrelvane.UI.ShopPackageGroup");
  // The one group here that extends the shared pair, with the two buttons for stepping back and
  // forward.
  Group<ShopChapterPackageGroup>("Ostrelvane.UI.ShopChapterPackageGroup")
      .Field("_prevButton", &ShopChapterPackageGroup::_prevButton)
      .Field("_nextButton", &ShopChapterPackageGroup::_nextButton);
  // _claimButton comes on top of Row's _purchase, so the two actions are bound to different
  // controls.
  Row<ShopPackageItem>("Ostrelvane.UI.ShopPackageItem")
      .Field("_rewards", &ShopPackageItem::_rewards)
      .Field("_priceText", &ShopPackageItem::_priceText)
      .Field("_activateText", &ShopPackageItem::_activateText)
      .Field("_claimButtonText", &ShopPackageItem::_claimButtonText)
      .Field("_claimButtonImage", &ShopPackageItem::_claimButtonImage)
      .Field("_claimButton", &ShopPackageItem::_claimButton);
  // Regular and discounted price are separate texts, and so are the worth tag and its value.
  Row<ShopChapterPackageItem>("Ostrelvane.UI.ShopChapterPackageItem")
      .Field("_rewards", &ShopChapterPackageItem::_rewards)
      .Field("_worthTag", &ShopChapterPackageItem::_worthTag)
      .Field("_worthValue", &ShopChapterPackageItem::_worthValue)
      .Field("_priceText", &ShopChapterPackageItem::_priceText)
      .Field("_discountPriceText", &ShopChapterPackageItem::_discountPriceText)
      .Field("_transition", &ShopChapterPackageItem::_transition);
  // Registered directly because its fields are not the title, icon and purchase set that Row takes
  // for granted.
  ComponentRegistry::Register<ShopPackageRewardItem>("Ostrelvane.UI.ShopPackageRewardItem")
      .Field("_icon", &ShopPackageRewardItem::_icon)
      .Field("_slot", &ShopPackageRewardItem::_slot)
      .Field("_count", &ShopPackageRewardItem::_count)
      .Field("_desc", &ShopPackageRewardItem::_desc);
  // Three badge types share one field layout but need a registration each, since a name stands for
  // one type.
  Badge<NotifyShopSupplyItem>("Ostrelvane.UI.NotifyShopSupplyItem");
  Badge<NotifyShopGoldItem>("Ostrelvane.UI.NotifyShopGoldItem");
  Badge<NotifyShopDailyItem>("Ostrelvane.UI.NotifyShopDailyItem");
  // ShopBuyPopup tests each of these references before use, so an unbound one leaves out only its
  // part of the popup. _purchaseButton must be bound by the time Awake runs, as the click is
  // subscribed only there.
  RegisterPanel<ShopBuyPopup>("Ostrelvane.UI.ShopBuyPopup")
      .Field("_title", &ShopBuyPopup::_title)
      .Field("_reward", &ShopBuyPopup::_reward)
      .Field("_price", &ShopBuyPopup::_price)
      .Field("_purchaseButton", &ShopBuyPopup::_purchaseButton)
      .Field("_icon", &ShopBuyPopup::_icon)
      .Field("_currencyIcon", &ShopBuyPopup::_currencyIcon);
  // The chain holds just the members DailyItemBuyPopup declares itself; it derives from
  // ItemInfoPopup, hence the other helper. UpdateInfo switches the first two in opposition.
  RegisterInfoPopup<DailyItemBuyPopup>("Ostrelvane.UI.DailyItemBuyPopup")
      .Field("_completePurchaseText", &DailyItemBuyPopup::_completePurchaseText)
      .Field("_purchaseButton", &DailyItemBuyPopup::_purchaseButton)
      .Field("_price", &DailyItemBuyPopup::_price);
  // UpdateButtons pairs each toggle with an ItemType and skips an unbound one. It binds once per
  // popup, so a toggle assigned after that gets no handler.
  RegisterInfoPopup<SClassEquipmentInfoPopup>("Ostrelvane.UI.SClassEquipmentInfoPopup")
      .Field("_weaponToggle", &SClassEquipmentInfoPopup::_weaponToggle)
      .Field("_armorToggle", &SClassEquipmentInfoPopup::_armorToggle)
      .Field("_amuletToggle", &SClassEquipmentInfoPopup::_amuletToggle)
      .Field("_beltToggle", &SClassEquipmentInfoPopup::_beltToggle)
      .Field("_glovesToggle", &SClassEquipmentInfoPopup::_glovesToggle)
      .Field("_bootsToggle", &SClassEquipmentInfoPopup::_bootsToggle);
  // _probabilities is filled with ShopProbabilityItem elements, the type registered next; the
  // panel refers to the list and not to its lines.
  RegisterPanel<ShopProbabilityPopup>("Ostrelvane.UI.ShopProbabilityPopup")
      .Field("_name", &ShopProbabilityPopup::_name)
      .Field("_probabilities", &ShopProbabilityPopup::_probabilities)
      .Field("_scrollRect", &ShopProbabilityPopup::_scrollRect);
  ComponentRegistry::Register<ShopProbabilityItem>("Ostrelvane.UI.ShopProbabilityItem")
      .Field("_name", &ShopProbabilityItem::_name)
      .Field("_probability", &ShopProbabilityItem::_probability);
  // Called from here so that one call to RegisterShopComponents also covers the offers, whose
  // function is local to this code.
  RegisterOfferComponents();
}

}  // namespace Ostrelvane::UI
