// Whole battles of the three modes, headless on a fresh data folder with the real pack, templates
// and embedded backend: a returning player signs in through the title, enters from the lobby,
// plays by keys and taps, and comes back to the lobby with the outcome stored.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Layers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/Enemy.h"
#include "battle/characters/Health.h"
#include "battle/characters/Indicator.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/GoldMine.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/SceneSprites.h"
#include "battle/flow/WaveManager.h"
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/EnemySkillKinds.h"
#include "battle/skills/EquipmentSkill.h"
#include "battle/skills/EquipmentSkillKinds.h"
#include "battle/skills/MeteorSkill.h"
#include "battle/skills/ObjectPool.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/PartnerCharacterSkill.h"
#include "battle/skills/ShieldSkill.h"
#include "battle/skills/SpecialSkill.h"
#include "core/InputManager.h"
#include "core/Localization.h"
#include "data/Character.h"
#include "data/Currency.h"
#include "data/GameMode.h"
#include "data/Reward.h"
#include "data/Stage.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/CameraRig.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tabledb/Enum.h"
#include "platform/ui/Image.h"
#include "scenes/GameScene.h"
#include "scenes/LobbyScene.h"
#include "tables/TableConstraints.h"
#include "tests/e2e/ModeBattleFixture.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/battle/SkillCooltimeViewerManager.h"

namespace {

using namespace ModeBattle;
using Ostrelvane::Table::Constraints;
namespace Net = Ostrelvane::Network;

// The instances of a pool that became active since the last look.
class PoolWatch {
 public:
  explicit PoolWatch(Ostrelvane::ObjectPooler* pool) : _pool(pool) { EXPECT_NE(pool, nullptr); }
  std::vector<Engine::GameObject*> FreshObjects() {
    std::vector<Engine::GameObject*> fresh;
    std::set<Engine::GameObject*> active;
    Engine::GameObject* holder = _pool != nullptr ? _pool->waitingPool() : nullptr;
    if (holder == nullptr) return fresh;
    for (Engine::Transform* child : holder->GetTransform().Children()) {
      Engine::GameObject& go = child->GetGameObject();
      if (!go.ActiveSelf()) continue;
      active.insert(&go);
      if (!_active.contains(&go)) fresh.push_back(&go);
    }
    _active = std::move(active);
    return fresh;
  }
  int32_t Fresh() { return static_cast<int32_t>(FreshObjects().size()); }

 private:
  Ostrelvane::ObjectPooler* _pool;
  std::set<Engine::GameObject*> _active;
};

class e2e : public ModeBattleFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  // The stage result's reward rows as built from what was sent and the answer left in the
  // mirrors: the picked-up rewards, the chapter's experience and chapter 1's gold, halved on a
  // loss; chapter rewards marked "*".
  std::string StageRows(const Net::RequestClearChapter& sent) {
    std::string rows;
    for (const auto& [type, count] : sent.rewards) {
      const auto* currency = Network()->data().currency().GetCurrencyInfo(
          Ostrelvane::Data::Reward::RewardTypeToCurrencyType(type));
      rows += fmt::format("{} x {}\n", currency != nullptr ? currency->icon : "?", count);
    }
    const int32_t exp = Network()->data().stage().GetStageInfo(sent.chapter)->rewardExp;
    rows += fmt::format("* icon_exp x {}\n", sent.win ? exp : exp / 2);
    if (sent.chapter == 1) {
      const int32_t gold = Constraints::FIRST_CHAPTER_GOLD_REWARD;
      rows += fmt::format("* icon_gold x {}\n", sent.win ? gold : gold / 2);
    }
    return rows;
  }
  // The rows the stage result shows, in the same form.
  std::string ShownRows() {
    const std::string list = std::string(STAGE_RESULT) + "/Panel/Rewards/List/";
    std::string rows;
    for (int i = 1;; ++i) {
      const std::string row = list + fmt::format("ResultRewardItem{:03}/", i);
      Engine::GameObject* icon = driver->Find(row + "Slot/Icon");
      if (icon == nullptr) break;
      const auto* image = icon->GetComponent<Gui::Image>();
      rows += fmt::format("{}{} {}\n", Shown(row + "ChapterReward") ? "* " : "",
                          image != nullptr && image->GetSprite() ? image->GetSprite()->name : "?",
                          Text(row + "Count"));
    }
    return rows;
  }

  // Chapter 1 entered from the lobby on a fixed seed, the player on health no wave wears down.
  void EnterSkillsBattle() {
    ASSERT_NO_FATAL_FAILURE(PrepareAccount({}));
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
    ASSERT_NO_FATAL_FAILURE(
        EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
    Engine::Random::Seed(48);
    Ostrelvane::Character* player = Level()->player();
    ASSERT_NE(player, nullptr);
    player->health()->SetMaxHealth(1e9f);
    player->health()->SetCurrentHealth(1e9f);
  }
};

// Chapter 1 to its end: the choices, the waves, the last boss and the win, reported and stored.
// With double energy the whole battle is played; without it the console's "win" ends a shorter
// one, as only the doubling differs.
TEST_F(e2e, StageBattleWin) {
  struct Case {
    bool doubleEnergy;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.doubleEnergy ? "double energy" : "single energy");
    if (!c.doubleEnergy) {
      TearDown();
      SetUp();
    }
    ASSERT_NO_FATAL_FAILURE(PrepareAccount({}));
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
    const Ostrelvane::BigInteger goldBefore = Currency(CurrencyType::Gold);
    const Ostrelvane::BigInteger energyBefore = Currency(CurrencyType::Energy);
    ASSERT_NO_FATAL_FAILURE(EnterFromLobby([&](Ostrelvane::LobbyScene& lobby) {
      lobby.OnActiveDoubleEnergy(c.doubleEnergy);
      lobby.OnEnterGame(GameModeType::Stage, 1);
    }));
    EXPECT_EQ(Currency(CurrencyType::Energy), energyBefore - Ostrelvane::BigInteger(c.doubleEnergy ? 10 : 5))
        << "the start request paid the energy";
    auto clears = Overhear<Net::RequestClearChapter>(ServiceType::ClearChapter);
    ASSERT_TRUE(Console("nodamage 1"));
    Ostrelvane::Character* player = Level()->player();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->health()->CheckDamageable());

    // The start experience opens a choice; the game stays paused until it is answered, and the
    // resume is the scene's to allow: with the pause panel also open, the pick leaves it paused.
    ASSERT_TRUE(Play([&] { return Shown(LEVEL_UP); }, 20)) << "no choice from the start experience";
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(driver->Click(std::string(LEVEL_UP) + "/Panel/Choice0"));
    driver->Step();
    Scene()->gameManager()->OnPause(true);  // the top bar's pause, which the open choice covers
    ASSERT_TRUE(Until([&] { return !Shown(LEVEL_UP) || Mode()->playerLevel() > 1; }, 1));
    EXPECT_TRUE(Paused()) << "two panels were open when the pick asked to resume";
    EXPECT_FALSE(Mode()->obtainedSkills().empty()) << "the pick gave its skill";
    Tap(std::string(PAUSE) + "/Panel/Resume");
    EXPECT_TRUE(!Paused() || Shown(LEVEL_UP)) << "the last panel's resume is let through";

