#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "battle/flow/GameMode.h"
#include "data/Stage.h"

namespace Ostrelvane::Data {
class Tutorial;
class User;
}  // namespace Ostrelvane::Data

namespace Ostrelvane {

// The chapters' game mode: the chapter intro and first-play tutorials, the wave slider with its
// boss marks, the chapter-clear request with the picked-up rewards (doubled with double energy)
// and the chapter reward rows of the result.
class Stage final : public GameMode {
 public:
  static constexpr int32_t FIRST_BATTLE_TUTORIAL = 1000;
  static constexpr int32_t SPECIAL_SKILL_TUTORIAL = 1900;
  static constexpr int32_t SPECIAL_SKILL_TUTORIAL_WAVE = 6;
  static constexpr float ROULETTE_DROP_HEIGHT = 3.5f;  // a returning player's gold roulette, above the player
  static constexpr int32_t BGM_WIN = 11;
  static constexpr int32_t BGM_LOSE = 12;
  static constexpr float TUTORIAL_SPEECH_SECONDS = 5;

  Stage() = default;
  ~Stage() override;
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                  IPurchaseHandler* purchaseHandler, IBattleView* view) override;
  void OnStart() override;
  void OnUpdate() override {}
  void SetWaveCount(int32_t wave) override;
  void Result(bool win, float playTime) override;

  [[nodiscard]] const Data::Stage::StageInfo* stageInfo() const noexcept { return _stageInfo; }
  [[nodiscard]] bool firstTutorialClear() const noexcept { return _firstTutorialClear; }
  // The result rows: the picked-up rewards, the chapter's experience and chapter 1's gold.
  [[nodiscard]] std::vector<RewardInfo> GetRewardInfos(bool win, int32_t chapter,
                                                       const std::map<RewardType, int32_t>& rewards,
                                                       bool doubleReward) const;

 protected:
  void SetLevel() override;
  void RequestClearGame(bool win, float playTime) override;
  void Revival() override;
  void PlayerLevelUp() override;

 private:
  Engine::Routine SpecialSkillTutorial();
  Engine::Routine ShowTutorialSpeechBubble();
  [[nodiscard]] bool ReturningPlayer() const;
  // Hides the HUD and plays the level's intro, whose end starts the battle; false without a level.
  bool PlayIntro();

  Data::Stage* _stage = nullptr;
  Data::User* _user = nullptr;
  Data::Tutorial* _tutorial = nullptr;
  const Data::Stage::StageInfo* _stageInfo = nullptr;
  bool _firstTutorialClear = false;
  bool _specialSkllTutorialClear = false;
  Engine::RoutineHandle _specialSkillTutorial;
  Engine::RoutineHandle _tutorialSpeechBubble;
};

}  // namespace Ostrelvane
