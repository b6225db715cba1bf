/*
 * Defines the debuff kinds and pairs each value with its text for the enum name helpers.
 */
#pragma once
#include <cstdint>

#include "core/base/EnumExtension.h"

// Kind of a debuff; stored in the tables as its integer value.
enum class DebuffType : int32_t {
  // Renumbering a kind would change the meaning of table data already stored.
  None = 0,
  Slow = 1,
  Stunned = 2,
  Freezing = 3,
  Poisoning = 4,
  Burn = 5,
  Bleeding = 6,
  Knockback = 7,
};

template <>
struct Ostrelvane::EnumNames<DebuffType> {
  // Kept by hand: a kind added above needs its own entry here.
  static constexpr EnumName<DebuffType> ENTRIES[] = {
      {DebuffType::None, "None"},           {DebuffType::Slow, "Slow"},
      {DebuffType::Stunned, "Stunned"},     {DebuffType::Freezing, "Freezing"},
      {DebuffType::Poisoning, "Poisoning"}, {DebuffType::Burn, "Burn"},
      {DebuffType::Bleeding, "Bleeding"},   {DebuffType::Knockback, "Knockback"},
  };
};
