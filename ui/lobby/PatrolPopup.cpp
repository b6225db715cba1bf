/*
 * Shows what the patrol has gathered since its start time, lets the player claim it, and offers
 * fast patrols for an ad or for energy. PatrolPopup asks the server for the random rewards first,
 * then UpdateInfo fills the panel and starts the routines for the running times. FastPatrolPopup
 * only previews and forwards its clicks; PatrolPopup is its manager and sends the request. The
 * three ways to claim meet in RequestReceivePatrolReward, where _requesting lets one claim run at
 * a time, and a successful answer goes to the manager before the panels are refreshed.
 */
#include "ui/lobby/PatrolPopup.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Time.h"
#include "tables/ConstraintsUnlock.h"
#include "tables/CurrencyType.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

namespace {

using std::chrono::duration_cast;
using std::chrono::seconds;

constexpr int32_t MONTHLY_PACKAGE_IDX = 406000;
constexpr int32_t PREMIUM_MONTHLY_PACKAGE_IDX = 406001;

// The package's raise in percent while its month runs, else 0.
double PackageRaise(const Data::Shop& shop, int32_t idx, RewardType kind, Data::DateTime now) {
  // dynamic_cast gives null both for a missing item and for one that isn't a package, so one test
  // covers the two.
  const auto* package = dynamic_cast<const Data::Shop::PackageItemInfo*>(
      shop.GetItemInfo(ShopCategoryType::MonthlyPackage, idx));
  if (package == nullptr || package->purchaseTime == Data::NEVER) return 0;
  // cycleType is used as a number of days: with 30, a package counts until just before the moment
  // 30 days after its purchase.
  if (!(now < package->purchaseTime + std::chrono::days(static_cast<int64_t>(package->cycleType)))) return 0;
  if (package->rewards == nullptr) return 0;
  for (const auto& reward : *package->rewards)
    if (reward.rewardType == kind) return std::trunc(reward.rewardCount);
  return 0;
}

// Only the bonus part is rounded down: base 15 with bonus 0.1 adds floor(1.5) = 1 and gives 16.
int32_t WithBonus(int32_t base, double bonus) {
  return base + static_cast<int32_t>(std::floor(bonus * base));
}

// "{m}m {s}s" or "{h}h {m}m" of a span, the format read now so a language change shows at once.
std::string SpanText(int64_t totalSeconds, bool hours) {
  // A negative span is held at 0. As an example of the two formats, 5400 seconds read as 1 and 30
  // with hours, and as 90 and 0 without.
  totalSeconds = std::max<int64_t>(totalSeconds, 0);
  if (hours) return FormatText(Localization::Get("info_022"), totalSeconds / 3600, (totalSeconds / 60) % 60);
  return FormatText(Localization::Get("info_023"), totalSeconds / 60, totalSeconds % 60);
}

// For game objects themselves; the template below serves components and switches the object they
// sit on. A Ref to a GameObject fits both, and the language then picks this plain function.
void SetShown(const Engine::Ref<Engine::GameObject>& go, bool shown) {
  if (auto* o = go.Get()) o->SetActive(shown);
}

template <typename T>
void SetShown(const Engine::Ref<T>& c, bool shown) {
  if (auto* o = c.Get()) o->GetGameObject().SetActive(shown);
}

}  // namespace

const Data::Stage::StageInfo* PatrolStageInfo(const Data::Stage& stage) noexcept {
  if (const auto* info = stage.GetStageInfo(stage.bestChapter())) return info;
  // With the last chapter cleared (best one past it) the player patrols the last one.
  const Data::Stage::StageInfo* last = nullptr;
  for (const auto& info : stage.stageInfos())
    if (last == nullptr || info.chapter > last->chapter) last = &info;
  // With 30 as the last chapter, a best of 31 gives chapter 30, while 32 gives null, as does an
  // empty table.
  return last != nullptr && stage.bestChapter() == last->chapter + 1 ? last : nullptr;
}

// Returns a fraction, not a percentage: raises of 10 and 20 percent are added to 30 and scaled to
// 0.3. Both packages count if both run.
double PatrolBonus(const Data::Shop& shop, Data::DateTime now) {
  return (PackageRaise(shop, MONTHLY_PACKAGE_IDX, RewardType::PATROL_REVENUE_INCREASE, now) +
          PackageRaise(shop, PREMIUM_MONTHLY_PACKAGE_IDX, RewardType::PREMIUM_PATROL_REVENUE_INCREASE, now)) *
         0.01;
}

