/*
 * Drives a battle from its first frame to the return to the lobby. Start has to build the HUD and
 * the game manager and load the first popups before it sets the game mode; from then on Update
 * ticks whatever mode is current. Requests come in as popup openings, and the answers come back as
 * calls that change the mode and the player's data and then resume through the game manager. Two
 * pieces of state tie this together: the count of shown popups, which decides whether the battle
 * may resume, and the engine's time scale, which the tutorials and the combo popups set to zero.
 * Leaving is one-way and guarded by a flag.
 */
#include "scenes/GameScene.h"

#include <algorithm>

#include "battle/characters/Character.h"
#include "battle/characters/Player.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/LevelManager.h"
#include "core/Advertisement.h"
#include "core/Constants.h"
#include "core/IOProcessManager.h"
#include "core/InputManager.h"
#include "core/Localization.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "data/Character.h"
#include "data/Option.h"
#include "data/SaveData.h"
#include "data/Skill.h"
#include "data/Stage.h"
#include "data/Tutorial.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ApplicationManager.h"
#include "tables/TableConstraints.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/BattleHud.h"
#include "ui/battle/ControlTutorialPopup.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/GamePausePopup.h"
#include "ui/battle/GameResultPopup.h"
#include "ui/battle/GoldMineResultPopup.h"
#include "ui/battle/LuckyBoxPopup.h"
#include "ui/battle/LuckyBoxResultPopup.h"
#include "ui/battle/RandomGoldPopup.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/Manager.h"
#include "ui/framework/RewardLooks.h"
#include "ui/framework/SceneTransitionEffect.h"
#include "ui/framework/TextEffects.h"

namespace Ostrelvane {
namespace {

constexpr const char* LOG = "Game";
constexpr int32_t FIRST_PASSIVE_SKILL = 150;  // skill types from here up are passive

// Loads a template onto a canvas and hides it; null (logged) when it cannot be made.
template <typename T>
T* LoadHidden(const char* path, int32_t canvas) {
  T* ui = UI::Manager::Instance()->LoadUI<T>(path, canvas);
  if (ui == nullptr) {
    Engine::Log::Error(LOG, "the template '{}' cannot be made", path);
    return nullptr;
  }
  ui->Hide();
  return ui;
}

// A popup that was never loaded counts as not shown.
template <typename T>
bool Shown(const Engine::Ref<T>& popup) {
  const T* p = popup.Get();
  return p != nullptr && p->IsShow();
}

// Folds "no manager yet" and "no mode yet" into one null, so the callers need a single check.
GameMode* CurrentMode(GameManager* manager) {
  return manager != nullptr ? manager->currentMode() : nullptr;
}

// Builds a fresh collection from the mode's skills; before a mode is set the popups get an empty
// one.
UI::ObtainedSkills Obtained(GameManager* manager) {
  GameMode* mode = CurrentMode(manager);
  if (mode == nullptr) return {};
  return {mode->obtainedSkills().begin(), mode->obtainedSkills().end()};
}

}  // namespace

GameScene::GameScene() {
  _scene = Scene::Game;
}
// Defined here because the header only forward-declares the HUD, the game manager and the tutorial
// manager: deleting them through unique_ptr needs their complete types.
GameScene::~GameScene() = default;

void GameScene::Register() {
  Engine::SceneManager::Register(SceneName(Scene::Game), [](Engine::Scene&) {
    Engine::GameObject::Create("GameScene")->AddComponent<GameScene>();
  });
}

// Verify is asked first, so that Instance is not called when there is no manager. The result can
// be null at any call, during teardown for example, and is therefore tested at each use and not
// kept in a member.
Network::NetworkManager* GameScene::DataManager() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
}

void GameScene::Awake() {
  if (auto* input = InputManager::Instance()) input->Initialize();
}