    float playTime = 300;  // the clock's end
    if (c.doubleEnergy) {
      // Of the span up to 235 s only its spawns, alerts and choices are looked at: it runs at
      // four times the speed, through the top bar's game speed.
      ASSERT_TRUE(Play([&] { return WaveTime() >= 30; }, 60));
      ASSERT_NO_FATAL_FAILURE(FastForward(4));
      ASSERT_TRUE(Play([&] { return WaveTime() >= 235; }, 240));
      ASSERT_NO_FATAL_FAILURE(FastForward(1));
      // Any mid-boss's death ends the last boss's fight: the ogre of the 225 s wave, if the weapon
      // has not felled it yet, falls before that fight, which it would otherwise end whenever the
      // crowd's pushes let the weapon reach it.
      for (int32_t n = 0; n < 10; ++n) {
        Ostrelvane::Character* ogre = FindEnemy(EnemyGrade::MidBoss);
        if (ogre == nullptr) break;
        ASSERT_NO_FATAL_FAILURE(StrikeDown(*ogre, nullptr));
      }
      ASSERT_EQ(FindEnemy(EnemyGrade::MidBoss), nullptr);
      // The last boss's start jumps the clock.
      float before = 0;
      ASSERT_TRUE(Play(
          [&] {
            if (!Waves()->bossBattle()) before = WaveTime();
            return Waves()->bossBattle();
          },
          30));
      EXPECT_NEAR(before, 240, 0.05f) << "the frame whose step reaches 240 s";
      EXPECT_FLOAT_EQ(WaveTime(), 295) << "the clock jumps to the last boss's end time";
      EXPECT_EQ(log.pausedChoiceFrames, 0) << "a choice was open while the game ran";
      // Each awakening was explained once, over the paused battle.
      EXPECT_FALSE(log.combos.empty());
      for (SkillType type : log.combos) {
        EXPECT_EQ(std::count(log.combos.begin(), log.combos.end(), type), 1) << static_cast<int>(type);
        const auto held = Mode()->obtainedSkills().find(type);
        ASSERT_NE(held, Mode()->obtainedSkills().end());
        EXPECT_EQ(held->second, Constraints::SKILL_MAX_LEVEL + 1);
      }
      EXPECT_GE(log.levelUps.size(), 3u);
      EXPECT_GE(log.randomGolds, 1) << "the returning player's roulette was not taken";
      // Every wave enemy came outside the view; the alerts of the warning waves showed.
      int32_t inside = 0;
      std::string insideAt;
      for (const auto& spawn : log.spawns)
        if (!spawn.outsideView) {
          ++inside;
          insideAt +=
              " " + std::to_string(spawn.waveTime) + "/" + std::to_string(static_cast<int>(spawn.grade));
        }
      EXPECT_GE(log.spawns.size(), 100u);
      EXPECT_EQ(inside, 0) << "of " << log.spawns.size() << " spawns; at" << insideAt;
      std::vector<int32_t> warnings;
      for (const auto& alert : log.alerts)
        if (alert.text == "battle_001") warnings.push_back(static_cast<int32_t>(alert.waveTime));
      EXPECT_EQ(warnings, (std::vector<int32_t>{45, 120, 165, 195}));

      // The crowd that chased the player stands nearer than the boss will and would draw the
      // weapon, and its pushes would move the player: it falls first (the boss's start ended the
      // spawns).
      walk = false;
      for (int32_t n = 0; n < 2000; ++n) {
        Ostrelvane::Character* other = FindEnemy(EnemyGrade::Normal);
        if (other == nullptr) other = FindEnemy(EnemyGrade::Elite);
        if (other == nullptr) break;
        ASSERT_NO_FATAL_FAILURE(StrikeDown(*other, nullptr));
      }
      // The boss alert, then the boss 5 above where the player stands, and its gauge.
      ASSERT_TRUE(Play([&] { return Shown(BOSS_GAUGE) && FindEnemy(EnemyGrade::Boss) != nullptr; }, 10));
      ASSERT_FALSE(log.alerts.empty());
      EXPECT_EQ(log.alerts.back().text, "battle_002");
      Ostrelvane::Character* boss = FindEnemy(EnemyGrade::Boss);
      const Engine::Vector3 at = boss->GetTransform().Position();
      const Engine::Vector3 standing = PlayerPosition();
      EXPECT_NEAR(at.x, standing.x, 0.3f);
      EXPECT_NEAR(at.y, standing.y + 5, 0.3f);
      // The weapon hits it while the clock stands still.
      const float full = boss->health()->GetMaxHealth();
      PlayFor(3);
      EXPECT_LT(boss->health()->currentHealth(), full) << "the weapon does not reach the boss";
      EXPECT_FLOAT_EQ(WaveTime(), 295);
      // Its thousands of hit points would take the weapon minutes of game time: the rest in one
      // blow through its Health, by the player.
      ASSERT_NO_FATAL_FAILURE(StrikeDown(*boss, &player->GetGameObject()));
    } else {
      ASSERT_TRUE(Play([&] { return WaveTime() >= 20 && log.randomGolds > 0; }, 60)) << "no roulette taken";
      playTime = WaveTime();
      ASSERT_TRUE(Console("win"));
    }

    // The win is reported with what the battle gathered.
    ASSERT_TRUE(Play([&] { return Shown(std::string(STAGE_RESULT) + "/Panel/Ok"); }, 20)) << "no result";
    ASSERT_EQ(clears->size(), 1u);
    const Net::RequestClearChapter& sent = clears->front();
    const int32_t gold = Mode()->RewardCount(RewardType::REWARD_GOLD);
    EXPECT_TRUE(sent.win);
    EXPECT_EQ(sent.chapter, 1);
    EXPECT_FLOAT_EQ(sent.playTime, playTime);
    EXPECT_EQ(sent.enemyKillCount, Mode()->killEnemyCount());
    EXPECT_GT(sent.enemyKillCount, 0);
    EXPECT_GT(gold, 0);
    EXPECT_EQ(sent.rewards,
              (std::map<RewardType, int32_t>{{RewardType::REWARD_GOLD, gold * (c.doubleEnergy ? 2 : 1)}}));

    const std::string panel = std::string(STAGE_RESULT) + "/Panel/";
    EXPECT_EQ(Text(panel + "Title"), "Victory");
    EXPECT_FALSE(Shown(panel + "PlayTime"));
    EXPECT_EQ(ShownRows(), StageRows(sent));

    // Closing fades out to the lobby at the normal pace, though fast forward was on; the clear
    // is stored and the reloaded mirrors agree.
    Scene()->gameManager()->SetInitTimeScale(Ostrelvane::Table::Constraints::FAST_FORWARD_SPEED);
    Engine::Time::SetTimeScale(0);  // as the result left it
    loads.clear();
    Tap(panel + "Ok");
    EXPECT_TRUE(loads.empty()) << "the scene waits for the fade-out";
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby"; }, 10));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(loads, (std::vector<std::string>{"Loading", "Lobby"}));
    EXPECT_EQ(Network()->data().stage().bestChapter(), 2);
    // The battle's gold, doubled or not, and the first chapter's gold its result row shows.
    EXPECT_EQ(Currency(CurrencyType::Gold),
              goldBefore + Ostrelvane::BigInteger(gold * (c.doubleEnergy ? 2 : 1) +
                                                  Constraints::FIRST_CHAPTER_GOLD_REWARD));
    EXPECT_EQ(ReloadDifferences(), "");
  }
}

