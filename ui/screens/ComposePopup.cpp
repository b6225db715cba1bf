/*
 * Builds the list of composable pieces and held materials, lets one piece be picked as source and
 * materials be picked for it, and sends the compose request. BuildItemList fills _itemInfos and
 * _byType, from which ApplyFilter picks what ShowList displays. A slot tap goes to ChooseSource
 * while _hasSource is false and then to ToggleMaterial, which ends in UpdateLocks and shows the
 * compose button once EnableCompose holds. Both requests share the _requesting flag, and a
 * successful reply rebuilds the list before results are shown. Initialize must precede Show, since
 * without _item and _currency the list stays empty.
 */
#include "ui/screens/ComposePopup.h"

#include <algorithm>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Item.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"
#include "ui/framework/MessagePopup.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using Data::Item;
using ItemViews::SetActive;
using ItemViews::SetSprite;

namespace {

// Pieces before materials, composable first, worn first, then grade down, idx up, level down.
bool ListBefore(const ItemComposeData::ItemInfo& a, const ItemComposeData::ItemInfo& b) {
  // Matters for the per-type lists, where ApplyFilter sorts pieces and materials together. Entries
  // equal on every key compare false both ways, so stable_sort leaves them in their incoming
  // order.
  if (a.IsItem() != b.IsItem()) return a.IsItem();
  if (a.enableCompose != b.enableCompose) return a.enableCompose;
  if (a.equiped != b.equiped) return a.equiped;
  if (a.grade != b.grade) return a.grade > b.grade;
  if (a.idx != b.idx) return a.idx < b.idx;
  return a.level > b.level;
}

}  // namespace

void ItemComposePopup::Initialize(const Data::Item* item, const Data::Currency* currency,
                                  INotifyManager* notifyManager) {
  // Plain pointers that are not owned here: the data and the notify manager must outlive their use
  // by this screen, and ReleaseNotify drops the latter.
  _item = item;
  _currency = currency;
  _notifyManager = notifyManager;
  if (auto* panel = _infoPanel.Get()) {
    panel->Initialize();
    panel->SetManager(this);
  }
  if (auto* filter = _filter.Get()) filter->SetManager(this);
}

void ItemComposePopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _composeButton.Get()) b->OnClick().Subscribe([this] { OnCompose(); });
  if (auto* b = _composeAllButton.Get()) b->OnClick().Subscribe([this] { OnComposeAll(); });
  // This button stands in for the compose-all button when nothing can be composed, and a tap on it
  // explains why instead of sending a request.
  if (auto* b = _disableComposeAllButton.Get())
    b->OnClick().Subscribe([] { MessagePopup::ShowMessage(Localization::Get("equip_016")); });
  if (auto* b = _filterButton.Get())
    b->OnClick().Subscribe([this] {
      // The filter's own active state decides the direction, so no separate open flag has to be
      // kept in step. Without a filter object this resolves to closed.
      auto* filter = _filter.Get();
      SetFilterOpen(filter != nullptr && !filter->GetGameObject().ActiveSelf());
    });
}

void ItemComposePopup::OnDisable() {
  // The badges stay in _notifyListeners, so the next ShowList can register them again along with
  // new ones.
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
}

void ItemComposePopup::ReleaseNotify() {
  // Unregistering needs the manager pointer, so it has to happen before the pointer is cleared.
  OnDisable();
  _notifyManager = nullptr;
}

void ItemComposePopup::Show() {
  BuildItemList();
  SetComposeAllButtons();
  // Each opening starts unfiltered. The type is reset before ApplyFilter reads it, and the filter
  // widget is then set to match.
  _filterType = FilterType::All;
  ApplyFilter();
  if (auto* filter = _filter.Get()) filter->Toggle(FilterType::All);
  ManagedUIPanel::Show();
}

void ItemComposePopup::Hide() {
  // Drops the source and the chosen materials, so that the next Show starts in the item list
  // rather than halfway through a choice.
  ClearSelection();
  ManagedUIPanel::Hide();
}