// If there is no data model this returns before the game manager exists. Update and the later
// requests then find a null manager or mode and do nothing, so they must keep their null checks.
void GameScene::Start() {
  Network::NetworkManager* data = DataManager();
  if (data == nullptr) {
    Engine::Log::Error(LOG, "no data model: the battle cannot start");
    return;
  }
  _shopManager = std::make_unique<ShopManager>();
  _shopManager->Initialize(this);

  Advertisement* advertisement = Advertisement::Instance();
  if (advertisement != nullptr) advertisement->Initialize(data->simulation());
  UI::Manager::Instance()->Initialize();

  // The HUD receives the address of this forwarder, so its back pointer is set before the HUD is
  // built.
  _topMenuForward.scene = this;
  _hud = std::make_unique<UI::BattleHud>(&_topMenuForward, advertisement, _shopManager.get());
  _gameManager = std::make_unique<GameManager>();
  _gameManager->Initialize(this, advertisement, _shopManager.get(), _hud.get());

  // The popups are loaded before the mode is set, so a mode that asks for one right away finds it.
  // The assignment inside the condition keeps a failed load as a null reference: the set-up is
  // skipped and later requests for that popup are dropped.
  if ((_gameLevelUpPopup = LoadHidden<UI::GameLevelUpPopup>(Constants::GameLevelUpPopupPathName.data(), 2)))
    _gameLevelUpPopup->Initialize(&data->data().character(), &data->data().skill(),
                                  data->data().stage().bestChapter(), this, advertisement,
                                  &data->data().user());
  if ((_luckyBoxPopup = LoadHidden<UI::LuckyBoxPopup>(Constants::LuckyBoxPopupPathName.data(), 4))) {
    _luckyBoxPopup->Initialize(&data->data().skill());
    _luckyBoxPopup->SetManager(this);
  }
  if ((_luckyBoxResultPopup =
           LoadHidden<UI::LuckyBoxResultPopup>(Constants::LuckyBoxResultPopupPathName.data(), 4))) {
    _luckyBoxResultPopup->Initialize(&data->data().skill());
    _luckyBoxResultPopup->SetManager(this);
  }

  // The hand-over of the lobby; an unset mode is a stage battle.
  GameModeType mode = data->data().saveData().gameMode();
  if (mode == GameModeType::None) mode = GameModeType::Stage;
  _gameManager->SettingGame(mode);

  _sceneTransitionEffect = UI::Manager::Instance()->LoadUI<UI::SceneTransitionEffect>(
      std::string(Constants::SceneTransitionPathName), 5);
  // True is the opening direction and nothing waits for its end; Leave plays the same effect with
  // false and a callback.
  if (_sceneTransitionEffect) _sceneTransitionEffect->Show(true, nullptr);

  data->ResetTempNotice();
  // Drops an earlier subscription, so that a repeated start leaves one handler and one token to
  // give back in OnDestroy.
  if (_tempNoticeSubscribed) data->OnTempNotice.Unsubscribe(_tempNoticeToken);
  // The handler holds a reference to the scene and not a bare this, and looks it up at each
  // notice, so a notice that comes after the scene has gone is ignored.
  Engine::Ref<GameScene> self(this);
  _tempNoticeToken = data->OnTempNotice.Subscribe([self](bool isUse, const std::string& notice) {
    if (auto* scene = self.Get()) scene->OnTempNotice(isUse, notice);
  });
  _tempNoticeSubscribed = true;

  // A tutorial asked for before the start has made the manager already; it may be playing.
  if (!_tutorialManager) {
    _tutorialManager = std::make_unique<Tutorial::TutorialManager>();
    _tutorialManager->Initialize(&data->data().tutorial(), nullptr, this);
  }
}

void GameScene::Update() {
  if (GameMode* mode = CurrentMode(_gameManager.get())) mode->OnUpdate();
}

// The network manager is shared and can outlive the scene, so the handler has to be taken off it
// here. If the manager has gone first, only the flag is cleared; a second call returns at once.
void GameScene::OnDestroy() {
  if (!_tempNoticeSubscribed) return;
  if (auto* data = DataManager()) data->OnTempNotice.Unsubscribe(_tempNoticeToken);
  _tempNoticeSubscribed = false;
}

// --- requests of the game manager -----------------------------------------------------------------

