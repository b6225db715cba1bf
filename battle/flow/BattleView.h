#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/Revival.h"
#include "platform/engine/Routine.h"
#include "tables/BattleEffectType.h"
#include "tables/BattleEnums.h"
#include "tables/SkillType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {
class Character;
class GameMode;
class Skill;
}  // namespace Ostrelvane::Data

namespace Engine {
class GameObject;
}

namespace Ostrelvane {

class ICameraController;
class IHealthManager;

// A screen-edge arrow toward a drop while it lies off screen, a mark over it while it shows.
class IOutsidePointer {
 public:
  virtual ~IOutsidePointer() = default;
  // Shows the pointer and follows target through camera's view until Hide or the target ends.
  virtual void Initialize(Engine::GameObject& target, ICameraController* camera) = 0;
  virtual void Hide() = 0;
};

// What the battle shows of itself: the game mode, its kinds and the level manager call this and
// load no panel. The battle scene hands in ui/battle's BattleHud; a battle run without a screen
// hands in a view of its own, or none. Every call comes on the main thread; without a panel to
// show on, a call does nothing.
class IBattleView {
 public:
  using BattleEffects = std::map<BattleEffectType, float>;
  // (cost type, true) for a granted revival, (None, false) when the offer was closed.
  using RevivalAnswer = std::function<void(RevivalCostType type, bool revival)>;
  using Command = std::function<void(const std::vector<std::string>& args)>;

  virtual ~IBattleView() = default;

  // The HUD of a starting mode; the boss gauge, the alert and the effect info start hidden.
  virtual void Load(Data::GameMode* gameModeData) = 0;
  // Whether the top bar is there: kills are counted only with it.
  [[nodiscard]] virtual bool HasTopBar() const = 0;

  // The on-screen controls.
  virtual void SetControlIntervals(float avoidSeconds, float specialSkillSeconds) = 0;
  virtual void ShowSpecialSkillButton(bool show) = 0;
  // The special-skill button's first appearance, played on real time; none without controls.
  [[nodiscard]] virtual std::optional<Engine::RoutineHandle> PlayFirstSpecialSkillButton() = 0;
  // Shows or hides the HUD; the boss gauge takes the experience gauge's place in a boss battle.
  virtual void ShowHud(bool show, bool bossBattle) = 0;
  // A new screen-edge pointer object (it carries an IOutsidePointer); null without a screen.
  [[nodiscard]] virtual Engine::GameObject* LoadOutsidePointer() { return nullptr; }

  // The top bar.
  virtual void StartWaveClock(GameModeType type, float endTime) = 0;
  virtual void PauseWaveClock(float waveTime) = 0;
  // From the schedule's time then: a boss of its own entry fights while the schedule runs on.
  virtual void ResumeWaveClock(float waveTime) = 0;
  virtual void SetCurrency(int32_t total) = 0;
  virtual void SetKillCount(int32_t count) = 0;
  virtual void AddBattleEffect(BattleEffectType type, const std::string& icon, const std::string& text) = 0;
  virtual void UpdateBattleEffect(BattleEffectType type, const std::string& text) = 0;
  virtual void ActiveTopButton(bool active) = 0;

  // Wave progress, alerts and the effect info.
  virtual void SetWaveLength(float totalTime, const std::vector<float>& bossWaves) = 0;
  [[nodiscard]] virtual bool HasWaveProgress() const = 0;
  virtual void SetWaveProgress(float time) = 0;
  virtual void ShowAlert(const std::string& alertText) = 0;
  // False when there is nothing to show it on; closed hears the close otherwise.
  virtual bool ShowEffectInfo(const BattleEffects& effects, std::function<void(bool)> closed) = 0;

  // Experience and level.
  virtual void AddExp(int32_t gained) = 0;
  virtual void SetLevel(int32_t level, int32_t needExp) = 0;

  // The boss's health: the bar its health reports to (null without one), then its start.
  [[nodiscard]] virtual IHealthManager* BossHealthBar() = 0;
  virtual void ShowBossHealth(float hp, bool visible) = 0;
  virtual void HideBossHealth(bool showExp) = 0;

  // The revival offer; false when it cannot be shown (nobody could answer).
  virtual bool OfferRevival(const Data::Revival::RevivalInfo& row, RevivalAnswer answer) = 0;

  // Skill cooldowns.
  virtual void SetCooldownData(Data::Skill* skill, Data::Character* character) = 0;
  virtual void UpdateCooldown(SkillType type, int32_t level) = 0;

  // The developer console's battle commands, while a mode runs.
  virtual void AddCommand(const std::string& name, Command command, const std::string& description) = 0;
  virtual void RemoveCommand(const std::string& name) = 0;
};

}  // namespace Ostrelvane
