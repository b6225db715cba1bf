/*
 * Carries the rules that battle modes share: experience, pickups, skills, boss bars, revival and
 * the end of the battle. Initialize takes the player's data, makes the level manager and sets up
 * the level; StartBattle runs the waves, and EndBattle leads to a revival offer or to
 * RequestClearGame. A level-up pauses the game through the game manager, and SetPlayerLevelInfo
 * later resumes it or queues the next level-up. The data, the view and the game manager may be
 * null, so they are tested where they are used.
 */
#include "battle/flow/GameMode.h"

#include <charconv>
#include <cmath>

#include "base/Random.h"
#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/WaveManager.h"
#include "core/SoundManager.h"
#include "data/BattleReward.h"
#include "data/Character.h"
#include "data/CharacterAbility.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/DropItem.h"
#include "data/GameMode.h"
#include "data/IDataManager.h"
#include "data/Item.h"
#include "data/LevelUpInfo.h"
#include "data/Option.h"
#include "data/Profile.h"
#include "data/Revival.h"
#include "data/Shop.h"
#include "data/Stage.h"
#include "data/User.h"
#include "data/Vehicle.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {
namespace {

constexpr const char* LOG = "battle";

// Sound effects of the pickups.
constexpr int32_t SFX_VEHICLE = 28;
constexpr int32_t SFX_ROULETTE = 31;
constexpr int32_t SFX_EXP = 34;
constexpr int32_t SFX_GOLD = 35;

void PlaySfx(int32_t idx) {
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, idx);
}

[[nodiscard]] bool IsExp(RewardType type) noexcept {
  return type == RewardType::REWARD_EXP_GREEN_SMALL || type == RewardType::REWARD_EXP_GREEN ||
         type == RewardType::REWARD_EXP_BLUE || type == RewardType::REWARD_EXP_YELLOW;
}

// Both ends of the range count. A scroll type numbered outside it would reach the switch in
// AcquiredItem and be dropped there by the default case.
[[nodiscard]] bool IsScroll(RewardType type) noexcept {
  const auto v = static_cast<int32_t>(type);
  return v >= 4000 && v <= 4006;
}

// A percentage bonus truncated toward zero; float noise (10 % of 10 read as 0.9999999) is not
// allowed to cost the player a whole unit.
[[nodiscard]] int32_t TruncatedBonus(float bonus) noexcept {
  // Works alike on both sides of zero: 0.9999999 becomes about 1.0001 and gives 1, 2.5 still gives
  // 2, and -0.9999999 gives -1.
  constexpr float NOISE = 1e-4f;
  return static_cast<int32_t>(std::trunc(bonus >= 0 ? bonus + NOISE : bonus - NOISE));
}

// The console's number argument; none for text that is not a whole number.
[[nodiscard]] std::optional<int32_t> ParseInt(const std::string& word) {
  int32_t value = 0;
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, value);
  // The whole word must be used up: "90" and "-5" pass, while "90s", "+5", an empty word and a
  // number too big for 32 bits give none.
  if (error != std::errc{} || at != end) return std::nullopt;
  return value;
}

constexpr const char* CMD_WIN = "win";
constexpr const char* CMD_LOSE = "lose";
constexpr const char* CMD_TIME = "time";
constexpr const char* CMD_NO_DAMAGE = "nodamage";

}  // namespace

GameMode::GameMode() = default;

// The token goes false first, so that a revival answer arriving later finds the mode gone and does
// not touch it. The level-up routine is stopped because it would resume on this object.
GameMode::~GameMode() {
  *_alive = false;
  _levelUpRoutine.Stop();
  // A battle left without a result still takes its commands with it.
  if (_commandsAdded) RemoveCommands();
  // The wave routines reach the level manager, so the schedule goes first.
  _waveManager.reset();
  _level.reset();
}

