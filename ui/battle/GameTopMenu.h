#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tables/BattleEffectType.h"
#include "tables/StageEnums.h"
#include "ui/battle/BattleUIManagers.h"

namespace Ostrelvane::UI {

// One battle effect of the top bar ("BattleEffectIcon"): its icon and a short text.
class BattleIcon : public Engine::Component {
 public:
  void Initialzie(const std::string& iconName, const std::string& text);
  void SetText(const std::string& text);

  Engine::Ref<Gui::Image> _icon;
  Engine::Ref<Gui::Text> _text;
};

// The battle's top bar ("GameUpperUI"): the wave clock with the progress, picked-up gold, kills,
// the battle effect icons, the pause and fast-forward buttons. The clock runs on game time, so a
// pause stops it, and ends at the battle's end time.
class GameTopMenu : public Engine::Component {
 public:
  static constexpr const char* BATTLE_ICON_NAME = "BattleEffectIcon";
  static constexpr int32_t CANVAS = 1;

  void Initialize(GameModeType gameMode, float waveStartTime, float waveEndTime,
                  IGameTopMenuUIManager* manager);
  void ActiveTopButton(bool active);
  void SetCurrency(int32_t value);
  void SetKillCount(int32_t value);
  void Pause();
  void SyncWaveTime(float waveTime) noexcept { _waveTime = waveTime; }
  // Hides the clock and holds it (a boss fight); resuming goes on from the synced time.
  void PauseWaveTime();
  void ResumeWaveTime();
  void OnFastForward();
  void AddBattleEffect(BattleEffectType effectType, const std::string& iconName, const std::string& text);
  // Nothing for a type without an icon.
  void UpdateBattleEffect(BattleEffectType effectType, const std::string& text);

  [[nodiscard]] float waveTime() const noexcept { return _waveTime; }
  [[nodiscard]] float waveEndTime() const noexcept { return _waveEndTime; }
  [[nodiscard]] bool fastForward() const noexcept { return _fastForward; }
  [[nodiscard]] const std::map<BattleEffectType, Engine::Ref<BattleIcon>>& battleIcons() const noexcept {
    return _battleIcons;
  }

  void Awake() override;

  // Template fields.
  Engine::Ref<Engine::GameObject> _timeInfoObject;
  Engine::Ref<Engine::GameObject> _currencyInfoObject;
  Engine::Ref<Engine::GameObject> _countObject;
  Engine::Ref<Gui::Text> _time;
  Engine::Ref<Gui::Text> _currency;
  Engine::Ref<Gui::Text> _killCount;
  Engine::Ref<Gui::Text> _progress;
  Engine::Ref<Gui::Text> _fastForwardText;
  Engine::Ref<Gui::Button> _pauseButton;
  Engine::Ref<Gui::Button> _levelButton;
  Engine::Ref<Gui::Button> _fastForwardButton;
  Engine::Ref<Gui::RectTransform> _battleIconParent;

 private:
  Engine::Routine WaveClock();
  void ShowWaveTime(const std::string& label);

  float _waveStartTime = 0;
  float _waveTime = 0;
  float _waveEndTime = 0;
  bool _fastForward = false;
  IGameTopMenuUIManager* _gameTopMenuUIManager = nullptr;
  std::map<BattleEffectType, Engine::Ref<BattleIcon>> _battleIcons;
  Engine::RoutineHandle _clock;
};

// A count with thousands separators ("1,234"); 0 reads as an empty text.
[[nodiscard]] std::string GroupedCount(int32_t value);

}  // namespace Ostrelvane::UI
