#pragma once
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace Ostrelvane::UI {

// The busy indicator: "Loading." "Loading.." "Loading..." in turn, every 0.5 s of game time,
// starting again at "Loading." at every Show. Shows are not counted: one Hide ends them all. The
// scene's indicator is made on first use, on canvas key 4.
class Loading : public Engine::Component {
 public:
  static constexpr const char* LOADING_PATH_NAME = "Loading";
  static constexpr int32_t CANVAS = 4;

  static void Show();
  static void Hide();
  [[nodiscard]] static bool IsShown();
  void UpdateLoadingText();

  Engine::Ref<Gui::Text> _text;

 private:
  Engine::Routine UpdateText();
  std::array<std::string, 3> _loadingTexts{".", "..", "..."};
  Engine::RoutineHandle _textRoutine;
  float _wait = 0.5f;
};

}  // namespace Ostrelvane::UI
