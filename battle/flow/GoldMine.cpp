/*
 * Runs a battle on one fixed wave group, with a level row chosen by the best chapter. Initialize
 * picks the chapter, sets up the base and the wave manager, and then starts the battle itself.
 * SetLevel fetches the row that OnStart needs. Result passes the verdict to EndBattle, and
 * RequestClearGame later fills _resultInfo and shows it: directly for a loss, after the network's
 * answer for a win.
 */
#include "battle/flow/GoldMine.h"

#include "battle/flow/LevelItem.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/SceneSprites.h"
#include "battle/flow/WaveManager.h"
#include "core/SceneManager.h"
#include "data/IDataManager.h"
#include "data/Stage.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Ostrelvane {
namespace {
constexpr const char* LOG = "battle";
}  // namespace

void GoldMine::Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                          IPurchaseHandler* purchaseHandler, IBattleView* view) {
  if (auto* data = Network::IDataManager::Current()) _stage = &data->stage();
  _currentLevel = 1;  // the gold mine always plays its first wave group
  // One past the best chapter: 4 gives row 5, and without stage data it is 0 + 1, the first row.
  // SetLevel looks its row up by this value, so it is set before the base is initialized.
  _bestChapter = (_stage != nullptr ? _stage->bestChapter() : 0) + 1;
  GameMode::Initialize(type, gameManager, advertisement, purchaseHandler, view);
  MakeWaveManager(MapType::Normal);
  OnStart();
}

void GoldMine::SetLevel() {
  _killEnemyCount = 0;
  // Both early returns leave the level unset; a null _goldDungeonInfo is what OnStart takes as the
  // sign to go back to the lobby.
  if (_data == nullptr) return;
  _data->enemy().SetCurrentEnemies(_gameModeType);
  _goldDungeonInfo = _data->gameMode().GetGoldDungeonInfo(_bestChapter);
  if (_goldDungeonInfo == nullptr) return;
  _level->SetGame(_goldDungeonInfo->prefabName, _goldDungeonInfo->cameraSize);
  if (LevelItem* levelItem = _level->levelItem()) {
    _goldState = levelItem->GetGameObject().GetComponentInChildren<SpriteStateController>(true);
    if (auto* state = _goldState.Get()) state->Initialize(_goldDungeonInfo->waveEndTime);
  }
}

void GoldMine::OnUpdate() {
  // The reference stays empty when the level has no such component, and the battle then runs
  // without the picture.
  if (auto* state = _goldState.Get()) state->UpdateState(waveTime());
}

void GoldMine::OnStart() {
  if (_goldDungeonInfo == nullptr) {
    // A battle without a level could never end: back to the lobby.
    Engine::Log::Error(LOG, "no gold mine row for chapter {}; back to the lobby", _bestChapter);
    Engine::Time::SetTimeScale(1);
    if (auto* scenes = SceneManager::Instance()) scenes->LoadScene(Scene::Lobby, true);
    return;
  }
  _level->StartLevel(true, 0);
  StartBattle(_goldDungeonInfo->waveEndTime);
}

void GoldMine::Result(bool win, float playTime) {
  EndBattle(win, playTime, true);
}

void GoldMine::RequestClearGame(bool win, float /*playTime*/) {
  if (_waveManager) _waveManager->StopWave();
  if (!win) {
    _resultInfo.emplace(false, std::vector<RewardInfo>{});
    ShowResult();
    return;
  }
  Network::NetworkManager::RequestClearGoldMine(
      _bestChapter, [this, alive = aliveToken()](bool success, const std::vector<Data::Reward>& rewards) {
        // The callback holds its own share of the token, which therefore outlives the mode. It
        // must be tested before anything reached through this.
        if (!*alive) return;
        if (!success) {
          Engine::Log::Warning(LOG, "the gold mine clear was refused; no result is shown");
          return;
        }
        std::vector<RewardInfo> rows;
        rows.reserve(rewards.size());
        for (const Data::Reward& reward : rewards) rows.emplace_back(reward.type, reward.count);
        // ShowResult takes no arguments, so the result is stored first.
        _resultInfo.emplace(true, std::move(rows));
        ShowResult();
      });
}

}  // namespace Ostrelvane
