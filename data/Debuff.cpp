/*
 * Copies the Debuff table into a list in row order and finds entries by linear scan; Initialize
 * empties the list first, so pointers handed out earlier die with a rebuild.
 */
#include "data/Debuff.h"

#include "tables/Debuff.h"

namespace Ostrelvane::Data {

void Debuff::Initialize() {
  _debuffInfo.clear();
  BGData::Debuff::ForEachEntity([&](BGData::Debuff& row) {
    _debuffInfo.push_back({row.idx(), row.type(), row.chance(), row.amount(), row.percentage(),
                           row.duration(), row.effect_interval()});
  });
}

const Debuff::DebuffInfo* Debuff::GetDebuffInfo(int32_t idx) const noexcept {
  for (const DebuffInfo& info : _debuffInfo) {
    if (info.idx == idx) return &info;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
