/*
 * Fills and wires the compose screen's widgets: the filter, list entries, material positions, stat
 * rows and the info panel. Data flows down as ItemInfo records, which the slots and the panel
 * copy. Clicks flow up: a slot inside the panel calls the panel, which passes the click on to its
 * own manager. The panel needs Initialize before its slots' clicks reach it, and Set before
 * materials are added, because Set fixes how many it takes. The badge handler at the end stands
 * apart and reads the player's data through the network manager.
 */
#include "ui/screens/ComposeWidgets.h"

#include <algorithm>

#include "core/Localization.h"
#include "data/Item.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/LocalizedText.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using ItemComposeData::ItemInfo;
using ItemViews::SetActive;
using ItemViews::SetSprite;
using ItemViews::SetText;

void ItemComposeFilter::Awake() {
  if (auto* b = _close.Get())
    b->OnClick().Subscribe([this] {
      if (_manager != nullptr) _manager->OnCloseFilter();
    });
  // A toggle's place in the list is cast straight to FilterType, so the two orders must match:
  // place 3 reports Amulet.
  for (size_t i = 0; i < _toggles.size(); ++i)
    if (auto* t = _toggles[i].Get())
      t->OnValueChanged().Subscribe([this, i](bool on) {
        // A toggle going off is not reported, so a switch between filters gives the manager just
        // the new one.
        if (on && _manager != nullptr) _manager->OnClickFilter(static_cast<FilterType>(i));
      });
}

void ItemComposeFilter::Toggle(FilterType type) {
  for (size_t i = 0; i < _toggles.size(); ++i)
    if (auto* t = _toggles[i].Get()) t->SetIsOn(static_cast<int32_t>(i) == static_cast<int32_t>(type), false);
}

void ItemComposeSlot::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

void ItemComposeSlot::Set(const ItemInfo& data) {
  _data = data;
  _hasData = true;
  const bool piece = data.IsItem();
  const bool counted = data.count > BigInteger::Zero;
  // An empty sprite name is not looked up; the icon is hidden further down instead.
  if (!data.gradeIcon.empty()) SetSprite(_gradeIcon, data.gradeIcon);
  SetSprite(_itemTypeIcon, data.itemTypeIcon);
  SetSprite(_slot, data.slot);
  SetSprite(_icon, data.icon);
  SetSprite(_gradeCountSlot, data.gradeCountSlot);
  SetSprite(_materialIcon, data.icon);
  SetText(_level, "Lv." + std::to_string(data.level));
  if (data.gradeCount > 0) SetText(_gradeCount, std::to_string(data.gradeCount));
  if (counted) SetText(_count, "x " + data.count.ToDisplay(false));
  SetActive(_level, data.level > 0);
  SetActive(_count, counted);
  SetActive(_equipText, data.equiped);
  SetActive(_gradeCount, data.gradeCount > 0);
  SetActive(_gradeCountSlot, data.gradeCount > 0);
  SetActive(_gradeIcon, !data.gradeIcon.empty());
  // Pieces and currencies draw the same icon name through different images, and just one of the
  // two is on.
  SetActive(_icon, piece);
  SetActive(_materialIcon, !piece);
  // A piece's dot is left as it stands, so this method does not light it.
  if (!piece) SetActive(_redDot, false);
  UpdateInfo();
}

// Repaints just the lock and check marks, so a changed select or locked flag shows without a full
// Set.
void ItemComposeSlot::UpdateInfo() {
  if (!_hasData) return;
  const bool marked = _data.locked || _data.select;
  // The grade frame over the lock shows for a chosen piece too, so it takes the frame then as well.
  if (marked) SetSprite(_lockGradeIcon, _data.gradeIcon);
  SetActive(_checkIcon, _data.select);
  SetActive(_lockCountSlot, marked && _data.gradeCount > 0);
  SetActive(_lockGradeIcon, marked && _data.IsItem());
  SetActive(_lockIcon, _data.locked);
  SetActive(_lockSlot, marked);
  SetActive(_lock, marked);
}

void ItemComposeSlot::OnClick() {
  // A locked entry swallows the click, so the manager hears nothing of it.
  if (!_hasData || _data.locked) return;
  if (_manager != nullptr) _manager->OnClickComposeSlot(_data.identifier, _data.idx);
  // The manager can change this entry's flags through data() during the call, so the marks are
  // painted again.
  UpdateInfo();
}