// Chapter 1 lost: two deaths revived by the gem through the revival request, each followed by
// three safe seconds and the waves going on; the third death ends it as a loss.
TEST_F(e2e, StageBattleLossWithRevival) {
  Account account;
  account.bestChapter = 2;  // revival opens once chapter 2 is reached
  ASSERT_NO_FATAL_FAILURE(PrepareAccount(account));
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  const Ostrelvane::BigInteger goldBefore = Currency(CurrencyType::Gold);
  const int32_t expBefore = Network()->data().user().exp();
  ASSERT_NO_FATAL_FAILURE(
      EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
  auto revivals = Overhear<Net::RequestRevival>(ServiceType::Revival);
  auto clears = Overhear<Net::RequestClearChapter>(ServiceType::ClearChapter);
  Ostrelvane::Character* player = Level()->player();
  ASSERT_NE(player, nullptr);
  Ostrelvane::Health& health = *player->health();
  ASSERT_TRUE(Play([&] { return WaveTime() >= 10; }, 30));

  const int32_t revivalCount = 2;  // the stage's revival row
  for (int32_t death = 1; death <= revivalCount; ++death) {
    SCOPED_TRACE(death);
    // The slimes would take minutes to wear the player down: the blow comes through its Health.
    ASSERT_NO_FATAL_FAILURE(StrikeDown(*player, nullptr));
    ASSERT_TRUE(Play([&] { return Shown(REVIVAL); }, 5)) << "no revival offered";
    EXPECT_TRUE(Paused());
    const float diedAt = WaveTime();
    const Ostrelvane::BigInteger gem = Currency(CurrencyType::Gem);
    Tap(std::string(REVIVAL) + "/Panel/Gem");
    ASSERT_TRUE(Until([&] { return !Shown(REVIVAL); }, 3));
    ASSERT_EQ(revivals->size(), static_cast<size_t>(death));
    EXPECT_EQ(revivals->back().costType, RevivalCostType::Gem);
    EXPECT_EQ(revivals->back().gameMode, GameModeType::Stage);
    EXPECT_EQ(Currency(CurrencyType::Gem), gem - Ostrelvane::BigInteger(100)) << "paid by the request";
    EXPECT_FALSE(Paused());
    EXPECT_GT(health.currentHealth(), 0);
    EXPECT_FLOAT_EQ(health.currentHealth(), health.GetMaxHealth() / 2);

    // Safe for three seconds of game time, then open to harm again; the waves run on.
    const float safe = static_cast<float>(Constraints::REVIVAL_INVINCIBLE_TIME);
    health.Damage(10, true, false, 0, "", 1, "", nullptr, {0, 1});
    EXPECT_FLOAT_EQ(health.currentHealth(), health.GetMaxHealth() / 2) << "hurt while safe";
    PlayFor(safe - 0.2f);
    EXPECT_FALSE(health.CheckDamageable());
    PlayFor(0.4f);
    EXPECT_TRUE(health.CheckDamageable());
    // The death pose ends after the revival: the player stays in the battle, aiming and shooting.
    EXPECT_TRUE(player->GetGameObject().ActiveInHierarchy()) << "put away as the dead are";
    EXPECT_TRUE(Play([&] { return player->agent()->target.Get() != nullptr; }, 3)) << "no target taken";
    EXPECT_GT(WaveTime(), diedAt + safe) << "the waves did not resume";
    EXPECT_TRUE(clears->empty());
  }

  // Past the row's count the loss is cleared at once.
  ASSERT_NO_FATAL_FAILURE(StrikeDown(*player, nullptr));
  const float diedAt = WaveTime();
  ASSERT_TRUE(Play([&] { return Shown(std::string(STAGE_RESULT) + "/Panel/Ok"); }, 10)) << "no result";
  EXPECT_FALSE(Shown(REVIVAL));
  EXPECT_EQ(revivals->size(), static_cast<size_t>(revivalCount));
  ASSERT_EQ(clears->size(), 1u);
  const Net::RequestClearChapter& sent = clears->front();
  EXPECT_FALSE(sent.win);
  EXPECT_EQ(sent.chapter, 1);
  EXPECT_FLOAT_EQ(sent.playTime, std::trunc(diedAt)) << "the wave clock's whole seconds";
  EXPECT_EQ(sent.enemyKillCount, Mode()->killEnemyCount());
  const std::string panel = std::string(STAGE_RESULT) + "/Panel/";
  EXPECT_EQ(Text(panel + "Title"), "Defeat");
  // Chapter 1 was cleared before: the loss says so in place of the time.
  EXPECT_EQ(Text(panel + "PlayTime"),
            fmt::format("{}: <color=green>{}</color>", Ostrelvane::Localization::Get("info_063"),
                        Ostrelvane::Localization::Get("info_066")));
  EXPECT_EQ(ShownRows(), StageRows(sent));

  loads.clear();
  Tap(panel + "Ok");
  ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby"; }, 10));
  EXPECT_EQ(loads, (std::vector<std::string>{"Loading", "Lobby"}));
  // Half the chapter's experience and half chapter 1's gold, with what was picked up.
  const int32_t picked =
      sent.rewards.count(RewardType::REWARD_GOLD) ? sent.rewards.at(RewardType::REWARD_GOLD) : 0;
  EXPECT_EQ(Currency(CurrencyType::Gold),
            goldBefore + Ostrelvane::BigInteger(picked + Constraints::FIRST_CHAPTER_GOLD_REWARD / 2));
  EXPECT_EQ(Network()->data().user().exp(),
            expBefore + Network()->data().stage().GetStageInfo(1)->rewardExp / 2);
  EXPECT_EQ(Network()->data().stage().bestChapter(), 2);
  EXPECT_EQ(ReloadDifferences(), "");
}

// Challenge 1 from the lobby: its three phases switch their effects on at 1, 58 and 118 s, each
// paused until its notice is closed, and the clear is reported at 180 s.
TEST_F(e2e, ChallengeBattle) {
  Account account;
  account.bestChapter = 5;  // challenges open after chapter 4
  ASSERT_NO_FATAL_FAILURE(PrepareAccount(account));
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnSelectChallenge(1); }));
  ASSERT_EQ(Mode()->gameModeType(), GameModeType::Challenge);
  auto clears = Overhear<Net::RequestClearChallenge>(ServiceType::ClearChallenge);
  ASSERT_TRUE(Console("nodamage 1"));

  struct Phase {
    float switchedAt;
    std::map<BattleEffectType, float> effects;
  };
  const std::vector<Phase> phases = {
      {1, {{BattleEffectType::FASTER_ENEMIES, 1.05f}}},
      {58, {{BattleEffectType::CHANGE_ITEM_DROP_RATE, 10}, {BattleEffectType::POWER_UP_ENEMIES, 1.1f}}},
      {118, {{BattleEffectType::NIGHTSIGHT, 6}}},
  };
  // Between the switches nothing is looked at: four times the speed, through the top bar's game
  // speed, up to two seconds before each.
  const auto hurryTo = [&](float time) {
    ASSERT_NO_FATAL_FAILURE(FastForward(4));
    ASSERT_TRUE(Play([&] { return WaveTime() >= time; }, 60));
    ASSERT_NO_FATAL_FAILURE(FastForward(1));
  };
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.switchedAt);
    if (phase.switchedAt > 10) {
      ASSERT_NO_FATAL_FAILURE(hurryTo(phase.switchedAt - 2));
    }
    ASSERT_TRUE(Play([&] { return Shown(EFFECT); }, 70)) << "no battle effect notice";
    EXPECT_GE(WaveTime(), phase.switchedAt);
    EXPECT_LT(WaveTime(), phase.switchedAt + 0.05f);
    EXPECT_TRUE(Paused());
    for (const auto& [type, value] : phase.effects)
      EXPECT_FLOAT_EQ(Level()->GetBattleEffectValue(type), value);
    // Paused for as long as the notice stays open.
    const float at = WaveTime();
    driver->Step(30);
    EXPECT_FLOAT_EQ(WaveTime(), at);
    EXPECT_FALSE(driver->Click(std::string(EFFECT) + "/Panel/Close")) << "closable before its rows were read";
    ASSERT_TRUE(driver->StepUntil([&] { return Shown(std::string(EFFECT) + "/Panel/CloseText"); }, 60));
    EXPECT_FLOAT_EQ(WaveTime(), at);
    Tap(std::string(EFFECT) + "/Panel/Close");
    EXPECT_FALSE(Shown(EFFECT));
    EXPECT_TRUE(!Paused() || Shown(LEVEL_UP));
  }

  // The last boss at 160 s stops the clock at 177 s until it falls; the clear comes at 180 s.
  ASSERT_NO_FATAL_FAILURE(hurryTo(155));
  ASSERT_TRUE(Play([&] { return Shown(BOSS_GAUGE) && FindEnemy(EnemyGrade::Boss) != nullptr; }, 80));
  EXPECT_FLOAT_EQ(WaveTime(), 177);
  ASSERT_NO_FATAL_FAILURE(StrikeDown(*FindEnemy(EnemyGrade::Boss), &Level()->player()->GetGameObject()));
  ASSERT_TRUE(Play([&] { return Shown(std::string(CHALLENGE_RESULT) + "/Panel/Ok"); }, 20)) << "no result";
  ASSERT_EQ(clears->size(), 1u);
  EXPECT_TRUE(clears->front().win);
  EXPECT_EQ(clears->front().chapter, 1);
  EXPECT_FLOAT_EQ(clears->front().playTIme, 180);
  const std::string panel = std::string(CHALLENGE_RESULT) + "/Panel/";
  EXPECT_EQ(Text(panel + "Title"), "Victory");
  EXPECT_FALSE(Shown(panel + "PlayTime"));
  EXPECT_EQ(Text(panel + "KillCount/Count"), std::to_string(Mode()->killEnemyCount()));

  Tap(panel + "Ok");
  ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby"; }, 10));
  const auto* challenge = Network()->data().gameMode().GetChallengeInfo(1);
  ASSERT_NE(challenge, nullptr);
  EXPECT_TRUE(challenge->clear);
  EXPECT_FLOAT_EQ(challenge->clearTime, 180);
  EXPECT_EQ(ReloadDifferences(), "");
}

