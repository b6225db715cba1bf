/*
 * Loads the tutorials uncleared, finds or clears them by index, and finds the first with a given
 * start condition. FirstGameStart falls back to a cached record kept apart from the list, so it
 * always has something to refer to.
 */
#include "data/Tutorial.h"

#include "platform/engine/Log.h"
#include "tables/Tutorial.h"

namespace Ostrelvane::Data {

void Tutorial::Initialize() {
  BGData::Tutorial::ForEachEntity([&](BGData::Tutorial& row) {
    _tutorialInfos.push_back({row.idx(), row.name(), row.type(), row.value_1(), row.value_2(), false});
  });
}

Tutorial::TutorialInfo* Tutorial::GetTutorialInfo(int32_t idx) noexcept {
  for (TutorialInfo& info : _tutorialInfos) {
    if (info.idx == idx) return &info;
  }
  return nullptr;
}

const Tutorial::TutorialInfo* Tutorial::GetTutorialInfo(TutorialStartCondition type) const noexcept {
  for (const TutorialInfo& info : _tutorialInfos) {
    if (info.type == type) return &info;
  }
  return nullptr;
}

const Tutorial::TutorialInfo& Tutorial::FirstGameStart() const {
  if (const TutorialInfo* info = GetTutorialInfo(TutorialStartCondition::FirstGameStart)) return *info;
  // Built at most once per object and kept in a member, so the returned reference stays valid
  // after the call.
  if (!_standIn) {
    Engine::Log::Error("Data", "the Tutorial table has no FirstGameStart row; it counts as cleared");
    TutorialInfo standIn;
    standIn.type = TutorialStartCondition::FirstGameStart;
    standIn.clear = true;
    _standIn = standIn;
  }
  return *_standIn;
}

void Tutorial::Clear(int32_t idx) noexcept {
  // An index that matches no row is ignored.
  if (TutorialInfo* info = GetTutorialInfo(idx)) info->Clear();
}

}  // namespace Ostrelvane::Data