void PatrolRewardItem::Set(const PatrolRewardInfo& data) {
  if (auto* slot = _slot.Get()) slot->SetSprite(data.slot);
  if (auto* icon = _icon.Get()) icon->SetSprite(data.icon);
  if (auto* count = _count.Get()) count->SetText(FormatText("x {0}", data.count));
}

// ---- fast patrol ----

void FastPatrolPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _adButton.Get()) b->OnClick().Subscribe([this] { OnClickedAdButton(); });
  if (auto* b = _energyButton.Get()) b->OnClick().Subscribe([this] { OnClickedEnergyButton(); });
}

void FastPatrolPopup::Initialize(const Data::Stage* stage, const Data::User* user, const Data::Shop* shop,
                                 const Data::Currency* currency) {
  _stage = stage;
  _user = user;
  _shop = shop;
  _currency = currency;
}

void FastPatrolPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null instead of throwing when data holds another type, so
  // such a call leaves the popup as it was. The held type must match exactly, const included.
  const auto* info = std::any_cast<const Data::Stage::StageInfo*>(&data);
  if (info == nullptr || *info == nullptr) return;
  const Data::Stage::StageInfo& row = **info;
  _rewardInfos.clear();
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  const double bonus =
      _shop != nullptr && network != nullptr ? PatrolBonus(*_shop, network->GetCurrentTime()) : 0;
  const char* slot = PatrolPopup::NORMAL_SLOT_NAME;
  _rewardInfos.push_back(
      {RewardType::REWARD_GOLD, PatrolPopup::GOLD_ICON_NAME, slot, WithBonus(row.fastSweepGold, bonus)});
  _rewardInfos.push_back(
      {RewardType::REWARD_EXP, PatrolPopup::EXP_ICON_NAME, slot, WithBonus(row.fastSweepExp, bonus)});
  _rewardInfos.push_back({RewardType::REWARD_SCROLL_RANDOM, RANDOM_SCROLL_ICON_NAME, slot,
                          WithBonus(row.fastSweepScrollCount, bonus)});
  _rewardInfos.push_back({RewardType::REWARD_ITEM_RANDOM, RANDOM_EQUIP_ICON_NAME, slot,
                          WithBonus(row.fastSweepEquipCount, bonus)});
  UpdateInfo();
  ManagedUIPanel::ShowData(data, std::move(callback));
}

void FastPatrolPopup::UpdateInfo() {
  if (_user == nullptr) return;
  if (auto* text = _remainCount.Get())
    text->SetText(FormatText(Localization::Get("info_030"), _user->fastPatrolRemainCount()));
  const auto* energy = _currency != nullptr ? _currency->GetCurrencyInfo(CurrencyType::Energy) : nullptr;
  // An energy entry that can't be found counts as short. The result only colours the cost and
  // doesn't block the button; PatrolPopup checks the amount again on the click.
  const bool short_ =
      energy == nullptr || energy->value < BigInteger(PatrolPopup::PATROL_ENERGY_CONSUMED_COUNT);
  if (auto* text = _energyCount.Get())
    text->SetText(
        FormatText(short_ ? "<color=red>x{0}</color>" : "x{0}", PatrolPopup::PATROL_ENERGY_CONSUMED_COUNT));
  if (auto* list = _rewards.Get()) list->Set<PatrolRewardItem>(_rewardInfos);
  // The two buttons are independent: the ad button depends on freeFastPatrol alone, the energy
  // button on the remaining count alone.
  SetShown(_adButton, !_user->freeFastPatrol());
  SetShown(_energyButton, _user->fastPatrolRemainCount() > 0);
}

void FastPatrolPopup::OnClickedAdButton() {
  if (_manager != nullptr) _manager->OnClickedAdButton();
}

void FastPatrolPopup::OnClickedEnergyButton() {
  if (_manager != nullptr) _manager->OnClickedEnergyButton();
}

// ---- patrol ----

Data::DateTime PatrolPopup::Now() {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  return network != nullptr ? network->GetCurrentTime() : Data::NEVER;
}

void PatrolPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _fastPatrolButton.Get()) b->OnClick().Subscribe([this] { OnClickFastPatrolButton(); });
  if (auto* b = _rewardButton.Get()) b->OnClick().Subscribe([this] { OnClickRewardButton(); });
}