void GameScene::ShowTutorial(int32_t idx) {
  Network::NetworkManager* data = DataManager();
  if (data == nullptr) return;
  if (!_tutorialManager) {
    _tutorialManager = std::make_unique<Tutorial::TutorialManager>();
    _tutorialManager->Initialize(&data->data().tutorial(), nullptr, this);
  }
  const auto* info = data->data().tutorial().GetTutorialInfo(idx);
  // Without authored steps nothing would give the game its speed back.
  if (info == nullptr || info->clear || !_tutorialManager->CanStart(idx)) return;
  Engine::Time::SetTimeScale(0);
  // The hint is made at most once, and only for the tutorial that opens the first game;
  // CompleteTutorial switches it off again.
  if (info->type == TutorialStartCondition::FirstGameStart && !_controllTutorialPopup)
    _controllTutorialPopup =
        UI::Manager::Instance()->LoadUI<UI::ControlTutorialPopup>("ControlTutorialPopup", 6);
  _tutorialManager->Start(idx);
  // Over the tutorial's dimming, which the start has just put up on the same canvas; the hint
  // takes no touches.
  if (auto* hint = _controllTutorialPopup.Get()) hint->GetTransform().SetAsLastSibling();
}

void GameScene::OnLevelUp(int32_t level) {
  if (auto* popup = _gameLevelUpPopup.Get()) popup->Show(level, nullptr);
}

// The HUD is built before the game manager, hence the test: a button that reports in between is
// ignored.
void GameScene::TopMenuForward::OnPause(bool pause) {
  if (scene->_gameManager) scene->_gameManager->OnPause(pause);
}

void GameScene::TopMenuForward::SetInitTimeScale(float timeScale) {
  if (scene->_gameManager) scene->_gameManager->SetInitTimeScale(timeScale);
}

// Only shows or hides the panel; the time scale is not touched here. The panel is loaded at the
// first pause and reused after that, and a resume without an earlier pause loads nothing.
void GameScene::OnPause(bool pause) {
  if (pause) {
    if (!_pausePopup) {
      if ((_pausePopup = LoadHidden<UI::GamePausePopup>("GamePausePopup", 4))) {
        if (auto* data = DataManager()) _pausePopup->Initialize(&data->data().skill());
        _pausePopup->SetManager(this);
      }
    }
    if (auto* popup = _pausePopup.Get()) popup->Show();
  } else if (auto* popup = _pausePopup.Get()) {
    popup->Hide();
  }
}

// The mode's type picks the result popup. Stage and challenge share one class but use different
// templates, so the template path is chosen first. The popup is loaded anew for each result, and
// its close comes back through OnClose or OnGoldMineResultClose, which both leave the battle.
void GameScene::Result(const UI::GameResultInfo& resultInfo) {
  GameMode* mode = CurrentMode(_gameManager.get());
  if (mode == nullptr) return;
  switch (mode->gameModeType()) {
    case GameModeType::Stage:
    case GameModeType::Challenge: {
      const auto path = mode->gameModeType() == GameModeType::Stage ? Constants::StageResultPopupPathName
                                                                    : Constants::ChallengeResultPopupPathName;
      _gameResultPopup = UI::Manager::Instance()->LoadUI<UI::GameResultPopup>(std::string(path), 4);
      if (auto* popup = _gameResultPopup.Get()) {
        popup->SetManager(this);
        // The popup gets a plain pointer to the looks, so the scene owns them; they are made once
        // and reused by a later result.
        if (Network::NetworkManager* data = DataManager(); data != nullptr && !_rewardLooks)
          _rewardLooks = std::make_unique<UI::DataRewardLooks>(data->data().currency(), data->data().item());
        popup->Initialize(_rewardLooks.get());
        popup->Show(resultInfo, nullptr);
      }
      break;
    }
    case GameModeType::GoldMine:
      _goldMineResultPopup =
          UI::Manager::Instance()->LoadUI<UI::GoldMineResultPopup>("GoldMineResultPopup", 4);
      if (auto* popup = _goldMineResultPopup.Get()) {
        popup->SetManager(this);
        popup->Show(resultInfo, nullptr);
      }
      break;
    default:
      break;
  }
}

void GameScene::ShowLuckyBox() {
  if (auto* popup = _luckyBoxPopup.Get()) popup->Show();
}

void GameScene::ShowRandomGold() {
  // Loaded and bound to this scene at the first card only; later cards show the same popup again.
  if (!_randomGoldPopup) {
    if ((_randomGoldPopup = LoadHidden<UI::RandomGoldPopup>(Constants::RandomGoldPopupPathName.data(), 4)))
      _randomGoldPopup->SetManager(this);
  }
  if (auto* popup = _randomGoldPopup.Get()) popup->Show();
}

