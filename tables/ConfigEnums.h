#pragma once
#include <cstdint>

#include "platform/tabledb/Enum.h"

// Enumerations of the configuration tables: content unlocks, sounds and tutorials (stored as
// their integers).

// A lockable content. 8 to 19 are not used.
// clang-format off
#define MENU_TYPE_MEMBERS(M) \
  M(none, 0) \
  M(menu_patrol, 1) \
  M(menu_fast_patrol, 2) \
  M(menu_attendance, 3) \
  M(menu_seven_mission, 4) \
  M(menu_need_package, 5) \
  M(menu_monthly_package, 6) \
  M(menu_periodic_shop, 7) \
  M(menu_dna, 20) \
  M(menu_shop, 21) \
  M(menu_item, 22) \
  M(menu_challenge, 23) \
  M(first_reward, 24) \
  M(growth_fund, 25) \
  M(menu_shop_daily, 26) \
  M(popup_revival, 27) \
  M(menu_gold_mine, 28)
// clang-format on
TABLEDB_ENUM(MenuType, MENU_TYPE_MEMBERS)

// clang-format off
#define UNLOCK_CONDITION_TYPE_MEMBERS(M) \
  M(none, 0) \
  M(stage, 1) \
  M(level, 2) \
  M(reward_item, 3) \
  M(update_scheduled, 4)
// clang-format on
TABLEDB_ENUM(UnlockConditionType, UNLOCK_CONDITION_TYPE_MEMBERS)

// The volume channel of a sound; End is the number of channels.
#define SOUND_TYPE_MEMBERS(M) M(Bgm, 0) M(Sfx, 1) M(End, 2)
TABLEDB_ENUM(SoundType, SOUND_TYPE_MEMBERS)

// clang-format off
#define TUTORIAL_START_CONDITION_MEMBERS(M) \
  M(FirstGameStart, 0) \
  M(FirstWarning, 1) \
  M(LevelUp, 2) \
  M(StageClear, 3) \
  M(RewardItem, 4)
// clang-format on
TABLEDB_ENUM(TutorialStartCondition, TUTORIAL_START_CONDITION_MEMBERS)
