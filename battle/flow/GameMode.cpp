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
#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/ExpGuageBar.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/RevivalPopup.h"
#include "ui/battle/ScreenController.h"
#include "ui/battle/SkillCooltimeViewerManager.h"
#include "ui/battle/UIHpGuageBar.h"
#include "ui/battle/WaveSlider.h"
#include "ui/framework/Console.h"
#include "ui/framework/Manager.h"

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

[[nodiscard]] bool IsScroll(RewardType type) noexcept {
  const auto v = static_cast<int32_t>(type);
  return v >= 4000 && v <= 4006;
}

// A percentage bonus truncated toward zero; float noise (10 % of 10 read as 0.9999999) is not
// allowed to cost the player a whole unit.
[[nodiscard]] int32_t TruncatedBonus(float bonus) noexcept {
  constexpr float NOISE = 1e-4f;
  return static_cast<int32_t>(std::trunc(bonus >= 0 ? bonus + NOISE : bonus - NOISE));
}

// The console's number argument; none for text that is not a whole number.
[[nodiscard]] std::optional<int32_t> ParseInt(const std::string& word) {
  int32_t value = 0;
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc{} || at != end) return std::nullopt;
  return value;
}

constexpr const char* CMD_WIN = "win";
constexpr const char* CMD_LOSE = "lose";
constexpr const char* CMD_TIME = "time";
constexpr const char* CMD_NO_DAMAGE = "nodamage";

}  // namespace

GameMode::GameMode() = default;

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
                          IPurchaseHandler* purchaseHandler) {
  _gameModeType = type;
  _gameManager = gameManager;
  _advertisement = advertisement;
  _purchaseHandler = purchaseHandler;
  _data = Network::IDataManager::Current();
  if (_data == nullptr) Engine::Log::Error(LOG, "a game mode started without the player's data");

  if (!_level) {
    _level = std::make_unique<LevelManager>();
    if (_data != nullptr) {
      _level->Initialize(&_data->character(), &_data->skill(), &_data->vehicle(), this);
      _level->SetData(&_data->enemy(), &_data->dropItem());
    }
  }
  LoadHud();
  _obtainedSkills.clear();
  if (_data != nullptr) SkillCooltimeViewerManager::Initialize(&_data->skill(), &_data->character());
  SetPlayerLevelInfo(false);
  SetLevel();
}

void GameMode::LoadHud() {
  auto* ui = UI::Manager::Instance();
  if (ui == nullptr) return;
  _screenController = ui->LoadUI<UI::ScreenController>("ScreenController", 1);
  if (auto* screen = _screenController.Get()) {
    screen->SetAvoidInterval(Table::Constraints::DASH_BUTTON_COOLTIME);
    screen->SetSpecialSkillInterval(SPECIAL_SKILL_INTERVAL);
  }
  _topMenu = ui->LoadUI<UI::GameTopMenu>("GameUpperUI", 1);
  _waveSlider = ui->LoadUI<UI::WaveSlider>("WaveSlider", 1);
  _expGauge = ui->LoadUI<UI::ExpGuageBar>("ExpGuage", 3);
  _bossGuage = ui->LoadUI<UI::UIHpGuageBar>("BossGuage", 2);
  if (auto* boss = _bossGuage.Get()) boss->Hide();
  _battleAlertPopup = ui->LoadUI<UI::BattleAlertPopup>("BattleAlert", 2);
  if (auto* alert = _battleAlertPopup.Get()) alert->Hide();
  _battleEffectPopup = ui->LoadUI<UI::BattleEffectInfoPopup>("BattleEffectInfoPopup", 4);
  if (auto* effects = _battleEffectPopup.Get()) {
    effects->_gameMode = _data != nullptr ? &_data->gameMode() : nullptr;
    effects->Hide();
  }
}

Player* GameMode::player() const {
  return _level ? dynamic_cast<Player*>(_level->player()) : nullptr;
}

void GameMode::MakeWaveManager(MapType mapType) {
  _waveManager = std::make_unique<WaveManager>();
  _waveManager->Initialize(_level.get(), this, this, _level.get(), _level.get(), mapType);
}

