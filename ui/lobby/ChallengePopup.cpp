/*
 * Lists the challenge chapters with their tiers and reward boxes, and claims the boxes that are
 * ready. Initialize connects the data and the recycling list; the first Show copies the chapters
 * into _challengeItemInfos, and Bind fills a row from its entry whenever the list asks. Touches
 * climb from box to row to popup: the box knows its index, the row adds the chapter or the tier's
 * rewards, and the popup opens the tooltip, sends the request or tells its manager. The rows point
 * into _challengeItemInfos, so that vector must not be rebuilt or resized while they are bound.
 */
#include "ui/lobby/ChallengePopup.h"

#include <algorithm>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

std::vector<bool> PassedTiers(const ChallengeItemInfo& info) {
  const auto tiers = static_cast<int32_t>(info.clearInfo.size());
  // A row without tiers also takes this path, as 0 >= 0, and yields an empty list.
  std::vector<bool> passed(info.clearInfo.size(), info.obtainedRewardCount >= tiers);
  if (info.obtainedRewardCount >= tiers) return passed;
  for (size_t j = 0; j < info.clearInfo.size(); ++j) {
    const float at = info.clearInfo[j].clearTime;
    // With tier times 60, 120 and 180 and a best time of 120, the first tier is passed, the second
    // only if the chapter is won, and the third is not.
    passed[j] = at < info.clearedTime || (at == info.clearedTime && info.clear);
  }
  return passed;
}

// ---- ChallengeRewardItem

void ChallengeRewardItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClicked(); });
}

void ChallengeRewardItem::Set(int32_t index, RewardState state) {
  // Index and state are kept because OnClicked chooses between claiming and showing the contents
  // by them, long after this call.
  _index = index;
  _state = state;
  if (auto* icon = _icon.Get())
    icon->SetSprite(state == RewardState::Take ? TAKE_REWARD_ICON : NORMAL_REWARD_ICON);
  if (auto* glow = _glow.Get()) glow->SetActive(state == RewardState::BeRewarded);
  if (auto* animation = _animation.Get()) {
    // The other states must stop the animation, or a reused box would go on playing it after its
    // reward was taken.
    if (state == RewardState::BeRewarded)
      animation->PlayAnimation(true);
    else
      animation->StopAnimation();
  }
}

void ChallengeRewardItem::OnClicked() {
  if (_manager == nullptr) return;
  if (_state == RewardState::BeRewarded) {
    // No index goes along: the claim is made for the whole chapter, not for the touched box.
    _manager->OnTakeReward();
    return;
  }
  if (auto* rect = _rectTransform.Get()) _manager->OnClicked(_index, *rect);
}

// ---- ChallengeItem

void ChallengeItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { Selected(); });
}

// Puts the tier widgets back to blank for a row that has no tiers to show. Taking the manager from
// the boxes makes their OnClicked return at once, so a blank box neither claims nor opens a
// tooltip.
void ChallengeItem::ClearTiers() {
  for (const auto& shadow : _shadows)
    if (auto* go = shadow.Get()) go->SetActive(false);
  for (const auto& text : _clearTexts)
    if (auto* t = text.Get()) t->SetText("");
  for (const auto& box : _rewardItems) {
    if (auto* b = box.Get()) {
      b->SetManager(nullptr);
      b->Set(0, RewardState::None);
    }
  }
  if (auto* slider = _clearSlider.Get()) slider->SetValue(0, false);
}

