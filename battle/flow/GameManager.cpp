/*
 * Switches between battle modes and passes their requests on to the battle scene. SettingGame
 * makes a mode on first use and keeps it, so a later choice of the same type only enters it again.
 * Pausing sets the global time scale to 0, and resuming restores the kept speed if the scene
 * agrees. The scene pointer may be null; requests to it are then dropped.
 */
#include "battle/flow/GameManager.h"

#include "battle/flow/Challenge.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/GoldMine.h"
#include "battle/flow/IGameManager.h"
#include "battle/flow/Stage.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"

namespace Ostrelvane {
namespace {
constexpr const char* LOG = "battle";

std::unique_ptr<GameMode> MakeMode(GameModeType type) {
  switch (type) {
    case GameModeType::Stage:
      return std::make_unique<Stage>();
    case GameModeType::GoldMine:
      return std::make_unique<GoldMine>();
    case GameModeType::Challenge:
      return std::make_unique<Challenge>();
    default:
      return nullptr;
  }
}

struct LiveManager {
  GameManager* manager = nullptr;
};
}  // namespace

GameManager::GameManager() {
  if (auto* live = Engine::RuntimeService<LiveManager>::Get()) live->manager = this;
}

// Clears the entry only if it is still this manager's: when a newer manager has taken it over, the
// older one's end must leave it alone.
GameManager::~GameManager() {
  if (auto* live = Engine::RuntimeService<LiveManager>::Existing(); live != nullptr && live->manager == this)
    live->manager = nullptr;
}

GameManager* GameManager::Current() {
  auto* live = Engine::RuntimeService<LiveManager>::Existing();
  return live != nullptr ? live->manager : nullptr;
}

void GameManager::Initialize(IGameManager* manager, IAdvertisementManager* advertisement,
                             IPurchaseHandler* purchaseHandler, IBattleView* view) {
  _manager = manager;
  _view = view;
  _advertisement = advertisement;
  _purchaseHandler = purchaseHandler;
}

void GameManager::SettingGame(GameModeType type) {
  _currentType = type;
  if (auto cached = _gameModes.find(type); cached != _gameModes.end()) {
    _currentMode = cached->second.get();
    _currentMode->OnEnter();
    return;
  }
  std::unique_ptr<GameMode> mode = MakeMode(type);
  if (!mode) {
    Engine::Log::Warning(LOG, "no game mode for type {}", static_cast<int32_t>(type));
    _currentMode = nullptr;
    return;
  }
  // Initialize may already start the battle; OnEnter registers the commands and music after it.
  GameMode* created = mode.get();
  // The map owns the mode before it is initialised; the raw pointer stays good because the mode
  // itself does not move.
  _gameModes[type] = std::move(mode);
  // During these two calls currentMode() still gives the previous mode, or null.
  created->Initialize(type, this, _advertisement, _purchaseHandler, _view);
  created->OnEnter();
  _currentMode = created;
}

void GameManager::OnUpdate() {
  if (_currentMode != nullptr) _currentMode->OnUpdate();
}

void GameManager::PauseGame(bool pause) {
  if (pause) {
    Engine::Time::SetTimeScale(0);
    return;
  }
  // Pauses are not counted: one accepted resume undoes several of them. With no scene set, nothing
  // can refuse.
  if (_manager == nullptr || _manager->GetResumeAble()) Engine::Time::SetTimeScale(_initTimeScale);
}

void GameManager::Result(const UI::GameResultInfo& resultInfo) {
  if (_currentMode == nullptr) return;
  // The mode leaves first, taking its console commands with it, before the scene is told the
  // result.
  _currentMode->OnExit();
  if (_manager != nullptr) _manager->Result(resultInfo);
}

void GameManager::OnLevelUp(int32_t level) {
  if (_manager != nullptr) _manager->OnLevelUp(level);
}

void GameManager::ShowTutorial(int32_t idx) {
  if (_manager != nullptr) _manager->ShowTutorial(idx);
}

void GameManager::ForceObtainedSkill(SkillType skillType, int32_t level) {
  if (_manager != nullptr) _manager->ForceObtainedSkill(skillType, level);
}

void GameManager::ShowLuckyBox() {
  Engine::Time::SetTimeScale(0);
  if (_manager != nullptr) _manager->ShowLuckyBox();
}

void GameManager::ShowRandomGold() {
  Engine::Time::SetTimeScale(0);
  if (_manager != nullptr) _manager->ShowRandomGold();
}

void GameManager::OnPause(bool pause) {
  // Resuming goes through PauseGame, so the scene can refuse here too; it hears OnPause either
  // way.
  if (pause)
    Engine::Time::SetTimeScale(0);
  else
    PauseGame(false);
  if (_manager != nullptr) _manager->OnPause(pause);
}

void GameManager::SetInitTimeScale(float timeScale) {
  _initTimeScale = timeScale;
  Engine::Time::SetTimeScale(timeScale);
}

}  // namespace Ostrelvane
