/*
 * Runs the equipment screen: it splits the owned pieces into worn and unworn rows, draws them
 * beside the scroll and material lists and the attack and health totals, and carries out what its
 * slots and popups report. Show rebuilds the rows from the item data; later answers patch single
 * rows, and equipping moves them between the two lists. Equip and level-up requests share the
 * _requesting flag, raised by BeginRequest and dropped by EndRequest, so one runs at a time.
 * Initialize has to come before Show, because without item data both row lists stay empty.
 * Level-down and compose popups report back through CompleteLevelDown and CompleteCompose.
 */
#include "ui/screens/ItemPopup.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/SoundManager.h"
#include "data/Character.h"
#include "data/Currency.h"
#include "data/Dna.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Log.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Manager.h"
#include "ui/framework/MessagePopup.h"
#include "ui/screens/ComposePopup.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using ItemViews::SetActive;
using ItemViews::SetText;

namespace {

// Gives the badges their way to the item data, as they are not handed it by Initialize. The result
// is null while there is no verified network manager, so callers check it.
Data::Item* NetworkItem() {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  return network != nullptr ? &network->data().item() : nullptr;
}

void PlaySfx(int32_t idx) {
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, idx);
}

// The sorts' keys, the first difference deciding.
bool Before(ItemPopup::FilterType filter, const ItemPopup::ItemInfo& a, const ItemPopup::ItemInfo& b) {
  // Each branch ends in a strict comparison, so two rows equal in all keys are "not before" each
  // other in both directions, as std::sort requires. Under Level, a level 5 piece of grade 3
  // precedes a level 5 piece of grade 2, and idx settles what is left.
  switch (filter) {
    case ItemPopup::FilterType::Level:
      if (a.level != b.level) return a.level > b.level;
      if (a.grade != b.grade) return a.grade > b.grade;
      return a.idx < b.idx;
    case ItemPopup::FilterType::Grade:
      if (a.grade != b.grade) return a.grade > b.grade;
      if (a.level != b.level) return a.level > b.level;
      return a.idx < b.idx;
    default:
      // Serves the Type filter. Level comes last here, so copies of the same piece are listed with
      // the highest level first.
      if (a.type != b.type) return a.type < b.type;
      if (a.grade != b.grade) return a.grade > b.grade;
      if (a.idx != b.idx) return a.idx < b.idx;
      return a.level > b.level;
  }
}

// Indexed by the filter's numeric value, so the order of the labels has to follow the enum.
constexpr const char* FILTER_LABELS[] = {"equip_001", "equip_002", "equip_003"};

}  // namespace

void NotifyItemSlot::Set(const std::string& identifier) {
  const auto* item = NetworkItem();
  const auto* owned = item != nullptr ? item->GetOwnedItem(identifier) : nullptr;
  // Resolved once per piece, which leaves Notify with only the grades to compare.
  if (owned != nullptr) _itemInfo = item->GetItemInfo(owned->type, owned->idx);
}

void NotifyItemSlot::Notify(NotifyType) {
  const auto* item = NetworkItem();
  if (_itemInfo == nullptr || item == nullptr) return;
  NotifyHandler::Set(RedDotType::Equip);
  const auto* worn = item->GetEquipItem(_itemInfo->type);
  const auto* wornInfo = worn != nullptr ? item->GetItemInfo(worn->type, worn->idx) : nullptr;
  // The badge lights for an empty slot or a worn piece of lower grade. An equal grade does not
  // light it, nor does a worn piece without a table row, whose grade is unknown.
  Show(worn == nullptr || (wornInfo != nullptr && wornInfo->grade < _itemInfo->grade));
}

void NotifyComposeButton::Notify(NotifyType) {
  const auto* item = NetworkItem();
  NotifyHandler::Set(RedDotType::Normal);
  Show(item != nullptr && item->EnableCompose());
}

ItemPopup::ItemPopup()
    : _scrollTypes{CurrencyType::ScrollWeapon, CurrencyType::ScrollArmor, CurrencyType::ScrollAmulet,
                   CurrencyType::ScrollBelt,   CurrencyType::ScrollBoots, CurrencyType::ScrollGlove} {}

