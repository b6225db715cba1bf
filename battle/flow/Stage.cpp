/*
 * Runs a chapter battle from its setup to the result screen. Setting the level picks the chapter's
 * row, which the wave manager, the battle's start and the special skill tutorial then read; with
 * no row, no battle starts. The battle begins at once or, in a first play, when the level's intro
 * ends. Wave and level-up calls may start tutorial routines beside the battle. At the end the
 * picked-up rewards go out with the clear request, and the result is built and shown only after a
 * successful answer.
 */
#include "battle/flow/Stage.h"

#include <algorithm>
#include <cmath>

#include "battle/characters/Player.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/LevelItem.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/WaveManager.h"
#include "core/Localization.h"
#include "core/SoundManager.h"
#include "data/Currency.h"
#include "data/IDataManager.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {
namespace {
constexpr const char* LOG = "battle";
}  // namespace

Stage::~Stage() {
  // Both routines run on this object's members, so they must not resume once it is gone.
  _specialSkillTutorial.Stop();
  _tutorialSpeechBubble.Stop();
}

void Stage::Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                       IPurchaseHandler* purchaseHandler, IBattleView* view) {
  // These pointers come before the base call because SetLevel reads _stage, and the _stageInfo it
  // fills is needed right after that call for the map type.
  if (auto* data = Network::IDataManager::Current()) {
    _stage = &data->stage();
    _user = &data->user();
    _tutorial = &data->tutorial();
  }
  GameMode::Initialize(type, gameManager, advertisement, purchaseHandler, view);
  MakeWaveManager(_stageInfo != nullptr ? _stageInfo->mapType : MapType::Normal);
  // The director may finish after this object is destroyed, so the callback checks the shared
  // token before it touches any member.
  if (LevelItem* levelItem = _level->levelItem())
    levelItem->SetLevelDirector(_level.get(), [this, alive = aliveToken()] {
      if (*alive) OnStart();
    });

  // A returning player counts as having cleared both tutorials, whatever the tutorial data says,
  // and so gets no intro.
  if (ReturningPlayer()) {
    _level->SpawnDropItem(RewardType::REWARD_GOLD_ROULETTE,
                          _level->GetPlayerPosition() + Engine::Vector3{0, ROULETTE_DROP_HEIGHT, 0}, 1, 0);
    _firstTutorialClear = true;
    _specialSkllTutorialClear = true;
    if (_view != nullptr) _view->ShowSpecialSkillButton(true);
  } else {
    const auto cleared = [this](int32_t idx) {
      const Data::Tutorial::TutorialInfo* info =
          _tutorial != nullptr ? _tutorial->GetTutorialInfo(idx) : nullptr;
      return info != nullptr && info->clear;
    };
    _specialSkllTutorialClear = cleared(SPECIAL_SKILL_TUTORIAL);
    if (_view != nullptr) _view->ShowSpecialSkillButton(_specialSkllTutorialClear);
    _firstTutorialClear = cleared(FIRST_BATTLE_TUTORIAL);
    // Going on to OnStart here as well would start the battle a second time when the director
    // calls back. Without a level item PlayIntro returns false and the start below takes over.
    if (!_firstTutorialClear && PlayIntro()) return;  // the intro's end starts the battle
  }
  OnStart();
}

bool Stage::PlayIntro() {
  LevelItem* levelItem = _level->levelItem();
  if (levelItem == nullptr) return false;
  SetShowUI(false);
  // A map without a director runs the start at once from here.
  levelItem->PlayLevelDirector();
  return true;
}

bool Stage::ReturningPlayer() const {
  return (_stage != nullptr && _stage->bestChapter() != 0) || (_user != nullptr && _user->bestPlayTime() > 1);
}