// The gold mine of the level after the best chapter: its picture steps with the clock; a win
// shows the rewards the request returned, a loss its result with no request.
TEST_F(e2e, GoldMineBattle) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    if (!win) {
      TearDown();
      SetUp();
    }
    Account account;
    account.level = 5;        // the gold mine opens at level 5
    account.bestChapter = 1;  // so its level is 2; revival stays closed
    ASSERT_NO_FATAL_FAILURE(PrepareAccount(account));
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
    const Ostrelvane::BigInteger goldBefore = Currency(CurrencyType::Gold);
    const int32_t minesBefore = Network()->data().user().goldMineRemainCount();
    ASSERT_NO_FATAL_FAILURE(EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGoldMine(); }));
    auto* mine = dynamic_cast<Ostrelvane::GoldMine*>(Mode());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->bestChapter(), 2);
    auto clears = Overhear<Net::RequestClearGoldMine>(ServiceType::ClearGoldMine);
    Ostrelvane::SpriteStateController* picture = mine->goldState();
    ASSERT_NE(picture, nullptr);
    const float end = Network()->data().gameMode().GetGoldDungeonInfo(2)->waveEndTime;
    // The picture's sprite at each change of it, with the clock then.
    std::vector<std::pair<float, std::string>> steps;
    const auto watchPicture = [&] {
      const std::string sprite = picture->_renderer->Sprite();
      if (steps.empty() || steps.back().second != sprite) steps.emplace_back(WaveTime(), sprite);
    };

    if (win) {
      ASSERT_TRUE(Console("nodamage 1"));
      ASSERT_TRUE(Play(
          [&] {
            watchPicture();
            return Shown(BOSS_GAUGE) && FindEnemy(EnemyGrade::Boss) != nullptr;
          },
          end));
      // A boss of its own entry: the clock keeps running while it fights, and it falls.
      const float at = WaveTime();
      ASSERT_TRUE(Play(
          [&] {
            watchPicture();
            return WaveTime() >= at + 1;
          },
          2))
          << "the clock stands still while the boss fights";
      Ostrelvane::Character* boss = FindEnemy(EnemyGrade::Boss);
      ASSERT_NE(boss, nullptr);
      ASSERT_NO_FATAL_FAILURE(StrikeDown(*boss, &Level()->player()->GetGameObject()));
      ASSERT_TRUE(Play(
          [&] {
            watchPicture();
            return Shown(GOLD_MINE_RESULT);
          },
          end));
      // The top bar counted to the end with the schedule, its pause for the boss made up.
      const std::string clock = "Canvas/Canvas1/SafeArea/GameUpperUI/Bar/Clock/";
      EXPECT_TRUE(Shown(clock + "Progress"));
      EXPECT_EQ(Text(clock + "Progress"), "Progress: 100%");
      EXPECT_EQ(Text(clock + "WaveTime"),
                fmt::format("{:02}:{:02}", static_cast<int32_t>(end) / 60, static_cast<int32_t>(end) % 60));
      const size_t count = picture->_sprite.size();
      ASSERT_GE(count, 2u);
      ASSERT_EQ(steps.size(), count) << "every sprite in turn";
      for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(steps[i].second, picture->_sprite[i]);
        if (i > 0) {
          EXPECT_NEAR(steps[i].first, end * static_cast<float>(i) / static_cast<float>(count), 0.05f);
        }
      }
      ASSERT_EQ(clears->size(), 1u);
      EXPECT_EQ(clears->front().chapter, 2);
      const auto* result = Mode()->resultInfo();
      ASSERT_NE(result, nullptr);
      EXPECT_TRUE(result->win);
      ASSERT_FALSE(result->rewards.empty());
      // The popup shows the first gold reward the answer returned, and that gold arrived.
      ASSERT_TRUE(Until([&] { return Shown(std::string(GOLD_MINE_RESULT) + "/Panel/Ok"); }, 2));
      Ostrelvane::BigInteger gold(0);
      for (const auto& reward : result->rewards)
        if (reward.rewardType == RewardType::REWARD_GOLD) gold = gold + reward.count;
      EXPECT_EQ(result->rewards.front().rewardType, RewardType::REWARD_GOLD);
      EXPECT_EQ(Text(std::string(GOLD_MINE_RESULT) + "/Panel/Reward/Gold/Count"),
                result->rewards.front().count.ToNet());
      EXPECT_TRUE(Shown(std::string(GOLD_MINE_RESULT) + "/Panel/Reward/Gem") ==
                  std::any_of(result->rewards.begin(), result->rewards.end(),
                              [](const auto& r) { return r.rewardType == RewardType::REWARD_GEM; }));
      EXPECT_EQ(Currency(CurrencyType::Gold), goldBefore + gold);
      EXPECT_EQ(Network()->data().user().goldMineRemainCount(), minesBefore - 1);
    } else {
      ASSERT_TRUE(Play(
          [&] {
            watchPicture();
            return WaveTime() >= 10;
          },
          30));
      ASSERT_NO_FATAL_FAILURE(StrikeDown(*Level()->player(), nullptr));
      ASSERT_TRUE(Play([&] { return Shown(GOLD_MINE_RESULT); }, 5)) << "no result";
      EXPECT_FALSE(Shown(REVIVAL));
      EXPECT_TRUE(clears->empty()) << "a loss sends nothing";
      EXPECT_EQ(steps.size(), 1u) << "the picture stays on its first sprite for the first tenth";
      EXPECT_EQ(Text(std::string(GOLD_MINE_RESULT) + "/Panel/Title"), "Defeat");
      EXPECT_EQ(Text(std::string(GOLD_MINE_RESULT) + "/Panel/Reward/Gold/Count"), "0");
      EXPECT_EQ(Currency(CurrencyType::Gold), goldBefore);
      EXPECT_EQ(Network()->data().user().goldMineRemainCount(), minesBefore);
    }
    ASSERT_TRUE(Until([&] { return Shown(std::string(GOLD_MINE_RESULT) + "/Panel/Ok"); }, 2));
    Tap(std::string(GOLD_MINE_RESULT) + "/Panel/Ok");
    ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby"; }, 10));
    EXPECT_EQ(ReloadDifferences(), "");
  }
}

