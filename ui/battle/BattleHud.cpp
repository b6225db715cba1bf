/*
 * Passes battle events on to the panels that display them. Load fetches the panels from the UI
 * manager and keeps a reference to each, and later calls fetch the panel through that reference
 * and skip the work when it is null. The revival offer takes its own path: OfferRevival loads its
 * popup on first use and stores the caller's answer, which CompleteRevival later invokes. Skill
 * cooldowns and console commands go straight to static managers, so they don't depend on Load.
 */
#include "ui/battle/BattleHud.h"

#include <utility>

#include "data/IDataManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/ExpGuageBar.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/RevivalPopup.h"
#include "ui/battle/ScreenController.h"
#include "ui/battle/SkillCooltimeViewerManager.h"
#include "ui/battle/UIHpGuageBar.h"
#include "ui/battle/WaveSlider.h"
#include "ui/battle/WorldGuages.h"
#include "ui/framework/Console.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

BattleHud::BattleHud(IGameTopMenuUIManager* topMenuManager, IAdvertisementManager* advertisement,
                     IPurchaseHandler* purchaseHandler) noexcept
    : _topMenuManager(topMenuManager), _advertisement(advertisement), _purchaseHandler(purchaseHandler) {}

// Without a UI manager this returns early and the references stay empty. The number given with
// each name is the canvas the panel is placed on.
void BattleHud::Load(Data::GameMode* gameModeData) {
  auto* ui = Manager::Instance();
  if (ui == nullptr) return;
  _screenController = ui->LoadUI<ScreenController>("ScreenController", 1);
  _topMenu = ui->LoadUI<GameTopMenu>("GameUpperUI", 1);
  _waveSlider = ui->LoadUI<WaveSlider>("WaveSlider", 1);
  _expGauge = ui->LoadUI<ExpGuageBar>("ExpGuage", 3);
  // The banner and the boss's gauge go under whatever canvas 2 holds already: the level-up choice
  // opens over a boss fight, and a boss that arrives while the player chooses must not cover the
  // cards. The banner counts on game time, so it waits behind the choice and plays out after it.
  _battleAlertPopup = ui->LoadUI<BattleAlertPopup>("BattleAlert", 2);
  if (auto* alert = _battleAlertPopup.Get()) {
    alert->GetTransform().SetAsFirstSibling();
    if (auto* data = Network::IDataManager::Current()) alert->Initialize(&data->option());
    alert->Hide();
  }
  // Loaded after the banner and then also moved to first sibling, so the order on the canvas ends
  // as gauge, banner, then whatever was there before.
  _bossGuage = ui->LoadUI<UIHpGuageBar>("BossGuage", 2);
  if (auto* boss = _bossGuage.Get()) {
    boss->GetTransform().SetAsFirstSibling();
    boss->Hide();
  }
  _battleEffectPopup = ui->LoadUI<BattleEffectInfoPopup>("BattleEffectInfoPopup", 4);
  if (auto* effects = _battleEffectPopup.Get()) {
    effects->Initiailze(gameModeData);
    effects->Hide();
  }
}

// The pointer is handed over hidden and no reference is kept here, so the caller has to hold on to
// the result and show it. Null means that it could not be loaded.
Engine::GameObject* BattleHud::LoadOutsidePointer() {
  auto* ui = Manager::Instance();
  auto* pointer = ui != nullptr ? ui->LoadUI<OutsidePointer>("OutsidePointer", 1) : nullptr;
  if (pointer == nullptr) return nullptr;
  pointer->Hide();
  return &pointer->GetGameObject();
}

// Ranges from 0 to 2. The alert banner is not counted, so a visible banner alone gives 0.
int32_t BattleHud::ShownPopups() const {
  const auto* revival = _revivalPopup.Get();
  const auto* effects = _battleEffectPopup.Get();
  return static_cast<int32_t>(revival != nullptr && revival->IsShow()) +
         static_cast<int32_t>(effects != nullptr && effects->IsShow());
}

bool BattleHud::HasTopBar() const {
  return _topMenu.Get() != nullptr;
}

