/*
 * Holds one player's progress, daily allowances and timestamps as plain values behind setters and
 * getters. A setter overwrites one field and touches no other, so values that belong together,
 * such as a level and its previous level, agree only if the caller writes both. The class reads no
 * clock: the reset check compares the stored reset time with a game time passed in. That check
 * stores nothing, so the reset time moves only through its setter.
 */
#pragma once
#include <cstdint>
#include <string>

#include "data/GameTime.h"

namespace Ostrelvane::Data {

// The underlying type is int32_t, so a number cast from outside 0 to 2 is representable; it
// matches neither counter in SetEnergeRechargeRemainCount and stores nothing.
enum class EnergyRechargeType : int32_t { Free = 0, Gem = 1, Ad = 2 };

// The player's account record as the backend last reported it. The setters store unchecked.
class User {
 public:
  void SetLevel(int32_t v) noexcept { _level = v; }
  // SetLevel does not carry the old level over to this field; a caller that needs the earlier
  // value has to store it here itself.
  void SetPrevLevel(int32_t v) noexcept { _prevLevel = v; }
  void SetExp(int32_t v) noexcept { _exp = v; }
  void SetPrevExp(int32_t v) noexcept { _prevExp = v; }
  void SetLoginCount(int32_t v) noexcept { _loginCount = v; }
  // Taken by value and moved in, so passing a temporary costs no copy of the text.
  void SetNickName(std::string v) { _nickname = std::move(v); }
  void SetResetTime(DateTime v) noexcept { _resetTime = v; }
  void SetEnergyRechargeStartTime(DateTime v) noexcept { _energyRechargeStartTime = v; }
  // Ad and Gem store their count; Free stores nothing.
  void SetEnergeRechargeRemainCount(EnergyRechargeType type, int32_t count) noexcept;
  void SetPatrolTime(DateTime v) noexcept { _patrolTime = v; }
  void SetFastPatrolRemainCount(int32_t v) noexcept { _fastPatrolRemainCount = v; }
  void SetFreeFastPatrol(bool v) noexcept { _freeFastPatrol = v; }
  void SetPatrolRandomRewardTime(DateTime v) noexcept { _patrolRandomRewardTime = v; }
  void SetGoldMineRemainCount(int32_t v) noexcept { _goldMineRemainCount = v; }
  void SetAdGoldMineRemainCount(int32_t v) noexcept { _adGoldMineRemainCount = v; }
  void SetFreeNicknameChange(bool v) noexcept { _freeNicknameChange = v; }
  void SetNicknameChangeTime(DateTime v) noexcept { _nicknameChangeTime = v; }
  void SetBestPlayTime(int32_t v) noexcept { _bestPlayTime = v; }
  void SetTotalEnemyKill(int32_t v) noexcept { _totalEnemyKill = v; }
  void SetActiveAdSkip(bool v) noexcept { _activateAdSkip = v; }
  void SetFastForwardSpeed(float v) noexcept { _fastForwardSpeed = v; }

  [[nodiscard]] int32_t level() const noexcept { return _level; }
  [[nodiscard]] int32_t prevLevel() const noexcept { return _prevLevel; }
  [[nodiscard]] int32_t exp() const noexcept { return _exp; }
  [[nodiscard]] int32_t prevExp() const noexcept { return _prevExp; }
  [[nodiscard]] int32_t loginCount() const noexcept { return _loginCount; }
  // A reference into this object: it shows the next SetNickName and must not outlive the user.
  [[nodiscard]] const std::string& nickname() const noexcept { return _nickname; }
  [[nodiscard]] DateTime resetTime() const noexcept { return _resetTime; }
  // Whether the day's reset is due at the game time: a new game day has begun since the last one.
  [[nodiscard]] bool IsResetDue(DateTime now) const noexcept { return IsNewGameDay(_resetTime, now); }
  [[nodiscard]] DateTime energyRechargeStartTime() const noexcept { return _energyRechargeStartTime; }
  [[nodiscard]] int32_t gemEnergeRechargeRemainCount() const noexcept {
    return _gemEnergeRechargeRemainCount;
  }
  [[nodiscard]] int32_t adEnergeRechargeRemainCount() const noexcept { return _adEnergeRechargeRemainCount; }
  [[nodiscard]] DateTime patrolTime() const noexcept { return _patrolTime; }
  [[nodiscard]] int32_t fastPatrolRemainCount() const noexcept { return _fastPatrolRemainCount; }
  [[nodiscard]] bool freeFastPatrol() const noexcept { return _freeFastPatrol; }
  [[nodiscard]] DateTime patrolRandomRewardTime() const noexcept { return _patrolRandomRewardTime; }
  [[nodiscard]] int32_t goldMineRemainCount() const noexcept { return _goldMineRemainCount; }
  [[nodiscard]] int32_t adGoldMineRemainCount() const noexcept { return _adGoldMineRemainCount; }
  [[nodiscard]] bool freeNicknameChange() const noexcept { return _freeNicknameChange; }
  [[nodiscard]] DateTime nicknameChangeTime() const noexcept { return _nicknameChangeTime; }
  [[nodiscard]] int32_t bestPlayTime() const noexcept { return _bestPlayTime; }
  [[nodiscard]] int32_t totalEnemyKill() const noexcept { return _totalEnemyKill; }
  [[nodiscard]] bool activateAdSkip() const noexcept { return _activateAdSkip; }
  [[nodiscard]] float fastForwardSpeed() const noexcept { return _fastForwardSpeed; }

 private:
  // The initial values stand until a setter runs, so an unfilled record reads as level 1 with no
  // experience.
  int32_t _level = 1;
  int32_t _prevLevel = 1;
  int32_t _exp = 0;
  int32_t _prevExp = 0;
  int32_t _loginCount = 0;
  std::string _nickname;
  DateTime _resetTime = NEVER;
  DateTime _energyRechargeStartTime = NEVER;
  // The remaining counts start above zero, so a record that was not filled yet already reports
  // tries left: 3 here, 1 for the gold mine.
  int32_t _gemEnergeRechargeRemainCount = 3;
  int32_t _adEnergeRechargeRemainCount = 3;
  DateTime _patrolTime = NEVER;
  int32_t _fastPatrolRemainCount = 3;
  bool _freeFastPatrol = false;
  DateTime _patrolRandomRewardTime = NEVER;
  int32_t _goldMineRemainCount = 1;
  int32_t _adGoldMineRemainCount = 1;
  bool _freeNicknameChange = false;
  DateTime _nicknameChangeTime = NEVER;
  int32_t _bestPlayTime = 0;
  int32_t _totalEnemyKill = 0;
  bool _activateAdSkip = false;
  // Reads 0, not 1, until a speed is set.
  float _fastForwardSpeed = 0;
};

}  // namespace Ostrelvane::Data
