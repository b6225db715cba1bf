#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// The wave and boss alert ("BattleAlert"): a banner with a localised text, shown for the alert's
// duration of game time (the wave waits as long) so that the next alert shows again.
class BattleAlertPopup : public UIPanel {
 public:
  using UIPanel::Show;
  void Show(const std::string& alertTextId);

  // The id of the latest alert shown.
  [[nodiscard]] const std::string& alertTextId() const noexcept { return _alertTextId; }

  Engine::Ref<Gui::Text> _text;

 private:
  Engine::Routine HideLater();

  std::string _alertTextId;
  Engine::RoutineHandle _hide;
};

}  // namespace Ostrelvane::UI
