/*
 * Runs a challenge as a row of timed phases, each with its own battle effects. SetLevel loads the
 * chapter's row and fills three lists that share the phase index; OnStart then starts the level
 * and a battle as long as the last phase's clear time. UpdateWaveTime compares the clock with
 * those lists and switches the effects on, and RequestClearGame reports the end and shows the
 * result once the server accepts it.
 */
#include "battle/flow/Challenge.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/WaveManager.h"
#include "core/SoundManager.h"
#include "data/IDataManager.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Log.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {
namespace {
constexpr const char* LOG = "battle";
}  // namespace

void Challenge::Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                           IPurchaseHandler* purchaseHandler, IBattleView* view) {
  GameMode::Initialize(type, gameManager, advertisement, purchaseHandler, view);
  MakeWaveManager(MapType::Normal);
  OnStart();
}

void Challenge::SetLevel() {
  _killEnemyCount = 0;
  if (_data == nullptr) return;
  _data->enemy().SetCurrentEnemies(_gameModeType);
  _currentLevel = _data->gameMode().currentChallengeChapter();
  _challengeInfo = _data->gameMode().GetChallengeInfo(_currentLevel);
  // A row without phases is refused as well, since OnStart takes the last phase's clear time. The
  // null left behind makes OnStart do nothing.
  if (_challengeInfo == nullptr || _challengeInfo->clearInfo.empty()) {
    Engine::Log::Error(LOG, "no challenge row for chapter {}", _currentLevel);
    _challengeInfo = nullptr;
    return;
  }
  _effectSwitch.clear();
  _effectTimes.clear();
  _battleEffect.clear();
  for (const Data::GameMode::ChallengeClearInfo& phase : _challengeInfo->clearInfo) {
    _effectSwitch.push_back(false);
    _effectTimes.push_back(phase.clearTime - Table::Constraints::CHALLENGE_BOSS_SPAWN_TIME_OFFSET);
    _battleEffect.push_back(phase.battleDebuff);
  }
  _level->SetGame(_challengeInfo->prefabName, _challengeInfo->cameraSize);
}

void Challenge::OnStart() {
  if (_challengeInfo == nullptr) return;
  _level->StartLevel(true, _challengeInfo->startExpCount);
  StartBattle(_challengeInfo->clearInfo.back().clearTime);
}

void Challenge::UpdateWaveTime(float time) {
  GameMode::UpdateWaveTime(time);
  for (size_t i = 0; i < _effectSwitch.size(); ++i) {
    if (_effectSwitch[i]) continue;
    const float from = i == 0 ? 0 : _effectTimes[i - 1];
    const float to = _effectTimes[i];
    // Phase i switches on from one second after the previous entry until just before its own. With
    // times 50 and 110, the first falls in 1 to 50 and the second in 51 to 110.
    if (time < from + 1 || time >= to) continue;
    if (_gameManager != nullptr) _gameManager->PauseGame(true);
    // Marked before the effects are applied, so later clock updates skip this phase.
    _effectSwitch[i] = true;
    for (const auto& [type, value] : _battleEffect[i]) _level->SetBattleEffect(type, value);
    // The popup may close after this mode has ended, so the callback checks the token before it
    // touches the manager.
    const bool shown =
        _view != nullptr &&
        _view->ShowEffectInfo(_battleEffect[i], [manager = _gameManager, alive = aliveToken()](bool) {
          if (*alive && manager != nullptr) manager->PauseGame(false);
        });
    if (!shown && _gameManager != nullptr) {
      _gameManager->PauseGame(false);  // nobody would close it
    }
  }
}

void Challenge::Result(bool win, float playTime) {
  EndBattle(win, playTime, true);
}

void Challenge::RequestClearGame(bool win, float playTime) {
  if (_waveManager) _waveManager->StopWave();
  const int32_t chapter = _currentLevel;
  Network::NetworkManager::RequestClearChallenge(
      win, chapter, playTime, [this, alive = aliveToken(), win, chapter, playTime](bool success) {
        // The reply can arrive after the mode is gone; no member may be touched before this check.
        if (!*alive) return;
        if (!success) {
          Engine::Log::Warning(LOG, "the challenge clear was refused; no result is shown");
          return;
        }
        // A result that is already set is kept.
        if (!_resultInfo) _resultInfo.emplace(win, chapter, playTime, _killEnemyCount);
        if (!win) PlayDeathOnUnscaledTime();
        ShowResult();
      });
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, win ? SFX_WIN : SFX_LOSE);
}

}  // namespace Ostrelvane