float GameMode::waveTime() const {
  return _waveManager ? _waveManager->GetWaveTime() : 0;
}

// --- waves ---

void GameMode::UpdateWaveTime(float time) {
  if (auto* slider = _waveSlider.Get()) slider->SetWaveProgress(std::trunc(time));
}

void GameMode::SetWaveCount(int32_t /*wave*/) {}

std::vector<Data::Wave::WaveInfo> GameMode::GetWaveInfo() {
  if (_data == nullptr) return {};
  const auto* infos = _data->wave().GetWaveInfos(_gameModeType, _currentLevel);
  return infos != nullptr ? *infos : std::vector<Data::Wave::WaveInfo>{};
}

const Data::Enemy::EnemyInfo* GameMode::GetEnemyInfo(int32_t idx) {
  return _data != nullptr ? _data->enemy().GetEnemyInfo(idx) : nullptr;
}

bool GameMode::CheckPlayerDead() {
  const Player* p = player();
  return p == nullptr || p->IsDead();
}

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
  if (auto* alert = _battleAlertPopup.Get()) alert->Show(alertText);
}

// --- rewards and drops ---

std::vector<Data::Reward> GameMode::GetRewards(int32_t enemyIdx) {
  std::vector<Data::Reward> rewards;
  const Data::Enemy::EnemyInfo* info = GetEnemyInfo(enemyIdx);
  if (info == nullptr) return rewards;
  for (int32_t group : info->RollDropGroups())
    if (auto reward = GetReward(group)) rewards.push_back(std::move(*reward));
  return rewards;
}

std::optional<Data::Reward> GameMode::GetReward(int32_t rewardGroup) {
  if (_data == nullptr) return std::nullopt;
  if (const auto* pick = _data->battleReward().Pick(rewardGroup)) return Data::Reward(*pick);
  return std::nullopt;
}