void ItemPopup::Initialize(Data::Item* item, Data::Currency* currency, Data::Character* character,
                           Data::Dna* dna, INotifyManager* notifyManager) {
  _item = item;
  _currency = currency;
  _character = character;
  _dna = dna;
  _notifyManager = notifyManager;
  _scrollInfos.clear();
  _materialInfos.clear();
  // Rows are built once with their fixed icon, slot and texts; RefreshCurrencyRows later changes
  // just the amounts. A type without currency info gets no row.
  if (currency != nullptr) {
    auto add = [&](std::vector<ItemPopupData::CurrencyRowInfo>& rows, CurrencyType type) {
      if (const auto* info = currency->GetCurrencyInfo(type))
        rows.emplace_back(type, info->icon, info->slot, info->name, info->desc, info->value);
    };
    for (CurrencyType type : _scrollTypes) add(_scrollInfos, type);
    for (CurrencyType type : Data::Currency::GetMaterialTypes()) add(_materialInfos, type);
  }
  for (auto& slot : _equipSlots)
    if (auto* s = slot.Get()) s->SetManager(this);
}

void ItemPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _filter.Get()) b->OnClick().Subscribe([this] { OnClickFilter(); });
  if (auto* b = _compose.Get()) b->OnClick().Subscribe([this] { OnClickCompose(); });
}

void ItemPopup::OnDisable() {
  // Takes the listeners out of the manager but keeps them in _notifyListeners, so RegisterNotify
  // can enter them again on the next show.
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
}

void ItemPopup::ReleaseNotify() {
  // The cast also covers a popup that was never loaded: a null pointer stays null and the call is
  // skipped.
  if (auto* compose = dynamic_cast<ItemComposePopup*>(_itemComposePopup.Get())) compose->ReleaseNotify();
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
  // Cleared so that a later OnDisable or RegisterNotify no longer touches the manager.
  _notifyManager = nullptr;
}

void ItemPopup::Show() {
  // Has to run before the loop below, which looks for the worn weapon among the rebuilt rows.
  UpdateItemInfos();
  UpdateScrollInfos();
  UpdateMaterialInfos();
  if (_manager != nullptr)
    for (const auto& row : _equipItemInfos)
      if (row.type == ItemType::Weapon)
        _manager->EquipItem(ItemType::Weapon, row.weaponType, row.costumeName);
  ManagedUIPanel::Show();
}

ItemEquipSlot* ItemPopup::GetEquipSlot(ItemType type) const {
  // Slots are indexed from the type's value less one, so type 3 uses slot 2. A type of 0 gives -1,
  // which becomes a huge size_t, fails the bound check and returns null.
  const auto i = static_cast<size_t>(static_cast<int32_t>(type) - 1);
  return i < _equipSlots.size() ? _equipSlots[i].Get() : nullptr;
}

void ItemPopup::UpdateItemInfos() {
  // Emptying the lists invalidates row pointers obtained earlier from FindRow.
  _equipItemInfos.clear();
  _itemInfos.clear();
  if (_item == nullptr) return;
  for (const auto& owned : _item->ownedItems()) {
    const auto* info = _item->GetItemInfo(owned.type, owned.idx);
    // An owned piece without a table row cannot be drawn and is left out of both lists.
    if (info == nullptr) continue;
    ItemInfo row(owned.identifier, owned.type, owned.idx, owned.isSpecial,
                 Data::Item::GetItemTypeIcon(owned.type), info->gradeIcon, info->icon, info->slot,
                 info->costumeName, Data::Item::GetGradeCountSlot(info->grade), info->grade,
                 Data::Item::GetGradeCount(info->grade), owned.level, owned.equiped, info->weaponType);
    row.SetEnableLevelUp(_currency != nullptr && _item->EnableLevelUp(owned.identifier, *_currency));
    (owned.equiped ? _equipItemInfos : _itemInfos).push_back(std::move(row));
  }
  // Sorts before ShowItems(false), which draws the rows in the order it finds them.
  UpdateFilter(_filterType);
  UpdateStatInfo();
  SetEquipSlots();
  ShowItems(false);
  // This method runs on each show and after composing, so the compose badge is added only if it is
  // not yet among the listeners.
  if (auto* b = _compose.Get())
    if (auto* badge = b->GetGameObject().GetComponentInChildren<NotifyComposeButton>(true))
      if (std::find(_notifyListeners.begin(), _notifyListeners.end(), badge) == _notifyListeners.end())
        _notifyListeners.push_back(badge);
  // Follows ShowItems because that call collects the slots' badges; the manager is then asked to
  // refresh the badges just registered.
  RegisterNotify();
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::None);
}

