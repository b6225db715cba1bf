#pragma once
#include "battle/flow/GameResultInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/RewardPopup.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

// One reward row of the stage result.
class ResultRewardItem : public Engine::Component, public IListElementPresenter<GameRewardInfo> {
 public:
  void Set(const GameRewardInfo& data) override;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Engine::GameObject> _chapterReward;
  Engine::Ref<Engine::GameObject> _doubleCoverage;
};

// Base of the stage and challenge results: shown with Show<GameResultInfo>(result, nullptr) on a
// paused battle, it reveals its parts one by one on real time and shows its close button
// ("Panel/Ok", the panel's _close) last. Hide() hides it and tells the manager, which leaves for
// the lobby; without a manager the popup only hides.
class GameResultPopup : public ManagedUIPanel<IGameResultPopupUIManager> {
 public:
  using UIPanel::Show;
  static constexpr Engine::Color INACTIVE_COLOR{0, 0, 0, 0};
  static constexpr Engine::Color ACTIVE_COLOR{0, 0, 0, 0.994f};
  static constexpr const char* WIN_TITLE_LABEL = "victory_label";
  static constexpr const char* LOSE_TITLE_LABEL = "defeat_label";

  // A row made from its reward kind alone takes the kind's look from the source, which outlives
  // the popup (or is cleared first); without one such a row shows no picture.
  void Initialize(const IRewardLookSource* looks) noexcept { _looks = looks; }
  void Hide() override;
  [[nodiscard]] const GameResultInfo& resultInfo() const noexcept { return _resultInfo; }

  Engine::Ref<AtlasImage> _titleLabel;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Engine::GameObject> _newRecord;
  Engine::Ref<Gui::Text> _playTimeText;
  Engine::Ref<Engine::GameObject> _killCountObject;
  Engine::Ref<Gui::Text> _killCount;

 protected:
  void ShowData(const std::any& data, Callback callback) override;
  // Fills the popup from _resultInfo; the reveal starts after it.
  virtual void Fill() {}
  // The reward list and its rows, revealed before the close button; none by default.
  [[nodiscard]] virtual Engine::GameObject* RewardList() const { return nullptr; }
  [[nodiscard]] virtual ListPresenter* RewardRows() const { return nullptr; }
  // The challenge shows the kill count one step later after a loss.
  [[nodiscard]] virtual bool KillCountLateAfterLoss() const { return false; }
  Engine::Routine Showing(bool win, bool newRecord);

  GameResultInfo _resultInfo;
  const IRewardLookSource* _looks = nullptr;

 private:
  void HideParts();
  void SetBlockColor(Engine::Color color);

  Engine::RoutineHandle _showing;
};

// The stage result ("StageResultPopup"): the battle's rewards as rows (_rewards, a list of
// "ResultRewardItem"); after a loss the play time, or "Cleared" in green when the chapter was
// cleared before, and the record mark for a new record.
class StageResultPopup : public GameResultPopup {
 public:
  void Hide() override;

  Engine::Ref<Engine::GameObject> _rewardList;
  Engine::Ref<ListPresenter> _rewards;
  bool _win = false;

 protected:
  void Fill() override;
  [[nodiscard]] Engine::GameObject* RewardList() const override { return _rewardList.Get(); }
  [[nodiscard]] ListPresenter* RewardRows() const override { return _rewards.Get(); }
};

// The challenge result ("ChallengeResultPopup"): its sounds play whatever the sound option says.
class ChallengeResultPopup : public GameResultPopup {
 protected:
  void Fill() override;
  [[nodiscard]] bool KillCountLateAfterLoss() const override { return true; }
};

}  // namespace Ostrelvane::UI
