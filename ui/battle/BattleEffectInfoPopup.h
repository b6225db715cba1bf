#pragma once
#include <map>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/BattleEffectType.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::Data {
class GameMode;
}

namespace Ostrelvane::UI {

// The notice of the battle effects a challenge phase switches on. Shown with
// Show<BattleEffects>(effects, close callback); its OK button closes it and the callback hears
// false, as every close of a panel does.
class BattleEffectInfoPopup : public UIPanel {
 public:
  using BattleEffects = std::map<BattleEffectType, float>;

  [[nodiscard]] const BattleEffects& effects() const noexcept { return _effects; }

  void Awake() override;

  Data::GameMode* _gameMode = nullptr;  // set by the game mode; icons of the effects
  Engine::Ref<Gui::Text> _text;
  Engine::Ref<Gui::Button> _okButton;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  BattleEffects _effects;
};

}  // namespace Ostrelvane::UI