void ItemPopup::UpdateFilter(FilterType type) {
  if (_itemInfos.empty()) return;
  std::sort(_itemInfos.begin(), _itemInfos.end(),
            [type](const ItemInfo& a, const ItemInfo& b) { return Before(type, a, b); });
  const auto i = std::clamp(static_cast<int32_t>(type), 0, 2);
  SetText(_filterText, Localization::Get(FILTER_LABELS[i]));
}

void ItemPopup::OnClickFilter() {
  // Cycles Type, Level, Grade and back to Type.
  _filterType = _filterType == FilterType::Type    ? FilterType::Level
                : _filterType == FilterType::Level ? FilterType::Grade
                                                   : FilterType::Type;
  UpdateFilter(_filterType);
  ShowItems(false);
}

// Puts the list rows on screen and hooks each slot and its badge up.
void ItemPopup::ShowItems(bool sort) {
  // Without sorting the rows keep their order: a piece just taken off, which UpdateEquipSlot
  // appends, is drawn last until the next sort.
  if (sort) UpdateFilter(_filterType);
  auto* items = _items.Get();
  if (items == nullptr) return;
  // A shorter list destroys its last rows: their badges leave the listeners first.
  for (ItemSlot* slot : items->GetEnumerable<ItemSlot>())
    Forget(_notifyListeners, slot->GetGameObject().GetComponentInChildren<NotifyItemSlot>(true),
           _notifyManager);
  items->Set<ItemSlot>(_itemInfos);
  // Walks the slots again after the list was set, since the set of slots and the piece each one
  // shows may have changed. Each badge is pointed at its slot's present piece.
  for (ItemSlot* slot : items->GetEnumerable<ItemSlot>()) {
    slot->SetManager(this);
    auto* badge = slot->GetGameObject().GetComponentInChildren<NotifyItemSlot>(true);
    const auto* data = slot->data();
    if (badge == nullptr || data == nullptr) continue;
    badge->Set(data->identifier);
    if (std::find(_notifyListeners.begin(), _notifyListeners.end(), badge) == _notifyListeners.end())
      _notifyListeners.push_back(badge);
  }
}

void ItemPopup::RegisterNotify() {
  if (_notifyManager == nullptr) return;
  // Taking the listeners out first keeps one that is already registered from being entered twice.
  _notifyManager->UnRegister(_notifyListeners);
  _notifyManager->Register(_notifyListeners);
}

// Adds flat values first (character, worn pieces, DNA), then applies the summed percentages once.
// Base attack 100, a weapon's 50 and a node's 10 make 160; open options of 10 and 5 percent add up
// to 15, giving 184 rather than a compounded figure.
void ItemPopup::UpdateStatInfo() {
  float atk = 0, hp = 0;
  if (_character != nullptr && _character->characterBaseInfo()) {
    atk = _character->characterBaseInfo()->atk;
    hp = _character->characterBaseInfo()->hp;
  }
  auto add = [&](AbilityType type, float value) {
    if (type == AbilityType::CHA_HP) hp += value;
    if (type == AbilityType::CHA_ATTACK) atk += value;
  };
  float atkPct = 0, hpPct = 0;
  if (_item != nullptr)
    for (const auto& row : _equipItemInfos) {
      const auto* info = _item->GetItemInfo(row.type, row.idx);
      if (info == nullptr) continue;
      add(info->ability.type, info->ability.GetValue(row.level));
      for (const auto& option : info->options) {
        // Counts an option only if it is open, is not a skill and carries an ability; the last
        // test also guards the dereferences below.
        if (!option.open || option.type == ItemOptionType::Skill || option.ability == nullptr) continue;
        if (option.ability->type == AbilityType::CHA_HP_UP) hpPct += option.ability->value;
        if (option.ability->type == AbilityType::CHA_ATTACK_UP) atkPct += option.ability->value;
      }
    }
  // Nodes count once levelled up, Core nodes excepted. They are added before the percentages, so
  // the options raise them too.
  if (_dna != nullptr)
    for (const auto& node : _dna->itemInfos())
      if (node.levelUp && node.type != DnaType::Core && node.ability != nullptr)
        add(node.ability->type, node.ability->value);
  if (atkPct > 0) atk += atk * atkPct / 100;
  if (hpPct > 0) hp += hp * hpPct / 100;
  // The cast drops the fraction, so 176.9 shows as 176; std::to_string on the float itself would
  // print six decimals.
  SetText(_atkStat, std::to_string(static_cast<int64_t>(std::trunc(atk))));
  SetText(_hpStat, std::to_string(static_cast<int64_t>(std::trunc(hp))));
}