void GameMode::Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                          IPurchaseHandler* purchaseHandler, IBattleView* view) {
  _gameModeType = type;
  _view = view;
  _gameManager = gameManager;
  _advertisement = advertisement;
  _purchaseHandler = purchaseHandler;
  _data = Network::IDataManager::Current();
  if (_data == nullptr) Engine::Log::Error(LOG, "a game mode started without the player's data");

  // Made once and kept if the mode is initialised again; only the view is handed over anew each
  // time.
  if (!_level) {
    _level = std::make_unique<LevelManager>();
    if (_data != nullptr) {
      _level->Initialize(&_data->character(), &_data->skill(), &_data->vehicle(), this);
      _level->SetData(&_data->enemy(), &_data->dropItem());
    }
  }
  _level->SetView(_view);
  if (_view != nullptr) {
    _view->Load(_data != nullptr ? &_data->gameMode() : nullptr);
    _view->SetControlIntervals(Table::Constraints::DASH_BUTTON_COOLTIME, SPECIAL_SKILL_INTERVAL);
  }
  _obtainedSkills.clear();
  if (_data != nullptr && _view != nullptr) _view->SetCooldownData(&_data->skill(), &_data->character());
  // Also asks the game manager to resume the game, unless the experience held already reaches the
  // next level.
  SetPlayerLevelInfo(false);
  // Comes last, when the level manager, the view and the needed experience are all in place.
  SetLevel();
}

// Looked up anew on each call instead of being stored. Null before the level manager exists, or
// while its player is missing or is some other kind of character, so callers test it.
Player* GameMode::player() const {
  return _level ? dynamic_cast<Player*>(_level->player()) : nullptr;
}

// Needs the level manager, so Initialize must have made it. The mode and the level manager are
// each passed for several roles, and calling this again replaces the earlier schedule.
void GameMode::MakeWaveManager(MapType mapType) {
  _waveManager = std::make_unique<WaveManager>();
  _waveManager->Initialize(_level.get(), this, this, _level.get(), _level.get(), mapType);
}

float GameMode::waveTime() const {
  return _waveManager ? _waveManager->GetWaveTime() : 0;
}

// --- waves ---

void GameMode::UpdateWaveTime(float time) {
  // The view gets whole seconds: 12.9 is shown as 12.
  if (_view != nullptr) _view->SetWaveProgress(std::trunc(time));
}

void GameMode::SetWaveCount(int32_t /*wave*/) {}

std::vector<Data::Wave::WaveInfo> GameMode::GetWaveInfo() {
  if (_data == nullptr) return {};
  const auto* infos = _data->wave().GetWaveInfos(_gameModeType, _currentLevel);
  // Hands out a copy, so the caller may change its list without touching the table. A level
  // without waves gives an empty list.
  return infos != nullptr ? *infos : std::vector<Data::Wave::WaveInfo>{};
}

const Data::Enemy::EnemyInfo* GameMode::GetEnemyInfo(int32_t idx) {
  return _data != nullptr ? _data->enemy().GetEnemyInfo(idx) : nullptr;
}

bool GameMode::CheckPlayerDead() {
  const Player* p = player();
  // A missing player counts as dead.
  return p == nullptr || p->IsDead();
}

// On an early return, for a scale of 0 or less or a missing camera, the callback is dropped
// without being called. Otherwise the camera's size reaches it as two separate numbers.
void GameMode::SetCameraZoomScale(float scale, float zoomSpeed, ZoomCallback callback) {
  if (scale <= 0 || !_level) return;
  CameraController* camera = _level->camera();
  if (camera == nullptr) return;
  camera->StartZoomEffect(scale, zoomSpeed, [callback = std::move(callback)](Engine::Vector2 size) {
    if (callback) callback(size.x, size.y);
  });
}

void GameMode::ShowBombEffect(bool force) {
  if (_level) _level->ShowBombEffect(force);
}

bool GameMode::GetEndGame() {
  return _endGame;
}

bool GameMode::GetTakeVehicle() {
  const Player* p = player();
  return p != nullptr && p->GetTakeVehicle();
}

void GameMode::ShowBattleAlert(const std::string& alertText) {
  if (_view != nullptr) _view->ShowAlert(alertText);
}

// --- rewards and drops ---

