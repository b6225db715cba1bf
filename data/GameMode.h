#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "tables/BattleEffectType.h"
#include "tables/RewardType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {

// The side game modes: the gold mine's chapters, the challenge chapters with their clear tiers
// and the player's progress in them, the battle effects' display, and two lobby choices.
class GameMode {
 public:
  class GoldMineInfo {
   public:
    std::string name;
    std::string desc;
    int32_t chapter = 0;
    float cameraSize = 0;
    std::string prefabName;
    int32_t startExpCount = 0;
    float waveEndTime = 0;
    int32_t waveGroup = 0;  // carried; the battle always plays group 1
    int32_t goldReward = 0;
    int32_t extraReward = 0;
  };

  class ChallengeRewardInfo {
   public:
    void SetObtained() noexcept { obtained = true; }
    RewardType type = RewardType::NONE;
    BigInteger count = BigInteger::Zero;
    bool obtained = false;
  };

  // One tier: reached at `clearTime` seconds of play, paying its rewards and switching on its
  // battle effects.
  class ChallengeClearInfo {
   public:
    float clearTime = 0;
    std::vector<ChallengeRewardInfo> rewards;
    std::map<BattleEffectType, float> battleDebuff;
  };

  class ChallengeInfo {
   public:
    void SetClearTime(float time) noexcept { clearTime = time; }
    void SetClear(bool cleared) noexcept { clear = cleared; }
    void SetObtainedRewardCount(int32_t count) noexcept { obtainedRewardCount = count; }

    std::string name;
    int32_t chapter = 0;
    float cameraSize = 0;
    std::string prefabName;
    std::string icon;
    int32_t startExpCount = 0;
    std::vector<ChallengeClearInfo> clearInfo;  // never empty
    // The player's progress.
    float clearTime = 0;
    bool clear = false;
    int32_t obtainedRewardCount = 0;
  };

  class BattleEffectInfo {
   public:
    std::string icon;
    std::string name;
    std::string desc;
  };

  void Initialize();

  // The first record of the chapter, or null (a challenge chapter without tiers has none).
  [[nodiscard]] const GoldMineInfo* GetGoldDungeonInfo(int32_t chapter) const noexcept;
  [[nodiscard]] ChallengeInfo* GetChallengeInfo(int32_t chapter) noexcept;
  [[nodiscard]] const ChallengeInfo* GetChallengeInfo(int32_t chapter) const noexcept;
  void SetCurrentChallengeChapter(int32_t chapter) noexcept { _currentChallengeChapter = chapter; }
  [[nodiscard]] int32_t currentChallengeChapter() const noexcept { return _currentChallengeChapter; }
  // Both do nothing (and the read answers 0) for a chapter without a record.
  void SetChallengeClear(int32_t chapter, float clearTime, bool clear) noexcept;
  [[nodiscard]] float GetChallengeClearTime(int32_t chapter) const noexcept;
  void SetObtainedRewardChallenge(int32_t chapter, int32_t count) noexcept;

  [[nodiscard]] const std::vector<ChallengeInfo>& challengeInfos() const noexcept { return _challengeinfos; }
  [[nodiscard]] const std::map<BattleEffectType, BattleEffectInfo>& battleEffectInfo() const noexcept {
    return _battleEffectInfo;
  }

  GameModeType lastGameMode = GameModeType::None;  // the mode of the last battle entered

 private:
  std::vector<GoldMineInfo> _goldMineInfos;
  std::vector<ChallengeInfo> _challengeinfos;
  std::map<BattleEffectType, BattleEffectInfo> _battleEffectInfo;
  int32_t _currentChallengeChapter = 1;
};

}  // namespace Ostrelvane::Data