void Stage::SetLevel() {
  _killEnemyCount = 0;
  if (_data != nullptr) _data->enemy().SetCurrentEnemies(_gameModeType);
  const int32_t chapter = _stage != nullptr ? _stage->currentChapter : 1;
  // A current chapter past the last one plays the last one again.
  _currentLevel = std::min(chapter, Table::Constraints::CHAPTER_MAX);
  _stageInfo = _stage != nullptr ? _stage->GetStageInfo(_currentLevel) : nullptr;
  if (_stageInfo == nullptr) {
    Engine::Log::Error(LOG, "no stage row for chapter {}", _currentLevel);
    return;
  }
  _level->SetGame(_stageInfo->prefabName, _stageInfo->cameraSize);
  if (_view != nullptr && _view->HasWaveProgress()) {
    std::vector<float> bossWaves;
    // Only the boss waves become marks: a Boss at wave 5 and a LastBoss at wave 10 give {5, 10}.
    for (const Data::Wave::WaveInfo& info : GetWaveInfo())
      if (info.waveType == WaveType::Boss || info.waveType == WaveType::LastBoss)
        bossWaves.push_back(static_cast<float>(info.wave));
    _view->SetWaveLength(std::trunc(_stageInfo->waveEndTime), bossWaves);
  }
}

void Stage::OnStart() {
  // Brings back the HUD that PlayIntro hid; without an intro it was not hidden there.
  SetShowUI(true);
  if (_gameManager != nullptr) _gameManager->ShowTutorial(FIRST_BATTLE_TUTORIAL);
  if (_stageInfo == nullptr) return;
  _level->StartLevel(true, _stageInfo->startExpCount);
  StartBattle(_stageInfo->waveEndTime);
}

void Stage::SetWaveCount(int32_t wave) {
  // The clear flag is set only at the routine's end, so IsRunning is what keeps a repeated call
  // for the same wave from starting it twice.
  if (_specialSkllTutorialClear || wave != SPECIAL_SKILL_TUTORIAL_WAVE || _stageInfo == nullptr ||
      _stageInfo->chapter != 1 || _specialSkillTutorial.IsRunning())
    return;
  // The routine sets the time scale to 0 itself, so it has to be driven by real time to get past
  // its own pause.
  _specialSkillTutorial =
      Engine::StartRoutine(SpecialSkillTutorial(), Engine::RoutineSegment::RealtimeUpdate);
}

Engine::Routine Stage::SpecialSkillTutorial() {
  co_await Engine::Wait::RealSeconds(Table::Constraints::BATTLE_ALERT_DURATION);
  // The routine ends by setting the scale to 1, so starting during another pause would lift that
  // pause early.
  co_await Engine::Wait::Until([] { return Engine::Time::timeScale() != 0; });
  if (_view != nullptr) _view->ActiveTopButton(false);
  Engine::Time::SetTimeScale(0);
  // With no view, or no animation from it, the wait is skipped and the tutorial goes straight on.
  if (auto show = _view != nullptr ? _view->PlayFirstSpecialSkillButton() : std::nullopt) {
    auto shown = Engine::Wait::Until([show = *show] { return !show.IsRunning(); });
    co_await shown;
  }
  if (_view != nullptr) _view->ActiveTopButton(true);
  if (_gameManager != nullptr) _gameManager->ShowTutorial(SPECIAL_SKILL_TUTORIAL);
  if (Player* p = player()) p->ShowSpeechBubble(Localization::Get("battle_022"));
  _specialSkllTutorialClear = true;
  // As the tutorial asks: normal speed, even after a fast-forward.
  Engine::Time::SetTimeScale(1);
}

void Stage::PlayerLevelUp() {
  GameMode::PlayerLevelUp();
  if (!_firstTutorialClear && playerLevel() == 1) {
    // Without the stop, an earlier routine still waiting could close the new bubble before its
    // time.
    _tutorialSpeechBubble.Stop();
    _tutorialSpeechBubble = Engine::StartRoutine(ShowTutorialSpeechBubble());
  }
}

// The first battle's first level-up says what the cards are for, for 5 s of game time.
Engine::Routine Stage::ShowTutorialSpeechBubble() {
  if (Player* p = player()) p->ShowSpeechBubble(Localization::Get("battle_017"));
  co_await Engine::Wait::Seconds(TUTORIAL_SPEECH_SECONDS);
  // The player is fetched again after the wait, as the earlier pointer may no longer hold.
  if (Player* p = player()) p->StopSpeechBubble();
}

