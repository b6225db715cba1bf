#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/flow/IGameManager.h"
#include "core/BaseScene.h"
#include "data/Skill.h"
#include "network/client/ShopManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "tutorial/ITutorialActionListener.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/RewardPopup.h"

namespace Ostrelvane::UI {
class BattleHud;
class ButtonActionPopup;
class ControlTutorialPopup;
class FlowText;
class GameLevelUpPopup;
class GamePausePopup;
class GameResultPopup;
class GoldMineResultPopup;
class LuckyBoxPopup;
class LuckyBoxResultPopup;
class RandomGoldPopup;
class SceneTransitionEffect;
class SkillComboInfoPopup;
}  // namespace Ostrelvane::UI
namespace Ostrelvane::Tutorial {
class TutorialManager;
}
namespace Ostrelvane::Network {
class NetworkManager;
}

namespace Ostrelvane {

class GameManager;

// The "Game" scene's controller and the entry of every battle. It builds the shop manager, the
// game manager and the tutorial engine, loads the popups a starting battle needs, lets the game
// manager enter the mode of the game-start hand-over, and then owns the battle's popups: the game
// manager asks it for level-ups, lucky boxes, random gold, pauses, tutorials and results, and the
// popups report the player's answers back through their manager faces. Every call arrives on the
// main thread; a leave always goes through the fade-out and then to "Lobby".
class GameScene final : public BaseScene,
                        public IGameManager,
                        public UI::IGameLevelUpPopupUIManager,
                        public UI::ILuckyBoxPopupUIManager,
                        public UI::ILuckyBoxResultUIManager,
                        public UI::IGamePausePopupUIManager,
                        public UI::IGameResultPopupUIManager,
                        public UI::IGoldMineResultPopupManager,
                        public Tutorial::ITutorialActionListener,
                        public IShopManager,
                        public UI::IRandomGoldPopupManager {
 public:
  static constexpr const char* EXIT_POPUP_PATH_NAME = "ButtonActionPopup";
  static constexpr int32_t FIRST_BATTLE_TUTORIAL = 1000;
  static constexpr float TEMP_NOTICE_Y = -170;

  GameScene();
  ~GameScene() override;
  // Registers the "Game" scene; its components are registered with every other type
  // (App::RegisterAllComponents). Harmless when repeated.
  static void Register();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // IGameManager
  void ShowTutorial(int32_t idx) override;
  void OnLevelUp(int32_t level) override;
  void OnPause(bool pause) override;
  void Result(const UI::GameResultInfo& resultInfo) override;
  void ShowLuckyBox() override;
  void ShowRandomGold() override;
  [[nodiscard]] bool GetResumeAble() override;
  void ForceObtainedSkill(SkillType skillType, int32_t level) override;

  // UI::IGameLevelUpPopupUIManager
  void Select(SelectItemType itemType, SkillType skillType, int32_t level) override;
  [[nodiscard]] SkillType GetWeaponSkillType() override;

  // UI::ILuckyBoxPopupUIManager
  [[nodiscard]] UI::ObtainedSkills GetObtainedSkillInfosLuckyBox() override;
  void LuckyBoxResult(const std::vector<Engine::Vector2>& startPositions,
                      const std::vector<UI::LuckyBoxResultInfo>& resultInfos) override;
  // UI::ILuckyBoxResultUIManager
  void CompleteLuckyBox() override;

  // UI::IGamePausePopupUIManager
  void OnClickedResumeButton() override;
  void OnClickedHomeButton() override;
  void OnClickedSoundButton(bool mute) override;
  [[nodiscard]] UI::ObtainedSkills GetObtainedSkillInfos() override;

  // UI::IGameResultPopupUIManager, UI::IGoldMineResultPopupManager
  void OnClose() override;
  void OnGoldMineResultClose() override;

  // Tutorial::ITutorialActionListener
  void StartTutorial(int32_t idx) override;
  void CompleteTutorial(int32_t idx) override;

  // IShopManager: nothing to do in battle.
  void CompletePurchase(ShopCategoryType type, int32_t idx,
                        const std::vector<Data::Reward>& rewards) override;

  // UI::IRandomGoldPopupManager
  void ShowRandomGoldResult(GoldType type) override;

  // The gold of a random gold card: a share of the chapter's fast-sweep gold, truncated.
  [[nodiscard]] static int32_t RandomGoldAmount(int32_t fastSweepGold, GoldType type);

  // The network manager's temporary notice line.
  void OnTempNotice(bool isUse, const std::string& notice);

  [[nodiscard]] GameManager* gameManager() const noexcept { return _gameManager.get(); }
  // How many of the battle's interrupting popups are shown (the alert banner is none of them).
  [[nodiscard]] int32_t ShownPopups() const;

 private:
  // The data model: the network manager singleton, or null once it is gone.
  [[nodiscard]] static Network::NetworkManager* DataManager();
  void SkillLevelUp(SelectItemType itemType, SkillType skillType, int32_t level);
  // An awakening is explained once per skill, after the popup that granted it has closed and
  // nothing else interrupts the battle.
  void QueueSkillCombo(const Data::Skill::ActiveSkillInfo& active);
  Engine::Routine SkillCombos();
  // Pauses, waits a second of real time and opens the combo popup for the active skill's
  // awakening; its close resumes through the game manager.
  Engine::Routine SkillComboInfoRoutine(SkillType activeType);
  // Hides an active temporary notice and fades out to GoLobby.
  void Leave();
  void GoLobby();

  // The top bar's buttons, for the game manager.
  struct TopMenuForward final : UI::IGameTopMenuUIManager {
    void OnPause(bool pause) override;
    void SetInitTimeScale(float timeScale) override;
    GameScene* scene = nullptr;
  };

  TopMenuForward _topMenuForward;
  std::unique_ptr<UI::BattleHud> _hud;  // outlives the game manager and its modes
  std::unique_ptr<GameManager> _gameManager;
  Engine::Ref<UI::GameLevelUpPopup> _gameLevelUpPopup;
  Engine::Ref<UI::GamePausePopup> _pausePopup;
  Engine::Ref<UI::GameResultPopup> _gameResultPopup;
  std::unique_ptr<UI::IRewardLookSource> _rewardLooks;  // the result rows', over the player's data
  Engine::Ref<UI::GoldMineResultPopup> _goldMineResultPopup;
  Engine::Ref<UI::LuckyBoxPopup> _luckyBoxPopup;
  Engine::Ref<UI::LuckyBoxResultPopup> _luckyBoxResultPopup;
  Engine::Ref<UI::RandomGoldPopup> _randomGoldPopup;
  Engine::Ref<UI::FlowText> _tempNotice;
  Engine::Ref<UI::SceneTransitionEffect> _sceneTransitionEffect;
  Engine::Ref<UI::ControlTutorialPopup> _controllTutorialPopup;
  Engine::Ref<UI::SkillComboInfoPopup> _skillComboInfoPopup;
  std::set<SkillType> _comboSkills;       // awakenings explained or waiting, in this battle
  std::vector<SkillType> _pendingCombos;  // waiting for their turn
  Engine::RoutineHandle _combos;
  std::unique_ptr<Tutorial::TutorialManager> _tutorialManager;
  std::unique_ptr<ShopManager> _shopManager;
  std::unordered_map<SkillType, int32_t> _resultInfos;
  Engine::Ref<UI::ButtonActionPopup> _exitPopup;
  uint64_t _tempNoticeToken = 0;
  bool _tempNoticeSubscribed = false;
  bool _leaving = false;
};

}  // namespace Ostrelvane
