#pragma once
#include "core/SceneManager.h"
#include "platform/engine/Component.h"

namespace Ostrelvane {

// Base of the title, lobby and battle scene controllers: the scene the controller belongs to.
class BaseScene : public Engine::Component {
 public:
  [[nodiscard]] Scene GetScene() const noexcept { return _scene; }
  void SetScene(Scene scene) noexcept { _scene = scene; }

 protected:
  Scene _scene = Scene::Title;
};

}  // namespace Ostrelvane
