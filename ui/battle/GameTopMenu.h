#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tables/BattleEffectType.h"
#include "tables/StageEnums.h"
#include "ui/battle/BattleUIManagers.h"

namespace Ostrelvane::UI {

// The battle's top bar ("GameUpperUI"): wave clock, picked-up gold, kills, battle effect icons,
// the pause button and the fast-forward toggle. The clock runs on game time from the start time
// given to Initialize, stops while paused, and shows whole minutes and seconds. Everything it is
// told stays readable, so the battle can be checked without looking at pixels.
class GameTopMenu : public Engine::Component {
 public:
  struct BattleEffect {
    std::string icon;
    std::string text;
  };

  void Initialize(GameModeType gameMode, float waveStartTime, float waveEndTime,
                  IGameTopMenuUIManager* manager);
  void SetCurrency(int32_t value);
  void SetKillCount(int32_t value);
  void PauseWaveTime();
  void ResumeWaveTime();
  void AddBattleEffect(BattleEffectType type, const std::string& icon, const std::string& text);
  void UpdateBattleEffect(BattleEffectType type, const std::string& text);
  void ActiveTopButton(bool active);

  [[nodiscard]] int32_t currency() const noexcept { return _currency; }
  [[nodiscard]] int32_t killCount() const noexcept { return _killCount; }
  [[nodiscard]] bool waveTimePaused() const noexcept { return _pauseWaveTime; }
  [[nodiscard]] float waveEndTime() const noexcept { return _waveEndTime; }
  [[nodiscard]] GameModeType gameMode() const noexcept { return _gameMode; }
  [[nodiscard]] const std::map<BattleEffectType, BattleEffect>& battleEffects() const noexcept {
    return _battleEffects;
  }

  void Awake() override;
  void Update() override;

  float _waveTime = 0;  // seconds; the game mode writes it when a boss battle starts
  Engine::Ref<Gui::Text> _waveTimeText;
  Engine::Ref<Gui::Text> _currencyText;
  Engine::Ref<Gui::Text> _killCountText;
  Engine::Ref<Gui::Text> _battleEffectText;
  Engine::Ref<Gui::Button> _pauseButton;
  Engine::Ref<Gui::Toggle> _fastForwardToggle;

 private:
  void ShowWaveTime();
  void ShowBattleEffects();
  void OnFastForward(bool on);

  IGameTopMenuUIManager* _manager = nullptr;
  GameModeType _gameMode = GameModeType::None;
  float _waveEndTime = 0;
  int32_t _currency = 0;
  int32_t _killCount = 0;
  int32_t _shownSecond = -1;
  bool _pauseWaveTime = true;  // until Initialize
  std::map<BattleEffectType, BattleEffect> _battleEffects;
};

}  // namespace Ostrelvane::UI
