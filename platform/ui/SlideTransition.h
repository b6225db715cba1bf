#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/tween/Tweens.h"

namespace Gui {

enum class MovementDirection : int32_t { Left = 0, Right = 1 };

// Moves its object sideways by its own width: In activates it one width off towards the side it
// comes from and slides it to x = 0; Out slides it one width away in the direction and
// deactivates it at the end. Left moves towards the left (the next element comes in from the
// right), Right the other way. Runs on real time; a new slide replaces the running one.
class SlideTransition : public Engine::Component {
 public:
  void In(MovementDirection direction);
  void Out(MovementDirection direction);
  [[nodiscard]] bool IsSliding() const noexcept { return _tween.IsRunning(); }

  float _duration = 0.25f;
  Ease _ease = Ease::OutCubic;

 private:
  [[nodiscard]] float Width() const;
  void Slide(float to, bool deactivate);

  TweenHandle _tween;
};

}  // namespace Gui
