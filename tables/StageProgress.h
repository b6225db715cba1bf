#pragma once
#include <algorithm>

#include "tables/StageInfo.h"

namespace Ostrelvane::BGData::Checks {

// The highest stage progress (`bestChapter`) a player can reach: winning the last stage raises
// it one past that stage. The challenge and gold mine chapters are sized by it.
inline int32_t HighestStageProgress() {
  int32_t last = 0;
  StageInfo::ForEachEntity([&](StageInfo& stage) { last = std::max(last, stage.chapter()); });
  return last + 1;
}

}  // namespace Ostrelvane::BGData::Checks
