/*
 * Shows the gold mine's outcome: ShowData copies the result, fills the texts and pictures and
 * starts Showing, which reveals the parts in real time. The OK button appears last, and its click
 * goes to the manager, which decides what follows; the popup doesn't close itself here.
 */
#include "ui/battle/GoldMineResultPopup.h"

#include "ui/battle/PanelHelpers.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
using PanelHelpers::ObjectOf;
using PanelHelpers::SetShown;

namespace {

constexpr float STEP = 0.1f;
constexpr float OK_WAIT = 0.75f;
constexpr Engine::Color WIN_CAPTION{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Engine::Color LOSE_CAPTION{0.5f, 0.5f, 0.5f, 1};

// The first reward of the kind as a whole number; 0 without one.
BigInteger FirstCount(const GameResultInfo& result, RewardType type) {
  // Later rewards of the same kind are not added up. Floor drops a fraction, so a gem count of 0.5
  // becomes 0 and keeps the extra reward hidden.
  for (const auto& reward : result.rewards)
    if (reward.rewardType == type) return reward.count.Floor();
  return BigInteger::Zero;
}

}  // namespace

void GoldMineResultPopup::Awake() {
  UIPanel::Awake();
  if (auto* ok = _okButton.Get()) ok->OnClick().Subscribe([this] { OnClick(); });
}

void GoldMineResultPopup::OnClick() {
  if (_manager != nullptr) _manager->OnGoldMineResultClose();
}

void GoldMineResultPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null for another type instead of throwing; the result of
  // the previous call then stays in use.
  if (const auto* result = std::any_cast<GameResultInfo>(&data)) _resultInfo = *result;
  SetCallback(std::move(callback));
  const bool win = _resultInfo.win;
  SetShown(ObjectOf(_okButton), false);
  // A loss shows everything at once; a win reveals these one by one.
  for (Engine::GameObject* part : {ObjectOf(_label), ObjectOf(_Icon), _rewardLabel.Get()})
    SetShown(part, !win);
  if (auto* title = _title.Get()) title->SetText(LocalizedText::Get(win ? "info_096" : "info_097"));
  if (auto* caption = _getRewardText.Get()) caption->SetColor(win ? WIN_CAPTION : LOSE_CAPTION);
  if (auto* label = _label.Get()) label->SetSprite(win ? CLEAR_LABEL_IMAGE : DEFEAT_LABEL_IMAGE);
  if (auto* icon = _Icon.Get()) icon->SetSprite(win ? CLEAR_ICON : DEFEAT_ICON);
  const BigInteger gold = FirstCount(_resultInfo, RewardType::REWARD_GOLD);
  const BigInteger gems = FirstCount(_resultInfo, RewardType::REWARD_GEM);
  if (auto* text = _rewardText.Get()) text->SetText(gold.ToNet());
  if (auto* text = _extraRewardText.Get()) text->SetText(gems.ToNet());
  SetShown(_extraReward.Get(), gems > BigInteger::Zero);
  // A reveal still running from an earlier call would bring up the OK button too early. Activation
  // comes before the check below because the routine is started only on an object active in the
  // hierarchy.
  StopCoroutine(_showing);
  GetGameObject().SetActive(true);
  if (GetGameObject().ActiveInHierarchy())
    _showing = StartCoroutine(Showing(win), Engine::RoutineSegment::RealtimeUpdate);
}

// Real time: the battle is paused under the result.
Engine::Routine GoldMineResultPopup::Showing(bool win) {
  if (win) {
    SetShown(ObjectOf(_label), true);
    co_await Engine::Wait::RealSeconds(STEP);
    SetShown(ObjectOf(_Icon), true);
    co_await Engine::Wait::RealSeconds(STEP);
    SetShown(_rewardLabel.Get(), true);
  }
  // Both outcomes wait here, so the button comes after 0.1 + 0.1 + 0.75 = 0.95 seconds on a win
  // and after 0.75 on a loss.
  co_await Engine::Wait::RealSeconds(OK_WAIT);
  SetShown(ObjectOf(_okButton), true);
}

}  // namespace Ostrelvane::UI