ILevelManager::DropRewards GameMode::GetRewards(int32_t enemyIdx) {
  DropRewards rewards;
  const Data::Enemy::EnemyInfo* info = GetEnemyInfo(enemyIdx);
  if (info == nullptr || _data == nullptr) return rewards;
  // Each rolled group adds at most one reward; a group whose pick comes back null adds nothing.
  for (int32_t group : info->RollDropGroups())
    if (const auto* pick = _data->battleReward().Pick(group)) rewards.PushBack(pick);
  return rewards;
}

std::optional<Data::Reward> GameMode::GetReward(int32_t rewardGroup) {
  if (_data == nullptr) return std::nullopt;
  if (const auto* pick = _data->battleReward().Pick(rewardGroup)) return Data::Reward(*pick);
  return std::nullopt;
}

void GameMode::AcquiredItem(RewardType rewardType, int32_t value) {
  // Experience and scrolls are sorted out before the switch because each covers several reward
  // types. AddExp plays its own sound, so none is played here.
  if (IsExp(rewardType)) {
    AddExp(value);
    return;
  }
  if (IsScroll(rewardType)) {
    PlaySfx(SFX_ROULETTE);
    // Only counted: unlike gold, scrolls are not reported to the view.
    _rewardItemInfos[rewardType] += value;
    return;
  }
  switch (rewardType) {
    case RewardType::REWARD_GOLD: {
      PlaySfx(SFX_GOLD);
      const float bonus =
          _data != nullptr ? _data->character().GetMoreGoldValue(static_cast<float>(value)) : 0;
      // The data returns just the extra gold, not the total: 25 gold with a bonus of 2.5 adds 27.
      AddReward(RewardType::REWARD_GOLD, value + TruncatedBonus(bonus));
      break;
    }
    case RewardType::REWARD_SKILL_ROULETTE:
      PlaySfx(SFX_ROULETTE);
      if (_gameManager != nullptr) _gameManager->ShowLuckyBox();
      break;
    case RewardType::REWARD_GOLD_ROULETTE:
      PlaySfx(SFX_ROULETTE);
      if (_gameManager != nullptr) _gameManager->ShowRandomGold();
      break;
    case RewardType::REWARD_VEHICLE:
      PlaySfx(SFX_VEHICLE);
      TakeVehicle(value);
      break;
    default:
      break;
  }
}

// An unknown vehicle changes nothing, and the mark stays too. Otherwise the speed and knockback
// values are in the character's abilities before the player is given the vehicle.
void GameMode::TakeVehicle(int32_t idx) {
  if (_data == nullptr) return;
  const Data::Vehicle::VehicleInfo* vehicle = _data->vehicle().GetVehicle(idx);
  if (vehicle == nullptr) return;
  Data::CharacterAbility& ability = _data->character().characterAbility();
  ability.AddAbility(AbilityType::VEHICLE_MOVE_SPEED_UP, vehicle->speedMultiply, false);
  ability.AddAbility(AbilityType::VEHICLE_KNOCKBACK_UP, vehicle->knockback, false);
  if (Player* p = player()) p->SetTakeVehicle(vehicle);
  if (_level) {
    _level->HideTakeInMark();
    _level->SetAlreadyDropSupply(false);
  }
}

void GameMode::AddReward(RewardType rewardType, int32_t value) {
  // A type seen for the first time starts from 0. The view is given the running total, not the
  // gain: 50 and then 30 shows 80.
  const int32_t total = _rewardItemInfos[rewardType] += value;
  if (_view != nullptr) _view->SetCurrency(total);
}

int32_t GameMode::RewardCount(RewardType type) const {
  // Searches instead of indexing, so asking about a reward not yet earned gives 0 and adds no
  // entry.
  const auto found = _rewardItemInfos.find(type);
  return found != _rewardItemInfos.end() ? found->second : 0;
}

// --- experience and levels ---

void GameMode::AddExp(int32_t value) {
  PlaySfx(SFX_EXP);
  const float bonus = _data != nullptr ? _data->character().GetMoreExpValue(static_cast<float>(value)) : 0;
  const int32_t gained = value + TruncatedBonus(bonus);
  _exp += gained;
  if (_view != nullptr) _view->AddExp(gained);
  // Starts at most one level-up, however large the gain. With 90 held, 100 needed and 130 gained,
  // 220 becomes 120 after the level-up, and SetPlayerLevelInfo checks that rest against the next
  // level.
  if (_exp >= _needExp) PlayerLevelUp();
}

