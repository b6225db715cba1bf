/*
 * Templates that give an enemy table or a wave table its key, references and row checks.
 * EnemyRules and WaveRules are the entry points: they receive a table's rule set and add the other
 * checks to it as callbacks, which later walk the rows and write to a report. AddDropGroups stands
 * apart: it only gathers group numbers, which the DropItem check uses to find the kinds of drop
 * that need a row.
 */
#pragma once
// Content rules of the enemy and wave tables of every game mode, for any table classes with
// their columns (EnemyColumns.h; the wave columns of StageWaveInfo).
#include <set>

#include "tables/BattleReward.h"
#include "tables/DeathEffect.h"
#include "tables/EnemyProjectile.h"
#include "tables/EnemySkillInfo.h"
#include "tables/StageEnums.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData::Checks {

// The drop groups that the enemies of the table use.
template <typename Enemy>
void AddDropGroups(std::set<int32_t>& groups) {
  Enemy::ForEachEntity([&](Enemy& e) {
    for (int32_t group : {e.drop_item_group_1(), e.drop_item_group_2(), e.drop_item_group_3(),
                          e.drop_item_group_4(), e.drop_item_group_5()}) {
      // A group of 0 or less is an empty slot, as in the references of EnemyRules. The rate is not
      // looked at, so a group with a 0 percent chance still counts. The set is never cleared here,
      // so calls for several tables add up in it.
      if (group > 0) groups.insert(group);
    }
  });
}

template <typename Enemy>
void CheckDropRates(TableDb::CheckReport& report) {
  using N = typename Enemy::Names;
  Enemy::ForEachEntity([&](Enemy& e) {
    // Each rate travels with its column name, so that an error points at the slot that caused it.
    const std::pair<int32_t, std::string_view> rates[] = {{e.drop_item_1_rate(), N::drop_item_1_rate},
                                                          {e.drop_item_2_rate(), N::drop_item_2_rate},
                                                          {e.drop_item_3_rate(), N::drop_item_3_rate},
                                                          {e.drop_item_4_rate(), N::drop_item_4_rate},
                                                          {e.drop_item_5_rate(), N::drop_item_5_rate}};
    for (const auto& [rate, column] : rates) {
      // Both ends are allowed: 0 and 100 pass, -1 and 101 are reported. Slots are judged one by
      // one, so the five together may exceed 100.
      if (rate < 0 || rate > 100) report.Error(e, column, fmt::format("a chance of {} percent", rate));
    }
  });
}

// A ranged enemy shoots its own projectile row or a SKILL_SHOOT skill; with neither it has no shot.
template <typename Enemy>
void CheckRangedShots(TableDb::CheckReport& report) {
  Enemy::ForEachEntity([&](Enemy& e) {
    // The return ends the work for this row only; the walk goes on with the next enemy.
    if (e.attack_type() != AttackType::Range || e.projectile() > 0) return;
    for (int32_t idx : e.skill_idxes()) {
      const EnemySkillInfo* skill =
          EnemySkillInfo::FindEntity([&](EnemySkillInfo& s) { return s.idx() == idx; });
      // One shooting skill is enough, wherever it stands in the list. An idx without a skill row
      // is passed over here, as the reference on `skill_idxes` covers it.
      if (skill != nullptr && skill->skill_type() == AISkillType::SKILL_SHOOT) return;
    }
    report.Error(e, Enemy::Names::projectile, "a Range enemy needs a projectile row or a SKILL_SHOOT skill");
  });
}

// Goes to TABLEDB_REGISTER as a function pointer, as Enemies does. A table that lacks one of the
// columns used here or in the two checks does not compile.
template <typename Enemy>
void EnemyRules(TableDb::TableRules& rules) {
  using N = typename Enemy::Names;
  rules.AddKey({N::idx});
  rules.AddReference(N::skill_idxes, EnemySkillInfo::TableName, EnemySkillInfo::Names::idx);
  // Only 0 means no death effect, so -1 counts as a reference to a row. For `projectile` and the
  // drop groups below, -1 means none as well.
  rules.AddReference(N::death_effect, DeathEffect::TableName, DeathEffect::Names::idx, TableDb::NoRow::Zero);
  rules.AddReference(N::projectile, EnemyProjectile::TableName, EnemyProjectile::Names::idx,
                     TableDb::NoRow::AtMostZero);
  for (std::string_view group : {N::drop_item_group_1, N::drop_item_group_2, N::drop_item_group_3,
                                 N::drop_item_group_4, N::drop_item_group_5}) {
    rules.AddReference(group, BattleReward::TableName, BattleReward::Names::reward_group,
                       TableDb::NoRow::AtMostZero);
  }
  rules.AddCheck(&CheckDropRates<Enemy>).AddCheck(&CheckRangedShots<Enemy>);
}

// A boss wave whose enemy is no boss opens a boss fight that nothing ever closes.
template <typename Wave, typename Enemy>
void CheckBossWaves(TableDb::CheckReport& report) {
  Wave::ForEachEntity([&](Wave& row) {
    if (row.wave_type() != WaveType::Boss && row.wave_type() != WaveType::LastBoss) return;
    Enemy* enemy = Enemy::FindEntity([&](Enemy& e) { return e.idx() == row.enemy_id(); });
    // A missing enemy is left to the reference in WaveRules. Either boss grade suits either boss
    // wave: a MidBoss in a LastBoss wave passes.
    if (enemy != nullptr && enemy->grade() != EnemyGrade::MidBoss && enemy->grade() != EnemyGrade::Boss) {
      report.Error(row, Wave::Names::enemy_id,
                   fmt::format("the {} wave spawns enemy {}, which is {}, not a boss",
                               Describe(row.wave_type()), row.enemy_id(), Describe(enemy->grade())));
    }
  });
}

// A repeating entry steps its spawns by spawn_interval; without a step it would never move on.
template <typename Wave>
void CheckRepeats(TableDb::CheckReport& report) {
  Wave::ForEachEntity([&](Wave& row) {
    const WaveType type = row.wave_type();
    // Point and Side entries are exempt, whatever their times and interval.
    const bool passes = row.spawn_type() == EnemySpawnType::Point || row.spawn_type() == EnemySpawnType::Side;
    // The end must lie after the start: with an interval of 0, an entry from 30 to 30 passes,
    // while one from 30 to 60 is reported.
    const bool repeats = type != WaveType::Boss && type != WaveType::LastBoss && !passes &&
                         row.spawn_end_time() > row.spawn_start_time();
    if (repeats && !(row.spawn_interval() > 0)) {
      report.Error(row, Wave::Names::spawn_interval, "a repeating entry needs a spawn interval above 0");
    }
  });
}

// `Enemy` must be the table whose idx the wave's `enemy_id` names, since both the reference and
// the boss check look the enemy up there.
template <typename Wave, typename Enemy>
void WaveRules(TableDb::TableRules& rules) {
  using N = typename Wave::Names;
  // The key is the pair, so wave 1 may occur in groups 1 and 2, but not twice in group 1.
  rules.AddKey({N::wave_group, N::wave});
  rules.AddReference(N::enemy_id, Enemy::TableName, Enemy::Names::idx);
  rules.AddCheck(&CheckBossWaves<Wave, Enemy>).AddCheck(&CheckRepeats<Wave>);
}

}  // namespace Ostrelvane::BGData::Checks
