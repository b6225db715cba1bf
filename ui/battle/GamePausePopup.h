#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::Data {
class Skill;
}

namespace Ostrelvane::UI {

// The pause panel: the skills held so far, and the resume ("Panel/Resume"), home ("Panel/Home")
// and sound ("Panel/Sound", on = sound playing) buttons, each reported to the manager. The
// panel does not hide itself: the manager decides.
class GamePausePopup : public UIPanel {
 public:
  using UIPanel::Show;
  void Initialize(Data::Skill* skill);
  void SetManager(IGamePausePopupUIManager* manager) noexcept { _manager = manager; }
  void Show() override;
  void Hide() override;

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _skills;
  Engine::Ref<Gui::Button> _resumeButton;
  Engine::Ref<Gui::Button> _homeButton;
  Engine::Ref<Gui::Toggle> _soundToggle;
  Engine::Ref<Gui::Text> _soundText;

 private:
  void ShowSound(bool on);

  Data::Skill* _skill = nullptr;
  IGamePausePopupUIManager* _manager = nullptr;
};

}  // namespace Ostrelvane::UI