// Adds one for each shown popup, plus the HUD's own count. With the pause panel open over a
// level-up popup the sum is 2, so GetResumeAble answers false and closing one of them leaves the
// battle held; with the level-up popup alone it is 1 and the battle may resume. The result popups
// and the exit dialog are not counted. A new popup that interrupts play must be added here, or the
// battle can resume beneath it.
int32_t GameScene::ShownPopups() const {
  return static_cast<int32_t>(Shown(_pausePopup)) + static_cast<int32_t>(Shown(_luckyBoxPopup)) +
         static_cast<int32_t>(Shown(_luckyBoxResultPopup)) + static_cast<int32_t>(Shown(_gameLevelUpPopup)) +
         static_cast<int32_t>(Shown(_randomGoldPopup)) + static_cast<int32_t>(Shown(_skillComboInfoPopup)) +
         (_hud ? _hud->ShownPopups() : 0);
}

// True when at most one popup is still shown: the one that asks is closing. An awakening
// waiting for its explanation does not hold the battle: the explanation pauses it again, and
// holding it earlier would shift every seeded battle that has an awakening by a frame.
bool GameScene::GetResumeAble() {
  return ShownPopups() <= 1;
}

// Goes through the popup's own selection and does not call SkillLevelUp directly.
void GameScene::ForceObtainedSkill(SkillType skillType, int32_t level) {
  if (auto* popup = _gameLevelUpPopup.Get()) popup->Select(SelectItemType::Skill, skillType, level);
}

// --- level-up and lucky box -------------------------------------------------------------------------

void GameScene::Select(SelectItemType itemType, SkillType skillType, int32_t level) {
  SkillLevelUp(itemType, skillType, level);
  // A take-all grants every card first and goes on once, after the last.
  if (const auto* popup = _gameLevelUpPopup.Get(); popup != nullptr && popup->pendingReports() > 0) return;
  if (GameMode* mode = CurrentMode(_gameManager.get())) mode->SetPlayerLevelInfo(true);
}

// Applies one reward, for a level-up card as well as for a lucky box entry. The level is the one
// reached, not the one before, as it selects the skill's table row. Nothing happens without a mode
// or a data model.
void GameScene::SkillLevelUp(SelectItemType itemType, SkillType skillType, int32_t level) {
  GameMode* mode = CurrentMode(_gameManager.get());
  Network::NetworkManager* data = DataManager();
  if (mode == nullptr || data == nullptr) return;
  switch (itemType) {
    case SelectItemType::Meat:
      if (LevelManager* levelManager = mode->level())
        if (Character* player = levelManager->player())
          player->RecoveryHealth(static_cast<float>(Table::Constraints::BATTLE_LEVEL_UP_MEAT_VALUE));
      break;
    case SelectItemType::Gold:
      mode->AcquiredItem(RewardType::REWARD_GOLD, Table::Constraints::BATTLE_LEVEL_UP_GOLD_VALUE);
      break;
    case SelectItemType::Skill:
      if (static_cast<int32_t>(skillType) >= FIRST_PASSIVE_SKILL) {
        const auto* info = data->data().skill().GetPassiveSkillInfo(skillType, level);
        // A passive skill without a row or an ability is dropped before anything has changed, so
        // the character and the mode cannot disagree about it.
        if (info == nullptr || info->ability == nullptr) return;
        // A passive skill is recorded twice: in the character's abilities and, below, with the
        // mode, which also learns the skill and its level.
        data->data().character().characterAbility().AddAbility(info->ability->type, info->ability->value,
                                                               true);
        mode->AcquiredPassiveSkill(info->ability->type, info->ability->value, skillType, level);
      } else if (const auto* info = data->data().skill().GetActiveSkillInfo(skillType, level)) {
        mode->SetObtainActiveSkill(*info);
        // The awakening is the level just above the maximum: were the maximum 5, reaching 5 would
        // queue nothing and reaching 6 would queue the explanation.
        if (level == Table::Constraints::SKILL_MAX_LEVEL + 1) QueueSkillCombo(*info);
      }
      break;
  }
}

