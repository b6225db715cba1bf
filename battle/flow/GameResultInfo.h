/*
 * Carries the outcome of a battle from the game mode that fills it to the popups that show it. A
 * result owns its reward rows by value, and a row is built either from a reward type or from its
 * own sprite names. No constructor checks its input, and the shorter ones leave the fields they do
 * not take at their defaults.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/BigInteger.h"
#include "tables/RewardType.h"

namespace Ostrelvane::UI {

// One reward row of a battle result.
struct GameRewardInfo {
  GameRewardInfo() = default;
  GameRewardInfo(bool chapterReward_, std::string slot_, std::string icon_, BigInteger count_,
                 bool activeDouble_ = false)
      : chapterReward(chapterReward_),
        slot(std::move(slot_)),
        icon(std::move(icon_)),
        count(count_),
        activeDouble(activeDouble_) {}
  // Leaves slot and icon empty, so a reader has to go by rewardType; the gold mine builds its rows
  // this way.
  GameRewardInfo(RewardType rewardType_, BigInteger count_) : rewardType(rewardType_), count(count_) {}

  RewardType rewardType{};
  bool chapterReward = false;  // a fixed chapter reward rather than a picked-up one
  std::string slot;            // sprite names
  std::string icon;
  BigInteger count;
  bool activeDouble = false;  // shown as doubled by double energy
};

// The end-of-battle result the result popups show.
struct GameResultInfo {
  using RewardInfo = GameRewardInfo;

  GameResultInfo() = default;
  GameResultInfo(bool win_, int32_t chapter_, float playTime_, int32_t killCount_)
      : win(win_), chapter(chapter_), playTime(playTime_), killCount(killCount_) {}
  // The fourth argument is the best play time here but the kill count in the shorter form. Both
  // are int32_t, so mixing them up still compiles.
  GameResultInfo(bool win_, int32_t chapter_, float playTime_, int32_t bestPlayTime_, int32_t killCount_,
                 bool newRecord_, bool alreadyClear_, std::vector<RewardInfo> rewards_)
      : win(win_),
        chapter(chapter_),
        playTime(playTime_),
        bestPlayTime(bestPlayTime_),
        killCount(killCount_),
        newRecord(newRecord_),
        alreadyClear(alreadyClear_),
        rewards(std::move(rewards_)) {}
  // Chapter, times and kill count stay 0.
  GameResultInfo(bool win_, std::vector<RewardInfo> rewards_) : win(win_), rewards(std::move(rewards_)) {}

  bool win = false;
  int32_t chapter = 0;
  float playTime = 0;  // seconds
  int32_t bestPlayTime = 0;
  int32_t killCount = 0;
  bool newRecord = false;
  bool alreadyClear = false;
  std::vector<RewardInfo> rewards;
};

}  // namespace Ostrelvane::UI
