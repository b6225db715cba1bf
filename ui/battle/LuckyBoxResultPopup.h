#pragma once
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::Data {
class Skill;
}

namespace Ostrelvane::UI {

// The lucky box result: what the roll granted, with an OK button ("Panel/Ok") that reports
// CompleteLuckyBox and hides it.
class LuckyBoxResultPopup : public UIPanel {
 public:
  using UIPanel::Show;
  void SetManager(ILuckyBoxResultUIManager* manager) noexcept { _manager = manager; }
  void Show(const std::vector<Engine::Vector2>& startPositions,
            const std::vector<LuckyBoxResultInfo>& skillInfos);

  [[nodiscard]] const std::vector<LuckyBoxResultInfo>& skillInfos() const noexcept { return _skillInfos; }

  void Awake() override;

  Data::Skill* _skill = nullptr;  // set by the battle scene
  Engine::Ref<Gui::Text> _text;
  Engine::Ref<Gui::Button> _okButton;

 private:
  ILuckyBoxResultUIManager* _manager = nullptr;
  std::vector<LuckyBoxResultInfo> _skillInfos;
};

}  // namespace Ostrelvane::UI
