/*
 * Loads the profile levels in table order and tracks the highest as the maximum, so rows 1, 3, 2
 * still give 3; a level without a row yields null.
 */
#include "data/Profile.h"

#include <algorithm>

#include "tables/ProfileExp.h"

namespace Ostrelvane::Data {

void Profile::Initialize() {
  BGData::ProfileExp::ForEachEntity([&](BGData::ProfileExp& row) {
    _maxLevel = std::max(_maxLevel, row.level());
    _levelInfos.push_back({row.level(), row.need_exp(), row.reward_gem_count(), row.reward_energy_count()});
  });
}

const Profile::LevelInfo* Profile::GetLevelInfo(int32_t level) const noexcept {
  for (const LevelInfo& info : _levelInfos) {
    if (info.level == level) return &info;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
