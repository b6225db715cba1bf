#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace Ostrelvane::UI {

// One toast line: it rises _moveHeight over _duration (real time), stays 2 s of game time (a
// paused game holds it), fades out over _duration (real time) and deactivates itself.
class MessageItem : public Engine::Component {
 public:
  void Set(const std::string& message, Engine::Color color);
  void OnDisable() override;

  Engine::Ref<Gui::CanvasGroup> _canvasGroup;
  Engine::Ref<Gui::Text> message;
  float _moveHeight = 100;
  float _duration = 2;

 private:
  Engine::Routine ShowRoutine();
  Engine::RoutineHandle _show;
};

}  // namespace Ostrelvane::UI