void BattleHud::SetControlIntervals(float avoidSeconds, float specialSkillSeconds) {
  if (auto* screen = _screenController.Get()) {
    screen->SetAvoidInterval(avoidSeconds);
    screen->SetSpecialSkillInterval(specialSkillSeconds);
  }
}

void BattleHud::ShowSpecialSkillButton(bool show) {
  if (auto* screen = _screenController.Get()) screen->ShowSpecialSkillButton(show);
}

// An empty result tells the caller that there is no routine to wait for. The routine is started in
// the realtime segment, apart from the scaled game clock.
std::optional<Engine::RoutineHandle> BattleHud::PlayFirstSpecialSkillButton() {
  auto* screen = _screenController.Get();
  if (screen == nullptr) return std::nullopt;
  return Engine::StartRoutine(screen->FirstShowSpecialSkillButton(), Engine::RoutineSegment::RealtimeUpdate);
}

void BattleHud::ShowHud(bool show, bool bossBattle) {
  // The panels have unrelated types, so the casts bring them to one pointer type that the loop can
  // walk.
  for (Engine::Component* part :
       {static_cast<Engine::Component*>(_screenController.Get()),
        static_cast<Engine::Component*>(_topMenu.Get()), static_cast<Engine::Component*>(_waveSlider.Get())})
    if (part != nullptr) part->GetGameObject().SetActive(show);
  // The two gauges are mutually exclusive: (true, true) shows the boss's gauge, (true, false) the
  // experience gauge, and show == false hides both.
  if (auto* exp = _expGauge.Get()) exp->GetGameObject().SetActive(show && !bossBattle);
  if (auto* gauge = _bossGuage.Get()) gauge->GetGameObject().SetActive(show && bossBattle);
  SkillCooltimeViewerManager::Show(show);
}

void BattleHud::StartWaveClock(GameModeType type, float endTime) {
  if (auto* top = _topMenu.Get()) top->Initialize(type, 0, endTime, _topMenuManager);
}

// The clock stops before the time is written, so it can't run on from the value just set.
// ResumeWaveClock uses the reverse order for the same reason: write first, then run.
void BattleHud::PauseWaveClock(float waveTime) {
  if (auto* top = _topMenu.Get()) {
    top->PauseWaveTime();
    top->SyncWaveTime(waveTime);
  }
}

void BattleHud::ResumeWaveClock(float waveTime) {
  if (auto* top = _topMenu.Get()) {
    top->SyncWaveTime(waveTime);
    top->ResumeWaveTime();
  }
}

void BattleHud::SetCurrency(int32_t total) {
  if (auto* top = _topMenu.Get()) top->SetCurrency(total);
}

void BattleHud::SetKillCount(int32_t count) {
  if (auto* top = _topMenu.Get()) top->SetKillCount(count);
}

void BattleHud::AddBattleEffect(BattleEffectType type, const std::string& icon, const std::string& text) {
  if (auto* top = _topMenu.Get()) top->AddBattleEffect(type, icon, text);
}

void BattleHud::UpdateBattleEffect(BattleEffectType type, const std::string& text) {
  if (auto* top = _topMenu.Get()) top->UpdateBattleEffect(type, text);
}

void BattleHud::ActiveTopButton(bool active) {
  if (auto* top = _topMenu.Get()) top->ActiveTopButton(active);
}

void BattleHud::SetWaveLength(float totalTime, const std::vector<float>& bossWaves) {
  std::vector<int32_t> waves;
  waves.reserve(bossWaves.size());
  // The slider works in whole numbers, so fractions are cut off: a boss wave at 90.9 is marked at
  // 90.
  for (float wave : bossWaves) waves.push_back(static_cast<int32_t>(wave));
  if (auto* slider = _waveSlider.Get()) slider->Initialize(static_cast<int32_t>(totalTime), waves);
}

bool BattleHud::HasWaveProgress() const {
  return _waveSlider.Get() != nullptr;
}

// Cut to a whole number as in SetWaveLength, so 12.0 and 12.9 give the same position.
void BattleHud::SetWaveProgress(float time) {
  if (auto* slider = _waveSlider.Get()) slider->SetWaveProgress(static_cast<int32_t>(time));
}

