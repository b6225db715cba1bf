#pragma once

#include "battle/flow/GameResultInfo.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// The result of a stage or challenge battle ("StageResultPopup", "ChallengeResultPopup"), shown
// with Show<GameResultInfo>(result): the outcome, chapter, play time, kills and reward rows, and
// a close button ("Panel/Ok") that reports OnClose.
class GameResultPopup : public UIPanel {
 public:
  using UIPanel::Show;
  void SetManager(IGameResultPopupUIManager* manager) noexcept { _manager = manager; }
  [[nodiscard]] const GameResultInfo& resultInfo() const noexcept { return _resultInfo; }

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _rows;
  Engine::Ref<Gui::Button> _okButton;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  IGameResultPopupUIManager* _manager = nullptr;
  GameResultInfo _resultInfo;
};

}  // namespace Ostrelvane::UI