// Fills the slots of worn pieces without emptying the others; UpdateEquipSlots is the variant that
// clears first.
void ItemPopup::SetEquipSlots() {
  for (const auto& row : _equipItemInfos)
    if (auto* slot = GetEquipSlot(row.type)) slot->Set(row);
}

void ItemPopup::UpdateEquipSlots() {
  for (auto& slot : _equipSlots)
    if (auto* s = slot.Get()) s->Clear();
  for (auto& row : _equipItemInfos) {
    // Spending on one piece changes what the wallet can still pay for the others, so each worn row
    // is asked anew.
    row.SetEnableLevelUp(_item != nullptr && _currency != nullptr &&
                         _item->EnableLevelUp(row.identifier, *_currency));
    if (auto* slot = GetEquipSlot(row.type)) slot->Set(row);
  }
}

// Moves rows between the two lists and updates the slot, but does not refresh their contents.
// Callers run UpdateItemInfo first so that a moved row already carries its new worn state.
void ItemPopup::UpdateEquipSlot(bool equip, const std::string& identifier) {
  // Moves the matching row out and erases it, so pointers into that list must not be used
  // afterwards. No match gives nullopt and leaves the list alone.
  auto take = [](std::vector<ItemInfo>& rows, auto pred) -> std::optional<ItemInfo> {
    auto it = std::find_if(rows.begin(), rows.end(), pred);
    if (it == rows.end()) return std::nullopt;
    ItemInfo row = std::move(*it);
    rows.erase(it);
    return row;
  };
  auto byId = [&](const ItemInfo& r) { return r.identifier == identifier; };
  if (!equip) {
    auto row = take(_equipItemInfos, byId);
    if (!row) return;
    if (auto* slot = GetEquipSlot(row->type)) slot->Clear();
    _itemInfos.push_back(std::move(*row));
    return;
  }
  auto row = take(_itemInfos, byId);
  if (!row) return;
  const ItemType type = row->type;
  // The piece worn so far returns to the list before the new one is added, which keeps one worn
  // row per type.
  if (auto old = take(_equipItemInfos, [type](const ItemInfo& r) { return r.type == type; }))
    _itemInfos.push_back(std::move(*old));
  // Copied rather than moved, because the slot still needs the row on the next line.
  _equipItemInfos.push_back(*row);
  if (auto* slot = GetEquipSlot(type)) slot->Set(*row);
}

void ItemPopup::UpdateItemInfo(ItemInfo* row) {
  // Accepting null lets callers pass FindRow's result straight in. A piece no longer owned, or
  // without a table row, leaves its row unchanged.
  if (row == nullptr || _item == nullptr) return;
  const auto* owned = _item->GetOwnedItem(row->identifier);
  const auto* info = owned != nullptr ? _item->GetItemInfo(owned->type, owned->idx) : nullptr;
  if (info == nullptr) return;
  row->Set(owned->idx, owned->isSpecial, info->slot, info->gradeIcon,
           Data::Item::GetGradeCountSlot(info->grade), info->grade, Data::Item::GetGradeCount(info->grade),
           owned->level, owned->equiped,
           _currency != nullptr && _item->EnableLevelUp(row->identifier, *_currency));
}

// Each row takes the held amount; the held ones are listed, their header shown with them.
template <typename Row>
void ItemPopup::RefreshCurrencyRows(std::vector<ItemPopupData::CurrencyRowInfo>& rows,
                                    const Engine::Ref<ListPresenter>& list,
                                    const Engine::Ref<Engine::GameObject>& title) {
  // Every row with currency info takes its new amount, even zero, but only positive ones are
  // listed: amounts 5, 0 and 2 show the first and third row. With none held, the header is hidden.
  std::vector<ItemPopupData::CurrencyRowInfo> held;
  for (auto& row : rows) {
    const auto* info = _currency != nullptr ? _currency->GetCurrencyInfo(row.type) : nullptr;
    if (info == nullptr) continue;
    row.SetAmount(info->value);
    if (info->value > BigInteger::Zero) held.push_back(row);
  }
  if (auto* presenter = list.Get()) presenter->Set<Row>(held);
  SetActive(title, !held.empty());
}

