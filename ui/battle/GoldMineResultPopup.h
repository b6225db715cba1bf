#pragma once

#include "battle/flow/GameResultInfo.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// The result of a gold mine battle ("GoldMineResultPopup"): the rewards, and a close button
// ("Panel/Ok") that reports OnGoldMineResultClose.
class GoldMineResultPopup : public UIPanel {
 public:
  using UIPanel::Show;
  void SetManager(IGoldMineResultPopupManager* manager) noexcept { _manager = manager; }
  [[nodiscard]] const GameResultInfo& resultInfo() const noexcept { return _resultInfo; }

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _rows;
  Engine::Ref<Gui::Button> _okButton;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  IGoldMineResultPopupManager* _manager = nullptr;
  GameResultInfo _resultInfo;
};

}  // namespace Ostrelvane::UI