void PatrolPopup::Initialize(const Data::Stage* stage, const Data::User* user, const Data::Item* item,
                             const Data::Shop* shop, const Data::Currency* currency,
                             const Data::ContentUnlock* contentUnlock,
                             IAdvertisementManager* advertisementManager) {
  _stage = stage;
  _user = user;
  _item = item;
  _shop = shop;
  _currency = currency;
  _contentUnlock = contentUnlock;
  _advertisementManager = advertisementManager;
}

void PatrolPopup::Show() {
  ManagedUIPanel::Show();
  // Stopped first so a repeated Show doesn't leave two pulses writing the same alpha.
  StopCoroutine(_pulse);
  _pulse = StartCoroutine(PulseCloseText(), Engine::RoutineSegment::RealtimeUpdate);
  RequestGetPatrolRandomReward();
}

void PatrolPopup::Hide() {
  ManagedUIPanel::Hide();
  SetShown(_rewardPanel, false);
  if (auto* fast = _fastPatrolPopup.Get(); fast != nullptr && fast->IsShow()) fast->Hide();
}

void PatrolPopup::UpdateFastPatrolInfo() {
  if (auto* fast = _fastPatrolPopup.Get(); fast != nullptr && fast->IsShow()) fast->UpdateInfo();
}

void PatrolPopup::RequestGetPatrolRandomReward() {
  Loading::Show();
  Engine::Ref<PatrolPopup> self(this);
  Network::NetworkManager::RequestGetPatrolRandomReward(
      [self](bool success, const std::vector<Data::Reward>& rewards) {
        if (auto* popup = self.Get(); popup != nullptr && success) {
          popup->UpdateInfo(&rewards);
          popup->UpdateUnlock();
          SetShown(popup->_rewardPanel, true);
        }
        // Outside the check, so the indicator also goes when the request failed or the popup is
        // gone.
        Loading::Hide();
      });
}

// Rebuilds the panel from the stage row, the user's patrol time and the clock. randomRewards may
// be null, as after a claim; a preview built then holds gold and experience only. Without a stage
// row it returns before stopping the routines or changing a label.
void PatrolPopup::UpdateInfo(const std::vector<Data::Reward>* randomRewards) {
  if (_stage == nullptr || _user == nullptr) return;
  _stageInfo = PatrolStageInfo(*_stage);
  if (_stageInfo == nullptr) return;
  // Both routines read the patrol time once at their start, so they are stopped here and started
  // again to follow a new one.
  StopCoroutine(_patrolTimeRoutine);
  StopCoroutine(_countdownRoutine);

  const Data::DateTime now = Now();
  const Data::DateTime start = _user->patrolTime();
  const int64_t elapsed = duration_cast<seconds>(now - start).count();
  const double bonus = _shop != nullptr ? PatrolBonus(*_shop, now) : 0;
  const std::string unit = Localization::Get("info_025");
  // With bonus 0.1 and 605 an hour, floor(60.5) = 60 is shown in green beside the 605; without a
  // bonus only the plain rate appears.
  auto rate = [&](int32_t hourly) {
    if (bonus <= 0) return FormatText("{0}/{1}", hourly, unit);
    const auto raise = static_cast<int32_t>(std::floor(bonus * hourly));
    return FormatText("{0}/{1}", FormatText("{0} <color=green>+ ({1})</color>\n", hourly, raise), unit);
  };
  if (auto* text = _goldReward.Get()) text->SetText(rate(_stageInfo->sweepGold));
  if (auto* text = _expReward.Get()) text->SetText(rate(_stageInfo->sweepExp));

  // At exactly PATROL_MAX_TIME the routine still starts; it ends itself once the span is greater,
  // with the same fixed text.
  if (elapsed > PATROL_MAX_TIME) {
    if (auto* text = _patrolTime.Get())
      text->SetText(Localization::Get("info_021") + Localization::Get("info_024"));
  } else {
    _patrolTimeRoutine = StartCoroutine(PatrolTimeRoutine(), Engine::RoutineSegment::RealtimeUpdate);
  }

  if (elapsed < PATROL_OBTAIN_REWARD_TIME) {
    _countdownRoutine = StartCoroutine(ClaimCountdownRoutine(), Engine::RoutineSegment::RealtimeUpdate);
  } else {
    // Only whole units count, and time past the maximum adds nothing. The division by 6 also drops
    // its remainder before multiplying: a rate of 605 gives 100 a unit, so 3 units give 300, not
    // 302.
    const int64_t units = std::min(elapsed, PATROL_MAX_TIME) / PATROL_OBTAIN_REWARD_TIME;
    _rewardInfos.clear();
    _rewardInfos.push_back({RewardType::REWARD_GOLD, GOLD_ICON_NAME, NORMAL_SLOT_NAME,
                            static_cast<int32_t>(units * (_stageInfo->sweepGold / 6))});
    _rewardInfos.push_back({RewardType::REWARD_EXP, EXP_ICON_NAME, NORMAL_SLOT_NAME,
                            static_cast<int32_t>(units * (_stageInfo->sweepExp / 6))});
    if (randomRewards != nullptr && _currency != nullptr) {
      for (const auto& reward : *randomRewards) {
        const auto* info = _currency->GetCurrencyInfo(reward.type);
        if (info == nullptr) continue;
        _rewardInfos.push_back(
            {reward.type, info->icon, info->slot, static_cast<int32_t>(reward.count.ToDouble())});
      }
    }
    if (auto* list = _rewards.Get()) list->Set<PatrolRewardItem>(_rewardInfos);
  }
  if (auto* b = _fastPatrolButton.Get())
    b->SetInteractable(!_user->freeFastPatrol() || _user->fastPatrolRemainCount() > 0);
  SetClaimReady(elapsed >= PATROL_OBTAIN_REWARD_TIME);
}