void ItemComposePopup::BuildItemList() {
  // Cleared before the null check, so missing data gives an empty list and not a stale one.
  _itemInfos.clear();
  _byType.clear();
  if (_item == nullptr || _currency == nullptr) return;
  for (const auto& owned : _item->ownedItems()) {
    const auto* row = _item->GetItemInfo(owned.type, owned.idx);
    // This flag belongs to the table row and says whether the kind can be composed at all. The
    // flag set on the entry below also depends on what the player holds.
    if (row == nullptr || !row->compose.enableCompose) continue;
    ItemInfo e;
    e.identifier = owned.identifier;
    e.name = row->name;
    e.type = owned.type;
    e.idx = owned.idx;
    e.itemTypeIcon = Item::GetItemTypeIcon(owned.type);
    e.gradeIcon = row->gradeIcon;
    e.icon = row->icon;
    e.slot = row->slot;
    e.gradeCountSlot = Item::GetGradeCountSlot(row->grade);
    e.grade = static_cast<int32_t>(row->grade);
    e.gradeCount = Item::GetGradeCount(row->grade);
    e.level = owned.level;
    e.maxLevel = row->maxLevel;
    e.equiped = owned.equiped;
    const auto& rule = row->compose;
    // The piece's own identifier goes along with the rule's grade, material idx and count, so the
    // answer is specific to this piece.
    e.enableCompose = _item->EnableCompose(owned.type, rule.grade, rule.materialIdx, rule.needCount,
                                           owned.identifier, Item::IsAllComposeType(rule.cateory));
    // The same entry goes into both containers, so the copy has to come before the move that
    // empties it.
    _itemInfos.push_back(e);
    _byType[e.type].push_back(std::move(e));
  }
  // Sorted before the materials are appended, which keeps those at the end in GetMaterialTypes
  // order. The _byType lists stay in holding order and are sorted by ApplyFilter on a copy.
  std::stable_sort(_itemInfos.begin(), _itemInfos.end(), ListBefore);
  // One entry per held material currency, carrying the amount held.
  for (CurrencyType type : Data::Currency::GetMaterialTypes()) {
    const auto* info = _currency->GetCurrencyInfo(type);
    // A currency with nothing held gets no entry.
    if (info == nullptr || !(info->value > BigInteger::Zero)) continue;
    ItemInfo unit;
    unit.icon = info->icon;
    unit.slot = info->slot;
    unit.count = info->value;
    unit.grade = Item::GetMaterialGrade(type);
    // A material has no identifier and cannot become the source, since ChooseSource returns on an
    // empty one.
    unit.locked = true;
    _itemInfos.push_back(unit);
    const ItemType kind = Item::GetMaterialTypeToItemType(type);
    // A material that maps to no item type shows up under the All filter alone.
    if (kind != ItemType::None) _byType[kind].push_back(std::move(unit));
  }
  SetActive(_itemPanel, true);
  SetActive(_composePanel, false);
}

void ItemComposePopup::ShowList(const std::vector<ItemInfo>& list) {
  _shownInfos = list;
  auto* presenter = _itemList.Get();
  if (presenter == nullptr) return;
  // A shorter list destroys its last rows: their badges leave the listeners first.
  for (ItemComposeSlot* slot : presenter->GetEnumerable<ItemComposeSlot>())
    Forget(_notifyListeners, slot->GetGameObject().GetComponentInChildren<NotifyItemComposeSlot>(true),
           _notifyManager);
  presenter->Set<ItemComposeSlot>(_shownInfos);
  for (ItemComposeSlot* slot : presenter->GetEnumerable<ItemComposeSlot>()) {
    auto* data = slot->data();
    // Material rows are skipped: a badge is keyed by a piece's identifier, which they lack.
    if (data == nullptr || !data->IsItem()) continue;
    slot->SetManager(this);
    if (auto* badge = slot->GetGameObject().GetComponentInChildren<NotifyItemComposeSlot>(true)) {
      badge->Set(data->identifier);
      // Guards against listing one badge twice, which would also register it twice below.
      if (std::find(_notifyListeners.begin(), _notifyListeners.end(), badge) == _notifyListeners.end())
        _notifyListeners.push_back(badge);
    }
  }
  if (_notifyManager != nullptr) {
    // The whole list is taken out before it is put back, so badges registered by an earlier pass
    // are not added on top of themselves.
    _notifyManager->UnRegister(_notifyListeners);
    _notifyManager->Register(_notifyListeners);
    _notifyManager->UpdateNotify(NotifyType::None);
  }
}

