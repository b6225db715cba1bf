/*
 * Reports missions that could not work in play: those of a kind without counted progress, those
 * whose target is met from the start, and those with a reward or medal count out of range. The day
 * groups go through the check shared with the attendance table. The name is checked as a text id
 * along with the tips, because it is the mission's text.
 */
#include "tables/SevenDayMission.h"

#include "tables/EventChecks.h"
#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// The kinds whose progress the game counts; a mission of any other kind stays at 0 for ever.
bool HasProgress(MissionType type) {
  // A MissionType not listed here falls to the default and is reported, so a kind belongs in the
  // list once the game counts it.
  switch (type) {
    case MissionType::M_LOGIN_COUNT:
    case MissionType::M_CHAPTER_CLEAR_COUNT:
    case MissionType::M_CHARACTER_LEVEL:
    case MissionType::M_DNA_UPGRADE_COUNT:
    case MissionType::M_DNA_CORE_UPGRADE_COUNT:
    case MissionType::M_GRADE_ITEM_EQUIP_COUNT:
    case MissionType::M_ITEM_LEVEL_COUNT:
    case MissionType::M_WEAPON_LEVEL_EQUIP_COUNT:
    case MissionType::M_ENEMY_KILL_COUNT:
    case MissionType::M_COLLECT_GOLD:
    case MissionType::M_COLLECT_GEM:
    case MissionType::M_PURCHASE_DRAW_BOX:
      return true;
    default:
      return false;
  }
}

void CheckMissions(TableDb::CheckReport& report) {
  using N = SevenDayMission::Names;
  EventChecks::CheckDays<SevenDayMission>(report, false);
  SevenDayMission::ForEachEntity([&](SevenDayMission& row) {
    if (!HasProgress(row.m_type())) {
      report.Error(row, N::m_type,
                   fmt::format("{} has no progress, so the mission could never be completed",
                               Checks::Describe(row.m_type())));
    }
    // Two kinds count the equipped items that reach m_value_1; the others reach m_value_1 itself.
    const bool counted = row.m_type() == MissionType::M_GRADE_ITEM_EQUIP_COUNT ||
                         row.m_type() == MissionType::M_ITEM_LEVEL_COUNT;
    // M_ITEM_LEVEL_COUNT with values 10 and 3 is tested on the 3, M_COLLECT_GOLD with 500 and 0 on
    // the 500.
    if ((counted ? row.m_value_2() : row.m_value_1()) < 1) {
      report.Error(row, counted ? N::m_value_2 : N::m_value_1,
                   "a target below 1 completes the mission at once");
    }
    if (row.reward_count() < 1)
      report.Error(row, SevenDayMission::Names::reward_count, "a reward grants at least 1");
    // Zero passes: a mission may earn no medals.
    if (row.medal_count() < 0)
      report.Error(row, SevenDayMission::Names::medal_count, "medals cannot be negative");
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = SevenDayMission::Names;
  rules.AddKey({N::idx});
  rules.AddCheck(&CheckMissions);
  rules.AddCheck(&TextIds::Check<SevenDayMission, N::name, N::tip_name, N::tip_desc>);
}

}  // namespace

TABLEDB_REGISTER(SevenDayMission, &Rules);

}  // namespace Ostrelvane::BGData
