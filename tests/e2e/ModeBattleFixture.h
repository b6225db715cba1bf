#pragma once
// Whole battles of every mode through the real game: a returning player signed in by the title
// chain on the embedded backend, the lobby's battle entry, the battle played by scripted keys and
// taps on the stand-in panels, the result and the way back to the lobby.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "network/protocol/Messages.h"
#include "network/server/BackendServer.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/RenderSystem.h"
#include "tables/BattleEnums.h"
#include "tables/CurrencyType.h"
#include "tests/app/AppFixture.h"

namespace Ostrelvane {
class Character;
class GameMode;
class GameScene;
class LobbyScene;
class LevelManager;
class WaveManager;
}  // namespace Ostrelvane

namespace ModeBattle {

// Widget paths of the stand-in panels.
inline constexpr const char* LEVEL_UP = "Canvas/Canvas2/SafeArea/GameLevelUpPopup";
inline constexpr const char* RANDOM_GOLD = "Canvas/Canvas4/SafeArea/RandomGoldPopup";
inline constexpr const char* LUCKY_BOX = "Canvas/Canvas4/SafeArea/LuckyBoxPopup";
inline constexpr const char* PAUSE = "Canvas/Canvas4/SafeArea/GamePausePopup";
inline constexpr const char* COMBO = "Canvas/Canvas6/SafeArea/SkillComboInfoPopup";
inline constexpr const char* EFFECT = "Canvas/Canvas4/SafeArea/BattleEffectInfoPopup";
inline constexpr const char* REVIVAL = "Canvas/Canvas3/SafeArea/RevivalPopup";
inline constexpr const char* ALERT = "Canvas/Canvas2/SafeArea/BattleAlert";
inline constexpr const char* BOSS_GAUGE = "Canvas/Canvas2/SafeArea/BossGuage";
inline constexpr const char* STAGE_RESULT = "Canvas/Canvas4/SafeArea/StageResultPopup";
inline constexpr const char* CHALLENGE_RESULT = "Canvas/Canvas4/SafeArea/ChallengeResultPopup";
inline constexpr const char* GOLD_MINE_RESULT = "Canvas/Canvas4/SafeArea/GoldMineResultPopup";

// What an earlier session left in the account.
struct Account {
  int32_t level = 1;
  int32_t bestChapter = 0;
  int32_t bestPlayTime = 100;  // above 1: a returning player
  int64_t energy = 40;
  int64_t gold = 1000;
  int64_t gem = 1000;
  int32_t goldMineRemainCount = 2;
  std::vector<int32_t> openTutorials;  // the tutorials not cleared yet
};

// What the battle showed on the way, recorded while it was played.
struct BattleLog {
  struct Spawn {
    float waveTime;
    bool outsideView;  // of the view the spawn was placed against
    EnemyGrade grade;
  };
  struct Alert {
    float waveTime;
    std::string text;
  };
  std::vector<Spawn> spawns;
  std::vector<Alert> alerts;
  std::vector<int32_t> levelUps;   // the battle levels whose choice opened
  int32_t pausedChoiceFrames = 0;  // frames a choice was open with the game running
  int32_t randomGolds = 0;         // random gold panels answered
  int32_t luckyBoxes = 0;          // lucky boxes answered
  std::vector<SkillType> combos;   // the awakenings explained, in order
};

class ModeBattleFixture : public AppTest::GameFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The account as an earlier session leaves it: a guest signed up through a backend client of
  // the test's own on the game's data folder (its session kept), every tutorial cleared.
  void PrepareAccount(const Account& account);
  // The title signs the player in with the stored session and goes on to the lobby.
  void SignInToLobby();
  // The lobby's battle entry (the start request for a stage, the hand-over's mode), then the
  // fade and LoadScene(Game) through "Loading" until the mode runs.
  void EnterFromLobby(const std::function<void(Ostrelvane::LobbyScene&)>& enter);

  // Plays until `done` holds or `seconds` of game frames pass: walks the player in a square by
  // keys, answers every level-up choice (first choice), random gold and lucky box by tapping, and
  // records spawns and alerts. False when time ran out.
  bool Play(const std::function<bool()>& done, float seconds);
  // The top bar's game speed (1 or more), set once no panel holds the game paused.
  void FastForward(float scale);
  void PlayFor(float seconds) {
    Play([] { return false; }, seconds);
  }
  // One blow through the target's Health as large as its health and shield.
  void StrikeDown(Ostrelvane::Character& target, Engine::GameObject* attacker);
  // The live enemy of that grade from the level manager's pool, or null.
  [[nodiscard]] Ostrelvane::Character* FindEnemy(EnemyGrade grade);
  // Copies of every request of that kind the gateway gets from now on, each then handled as
  // before.
  template <typename Request>
  std::shared_ptr<std::vector<Request>> Overhear(ServiceType type) {
    auto heard = std::make_shared<std::vector<Request>>();
    auto& server = *Network()->server();
    auto handler = server.HandlerOf(type);
    server.Route(type, [heard, handler](Ostrelvane::Network::BackendServer::BackendServer& s,
                                        const Ostrelvane::Network::RequestHeader& request,
                                        Ostrelvane::Network::ResponseCallback answer) {
      heard->push_back(static_cast<const Request&>(request));
      if (handler) handler(s, request, std::move(answer));
    });
    return heard;
  }
  // The player's amount of that currency in the data model; -1 without its row.
  [[nodiscard]] Ostrelvane::BigInteger Currency(CurrencyType type);
  [[nodiscard]] static bool Paused();
  // Runs a console line as the developer console would.
  static bool Console(const std::string& line);

  [[nodiscard]] std::string ActiveScene();
  [[nodiscard]] Ostrelvane::GameScene* Scene();
  [[nodiscard]] Ostrelvane::GameMode* Mode();
  [[nodiscard]] Ostrelvane::LevelManager* Level();
  [[nodiscard]] Ostrelvane::WaveManager* Waves();
  [[nodiscard]] float WaveTime();
  [[nodiscard]] Engine::Vector3 PlayerPosition();
  void Tap(const std::string& path);
  // The live mirrors against the same tables read afresh by a second client: "" when equal.
  [[nodiscard]] std::string ReloadDifferences();

  std::vector<std::string> loads;
  BattleLog log;
  bool walk = true;  // the scripted keys move the player

 private:
  // One frame: the walk's keys, the view spawns are placed against, then what the frame did.
  void StepWatched();
  void Watch();
  void Walk(int64_t frame);
  void Hold(const std::vector<std::string>& keys);
  bool AnswerPanels();
  [[nodiscard]] std::string TokenKey() const;

  std::unique_ptr<Render::RenderSystem> _render;
  uint64_t _loadToken = 0;
  int64_t _frame = 0;
  std::vector<bool> _active;  // enemy pool slots seen active, by index
  Engine::Rect _view;
  bool _alertShown = false;
  std::vector<std::string> _heldKeys;
};

}  // namespace ModeBattle