void GameMode::PlayerLevelUp() {
  // Experience gained during a level-up still adds up in AddExp, but it starts no second one until
  // SetPlayerLevelInfo clears the flag.
  if (_leveling) return;
  _leveling = true;
  // The surplus carries over. The needed amount keeps its old value until SetPlayerLevelInfo reads
  // the next row.
  _exp -= _needExp;
  _playerLevel += 1;
  if (_gameManager != nullptr) {
    _gameManager->OnLevelUp(_playerLevel);
    _gameManager->PauseGame(true);
  }
}

int32_t GameMode::NeedExp(int32_t level) const {
  // Past the last row no experience reaches the next level.
  return _data != nullptr ? _data->levelUpInfo().GetNeedExp(level) : std::numeric_limits<int32_t>::max();
}

void GameMode::ShowLevel() {
  if (_view != nullptr) _view->SetLevel(_playerLevel, _needExp);
}

// Closes a level-up. If the experience left is below the next need, the game is asked to resume;
// otherwise no resume is requested and the next level-up follows after a short delay.
void GameMode::SetPlayerLevelInfo(bool /*levelUp*/) {
  _needExp = NeedExp(_playerLevel + 1);
  ShowLevel();
  if (_exp < _needExp) {
    if (_gameManager != nullptr) _gameManager->PauseGame(false);
  } else {
    // Stops an earlier wait first, so that two routines cannot each grant a level.
    _levelUpRoutine.Stop();
    _levelUpRoutine = Engine::StartRoutine(DelayCheckLevelUp());
  }
  _leveling = false;
}

Engine::Routine GameMode::DelayCheckLevelUp() {
  // Unscaled: the game stays paused between two choices.
  float waited = 0;
  while (waited < LEVEL_UP_REPEAT_DELAY) {
    co_await Engine::Wait::NextFrame();
    waited += Engine::Time::unscaledDeltaTime();
  }
  PlayerLevelUp();
}

// Sets the level without touching the experience held, the pause or the level-up flag. Experience
// already sufficient for the next level takes effect only at a later check, such as the next
// AddExp.
void GameMode::ForceSetLevel(int32_t level) {
  _playerLevel = level;
  _needExp = NeedExp(level + 1);
  ShowLevel();
}

// --- skills ---

void GameMode::ObtainSkill(SkillType skillType, int32_t level) {
  // One level is kept per skill, so a higher one replaces the lower.
  _obtainedSkills[skillType] = level;
}

void GameMode::SetObtainActiveSkill(const Data::Skill::ActiveSkillInfo& skillInfo) {
  Player* p = player();
  // Without a player nothing is recorded, so the list of obtained skills does not run ahead of
  // what the player has.
  if (p == nullptr) return;
  p->AcquiredActiveSkill(&skillInfo);
  ObtainSkill(skillInfo.type, skillInfo.level);
  if (_view != nullptr) _view->UpdateCooldown(skillInfo.type, skillInfo.level);
}

void GameMode::AcquiredPassiveSkill(AbilityType abilityType, float value, SkillType skillType,
                                    int32_t level) {
  // The ability value is already in the character data; the player's skills read it from there.
  Player* p = player();
  if (p == nullptr) return;
  p->AcquiredPassiveSkill(abilityType, value, skillType, level);
  ObtainSkill(skillType, level);
}

// --- kills, souls, effects, bosses ---

void GameMode::AddKillEnemyCount() {
  // Kills are counted only while the view has a top bar to show them.
  if (_view == nullptr || !_view->HasTopBar()) return;
  _killEnemyCount += 1;
  _view->SetKillCount(_killEnemyCount);
}

void GameMode::SetSoulCount(int32_t count) {
  if (_view != nullptr)
    _view->UpdateBattleEffect(BattleEffectType::CHAOS_BLADE_COLLECT_SOUL, std::to_string(count));
}