// The player's skills in a stage battle: the weapon's first burst on the battle clock, the cooldown
// display, and the special key's meteor.
TEST_F(e2e, PlayerSkillsBattle) {
  ASSERT_NO_FATAL_FAILURE(PrepareAccount({}));
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(
      EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
  ASSERT_TRUE(Console("nodamage 1"));
  walk = false;
  Ostrelvane::Player* player = Level()->playerCharacter();
  ASSERT_NE(player, nullptr);
  auto* holder = dynamic_cast<Ostrelvane::CharacterSkill*>(player->characterSkill());
  ASSERT_TRUE(holder != nullptr && !holder->activeSkills().empty());
  Ostrelvane::ActiveSkill& weapon = *holder->GetActiveSkill(SkillType::SKILL_WEAPON_ENERGY_BALL);

  // The energy ball waits for 3.5 s of the battle clock, then bursts whenever it is ready.
  bool early = false, burst = false;
  ASSERT_TRUE(Play(
      [&] {
        const float now = Ostrelvane::BattleClock::Now();
        early = early || (weapon.active && now < 3.5f);
        burst = burst || weapon.active;
        return now >= 6;
      },
      60));
  EXPECT_FALSE(early) << "not ready before 3.5 s";
  EXPECT_TRUE(burst);
  const Ostrelvane::UI::SkillCooltimeViewer* row =
      Ostrelvane::SkillCooltimeViewerManager::Instance()->skillCooltimeViewer();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->cooltimeSlots().contains(SkillType::SKILL_WEAPON_ENERGY_BALL));
  const Ostrelvane::UI::SkillCooltimeSlot* slot =
      row->cooltimeSlots().at(SkillType::SKILL_WEAPON_ENERGY_BALL).Get();
  ASSERT_NE(slot, nullptr);
  EXPECT_GT(slot->maxCooltime(), 0.1f);
  EXPECT_TRUE(Play([&] { return slot->draining(); }, 10)) << "the weapon's slot drains";

  // 108, 111 and 109 granted as a level-up pick grants them: each partner appears, the ring
  // re-forms round the player, and its uses start only once it has appeared, each firing its
  // row's shots.
  Ostrelvane::GameScene* scene = Scene();
  ASSERT_NE(scene, nullptr);
  const SkillType partners[] = {SkillType::SKILL_ACTIVE_FLAME, SkillType::SKILL_ACTIVE_ICE_ARROW,
                                SkillType::SKILL_ACTIVE_LASER};
  for (const SkillType type : partners) {
    SCOPED_TRACE(static_cast<int32_t>(type));
    scene->Select(SelectItemType::Skill, type, 1);
    Ostrelvane::ActiveSkill* skill = holder->GetActiveSkill(type);
    ASSERT_TRUE(skill != nullptr && skill->partnerCharacter() != nullptr);
    Ostrelvane::PartnerCharacter* partner = skill->partnerCharacter();
    EXPECT_EQ(player->GetPartner(type), partner);
    PoolWatch shots(Level()->GetPooler(Ostrelvane::PoolObjectType::Projectile,
                                       skill->attackInfo()->projectileInfo->path));
    bool early = false;
    ASSERT_TRUE(Play(
        [&] {
          early = early || skill->active || shots.Fresh() > 0;
          return partner->appear();
        },
        5));
    EXPECT_FALSE(early) << "nothing before it appears";
    // Its next use, shot by shot: attackCount patterns of attackPerCount projectiles.
    int32_t fired = 0;
    ASSERT_TRUE(Play([&] { return skill->active; }, skill->coolTime + 3));
    ASSERT_TRUE(Play(
        [&] {
          fired += shots.Fresh();
          return !skill->active;
        },
        skill->lifeTime + 3));
    // The pattern's last projectiles leave after the use has ended.
    const float tail =
        static_cast<float>(skill->skillInfo->attackPerCount) * skill->skillInfo->attackPerInterval;
    Play(
        [&] {
          fired += shots.Fresh();
          return false;
        },
        tail + 0.1f);
    EXPECT_EQ(fired, skill->skillInfo->attackCount * skill->skillInfo->attackPerCount);
  }
  PlayFor(1);
  std::vector<Engine::Vector3> places;
  const Engine::Vector3 at = PlayerPosition();
  for (const SkillType type : partners) {
    const Engine::Vector3 place = player->GetPartner(type)->GetTransform().Position();
    EXPECT_LT((place - at).Magnitude(), 2.5f) << "round the player";
    for (const Engine::Vector3& other : places)
      EXPECT_GT((place - other).Magnitude(), 0.5f) << "a place each";
    places.push_back(place);
  }

  // A second grant is ready at once; the fourth level awakens the laser, whose ring sweeps.
  auto* laser = dynamic_cast<Ostrelvane::LaserPartnerCharacterSkill*>(
      holder->GetActiveSkill(SkillType::SKILL_ACTIVE_LASER));
  ASSERT_NE(laser, nullptr);
  ASSERT_TRUE(Play([&] { return !laser->active; }, 5));
  scene->Select(SelectItemType::Skill, SkillType::SKILL_ACTIVE_LASER, 2);
  EXPECT_TRUE(laser->IsExpiredCoolTime() || laser->active) << "ready at once";
  scene->Select(SelectItemType::Skill, SkillType::SKILL_ACTIVE_LASER, 3);
  scene->Select(SelectItemType::Skill, SkillType::SKILL_ACTIVE_LASER, 4);
  ASSERT_TRUE(Play([&] { return laser->awakeParent() != nullptr && laser->active; }, 10)) << "awakened";
  const float turnedFrom = laser->awakeParent()->GetTransform().RotationZ();
  PlayFor(0.5f);
  EXPECT_NE(laser->awakeParent()->GetTransform().RotationZ(), turnedFrom) << "the ring sweeps";

  // The hourglass shortens every cooldown, and still does after the next level-up.
  auto rowCoolTime = [&](const Ostrelvane::ActiveSkill& skill) {
    return Network()->data().skill().GetActiveSkillInfo(skill.type, skill.skillInfo->level)->coolTime;
  };
  scene->Select(SelectItemType::Skill, SkillType::SKILL_PASSIVE_HOURGLASS, 1);
  EXPECT_EQ(holder->GetPassiveSkill(SkillType::SKILL_PASSIVE_HOURGLASS), 1);
  for (const auto& [type, skill] : holder->activeSkills())
    EXPECT_LT(skill->coolTime, rowCoolTime(*skill)) << static_cast<int32_t>(type);
  scene->Select(SelectItemType::Skill, SkillType::SKILL_ACTIVE_FLAME, 2);
  for (const auto& [type, skill] : holder->activeSkills())
    EXPECT_LT(skill->coolTime, rowCoolTime(*skill)) << "after the level-up: " << static_cast<int32_t>(type);

  // The cooldown display was told of every skill.
  for (const SkillType type : partners)
    EXPECT_TRUE(row->cooltimeSlots().contains(type)) << static_cast<int32_t>(type);

  // The special key calls the meteor: the sweep, then its missiles one interval apart, each
  // blast shaking the camera, and its end after the last; no active skill is ready meanwhile.
  auto* special = dynamic_cast<Ostrelvane::CharacterSpecialSkill*>(player->specialSkill());
  ASSERT_TRUE(special != nullptr && special->specialSkill() != nullptr);
  auto& meteor = dynamic_cast<Ostrelvane::MeteorSkill&>(*special->specialSkill());
  const auto& info = *meteor.specialSkillInfo();
  auto* camera = Level()->cameraController()->GetComponent<Ostrelvane::CameraController>();
  ASSERT_TRUE(camera != nullptr && camera->virtualCamera() != nullptr);
  PoolWatch missiles(meteor.missilePool()), blasts(meteor.bombPool());
  Ostrelvane::InputManager::Instance()->special = 1;
  ASSERT_TRUE(Play([&] { return meteor.active; }, 5));
  const float start = Ostrelvane::BattleClock::Now();
  std::vector<float> launches;
  int32_t blastCount = 0, shaken = 0, outside = 0;
  bool readyMeanwhile = false;
  float end = 0;
  ASSERT_TRUE(Play(
      [&] {
        const float now = Ostrelvane::BattleClock::Now();
        for (int32_t i = missiles.Fresh(); i > 0; --i) launches.push_back(now);
        for (Engine::GameObject* blast : blasts.FreshObjects()) {
          ++blastCount;
          shaken += camera->virtualCamera()->ActiveShakes() > 0 ? 1 : 0;
          outside +=
              (blast->GetTransform().Position() - PlayerPosition()).Magnitude() > info.range + 0.01f ? 1 : 0;
        }
        readyMeanwhile = readyMeanwhile || (meteor.active && weapon.IsExpiredCoolTime());
        if (!meteor.active && end == 0) end = now;
        return !player->isUsingSpecialSkill();
      },
      10));
  EXPECT_FALSE(readyMeanwhile);
  ASSERT_EQ(launches.size(), static_cast<size_t>(info.attackPerCount));
  EXPECT_NEAR(launches.front() - start, Ostrelvane::MeteorSkill::SWEEP_SECONDS, 0.05f) << "after the sweep";
  for (size_t i = 1; i < launches.size(); ++i)
    EXPECT_NEAR(launches[i] - launches[i - 1], info.attackPerInterval, 0.02f);
  EXPECT_NEAR(end - launches.back(), 0.62f, 0.05f) << "the end after the last";
  EXPECT_EQ(blastCount, info.attackPerCount);
  EXPECT_EQ(shaken, blastCount) << "each blast shakes the camera";
  EXPECT_EQ(outside, 0) << "each lands within the range round the player";
  EXPECT_EQ(player->movement->currentState, Ostrelvane::CharacterStates::MovementStates::Idle);
}

