/*
 * Keeps one player's profile state together with the design rows needed to interpret it. Row
 * columns are plain public fields, changed by setters that assign without range checks and send
 * nothing to the server, so callers must validate and store values themselves. Evolution state
 * exists in two forms, the highest idx per kind and a flag on each node. SetData derives the flags
 * from the numbers, so code that advances a node must update both.
 */
#pragma once
#include <map>
#include <vector>

#include "base/BigInteger.h"
#include "data/User.h"
#include "network/server/Data.h"
#include "tables/BattleEnums.h"
#include "tables/CurrencyType.h"
#include "tables/DnaType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Network::BackendServer {

// The player's "User" row: profile level, daily counters, evolution and patrol state; joined with
// the evolution nodes, profile levels and revival rules of the design tables.
class User final : public Data {
 public:
  // Filled by position in AddDnaRows, so the field order here and the value list there must change
  // together.
  struct DnaInfo {
    int32_t idx = 0;
    // The idx of the node that must be levelled first; 0 means there is none.
    int32_t unlockIdx = 0;
    int32_t unlockLevel = 0;
    DnaType type = DnaType::Sample;
    CurrencyType needCurrencyType = CurrencyType::None;
    int32_t needCurrencyValue = 0;
    bool levelUp = false;

    void LevelUp(bool value) { levelUp = value; }
    [[nodiscard]] bool IsUnlock(const User& user, int32_t level) const;
    [[nodiscard]] bool EnableLevelUp(const User& user, int32_t level, const BigInteger& currencyValue) const;
  };
  struct LevelInfo {
    int32_t level = 0;
    // The cost of reaching this level from the one below, not a running total.
    int32_t needExp = 0;
    int32_t rewardGemCount = 0;
    int32_t rewardEnergyCount = 0;
  };
  struct RevivalInfo {
    struct CostInfo {
      RevivalCostType type = RevivalCostType::None;
      int32_t value = 0;
    };
    GameModeType gameMode = GameModeType::None;
    bool adRevival = false;
    int32_t adRevivalDailyCount = 0;
    // Holds only costs that are in use; it is empty when a mode has none.
    std::vector<CostInfo> costInfos;
    // Player state inside a table row: loaded by SetData and returned to 0 by Reset for the Stage
    // mode only.
    int32_t curAdCount = 0;

    [[nodiscard]] const CostInfo* GetCostInfo(RevivalCostType type) const;
    void SetAdCount(int32_t adCount) { curAdCount = adCount; }
  };

  static constexpr int32_t DAILY_RECHARGE_COUNT = 3;
  static constexpr int32_t DAILY_FAST_PATROL_COUNT = 3;

  User();