// Belt takes picture 5 and Glove 4, the reverse of their FilterType numbers, so the name cannot be
// built from the number.
std::string ItemComposeMaterialSlot::CategoryIcon(ItemType type) {
  switch (type) {
    case ItemType::Weapon:
      return "equip_category_1";
    case ItemType::Armor:
      return "equip_category_2";
    case ItemType::Amulet:
      return "equip_category_3";
    case ItemType::Belt:
      return "equip_category_5";
    case ItemType::Glove:
      return "equip_category_4";
    case ItemType::Boots:
      return "equip_category_6";
    default:
      return {};
  }
}

void ItemComposeMaterialSlot::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

// Paints what the position asks for, but neither hides the filled look nor drops held data;
// ItemComposeInfoPanel::Set calls Clear first for that.
void ItemComposeMaterialSlot::SetEmpty(ItemType type, int32_t gradeCount, bool isAllComposeType,
                                       const std::string& gradeIcon, const std::string& itemTypeIcon,
                                       const std::string& icon, const std::string& slot,
                                       const std::string& gradeSlotCount) {
  SetSprite(_emptyGradeIcon, gradeIcon);
  SetSprite(_emptyItemTypeIcon, itemTypeIcon);
  SetSprite(_emptySlot, slot);
  // With isAllComposeType the picture of the type's category replaces the icon passed in.
  SetSprite(_emptyIcon, isAllComposeType ? CategoryIcon(type) : icon);
  SetSprite(_emptyGradeCountSlot, gradeSlotCount);
  if (gradeCount > 0) SetText(_emptyGradeCount, std::to_string(gradeCount));
  SetActive(_emptyGradeCount, gradeCount > 0);
  SetActive(_emptyGradeCountSlot, gradeCount > 0);
  SetActive(_emptyGradeCountSlotGray, gradeCount > 0);
  SetActive(_empty, true);
}

// Switches to the filled look. A piece shows its level and grade icon, a currency its count.
void ItemComposeMaterialSlot::Set(const ItemInfo& data) {
  _data = data;
  const bool piece = data.IsItem();
  SetSprite(_gradeIcon, data.gradeIcon);
  SetSprite(_itemTypeIcon, data.itemTypeIcon);
  SetSprite(_slot, data.slot);
  SetSprite(_icon, data.icon);
  SetSprite(_gradeCountSlot, data.gradeCountSlot);
  SetText(_level, "Lv." + std::to_string(data.level));
  if (data.gradeCount > 0) SetText(_gradeCount, std::to_string(data.gradeCount));
  if (!piece) SetText(_count, "x " + data.count.ToDisplay(false));
  SetActive(_gradeCount, data.gradeCount > 0);
  SetActive(_gradeCountSlot, data.gradeCount > 0);
  SetActive(_gradeIcon, piece);
  SetActive(_level, piece);
  SetActive(_count, !piece);
  SetActive(_equip, true);
  SetActive(_empty, false);
}

void ItemComposeMaterialSlot::Clear() {
  _data.reset();
  SetActive(_equip, false);
  SetActive(_empty, true);
}

void ItemComposeMaterialSlot::OnClick() {
  if (!_data) return;
  // The copy is needed: the panel's OnClick reaches back through RemoveMaterialItem to Clear,
  // which destroys _data while the identifier passed by reference is still in use.
  const ItemInfo data = *_data;
  if (_manager != nullptr) _manager->OnClick(data.identifier, data.idx);
  Clear();
}

void ItemComposeStat::Set(const std::string& title, int32_t curValue, int32_t nextValue) {
  SetText(_title, title);
  SetText(_curValue, std::to_string(curValue));
  SetText(_nextValue, std::to_string(nextValue));
}

// Makes the panel the manager of its slots; a click on a slot without a manager goes nowhere.
void ItemComposeInfoPanel::Initialize() {
  for (auto* slot : {_resultSlot.Get(), _sourceSlot.Get()})
    if (slot != nullptr) slot->SetManager(this);
  if (auto* one = _materialSlot.Get()) one->SetManager(this);
  for (auto& slot : _materialSlots)
    if (auto* s = slot.Get()) s->SetManager(this);
}