void GameMode::AcquiredItem(RewardType rewardType, int32_t value) {
  if (IsExp(rewardType)) {
    AddExp(value);
    return;
  }
  if (IsScroll(rewardType)) {
    PlaySfx(SFX_ROULETTE);
    _rewardItemInfos[rewardType] += value;
    return;
  }
  switch (rewardType) {
    case RewardType::REWARD_GOLD: {
      PlaySfx(SFX_GOLD);
      const float bonus =
          _data != nullptr ? _data->character().GetMoreGoldValue(static_cast<float>(value)) : 0;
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
  const int32_t total = _rewardItemInfos[rewardType] += value;
  if (auto* top = _topMenu.Get()) top->SetCurrency(total);
}

int32_t GameMode::RewardCount(RewardType type) const {
  const auto found = _rewardItemInfos.find(type);
  return found != _rewardItemInfos.end() ? found->second : 0;
}

// --- experience and levels ---

void GameMode::AddExp(int32_t value) {
  PlaySfx(SFX_EXP);
  const float bonus = _data != nullptr ? _data->character().GetMoreExpValue(static_cast<float>(value)) : 0;
  const int32_t gained = value + TruncatedBonus(bonus);
  _exp += gained;
  if (auto* gauge = _expGauge.Get()) gauge->AddValue(gained);
  if (_exp >= _needExp) PlayerLevelUp();
}

void GameMode::PlayerLevelUp() {
  if (_leveling) return;
  _leveling = true;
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
  if (auto* gauge = _expGauge.Get()) gauge->SetLevel(_playerLevel, _needExp, false);
}

void GameMode::SetPlayerLevelInfo(bool /*levelUp*/) {
  _needExp = NeedExp(_playerLevel + 1);
  ShowLevel();
  if (_exp < _needExp) {
    if (_gameManager != nullptr) _gameManager->PauseGame(false);
  } else {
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

void GameMode::ForceSetLevel(int32_t level) {
  _playerLevel = level;
  _needExp = NeedExp(level + 1);
  ShowLevel();
}

// --- skills ---

void GameMode::ObtainSkill(SkillType skillType, int32_t level) {
  _obtainedSkills[skillType] = level;
}

void GameMode::SetObtainActiveSkill(const Data::Skill::ActiveSkillInfo& skillInfo) {
  Player* p = player();
  if (p == nullptr) return;
  p->AcquiredActiveSkill(&skillInfo);
  ObtainSkill(skillInfo.type, skillInfo.level);
  SkillCooltimeViewerManager::UpdateInfo(skillInfo.type, skillInfo.level);
}

void GameMode::AcquiredPassiveSkill(AbilityType /*abilityType*/, float /*value*/, SkillType skillType,
                                    int32_t level) {
  // The ability value is already in the character data; the player reads it from there.
  if (player() == nullptr) return;
  ObtainSkill(skillType, level);
}

// --- kills, souls, effects, bosses ---

void GameMode::AddKillEnemyCount() {
  auto* top = _topMenu.Get();
  if (top == nullptr) return;
  _killEnemyCount += 1;
  top->SetKillCount(_killEnemyCount);
}

void GameMode::SetSoulCount(int32_t count) {
  if (auto* top = _topMenu.Get())
    top->UpdateBattleEffect(BattleEffectType::CHAOS_BLADE_COLLECT_SOUL, std::to_string(count));
}

void GameMode::ActiveBattleEffect(BattleEffectType type, const std::string& text) {
  auto* top = _topMenu.Get();
  if (top == nullptr || _data == nullptr) return;
  const auto& infos = _data->gameMode().battleEffectInfo();
  const auto found = infos.find(type);
  top->AddBattleEffect(type, found != infos.end() ? found->second.icon : std::string{}, text);
}

void GameMode::StartBossBattle(Character& boss, float hp) {
  if (auto* top = _topMenu.Get()) {
    top->PauseWaveTime();
    top->_waveTime = waveTime();
  }
  auto* gauge = _bossGuage.Get();
  if (gauge == nullptr) return;
  if (Health* health = boss.health()) health->SetHealthBarManager(gauge);
  gauge->SetHealth(hp, hp);
  gauge->GetGameObject().SetActive(_showUI);
}

void GameMode::EndBossBattle() {
  if (auto* top = _topMenu.Get()) top->ResumeWaveTime();
  if (_waveManager) _waveManager->EndBossBattle();
  if (auto* gauge = _bossGuage.Get()) gauge->Hide();
  if (auto* exp = _expGauge.Get(); exp != nullptr && _showUI) exp->Show();
}

void GameMode::SetShowUI(bool show) {
  _showUI = show;
  for (Engine::Component* part :
       {static_cast<Engine::Component*>(_screenController.Get()),
        static_cast<Engine::Component*>(_topMenu.Get()), static_cast<Engine::Component*>(_waveSlider.Get())})
    if (part != nullptr) part->GetGameObject().SetActive(show);
  const bool boss = _waveManager && _waveManager->bossBattle();
  if (auto* exp = _expGauge.Get()) exp->GetGameObject().SetActive(show && !boss);
  if (auto* gauge = _bossGuage.Get()) gauge->GetGameObject().SetActive(show && boss);
  SkillCooltimeViewerManager::Show(show);
}

// --- revival and the end ---

void GameMode::ShowRevival(bool win, float playTime) {
  const Data::Revival::RevivalInfo* row =
      _data != nullptr ? _data->revival().GetRevivalInfo(_gameModeType) : nullptr;
  const bool unlocked = _data != nullptr && _data->contentUnlock().IsUnlock(MenuType::popup_revival);
  if (!unlocked || row == nullptr || _revivalCount >= row->revivalCountPerGame) {
    _endGame = true;
    RequestClearGame(win, playTime);
    return;
  }
  _revivalCount += 1;
  if (!_revivalPopup) {
    if (auto* ui = UI::Manager::Instance()) _revivalPopup = ui->LoadUI<UI::RevivalPopup>("RevivalPopup", 3);
    if (auto* popup = _revivalPopup.Get()) {
      popup->Initialize(&_data->shop(), &_data->stage(), &_data->currency(), &_data->item(),
                        &_data->contentUnlock(), &_data->revival(), &_data->user(), &_data->profile(),
                        _advertisement, _purchaseHandler);
      popup->SetManager(this);
    }
  }
  if (auto* popup = _revivalPopup.Get()) {
    popup->Show(*row, nullptr);
  } else {
    // Without the popup nobody could answer: the battle ends as a loss.
    Engine::Log::Error(LOG, "the revival popup could not be loaded; the battle ends");
    _endGame = true;
    RequestClearGame(win, playTime);
  }
}

void GameMode::CompleteRevival(RevivalCostType type, bool revival) {
  if (!revival) {
    _endGame = true;
    RequestClearGame(false, waveTime());
    return;
  }
  if (_level) _level->RevivalPlayer(type);
  if (_waveManager) _waveManager->ResumeWave();
  if (_gameManager != nullptr) _gameManager->PauseGame(false);
  Revival();
}

void GameMode::RequestClearGame(bool /*win*/, float /*playTime*/) {}

void GameMode::Revival() {}

void GameMode::PlayDeathOnUnscaledTime() {
  Player* p = player();
  Animation::Animator* animator = p != nullptr ? p->animator() : nullptr;
  if (animator == nullptr) return;
  animator->SetUpdateMode(Animation::AnimatorUpdateMode::UnscaledTime);
  animator->Play("Dead");
}

void GameMode::ShowResult() {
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

void GameMode::StartBattle(float endTime) {
  if (auto* top = _topMenu.Get()) top->Initialize(_gameModeType, 0, endTime, _gameManager);
  if (_waveManager) _waveManager->StartWave(_level->levelItem(), endTime);
  if (_data != nullptr && _data->character().SelectAbleSkillOnStart() && _gameManager != nullptr) {
    _gameManager->OnLevelUp(0);
    _gameManager->PauseGame(true);
  }
}

void GameMode::EndBattle(bool win, float playTime, bool stopMusic) {
  if (auto* sound = MusicOn() ? SoundManager::Instance() : nullptr) {
    if (stopMusic)
      sound->Stop(SoundType::Bgm, BGM_BATTLE);
    else
      sound->Pause(SoundType::Bgm, BGM_BATTLE);
  }
  if (_waveManager) _waveManager->PasueWave();
  if (_gameManager != nullptr) _gameManager->PauseGame(true);
  if (!win) {
    ShowRevival(false, playTime);
    return;
  }
  _endGame = true;
  RequestClearGame(true, playTime);
}

void GameMode::AddCommands() {
  _commandsAdded = true;
  UI::Console::AddCommand(
      CMD_WIN, [this](const auto& args) { OnWin(args); }, "chapter clear win", "");
  UI::Console::AddCommand(
      CMD_LOSE, [this](const auto& args) { OnLose(args); }, "chapter clear lose", "");
  UI::Console::AddCommand(
      CMD_TIME, [this](const auto& args) { OnLoseByTime(args); }, "chapter clear lose by time", "");
  UI::Console::AddCommand(
      CMD_NO_DAMAGE, [this](const auto& args) { OnNoDamage(args); }, "no damage", "");
}

void GameMode::RemoveCommands() {
  _commandsAdded = false;
  for (const char* name : {CMD_WIN, CMD_LOSE, CMD_TIME, CMD_NO_DAMAGE}) UI::Console::RemoveCommand(name);
}

void GameMode::OnWin(const std::vector<std::string>& args) {
  if (!args.empty()) Result(true, waveTime());
}

void GameMode::OnLose(const std::vector<std::string>& args) {
  if (!args.empty()) Result(false, waveTime());
}

void GameMode::OnLoseByTime(const std::vector<std::string>& args) {
  if (args.size() < 2) return;
  if (auto seconds = ParseInt(args[1])) Result(false, static_cast<float>(*seconds));
}

void GameMode::OnNoDamage(const std::vector<std::string>& args) {
  if (args.size() < 2 || !_level) return;
  if (auto n = ParseInt(args[1])) _level->SetDamagable(*n != 1);
}

}  // namespace Ostrelvane
