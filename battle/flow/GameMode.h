#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/flow/BattleView.h"
#include "battle/flow/GameResultInfo.h"
#include "battle/flow/ILevelManager.h"
#include "battle/flow/WaveInterfaces.h"
#include "data/Enemy.h"
#include "data/Reward.h"
#include "data/Skill.h"
#include "data/Wave.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "tables/AbilityType.h"
#include "tables/BattleEffectType.h"
#include "tables/BattleEnums.h"
#include "tables/RewardType.h"
#include "tables/SkillType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Network {
class IDataManager;
}  // namespace Ostrelvane::Network

namespace Ostrelvane {

class GameManager;
class IAdvertisementManager;
class IPurchaseHandler;
class LevelManager;
class Player;
class WaveManager;

// The rule set of one battle, shared by the stage, challenge and gold mine modes. Owns the level
// manager and the wave manager, keeps the battle's totals (kills, experience and battle level,
// picked-up rewards, obtained skills, revivals) and decides the end. Created and kept by the game
// manager; main thread only. Request answers that arrive after the mode is gone are dropped. It
// shows itself through the battle view it is given, if any.
class GameMode : public IWaveData, public IWaveHandler, public ILevelManager {
 public:
  using ResultInfo = UI::GameResultInfo;
  using RewardInfo = UI::GameRewardInfo;
  static constexpr float LEVEL_UP_REPEAT_DELAY = 0.5f;  // unscaled seconds between two level-ups
  static constexpr float SPECIAL_SKILL_INTERVAL = 180;  // the special-skill button's interval
  static constexpr int32_t BGM_BATTLE = 2;

  GameMode();
  ~GameMode() override;
  GameMode(const GameMode&) = delete;
  GameMode& operator=(const GameMode&) = delete;

  virtual void Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                          IPurchaseHandler* purchaseHandler, IBattleView* view);
  // The battle music and the console commands; the same in every kind.
  virtual void OnEnter();
  virtual void OnStart() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnExit();

  // IWaveData
  [[nodiscard]] std::vector<Data::Wave::WaveInfo> GetWaveInfo() override;
  [[nodiscard]] const Data::Enemy::EnemyInfo* GetEnemyInfo(int32_t idx) override;

  // IWaveHandler
  [[nodiscard]] bool CheckPlayerDead() override;
  void SetCameraZoomScale(float scale, float zoomSpeed, ZoomCallback callback) override;
  void ShowBombEffect(bool force) override;
  [[nodiscard]] bool GetEndGame() override;
  [[nodiscard]] bool GetTakeVehicle() override;
  void ShowBattleAlert(const std::string& alertText) override;
  void UpdateWaveTime(float time) override;
  void SetWaveCount(int32_t wave) override;
  void Result(bool win, float playTime) override = 0;

  // ILevelManager
  [[nodiscard]] GameModeType gameModeType() const override { return _gameModeType; }
  [[nodiscard]] DropRewards GetRewards(int32_t enemyIdx) override;
  [[nodiscard]] std::optional<Data::Reward> GetReward(int32_t rewardGroup) override;
  void AcquiredItem(RewardType rewardType, int32_t value) override;
  void AddKillEnemyCount() override;
  void StartBossBattle(Character& boss, float hp) override;
  void EndBossBattle() override;
  void SetSoulCount(int32_t count) override;
  void ObtainSkill(SkillType skillType, int32_t level) override;
  void ActiveBattleEffect(BattleEffectType type, const std::string& text) override;

  // The revival offer's answer: (None, false) when closed, (cost, true) for a granted revival.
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
  [[nodiscard]] bool showUI() const noexcept { return _showUI; }
  [[nodiscard]] const ResultInfo* resultInfo() const noexcept {
    return _resultInfo ? &*_resultInfo : nullptr;
  }
  [[nodiscard]] int32_t RewardCount(RewardType type) const;
  [[nodiscard]] const std::unordered_map<RewardType, int32_t>& rewardItemInfos() const noexcept {
    return _rewardItemInfos;
  }

 protected:
  virtual void SetLevel() = 0;
  virtual void PlayerLevelUp();
  virtual void RequestClearGame(bool win, float playTime);
  virtual void Revival();

  // The console's four battle commands, registered while the mode runs.
  void AddCommands();
  void RemoveCommands();
  void MakeWaveManager(MapType mapType);
  [[nodiscard]] float waveTime() const;
  [[nodiscard]] Player* player() const;
  [[nodiscard]] bool MusicOn() const;
  void PlayBattleMusic();
  // The top bar and the wave clock up to endTime, then the start-of-battle skill choice when the
  // character has it.
  void StartBattle(float endTime);
  // The verdict: the music paused (stopped with stopMusic), the schedule paused, the game paused;
  // a loss offers revival, a win ends the game with the clear request.
  void EndBattle(bool win, float playTime, bool stopMusic);
  // On a loss the player's death plays on real time while the battle stays paused.
  void PlayDeathOnUnscaledTime();
  void ShowResult();
  // False once this mode is gone: request answers test it before they touch the mode.
  [[nodiscard]] std::shared_ptr<const bool> aliveToken() const noexcept { return _alive; }

  Network::IDataManager* _data = nullptr;
  GameModeType _gameModeType = GameModeType::None;
  std::unique_ptr<LevelManager> _level;
  std::unique_ptr<WaveManager> _waveManager;
  GameManager* _gameManager = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  IBattleView* _view = nullptr;
  int32_t _revivalCount = 0;
  int32_t _exp = 0;
  int32_t _needExp = 0;
  int32_t _killEnemyCount = 0;
  int32_t _playerLevel = 0;
  int32_t _currentLevel = 0;
  std::unordered_map<SkillType, int32_t> _obtainedSkills;
  std::unordered_map<RewardType, int32_t> _rewardItemInfos;
  std::optional<ResultInfo> _resultInfo;
  bool _endGame = false;
  bool _leveling = false;
  bool _showUI = true;

 private:
  void AddExp(int32_t value);
  void TakeVehicle(int32_t idx);
  [[nodiscard]] int32_t NeedExp(int32_t level) const;
  void ShowLevel();
  Engine::Routine DelayCheckLevelUp();

  Engine::RoutineHandle _levelUpRoutine;
  bool _commandsAdded = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Ostrelvane
