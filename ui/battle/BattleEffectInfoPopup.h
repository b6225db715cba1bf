#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/BattleEffectType.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::Data {
class GameMode;
}

namespace Ostrelvane::UI {

// One row of the battle effect list: the effect's icon and "name : description".
class BattleEffectInfoItem : public Engine::Component {
 public:
  // `name` and `desc` are text ids.
  void Set(const std::string& icon, const std::string& name, const std::string& desc);

  Engine::Ref<Gui::Image> _icon;
  Engine::Ref<Gui::Text> _description;
};

// The list of battle effects a challenge phase switches on, shown with
// Show<BattleEffects>(effects, callback) over the paused game. Its rows appear one by one on
// real time (ROW_INTERVAL apart), and CLOSE_DELAY after the last the close hint shows and the
// close button starts to work; nothing closes it before that. Closing hides every row and calls
// the callback with false, once per showing.
class BattleEffectInfoPopup : public UIPanel {
 public:
  using BattleEffects = std::map<BattleEffectType, float>;
  static constexpr float ROW_INTERVAL = 0.075f;
  static constexpr float CLOSE_DELAY = 0.75f;

  void Initiailze(Data::GameMode* gameMode) noexcept { _gameMode = gameMode; }

  [[nodiscard]] const BattleEffects& effects() const noexcept { return _effects; }
  // True once the reveal has ended and a close is taken.
  [[nodiscard]] bool closable() const noexcept { return _closable; }

  void Close() override;
  void OnDisable() override;

  Data::GameMode* _gameMode = nullptr;  // the effects' icons and texts
  std::vector<Engine::Ref<BattleEffectInfoItem>> _items;
  Engine::Ref<Gui::Text> _closeText;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  Engine::Routine Reveal(size_t count);
  void ShowRows(size_t count, bool shown);

  BattleEffects _effects;
  Engine::RoutineHandle _reveal;
  bool _closable = false;
};

}  // namespace Ostrelvane::UI
