#pragma once
#include <string>

#include "battle/characters/BattleInterfaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Ostrelvane {

// Puts a world-space gauge over its object, made once from its template; Health drives it. The
// gauge itself (the sprite bar) belongs to the battle UI and is reached through IGuageBar.
class GuageBarController : public Engine::Component {
 public:
  void Initialize(float initialValue, bool showMaxValue);
  void UpdateBar(float currentValue, bool fill);
  void SetMaxValue(float maxValue);
  void SetValue(float value);
  void SetEffectDelay(float delay);
  void Show(bool show);
  // Null until Initialize made it, or when the template has no gauge.
  [[nodiscard]] IGuageBar* guageBar() const;
  [[nodiscard]] Engine::GameObject* guageObject() const { return _guageObject.Get(); }

  // Template fields.
  Engine::Ref<Engine::GameObject> _parent;
  std::string _guageBarTemplate;
  Engine::Vector3 _offset{0, 1, 0};

 private:
  Engine::Ref<Engine::GameObject> _guageObject;
};

}  // namespace Ostrelvane