void GameMode::ActiveBattleEffect(BattleEffectType type, const std::string& text) {
  if (_view == nullptr || !_view->HasTopBar() || _data == nullptr) return;
  const auto& infos = _data->gameMode().battleEffectInfo();
  const auto found = infos.find(type);
  // An effect without a table row is still added, with an empty icon name.
  _view->AddBattleEffect(type, found != infos.end() ? found->second.icon : std::string{}, text);
}

void GameMode::StartBossBattle(Character& boss, float hp) {
  if (_view == nullptr) return;
  // The clock stops even when the view has no boss bar to offer.
  _view->PauseWaveClock(waveTime());
  IHealthManager* bar = _view->BossHealthBar();
  if (bar == nullptr) return;
  // The bar is tied to the boss's health before it is shown.
  if (Health* health = boss.health()) health->SetHealthBarManager(bar);
  _view->ShowBossHealth(hp, _showUI);
}

void GameMode::EndBossBattle() {
  if (_view != nullptr) _view->ResumeWaveClock(waveTime());
  if (_waveManager) _waveManager->EndBossBattle();
  if (_view != nullptr) _view->HideBossHealth(_showUI);
}

void GameMode::SetShowUI(bool show) {
  // Remembered as well as applied: the boss bar's show and hide calls pass it on, so a bar that
  // comes later follows the same choice.
  _showUI = show;
  const bool boss = _waveManager && _waveManager->bossBattle();
  if (_view != nullptr) _view->ShowHud(show, boss);
}

// --- revival and the end ---

void GameMode::ShowRevival(bool win, float playTime) {
  const Data::Revival::RevivalInfo* row =
      _data != nullptr ? _data->revival().GetRevivalInfo(_gameModeType) : nullptr;
  const bool unlocked = _data != nullptr && _data->contentUnlock().IsUnlock(MenuType::popup_revival);
  // The battle ends at once if the revival popup is locked, the mode has no row, or its offers are
  // used up. With one revival per game, the first loss gets an offer and the second ends the
  // battle.
  if (!unlocked || row == nullptr || _revivalCount >= row->revivalCountPerGame) {
    _endGame = true;
    RequestClearGame(win, playTime);
    return;
  }
  // Counted when offered, not when accepted, so a declined offer is used up too.
  _revivalCount += 1;
  // The answer may come long after this call, so the callback holds its own copy of the token and
  // tests it before touching the mode.
  const bool offered = _view != nullptr && _view->OfferRevival(*row, [this, alive = aliveToken()](
                                                                         RevivalCostType type, bool revival) {
    if (*alive) CompleteRevival(type, revival);
  });
  if (!offered) {
    // Without the popup nobody could answer: the battle ends as a loss.
    Engine::Log::Error(LOG, "the revival popup could not be loaded; the battle ends");
    _endGame = true;
    RequestClearGame(win, playTime);
  }
}

void GameMode::CompleteRevival(RevivalCostType type, bool revival) {
  if (!revival) {
    _endGame = true;
    // A refusal reports the wave time at the moment of the answer, as the play time from the loss
    // is not kept.
    RequestClearGame(false, waveTime());
    return;
  }
  // The player is revived before the waves and the game clock run again, and the mode's own
  // Revival step comes last.
  if (_level) _level->RevivalPlayer(type);
  if (_waveManager) _waveManager->ResumeWave();
  if (_gameManager != nullptr) _gameManager->PauseGame(false);
  Revival();
}

// Each path in this class that calls this has set _endGame first.
void GameMode::RequestClearGame(bool /*win*/, float /*playTime*/) {}

void GameMode::Revival() {}

// EndBattle has the game paused, and at time scale 0 an animator on scaled time would stand still,
// so the death plays on real time.
void GameMode::PlayDeathOnUnscaledTime() {
  Player* p = player();
  Animation::Animator* animator = p != nullptr ? p->animator() : nullptr;
  if (animator == nullptr) return;
  animator->SetUpdateMode(Animation::AnimatorUpdateMode::UnscaledTime);
  animator->Play("Dead");
}