void ItemComposePopup::ApplyFilter() {
  std::vector<ItemInfo> list;
  if (_filterType == FilterType::All) {
    // Already in display order from BuildItemList, with the materials at the end.
    list = _itemInfos;
  } else if (auto it = _byType.find(static_cast<ItemType>(_filterType)); it != _byType.end()) {
    // Works on a copy, so _byType keeps its holding order. A type with no entries is not in the
    // map and shows an empty list. The casts here rely on FilterType values matching those of
    // ItemType.
    list = it->second;
    std::stable_sort(list.begin(), list.end(), ListBefore);
  }
  ShowList(list);
  const bool all = _filterType == FilterType::All;
  if (!all) SetSprite(_filterIcon, Item::GetItemTypeIcon(static_cast<ItemType>(_filterType)));
  SetActive(_filterAll, all);
  SetActive(_filterIcon, !all);
}

void ItemComposePopup::SetFilterOpen(bool open) {
  SetActive(_filter, open);
  // The arrow is turned half a circle while the filter is open.
  if (auto* arrow = _filterArrow.Get()) arrow->GetTransform().SetLocalRotationZ(open ? 180.0f : 0.0f);
}

void ItemComposePopup::OnCloseFilter() {
  SetFilterOpen(false);
}

void ItemComposePopup::OnClickFilter(FilterType type) {
  SetFilterOpen(false);
  _filterType = type;
  ApplyFilter();
}

ItemComposePopup::ItemInfo* ItemComposePopup::FindIn(std::vector<ItemInfo>& list,
                                                     const std::string& identifier, int32_t idx) {
  auto it = std::find_if(list.begin(), list.end(), [&](const ItemInfo& e) {
    // Pieces are matched by identifier alone and idx is ignored. Material units have no
    // identifier, so an empty one matches by the idx that ChooseSource numbered them with: ("", 2)
    // finds the second unit.
    return identifier.empty() ? !e.IsItem() && e.idx == idx : e.identifier == identifier;
  });
  // Points into the vector, so it is no longer valid once that vector is erased from or grows.
  return it != list.end() ? &*it : nullptr;
}

void ItemComposePopup::OnClickComposeSlot(const std::string& identifier, int32_t idx) {
  // The item list and the compose list both report here, and _hasSource tells which step the tap
  // belongs to. The first tap picks the source, a second tap on the source cancels it, and other
  // taps add or remove a material.
  if (!_hasSource) {
    ChooseSource(identifier);
    return;
  }
  if (identifier == _source.identifier) {
    ClearSelection();
    // ClearSelection does not touch the compose-all pair, which ChooseSource changed, so it is
    // restored here.
    SetComposeAllButtons();
    return;
  }
  ToggleMaterial(identifier, idx);
}