void ItemPopup::UpdateScrollInfos() {
  RefreshCurrencyRows<ScrollItem>(_scrollInfos, _scrolls, _scrollTitle);
}

void ItemPopup::UpdateMaterialInfos() {
  RefreshCurrencyRows<MaterialItem>(_materialInfos, _materials, _materialTitle);
}

// The pointer leads into one of the two vectors and holds only until that list is sorted, grown or
// erased from, so it must not be kept across a request.
ItemPopup::ItemInfo* ItemPopup::FindRow(const std::string& identifier) {
  auto byId = [&](const ItemInfo& r) { return r.identifier == identifier; };
  if (auto it = std::find_if(_itemInfos.begin(), _itemInfos.end(), byId); it != _itemInfos.end()) return &*it;
  if (auto it = std::find_if(_equipItemInfos.begin(), _equipItemInfos.end(), byId);
      it != _equipItemInfos.end())
    return &*it;
  return nullptr;
}

void ItemPopup::OnClick(const std::string& identifier) {
  ShowItemInfoPopup(identifier);
}

void ItemPopup::OnClickEquipSlot(const std::string& identifier) {
  ShowItemInfoPopup(identifier);
}

// A piece without a level row for its next level still shows its own detail, at its top.
bool ItemPopup::UpdateItemDetailInfo(const std::string& identifier) {
  const ItemInfo* row = FindRow(identifier);
  const auto* info = row != nullptr && _item != nullptr ? _item->GetItemInfo(row->type, row->idx) : nullptr;
  if (info == nullptr || _currency == nullptr) return false;
  // Allocated once and then rewritten in place, because the level-up popup holds this address
  // while it is open.
  if (!_itemDetailInfo) _itemDetailInfo = std::make_unique<ItemDetailInfo>();
  // The cost row is that of the level to be reached: a piece at level 4 looks up level 5. A null
  // result is passed on, and Set handles it.
  _itemDetailInfo->Set(*row, *info, _item->GetLevelUpInfo(info->levelGroup, row->level + 1), *_currency,
                       Data::Item::GetGradeName(info->grade));
  return true;
}

void ItemPopup::ShowItemInfoPopup(const std::string& identifier) {
  if (!UpdateItemDetailInfo(identifier)) return;
  // Loaded on first use, and the manager is set just then; later calls reuse the same popup.
  if (!_itemLevelUpPopup) {
    _itemLevelUpPopup = Manager::Instance()->LoadUI<ItemLevelUpPopup>(ITEM_LEVELUP_POPUP_PATH_NAME, 1);
    if (auto* popup = _itemLevelUpPopup.Get()) popup->SetManager(this);
  }
  // The cast matters: the popup recognises exactly a pointer to const ItemDetailInfo and would not
  // accept the non-const one that get() returns.
  if (auto* popup = _itemLevelUpPopup.Get())
    popup->Show(static_cast<const ItemDetailInfo*>(_itemDetailInfo.get()), nullptr);
}

// Returns false while an answer is pending, so a second tap sends nothing. Each true result needs
// one EndRequest, otherwise the screen would refuse further requests.
bool ItemPopup::BeginRequest() {
  if (_requesting) return false;
  _requesting = true;
  Loading::Show();
  return true;
}

void ItemPopup::EndRequest() {
  _requesting = false;
  Loading::Hide();
}

