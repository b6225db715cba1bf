/*
 * Builds one node list from two tables, then indexes it by kind and by unlock level with pointers
 * into that same list. A purchase changes only the node's own flag, so both indexes show it at
 * once. The unlock and price checks read that flag, on the node itself and on its direct
 * prerequisite.
 */
#include "data/Dna.h"

#include "data/Texts.h"
#include "platform/engine/Log.h"
#include "tables/DnaCore.h"
#include "tables/DnaSample.h"

namespace Ostrelvane::Data {
namespace {

template <typename Row>
void AddNodes(const Ability& ability, std::vector<Dna::ItemInfo>& nodes) {
  Row::ForEachEntity([&](Row& row) {
    const Ability::AbilityInfo* granted = ability.GetAbilityInfo(row.ab_idx());
    if (granted == nullptr) {
      // The node is kept with a null ability, so it can still be bought and still open other
      // nodes; GetAbility answers an empty text for it.
      Engine::Log::Error("Data", "{} {} names no ability {}; it grants none", Row::TableName, row.idx(),
                         row.ab_idx());
    }
    nodes.push_back({row.idx(), row.unlock_idx(), row.unlock_level(), row.dna_type(), row.icon(), row.name(),
                     row.desc(), row.currency_type(), row.currency_value(), granted, false});
  });
}

}  // namespace

void Dna::Initialize(const Ability& ability) {
  AddNodes<BGData::DnaSample>(ability, _itemInfos);
  // Both tables must be in before the first pointer is taken, since an append may move the whole
  // list.
  AddNodes<BGData::DnaCore>(ability, _itemInfos);
  // The pointers below stay valid: the list does not change after this.
  for (ItemInfo& node : _itemInfos) {
    _dicItemInfos[node.type].push_back(&node);
    auto group = std::find_if(_levelGroupInfos.begin(), _levelGroupInfos.end(),
                              [&](const auto& g) { return g.first == node.unlockLevel; });
    // Inserting may move the groups, so the iterator is taken anew from insert. Levels met as 1,
    // 2, 1 give two groups, 1 then 2.
    if (group == _levelGroupInfos.end()) group = _levelGroupInfos.insert(group, {node.unlockLevel, {}});
    if (node.type == DnaType::Core) {
      group->second.core = &node;
    } else {
      group->second.samples.push_back(&node);
    }
  }
}

Dna::ItemInfo* Dna::GetItemInfo(int32_t idx) noexcept {
  for (ItemInfo& node : _itemInfos) {
    if (node.idx == idx) return &node;
  }
  return nullptr;
}

const Dna::ItemInfo* Dna::GetItemInfo(int32_t idx) const noexcept {
  return const_cast<Dna*>(this)->GetItemInfo(idx);
}

const Dna::ItemInfo* Dna::GetItemInfoByUnlockIdx(int32_t unlockIdx) const noexcept {
  for (const ItemInfo& node : _itemInfos) {
    if (node.unlockIdx == unlockIdx) return &node;
  }
  return nullptr;
}

const Dna::ItemInfo* Dna::GetItemInfo(int32_t unlockLevel, DnaType type) const noexcept {
  for (const ItemInfo& node : _itemInfos) {
    if (node.unlockLevel == unlockLevel && node.type == type) return &node;
  }
  return nullptr;
}

void Dna::SetBoughtUpTo(DnaType type, int32_t highestIdx) noexcept {
  if (highestIdx <= 0) return;
  for (ItemInfo* node : dicItemInfos(type)) {
    // This only sets marks and never clears one: with a highest idx of 3, nodes 1 to 3 become
    // bought and node 4 keeps its state.
    if (node->idx <= highestIdx) node->LevelUp(true);
  }
}

const std::vector<Dna::ItemInfo*>& Dna::dicItemInfos(DnaType type) const noexcept {
  static const std::vector<ItemInfo*> none;
  auto it = _dicItemInfos.find(type);
  return it != _dicItemInfos.end() ? it->second : none;
}

bool Dna::ItemInfo::IsUnlock(const Dna& dna, int32_t level) const noexcept {
  if (level < unlockLevel) return false;
  if (unlockIdx == 0) return true;
  const ItemInfo* first = dna.GetItemInfo(unlockIdx);
  return first != nullptr && first->levelUp;
}

bool Dna::ItemInfo::EnableLevelUp(const Dna& dna, int32_t level,
                                  const BigInteger& currencyValue) const noexcept {
  // The amount must be of the node's needCurrencyType; the kind is not checked here. An amount
  // equal to the price is enough.
  return !levelUp && IsUnlock(dna, level) && currencyValue >= BigInteger(needCurrencyValue);
}

std::string Dna::ItemInfo::GetAbility() const {
  if (ability == nullptr) return {};
  const std::string n = Texts::Get(ability->name);
  const std::string v = Texts::Number(ability->value);
  // With a "none" desc, a brace in the ability's name means the value is formatted into the name's
  // text.
  if (ability->desc == "none") return ability->name.find('{') != std::string::npos ? Texts::Format(n, v) : n;
  return n + " " + Texts::Format(Texts::Get(ability->desc), v);
}

}  // namespace Ostrelvane::Data