void ItemComposePopup::ChooseSource(const std::string& identifier) {
  if (identifier.empty() || _item == nullptr) return;
  auto src = std::find_if(_itemInfos.begin(), _itemInfos.end(),
                          [&](const ItemInfo& e) { return e.identifier == identifier; });
  if (src == _itemInfos.end()) return;
  const auto* row = _item->GetItemInfo(src->type, src->idx);
  // The result is a row of the same type, named by the source's rule. Without it there is nothing
  // to preview, and the method returns before changing any state.
  const auto* resultRow = row != nullptr ? _item->GetItemInfo(src->type, row->compose.composeIdx) : nullptr;
  if (resultRow == nullptr) return;
  const auto& rule = row->compose;
  const bool all = Item::IsAllComposeType(rule.cateory);
  _composeInfos.clear();
  _materials.clear();
  const ItemGrade srcGrade = src->Grade();
  // Picks the grade of material units offered. A source whose grade has a count above 0 takes
  // units of its refund grade, others take units of their own grade.
  const auto wanted = Item::GetGradeCount(srcGrade) > 0 ? Item::GetRefundGrade(srcGrade) : src->grade;
  // Runs on across all materials of the type, starting at 1, so that each unit has its own idx for
  // FindIn.
  int32_t unitIdx = 0;
  for (const ItemInfo& e : _byType[src->type]) {
    if (e.IsItem()) {
      const auto* eRow = _item->GetItemInfo(e.type, e.idx);
      if (eRow == nullptr) continue;
      // The source stays in the compose list as a selected entry, so that it can be tapped again
      // to cancel.
      const bool self = e.identifier == src->identifier;
      // A worn piece is never a material: the backend refuses it.
      const bool fits = e.grade == static_cast<int32_t>(rule.grade) && (all || e.idx == rule.materialIdx);
      // The source is exempt from both tests: it may be worn or of a grade the rule does not take
      // as material.
      const bool usable = self || (fits && !e.equiped);
      ItemInfo c = e;
      c.name = eRow->name;
      c.maxLevel = eRow->maxLevel;
      c.gradeCountSlot = Item::GetGradeCountSlot(eRow->grade);
      c.enableCompose = usable;
      c.select = self;
      c.isAllComposeType = all;
      c.locked = !usable;
      // Other entries keep the default, as the count needed is a property of the source.
      if (self) c.needComposeCount = rule.needCount;
      _composeInfos.push_back(std::move(c));
    } else if (e.grade == wanted) {
      // At most as many units of a material as the rule can take, each one unit.
      const BigInteger need(rule.needCount);
      // With needCount 3, an amount of 10 gives 3 units and an amount of 2 gives 2. The conversion
      // runs only on amounts below needCount, so it cannot overflow.
      const int64_t units = e.count < need ? std::stoll(e.count.ToString()) : rule.needCount;
      for (int64_t u = 0; u < units; ++u) {
        ItemInfo unit = e;
        unit.count = BigInteger(1);
        // Units can stand in only where the rule takes any piece of a grade. A rule that names a
        // specific material shows them locked.
        unit.enableCompose = all;
        unit.locked = !all;
        unit.idx = ++unitIdx;
        _composeInfos.push_back(std::move(unit));
      }
    }
  }
  auto self =
      std::find_if(_composeInfos.begin(), _composeInfos.end(), [](const ItemInfo& c) { return c.select; });
  if (self == _composeInfos.end()) return;
  // A copy, so the sort and later changes to _composeInfos do not disturb it.
  _source = *self;
  _source.abilityValue = row->ability.GetValue(_source.level);
  _source.composeGrade =
      FormatText("<color={0}>{1}</color>", Item::GetColor(rule.grade), Item::GetGradeName(rule.grade));
  // The field holds an icon name for an all-type rule and a localized item name for the others.
  if (all) {
    _source.composeItemName = Item::GetComposeAllIcon(rule.cateory);
  } else {
    const auto* material =
        _item->GetItemInfo(Item::GetComposeCategoryToItemType(rule.cateory), rule.materialIdx);
    _source.composeItemName = material != nullptr ? Localization::Get(material->name) : std::string();
  }
  _hasSource = true;
  const int32_t srcIdx = _source.idx;
  // Class 0 is what can be chosen, 1 the source, 2 what the rule cannot take. Within a class,
  // units come before pieces, then higher grades, then pieces sharing the source's idx, then lower
  // idx.
  auto cls = [](const ItemInfo& c) { return c.enableCompose && !c.select ? 0 : c.select ? 1 : 2; };
  std::stable_sort(_composeInfos.begin(), _composeInfos.end(), [&](const ItemInfo& a, const ItemInfo& b) {
    if (cls(a) != cls(b)) return cls(a) < cls(b);
    if (a.IsItem() != b.IsItem()) return !a.IsItem();
    if (a.grade != b.grade) return a.grade > b.grade;
    if ((a.idx == srcIdx) != (b.idx == srcIdx)) return a.idx == srcIdx;
    return a.idx < b.idx;
  });
  if (auto* list = _composeList.Get()) {
    list->Set<ItemComposeSlot>(_composeInfos);
    for (ItemComposeSlot* slot : list->GetEnumerable<ItemComposeSlot>()) slot->SetManager(this);
  }
  ItemInfo result;
  // The result does not exist as an owned piece yet, so the row's idx serves as its identifier.
  result.identifier = std::to_string(resultRow->idx);
  result.type = resultRow->type;
  result.idx = resultRow->idx;
  result.name = resultRow->name;
  result.gradeIcon = resultRow->gradeIcon;
  result.icon = resultRow->icon;
  result.slot = resultRow->slot;
  result.grade = static_cast<int32_t>(resultRow->grade);
  result.itemTypeIcon = Item::GetItemTypeIcon(resultRow->type);
  result.gradeCount = Item::GetGradeCount(resultRow->grade);
  result.gradeCountSlot = Item::GetGradeCountSlot(resultRow->grade);
  // Previewed at the source's level, so the two ability values differ by row and not by level.
  result.level = _source.level;
  result.maxLevel = resultRow->maxLevel;
  result.abilityName = resultRow->ability.name;
  result.optionDesc = resultRow->GetOptionDesc(resultRow->grade);
  result.abilityValue = resultRow->ability.GetValue(_source.level);
  if (auto* panel = _infoPanel.Get())
    panel->Set(_source, result, Item::GetItemSlot(rule.grade), Item::GetGradeCount(rule.grade));
  SetActive(_itemPanel, false);
  SetActive(_composePanel, true);
  SetActive(_filterButton, false);
  // Compose-all is replaced by its disabled twin while a source is chosen, and the compose button
  // stays hidden until UpdateLocks finds the rule met.
  SetActive(_composeAllButton, false);
  SetActive(_disableComposeAllButton, true);
  SetActive(_composeButton, false);
}

