#include "tables/Enemies.h"

#include "tables/BattleReward.h"
#include "tables/DeathEffect.h"
#include "tables/EnemyProjectile.h"
#include "tables/EnemySkillInfo.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckDropRates(TableDb::CheckReport& report) {
  using N = Enemies::Names;
  Enemies::ForEachEntity([&](Enemies& e) {
    const std::pair<int32_t, std::string_view> rates[] = {{e.drop_item_1_rate(), N::drop_item_1_rate},
                                                          {e.drop_item_2_rate(), N::drop_item_2_rate},
                                                          {e.drop_item_3_rate(), N::drop_item_3_rate},
                                                          {e.drop_item_4_rate(), N::drop_item_4_rate},
                                                          {e.drop_item_5_rate(), N::drop_item_5_rate}};
    for (const auto& [rate, column] : rates) {
      if (rate < 0 || rate > 100) report.Error(e, column, fmt::format("a chance of {} percent", rate));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = Enemies::Names;
  rules.AddKey({N::idx});
  rules.AddReference(N::skill_idxes, EnemySkillInfo::TableName, EnemySkillInfo::Names::idx);
  rules.AddReference(N::death_effect, DeathEffect::TableName, DeathEffect::Names::idx, TableDb::NoRow::Zero);
  rules.AddReference(N::projectile, EnemyProjectile::TableName, EnemyProjectile::Names::idx, TableDb::NoRow::AtMostZero);
  for (std::string_view group : {N::drop_item_group_1, N::drop_item_group_2, N::drop_item_group_3, N::drop_item_group_4,
                                 N::drop_item_group_5}) {
    rules.AddReference(group, BattleReward::TableName, BattleReward::Names::reward_group, TableDb::NoRow::AtMostZero);
  }
  rules.AddCheck(&CheckDropRates);
}

}  // namespace

TABLEDB_REGISTER(Enemies, &Rules);

}  // namespace Ostrelvane::BGData