// Chapter 1's waves with their skills, the player on deep health standing still: the archers,
// boars, ogres, orcs, mages and the king slime use their skills behind their markers, each kind
// through its phases; no enemy starts a skill inside the last one's next-use delay; enemies and
// bosses pass through each other exactly while some skill runs; the boss stays unknockable after
// its charge.
TEST_F(e2e, EnemyAndEquipmentSkillsBattle) {
  using Ostrelvane::AISkill;
  using MS = Ostrelvane::CharacterStates::MovementStates;
  ASSERT_NO_FATAL_FAILURE(EnterSkillsBattle());
  walk = false;  // the crowd comes within every skill's range
  Ostrelvane::Character* player = Level()->player();
  int32_t skillHits = 0;
  player->health()->OnHit.Subscribe(
      [&](Engine::GameObject* instigator, bool) { skillHits += instigator == nullptr; });

  struct Watched {
    std::map<const AISkill*, bool> active;
    float lastStart = -1e9f, lastDelay = 0;
  };
  struct KindSeen {
    int32_t uses = 0;
    std::set<MS> phases;
    int32_t markers = 0;  // uses whose marker showed and hid after its time
  };
  std::map<const Ostrelvane::AICharacterSkill*, Watched> holders;
  std::map<std::pair<int32_t, AISkillType>, KindSeen> seen;  // by enemy row and kind
  std::map<const AISkill*, float> markerShown;
  int32_t earlyStarts = 0, collisionMismatches = 0, countMismatches = 0, knockableBoss = 0;
  const int32_t enemyLayer = Engine::LayerNames::NameToLayer(Ostrelvane::Layers::ENEMIES);
  const int32_t bossLayer = Engine::LayerNames::NameToLayer(Ostrelvane::Layers::BOSS);
  Ostrelvane::ObjectPooler* pooler = Level()->GetPooler(Ostrelvane::PoolObjectType::Character, "Enemy");
  ASSERT_TRUE(pooler != nullptr && pooler->objectPool() != nullptr);
  auto watch = [&] {
    const float now = Engine::Time::time();
    int32_t running = 0;
    for (const auto& slot : pooler->objectPool()->pooledObjects()) {
      Engine::GameObject* go = slot.Get();
      if (go == nullptr || !go->ActiveSelf()) continue;
      auto* enemy = go->GetComponent<Ostrelvane::Enemy>();
      auto* holder = enemy != nullptr ? enemy->FindAbility<Ostrelvane::AICharacterSkill>() : nullptr;
      const auto* info = enemy != nullptr
                             ? dynamic_cast<const Ostrelvane::Data::Enemy::EnemyInfo*>(enemy->statInfo())
                             : nullptr;
      if (holder == nullptr || info == nullptr) continue;
      if (!holder->skills().empty() && enemy->health()->currentHealth() < 1e6f) {
        // Deep enough to show its skills before it falls (a fresh skill waits twice its cooldown).
        enemy->health()->SetMaxHealth(1e7f);
        enemy->health()->SetCurrentHealth(1e7f);
      }
      // Once the orcs come, the others near the player fall, so that the orcs and the king slime
      // get through the crowd to their short ranges.
      if (WaveTime() >= 195 && info->idx != 121 && info->idx != 141 && enemy->health()->currentHealth() > 0 &&
          (enemy->GetTransform().Position() - PlayerPosition()).Magnitude() < 5)
        StrikeDown(*enemy, &player->GetGameObject());
      Watched& w = holders[holder];
      for (const auto& skill : holder->skills()) {
        const AISkill* s = skill.get();
        bool& was = w.active[s];
        KindSeen& kind = seen[{info->idx, s->type()}];
        if (s->active) {
          ++running;
          kind.phases.insert(enemy->movement->currentState);
          if (!was) {
            ++kind.uses;
            earlyStarts += now - w.lastStart < w.lastDelay - 0.02f;
            w.lastStart = now;
            w.lastDelay = s->nextUseSkillDelay();
            if (s->indicator() != nullptr) markerShown[s] = now;
          }
        }
        if (auto shown = markerShown.find(s);
            shown != markerShown.end() &&
            (s->indicator() == nullptr || !s->indicator()->GetGameObject().ActiveSelf())) {
          const float duration =
              s->enemySkillInfo()->effectInfo ? s->enemySkillInfo()->effectInfo->duration : 0;
          kind.markers += std::abs(now - shown->second - duration) < 0.15f;
          markerShown.erase(shown);
        }
        if (was && !s->active && s->type() == AISkillType::SKILL_CHARGE && enemy->grade() == EnemyGrade::Boss)
          knockableBoss += !enemy->GetComponent<Ostrelvane::CharacterController>()->ignoreKnockback;
        was = s->active;
      }
    }
    const bool apart = Physics::Physics2D::GetIgnoreLayerCollision(enemyLayer, bossLayer);
    collisionMismatches += apart != (running > 0);
    countMismatches += running != AISkill::runningUses();
  };

  const struct {
    int32_t enemy;
    AISkillType kind;
    std::set<MS> phases;  // at least these, while a use runs
    bool marker;
  } expected[] = {
      {104, AISkillType::SKILL_SHOOT, {}, false},
      {105, AISkillType::SKILL_CHARGE, {MS::AttackReady, MS::Attack, MS::AttackEnd}, true},
      {131, AISkillType::SKILL_MELEE_ATTACK, {MS::Hold, MS::Attack}, true},
      {121, AISkillType::SKILL_SPIN, {MS::Hold, MS::Attack, MS::AttackEnd}, true},
      {109, AISkillType::SKILL_SHOOT, {}, false},
      {141, AISkillType::SKILL_CHARGE, {MS::AttackReady, MS::Attack, MS::AttackEnd}, true},
      {141, AISkillType::SKILL_MELEE_ATTACK, {MS::Hold, MS::Attack}, true},
  };
  auto shown = [&](const auto& e) {
    const auto it = seen.find({e.enemy, e.kind});
    return it != seen.end() && it->second.uses > 0 && (!e.marker || it->second.markers > 0) &&
           std::ranges::all_of(e.phases, [&](MS phase) { return it->second.phases.contains(phase); });
  };
  ASSERT_TRUE(Play(
      [&] {
        watch();
        return WaveTime() >= 30;
      },
      60));
  ASSERT_NO_FATAL_FAILURE(FastForward(4));
  const bool reached = Play(
      [&] {
        watch();
        return std::ranges::all_of(expected, shown);
      },
      320);
  EXPECT_TRUE(reached) << "not every skill shown by the end of the clock, at " << WaveTime();
  ASSERT_NO_FATAL_FAILURE(FastForward(1));

  for (const auto& e : expected) {
    SCOPED_TRACE(testing::Message() << "enemy " << e.enemy << " kind " << static_cast<int>(e.kind));
    const auto it = seen.find({e.enemy, e.kind});
    ASSERT_NE(it, seen.end()) << "never spawned with it";
    EXPECT_GT(it->second.uses, 0);
    for (MS phase : e.phases) EXPECT_TRUE(it->second.phases.contains(phase)) << static_cast<int>(phase);
    if (e.marker) {
      EXPECT_GT(it->second.markers, 0) << "no marker for its time";
    }
  }
  EXPECT_EQ(earlyStarts, 0) << "a skill started inside the next-use delay";
  EXPECT_EQ(collisionMismatches, 0) << "enemies and bosses apart exactly while a skill runs";
  EXPECT_EQ(countMismatches, 0);
  EXPECT_EQ(knockableBoss, 0) << "the boss knockable after its charge";
  EXPECT_GT(skillHits, 0) << "the slams and spins hit the player";
}