// The remaining time and the rewards take turns, so the panel shows one side or the other.
void PatrolPopup::SetClaimReady(bool ready) {
  if (auto* b = _rewardButton.Get()) b->SetInteractable(ready);
  SetShown(_obtainText, ready);
  SetShown(_rewardsObject, ready);
  SetShown(_remainTime, !ready);
}

// Refreshes the label each frame until the maximum is passed. The hour format starts at 3600: 3599
// shows 59 and 59, 3600 shows 1 and 0.
Engine::Routine PatrolPopup::PatrolTimeRoutine() {
  const Data::DateTime start = _user->patrolTime();
  while (true) {
    const int64_t span = duration_cast<seconds>(Now() - start).count();
    auto* text = _patrolTime.Get();
    if (text == nullptr) co_return;
    if (span > PATROL_MAX_TIME) {
      text->SetText(Localization::Get("info_021") + Localization::Get("info_024"));
      co_return;
    }
    text->SetText(Localization::Get("info_021") + SpanText(span, span >= 3600));
    co_await Engine::Wait::NextFrame();
  }
}

Engine::Routine PatrolPopup::ClaimCountdownRoutine() {
  const Data::DateTime ready = _user->patrolTime() + seconds(PATROL_OBTAIN_REWARD_TIME);
  while (true) {
    const Data::DateTime now = Now();
    // Strictly greater, while UpdateInfo accepts equality, so a countdown that hits the exact
    // moment shows zero before the claim opens.
    if (now > ready) {
      SetClaimReady(true);  // the preview keeps what it showed
      co_return;
    }
    if (auto* text = _remainTime.Get())
      text->SetText(SpanText(duration_cast<seconds>(ready - now).count(), false));
    co_await Engine::Wait::NextFrame();
  }
}

Engine::Routine PatrolPopup::PulseCloseText() {
  float t = 0;
  while (auto* text = _closeText.Get()) {
    // Unscaled, so the pulse keeps its pace whatever the game's time scale is.
    t += Engine::Time::unscaledDeltaTime();
    Engine::Color c = text->GetColor();
    c.a = std::abs(1.0f - std::fmod(t, 2.0f));  // 1 → 0 → 1 over two seconds
    text->SetColor(c);
    co_await Engine::Wait::NextFrame();
  }
}

void PatrolPopup::UpdateUnlock() {
  const auto* row = BGData::ConstraintsUnlock::FindEntity(
      [](BGData::ConstraintsUnlock& r) { return r.type() == MenuType::menu_fast_patrol; });
  // Only an unlock condition of type stage is handled; otherwise the button's visibility stays as
  // it was.
  if (row == nullptr || row->unlock_condition_type() != UnlockConditionType::stage ||
      _contentUnlock == nullptr)
    return;
  SetShown(_fastPatrolButton, _contentUnlock->IsUnlock(MenuType::menu_fast_patrol));
}