void ItemPopup::OnEquip(const std::string& identifier) {
  const ItemInfo* row = FindRow(identifier);
  // BeginRequest stands last in the test, so a missing row does not raise the loading display with
  // no request to take it down.
  if (row == nullptr || !BeginRequest()) return;
  // Read now because the row pointer may no longer be valid when the answer arrives; the callbacks
  // capture copies.
  const bool worn = row->equiped;
  const ItemType type = row->type;
  // The callbacks go through this reference because the screen may be gone by the time of the
  // answer. In that case only the loading display is taken down.
  Engine::Ref<ItemPopup> self(this);
  if (worn) {
    Network::NetworkManager::RequestUnequipItem(type, identifier, [self, identifier, type](bool success) {
      auto* screen = self.Get();
      if (screen != nullptr && success) {
        // Refreshed before the move, so the row enters the unworn list with its new state.
        screen->UpdateItemInfo(screen->FindRow(identifier));
        screen->UpdateEquipSlot(false, identifier);
        screen->UpdateStatInfo();
        screen->ShowItems(false);
        screen->RegisterNotify();
        if (screen->_manager != nullptr) screen->_manager->UnequipItem(type);
      }
      if (screen != nullptr)
        screen->EndRequest();
      else
        Loading::Hide();
    });
    return;
  }
  Network::NetworkManager::RequestEquipItem(type, identifier, [self, identifier, type](bool success) {
    auto* screen = self.Get();
    if (screen != nullptr && success) {
      PlaySfx(EQUIP_SOUND);
      // The piece being replaced also needs fresh state before UpdateEquipSlot returns it to the
      // list. UpdateItemInfo neither adds nor removes rows, so the loop stays valid.
      for (auto& old : screen->_equipItemInfos)
        if (old.type == type) screen->UpdateItemInfo(&old);
      screen->UpdateItemInfo(screen->FindRow(identifier));
      screen->UpdateEquipSlot(true, identifier);
      screen->UpdateStatInfo();
      screen->ShowItems(true);
      screen->RegisterNotify();
      // Looked up again, as the row has moved to the other vector since the last lookup.
      if (const ItemInfo* row = screen->FindRow(identifier); row != nullptr && screen->_manager != nullptr)
        screen->_manager->EquipItem(type, row->weaponType, row->costumeName);
    }
    if (screen == nullptr) {
      Loading::Hide();
      return;
    }
    screen->EndRequest();
    screen->ScrollToTop();
  });
}

void ItemPopup::ScrollToTop() {
  // Drops a reset still waiting from an earlier equip, so that one at most is pending.
  StopCoroutine(_updateScrollPositionRoutine);
  Engine::Ref<ItemPopup> self(this);
  // The screen is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary lambda before it resumes.
  _updateScrollPositionRoutine = StartCoroutine([](Engine::Ref<ItemPopup> screen) -> Engine::Routine {
    co_await Engine::Wait::NextFrame();
    if (auto* s = screen.Get())
      if (auto* scroll = s->_itemScroll.Get()) scroll->SetScrollDistance({0, 0});
  }(self));
}

void ItemPopup::OnLevelUp(const std::string& identifier) {
  const ItemInfo* row = FindRow(identifier);
  if (row == nullptr || _item == nullptr || _item->GetItemInfo(row->type, row->idx) == nullptr) return;
  // Checked locally first, so a piece that cannot be paid for brings up the message without a
  // request or the loading display.
  if (_currency == nullptr || !_item->EnableLevelUp(identifier, *_currency)) {
    MessagePopup::ShowMessage(Localization::Get("equip_013"));
    return;
  }
  if (!BeginRequest()) return;
  Engine::Ref<ItemPopup> self(this);
  Network::NetworkManager::RequestLevelUpItem(row->type, identifier, [self, identifier](bool success) {
    if (auto* screen = self.Get())
      screen->OnLevelUpAnswer(success, identifier, true);
    else
      Loading::Hide();
  });
}

void ItemPopup::OnAllLevelUp(const std::string& identifier) {
  const ItemInfo* row = FindRow(identifier);
  const auto* info = row != nullptr && _item != nullptr ? _item->GetItemInfo(row->type, row->idx) : nullptr;
  const auto* level = info != nullptr ? _item->GetLevelUpInfo(info->levelGroup, row->level + 1) : nullptr;
  if (level == nullptr || _currency == nullptr) return;
  // A level row whose material names no currency cannot be paid: the same toast as too little.
  const auto* gold = _currency->GetCurrencyInfo(CurrencyType::Gold);
  const auto* material = _currency->GetCurrencyInfo(level->itemType);
  // Only the next level's cost is checked, and both currencies must cover it. Against a cost of
  // 200 gold and 3 material, holding 200 and 3 passes while 500 and 2 does not.
  if (gold == nullptr || material == nullptr || gold->value < BigInteger(level->gold) ||
      material->value < BigInteger(level->itemCount)) {
    MessagePopup::ShowMessage(Localization::Get("equip_013"));
    return;
  }
  if (!BeginRequest()) return;
  Engine::Ref<ItemPopup> self(this);
  Network::NetworkManager::RequestLevelUpItemAll(row->type, identifier, [self, identifier](bool success) {
    if (auto* screen = self.Get())
      screen->OnLevelUpAnswer(success, identifier, false);
    else
      Loading::Hide();
  });
}

