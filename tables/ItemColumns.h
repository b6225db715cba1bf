#pragma once
// The column lists that the six equipment tables share. A column means the same in every table;
// the tables differ in the order in which they declare the option columns.
#include "tables/ItemEnums.h"

// Columns 3 to 19 of the armour-type tables; the weapon table declares them after `weapon_type`.
#define ITEM_BODY_COLUMNS(COLUMN)                      \
  COLUMN(special, Bool)                                \
  COLUMN(grade, Enum<ItemGrade>)                       \
  COLUMN(grade_icon, String)                           \
  COLUMN(icon, String)                                 \
  COLUMN(slot_icon, String)                            \
  COLUMN(name, RowName)                                \
  COLUMN(desc, String)                                 \
  COLUMN(max_level, Int)                               \
  COLUMN(aidx, Int)                                    \
  COLUMN(aidx_level_gain, Int)                         \
  COLUMN(level_item_group, Int)                        \
  COLUMN(mix, Bool)                                    \
  COLUMN(mix_desc, String)                             \
  COLUMN(mix_item_category, Enum<ItemComposeCategory>) \
  COLUMN(mix_item_idx, Int)                            \
  COLUMN(mix_item_grade, Enum<ItemGrade>)              \
  COLUMN(mix_need_count, Int)

#define ITEM_OPTION_TYPE_IDX(COLUMN, n) \
  COLUMN(option_type_##n, Enum<ItemOptionType>) COLUMN(option_idx_##n, Int)

#define ITEM_OPTION_OPENS(COLUMN) \
  COLUMN(option_open_1, Bool)     \
  COLUMN(option_open_2, Bool)     \
  COLUMN(option_open_3, Bool)     \
  COLUMN(option_open_4, Bool)     \
  COLUMN(option_open_5, Bool)

#define ITEM_OPTION_GRADES(COLUMN)        \
  COLUMN(option_grade_1, Enum<ItemGrade>) \
  COLUMN(option_grade_2, Enum<ItemGrade>) \
  COLUMN(option_grade_3, Enum<ItemGrade>) \
  COLUMN(option_grade_4, Enum<ItemGrade>) \
  COLUMN(option_grade_5, Enum<ItemGrade>)

// ItemArmor, ItemBelt, ItemGlove and ItemBoots: the type and idx pairs, then the open flags,
// then the grades.
#define ITEM_OPTIONS_BY_COLUMN(COLUMN) \
  ITEM_OPTION_TYPE_IDX(COLUMN, 1)      \
  ITEM_OPTION_TYPE_IDX(COLUMN, 2)      \
  ITEM_OPTION_TYPE_IDX(COLUMN, 3)      \
  ITEM_OPTION_TYPE_IDX(COLUMN, 4)      \
  ITEM_OPTION_TYPE_IDX(COLUMN, 5)      \
  ITEM_OPTION_OPENS(COLUMN)            \
  ITEM_OPTION_GRADES(COLUMN)

// ItemAmulet: type, idx and open slot by slot, then the grades.
#define ITEM_OPTION_TYPE_IDX_OPEN(COLUMN, n) ITEM_OPTION_TYPE_IDX(COLUMN, n) COLUMN(option_open_##n, Bool)
#define ITEM_OPTIONS_BY_SLOT(COLUMN)   \
  ITEM_OPTION_TYPE_IDX_OPEN(COLUMN, 1) \
  ITEM_OPTION_TYPE_IDX_OPEN(COLUMN, 2) \
  ITEM_OPTION_TYPE_IDX_OPEN(COLUMN, 3) \
  ITEM_OPTION_TYPE_IDX_OPEN(COLUMN, 4) \
  ITEM_OPTION_TYPE_IDX_OPEN(COLUMN, 5) \
  ITEM_OPTION_GRADES(COLUMN)

// ItemWeapon: grade, type, idx and open for slots 1 to 4; type, idx, open and grade for slot 5.
#define ITEM_WEAPON_OPTION(COLUMN, n) \
  COLUMN(option_grade_##n, Enum<ItemGrade>) ITEM_OPTION_TYPE_IDX_OPEN(COLUMN, n)
#define ITEM_OPTIONS_OF_WEAPON(COLUMN) \
  ITEM_WEAPON_OPTION(COLUMN, 1)        \
  ITEM_WEAPON_OPTION(COLUMN, 2)        \
  ITEM_WEAPON_OPTION(COLUMN, 3)        \
  ITEM_WEAPON_OPTION(COLUMN, 4)        \
  ITEM_OPTION_TYPE_IDX_OPEN(COLUMN, 5) \
  COLUMN(option_grade_5, Enum<ItemGrade>)

// The armour-type tables' full lists: key, body, options in the table's order.
#define ITEM_ARMOUR_COLUMNS(COLUMN, OPTIONS) \
  COLUMN(idx, Int)                           \
  COLUMN(next_idx, Int)                      \
  ITEM_BODY_COLUMNS(COLUMN)                  \
  OPTIONS(COLUMN)

#include <array>
#include <cstdint>
#include <string_view>

namespace Ostrelvane::BGData {

// One option slot of an equipment row. It is in use when `idx` is above 0.
struct ItemOptionSlot {
  ItemOptionType type;
  int32_t idx;
  bool open;
  ItemGrade grade;
  std::string_view idxColumn;  // the column of `idx`, for reports
};

// The five option slots of a row of any of the six equipment tables, in slot order.
template <typename Row>
[[nodiscard]] std::array<ItemOptionSlot, 5> ItemOptionSlots(const Row& row) {
  using N = typename Row::Names;
  return {{
      {row.option_type_1(), row.option_idx_1(), row.option_open_1(), row.option_grade_1(), N::option_idx_1},
      {row.option_type_2(), row.option_idx_2(), row.option_open_2(), row.option_grade_2(), N::option_idx_2},
      {row.option_type_3(), row.option_idx_3(), row.option_open_3(), row.option_grade_3(), N::option_idx_3},
      {row.option_type_4(), row.option_idx_4(), row.option_open_4(), row.option_grade_4(), N::option_idx_4},
      {row.option_type_5(), row.option_idx_5(), row.option_open_5(), row.option_grade_5(), N::option_idx_5},
  }};
}

}  // namespace Ostrelvane::BGData