void Stage::Result(bool win, float playTime) {
  EndBattle(win, playTime, false);
}

void Stage::RequestClearGame(bool win, float playTime) {
  if (_waveManager) _waveManager->StopWave();
  const int32_t multiply = _stage != nullptr && _stage->activeDoubleEnergy() ? 2 : 1;
  std::map<RewardType, int32_t> rewards;
  // Doubling happens before the request, so the request and the result rows carry the same counts:
  // 30 picked up with double energy become 60 in both.
  for (const auto& [type, count] : _rewardItemInfos) rewards[type] = count * multiply;
  const int32_t chapter = _currentLevel;
  // The answer can come after this call has returned or the stage is gone, so the values are
  // captured by copy and the token is checked first.
  Network::NetworkManager::RequestClearChapter(
      win, chapter, playTime, _killEnemyCount, rewards,
      [this, alive = aliveToken(), win, chapter, playTime, rewards](
          bool success, bool newRecord, const std::vector<Data::Reward>& /*granted*/, bool doubleReward) {
        if (!*alive) return;
        if (!success) {
          // The battle stays paused on its field; the pause popup can still leave it.
          Engine::Log::Warning(LOG, "the chapter clear was refused; no result is shown");
          return;
        }
        // The first successful answer fixes the result; a later one shows it again unchanged.
        if (!_resultInfo) {
          const int32_t bestPlayTime = _user != nullptr ? _user->bestPlayTime() : 0;
          // A chapter counts as already cleared only below the best one: chapter 3 with a best of
          // 5 does, chapter 3 with a best of 3 does not.
          const bool alreadyClear = _stage != nullptr && _currentLevel < _stage->bestChapter();
          _resultInfo.emplace(win, chapter, playTime, bestPlayTime, _killEnemyCount, newRecord, alreadyClear,
                              GetRewardInfos(win, chapter, rewards, doubleReward));
        }
        if (!win) PlayDeathOnUnscaledTime();
        ShowResult();
      });
  // The music changes without waiting for the answer, so it does not depend on the request's
  // success.
  if (MusicOn())
    if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Bgm, win ? BGM_WIN : BGM_LOSE);
}

std::vector<GameMode::RewardInfo> Stage::GetRewardInfos(bool win, int32_t chapter,
                                                        const std::map<RewardType, int32_t>& rewards,
                                                        bool doubleReward) const {
  std::vector<RewardInfo> rows;
  for (const auto& [type, count] : rewards) {
    // A reward without a currency row keeps its line and count, with the slot and icon names left
    // empty.
    const Data::Currency::CurrencyInfo* currency =
        _data != nullptr ? _data->currency().GetCurrencyInfo(Data::Reward::RewardTypeToCurrencyType(type))
                         : nullptr;
    rows.emplace_back(false, currency != nullptr ? currency->slot : std::string{},
                      currency != nullptr ? currency->icon : std::string{}, BigInteger(count), doubleReward);
  }
  // The chapter's own rows are marked true, the picked-up ones above false, and only those above
  // take doubleReward. A loss pays half by whole-number division, so 25 experience becomes 12; the
  // gold of chapter 1 follows the same rule.
  if (const Data::Stage::StageInfo* info = _stage != nullptr ? _stage->GetStageInfo(chapter) : nullptr)
    rows.emplace_back(true, "slot_rare", "icon_exp", BigInteger(win ? info->rewardExp : info->rewardExp / 2));
  if (chapter == 1) {
    const int32_t gold = Table::Constraints::FIRST_CHAPTER_GOLD_REWARD;
    rows.emplace_back(true, "slot_rare", "icon_gold", BigInteger(win ? gold : gold / 2));
  }
  return rows;
}

void Stage::Revival() {
  if (MusicOn())
    if (auto* sound = SoundManager::Instance()) sound->Resume(SoundType::Bgm, BGM_BATTLE);
}

}  // namespace Ostrelvane
