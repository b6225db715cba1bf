#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/flow/ILevelManager.h"
#include "data/Enemy.h"
#include "data/Reward.h"
#include "data/Skill.h"
#include "data/Wave.h"
#include "platform/engine/Routine.h"
#include "tables/AbilityType.h"
#include "tables/BattleEffectType.h"
#include "tables/BattleEnums.h"
#include "tables/RewardType.h"
#include "tables/SkillType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::UI {
struct GameResultInfo;
}  // namespace Ostrelvane::UI

namespace Ostrelvane {

class GameManager;
class IAdvertisementManager;
class IPurchaseHandler;
class LevelManager;
class WaveManager;

// The rule set of one battle, shared by the stage, challenge and gold mine modes. Owns the level
// manager and the wave manager, keeps the battle's totals (kills, experience and battle level,
// picked-up rewards, obtained skills, revivals) and decides the end. Created and kept by the game
// manager; main thread only.
class GameMode : public ILevelManager {
 public:
  using ResultInfo = UI::GameResultInfo;
  static constexpr float LEVEL_UP_REPEAT_DELAY = 0.5f;  // unscaled seconds between two level-ups

  GameMode();
  ~GameMode() override;
  GameMode(const GameMode&) = delete;
  GameMode& operator=(const GameMode&) = delete;

  virtual void Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                          IPurchaseHandler* purchaseHandler);
  virtual void OnEnter() = 0;
  virtual void OnStart() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnExit() = 0;
  virtual void UpdateWaveTime(float time);
  virtual void SetWaveCount(int32_t wave);
  virtual void Result(bool win, float playTime) = 0;
  [[nodiscard]] virtual const std::vector<Data::Wave::WaveInfo>* GetWaveInfo();
  [[nodiscard]] virtual const Data::Enemy::EnemyInfo* GetEnemyInfo(int32_t idx);

  // ILevelManager
  [[nodiscard]] GameModeType gameModeType() const override { return _gameModeType; }
  [[nodiscard]] std::vector<Data::Reward> GetRewards(int32_t enemyIdx) override;
  [[nodiscard]] std::optional<Data::Reward> GetReward(int32_t rewardGroup) override;
  void AcquiredItem(RewardType rewardType, int32_t value) override;
  void AddKillEnemyCount() override;
  void StartBossBattle(Character& boss, float hp) override;
  void EndBossBattle() override;
  void SetSoulCount(int32_t count) override;
  void ObtainSkill(SkillType skillType, int32_t level) override;
  void ActiveBattleEffect(BattleEffectType type, const std::string& text) override;

  // The revival popup's answer: (None, false) when closed, (cost, true) for a granted revival.
  void CompleteRevival(RevivalCostType type, bool revival);

  // Adds to a picked-up total without bonus or sound.
  void AddReward(RewardType rewardType, int32_t value);
  // At the start with false; after each level-up choice with true.
  void SetPlayerLevelInfo(bool levelUp);
  void ForceSetLevel(int32_t level);
  void SetObtainActiveSkill(const Data::Skill::ActiveSkillInfo& skillInfo);
  void AcquiredPassiveSkill(AbilityType abilityType, float value, SkillType skillType, int32_t level);
  void SetShowUI(bool show);
  // A loss: offers revival when allowed, else ends the battle with the clear request.
  void ShowRevival(bool win, float playTime);

  // Console handlers; the first word is the command itself.
  void OnWin(const std::vector<std::string>& args);
  void OnLose(const std::vector<std::string>& args);
  void OnLoseByTime(const std::vector<std::string>& args);
  void OnNoDamage(const std::vector<std::string>& args);

  [[nodiscard]] LevelManager* level() const noexcept { return _level.get(); }
  [[nodiscard]] WaveManager* waveManager() const noexcept { return _waveManager.get(); }
  [[nodiscard]] const std::unordered_map<SkillType, int32_t>& obtainedSkills() const noexcept {
    return _obtainedSkills;
  }
  [[nodiscard]] int32_t playerLevel() const noexcept { return _playerLevel; }
  [[nodiscard]] int32_t exp() const noexcept { return _exp; }
  [[nodiscard]] int32_t needExp() const noexcept { return _needExp; }
  [[nodiscard]] int32_t killEnemyCount() const noexcept { return _killEnemyCount; }
  [[nodiscard]] int32_t currentLevel() const noexcept { return _currentLevel; }
  [[nodiscard]] int32_t revivalCount() const noexcept { return _revivalCount; }
  [[nodiscard]] bool endGame() const noexcept { return _endGame; }
  [[nodiscard]] bool leveling() const noexcept { return _leveling; }
  [[nodiscard]] int32_t RewardCount(RewardType type) const;

 protected:
  virtual void SetLevel() = 0;
  virtual void PlayerLevelUp();
  virtual void RequestClearGame(bool win, float playTime);
  virtual void Revival();
  // The console's four battle commands, registered while the mode runs.
  void AddCommands();
  void RemoveCommands();

  GameModeType _gameModeType = GameModeType::None;
  std::unique_ptr<LevelManager> _level;
  std::unique_ptr<WaveManager> _waveManager;
  GameManager* _gameManager = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  int32_t _revivalCount = 0;
  int32_t _exp = 0;
  int32_t _needExp = 0;
  int32_t _killEnemyCount = 0;
  int32_t _playerLevel = 0;
  int32_t _currentLevel = 0;
  std::unordered_map<SkillType, int32_t> _obtainedSkills;
  std::unordered_map<RewardType, int32_t> _rewardItemInfos;
  std::unique_ptr<ResultInfo> _resultInfo;
  bool _endGame = false;
  bool _leveling = false;
  bool _showUI = true;

 private:
  Engine::Routine DelayCheckLevelUp();
  Engine::RoutineHandle _levelUpRoutine;
};

}  // namespace Ostrelvane
