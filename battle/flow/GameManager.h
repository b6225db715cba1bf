#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "tables/SkillType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::UI {
struct GameResultInfo;
}  // namespace Ostrelvane::UI

namespace Ostrelvane {

class GameMode;
class IAdvertisementManager;
class IBattleView;
class IGameManager;
class IPurchaseHandler;

// The battle's controller: keeps one game mode per type, owns the game speed and relays the
// mode's requests to the battle scene. The battle scene forwards the top bar's pause button and
// fast-forward toggle to it. Plain object; main thread only.
class GameManager final {
 public:
  GameManager();
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // The view is handed to every mode; it outlives the manager.
  void Initialize(IGameManager* manager, IAdvertisementManager* advertisement,
                  IPurchaseHandler* purchaseHandler, IBattleView* view = nullptr);
  // Selects the mode of that type, creating and initialising it the first time; a type without a
  // mode leaves the battle without one.
  void SettingGame(GameModeType type);
  [[nodiscard]] GameMode* currentMode() const noexcept { return _currentMode; }
  // The running world's battle controller (the one made last and not yet gone), or null.
  [[nodiscard]] static GameManager* Current();
  void OnUpdate();

  // True pauses; false resumes to the kept game speed unless the scene refuses it.
  void PauseGame(bool pause);
  void Result(const UI::GameResultInfo& resultInfo);
  void OnLevelUp(int32_t level);
  void ShowTutorial(int32_t idx);
  void ForceObtainedSkill(SkillType skillType, int32_t level);
  void ShowLuckyBox();
  void ShowRandomGold();

  // The top bar's pause button (true) and the pause popup's resume (false).
  void OnPause(bool pause);
  // The fast-forward toggle: the speed a resume returns to, set at once.
  void SetInitTimeScale(float timeScale);
  [[nodiscard]] float initTimeScale() const noexcept { return _initTimeScale; }

 private:
  std::map<GameModeType, std::unique_ptr<GameMode>> _gameModes;
  GameModeType _currentType = GameModeType::None;
  GameMode* _currentMode = nullptr;
  float _initTimeScale = 1;
  IGameManager* _manager = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  IBattleView* _view = nullptr;
};

}  // namespace Ostrelvane
