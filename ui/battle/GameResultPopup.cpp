/*
 * Fills the battle result popups and reveals them in timed steps. ShowData keeps the result in
 * _resultInfo, hides the parts, lets the derived popup's Fill write its texts and then starts
 * Showing, which uncovers the parts one after another. Hide ends that routine before closing the
 * panel and telling the manager. The stage and challenge popups differ in Fill: the first also
 * lists rewards, the second plays a sound.
 */
#include "ui/battle/GameResultPopup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SoundManager.h"
#include "data/Option.h"
#include "network/client/NetworkManager.h"
#include "ui/battle/PanelHelpers.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
using PanelHelpers::ObjectOf;
using PanelHelpers::SetShown;

namespace {

constexpr int32_t WIN_SOUND = 11;
constexpr int32_t LOSE_SOUND = 12;
constexpr float STEP = 0.1f;
constexpr float ROW_STEP = 0.05f;
constexpr float LIST_WAIT = 0.5f;

// A reference that resolves to null is skipped, so a layout may leave the text out.
void SetText(Engine::Ref<Gui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

void SetAtlasSprite(Engine::Ref<AtlasImage>& image, const std::string& name) {
  if (auto* i = image.Get()) i->SetSprite(name);
}

// "02:05" for 125.9 s: whole minutes, then the whole seconds left.
std::string PlayClock(float playTime) {
  // NaN, infinity and negative times become 0 here, as the integer casts below need a finite
  // value.
  const float time = std::isfinite(playTime) ? std::max(0.0f, playTime) : 0.0f;
  const auto minutes = static_cast<int64_t>(std::floor(time / 60));
  const auto seconds = static_cast<int64_t>(std::floor(time - 60 * static_cast<float>(minutes)));
  // Minutes don't roll over into hours: 3700 s gives "61:40".
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

}  // namespace

// Both marks are set either way, so a reused row doesn't keep those of its former reward.
void ResultRewardItem::Set(const GameRewardInfo& data) {
  SetAtlasSprite(_icon, data.icon);
  SetAtlasSprite(_slot, data.slot);
  SetText(_count, "x " + data.count.ToString());
  SetShown(_chapterReward.Get(), data.chapterReward);
  SetShown(_doubleCoverage.Get(), data.activeDouble);
}

void GameResultPopup::ShowData(const std::any& data, Callback callback) {
  // Data of another type gives null here, and the result of the previous showing stays in use.
  if (const auto* result = std::any_cast<GameResultInfo>(&data)) _resultInfo = *result;
  SetCallback(std::move(callback));
  HideParts();
  SetText(_killCount, std::to_string(_resultInfo.killCount));
  // Must come before the row loop below, since filling the list can change which rows exist.
  Fill();
  // Rows kept from an earlier showing start hidden again, as new ones do.
  if (const ListPresenter* rows = RewardRows())
    for (int32_t i = 0; i < rows->GetCount(); ++i) SetShown(rows->GetChild(i), false);
  // Two reveals must not run over the same parts, so a repeated show ends the earlier one first.
  StopCoroutine(_showing);
  GetGameObject().SetActive(true);
  if (GetGameObject().ActiveInHierarchy())
    _showing = StartCoroutine(Showing(_resultInfo.win, _resultInfo.newRecord),
                              Engine::RoutineSegment::RealtimeUpdate);
}

// Covers the parts Showing turns on, except the reward rows; a part added there needs hiding here
// too.
void GameResultPopup::HideParts() {
  SetShown(ObjectOf(_rect), false);
  SetShown(ObjectOf(_titleLabel), false);
  SetShown(_newRecord.Get(), false);
  SetShown(_killCountObject.Get(), false);
  SetShown(RewardList(), false);
  SetShown(ObjectOf(_close), false);
  // The play time is a step of its own after a loss only.
  SetShown(ObjectOf(_playTimeText), false);
}

void GameResultPopup::SetBlockColor(Engine::Color color) {
  if (auto* block = _backgroundBlockImage.Get()) block->SetColor(color);
}

// Every wait is real time: the battle is paused under the result.
Engine::Routine GameResultPopup::Showing(bool win, bool newRecord) {
  SetBlockColor(INACTIVE_COLOR);
  // For a win the panel appears at 0.5 s, the title label at 0.6, the kill count at 0.8, the list
  // at 0.9 and its first row at 1.4.
  co_await Engine::Wait::RealSeconds(win ? 0.5f : 1.5f);
  SetShown(ObjectOf(_rect), true);
  UIPanel::Show();
  SetBlockColor(ACTIVE_COLOR);
  co_await Engine::Wait::RealSeconds(STEP);
  SetShown(ObjectOf(_titleLabel), true);
  co_await Engine::Wait::RealSeconds(STEP);
  if (!win && newRecord) {
    SetShown(_newRecord.Get(), true);
    co_await Engine::Wait::RealSeconds(STEP);
  }
  // The play time's step takes its time after a win too, with nothing shown.
  SetShown(ObjectOf(_playTimeText), !win);
  co_await Engine::Wait::RealSeconds(STEP);
  if (!win && KillCountLateAfterLoss()) co_await Engine::Wait::RealSeconds(STEP);
  SetShown(_killCountObject.Get(), true);
  co_await Engine::Wait::RealSeconds(STEP);
  if (Engine::GameObject* list = RewardList()) {
    SetShown(list, true);
    co_await Engine::Wait::RealSeconds(LIST_WAIT);
    // Collected before the waits and resolved again at each step, so changes to the list meanwhile
    // don't shift the index.
    std::vector<Engine::Ref<Engine::GameObject>> rows;
    if (const ListPresenter* presenter = RewardRows())
      for (int32_t i = 0; i < presenter->GetCount(); ++i) rows.emplace_back(presenter->GetChild(i));
    for (auto& row : rows) {
      SetShown(row.Get(), true);
      co_await Engine::Wait::RealSeconds(ROW_STEP);
    }
  }
  SetShown(ObjectOf(_close), true);
}

void GameResultPopup::Hide() {
  // Stopped first, or a hide during the opening wait would be undone when the routine reaches
  // UIPanel::Show.
  StopCoroutine(_showing);
  UIPanel::Hide();
  if (_manager != nullptr) _manager->OnClose();
}

void StageResultPopup::Fill() {
  // Kept for Hide, which picks the sound to stop by it.
  _win = _resultInfo.win;
  if (_win) {
    SetText(_title, LocalizedText::Get("info_096"));
  } else {
    // A chapter cleared before shows that, not the time of this try.
    SetText(_playTimeText, _resultInfo.alreadyClear
                               ? fmt::format("{}: <color=green>{}</color>", LocalizedText::Get("info_063"),
                                             LocalizedText::Get("info_066"))
                               : PlayClock(_resultInfo.playTime));
    SetText(_title, LocalizedText::Get("info_097"));
  }
  SetAtlasSprite(_titleLabel, _win ? WIN_TITLE_LABEL : LOSE_TITLE_LABEL);
  if (auto* rewards = _rewards.Get()) {
    // A copy, so the looks filled in below don't alter _resultInfo.
    std::vector<GameRewardInfo> rows = _resultInfo.rewards;
    for (auto& row : rows) {
      if (!row.icon.empty() || _looks == nullptr) continue;
      if (auto look = _looks->GetCurrencyLook(row.rewardType)) {
        row.icon = look->icon;
        // A slot the reward brings itself wins; only an empty one takes the look's.
        if (row.slot.empty()) row.slot = look->slot;
      }
    }
    rewards->Set<ResultRewardItem>(rows);
  }
}

void StageResultPopup::Hide() {
  GameResultPopup::Hide();
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  if (network == nullptr || !network->data().option().bgm || !SoundManager::Verify()) return;
  SoundManager::Instance()->Stop(SoundType::Bgm, _win ? WIN_SOUND : LOSE_SOUND);
}

// Runs before the reveal starts, so the sound precedes the panel by 0.5 s on a win and 1.5 s on a
// loss.
void ChallengeResultPopup::Fill() {
  const bool win = _resultInfo.win;
  if (!win) SetText(_playTimeText, PlayClock(_resultInfo.playTime));
  SetText(_title, LocalizedText::Get(win ? "info_096" : "info_097"));
  SetAtlasSprite(_titleLabel, win ? WIN_TITLE_LABEL : LOSE_TITLE_LABEL);
  // Played whatever the sound option says, as the mode always has.
  if (SoundManager::Verify()) SoundManager::Instance()->Play(SoundType::Sfx, win ? WIN_SOUND : LOSE_SOUND);
}

}  // namespace Ostrelvane::UI
