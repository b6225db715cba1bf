#pragma once
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// The random gold card game: one card button per gold type ("Panel/Jackpot", "Panel/Big",
// "Panel/Small", "Panel/Last"); a pick hides the popup and reports ShowRandomGoldResult.
class RandomGoldPopup : public UIPanel {
 public:
  using UIPanel::Show;
  void SetManager(IRandomGoldPopupManager* manager) noexcept { _manager = manager; }
  void Pick(GoldType type);

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Button> _jackpotButton;
  Engine::Ref<Gui::Button> _bigButton;
  Engine::Ref<Gui::Button> _smallButton;
  Engine::Ref<Gui::Button> _lastButton;

 private:
  IRandomGoldPopupManager* _manager = nullptr;
};

}  // namespace Ostrelvane::UI