// The set remembers a skill for the whole battle while the queue is emptied as popups show, so a
// second grant of the same awakening is turned away here. One routine serves the queue; if it is
// already running, its loop picks up the new entry.
void GameScene::QueueSkillCombo(const Data::Skill::ActiveSkillInfo& active) {
  if (!_comboSkills.insert(active.type).second) return;
  _pendingCombos.push_back(active.type);
  if (!_combos.IsRunning()) _combos = StartCoroutine(SkillCombos(), Engine::RoutineSegment::RealtimeUpdate);
}

// Shows the queued awakenings one after another. If a lucky box grants two, the second waits until
// the first popup has closed. The loop itself removes nothing: SkillComboInfoRoutine must take its
// type out of the queue on every path, or the same skill would come round again without end.
Engine::Routine GameScene::SkillCombos() {
  while (!_pendingCombos.empty()) {
    // The granting popup closes first (a level-up chain or the roulette's result to its end).
    auto settled = Engine::Wait::Until([this] { return ShownPopups() == 0; });
    co_await settled;
    const SkillType type = _pendingCombos.front();
    auto shown = StartCoroutine(SkillComboInfoRoutine(type), Engine::RoutineSegment::RealtimeUpdate);
    auto done = Engine::Wait::For(shown);
    co_await done;
  }
}

// Time is stopped before the wait, so the wait has to be in real seconds; one in game time would
// not end.
Engine::Routine GameScene::SkillComboInfoRoutine(SkillType activeType) {
  Engine::Time::SetTimeScale(0);
  auto wait = Engine::Wait::RealSeconds(1);
  co_await wait;
  Network::NetworkManager* data = DataManager();
  if (data == nullptr) {
    std::erase(_pendingCombos, activeType);
    co_return;
  }
  const Data::Skill& skill = data->data().skill();
  // The rows tell the combination: the skill at its maximum level, the passive skill that goes
  // with it, and the awakened skill one level higher.
  const UI::SkillComboInfoPopup::Rows rows{
      skill.GetActiveSkillInfo(activeType, Table::Constraints::SKILL_MAX_LEVEL),
      skill.GetPassiveSkillInfoByCombo(activeType),
      skill.GetActiveSkillInfo(activeType, Table::Constraints::SKILL_MAX_LEVEL + 1)};
  // The pause panel may have opened during the wait: the combo waits for it, as its close
  // resumes only when nothing else is shown; it opens over a paused battle either way.
  if (ShownPopups() != 0) {
    auto alone = Engine::Wait::Until([this] { return ShownPopups() == 0; });
    co_await alone;
  }
  // A new one per opening; the one before has closed.
  if (auto* old = _skillComboInfoPopup.Get()) Engine::Destroy(&old->GetGameObject());
  _skillComboInfoPopup = UI::Manager::Instance()->LoadUI<UI::SkillComboInfoPopup>(
      std::string(Constants::SkillComboInfoPopupPathName), 6);
  auto* popup = _skillComboInfoPopup.Get();
  if (popup == nullptr) {
    Engine::Log::Error(LOG, "the template '{}' cannot be made", Constants::SkillComboInfoPopupPathName);
    std::erase(_pendingCombos, activeType);
    // With no popup there is no close to resume the battle, so it is resumed here.
    if (_gameManager) _gameManager->PauseGame(false);
    co_return;
  }
  // Stopped a second time, because a pause panel that closed during the waits above may have set
  // the battle going again.
  Engine::Time::SetTimeScale(0);
  // Out of the queue as it shows: from here its close is the one to resume.
  std::erase(_pendingCombos, activeType);
  GameManager* manager = _gameManager.get();
  popup->Show(rows, [manager](bool) { manager->PauseGame(false); });
  // Holds its own copy of the reference, and a reference without a popup counts as closed, so the
  // wait also ends if the popup is gone. SkillCombos goes on to the next awakening only after
  // this.
  auto closed = Engine::Wait::Until([popup = _skillComboInfoPopup] { return !Shown(popup); });
  co_await closed;
}

SkillType GameScene::GetWeaponSkillType() {
  Network::NetworkManager* data = DataManager();
  const auto* weapon = data != nullptr ? data->data().character().currentWeaponInfo() : nullptr;
  return weapon != nullptr ? weapon->skillType : SkillType::NONE;
}

