#include "tables/BattleEffectInfo.h"

#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// The battle shows the soul count under this effect's icon whatever the challenge tiers use.
void CheckSoulEffect(TableDb::CheckReport& report) {
  Checks::RequireRow<BattleEffectInfo>(
      report, [](BattleEffectInfo& row) { return row.type() == BattleEffectType::CHAOS_BLADE_COLLECT_SOUL; },
      "CHAOS_BLADE_COLLECT_SOUL (6) has no row");
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({BattleEffectInfo::Names::type});
  rules.AddCheck(&CheckSoulEffect);
  rules.AddCheck(
      &TextIds::Check<BattleEffectInfo, BattleEffectInfo::Names::name, BattleEffectInfo::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(BattleEffectInfo, &Rules);

}  // namespace Ostrelvane::BGData