namespace {
constexpr float INFO_HEIGHT = 370;  // what the panel's rows take, slots to materials
}  // namespace

// A short screen leaves the panel less height than its rows take (the materials ran into the
// stats): it is laid out at the height its rows take and scaled down to the one it has, as wide.
void ItemComposeInfoPanel::LateUpdate() {
  auto* rect = GetGameObject().GetComponent<Gui::RectTransform>();
  Engine::Transform* up = GetTransform().Parent();
  auto* parent = up != nullptr ? up->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  if (rect == nullptr || parent == nullptr || parent->Size().y <= 0) return;
  // Read once, before the first SetSizeDelta below; reading it later would feed the fitted size
  // back into the calculation.
  if (!_templateSize) _templateSize = rect->SizeDelta();
  // The size delta counts as an offset from the parent's height: a parent of 400 and an offset of
  // -100 leave 300.
  const float height = parent->Size().y + _templateSize->y;
  if (height <= 0) return;
  const float scale = std::min(1.0f, height / INFO_HEIGHT);
  // With 300 to fill, the scale is 300 / 370, about 0.81, and the offset becomes 370 - 400 = -30:
  // laid out 370 high, drawn 300 high. The width is divided by the scale so that it draws at the
  // template's width. From 370 up the scale is 1 and the template's own size comes back.
  const Engine::Vector2 size{_templateSize->x / scale, height / scale - parent->Size().y};
  if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
  GetTransform().SetLocalScale({scale, scale, 1});
}

// Maps an index in _positions to its widget. A need of one has a widget of its own; other counts
// use the list. An index out of range gives null, which callers check.
ItemComposeMaterialSlot* ItemComposeInfoPanel::SlotAt(size_t position) const {
  if (_need == 1) return position == 0 ? _materialSlot.Get() : nullptr;
  return position < _materialSlots.size() ? _materialSlots[position].Get() : nullptr;
}

void ItemComposeInfoPanel::Set(const ItemInfo& sourceInfo, const ItemInfo& resultInfo,
                               const std::string& materialSlot, int32_t materialGradeCount) {
  _source = sourceInfo;
  _result = resultInfo;
  // Set before the materials are touched, as it picks which widgets are emptied here and which
  // ones SlotAt finds later.
  _need = sourceInfo.needComposeCount;
  _positions.clear();
  if (auto* s = _sourceSlot.Get()) s->Set(sourceInfo);
  if (auto* r = _resultSlot.Get()) r->Set(resultInfo);
  auto empty = [&](ItemComposeMaterialSlot* slot) {
    if (slot == nullptr) return;
    slot->Clear();
    slot->SetEmpty(sourceInfo.type, materialGradeCount, sourceInfo.isAllComposeType, sourceInfo.gradeIcon,
                   sourceInfo.itemTypeIcon, sourceInfo.icon, materialSlot, sourceInfo.gradeCountSlot);
  };
  if (_need == 1) {
    empty(_materialSlot.Get());
  } else {
    for (auto& slot : _materialSlots) empty(slot.Get());
  }
  SetDesc(sourceInfo.name, sourceInfo.maxLevel, resultInfo.maxLevel, resultInfo.abilityName,
          sourceInfo.abilityValue, resultInfo.abilityValue, resultInfo.optionDesc);
  SetText(_needMaterialText, FormatText("{0}: {1}x {2} {3}", Localization::Get("equip_029"), _need,
                                        sourceInfo.composeGrade, sourceInfo.composeItemName));
  // The layouts for one and two materials are separate objects, and just the one that matches the
  // need is on.
  SetActive(_materialSlotOne, _need == 1);
  SetActive(_materialSlotTwo, _need == 2);
  SetActive(_sourceSlot, true);
  SetActive(_resultSlot, true);
  SetActive(_needMaterialDesc, true);
}

void ItemComposeInfoPanel::SetDesc(const std::string& name, int32_t levelValue, int32_t levelNextValue,
                                   const std::string& abilityName, float abilityValue, float abilityNextValue,
                                   const std::string& opionDesc) {
  SetText(_name, Localization::Get(name));
  if (auto* level = _levelStat.Get()) level->Set(Localization::Get("equip_014"), levelValue, levelNextValue);
  // Ability values lose their fraction on display: 12.9 shows as 12.
  if (auto* stat = _stat.Get())
    stat->Set(Localization::Get(abilityName), static_cast<int32_t>(abilityValue),
              static_cast<int32_t>(abilityNextValue));
  if (!opionDesc.empty()) SetText(_option, opionDesc);
  SetActive(_emptyObject, false);
  SetActive(_descObject, true);
  SetActive(_option, !opionDesc.empty());
}