UI::ObtainedSkills GameScene::GetObtainedSkillInfosLuckyBox() {
  return Obtained(_gameManager.get());
}

UI::ObtainedSkills GameScene::GetObtainedSkillInfos() {
  return Obtained(_gameManager.get());
}

// The rewards are granted before the result is shown, so they hold even if the result popup could
// not be loaded. SkillLevelUp is called directly and not through Select, because no level-up is
// being answered and the mode must not be told so. An awakening queued here stays back while the
// lucky box popups are shown.
void GameScene::LuckyBoxResult(const std::vector<Engine::Vector2>& startPositions,
                               const std::vector<UI::LuckyBoxResultInfo>& resultInfos) {
  _resultInfos.clear();
  for (const auto& entry : resultInfos) {
    SkillLevelUp(entry.selectItemType, entry.type, entry.level);
    // Later level-up offers go on from the new level.
    if (auto* popup = _gameLevelUpPopup.Get()) popup->SetSkillLevel(entry.type, entry.level);
  }
  if (auto* popup = _luckyBoxResultPopup.Get()) popup->Show(startPositions, resultInfos);
}

// The resume is asked for while the lucky box popup is still up and counted; GetResumeAble allows
// for that one popup.
void GameScene::CompleteLuckyBox() {
  if (_gameManager) _gameManager->PauseGame(false);
  if (auto* popup = _luckyBoxPopup.Get()) popup->Hide();
}

// --- random gold ------------------------------------------------------------------------------------

int32_t GameScene::RandomGoldAmount(int32_t fastSweepGold, GoldType type) {
  float rate = 0;
  switch (type) {
    case GoldType::Jackpot:
      rate = 0.5f;
      break;
    case GoldType::Big:
      rate = 0.1f;
      break;
    case GoldType::Small:
      rate = 0.02f;
      break;
    case GoldType::Last:
      break;
  }
  return static_cast<int32_t>(static_cast<float>(fastSweepGold) * rate);
}

// The mode's own chapter is read (it is capped to the chapters there are); a chapter without a
// row gives no gold, and play resumes either way.
void GameScene::ShowRandomGoldResult(GoldType type) {
  GameMode* mode = CurrentMode(_gameManager.get());
  Network::NetworkManager* data = DataManager();
  if (mode != nullptr && data != nullptr) {
    const int32_t chapter = mode->currentLevel();
    if (const auto* stage = data->data().stage().GetStageInfo(chapter)) {
      mode->AddReward(RewardType::REWARD_GOLD, RandomGoldAmount(stage->fastSweepGold, type));
    } else {
      Engine::Log::Warning(LOG, "no stage row for chapter {}: the random gold gives nothing", chapter);
    }
  }
  if (_gameManager) _gameManager->PauseGame(false);
}

// --- pause, home and sound --------------------------------------------------------------------------

void GameScene::OnClickedResumeButton() {
  if (_gameManager) _gameManager->OnPause(false);
}

// Nothing here resumes the battle or hides the pause panel, so a player who decides to stay is
// back at the pause. The dialog is adjusted once, when it is first loaded.
void GameScene::OnClickedHomeButton() {
  if (!_exitPopup) {
    if ((_exitPopup = LoadHidden<UI::ButtonActionPopup>(EXIT_POPUP_PATH_NAME, 4))) {
      // Only the leave button leaves: the close button and a tap beside the dialog would answer
      // false as well, so this dialog has neither.
      if (auto* close = _exitPopup->_close.Get()) close->GetGameObject().SetActive(false);
      if (auto* background = _exitPopup->_background.Get()) background->SetInteractable(false);
    }
  }
  if (auto* popup = _exitPopup.Get()) {
    Engine::Ref<GameScene> self(this);
    popup->Show(Localization::Get("info_078"), Localization::Get("info_079"), Localization::Get("info_081"),
                Localization::Get("info_080"), [self](bool stay) {
                  // The dialog answers true for staying, so only false leaves.
                  if (auto* scene = self.Get(); scene != nullptr && !stay) scene->Leave();
                });
  }
}

