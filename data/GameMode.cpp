/*
 * Loads the gold mine chapters, the challenge chapters and the battle effects' display data from
 * their tables, then answers lookups by chapter. Initialize must run before the lookups can find
 * anything, and it appends to the lists, so it belongs once at the start of the object's life. The
 * challenge setters write the player's progress into the same records that hold the table data,
 * and they reach them through GetChallengeInfo.
 */
#include "data/GameMode.h"

#include "platform/engine/Log.h"
#include "tables/BattleEffectInfo.h"
#include "tables/GMChallenge.h"
#include "tables/GMChallengeClearInfo.h"
#include "tables/GMGoldMine.h"

namespace Ostrelvane::Data {

void GameMode::Initialize() {
  _currentChallengeChapter = 1;
  BGData::GMGoldMine::ForEachEntity([&](BGData::GMGoldMine& row) {
    _goldMineInfos.push_back({row.name(), row.desc(), row.chapter(), row.camera_size(), row.prefab_name(),
                              row.start_exp_count(), row.wave_end_time(), row.wave_group(), row.gold_reward(),
                              row.extra_reward()});
  });

  // Tiers are gathered by chapter before the challenge rows are read, because each challenge
  // copies its finished list. Within a chapter they keep the table's row order; nothing sorts them
  // by clear time.
  std::map<int32_t, std::vector<ChallengeClearInfo>> tiers;
  BGData::GMChallengeClearInfo::ForEachEntity([&](BGData::GMChallengeClearInfo& row) {
    ChallengeClearInfo tier{row.clear_time(), {}, {}};
    for (auto [type, count] : {std::pair{row.reward_1_type(), row.reward_1_count()},
                               std::pair{row.reward_2_type(), row.reward_2_count()}}) {
      // An unused reward column adds no entry, so a tier holds zero to two rewards.
      if (type != RewardType::NONE) tier.rewards.push_back({type, BigInteger(count), false});
    }
    // A type repeated later in the row keeps its first value.
    for (auto [type, value] :
         {std::pair{row.effect_1(), row.effect_1_value()}, std::pair{row.effect_2(), row.effect_2_value()},
          std::pair{row.effect_3(), row.effect_3_value()}, std::pair{row.effect_4(), row.effect_4_value()},
          std::pair{row.effect_5(), row.effect_5_value()}}) {
      if (type != BattleEffectType::None) tier.battleDebuff.try_emplace(type, value);
    }
    tiers[row.chapter()].push_back(std::move(tier));
  });
  BGData::GMChallenge::ForEachEntity([&](BGData::GMChallenge& row) {
    auto it = tiers.find(row.chapter());
    // Dropping the chapter here is what keeps clearInfo from being empty in a stored record.
    if (it == tiers.end()) return;
    ChallengeInfo info;
    info.name = row.name();
    info.chapter = row.chapter();
    info.cameraSize = row.camera_size();
    info.prefabName = row.prefab_name();
    info.icon = row.icon();
    info.startExpCount = row.start_exp_count();
    // Copied, not moved, so a second row of the same chapter would still find the full list.
    info.clearInfo = it->second;
    _challengeinfos.push_back(std::move(info));
  });

  BGData::BattleEffectInfo::ForEachEntity([&](BGData::BattleEffectInfo& row) {
    if (!_battleEffectInfo.try_emplace(row.type(), BattleEffectInfo{row.icon(), row.name(), row.desc()})
             .second) {
      Engine::Log::Error("Data", "battle effect {} has a second row; the first stays",
                         static_cast<int32_t>(row.type()));
    }
  });
}

const GameMode::GoldMineInfo* GameMode::GetGoldDungeonInfo(int32_t chapter) const noexcept {
  for (const GoldMineInfo& info : _goldMineInfos) {
    if (info.chapter == chapter) return &info;
  }
  return nullptr;
}

GameMode::ChallengeInfo* GameMode::GetChallengeInfo(int32_t chapter) noexcept {
  for (ChallengeInfo& info : _challengeinfos) {
    if (info.chapter == chapter) return &info;
  }
  return nullptr;
}

const GameMode::ChallengeInfo* GameMode::GetChallengeInfo(int32_t chapter) const noexcept {
  // The other overload only searches, so casting const away changes nothing in the object.
  return const_cast<GameMode*>(this)->GetChallengeInfo(chapter);
}

void GameMode::SetChallengeClear(int32_t chapter, float clearTime, bool clear) noexcept {
  if (ChallengeInfo* info = GetChallengeInfo(chapter)) {
    info->SetClearTime(clearTime);
    info->SetClear(clear);
  }
}

float GameMode::GetChallengeClearTime(int32_t chapter) const noexcept {
  const ChallengeInfo* info = GetChallengeInfo(chapter);
  // A result of 0 can also mean a known chapter whose time was not set yet.
  return info != nullptr ? info->clearTime : 0.0f;
}

void GameMode::SetObtainedRewardChallenge(int32_t chapter, int32_t count) noexcept {
  if (ChallengeInfo* info = GetChallengeInfo(chapter)) info->SetObtainedRewardCount(count);
}

}  // namespace Ostrelvane::Data
