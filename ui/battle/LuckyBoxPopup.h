#pragma once
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::Data {
class Skill;
}

namespace Ostrelvane::UI {

// The lucky box roulette. Its open button ("Panel/Open") rolls: the lowest held skill below its
// top level goes up one level, or gold when none can; the roll reports LuckyBoxResult to the
// manager while the popup stays shown (the manager hides it when the result is acknowledged).
class LuckyBoxPopup : public UIPanel {
 public:
  using ResultInfo = LuckyBoxResultInfo;

  using UIPanel::Show;
  void Initialize(Data::Skill* skill);
  void SetManager(ILuckyBoxPopupUIManager* manager) noexcept { _manager = manager; }
  void Show() override;
  void Open();

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Button> _openButton;

 private:
  Data::Skill* _skill = nullptr;
  ILuckyBoxPopupUIManager* _manager = nullptr;
  bool _opened = false;  // this showing has rolled
};

}  // namespace Ostrelvane::UI