void ChallengeItem::Set(const ChallengeItemInfo& data) {
  // Keeps a pointer, not a copy; Selected, OnClicked and OnTakeReward read through it later, so
  // the entry must stay in place as long as the row shows it.
  _data = &data;
  if (auto* title = _title.Get())
    title->SetText(data.unlocked ? Localization::Get(data.name)
                                 : FormatText(Localization::Get("challenge_10"), data.chapter));
  if (auto* go = _titleLabelUnlock.Get()) go->SetActive(data.unlocked);
  if (auto* go = _titleLabelLock.Get()) go->SetActive(!data.unlocked);
  if (auto* go = _infoObject.Get()) go->SetActive(data.unlocked);
  if (!data.unlocked) {
    // A reused row would keep the previous chapter's tiers and button.
    if (auto* b = _button.Get()) b->SetInteractable(false);
    ClearTiers();
    return;
  }
  if (auto* icon = _chapterIcon.Get()) icon->SetSprite(data.icon);
  // The row can be entered until the best time reaches the last tier's. The empty test has to come
  // first, since back() on an empty vector is undefined.
  if (auto* b = _button.Get())
    b->SetInteractable(data.clearInfo.empty() || data.clearedTime < data.clearInfo.back().clearTime);
  const size_t tiers = data.clearInfo.size();
  // The loop below indexes all three widget lists by tier, so a row whose template has another
  // number of them is blanked instead of being read out of range.
  if (tiers != _shadows.size() || tiers != _rewardItems.size() || tiers != _clearTexts.size()) {
    ClearTiers();
    return;
  }
  const std::vector<bool> passed = PassedTiers(data);
  int32_t count = 0;
  for (size_t j = 0; j < tiers; ++j) {
    if (passed[j]) ++count;
    if (auto* go = _shadows[j].Get()) go->SetActive(passed[j]);
    if (auto* text = _clearTexts[j].Get())
      text->SetText(FormatText(Localization::Get("challenge_11"), data.clearInfo[j].clearTime / 60.0f));
    if (auto* box = _rewardItems[j].Get()) {
      const auto at = static_cast<int32_t>(j);
      box->SetManager(this);
      // Received boxes count from the front, and that test comes before the passed one. With three
      // tiers, two passed and one received, the boxes become Take, BeRewarded and None.
      box->Set(at, at < data.obtainedRewardCount ? RewardState::Take
                   : passed[j]                   ? RewardState::BeRewarded
                                                 : RewardState::None);
    }
  }
  if (auto* slider = _clearSlider.Get()) {
    // The slider runs over the gaps between tiers: three tiers give a maximum of 2, and two passed
    // tiers put it at 1, on the second mark.
    slider->_maxValue = static_cast<float>(tiers) - 1;
    slider->SetValue(static_cast<float>(count - 1), false);
  }
}

void ChallengeItem::Selected() {
  if (_manager != nullptr && _data != nullptr) _manager->OnSelect(_data->chapter);
}

void ChallengeItem::OnClicked(int32_t index, Gui::RectTransform& target) {
  if (_manager == nullptr || _data == nullptr || index < 0 ||
      index >= static_cast<int32_t>(_data->clearInfo.size()))
    return;
  _manager->OnClickedItem(_data->clearInfo[static_cast<size_t>(index)].rewards, target);
}

void ChallengeItem::OnTakeReward() {
  if (_manager != nullptr && _data != nullptr) _manager->OnTakeReward(_data->chapter);
}

// ---- ChallengePopup

void ChallengePopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _eventTrigger.Get()) b->OnClick().Subscribe([this] { OnClickBackground(); });
}

void ChallengePopup::Initialize(const Data::Stage* stage, const Data::GameMode* gameMode,
                                const IRewardLookSource* looks) {
  _stage = stage;
  _gameMode = gameMode;
  _looks = looks;
  if (auto* list = _items.Get()) {
    list->SetBinder([this](Engine::GameObject& row, int32_t index) { Bind(row, index); });
    // The tooltip is placed at a box, so it is put away as soon as the list moves that box.
    list->OnMoved().Subscribe([this](Engine::Vector2) { HideTooltip(true); });
  }
}

// Gives no rows until Show has built the entries, then as many as the best chapter, within the
// entries there are. With a best chapter of 4 and ten entries numbered from 1, four rows show: 1
// to 3 unlocked and 4 locked.
int32_t ChallengePopup::GetNumberOfCells() const {
  if (!_built || _stage == nullptr) return 0;
  return std::clamp(_stage->bestChapter(), 0, static_cast<int32_t>(_challengeItemInfos.size()));
}