void ItemComposePopup::ToggleMaterial(const std::string& identifier, int32_t idx) {
  auto* panel = _infoPanel.Get();
  if (ItemInfo* chosen = FindIn(_materials, identifier, idx)) {
    // Copied because the erase below invalidates the pointer, while the identifier and idx are
    // still needed afterwards.
    const ItemInfo gone = *chosen;
    _materials.erase(_materials.begin() + (chosen - _materials.data()));
    if (ItemInfo* entry = FindIn(_composeInfos, gone.identifier, gone.idx)) entry->select = false;
    if (panel != nullptr) panel->RemoveMaterialItem(gone.identifier, gone.idx);
  } else if (ItemInfo* entry = FindIn(_composeInfos, identifier, idx)) {
    // Set before the entry is copied into _materials, so both carry the flag.
    entry->select = true;
    _materials.push_back(*entry);
    if (panel != nullptr) panel->AddMaterialItem(*entry);
  }
  UpdateLocks();
}

void ItemComposePopup::UpdateLocks() {
  // With needCount 2, the second pick locks whatever is not selected, and taking one out unlocks
  // it again. Selected entries are skipped so they can still be tapped out, and entries with
  // enableCompose false stay locked as ChooseSource left them.
  const bool met = EnableCompose();
  for (auto& e : _composeInfos) {
    if (e.select) continue;
    if (met)
      e.locked = true;
    else if (e.enableCompose)
      e.locked = false;
  }
  // The flags changed in the vector, so the list is set again to show them.
  if (auto* list = _composeList.Get()) list->Set<ItemComposeSlot>(_composeInfos);
  SetActive(_composeButton, met);
}

void ItemComposePopup::OnClickComposeMaterialSlot(const std::string& identifier, int32_t idx) {
  if (!_hasSource) return;
  if (identifier == _source.identifier) {
    ClearSelection();
    SetComposeAllButtons();
    return;
  }
  // Taps on the info panel's slots can take a material out but not add one.
  if (ItemInfo* chosen = FindIn(_materials, identifier, idx)) {
    const ItemInfo gone = *chosen;
    _materials.erase(_materials.begin() + (chosen - _materials.data()));
    if (ItemInfo* entry = FindIn(_composeInfos, gone.identifier, gone.idx)) entry->select = false;
  }
  UpdateLocks();
}

void ItemComposePopup::OnClickComposeResultSlot(ItemType type, int32_t idx) {
  const auto* row = _item != nullptr ? _item->GetItemInfo(type, idx) : nullptr;
  if (row == nullptr || _currency == nullptr) return;
  // Describes a piece nobody owns yet: empty identifier, level 1, not worn.
  const ItemPopupData::ItemInfo picture("", type, row->idx, row->isSpecial, Item::GetItemTypeIcon(type),
                                        row->gradeIcon, row->icon, row->slot, row->costumeName,
                                        Item::GetGradeCountSlot(row->grade), row->grade,
                                        Item::GetGradeCount(row->grade), 1, false, row->weaponType);
  // Kept in a member because ItemComposeResultInfoPopup stores the pointer it is given. A local
  // would be gone while the popup still reads it.
  _resultDetail.Set(picture, *row, nullptr, *_currency, Item::GetGradeName(row->grade));
  // Loaded on first use and kept for later taps.
  if (!_resultInfoPopup)
    _resultInfoPopup =
        Manager::Instance()->LoadUI<ItemComposeResultInfoPopup>(RESULT_INFO_POPUP, POPUP_CANVAS);
  // The cast fixes the exact pointer type: the popup unpacks it with std::any_cast, which does not
  // accept a non-const pointer in place of a const one.
  if (auto* popup = _resultInfoPopup.Get())
    popup->Show(static_cast<const ItemPopupData::ItemDetailInfo*>(&_resultDetail), nullptr);
}

