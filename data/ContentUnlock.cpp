/*
 * Decides which lobby menus are open by testing table rules against player progress. The static
 * rule check does the comparing for both the live question and the one asked with a given
 * Progress, so the two follow the same conditions. UpdateUnlock stores the answers in the flags,
 * which the checks themselves do not read.
 */
#include "data/ContentUnlock.h"

#include <optional>

#include "data/Item.h"
#include "data/Stage.h"
#include "data/User.h"
#include "tables/ConstraintsUnlock.h"

namespace Ostrelvane::Data {

void ContentUnlock::Initialize(const Stage& stage, const User& user, const Item& item) {
  _stage = &stage;
  _user = &user;
  _item = &item;
  BGData::ConstraintsUnlock::ForEachEntity([&](BGData::ConstraintsUnlock& row) {
    _unlockInfos.push_back({row.type(), row.unlock_condition_type(), row.unlock_value_1(),
                            row.unlock_value_2(), row.name(), row.desc(), row.icon(), row.tutorial(), false});
  });
}

ContentUnlock::UnlockInfo* ContentUnlock::GetUnlockInfo(MenuType type) noexcept {
  // Rows are kept in table order, so the first row of a menu wins.
  for (UnlockInfo& info : _unlockInfos) {
    if (info.type == type) return &info;
  }
  return nullptr;
}

bool ContentUnlock::IsUnlock(MenuType menuType) const noexcept {
  // The cast only reaches the non-const lookup; the rule is read and not changed.
  const UnlockInfo* rule = const_cast<ContentUnlock*>(this)->GetUnlockInfo(menuType);
  // Initialize sets the three pointers together, so testing _stage covers the other two.
  if (rule == nullptr || _stage == nullptr) return false;
  return IsUnlock(
      *rule, {_stage->bestChapter(), _user->bestPlayTime(), _user->level(), !_item->ownedItems().empty()});
}

bool ContentUnlock::IsUnlock(const UnlockInfo& rule, const Progress& progress) noexcept {
  switch (rule.conditionType) {
    case UnlockConditionType::stage: {
      const int32_t best = progress.bestChapter;
      if (best > rule.unlockValue01) return true;
      // With values 5 and 300, chapter 6 opens the menu at any time, chapter 5 needs a best play
      // time of 300, and chapter 4 stays closed. A second value below 1 drops the time condition.
      return best == rule.unlockValue01 &&
             (rule.unlockValue02 < 1 || progress.bestPlayTime >= rule.unlockValue02);
    }
    case UnlockConditionType::level:
      return progress.level >= rule.unlockValue01;
    case UnlockConditionType::reward_item:
      return progress.ownsItem;
    default:
      return false;
  }
}

bool ContentUnlock::IsUnlock(MenuType menuType, const Progress& progress) {
  std::optional<UnlockInfo> rule;
  BGData::ConstraintsUnlock::ForEachEntity([&](BGData::ConstraintsUnlock& row) {
    // Once a rule is held, later rows are skipped, matching the first-row choice of GetUnlockInfo.
    // The texts stay empty because the check does not use them.
    if (rule || row.type() != menuType) return;
    rule = UnlockInfo{row.type(),
                      row.unlock_condition_type(),
                      row.unlock_value_1(),
                      row.unlock_value_2(),
                      {},
                      {},
                      {},
                      row.tutorial(),
                      false};
  });
  return rule && IsUnlock(*rule, progress);
}

void ContentUnlock::UpdateUnlock() noexcept {
  // This overwrites flags set earlier through SetUnlock.
  for (UnlockInfo& info : _unlockInfos) info.unlocked = IsUnlock(info.type);
}

void ContentUnlock::SetUnlock(MenuType type, bool unlock) noexcept {
  if (UnlockInfo* info = GetUnlockInfo(type)) info->SetUnlock(unlock);
}

}  // namespace Ostrelvane::Data
