/*
 * Copies the StageNeedExp rows once in table order and finds a level by linear scan, so the first
 * row wins should a level repeat.
 */
#include "data/LevelUpInfo.h"

#include <limits>

#include "tables/StageNeedExp.h"

namespace Ostrelvane::Data {

void LevelUpInfo::Initialize() {
  BGData::StageNeedExp::ForEachEntity([&](BGData::StageNeedExp& row) {
    _needExpInfos.push_back({row.level(), row.need_exp()});
  });
}

int32_t LevelUpInfo::GetNeedExp(int32_t level) const noexcept {
  for (const NeedExp& step : _needExpInfos) {
    if (step.level == level) return step.needExp;
  }
  return std::numeric_limits<int32_t>::max();
}

}  // namespace Ostrelvane::Data