// The choice is kept in the option file as well, so it outlives the battle.
void GameScene::OnClickedSoundButton(bool mute) {
  if (auto* data = DataManager()) {
    // The option stores whether sound is on while the button reports whether it is muted, hence
    // the negation; the sound manager below takes the mute value as it is.
    data->data().option().SetSfx(!mute);
    data->data().option().SetBgm(!mute);
  }
  if (auto* sound = SoundManager::Verify() ? SoundManager::Instance() : nullptr) {
    sound->Mute(SoundType::Sfx, mute);
    sound->Mute(SoundType::Bgm, mute);
  }
  // Comes after the setters, so that the file gets the new values; it does not depend on a sound
  // manager being there.
  IOProcessManager::Write(IOProcessType::Option, true);
}

// --- results and leaving ----------------------------------------------------------------------------

void GameScene::OnClose() {
  Leave();
}

void GameScene::OnGoldMineResultClose() {
  Leave();
}

void GameScene::Leave() {
  // The flag is not reset: a second close or home tap during the fade would otherwise start
  // another fade and load the lobby twice.
  if (_leaving) return;
  _leaving = true;
  if (auto* notice = _tempNotice.Get(); notice != nullptr && notice->GetGameObject().ActiveSelf())
    notice->GetGameObject().SetActive(false);
  Engine::Ref<GameScene> self(this);
  auto goLobby = [self] {
    if (auto* scene = self.Get()) scene->GoLobby();
  };
  // The scene changes when the fade reports its end; if the effect could not be loaded, the lobby
  // is loaded at once.
  if (auto* fade = _sceneTransitionEffect.Get())
    fade->Show(false, goLobby);
  else
    GoLobby();
}

void GameScene::GoLobby() {
  // Routines are ended before the time scale is restored: a combo routine still waiting could
  // otherwise stop the time again after the reset.
  Engine::KillAllRoutines();
  // The lobby runs at the normal pace, whatever fast forward the battle had.
  Engine::Time::SetTimeScale(1);
  if (auto* scenes = SceneManager::Instance()) scenes->LoadScene(Scene::Lobby, true);
}

// --- tutorial ---------------------------------------------------------------------------------------

void GameScene::StartTutorial(int32_t idx) {
  auto* data = DataManager();
  const auto* info = data != nullptr ? data->data().tutorial().GetTutorialInfo(idx) : nullptr;
  // The clear is asked for as the tutorial starts.
  if (info != nullptr && !info->clear) Network::NetworkManager::RequestClearTutorial(idx);
}

// Only the first battle's tutorial has anything to tidy up: its control hint goes, and the
// player's character speaks if the mode already has a level with a player in it.
void GameScene::CompleteTutorial(int32_t idx) {
  if (idx != FIRST_BATTLE_TUTORIAL) return;
  if (auto* popup = _controllTutorialPopup.Get()) popup->GetGameObject().SetActive(false);
  if (GameMode* mode = CurrentMode(_gameManager.get()); mode != nullptr && mode->level() != nullptr)
    if (Player* player = mode->level()->playerCharacter())
      player->ShowSpeechBubble(Localization::Get("battle_005"));
}

// Only a shop over the revival offer buys in battle; its bars are refreshed, nothing else is shown.
void GameScene::CompletePurchase(ShopCategoryType, int32_t, const std::vector<Data::Reward>&) {
  if (_hud) _hud->CompletePurchase();
}

// --- temporary notice -------------------------------------------------------------------------------

void GameScene::OnTempNotice(bool isUse, const std::string& notice) {
  if (!isUse) {
    if (auto* text = _tempNotice.Get()) text->GetGameObject().SetActive(false);
    return;
  }
  if (!_tempNotice) {
    _tempNotice =
        UI::Manager::Instance()->LoadUI<UI::FlowText>(std::string(Constants::TempNoticePathName), 6);
    if (auto* text = _tempNotice.Get())
      if (Gui::RectTransform* parent = text->parentRect()) {
        Engine::Vector2 position = parent->AnchoredPosition();
        position.y = TEMP_NOTICE_Y;
        parent->SetAnchoredPosition(position);
      }
  }
  if (auto* text = _tempNotice.Get()) {
    text->GetGameObject().SetActive(true);
    text->SetText(notice);
  }
}

}  // namespace Ostrelvane
