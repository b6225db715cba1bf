#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleView.h"
#include "platform/engine/Object.h"
#include "ui/battle/BattleUIManagers.h"

namespace Ostrelvane {
class IAdvertisementManager;
class IPurchaseHandler;
}  // namespace Ostrelvane

namespace Ostrelvane::UI {

class BattleAlertPopup;
class BattleEffectInfoPopup;
class ExpGuageBar;
class GameTopMenu;
class RevivalPopup;
class ScreenController;
class UIHpGuageBar;
class WaveSlider;

// The battle view over the HUD panels: the controls, the top bar, the wave slider, the
// experience and boss gauges, the alert, the effect info, the revival offer and the skill
// cooldowns. Panels load from the UI manager when a mode starts (the revival offer when first
// made); a panel that is missing leaves its calls without effect. Plain object, owned by the
// battle scene; it outlives the game manager and its modes.
class BattleHud final : public IBattleView, public IRevivalPopupUIManager {
 public:
  // The top bar reports its pause button and fast-forward toggle to topMenuManager.
  BattleHud(IGameTopMenuUIManager* topMenuManager, IAdvertisementManager* advertisement,
            IPurchaseHandler* purchaseHandler) noexcept;

  void Load(Data::GameMode* gameModeData) override;
  [[nodiscard]] bool HasTopBar() const override;
  // How many of the popups the HUD owns (the revival offer and the effect list) are shown.
  [[nodiscard]] int32_t ShownPopups() const;

  void SetControlIntervals(float avoidSeconds, float specialSkillSeconds) override;
  void ShowSpecialSkillButton(bool show) override;
  [[nodiscard]] std::optional<Engine::RoutineHandle> PlayFirstSpecialSkillButton() override;
  void ShowHud(bool show, bool bossBattle) override;
  [[nodiscard]] Engine::GameObject* LoadOutsidePointer() override;

  void StartWaveClock(GameModeType type, float endTime) override;
  void PauseWaveClock(float waveTime) override;
  void ResumeWaveClock(float waveTime) override;
  void SetCurrency(int32_t total) override;
  void SetKillCount(int32_t count) override;
  void AddBattleEffect(BattleEffectType type, const std::string& icon, const std::string& text) override;
  void UpdateBattleEffect(BattleEffectType type, const std::string& text) override;
  void ActiveTopButton(bool active) override;

  void SetWaveLength(float totalTime, const std::vector<float>& bossWaves) override;
  [[nodiscard]] bool HasWaveProgress() const override;
  void SetWaveProgress(float time) override;
  void ShowAlert(const std::string& alertText) override;
  bool ShowEffectInfo(const BattleEffects& effects, std::function<void(bool)> closed) override;

  void AddExp(int32_t gained) override;
  void SetLevel(int32_t level, int32_t needExp) override;

  [[nodiscard]] IHealthManager* BossHealthBar() override;
  void ShowBossHealth(float hp, bool visible) override;
  void HideBossHealth(bool showExp) override;

  bool OfferRevival(const Data::Revival::RevivalInfo& row, RevivalAnswer answer) override;
  // A purchase was answered: the revival offer's shop, when open, shows the new amounts.
  void CompletePurchase();

  void SetCooldownData(Data::Skill* skill, Data::Character* character) override;
  void UpdateCooldown(SkillType type, int32_t level) override;

  void AddCommand(const std::string& name, Command command, const std::string& description) override;
  void RemoveCommand(const std::string& name) override;

  // IRevivalPopupUIManager: hands the answer to the mode that made the offer.
  void CompleteRevival(RevivalCostType type, bool revival) override;

 private:
  IGameTopMenuUIManager* _topMenuManager = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  Engine::Ref<ScreenController> _screenController;
  Engine::Ref<GameTopMenu> _topMenu;
  Engine::Ref<ExpGuageBar> _expGauge;
  Engine::Ref<UIHpGuageBar> _bossGuage;
  Engine::Ref<BattleAlertPopup> _battleAlertPopup;
  Engine::Ref<BattleEffectInfoPopup> _battleEffectPopup;
  Engine::Ref<WaveSlider> _waveSlider;
  Engine::Ref<RevivalPopup> _revivalPopup;
  RevivalAnswer _revivalAnswer;
};

}  // namespace Ostrelvane::UI
