#pragma once
#include "battle/flow/GameResultInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

// The gold mine result ("GoldMineResultPopup"), shown with Show<GameResultInfo>(result, nullptr):
// visible at once, without the panel's opening animation; a win reveals its banner, mine picture
// and reward on real time. The gold (and the gems, only when there are some) come from the first
// reward of each kind. OK ("Panel/Ok") shows last and reports OnGoldMineResultClose; without a
// manager it does nothing.
class GoldMineResultPopup : public ManagedUIPanel<IGoldMineResultPopupManager> {
 public:
  using UIPanel::Show;
  static constexpr const char* CLEAR_LABEL_IMAGE = "victory_label";
  static constexpr const char* DEFEAT_LABEL_IMAGE = "defeat_label";
  static constexpr const char* CLEAR_ICON = "mine_bg_3";
  static constexpr const char* DEFEAT_ICON = "mine_bg_4";

  void Awake() override;
  void OnClick();
  [[nodiscard]] const GameResultInfo& resultInfo() const noexcept { return _resultInfo; }

  Engine::Ref<AtlasImage> _label;
  Engine::Ref<AtlasImage> _Icon;  // NOLINT(bugprone-reserved-identifier): the name its template uses
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _getRewardText;
  Engine::Ref<Gui::Text> _rewardText;
  Engine::Ref<Gui::Text> _extraRewardText;
  Engine::Ref<Engine::GameObject> _rewardLabel;
  Engine::Ref<Engine::GameObject> _extraReward;
  Engine::Ref<Gui::Button> _okButton;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  Engine::Routine Showing(bool win);

  GameResultInfo _resultInfo;
  Engine::RoutineHandle _showing;
};

}  // namespace Ostrelvane::UI
