/*
 * Turns the enemy tables of three modes into self-contained records and serves them by id from one
 * selected list. Initialize comes first: each row becomes an enemy with its own copies of
 * projectile, death effect and skills, and a skill pulls in its sub-skills recursively.
 * SetCurrentEnemies then points at one mode's list, which GetEnemyInfo searches. The projectile
 * getters share one accessor that handles an enemy without a projectile.
 */
#include "data/Enemy.h"

#include <algorithm>
#include <set>

#include "base/Random.h"
#include "platform/engine/Log.h"
#include "tables/ChallengeEnemies.h"
#include "tables/DeathEffect.h"
#include "tables/Enemies.h"
#include "tables/EnemyProjectile.h"
#include "tables/EnemySkillInfo.h"
#include "tables/GoldMineEnemies.h"

namespace Ostrelvane::Data {
namespace {

constexpr std::string_view LOG = "Data";

// An id of 0 or less and an id without a row both give an empty optional, with no log line. The
// values are copied, so the result does not depend on the row afterwards.
std::optional<Enemy::EnemyProjectile> FindProjectile(int32_t idx) {
  if (idx <= 0) return std::nullopt;
  const BGData::EnemyProjectile* row =
      BGData::EnemyProjectile::FindEntity([&](BGData::EnemyProjectile& r) { return r.idx() == idx; });
  if (row == nullptr) return std::nullopt;
  // The values are matched by position, so their order must follow the field order of
  // EnemyProjectileInfo.
  return Enemy::EnemyProjectile{row->idx(),
                                row->shoot_type(),
                                row->object_name(),
                                row->anim_name(),
                                row->atk_per_count(),
                                row->atk_per_interval(),
                                row->distance_limit(),
                                row->object_size(),
                                row->collision_radius(),
                                row->destroy_defender(),
                                row->use_scale_effect(),
                                row->debuff_dmg_interval(),
                                row->damage_basic_per(),
                                row->summon_group(),
                                row->hit_effect()};
}

BGData::EnemySkillInfo* FindSkillRow(int32_t idx) {
  return BGData::EnemySkillInfo::FindEntity([&](BGData::EnemySkillInfo& r) { return r.idx() == idx; });
}

// Builds the skill records of one build pass; remembers the rows whose chains it has cut, so
// each cyclic row is logged once however many enemies name it.
class SkillBuilder {
 public:
  // Each top-level skill starts with an empty chain, while the set of logged rows lives on across
  // calls.
  EnemySkillInfo Build(const BGData::EnemySkillInfo& row) {
    std::vector<int32_t> chain;
    return Build(row, chain);
  }

 private:
  // The chain holds the ids from the top-level skill down to this row. If 5 leads to 6 and 6 back
  // to 5, building 5 makes the chain 5, 6; at row 6 the sub-skill 5 is found on it, so 6 gets no
  // sub-skill and is the row logged. Without this check the recursion would not end.
  EnemySkillInfo Build(const BGData::EnemySkillInfo& row, std::vector<int32_t>& chain) {
    chain.push_back(row.idx());
    EnemySkillInfo info;
    info.idx = row.idx();
    info.range = row.atk_range();
    info.moveSpeed = row.move_speed();
    info.attackAngle = row.atk_angle();
    info.attackCount = row.atk_count();
    info.attackInterval = row.atk_interval();
    info.lifeTime = row.lifetime();
    info.coolTime = row.cool_time();
    info.hitEffect = row.hit_effect();
    info.skillType = row.skill_type();
    info.useIgnoreRange = row.use_ignore_range();
    info.rotationSpeed = row.rotate_speed();
    info.nextSkillDelay = row.next_skill_delay();
    info.summon = row.summon_group();
    info.projectile = FindProjectile(row.projectile());
    info.boxColliderOffset = row.box_collider_offset();
    info.boxColliderSize = row.box_collider_size();
    info.moveDistance = row.move_distance();
    info.capsuleCollisionSizeY = row.capsule_size_y();
    // These fields have no source in the skill row itself; without a projectile they keep their
    // defaults.
    if (info.projectile) {
      info.objectName = info.projectile->objectName;
      info.shootType = info.projectile->shootType;
      info.attackPerCount = info.projectile->attackPercount;
      info.attackPerInterval = info.projectile->attackPerInterval;
      info.size = info.projectile->size;
    }
    if (row.indicator_type() != SkillIndicatorType::None) {
      info.effectInfo = Skill::BaseSkillInfo::IndicatorInfo{row.indicator_type(), row.indicator_duration(),
                                                            row.indicator_size()};
    }
    if (row.sub_effect() >= 1) {
      if (std::find(chain.begin(), chain.end(), row.sub_effect()) != chain.end()) {
        // The second member of insert's result is true only the first time a row is added, which
        // limits the log to one line per row.
        if (_cut.insert(row.idx()).second) {
          Engine::Log::Error(LOG,
                             "enemy skill {} leads back to skill {} of its own chain; the chain ends here",
                             row.idx(), row.sub_effect());
        }
      } else if (const BGData::EnemySkillInfo* sub = FindSkillRow(row.sub_effect())) {
        // The sub-skill is a fresh copy owned by this record, so two skills naming the same row
        // share nothing. An id without a row leaves the pointer null.
        info.subSkillInfo = std::make_unique<EnemySkillInfo>(Build(*sub, chain));
      }
    }
    // Taking the id off again restores the caller's chain, so it lists only rows still being
    // built.
    chain.pop_back();
    return info;
  }

