// The battle's result popups, answering by one button each.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "data/Option.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "ui/battle/BattleTexts.h"
#include "ui/battle/GameResultPopup.h"
#include "ui/battle/GoldMineResultPopup.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {
namespace {

void SetText(Engine::Ref<Gui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

template <typename F>
void OnClick(Engine::Ref<Gui::Button>& button, F&& f) {
  if (auto* b = button.Get()) b->OnClick().Subscribe(std::forward<F>(f));
}

// Negative time counts as zero and fractions are cut off, so 125.9 gives "02:05". Minutes do not
// roll over into hours: 3725 seconds gives "62:05".
std::string Clock(float seconds) {
  const auto s = static_cast<int32_t>(std::max(0.0f, seconds));
  return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

// One line per reward row: "icon x count", chapter rewards marked, doubled ones flagged.
std::string RewardRows(const GameResultInfo& result) {
  std::string rows;
  for (const auto& reward : result.rewards) {
    // A reward without an icon is listed under its type's enum name, so a row is not left without
    // a label.
    const std::string name =
        reward.icon.empty() ? std::string(TableDb::EnumName(reward.rewardType)) : reward.icon;
    // Each row starts with its own line break, so the block can be appended to existing text as it
    // stands, and an empty reward list adds nothing.
    rows += fmt::format("\n{}{} x{}{}", reward.chapterReward ? "* " : "", name, reward.count.ToString(),
                        reward.activeDouble ? " (x2)" : "");
  }
  return rows;
}

}  // namespace

void GameResultPopup::Awake() {
  UIPanel::Awake();
  OnClick(_okButton, [this] {
    // A press that arrives once the popup is hidden is dropped, so one showing does not reach the
    // manager's OnClose twice through this button.
    if (!IsShow()) return;
    Hide();
    if (_manager != nullptr) _manager->OnClose();
  });
}

void GameResultPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null for another type instead of throwing; the result
  // stored before then stays and is what gets drawn.
  if (const auto* result = std::any_cast<GameResultInfo>(&data)) _resultInfo = *result;
  SetText(_title, _resultInfo.win ? "Victory" : "Defeat");
  std::string rows =
      fmt::format("Chapter {}\nTime {}  Best {}\nKills {}", _resultInfo.chapter, Clock(_resultInfo.playTime),
                  Clock(static_cast<float>(_resultInfo.bestPlayTime)), _resultInfo.killCount);
  if (_resultInfo.newRecord) rows += "\nNew record";
  // The cleared mark belongs to a loss in a chapter cleared before, never to the clear itself.
  if (_resultInfo.alreadyClear && !_resultInfo.win) rows += "\n" + LocalizedText::Get("info_066");
  SetText(_rows, rows + RewardRows(_resultInfo));
  UIPanel::Show(std::move(callback));
}

void GoldMineResultPopup::Awake() {
  UIPanel::Awake();
  OnClick(_okButton, [this] {
    if (!IsShow()) return;
    Hide();
    if (_manager != nullptr) _manager->OnGoldMineResultClose();
  });
}

void GoldMineResultPopup::ShowData(const std::any& data, Callback callback) {
  if (const auto* result = std::any_cast<GameResultInfo>(&data)) _resultInfo = *result;
  SetText(_title, _resultInfo.win ? "Victory" : "Defeat");
  const std::string rows = RewardRows(_resultInfo);
  // Here the rows open the text, so the leading line break is cut. The empty check is needed
  // because substr(1) on an empty string throws.
  SetText(_rows, rows.empty() ? std::string() : rows.substr(1));
  UIPanel::Show(std::move(callback));
}

}  // namespace Ostrelvane::UI
