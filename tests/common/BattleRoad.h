#pragma once
// A battle as a player meets it, over the headless driver: the first battle's intro sat through,
// the level-up choices answered, the way out by the pause panel. Shared by the game fixtures and
// the start-up benchmark, so it uses no test framework.
#include <cstdint>
#include <string>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace TestCommon {

inline constexpr const char* LEVEL_UP_CARD = "Canvas/Canvas2/SafeArea/GameLevelUpPopup/Panel/Choice0";
inline constexpr const char* BATTLE_PAUSE = "Canvas/Canvas1/SafeArea/GameUpperUI/Bar/Pause";
inline constexpr const char* PAUSE_HOME = "Canvas/Canvas4/SafeArea/GamePausePopup/Panel/Home";
inline constexpr const char* HOME_LEAVE = "Canvas/Canvas4/SafeArea/ButtonActionPopup/Panel/Cancel";
inline constexpr const char* TUTORIAL = "Canvas/Canvas6/SafeArea/Tutorial";
inline constexpr const char* TUTORIAL_TOUCH = "Canvas/Canvas6/SafeArea/Tutorial/Dialog/Touch";
inline constexpr const char* TUTORIAL_FINGER = "Canvas/Canvas6/SafeArea/Tutorial/Arrow";
inline constexpr const char* GOLD_CARDS = "Canvas/Canvas4/SafeArea/RandomGoldPopup";
inline constexpr const char* LUCKY_BOX = "Canvas/Canvas4/SafeArea/LuckyBoxPopup";
inline constexpr const char* LUCKY_BOX_SKIP = "Canvas/Canvas4/SafeArea/LuckyBoxPopup/Panel/Skip";
inline constexpr const char* LUCKY_RESULT_OK = "Canvas/Canvas4/SafeArea/LuckyBoxResultPopup/Panel/Ok";

[[nodiscard]] inline bool Shown(Engine::Driver& driver, const std::string& path) {
  Engine::GameObject* go = driver.Find(path);
  return go != nullptr && go->ActiveInHierarchy();
}

// Answers an open level-up choice with its first card, as a player would, and lets its pick
// report (it reports half a second later). False when no choice was open.
inline bool AnswerLevelUp(Engine::Driver& driver) {
  if (!Shown(driver, LEVEL_UP_CARD) || !driver.Click(LEVEL_UP_CARD)) return false;
  driver.StepSeconds(0.6f);
  return true;
}

// Plays an open gold card game to its end as a player does: the cards in deal order, one tap at a
// time, until the popup has closed. False when none was open or it did not close.
inline bool PlayGoldCards(Engine::Driver& driver) {
  if (!Shown(driver, GOLD_CARDS)) return false;
  for (int32_t card = 0; card < 12 && Shown(driver, GOLD_CARDS); ++card) {
    driver.Click(std::string(GOLD_CARDS) + "/Panel/Cards/Card" + (card < 10 ? "0" : "") +
                 std::to_string(card));
    driver.StepSeconds(0.1f);
  }
  return driver.StepUntil([&] { return !Shown(driver, GOLD_CARDS); }, 240);
}

// Skips an open lucky box's roulette once it spins and acknowledges its result once its OK
// button has grown. The roulette may have stopped by itself while another popup was answered, its
// result already up. False when none was open or a step did not come.
inline bool PassLuckyBox(Engine::Driver& driver) {
  if (!Shown(driver, LUCKY_BOX)) return false;
  if (!driver.StepUntil(
          [&] {
            return Shown(driver, LUCKY_RESULT_OK) ||
                   (Shown(driver, LUCKY_BOX_SKIP) && driver.Click(LUCKY_BOX_SKIP));
          },
          240))
    return false;
  if (!driver.StepUntil([&] { return Shown(driver, LUCKY_RESULT_OK); }, 240)) return false;
  driver.StepSeconds(0.3f);
  driver.Click(LUCKY_RESULT_OK);
  driver.Step();
  return !Shown(driver, LUCKY_BOX);
}

// Answers the battle's popup in front as a player does: a gold card game or a lucky box, which
// open over the level-up choice, before the choice. False when none was open.
inline bool AnswerBattlePopup(Engine::Driver& driver) {
  return PlayGoldCards(driver) || PassLuckyBox(driver) || AnswerLevelUp(driver);
}

// Takes one step of a running tutorial as a player does: a dialog is tapped once it takes
// touches, a pointing finger is answered by walking right a moment. False when none runs.
inline bool PassTutorial(Engine::Driver& driver) {
  if (!Shown(driver, TUTORIAL)) return false;
  if (Shown(driver, TUTORIAL_TOUCH)) {
    if (!driver.Click(TUTORIAL_TOUCH)) driver.Step();
  } else if (Shown(driver, TUTORIAL_FINGER)) {
    driver.Press("D");
    driver.Step(6);
    driver.Release("D");
  }
  driver.Step();
  return true;
}

// Steps the battle until its HUD shows, with no choice over it: a first battle's intro has ended
// and the battle has started. The HUD is hidden while the intro plays, and the first level's
// choice opens during it. False when the HUD does not come within `frames`.
inline bool PlayUntilHud(Engine::Driver& driver, int32_t frames) {
  for (int32_t frame = 0; frame <= frames; ++frame) {
    if (AnswerBattlePopup(driver) || PassTutorial(driver)) continue;
    if (Shown(driver, BATTLE_PAUSE)) return true;
    driver.Step();
  }
  return false;
}

// Leaves the running battle as a player does: once its HUD shows, the top bar's pause button, the
// pause panel's home button and the dialog's leave button; then waits for the lobby. Choices
// that open on the way are answered. False when a step does not come within `frames`.
inline bool LeaveBattle(Engine::Driver& driver, int32_t frames) {
  if (!PlayUntilHud(driver, frames)) return false;
  for (int32_t frame = 0; !Shown(driver, PAUSE_HOME); ++frame) {
    if (frame > frames) return false;
    if (AnswerBattlePopup(driver) || PassTutorial(driver)) continue;
    if (Shown(driver, BATTLE_PAUSE)) driver.Click(BATTLE_PAUSE);
    driver.Step();
  }
  if (!driver.Click(PAUSE_HOME) || !driver.StepUntil([&] { return Shown(driver, HOME_LEAVE); }, 120) ||
      !driver.Click(HOME_LEAVE))
    return false;
  return driver.StepUntil([] { return Engine::SceneManager::GetActiveScene().Name() == "Lobby"; }, 600);
}

}  // namespace TestCommon