  std::set<int32_t> _cut;
};

}  // namespace

// Fills the members of an enemy record that only the build writes.
struct EnemyBuilder {
  static void Set(Enemy::EnemyInfo& e, EnemyGrade grade, std::optional<std::vector<EnemySkillInfo>> skills) {
    e._grade = grade;
    e._skillInfos = std::move(skills);
  }
};

namespace {

// One body serves all three tables, so each must offer the same column accessors; a column added
// to only one would not compile here.
template <typename Row>
void AddEnemies(std::vector<Enemy::EnemyInfo>& list, SkillBuilder& skills) {
  Row::ForEachEntity([&](Row& row) {
    // The record is filled in place through this reference, which holds because nothing else is
    // appended to the list until the row is done.
    Enemy::EnemyInfo& e = list.emplace_back();
    e.rewardInfos = {{{row.drop_item_group_1(), row.drop_item_1_rate()},
                      {row.drop_item_group_2(), row.drop_item_2_rate()},
                      {row.drop_item_group_3(), row.drop_item_3_rate()},
                      {row.drop_item_group_4(), row.drop_item_4_rate()},
                      {row.drop_item_group_5(), row.drop_item_5_rate()}}};
    e.idx = row.idx();
    e.animName = row.anim_name();
    e.contactBound = row.contact_bound();
    e.addTarget = row.add_target();
    e.attackType = row.attack_type();
    e.moveType = row.move_type();
    e.moveSpeed = row.move_speed();
    e.changeMoveSpeed = row.move_speed_change();
    e.changeMoveSpeedInterval = row.move_speed_change_interval();
    e.atk = row.atk();
    e.hp = static_cast<float>(row.hp());
    e.size = row.size();
    e.lifetime = row.lifetime();
    e.destroyDelay = row.destroy_delay();
    e.meleeInterval = row.melee_interval();
    e.range = row.range();
    if (row.death_effect() != 0) {
      const int32_t id = row.death_effect();
      if (const BGData::DeathEffect* d =
              BGData::DeathEffect::FindEntity([&](BGData::DeathEffect& r) { return r.idx() == id; })) {
        e.deathEffect = Enemy::DeathEffectInfo{
            d->idx(),    d->effect_type(),  d->move_speed(), d->range(), static_cast<float>(d->lifetime()),
            d->damage(), d->atk_interval(), d->object_name()};
      }
    }
    e.projectile = FindProjectile(row.projectile());
    std::optional<std::vector<EnemySkillInfo>> skillList;
    // A row without skill ids leaves the optional empty, so skillInfos answers null. A row whose
    // ids all lack a skill row gets an empty list instead.
    if (!row.skill_idxes().empty()) {
      skillList.emplace();
      for (int32_t id : row.skill_idxes()) {
        if (const BGData::EnemySkillInfo* skill = FindSkillRow(id))
          skillList->push_back(skills.Build(*skill));
      }
    }
    EnemyBuilder::Set(e, row.grade(), std::move(skillList));
  });
}

}  // namespace

// One builder serves all three passes, so a cyclic skill row shared between modes is still logged
// once. Indexing the map creates a list even for an empty table, hence the removal at the end;
// SetCurrentEnemies relies on a missing entry to keep the earlier selection.
void Enemy::Initialize() {
  SkillBuilder skills;
  AddEnemies<BGData::Enemies>(_enemiesBranch[GameModeType::Stage], skills);
  AddEnemies<BGData::ChallengeEnemies>(_enemiesBranch[GameModeType::Challenge], skills);
  AddEnemies<BGData::GoldMineEnemies>(_enemiesBranch[GameModeType::GoldMine], skills);
  // Only modes with rows have a list.
  std::erase_if(_enemiesBranch, [](const auto& entry) { return entry.second.empty(); });
}

void Enemy::SetCurrentEnemies(GameModeType gameMode) {
  // The pointer refers to a list inside the map, whose entries do not move, so it holds as long as
  // the map keeps that mode.
  if (const auto* list = GetEnemies(gameMode)) _currentEnemies = list;
}

const Enemy::EnemyInfo* Enemy::GetEnemyInfo(int32_t idx) const noexcept {
  if (_currentEnemies == nullptr) return nullptr;
  for (const EnemyInfo& e : *_currentEnemies) {
    if (e.idx == idx) return &e;
  }
  return nullptr;
}

const std::vector<Enemy::EnemyInfo>* Enemy::GetEnemies(GameModeType gameMode) const noexcept {
  auto it = _enemiesBranch.find(gameMode);
  return it != _enemiesBranch.end() ? &it->second : nullptr;
}

// Each slot is rolled on its own, so one kill can give anything from no group to five, and a group
// named by two slots can appear twice. The result cannot overflow, as its capacity is the slot
// count.
Enemy::DropGroups Enemy::EnemyInfo::RollDropGroups() const {
  DropGroups groups;
  for (const RewardInfo& slot : rewardInfos) {
    if (slot.group > 0 && slot.rate > 0 && Util::Random::Probability(static_cast<float>(slot.rate))) {
      groups.PushBack(slot.group);
    }
  }
  return groups;
}

const Enemy::EnemyProjectile* Enemy::EnemyInfo::Projectile() const {
  if (projectile) return &*projectile;
  // The flag belongs to the enemy record, not to the getter: whichever projectile getter comes
  // first logs, and later calls on that record stay silent.
  if (!_reportedNoProjectile) {
    _reportedNoProjectile = true;
    Engine::Log::Error(LOG, "enemy {} has no projectile; its shot reads as none", idx);
  }
  return nullptr;
}

float Enemy::EnemyInfo::GetShootInterval(float defaultShootSpeed) const {
  const EnemyProjectile* p = Projectile();
  // The default stands in only for a missing projectile; an interval of 0 in the table is returned
  // as 0.
  return p != nullptr ? p->attackPerInterval : defaultShootSpeed;
}
std::string Enemy::EnemyInfo::GetProjectileName() const {
  const EnemyProjectile* p = Projectile();
  return p != nullptr ? p->objectName : std::string();
}
std::string Enemy::EnemyInfo::GetProjectileAnimName() const {
  const EnemyProjectile* p = Projectile();
  return p != nullptr ? p->animName : std::string();
}
int32_t Enemy::EnemyInfo::GetProjectileAttackPerCount() const {
  const EnemyProjectile* p = Projectile();
  return p != nullptr ? p->attackPercount : 0;
}
float Enemy::EnemyInfo::GetProjectileAttackPerInterval() const {
  const EnemyProjectile* p = Projectile();
  return p != nullptr ? p->attackPerInterval : 0.0f;
}
float Enemy::EnemyInfo::GetProjectileLimitDistance() const {
  const EnemyProjectile* p = Projectile();
  return p != nullptr ? p->distanceLimit : 0.0f;
}
float Enemy::EnemyInfo::GetProjectileSize() const {
  const EnemyProjectile* p = Projectile();
  return p != nullptr ? p->size : 0.0f;
}
float Enemy::EnemyInfo::GetProjectileCollisionRadius() const {
  const EnemyProjectile* p = Projectile();
  return p != nullptr ? p->collisionRadius : 0.0f;
}

}  // namespace Ostrelvane::Data
