#pragma once
// The content rules that the six equipment tables share, for a table class Row with the columns
// of ItemColumns.h and its kind `Row::ITEM_TYPE`.
#include <set>
#include <utility>

#include "tables/Abilities.h"
#include "tables/BattleReward.h"
#include "tables/EquipmentKinds.h"
#include "tables/ItemColumns.h"
#include "tables/ItemLevel.h"
#include "tables/SkillEquip.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData::Checks {

template <typename Row>
std::set<int32_t> ItemIdxes() {
  std::set<int32_t> idxes;
  Row::ForEachEntity([&](Row& row) { idxes.insert(row.idx()); });
  return idxes;
}

// Options in use name a row of their kind, and a grade marks at most one of them, since the
// option text is found by grade.
template <typename Row>
void CheckItemOptions(TableDb::CheckReport& report, const Row& row, const std::set<int32_t>& abilities,
                      const std::set<int32_t>& skills) {
  std::set<ItemGrade> grades;
  for (const ItemOptionSlot& slot : ItemOptionSlots(row)) {
    if (slot.idx <= 0) continue;
    const bool ability = slot.type == ItemOptionType::Ability;
    if (!(ability ? abilities : skills).contains(slot.idx)) {
      report.Error(row, slot.idxColumn,
                   fmt::format("{} names no {} row by idx", slot.idx,
                               ability ? Abilities::TableName : SkillEquip::TableName));
    }
    if (!grades.insert(slot.grade).second) {
      report.Error(row, slot.idxColumn, fmt::format("a second option of grade {}", Describe(slot.grade)));
    }
  }
}

// Recipes, downgrades and options: what the compose, downgrade and stat code look up.
template <typename Row>
void CheckItemRows(TableDb::CheckReport& report) {
  using N = typename Row::Names;
  const EquipmentKind& kind = *EquipmentKindOf(Row::ITEM_TYPE);
  const std::set<int32_t> idxes = ItemIdxes<Row>();
  std::set<int32_t> composedTo;
  Row::ForEachEntity([&](Row& row) { composedTo.insert(row.next_idx()); });
  std::set<int32_t> abilities;
  Abilities::ForEachEntity([&](Abilities& a) { abilities.insert(a.idx()); });
  std::set<int32_t> skills;
  SkillEquip::ForEachEntity([&](SkillEquip& s) { skills.insert(s.idx()); });

  Row::ForEachEntity([&](Row& row) {
    if (row.idx() == 0) report.Error(row, N::idx, "idx 0 marks an empty item slot");
    if (row.max_level() < 1) {
      report.Error(row, N::max_level, fmt::format("a highest level of {}", row.max_level()));
    }
    if (row.mix_item_category() != kind.composeAll && row.mix_item_category() != kind.compose) {
      report.Error(row, N::mix_item_category,
                   fmt::format("{} is a recipe of another kind than {}", Describe(row.mix_item_category()),
                               Describe(kind.item)));
    }
    if (row.mix()) {
      if (!idxes.contains(row.next_idx())) {
        report.Error(row, N::next_idx,
                     fmt::format("the item composes into {}, which names no row", row.next_idx()));
      }
      if (row.mix_item_category() == kind.compose && !idxes.contains(row.mix_item_idx())) {
        report.Error(row, N::mix_item_idx, fmt::format("the material {} names no row", row.mix_item_idx()));
      }
      // Without materials to take, compose-all would never run out of composes.
      if (row.mix_need_count() < 1) {
        report.Error(row, N::mix_need_count, fmt::format("a compose of {} materials", row.mix_need_count()));
      }
      if (IsComposeAllGrade(row.grade()) && row.idx() < kind.composeAllFloor) {
        report.Error(row, N::idx,
                     fmt::format("compose-all refuses an idx below {}, the first of {}", kind.composeAllFloor,
                                 Describe(kind.item)));
      }
    }
    if (IsSteppedGrade(row.grade()) && !composedTo.contains(row.idx())) {
      report.Error(row, N::idx,
                   fmt::format("no row composes into this {} item, so downgrading it finds nothing",
                               Describe(row.grade())));
    }
    CheckItemOptions(report, row, abilities, skills);
  });
}

// Every level from 2 to the highest has its step in the item's level group.
template <typename Row>
void CheckItemLevels(TableDb::CheckReport& report) {
  std::set<std::pair<int32_t, int32_t>> steps;
  ItemLevel::ForEachEntity([&](ItemLevel& step) { steps.emplace(step.group_idx(), step.level()); });
  Row::ForEachEntity([&](Row& row) {
    for (int32_t level = 2; level <= row.max_level(); ++level) {
      if (!steps.contains({row.level_item_group(), level})) {
        report.Error(row, Row::Names::level_item_group,
                     fmt::format("level group {} has no step to level {} of {}", row.level_item_group(),
                                 level, row.max_level()));
        return;
      }
    }
  });
}

// The battle rewards that grant an item of this kind name one of its rows.
template <typename Row>
void CheckItemRewards(TableDb::CheckReport& report) {
  const EquipmentKind& kind = *EquipmentKindOf(Row::ITEM_TYPE);
  const std::set<int32_t> idxes = ItemIdxes<Row>();
  BattleReward::ForEachEntity([&](BattleReward& reward) {
    if (reward.reward_type() == kind.reward && !idxes.contains(reward.reward_idx())) {
      report.Error(reward, BattleReward::Names::reward_idx,
                   fmt::format("{} names no {} row by idx", reward.reward_idx(), Row::TableName));
    }
  });
}

template <typename Row>
void ItemRules(TableDb::TableRules& rules) {
  rules.AddKey({Row::Names::idx});
  rules.AddReference(Row::Names::aidx, Abilities::TableName, Abilities::Names::idx);
  rules.AddCheck(&CheckItemRows<Row>).AddCheck(&CheckItemLevels<Row>).AddCheck(&CheckItemRewards<Row>);
}

}  // namespace Ostrelvane::BGData::Checks