void PatrolPopup::OnClickRewardButton() {
  RequestReceivePatrolReward(false, false);
}

void PatrolPopup::OnClickedAdButton() {
  RequestReceivePatrolReward(true, true);
}

void PatrolPopup::OnClickedEnergyButton() {
  const auto* energy = _currency != nullptr ? _currency->GetCurrencyInfo(CurrencyType::Energy) : nullptr;
  if (energy != nullptr && !(energy->value < BigInteger(PATROL_ENERGY_CONSUMED_COUNT))) {
    RequestReceivePatrolReward(true, false);
    return;
  }
  if (_manager != nullptr) _manager->NotEnoughEnergy();
}

void PatrolPopup::OnClickFastPatrolButton() {
  // Loaded on the first click and kept. It is hidden right after loading, so its data and manager
  // are set before it is shown with a stage row.
  if (!_fastPatrolPopup) {
    auto* fast =
        Manager::Instance()->LoadUI<FastPatrolPopup>(FAST_PATROL_POPUP_PATH_NAME, FAST_PATROL_CANVAS);
    if (fast == nullptr) return;
    fast->Hide();
    fast->Initialize(_stage, _user, _shop, _currency);
    fast->SetManager(this);
    _fastPatrolPopup = fast;
  }
  if (_stageInfo != nullptr) _fastPatrolPopup->Show(_stageInfo, nullptr);
}

void PatrolPopup::RequestReceivePatrolReward(bool fastPatrol, bool adReward) {
  if (_requesting) return;
  // A fast patrol is stopped by a full inventory in any case, an ordinary claim only if the
  // preview lists a random item. The check comes before _requesting is set, so the early return
  // leaves the popup ready for another click.
  const bool randomItem = std::any_of(_rewardInfos.begin(), _rewardInfos.end(),
                                      [](const auto& r) { return r.type == RewardType::REWARD_ITEM_RANDOM; });
  if ((fastPatrol || randomItem) && _item != nullptr && _item->IsTooManyOwnedItem()) {
    if (!_messagePopup)
      _messagePopup = Manager::Instance()->LoadUI<ButtonActionPopup>(ButtonActionPopup::ERROR_POPUP_PATH_NAME,
                                                                     ButtonActionPopup::ALERT_CANVAS);
    if (auto* popup = _messagePopup.Get())
      popup->Show(Localization::Get("info_007"), Localization::Get("system_011"),
                  Localization::Get("info_008"), "", nullptr);
    return;
  }
  _requesting = true;
  Loading::Show();
  // With the ad skip active the claim goes straight to sending, still marked as an ad reward but
  // with afterAd false.
  if (adReward && _user != nullptr && !_user->activateAdSkip() && _advertisementManager != nullptr) {
    Engine::Ref<PatrolPopup> self(this);
    _advertisementManager->Show(AdEventType::rv_fast_patrol, [self, fastPatrol](bool watched) {
      auto* popup = self.Get();
      if (popup == nullptr) return;
      if (!watched) {
        popup->_requesting = false;
        return;
      }
      Loading::Show();  // the ads front took the indicator down as it answered
      popup->SendReceivePatrolReward(fastPatrol, true, true);
    });
    return;
  }
  SendReceivePatrolReward(fastPatrol, adReward, false);
}

void PatrolPopup::SendReceivePatrolReward(bool fastPatrol, bool adReward, bool afterAd) {
  Engine::Ref<PatrolPopup> self(this);
  Network::NetworkManager::RequestReceivePatrolReward(
      fastPatrol, adReward,
      [self, fastPatrol, afterAd](bool success, const std::vector<Data::Reward>& rewards) {
        auto* popup = self.Get();
        if (popup != nullptr) {
          // Cleared on failure too, so the player can try again.
          popup->_requesting = false;
          if (success) {
            if (popup->_manager != nullptr) popup->_manager->CompleteReceiveReward(rewards);
            auto* fast = popup->_fastPatrolPopup.Get();
            if (fast != nullptr && fast->IsShow()) fast->Hide();
            if (afterAd && fast != nullptr) fast->UpdateInfo();
            // An ordinary claim rebuilds the panel, so the times are counted anew from the patrol
            // time the user data now holds.
            if (!fastPatrol) popup->UpdateInfo(nullptr);
          }
        }
        Loading::Hide();
      });
}

}  // namespace Ostrelvane::UI
