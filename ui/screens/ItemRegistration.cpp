/*
 * Ties the item screens' classes to the names their templates use: each type goes into
 * ComponentRegistry under a namespaced string, followed by pairs of a field name and a pointer to
 * member. Slots, rows and badges go in with a plain Register, while RegisterPanel also brings the
 * fields of UIPanel. The compiler checks the pointers but not the strings, so a misspelt key still
 * builds, and renaming a member means changing its key and the templates with it. Run-time state
 * such as records, managers and data objects is not listed, as the classes' own Set and Initialize
 * methods fill it in.
 */
#include "ui/screens/ItemRegistration.h"

#include "data/Item.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/TextLayout.h"
#include "ui/framework/Registration.h"
#include "ui/screens/ComposePopup.h"
#include "ui/screens/ComposeResults.h"
#include "ui/screens/ComposeWidgets.h"
#include "ui/screens/EvolutionPopup.h"
#include "ui/screens/EvolutionTooltip.h"
#include "ui/screens/InventoryPopup.h"
#include "ui/screens/ItemInfoPopup.h"
#include "ui/screens/ItemLevelDownPopup.h"
#include "ui/screens/ItemLevelUpPopup.h"
#include "ui/screens/ItemPopup.h"
#include "ui/screens/ItemSlot.h"