// The same battle with the player wearing the table's record of each equipment kind: what each
// adds to the fight as the waves come.
TEST_F(e2e, EnemyAndEquipmentSkillsBattleEquipment) {
  using Ostrelvane::PulseSkill;
  using MS = Ostrelvane::CharacterStates::MovementStates;
  ASSERT_NO_FATAL_FAILURE(EnterSkillsBattle());
  Ostrelvane::Player* player = Level()->playerCharacter();
  ASSERT_NE(player, nullptr);
  Ostrelvane::Health& health = *player->health();

  // Bullet-proof, revival, hit waves, slowing aura, field, kill floors, running floors, morale,
  // invincibility and fire walk, as the equipment table has them.
  const Ostrelvane::Data::Skill& table = Network()->data().skill();
  using Row = const Ostrelvane::Data::Skill::EquipSkillInfo*;
  std::map<SkillType, Row> rows;
  for (const int32_t idx : {4, 2, 5, 15, 16, 32, 42, 11, 76, 80}) {
    Row row = table.GetEquipSkillInfo(idx);
    ASSERT_NE(row, nullptr) << idx;
    rows[row->type] = row;
    player->CharacterData()->characterAbility().AddSkillInfo(row->type, row);
    player->AcquiredEquipSkill(row);
  }
  const Ostrelvane::IEquipmentSkillManager& equipment = *player->equipSkillManager();
  const Ostrelvane::EquipmentSkill* invincibility = equipment.GetSkill(SkillType::INVINCIBILITY);
  const auto* field = dynamic_cast<const PulseSkill*>(equipment.GetSkill(SkillType::PULSE_REAMAIN_AROUND));
  ASSERT_TRUE(invincibility != nullptr && field != nullptr && field->radioactivity() != nullptr);
  const float rangedBefore = player->GetAttackDownRate(AttackType::Range);
  EXPECT_NEAR(rangedBefore, rows[SkillType::ARMOR_BULLETPROOF]->skillValue01 / 100, 1e-5f);
  EXPECT_EQ(player->GetAttackDownRate(AttackType::Melee), 0);

  std::vector<float> hits;
  bool hitThisFrame = false;
  // The effects' pools come with their first use.
  std::map<std::string, std::optional<PoolWatch>> pools;
  auto fresh = [&](const std::string& name) {
    std::optional<PoolWatch>& watch = pools[name];
    if (!watch) {
      Ostrelvane::ObjectPooler* pool = Level()->GetPooler(Ostrelvane::PoolObjectType::Effect, name);
      if (pool == nullptr) return 0;
      watch.emplace(pool);
    }
    return watch->Fresh();
  };
  int32_t shockwaves = 0, killFloors = 0, fireFloors = 0, fireFloorsStanding = 0, auraSlowed = 0;
  int32_t moraleOn = 0, moraleBeforeOgre = 0, moraleOffWithoutHit = 0, hitsInWindow = 0;
  std::vector<float> waves, killFloorTimes, windowStarts, windowLengths;
  // The waves live less than a frame: they are looked for as the hit that fires them lands.
  health.OnHit.Subscribe([&](Engine::GameObject*, bool) {
    hits.push_back(Ostrelvane::BattleClock::Now());
    hitThisFrame = true;
    shockwaves += fresh(Ostrelvane::ArmorBulletProofSkill::SHOCKWAVE_PATH_NAME);
    if (fresh(PulseSkill::PULSE_WAVE_PATH_NAME) > 0) waves.push_back(hits.back());
  });
  Ostrelvane::ObjectPooler* enemies = Level()->GetPooler(Ostrelvane::PoolObjectType::Character, "Enemy");
  ASSERT_TRUE(enemies != nullptr && enemies->objectPool() != nullptr);

  float fieldDrift = 0, windowStart = -1;
  bool wasRunning = false, moraleWas = false, ogreDown = false, revived = false;
  const float aura = rows[SkillType::AMULET_SLOW]->skillValue01;
  auto* holder = dynamic_cast<Ostrelvane::CharacterSkill*>(player->characterSkill());
  ASSERT_NE(holder, nullptr);
  float healthBefore = health.currentHealth();
  auto watch = [&] {
    const float now = Ostrelvane::BattleClock::Now();
    // Only the equipment acts here: the cards' active skills would keep the crowd off the aura.
    std::vector<SkillType> cards;
    for (const auto& [type, skill] : holder->activeSkills())
      if (IsActiveSkill(type)) cards.push_back(type);
    for (const SkillType type : cards) holder->RemoveSkill(type);
    // Runs and stands in turns of 6 s.
    walk = static_cast<int32_t>(WaveTime() / 6) % 2 == 0;
    const bool running = player->movement->currentState == MS::Running;
    shockwaves += fresh(Ostrelvane::ArmorBulletProofSkill::SHOCKWAVE_PATH_NAME);
    if (fresh(PulseSkill::PULSE_WAVE_PATH_NAME) > 0) waves.push_back(now);
    // Standing, the running floors cannot come: what lands then is a kill's.
    if (const int32_t floors = fresh(PulseSkill::PULSE_FLOOR_PATH_NAME);
        floors > 0 && !running && !wasRunning) {
      killFloors += floors;
      killFloorTimes.push_back(now);
    }
    const int32_t fire = fresh(Ostrelvane::EquipFireWalkSkill::FIRE_WALK_EFFECT);
    fireFloors += fire;
    if (!running && !wasRunning) fireFloorsStanding += fire;
    wasRunning = running;

    if (invincibility->value > 0 && windowStart < 0) {
      windowStart = now;
      windowStarts.push_back(now);
    } else if (invincibility->value == 0 && windowStart >= 0) {
      windowLengths.push_back(now - windowStart);
      windowStart = -1;
    }
    // A hit inside a window still raises the hit event; it must take no health.
    if (windowStart >= 0 && now > windowStart) hitsInWindow += health.currentHealth() < healthBefore;
    healthBefore = health.currentHealth();

    const bool morale =
        player->CharacterData()->characterAbility().GetAbilityValue(AbilityType::MORALE_ATTACK_UP) > 0;
    moraleOn += morale && !moraleWas;
    moraleBeforeOgre += morale && !ogreDown;
    moraleOffWithoutHit += moraleWas && !morale && !hitThisFrame;
    moraleWas = morale;
    hitThisFrame = false;

    const Engine::Vector3 f = field->radioactivity()->GetTransform().Position();
    const Engine::Vector3 p = player->GetTransform().Position();
    fieldDrift = std::max(fieldDrift, std::hypot(f.x - p.x, f.y - p.y));

    for (const auto& slot : enemies->objectPool()->pooledObjects()) {
      Engine::GameObject* go = slot.Get();
      auto* enemy = go != nullptr && go->ActiveSelf() ? go->GetComponent<Ostrelvane::Enemy>() : nullptr;
      if (enemy == nullptr || enemy->health()->currentHealth() <= 0) continue;
      auraSlowed += enemy->speedImpactValue() == aura;
      const auto* info = dynamic_cast<const Ostrelvane::Data::Enemy::EnemyInfo*>(enemy->statInfo());
      // The ogre falls to the player as soon as it is in the field.
      if (!ogreDown && info != nullptr && info->idx == 131) {
        ogreDown = true;
        StrikeDown(*enemy, &player->GetGameObject());
      }
    }
  };

  // The first lethal blow is taken back once, at the record's share of health.
  ASSERT_TRUE(Play(
      [&] {
        watch();
        return WaveTime() >= 15 && invincibility->value == 0;
      },
      60));
  StrikeDown(*player, nullptr);
  EXPECT_FALSE(player->IsDead()) << "revived";
  EXPECT_NEAR(health.currentHealth() / health.GetMaxHealth(),
              rows[SkillType::ARMOR_REVIVAL]->skillValue02 / 100, 1e-3f);
  revived = !player->IsDead();
  ASSERT_NO_FATAL_FAILURE(FastForward(4));
  const bool reached = Play(
      [&] {
        watch();
        return ogreDown && moraleOn > 0 && !moraleWas && waves.size() >= 3 && killFloors >= 2 &&
               fireFloors > 0 && windowLengths.size() >= 2 && auraSlowed > 0 && shockwaves > 0;
      },
      320);
  EXPECT_TRUE(reached) << "not every equipment effect shown by " << WaveTime();

  EXPECT_GT(shockwaves, 0) << "ranged hits fire the armour's shock waves";
  EXPECT_LE(shockwaves, static_cast<int32_t>(rows[SkillType::ARMOR_BULLETPROOF]->skillValue03))
      << "only while repeats remain";
  EXPECT_GT(player->GetAttackDownRate(AttackType::Range), 0);
  EXPECT_LT(player->GetAttackDownRate(AttackType::Range), rangedBefore) << "each wave's hit lowers it";
  EXPECT_TRUE(revived);

  const Row guard = rows[SkillType::INVINCIBILITY];
  ASSERT_GE(windowLengths.size(), 2u);
  for (const float length : windowLengths) EXPECT_NEAR(length, guard->skillValue01, 0.15f);
  for (size_t i = 1; i < windowStarts.size(); ++i)
    EXPECT_GE(windowStarts[i] - windowStarts[i - 1], guard->skillValue02 - 0.05f) << i;
  EXPECT_EQ(hitsInWindow, 0) << "no hit takes health inside an invincibility window";

  EXPECT_TRUE(ogreDown);
  EXPECT_GT(moraleOn, 0) << "the ogre's fall raises morale";
  EXPECT_EQ(moraleBeforeOgre, 0);
  EXPECT_EQ(moraleOffWithoutHit, 0) << "morale lasts until a hit";

  // A hit fires a wave exactly when the last one is 3 s behind. Hits of one frame share its time,
  // so the frame's first stands for them all: two enemies may land theirs together.
  ASSERT_GE(waves.size(), 3u);
  float lastWave = -1e9f;
  for (size_t i = 0; i < hits.size(); ++i) {
    const float hit = hits[i];
    if (i > 0 && hit == hits[i - 1]) continue;
    const bool due = hit - lastWave >= PulseSkill::DELAY_NEXT_PULSE - 0.01f;
    EXPECT_EQ(std::ranges::count(waves, hit), due ? 1 : 0) << "hit at " << hit;
    if (due) lastWave = hit;
  }
  EXPECT_EQ(waves.size(), static_cast<size_t>(std::ranges::count_if(
                              waves, [&](float w) { return std::ranges::count(hits, w) > 0; })))
      << "no wave without a hit";
  EXPECT_LT(fieldDrift, 0.05f) << "the field follows the player";
  EXPECT_GE(killFloors, 2);
  for (size_t i = 1; i < killFloorTimes.size(); ++i)
    EXPECT_GE(killFloorTimes[i] - killFloorTimes[i - 1],
              rows[SkillType::PULSE_ON_ENEMY_KILL]->skillValue04 - 0.05f)
        << i;
  EXPECT_GT(fireFloors, 0);
  EXPECT_EQ(fireFloorsStanding, 0) << "floors only while running";
  EXPECT_GT(auraSlowed, 0) << "the aura slows what it touches";

  // The revival was the only one.
  StrikeDown(*player, nullptr);
  EXPECT_TRUE(player->IsDead());
}

}  // namespace
