#pragma once
#include "core/SceneManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

// The "Loading" scene's controller: loads the scene manager's next scene in the background and
// lets it switch in as soon as its load has reached 90 %.
class LoadScene final : public Engine::Component {
 public:
  static constexpr float ACTIVATION_PROGRESS = 0.9f;

  void Start() override;

 private:
  Engine::Routine Loading(Scene target);
};

}  // namespace Ostrelvane