namespace Ostrelvane::UI {
using Engine::ComponentRegistry;

namespace {

// One body serves ScrollItem and MaterialItem, which add nothing to CurrencyRowItem but still need
// a registry name each. It returns nothing, so a caller cannot chain further fields; a row that
// gains a field of its own needs either its own registration or a helper that returns the builder.
template <typename T>
void CurrencyRow(std::string name) {
  // The four members are inherited, so &T::_slot has the type of a pointer to a member of
  // CurrencyRowItem even though the builder is for T. They must stay public in the base for these
  // expressions to compile.
  ComponentRegistry::Register<T>(std::move(name))
      .Field("_slot", &T::_slot)
      .Field("_icon", &T::_icon)
      .Field("_amount", &T::_amount)
      .Field("_button", &T::_button);
}

// The compose-all icons by index (Item::GetComposeAllIcon) and the cost icons.
void InstallTextSprites() {
  // The digit keys are written out, not computed from ItemType: "0" is the amulet and "1" the
  // weapon, so a text with <sprite=1> shows the weapon icon. Changing the order here changes the
  // picture in every text that names a sprite by number. The two named keys map straight to fixed
  // sprite names, while the category icons go through GetItemTypeIcon and follow any change made
  // there.
  Gui::TextLayout::SetSpriteSet({
      {"0", Data::Item::GetItemTypeIcon(ItemType::Amulet)},
      {"1", Data::Item::GetItemTypeIcon(ItemType::Weapon)},
      {"2", Data::Item::GetItemTypeIcon(ItemType::Armor)},
      {"3", Data::Item::GetItemTypeIcon(ItemType::Belt)},
      {"4", Data::Item::GetItemTypeIcon(ItemType::Glove)},
      {"5", Data::Item::GetItemTypeIcon(ItemType::Boots)},
      {"gold", "icon_gold"},
      {"dna", "icon_dna"},
  });
}

}  // namespace

void RegisterItemComponents() {
  // The sprites belong to TextLayout as a whole and not to a component type, so they are installed
  // by a static call outside the registry.
  InstallTextSprites();

  // _data and _hasData are private and stay out of the list: ItemSlot::Set fills them when a
  // record is shown. The class also serves templates that leave out the level, the level-up mark
  // or the special mark.
  ComponentRegistry::Register<ItemSlot>("Ostrelvane.UI.ItemSlot")
      .Field("_itemTypeSlot", &ItemSlot::_itemTypeSlot)
      .Field("_itemTypeIcon", &ItemSlot::_itemTypeIcon)
      .Field("_slot", &ItemSlot::_slot)
      .Field("_gradeCountSlot", &ItemSlot::_gradeCountSlot)
      .Field("_icon", &ItemSlot::_icon)
      .Field("_level", &ItemSlot::_level)
      .Field("_button", &ItemSlot::_button)
      .Field("_gradeCount", &ItemSlot::_gradeCount)
      .Field("_enableLevelUp", &ItemSlot::_enableLevelUp)
      .Field("_sMark", &ItemSlot::_sMark)
      .Field("_debugText", &ItemSlot::_debugText);
  // _item refers to a whole ItemSlot, which draws the piece, while _button is the place's own and
  // reports through OnClickEquipSlot. It is a different button from the ItemSlot::_button
  // registered above.
  ComponentRegistry::Register<ItemEquipSlot>("Ostrelvane.UI.ItemEquipSlot")
      .Field("_item", &ItemEquipSlot::_item)
      .Field("_button", &ItemEquipSlot::_button);
  CurrencyRow<ScrollItem>("Ostrelvane.UI.ScrollItem");
  CurrencyRow<MaterialItem>("Ostrelvane.UI.MaterialItem");
  ComponentRegistry::Register<OptionItem>("Ostrelvane.UI.OptionItem")
      .Field("_icon", &OptionItem::_icon)
      .Field("_desc", &OptionItem::_desc);
  // The currency-like names and the item names sit side by side here: _icon beside _itemIcon, and
  // _count beside _gradeCount. Keep each key with its own pointer, since a swap between members of
  // one type would still compile.
  ComponentRegistry::Register<RefundItem>("Ostrelvane.UI.RefundItem")
      .Field("_icon", &RefundItem::_icon)
      .Field("_slot", &RefundItem::_slot)
      .Field("_itemIcon", &RefundItem::_itemIcon)
      .Field("_itemTypeSlot", &RefundItem::_itemTypeSlot)
      .Field("_itemTypeIcon", &RefundItem::_itemTypeIcon)
      .Field("_gradeCountSlot", &RefundItem::_gradeCountSlot)
      .Field("_count", &RefundItem::_count)
      .Field("_gradeCount", &RefundItem::_gradeCount);
  // Listed by hand because CurrencyRow expects a member called _amount, and this row calls its
  // number _count.
  ComponentRegistry::Register<InventoryItem>("Ostrelvane.UI.InventoryItem")
      .Field("_icon", &InventoryItem::_icon)
      .Field("_slot", &InventoryItem::_slot)
      .Field("_count", &InventoryItem::_count)
      .Field("_button", &InventoryItem::_button);
  // _notifyObject comes from the base, as NotifyItemSlot declares only _itemInfo. That pointer is
  // left out because Set finds the piece at run time from an identifier.
  ComponentRegistry::Register<NotifyItemSlot>("Ostrelvane.UI.NotifyItemSlot")
      .Field("_notifyObject", &NotifyItemSlot::_notifyObject);
  // This class has no fields of its own, but it needs its own name because its Notify override is
  // what decides when the dot shows.
  ComponentRegistry::Register<NotifyComposeButton>("Ostrelvane.UI.NotifyComposeButton")
      .Field("_notifyObject", &NotifyComposeButton::_notifyObject);

  InfoPopup<ItemLevelUpPopup>("Ostrelvane.UI.ItemLevelUpPopup")
      .Field("_levelUpGold", &ItemLevelUpPopup::_levelUpGold)
      .Field("_levelUpScroll", &ItemLevelUpPopup::_levelUpScroll)
      .Field("_levelUpGoldIcon", &ItemLevelUpPopup::_levelUpGoldIcon)
      .Field("_levelUpScrollIcon", &ItemLevelUpPopup::_levelUpScrollIcon)
      .Field("_levelDownButton", &ItemLevelUpPopup::_levelDownButton)
      .Field("_equipButton", &ItemLevelUpPopup::_equipButton)
      .Field("_levelUpButton", &ItemLevelUpPopup::_levelUpButton)
      .Field("_allLevelUpButton", &ItemLevelUpPopup::_allLevelUpButton)
      .Field("_equipButtonText", &ItemLevelUpPopup::_equipButtonText)
      .Field("_needLevelUpCurrencies", &ItemLevelUpPopup::_needLevelUpCurrencies)
      .Field("_maxLevelDesc", &ItemLevelUpPopup::_maxLevelDesc);
  // The registry name is not the name the equipment screen uses for this popup:
  // ItemPopup::LEVEL_DOWN_POPUP_PATH_NAME is "ItemLevelDownPopup", without the namespace. The two
  // strings are kept apart, so renaming one does not change the other.
  RegisterPanel<ItemLevelDownPopup>("Ostrelvane.UI.ItemLevelDownPopup")
      .Field("_title", &ItemLevelDownPopup::_title)
      .Field("_desc", &ItemLevelDownPopup::_desc)
      .Field("_unableLevelDownText", &ItemLevelDownPopup::_unableLevelDownText)
      .Field("_levelDownButtonText", &ItemLevelDownPopup::_levelDownButtonText)
      .Field("_itemSlot", &ItemLevelDownPopup::_itemSlot)
      .Field("_refundItems", &ItemLevelDownPopup::_refundItems)
      .Field("_refundItemList", &ItemLevelDownPopup::_refundItemList)
      .Field("_levelDownButton", &ItemLevelDownPopup::_levelDownButton)
      .Field("_buttonGroup", &ItemLevelDownPopup::_buttonGroup)
      .Field("_levelDown", &ItemLevelDownPopup::_levelDown)
      .Field("_downgrade", &ItemLevelDownPopup::_downgrade);
  // The two empty-list messages are separate fields with similar keys, _notItemsMessage and
  // _notConsumableItemsMessage, so take care to keep each with its own pointer.
  RegisterPanel<InventoryPopup>("Ostrelvane.UI.InventoryPopup")
      .Field("_currencyItems", &InventoryPopup::_currencyItems)
      .Field("_buttonGroup", &InventoryPopup::_buttonGroup)
      .Field("_consumables", &InventoryPopup::_consumables)
      .Field("_items", &InventoryPopup::_items)
      .Field("_all", &InventoryPopup::_all)
      .Field("_notItemsMessage", &InventoryPopup::_notItemsMessage)
      .Field("_notConsumableItemsMessage", &InventoryPopup::_notConsumableItemsMessage);
  // These are the public references of ItemPopup; its data pointers, row records and child popups
  // are private and are set in code. _equipSlots binds a whole vector as one field, so its order
  // comes from the template and must follow ItemType from Weapon, with an empty entry for a type
  // that is not shown. _items is a RecyclingList, whereas _scrolls and _materials are
  // ListPresenters, so the three keys cannot be bound to the same kind of object.
  RegisterPanel<ItemPopup>("Ostrelvane.UI.ItemPopup")
      .Field("_atkStat", &ItemPopup::_atkStat)
      .Field("_hpStat", &ItemPopup::_hpStat)
      .Field("_equipSlots", &ItemPopup::_equipSlots)
      .Field("_filter", &ItemPopup::_filter)
      .Field("_compose", &ItemPopup::_compose)
      .Field("_filterText", &ItemPopup::_filterText)
      .Field("_itemScroll", &ItemPopup::_itemScroll)
      .Field("_items", &ItemPopup::_items)
      .Field("_scrolls", &ItemPopup::_scrolls)
      .Field("_materials", &ItemPopup::_materials)
      .Field("_scrollTitle", &ItemPopup::_scrollTitle)
      .Field("_materialTitle", &ItemPopup::_materialTitle);

  // From here to DnaPopup come the evolution screen's types, which carry Dna in their names
  // although their headers are called Evolution.
  ComponentRegistry::Register<DnaItem>("Ostrelvane.UI.DnaItem")
      .Field("_button", &DnaItem::_button)
      .Field("_disable", &DnaItem::_disable)
      .Field("_glowEffect", &DnaItem::_glowEffect)
      .Field("_levelUpArrow", &DnaItem::_levelUpArrow)
      .Field("_icon", &DnaItem::_icon)
      .Field("_alignment", &DnaItem::_alignment)
      .Field("_rect", &DnaItem::_rect);
  ComponentRegistry::Register<DnaItemGroup>("Ostrelvane.UI.DnaItemGroup")
      .Field("_sample", &DnaItemGroup::_sample)
      .Field("_core", &DnaItemGroup::_core)
      .Field("_level", &DnaItemGroup::_level)
      .Field("_levelBackground", &DnaItemGroup::_levelBackground)
      .Field("_levelText", &DnaItemGroup::_levelText)
      .Field("_line", &DnaItemGroup::_line);
  ComponentRegistry::Register<DnaTooltip>("Ostrelvane.UI.DnaTooltip")
      .Field("_name", &DnaTooltip::_name)
      .Field("_ability", &DnaTooltip::_ability)
      .Field("_desc", &DnaTooltip::_desc)
      .Field("_currencyValue", &DnaTooltip::_currencyValue)
      .Field("_buttonArea", &DnaTooltip::_buttonArea)
      .Field("_button", &DnaTooltip::_button)
      .Field("_rect", &DnaTooltip::_rect)
      .Field("_arrow", &DnaTooltip::_arrow)
      .Field("_animSpeed", &DnaTooltip::_animSpeed);
  // Follows the pattern of the other badges: _notifyObject is the one field the template supplies.
  ComponentRegistry::Register<NotifyDnaItem>("Ostrelvane.UI.NotifyDnaItem")
      .Field("_notifyObject", &NotifyDnaItem::_notifyObject);
  RegisterPanel<DnaPopup>("Ostrelvane.UI.DnaPopup")
      .Field("_list", &DnaPopup::_list)
      .Field("_sampleSlider", &DnaPopup::_sampleSlider)
      .Field("_coreSlider", &DnaPopup::_coreSlider)
      .Field("_backgroundButton", &DnaPopup::_backgroundButton);

  // The compose screen's types start here, with its small parts first and its popups after them.
  ComponentRegistry::Register<ItemComposeFilter>("Ostrelvane.UI.ItemComposeFilter")
      .Field("_toggles", &ItemComposeFilter::_toggles)
      .Field("_close", &ItemComposeFilter::_close);
  // The locked look has its own references next to the normal ones, such as _lockSlot beside _slot
  // and _lockGradeIcon beside _gradeIcon. The locked counterpart of the counter frame is spelled
  // _lockCountSlot, without the word Grade.
  ComponentRegistry::Register<ItemComposeSlot>("Ostrelvane.UI.ItemComposeSlot")
      .Field("_gradeIcon", &ItemComposeSlot::_gradeIcon)
      .Field("_itemTypeIcon", &ItemComposeSlot::_itemTypeIcon)
      .Field("_slot", &ItemComposeSlot::_slot)
      .Field("_icon", &ItemComposeSlot::_icon)
      .Field("_gradeCountSlot", &ItemComposeSlot::_gradeCountSlot)
      .Field("_materialIcon", &ItemComposeSlot::_materialIcon)
      .Field("_lockGradeIcon", &ItemComposeSlot::_lockGradeIcon)
      .Field("_level", &ItemComposeSlot::_level)
      .Field("_gradeCount", &ItemComposeSlot::_gradeCount)
      .Field("_count", &ItemComposeSlot::_count)
      .Field("_button", &ItemComposeSlot::_button)
      .Field("_equipText", &ItemComposeSlot::_equipText)
      .Field("_lock", &ItemComposeSlot::_lock)
      .Field("_lockIcon", &ItemComposeSlot::_lockIcon)
      .Field("_lockSlot", &ItemComposeSlot::_lockSlot)
      .Field("_lockCountSlot", &ItemComposeSlot::_lockCountSlot)
      .Field("_checkIcon", &ItemComposeSlot::_checkIcon)
      .Field("_redDot", &ItemComposeSlot::_redDot);
  // Six references come in pairs, one for the empty look and one for the filled look: grade icon,
  // type icon, slot, icon, counter frame and counter. _level and _count have no empty twin, and
  // _emptyGradeCountSlotGray has no filled one.
  ComponentRegistry::Register<ItemComposeMaterialSlot>("Ostrelvane.UI.ItemComposeMaterialSlot")
      .Field("_button", &ItemComposeMaterialSlot::_button)
      .Field("_empty", &ItemComposeMaterialSlot::_empty)
      .Field("_equip", &ItemComposeMaterialSlot::_equip)
      .Field("_emptyGradeCountSlotGray", &ItemComposeMaterialSlot::_emptyGradeCountSlotGray)
      .Field("_emptyGradeIcon", &ItemComposeMaterialSlot::_emptyGradeIcon)
      .Field("_emptyItemTypeIcon", &ItemComposeMaterialSlot::_emptyItemTypeIcon)
      .Field("_emptySlot", &ItemComposeMaterialSlot::_emptySlot)
      .Field("_emptyIcon", &ItemComposeMaterialSlot::_emptyIcon)
      .Field("_emptyGradeCountSlot", &ItemComposeMaterialSlot::_emptyGradeCountSlot)
      .Field("_emptyGradeCount", &ItemComposeMaterialSlot::_emptyGradeCount)
      .Field("_gradeIcon", &ItemComposeMaterialSlot::_gradeIcon)
      .Field("_itemTypeIcon", &ItemComposeMaterialSlot::_itemTypeIcon)
      .Field("_slot", &ItemComposeMaterialSlot::_slot)
      .Field("_icon", &ItemComposeMaterialSlot::_icon)
      .Field("_gradeCountSlot", &ItemComposeMaterialSlot::_gradeCountSlot)
      .Field("_level", &ItemComposeMaterialSlot::_level)
      .Field("_gradeCount", &ItemComposeMaterialSlot::_gradeCount)
      .Field("_count", &ItemComposeMaterialSlot::_count);
  ComponentRegistry::Register<ItemComposeStat>("Ostrelvane.UI.ItemComposeStat")
      .Field("_title", &ItemComposeStat::_title)
      .Field("_curValue", &ItemComposeStat::_curValue)
      .Field("_nextValue", &ItemComposeStat::_nextValue);
  // Four keys differ only in their endings: _materialSlot, _materialSlots, _materialSlotOne and
  // _materialSlotTwo. They are separate members, so a template that fills one leaves the others
  // unset.
  ComponentRegistry::Register<ItemComposeInfoPanel>("Ostrelvane.UI.ItemComposeInfoPanel")
      .Field("_emptyObject", &ItemComposeInfoPanel::_emptyObject)
      .Field("_descObject", &ItemComposeInfoPanel::_descObject)
      .Field("_needMaterialDesc", &ItemComposeInfoPanel::_needMaterialDesc)
      .Field("_materialSlotOne", &ItemComposeInfoPanel::_materialSlotOne)
      .Field("_materialSlotTwo", &ItemComposeInfoPanel::_materialSlotTwo)
      .Field("_name", &ItemComposeInfoPanel::_name)
      .Field("_option", &ItemComposeInfoPanel::_option)
      .Field("_needMaterialText", &ItemComposeInfoPanel::_needMaterialText)
      .Field("_levelStat", &ItemComposeInfoPanel::_levelStat)
      .Field("_stat", &ItemComposeInfoPanel::_stat)
      .Field("_resultSlot", &ItemComposeInfoPanel::_resultSlot)
      .Field("_sourceSlot", &ItemComposeInfoPanel::_sourceSlot)
      .Field("_materialSlot", &ItemComposeInfoPanel::_materialSlot)
      .Field("_materialSlots", &ItemComposeInfoPanel::_materialSlots);
  ComponentRegistry::Register<NotifyItemComposeSlot>("Ostrelvane.UI.NotifyItemComposeSlot")
      .Field("_notifyObject", &NotifyItemComposeSlot::_notifyObject);
  // The key here is _currentValue, whereas ItemComposeStat uses _curValue for its counterpart, so
  // template data cannot be copied from one to the other unchanged.
  ComponentRegistry::Register<ItemComposeResultItem>("Ostrelvane.UI.ItemComposeResultItem")
      .Field("_title", &ItemComposeResultItem::_title)
      .Field("_currentValue", &ItemComposeResultItem::_currentValue)
      .Field("_nextValue", &ItemComposeResultItem::_nextValue);
  // Despite its name this goes in with a plain Register, so the panel fields are not added as they
  // are for the result popups below.
  ComponentRegistry::Register<ItemComposeEffectPopup>("Ostrelvane.UI.ItemComposeEffectPopup")
      .Field("_slots", &ItemComposeEffectPopup::_slots);
  RegisterPanel<ItemComposeResultPopup>("Ostrelvane.UI.ItemComposeResultPopup")
      .Field("_item", &ItemComposeResultPopup::_item)
      .Field("_title", &ItemComposeResultPopup::_title)
      .Field("_results", &ItemComposeResultPopup::_results);
  RegisterPanel<ItemComposeAllResultPopup>("Ostrelvane.UI.ItemComposeAllResultPopup")
      .Field("_items", &ItemComposeAllResultPopup::_items);
  InfoPopup<ItemComposeResultInfoPopup>("Ostrelvane.UI.ItemComposeResultInfoPopup");
  // ItemPopup holds this screen only as a UIPanel, so ItemPopup.h does not need its header;
  // results come back through IItemComposePopupUIManager. The compose-all button and its disabled
  // look are two separate references.
  RegisterPanel<ItemComposePopup>("Ostrelvane.UI.ItemComposePopup")
      .Field("_composeButton", &ItemComposePopup::_composeButton)
      .Field("_composeAllButton", &ItemComposePopup::_composeAllButton)
      .Field("_disableComposeAllButton", &ItemComposePopup::_disableComposeAllButton)
      .Field("_filterButton", &ItemComposePopup::_filterButton)
      .Field("_filter", &ItemComposePopup::_filter)
      .Field("_filterIcon", &ItemComposePopup::_filterIcon)
      .Field("_filterAll", &ItemComposePopup::_filterAll)
      .Field("_filterArrow", &ItemComposePopup::_filterArrow)
      .Field("_itemPanel", &ItemComposePopup::_itemPanel)
      .Field("_composePanel", &ItemComposePopup::_composePanel)
      .Field("_itemList", &ItemComposePopup::_itemList)
      .Field("_composeList", &ItemComposePopup::_composeList)
      .Field("_infoPanel", &ItemComposePopup::_infoPanel)
      .Field("_effect", &ItemComposePopup::_effect);
}

}  // namespace Ostrelvane::UI
