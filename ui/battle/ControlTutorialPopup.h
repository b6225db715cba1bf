#pragma once
#include <numbers>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// The first battle's control hint: a finger traces an infinity symbol over the stick area (two
// ellipses meeting at the start, right then left, _speed radians per second) under a pulsing
// "battle_006". Both run on real time while the hint is enabled, as the tutorial holds the game
// at time scale 0; the battle only loads it and deactivates it. It takes no touches.
class ControlTutorialPopup : public UIPanel {
 public:
  static constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;
  static constexpr float FLICKER_SECONDS = 1;  // each way, opaque to clear and back

  void OnEnable() override;
  void OnDisable() override;

  // The finger's place at angle theta of the first or the second loop.
  [[nodiscard]] Engine::Vector2 FingerPosition(float theta, bool secondLoop) const;

  Engine::Ref<Engine::GameObject> _infinitySymbol;
  Engine::Ref<Gui::RectTransform> _finger;
  float _speed = 4;
  Engine::Vector2 _startPos{0, 0};
  Engine::Vector2 _scale{64, 54};
  Engine::Ref<Gui::Text> _description;

 private:
  Engine::Routine Move();
  Engine::Routine Flicker();

  Engine::RoutineHandle _move;
  Engine::RoutineHandle _flicker;
};

}  // namespace Ostrelvane::UI
