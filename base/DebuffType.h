#pragma once
#include <cstdint>

#include "base/EnumExtension.h"

#include "platform/tabledb/Enum.h"

// Kind of a debuff; stored in the tables as its integer value. Defined once here: the debuff
// tables (tables/BattleEnums.h) and the battle's DebuffContext share it.
// clang-format off
#define DEBUFF_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(Slow, 1) \
  M(Stunned, 2) \
  M(Freezing, 3) \
  M(Poisoning, 4) \
  M(Burn, 5) \
  M(Bleeding, 6) \
  M(Knockback, 7)
// clang-format on
TABLEDB_ENUM(DebuffType, DEBUFF_TYPE_MEMBERS)

template <>
struct Ostrelvane::EnumNames<DebuffType> {
  static constexpr EnumName<DebuffType> ENTRIES[] = {
      {DebuffType::None, "None"},           {DebuffType::Slow, "Slow"},
      {DebuffType::Stunned, "Stunned"},     {DebuffType::Freezing, "Freezing"},
      {DebuffType::Poisoning, "Poisoning"}, {DebuffType::Burn, "Burn"},
      {DebuffType::Bleeding, "Bleeding"},   {DebuffType::Knockback, "Knockback"},
  };
};
