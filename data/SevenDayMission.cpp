/*
 * Builds the mission and medal tier lists from two tables, then answers progress questions by
 * polling the bound data objects instead of keeping counters of its own. Initialize has to run
 * before a lookup can find anything, and Bind before progress can rise above 0, since an unbound
 * source reads as 0. Claims are recorded through the pointers that GetMissionInfo and
 * GetMedalReward return. A mission set to Take raises MedalCount, which in turn decides TierState.
 */
#include "data/SevenDayMission.h"

#include <algorithm>
#include <limits>

#include "data/Currency.h"
#include "data/Dna.h"
#include "data/Item.h"
#include "data/Shop.h"
#include "data/Stage.h"
#include "data/User.h"
#include "tables/SevenDayMedalReward.h"
#include "tables/SevenDayMission.h"

namespace Ostrelvane::Data {
namespace {

// This is a range test, so it depends on the enum keeping the equipment kinds side by side from
// REWARD_WEAPON to REWARD_GLOVE.
bool IsEquipment(RewardType type) noexcept {
  return type >= RewardType::REWARD_WEAPON && type <= RewardType::REWARD_GLOVE;
}

// The bought nodes before the first unbought one.
int32_t BoughtPrefix(const std::vector<Dna::ItemInfo*>& nodes) noexcept {
  int32_t n = 0;
  for (const Dna::ItemInfo* node : nodes) {
    // Stops at the first gap: bought, bought, unbought, bought counts as 2.
    if (!node->levelUp) break;
    ++n;
  }
  return n;
}

// The limit is tested before IntValue runs, so a total of 3,000,000,000 comes back as
// 2,147,483,647 and a negative one as 0.
int32_t Clamped(const BigInteger& value) noexcept {
  constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  if (value.IsNegative()) return 0;
  return value >= BigInteger(MAX) ? MAX : value.IntValue();
}

}  // namespace

// Both loops append without clearing, so this is to be called once: a second run would list each
// mission twice and double the rewards of each tier.
void SevenDayMission::Initialize(const Currency& currency, const Item& item) {
  BGData::SevenDayMission::ForEachEntity([&](BGData::SevenDayMission& row) {
    RewardInfo reward{row.reward_type(), row.reward_count(), {}, {}, row.tip_name(), row.tip_desc()};
    if (const Currency::CurrencyInfo* info = currency.GetCurrencyInfo(row.reward_type())) {
      reward.icon = info->icon;
      reward.slot = info->slot;
    }
    SevenDayMissionInfo mission{row.day_group(),  row.idx(),        row.name(),        row.m_type(),
                                row.m_value_1(),  row.m_value_2(),  std::move(reward), row.medal_count(),
                                row.touch_link(), RewardState::None};
    auto day = std::find_if(_missionInfos.begin(), _missionInfos.end(),
                            [&](const auto& d) { return d.first == mission.day; });
    // Growing the vector may invalidate the old iterator, so the one that insert returns takes its
    // place.
    if (day == _missionInfos.end()) day = _missionInfos.insert(day, {mission.day, {}});
    day->second.push_back(std::move(mission));
  });
  BGData::SevenDayMedalReward::ForEachEntity([&](BGData::SevenDayMedalReward& row) {
    RewardInfo reward{row.reward_type(), row.reward_value(), {}, {}, row.tip_name(), row.tip_desc()};
    // Rows with the same medal group merge into one tier. The first row creates it and settles
    // isBox; later rows only add their reward.
    if (SevenDayMedalRewardInfo* tier = GetMedalReward(row.medal_group())) {
      tier->rewards.push_back(std::move(reward));
      return;
    }
    if (IsEquipment(row.reward_type())) {
      if (const auto* info =
              item.GetItemInfo(Item::GetRewardTypeToItemType(row.reward_type()), row.reward_value())) {
        reward.icon = info->icon;
        reward.slot = info->slot;
      }
    }
    _medalRewardInfos.push_back(
        {row.medal_group(), !IsEquipment(row.reward_type()), {std::move(reward)}, RewardState::None});
  });
}

SevenDayMission::SevenDayMissionInfo* SevenDayMission::GetMissionInfo(int32_t idx) noexcept {
  for (auto& [day, missions] : _missionInfos) {
    for (SevenDayMissionInfo& mission : missions) {
      if (mission.idx == idx) return &mission;
    }
  }
  return nullptr;
}

SevenDayMission::SevenDayMedalRewardInfo* SevenDayMission::GetMedalReward(int32_t medalGroup) noexcept {
  for (SevenDayMedalRewardInfo& tier : _medalRewardInfos) {
    if (tier.medalGroup == medalGroup) return &tier;
  }
  return nullptr;
}

int32_t SevenDayMission::GetMissionInfo(MissionType type) const noexcept {
  const Sources& s = _sources;
  auto total = [&](CurrencyType t) {
    const Currency::CurrencyInfo* info = s.currency != nullptr ? s.currency->GetCurrencyInfo(t) : nullptr;
    return info != nullptr ? Clamped(info->value) : 0;
  };
  switch (type) {
    case MissionType::M_LOGIN_COUNT:
      return s.user != nullptr ? s.user->loginCount() : 0;
    case MissionType::M_CHAPTER_CLEAR_COUNT:
      // A player still in chapter 1 has won none, and max keeps a best chapter of 0 from giving
      // -1.
      return s.stage != nullptr ? std::max(s.stage->bestChapter() - 1, 0) : 0;
    case MissionType::M_CHARACTER_LEVEL:
      return s.user != nullptr ? s.user->level() : 0;
    case MissionType::M_DNA_UPGRADE_COUNT:
      return s.dna != nullptr ? BoughtPrefix(s.dna->dicItemInfos(DnaType::Sample)) : 0;
    case MissionType::M_DNA_CORE_UPGRADE_COUNT:
      return s.dna != nullptr ? BoughtPrefix(s.dna->dicItemInfos(DnaType::Core)) : 0;
    case MissionType::M_WEAPON_LEVEL_EQUIP_COUNT: {
      const Item::OwnedItem* weapon = s.item != nullptr ? s.item->GetEquipItem(ItemType::Weapon) : nullptr;
      return weapon != nullptr ? weapon->level : 0;
    }
    case MissionType::M_ENEMY_KILL_COUNT:
      return s.user != nullptr ? s.user->totalEnemyKill() : 0;
    case MissionType::M_COLLECT_GOLD:
      return total(CurrencyType::TotalGold);
    case MissionType::M_COLLECT_GEM:
      return total(CurrencyType::TotalGem);
    case MissionType::M_PURCHASE_DRAW_BOX:
      return s.shop != nullptr ? s.shop->totalGachaCount() : 0;
    default:
      return 0;
  }
}

int32_t SevenDayMission::GetMissionInfo(MissionType type, int32_t value) const {
  if (_sources.item == nullptr) return 0;
  int32_t n = 0;
  for (const Item::OwnedItem* worn : _sources.item->GetEquipedItems()) {
    if (type == MissionType::M_ITEM_LEVEL_COUNT && worn->level >= value) ++n;
    if (type == MissionType::M_GRADE_ITEM_EQUIP_COUNT) {
      // The grade is compared by its enum number, so the enum has to rise with quality.
      const Item::ItemInfo* info = _sources.item->GetItemInfo(worn->type, worn->idx);
      if (info != nullptr && static_cast<int32_t>(info->grade) >= value) ++n;
    }
  }
  return n;
}

// The two counting kinds use value01 as the threshold and value02 as the number of pieces: with 10
// and 3, an item level mission needs three worn pieces of level 10 or more. For the other kinds
// value01 is itself the target.
bool SevenDayMission::IsComplete(const SevenDayMissionInfo& mission) const {
  const bool counting = mission.missionType == MissionType::M_GRADE_ITEM_EQUIP_COUNT ||
                        mission.missionType == MissionType::M_ITEM_LEVEL_COUNT;
  return counting ? GetMissionInfo(mission.missionType, mission.value01) >= mission.value02
                  : GetMissionInfo(mission.missionType) >= mission.value01;
}

int32_t SevenDayMission::MedalCount() const noexcept {
  int32_t medals = 0;
  for (const auto& [day, missions] : _missionInfos) {
    for (const SevenDayMissionInfo& m : missions) {
      if (m.rewardState == RewardState::Take) medals += m.medalCount;
    }
  }
  return medals;
}

// The group number doubles as the price: tier 30 is None at 29 medals and BeRewarded at 30. Medals
// are not spent, so claiming one tier leaves the count for the next.
RewardState SevenDayMission::TierState(const SevenDayMedalRewardInfo& tier) const noexcept {
  if (tier.rewardState == RewardState::Take) return RewardState::Take;
  return MedalCount() >= tier.medalGroup ? RewardState::BeRewarded : RewardState::None;
}

int32_t SevenDayMission::DaysSinceStart(DateTime now) const noexcept {
  using namespace std::chrono;
  // Both times are cut to midnight before subtracting, so 23:00 to 01:00 the next day counts as 1
  // although only two hours passed.
  const auto days = (floor<std::chrono::days>(now) - floor<std::chrono::days>(_missionStartDate)).count();
  return static_cast<int32_t>(std::clamp<int64_t>(days, 0, std::numeric_limits<int32_t>::max()));
}

bool SevenDayMission::IsRunning(DateTime now) const noexcept {
  // Counts from the exact start time, not from midnight: a start on the 1st at 15:00 ends on the
  // 9th at 15:00, and that moment is already outside.
  return now < _missionStartDate + std::chrono::days(8);
}

}  // namespace Ostrelvane::Data