void BattleHud::ShowAlert(const std::string& alertText) {
  if (auto* alert = _battleAlertPopup.Get()) alert->Show(alertText);
}

// On false the callback has been dropped without being called, so a caller that waits for the
// popup to close must carry on by itself.
bool BattleHud::ShowEffectInfo(const BattleEffects& effects, std::function<void(bool)> closed) {
  auto* popup = _battleEffectPopup.Get();
  if (popup == nullptr) return false;
  popup->Show(effects, std::move(closed));
  return true;
}

void BattleHud::AddExp(int32_t gained) {
  if (auto* gauge = _expGauge.Get()) gauge->AddValue(gained);
}

void BattleHud::SetLevel(int32_t level, int32_t needExp) {
  if (auto* gauge = _expGauge.Get()) gauge->SetLevel(level, needExp, false);
}

// Null when the gauge is missing. The gauge stays owned by the UI, so callers must not delete it.
IHealthManager* BattleHud::BossHealthBar() {
  return _bossGuage.Get();
}

void BattleHud::ShowBossHealth(float hp, bool visible) {
  if (auto* gauge = _bossGuage.Get()) {
    // Both arguments get the same number, so a boss with 500 health starts with a full bar. This
    // happens even when visible is false, which prepares the gauge without showing it.
    gauge->SetHealth(hp, hp);
    gauge->GetGameObject().SetActive(visible);
  }
  // The boss's gauge takes the experience gauge's place for the fight.
  if (auto* exp = _expGauge.Get(); exp != nullptr && visible) exp->Hide();
}

// With showExp false the experience gauge is left as it is, not hidden.
void BattleHud::HideBossHealth(bool showExp) {
  if (auto* gauge = _bossGuage.Get()) gauge->Hide();
  if (auto* exp = _expGauge.Get(); exp != nullptr && showExp) exp->Show();
}

void BattleHud::CompletePurchase() {
  if (auto* popup = _revivalPopup.Get()) popup->OnPurchased();
}

// The data manager is needed just for the first load; later offers reuse the popup. When no popup
// can be had the result is false, the new answer is dropped and the one stored before stays in
// place.
bool BattleHud::OfferRevival(const Data::Revival::RevivalInfo& row, RevivalAnswer answer) {
  auto* data = Network::IDataManager::Current();
  if (!_revivalPopup && data != nullptr) {
    if (auto* ui = Manager::Instance()) _revivalPopup = ui->LoadUI<RevivalPopup>("RevivalPopup", 3);
    if (auto* popup = _revivalPopup.Get()) {
      popup->Initialize(&data->shop(), &data->stage(), &data->currency(), &data->item(),
                        &data->contentUnlock(), &data->revival(), &data->user(), &data->profile(),
                        _advertisement, _purchaseHandler);
      // The popup reports back to this object, so the HUD must outlive it.
      popup->SetManager(this);
    }
  }
  auto* popup = _revivalPopup.Get();
  if (popup == nullptr) return false;
  // Stored before Show, so an answer given while the popup opens already reaches the new callback.
  _revivalAnswer = std::move(answer);
  popup->Show(row, nullptr);
  return true;
}

// The answer is not cleared here; it stays until the next offer replaces it.
void BattleHud::CompleteRevival(RevivalCostType type, bool revival) {
  if (_revivalAnswer) _revivalAnswer(type, revival);
}

void BattleHud::SetCooldownData(Data::Skill* skill, Data::Character* character) {
  SkillCooltimeViewerManager::Initialize(skill, character);
}

void BattleHud::UpdateCooldown(SkillType type, int32_t level) {
  SkillCooltimeViewerManager::UpdateInfo(type, level);
}

void BattleHud::AddCommand(const std::string& name, Command command, const std::string& description) {
  Console::AddCommand(name, std::move(command), description, "");
}

void BattleHud::RemoveCommand(const std::string& name) {
  Console::RemoveCommand(name);
}

}  // namespace Ostrelvane::UI