void GameMode::ShowResult() {
  // Does nothing until a result is stored. The game manager calls OnExit on its current mode
  // before it tells the scene.
  if (_gameManager != nullptr && _resultInfo) _gameManager->Result(*_resultInfo);
}

// --- music and console ---

bool GameMode::MusicOn() const {
  return _data != nullptr && _data->option().bgm;
}

void GameMode::PlayBattleMusic() {
  if (!MusicOn()) return;
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Bgm, BGM_BATTLE);
}

void GameMode::OnEnter() {
  PlayBattleMusic();
  AddCommands();
}

void GameMode::OnExit() {
  RemoveCommands();
}

// The wave part reads the level manager without a test, so Initialize and MakeWaveManager must
// have run before waves can start.
void GameMode::StartBattle(float endTime) {
  if (_view != nullptr) _view->StartWaveClock(_gameModeType, endTime);
  if (_waveManager) _waveManager->StartWave(_level->levelItem(), endTime);
  if (_data != nullptr && _data->character().SelectAbleSkillOnStart() && _gameManager != nullptr) {
    // Offers a skill choice at the start by way of a level-up at level 0; the player's level and
    // experience stay as they are.
    _gameManager->OnLevelUp(0);
    _gameManager->PauseGame(true);
  }
}

void GameMode::EndBattle(bool win, float playTime, bool stopMusic) {
  // With music switched off in the options, the sound manager is left alone. Otherwise the music
  // is either stopped or only paused, as the caller asks.
  if (auto* sound = MusicOn() ? SoundManager::Instance() : nullptr) {
    if (stopMusic)
      sound->Stop(SoundType::Bgm, BGM_BATTLE);
    else
      sound->Pause(SoundType::Bgm, BGM_BATTLE);
  }
  if (_waveManager) _waveManager->PasueWave();
  if (_gameManager != nullptr) _gameManager->PauseGame(true);
  // Only a loss can lead to a revival offer; a win goes straight to the result.
  if (!win) {
    ShowRevival(false, playTime);
    return;
  }
  _endGame = true;
  RequestClearGame(true, playTime);
}

// The commands capture this mode, so they must be taken back before it goes: OnExit does that, and
// the destructor does it for a battle that never left. The flag is set even without a view, where
// there is nothing to add or remove.
void GameMode::AddCommands() {
  _commandsAdded = true;
  if (_view == nullptr) return;
  _view->AddCommand(
      CMD_WIN, [this](const auto& args) { OnWin(args); }, "chapter clear win");
  _view->AddCommand(
      CMD_LOSE, [this](const auto& args) { OnLose(args); }, "chapter clear lose");
  _view->AddCommand(
      CMD_TIME, [this](const auto& args) { OnLoseByTime(args); }, "chapter clear lose by time");
  _view->AddCommand(
      CMD_NO_DAMAGE, [this](const auto& args) { OnNoDamage(args); }, "no damage");
}

void GameMode::RemoveCommands() {
  _commandsAdded = false;
  if (_view == nullptr) return;
  for (const char* name : {CMD_WIN, CMD_LOSE, CMD_TIME, CMD_NO_DAMAGE}) _view->RemoveCommand(name);
}

void GameMode::OnWin(const std::vector<std::string>& args) {
  if (!args.empty()) Result(true, waveTime());
}

void GameMode::OnLose(const std::vector<std::string>& args) {
  if (!args.empty()) Result(false, waveTime());
}

void GameMode::OnLoseByTime(const std::vector<std::string>& args) {
  // The number is the second word: "time 90" reports a loss at 90 seconds. A missing or malformed
  // number does nothing.
  if (args.size() < 2) return;
  if (auto seconds = ParseInt(args[1])) Result(false, static_cast<float>(*seconds));
}

void GameMode::OnNoDamage(const std::vector<std::string>& args) {
  if (args.size() < 2 || !_level) return;
  // "nodamage 1" switches damage off, and any other whole number, such as 0 or 2, switches it on
  // again.
  if (auto n = ParseInt(args[1])) _level->SetDamagable(*n != 1);
}

}  // namespace Ostrelvane