void ItemPopup::OnLevelUpAnswer(bool success, const std::string& identifier, bool single) {
  if (success) {
    if (single) PlaySfx(LEVEL_UP_SOUND);
    // The row comes first, since the steps after it read the new level from it. Once a piece went
    // from 4 to 5, UpdateItemDetailInfo puts the cost of level 6 into the record.
    UpdateItemInfo(FindRow(identifier));
    UpdateEquipSlots();
    UpdateItemDetailInfo(identifier);
    UpdateStatInfo();
    UpdateScrollInfos();
    ShowItems(true);
    // Needs the record rewritten above; the popup reads the same object, so no new Show is
    // required.
    if (auto* popup = _itemLevelUpPopup.Get()) popup->UpdateInfo();
    if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::None);
    if (_manager != nullptr) _manager->LevelUpItem();
  }
  // Reached on failure too, so the screen accepts requests again.
  EndRequest();
}

void ItemPopup::OnLevelDown(const ItemInfo& info) {
  // Item data and currency are handed over on loading, before the popup is first shown.
  if (!_levelDownPopup) {
    _levelDownPopup = Manager::Instance()->LoadUI<ItemLevelDownPopup>(LEVEL_DOWN_POPUP_PATH_NAME, 2);
    if (auto* popup = _levelDownPopup.Get()) {
      popup->Initialize(_item, _currency);
      popup->SetManager(this);
    }
  }
  if (auto* popup = _levelDownPopup.Get()) popup->Show(info, nullptr);
}

void ItemPopup::CompleteLevelDown(ItemType type, const std::string& identifier,
                                  const std::vector<Data::Reward>& rewards) {
  // The detail record is not rewritten here, so an open level-up popup would go on showing the
  // level from before.
  if (auto* popup = _itemLevelUpPopup.Get(); popup != nullptr && popup->IsShow()) popup->Hide();
  auto listed = std::find_if(_itemInfos.begin(), _itemInfos.end(),
                             [&](const ItemInfo& r) { return r.identifier == identifier; });
  if (listed != _itemInfos.end()) {
    UpdateItemInfo(&*listed);
    ShowItems(false);
  } else {
    // Not in the list means the piece is worn. One piece is worn per type, so the type is enough
    // to find its row and slot.
    for (auto& row : _equipItemInfos)
      if (row.type == type) {
        UpdateItemInfo(&row);
        if (auto* slot = GetEquipSlot(type)) slot->Set(row);
      }
  }
  UpdateScrollInfos();
  if (_manager != nullptr) _manager->LevelDownItem(rewards);
}

void ItemPopup::OnClickCompose() {
  if (!_itemComposePopup) {
    auto* compose = Manager::Instance()->LoadUI<ItemComposePopup>(ITEM_COMPOSE_POPUP_PATH_NAME, 2);
    if (compose != nullptr) {
      compose->Initialize(_item, _currency, _notifyManager);
      compose->SetManager(this);
    }
    _itemComposePopup = compose;
  }
  if (auto* popup = _itemComposePopup.Get()) popup->Show();
}

void ItemPopup::CompleteCompose(const std::string& /*identifier*/, const std::vector<Data::Reward>& rewards) {
  CompleteCompose(rewards);
}

void ItemPopup::CompleteCompose(const std::vector<Data::Reward>& rewards) {
  // Comes first because the weapon test below reads the worn rows rebuilt here.
  UpdateItemInfos();
  UpdateMaterialInfos();
  // UpdateItemInfos only fills slots, so this pass is what empties one whose piece is no longer
  // worn.
  UpdateEquipSlots();
  if (_manager == nullptr) return;
  const bool weapon = std::any_of(_equipItemInfos.begin(), _equipItemInfos.end(),
                                  [](const ItemInfo& r) { return r.type == ItemType::Weapon; });
  // If no weapon is worn after composing, the manager is told, whether or not there are rewards to
  // report.
  if (!weapon) _manager->UnequipItem(ItemType::Weapon);
  if (!rewards.empty()) _manager->CompleteCompose(rewards);
}

}  // namespace Ostrelvane::UI