void ChallengePopup::Show() {
  ManagedUIPanel::Show();
  // Runs once, as soon as game-mode data is there; later calls keep the entries in place, and with
  // them the pointers held by the rows.
  if (!_built && _gameMode != nullptr) {
    const auto& chapters = _gameMode->challengeInfos();
    _challengeItemInfos.reserve(chapters.size());
    for (size_t i = 0; i < chapters.size(); ++i) {
      const auto& k = chapters[i];
      ChallengeItemInfo info{static_cast<int32_t>(i), k.name, k.chapter, k.icon, {}, k.clearTime, k.clear,
                             k.obtainedRewardCount};
      for (const auto& tier : k.clearInfo) {
        ChallengeClearInfo clear{{}, k.clear, tier.clearTime};
        for (const auto& reward : tier.rewards) clear.rewards.push_back({reward.type, reward.count});
        info.clearInfo.push_back(std::move(clear));
      }
      _challengeItemInfos.push_back(std::move(info));
    }
    _built = true;
  }
  // Worked out on each Show, as the best chapter may have moved on, and before Reload, because
  // binding a row reads the flag.
  if (_stage != nullptr)
    for (auto& info : _challengeItemInfos) info.unlocked = info.chapter < _stage->bestChapter();
  Reload();
  if (auto* list = _items.Get()) list->JumpTo(0);
}

void ChallengePopup::Reload() {
  auto* list = _items.Get();
  if (list == nullptr) return;
  list->SetCount(GetNumberOfCells());
  list->RefreshItems();
}

void ChallengePopup::Bind(Engine::GameObject& row, int32_t index) {
  auto* item = row.GetComponent<ChallengeItem>();
  if (item == nullptr || index < 0 || index >= GetNumberOfCells()) return;
  const auto& entry = _challengeItemInfos[static_cast<size_t>(index)];
  row.SetName(FormatText("chapter{0}_{1}", entry.chapter, index));
  item->Set(entry);
  item->SetManager(this);
}

void ChallengePopup::Hide() {
  ManagedUIPanel::Hide();
  // The tooltip is loaded on a canvas of its own, so it has to be hidden along with the panel.
  HideTooltip(false);
}

void ChallengePopup::OnClickBackground() {
  HideTooltip(true);
}

void ChallengePopup::HideTooltip(bool showAnimation) {
  if (auto* tooltip = _tooltip.Get()) tooltip->Hide(showAnimation);  // nothing when already hidden
}

void ChallengePopup::OnClickedItem(const std::vector<ChallengeRewardInfo>& data, Gui::RectTransform& target) {
  // Loaded at the first touch that needs it and then kept for later ones; if loading fails, the
  // touch has no effect.
  if (!_tooltip) {
    auto* tooltip = Manager::Instance()->LoadUI<RewardTooltip>(TOOLTIP_PATH, TOOLTIP_CANVAS);
    if (tooltip == nullptr) return;
    tooltip->Initialize(_looks);
    tooltip->Hide(false);
    _tooltip = tooltip;
  }
  std::vector<RewardData> rewards;
  rewards.reserve(data.size());
  for (const auto& r : data) rewards.push_back({r.type, 0, r.count, {}, {}});
  auto* tooltip = _tooltip.Get();
  // The bubble stands on its lower edge, so a small gap keeps it at the box.
  tooltip->Show(rewards, TooltipAlignment::Top, target, TOOLTIP_GAP);
}

void ChallengePopup::OnTakeReward(int32_t chapter) {
  // One claim at a time: further touches are dropped until the reply clears the flag, which it
  // does on failure too, so that the player can try again.
  if (_requesting) return;
  _requesting = true;
  Loading::Show();
  Engine::Ref<ChallengePopup> self(this);
  Network::NetworkManager::RequestReceiveChallengeReward(
      chapter,
      [self, chapter](bool success, int32_t obtainedCount, const std::vector<Data::Reward>& rewards) {
        if (auto* popup = self.Get()) {
          popup->_requesting = false;
          if (success) {
            auto& infos = popup->_challengeItemInfos;
            auto entry = std::find_if(infos.begin(), infos.end(),
                                      [chapter](const auto& info) { return info.chapter == chapter; });
            // Takes the count from the reply as it stands. If it goes from 1 to 3, Reload draws
            // the first three boxes as Take before the manager hears of the rewards.
            if (entry != infos.end()) entry->obtainedRewardCount = obtainedCount;
            popup->Reload();
            if (popup->_manager != nullptr) popup->_manager->ReceiveChallengeReward(rewards);
          }
        }
        // Outside the popup check, so the indicator comes down even if the popup is gone.
        Loading::Hide();
      });
}

void ChallengePopup::OnSelect(int32_t chapter) {
  if (_manager != nullptr) _manager->OnSelectChallenge(chapter);
}

}  // namespace Ostrelvane::UI
