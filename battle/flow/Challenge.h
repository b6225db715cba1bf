#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "battle/flow/GameMode.h"
#include "data/GameMode.h"

namespace Ostrelvane {

// The challenges' game mode: a timed battle in phases, each switching on its own battle effects
// (announced by the battle effect popup, the game paused until it closes); it ends at the last
// phase's clear time and reports with the challenge-clear request.
class Challenge final : public GameMode {
 public:
  static constexpr int32_t SFX_WIN = 11;
  static constexpr int32_t SFX_LOSE = 12;

  void Initialize(GameModeType type, GameManager* gameManager, IAdvertisementManager* advertisement,
                  IPurchaseHandler* purchaseHandler, IBattleView* view) override;
  void OnStart() override;
  void OnUpdate() override {}
  void UpdateWaveTime(float time) override;
  void Result(bool win, float playTime) override;

  [[nodiscard]] const std::vector<bool>& effectSwitch() const noexcept { return _effectSwitch; }
  [[nodiscard]] const std::vector<float>& effectTimes() const noexcept { return _effectTimes; }

 protected:
  void SetLevel() override;
  void RequestClearGame(bool win, float playTime) override;

 private:
  const Data::GameMode::ChallengeInfo* _challengeInfo = nullptr;
  std::vector<bool> _effectSwitch;
  std::vector<float> _effectTimes;
  std::vector<std::map<BattleEffectType, float>> _battleEffect;
};

}  // namespace Ostrelvane