// With a need of 2 and positions [empty, B], a new C goes to place 0. With [A, B] it is ignored
// without a signal, so positions() is the way to see whether it was taken.
void ItemComposeInfoPanel::AddMaterialItem(const ItemInfo& materialInfo) {
  // The first emptied position is refilled before a new one is taken.
  size_t position = _positions.size();
  for (size_t i = 0; i < _positions.size(); ++i)
    if (!_positions[i]) {
      position = i;
      break;
    }
  if (position == _positions.size()) {
    if (static_cast<int32_t>(_positions.size()) >= std::max(_need, 1)) return;
    _positions.emplace_back();
  }
  _positions[position] = materialInfo;
  if (auto* slot = SlotAt(position)) slot->Set(materialInfo);
}

// Empties the first match and stops. Currencies have no identifier, so an empty one means a match
// by idx among currencies; otherwise the identifier alone decides.
void ItemComposeInfoPanel::RemoveMaterialItem(const std::string& identifier, int32_t idx) {
  for (size_t i = 0; i < _positions.size(); ++i) {
    auto& held = _positions[i];
    if (!held) continue;
    const bool match =
        identifier.empty() ? !held->IsItem() && held->idx == idx : held->identifier == identifier;
    if (!match) continue;
    // The place is emptied but not erased, so later materials keep their index and their widget.
    held.reset();
    if (auto* slot = SlotAt(i)) slot->Clear();
    return;
  }
}

// Returns to the state with no source chosen. The single widget and the list are both cleared,
// whichever the last need used.
void ItemComposeInfoPanel::Clear() {
  _source.reset();
  _result.reset();
  _positions.clear();
  if (auto* one = _materialSlot.Get()) one->Clear();
  for (auto& slot : _materialSlots)
    if (auto* s = slot.Get()) s->Clear();
  SetActive(_sourceSlot, false);
  SetActive(_resultSlot, false);
  SetActive(_materialSlotOne, false);
  SetActive(_materialSlotTwo, false);
  SetActive(_needMaterialDesc, false);
  SetActive(_emptyObject, true);
  SetActive(_descObject, false);
}

// Called by a material position. The place is released before the manager is told, so a manager
// that reads positions() finds it already empty.
void ItemComposeInfoPanel::OnClick(const std::string& identifier, int32_t idx) {
  RemoveMaterialItem(identifier, idx);
  if (_manager != nullptr) _manager->OnClickComposeMaterialSlot(identifier, idx);
}

// The source and result slots both land here. A click is the result's when idx and identifier both
// match it; otherwise it goes out like a material's, which covers the source.
void ItemComposeInfoPanel::OnClickComposeSlot(const std::string& identifier, int32_t idx) {
  if (_manager == nullptr) return;
  if (_result && idx == _result->idx && identifier == _result->identifier)
    _manager->OnClickComposeResultSlot(_result->type, _result->idx);
  else
    _manager->OnClickComposeMaterialSlot(identifier, idx);
}

void NotifyItemComposeSlot::Set(const std::string& identifier) {
  _identifier = identifier;
}

// Works out the dot anew whichever notification came. If the network manager, the owned piece or
// its table entry is not found, it returns early and the dot stays as it was.
void NotifyItemComposeSlot::Notify(NotifyType) {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  if (network == nullptr) return;
  const auto& item = network->data().item();
  const auto* owned = item.GetOwnedItem(_identifier);
  const auto* info = owned != nullptr ? item.GetItemInfo(owned->type, owned->idx) : nullptr;
  if (info == nullptr) return;
  const auto& rule = info->compose;
  NotifyHandler::Set(RedDotType::Normal);
  Show(item.EnableCompose(owned->type, rule.grade, rule.materialIdx, rule.needCount, owned->identifier,
                          Data::Item::IsAllComposeType(rule.cateory)));
}

}  // namespace Ostrelvane::UI