bool ItemComposePopup::EnableCompose() const {
  if (!_hasSource || _materials.empty() || _item == nullptr) return false;
  const auto* row = _item->GetItemInfo(_source.type, _source.idx);
  if (row == nullptr) return false;
  const auto& rule = row->compose;
  // The count must be exact, so one material too many fails just as one too few does.
  if (static_cast<int32_t>(_materials.size()) != rule.needCount) return false;
  // An all-type rule accepts any piece of the required grade and any material unit. Other rules
  // need every material to have the named idx.
  if (Item::IsAllComposeType(rule.cateory))
    return std::all_of(_materials.begin(), _materials.end(), [&](const ItemInfo& m) {
      return m.grade == static_cast<int32_t>(rule.grade) || !m.IsItem();
    });
  return std::all_of(_materials.begin(), _materials.end(),
                     [&](const ItemInfo& m) { return m.idx == rule.materialIdx; });
}

void ItemComposePopup::ClearSelection() {
  // _composeInfos is left as it was and refilled by the next ChooseSource. The compose-all buttons
  // are left to the caller.
  _hasSource = false;
  _source = {};
  _materials.clear();
  if (auto* panel = _infoPanel.Get()) panel->Clear();
  SetActive(_itemPanel, true);
  SetActive(_composePanel, false);
  SetActive(_filterButton, true);
  SetActive(_composeButton, false);
}

void ItemComposePopup::SetComposeAllButtons() {
  const bool can = _item != nullptr && _item->EnableCompose();
  // Exactly one of the two is shown. The disabled one stays interactable, so that a tap on it
  // reaches the message set up in Awake.
  SetActive(_composeAllButton, can);
  SetActive(_disableComposeAllButton, !can);
  if (auto* b = _disableComposeAllButton.Get()) b->SetInteractable(true);
}

void ItemComposePopup::OnCompose() {
  // _requesting blocks a second tap while a reply is pending, which would otherwise send the same
  // materials twice.
  if (!_hasSource || _materials.empty() || _requesting || !EnableCompose()) return;
  std::vector<std::string> pieces;
  std::map<CurrencyType, int32_t> units;
  // Pieces are sent by identifier, units as a count per currency: three units of one grade become
  // a single entry with the value 3.
  for (const auto& m : _materials) {
    if (m.IsItem()) {
      pieces.push_back(m.identifier);
      continue;
    }
    const CurrencyType type = Item::GetMaterialType(_source.type, m.Grade());
    if (type != CurrencyType::None) ++units[type];
  }
  _requesting = true;
  Loading::Show();
  // The reply may come after the screen is gone, so the callback holds a Ref and checks it instead
  // of capturing this.
  Engine::Ref<ItemComposePopup> self(this);
  // Copied now, because the callback needs the source as it was sent and _source can be reset
  // before the reply.
  const ItemInfo source = _source;
  Network::NetworkManager::RequestComposeItem(
      source.type, source.identifier, pieces, units,
      [self, source](bool success, const Data::Item::OwnedItem* piece,
                     const std::vector<Data::Reward>& rewards) {
        auto* screen = self.Get();
        if (screen == nullptr) {
          // The loading display was opened by the request and does not belong to the screen, so it
          // is closed even when the screen no longer exists.
          Loading::Hide();
          return;
        }
        screen->_requesting = false;
        if (success && piece != nullptr && screen->_item != nullptr) {
          screen->BuildItemList();
          screen->SetComposeAllButtons();
          const auto* from = screen->_item->GetItemInfo(source.type, source.idx);
          const auto* to = screen->_item->GetItemInfo(piece->type, piece->idx);
          if (from != nullptr && to != nullptr) {
            ComposeResultInfo info;
            info.name = to->name;
            info.item = ItemPopupData::ItemInfo(piece->identifier, piece->type, piece->idx, piece->isSpecial,
                                                Item::GetItemTypeIcon(piece->type), to->gradeIcon, to->icon,
                                                to->slot, to->costumeName, Item::GetGradeCountSlot(to->grade),
                                                to->grade, Item::GetGradeCount(to->grade), piece->level,
                                                piece->equiped, to->weaponType);
            // First row: maximum level before and after. Second row: ability value of the old row
            // at the source's level against the new row at the new piece's level, both cut to
            // whole numbers.
            info.resultInfos = {{Localization::Get("equip_014"), from->maxLevel, to->maxLevel},
                                {Localization::Get(to->ability.name),
                                 static_cast<int32_t>(from->ability.GetValue(source.level)),
                                 static_cast<int32_t>(to->ability.GetValue(piece->level))}};
            if (!screen->_resultPopup)
              screen->_resultPopup =
                  Manager::Instance()->LoadUI<ItemComposeResultPopup>(RESULT_POPUP, POPUP_CANVAS);
            // The popup's callback runs later, so it captures a copy of the identifier and not the
            // piece pointer.
            const std::string id = piece->identifier;
            if (auto* popup = screen->_resultPopup.Get())
              popup->Show(info, [self, id, rewards](bool) {
                auto* s = self.Get();
                if (s == nullptr) return;
                if (s->_manager != nullptr) s->_manager->CompleteCompose(id, rewards);
                if (s->_filterType != FilterType::All) s->ApplyFilter();
              });
          }
        }
        // Done on success and failure alike, since the chosen materials may be spent or out of
        // date.
        screen->ClearSelection();
        if (!success) screen->SetComposeAllButtons();
        screen->ApplyFilter();
        Loading::Hide();
      });
}