  [[nodiscard]] std::string GetTableName() const override { return "User"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  void SetLevel(int32_t value) { level = value; }
  void SetExp(int32_t value) { exp = value; }
  void SetStageChallengeCount(int32_t count) { stageChallengeCount = count; }
  void SetResetTime(DateTime time) { resetTime = time; }
  void SetEnergyRechargeStartTime(DateTime time) { energeRechargeStartTime = time; }
  // Picks the counter by type, and remainCount replaces the old value; it isn't subtracted from
  // it.
  void SetEnergyRechargeRemainCount(Ostrelvane::Data::EnergyRechargeType type, int32_t remainCount);
  void SetPatrolTime(DateTime time) { patrolTime = time; }
  void SetFastPatrolRemainCount(int32_t count) { fastPatrolRemainCount = count; }
  // Reset sets this back to false at the same time as it refills the fast patrol count.
  void SetFreeFastPatrol(bool free) { freeFastPatrol = free; }
  void SetPatrolRandomRewardTime(DateTime time) { patrolRandomRewardTime = time; }
  void SetPatrolRandomScrollRewardCount(int32_t count) { patrolRandomScrollRewardCount = count; }
  void SetPatrolRandomItemRewardCount(int32_t count) { patrolRandomItemRewardCount = count; }
  void SetLoginCount(int32_t count) { loginCount = count; }
  void SetFreeNicknameChange(bool used) { freeNicknameChange = used; }
  void SetNicknameChangeTime(DateTime time) { nicknameChangeTime = time; }
  void SetGoldMineRemainCount(int32_t count) { goldMineRemainCount = count; }
  void SetAdGoldMineRemainCount(int32_t count) { adGoldMineRemainCount = count; }
  void SetBestPlayTime(int32_t playTime) { bestPlayTime = playTime; }
  void SetTotalKillEnemyCount(int32_t count) { totalKillCount = count; }
  void SetFirstArmyCreateReward(bool taken) { firstArmyCreateReward = taken; }
  void SetFirstSuppliesReward(bool taken) { firstSuppliesReward = taken; }
  void SetActiveAdSkip(bool active) { activateAdSkip = active; }
  void SetFastForwardSpeed(float speed) { fastForwardSpeed = speed; }

  // The daily reset, after its write was confirmed.
  void Reset(DateTime time);
  // Turns whole levels' worth of `exp` into levels, up to `maxLevel`.
  void CalculateLevel(int32_t& level, int32_t& exp) const;
  [[nodiscard]] const LevelInfo* GetLevelInfo(int32_t level) const;
  // The pointer refers into dnaInfo and dangles once that vector grows. An unknown idx gives
  // nullptr.
  [[nodiscard]] DnaInfo* GetDnaInfo(int32_t idx);
  [[nodiscard]] const DnaInfo* GetDnaInfo(int32_t idx) const;
  [[nodiscard]] RevivalInfo* GetRevivalInfo(GameModeType type);
  [[nodiscard]] const RevivalInfo* GetRevivalInfo(GameModeType type) const;
  [[nodiscard]] static CurrencyType CostTypeToCurrencyType(RevivalCostType type) noexcept;

  // Columns of the row; the defaults are a new player's.
  int32_t level = 1;
  int32_t exp = 0;
  DateTime resetTime = Ostrelvane::Data::NEVER;
  int32_t stageChallengeCount = 0;
  DateTime energeRechargeStartTime = Ostrelvane::Data::NEVER;
  // Both recharge counters begin at 0, unlike fastPatrolRemainCount, which begins full; Reset
  // raises them to DAILY_RECHARGE_COUNT.
  int32_t gemEnergeRechargeRemainCount = 0;
  int32_t adEnergeRechargeRemainCount = 0;
  // Highest Sample idx levelled, so 0 means none. This works only while nodes of a kind are
  // levelled in idx order.
  int32_t dnaSampleIdx = 0;
  int32_t dnaCoreIdx = 0;
  DateTime patrolTime = Ostrelvane::Data::NEVER;
  int32_t fastPatrolRemainCount = DAILY_FAST_PATROL_COUNT;
  bool freeFastPatrol = false;
  DateTime patrolRandomRewardTime = Ostrelvane::Data::NEVER;
  int32_t patrolRandomScrollRewardCount = 0;
  int32_t patrolRandomItemRewardCount = 0;
  int32_t loginCount = 0;
  bool freeNicknameChange = false;
  DateTime nicknameChangeTime = Ostrelvane::Data::NEVER;
  int32_t goldMineRemainCount = 1;
  int32_t adGoldMineRemainCount = 1;
  int32_t bestPlayTime = 0;
  int32_t totalKillCount = 0;
  bool firstArmyCreateReward = false;
  bool firstSuppliesReward = false;
  bool activateAdSkip = false;
  float fastForwardSpeed = 0;

  // From the design tables; never written.
  int32_t maxLevel = 0;
  // Sample nodes come first, then Core nodes. dicDnaInfos stores positions in this list, so
  // sorting it or removing a node would make those positions point at the wrong rows.
  std::vector<DnaInfo> dnaInfo;
  std::map<DnaType, std::vector<int32_t>> dicDnaInfos;  // positions in dnaInfo, by kind
  // May cover a different range of levels than maxLevel, which comes from another table;
  // CalculateLevel stops at whichever ends first.
  std::vector<LevelInfo> levelInfos;
  // Searched by game mode, and the first match wins, so a second row for the same mode would not
  // be found.
  std::vector<RevivalInfo> revivalInfos;
};

}  // namespace Ostrelvane::Network::BackendServer
