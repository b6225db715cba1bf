#pragma once
// A battle over the real pack, templates and data objects: the network manager over an embedded
// backend in a temporary folder with a guest player signed in by the game's own requests, the
// game manager, and a recorder standing in for the battle scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/GameManager.h"
#include "battle/flow/GameResultInfo.h"
#include "battle/flow/IGameManager.h"
#include "platform/render/RenderSystem.h"
#include "tests/common/AwaitAnswer.h"
#include "tests/network/Fixture.h"
#include "ui/battle/BattleHud.h"

namespace BattleTest {

// The battle scene as the game manager sees it: records every call; the resume answer is a knob.
class SceneRecorder final : public Ostrelvane::IGameManager {
 public:
  void ShowTutorial(int32_t idx) override { tutorials.push_back(idx); }
  void OnLevelUp(int32_t level) override { levelUps.push_back(level); }
  void OnPause(bool pause) override { pauses.push_back(pause); }
  void Result(const Ostrelvane::UI::GameResultInfo& resultInfo) override { results.push_back(resultInfo); }
  void ShowLuckyBox() override { ++luckyBoxes; }
  void ShowRandomGold() override { ++randomGolds; }
  bool GetResumeAble() override { return resumeAble; }
  void ForceObtainedSkill(SkillType skillType, int32_t level) override {
    forced.emplace_back(skillType, level);
  }

  bool resumeAble = true;
  std::vector<int32_t> tutorials, levelUps;
  std::vector<bool> pauses;
  std::vector<Ostrelvane::UI::GameResultInfo> results;
  int luckyBoxes = 0, randomGolds = 0;
  std::vector<std::pair<SkillType, int32_t>> forced;
};

class ModeFixture : public NetworkTest::NetworkFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sends one request and steps frames until it is answered; its answer.
  template <typename Send>
  bool Await(Send send) {
    return TestCommon::AwaitAnswer(*driver, send);
  }
  // The player has won chapters 1 to count through the clear request: a returning player, with
  // revival open from 1 on and the challenges from 4 on.
  void ClearChapters(int32_t count);
  // The first battle level needs no experience: its choice opens half a second in; answered.
  void AnswerStartLevel();
  // Enters the battle of that mode as the scene does, then lets a frame pass.
  void Enter(GameModeType type);
  // Steps frames until pred holds, answering every level-up choice at once as a player would.
  bool StepPlaying(const std::function<bool()>& pred, int frames);
  // Steps frames until the scene was told a result (or the frames run out).
  bool StepUntilResult(int frames = 240);
  [[nodiscard]] Ostrelvane::GameMode& Mode() { return *game->currentMode(); }

  std::unique_ptr<Render::RenderSystem> render;
  SceneRecorder scene;
  // The top bar's buttons go to the game manager, as the scene forwards them.
  struct TopMenuForward final : Ostrelvane::UI::IGameTopMenuUIManager {
    void OnPause(bool pause) override { game->OnPause(pause); }
    void SetInitTimeScale(float timeScale) override { game->SetInitTimeScale(timeScale); }
    Ostrelvane::GameManager* game = nullptr;
  };
  TopMenuForward topMenu;
  std::unique_ptr<Ostrelvane::UI::BattleHud> hud;
  std::unique_ptr<Ostrelvane::GameManager> game;
};

}  // namespace BattleTest