void ItemComposePopup::OnComposeAll() {
  if (_item == nullptr || !_item->EnableCompose() || _requesting) return;
  // The button is blocked while the request runs and released at the end of the reply.
  if (auto* b = _composeAllButton.Get()) b->SetInteractable(false);
  _requesting = true;
  Loading::Show();
  Engine::Ref<ItemComposePopup> self(this);
  Network::NetworkManager::RequestComposeItemAll(
      [self](bool success, const std::vector<const Data::Item::OwnedItem*>& composed,
             const std::vector<const Data::Item::ItemInfo*>&, const std::vector<Data::Reward>& rewards) {
        auto* screen = self.Get();
        if (screen == nullptr) {
          Loading::Hide();
          return;
        }
        screen->_requesting = false;
        if (success && screen->_item != nullptr) {
          screen->BuildItemList();
          screen->SetComposeAllButtons();
          screen->ApplyFilter();
          std::vector<ItemPopupData::ItemInfo> results;
          // Null pieces and pieces without a row are skipped, so there can be fewer results than
          // composed pieces.
          for (const auto* piece : composed)
            if (const auto* row =
                    piece != nullptr ? screen->_item->GetItemInfo(piece->type, piece->idx) : nullptr)
              results.emplace_back(row->icon, row->slot, Item::GetItemTypeIcon(piece->type), row->gradeIcon,
                                   static_cast<int32_t>(row->grade));
          screen->ShowAllResults(results, rewards);
        }
        Loading::Hide();
        if (auto* b = screen->_composeAllButton.Get();
            b != nullptr && screen->GetGameObject().ActiveInHierarchy())
          b->SetInteractable(true);
      });
}

// The effect first, then the list of what came out.
void ItemComposePopup::ShowAllResults(const std::vector<ItemPopupData::ItemInfo>& results,
                                      const std::vector<Data::Reward>& rewards) {
  Engine::Ref<ItemComposePopup> self(this);
  // Captures copies because it may run only when the effect has finished, long after the caller's
  // vectors are gone.
  auto open = [self, results, rewards] {
    auto* s = self.Get();
    if (s == nullptr) return;
    if (!s->_allResultPopup)
      s->_allResultPopup =
          Manager::Instance()->LoadUI<ItemComposeAllResultPopup>(ALL_RESULT_POPUP, POPUP_CANVAS);
    if (auto* popup = s->_allResultPopup.Get())
      popup->Show(results, [self, rewards](bool) {
        auto* t = self.Get();
        if (t == nullptr) return;
        if (t->_manager != nullptr) t->_manager->CompleteCompose(rewards);
        if (t->_filterType != FilterType::All) t->ApplyFilter();
      });
  };
  // Without an effect object the results open at once, so they are not lost.
  if (auto* effect = _effect.Get())
    effect->ShowComposeEffect(results, open);
  else
    open();
}

}  // namespace Ostrelvane::UI
