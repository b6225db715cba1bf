#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Ostrelvane {

namespace UI {
// A world-space gauge: the minimal bar the battle needs until the battle UI brings its own. Its
// fill object is scaled on x to value / maximum.
class SpriteGuageBar : public Engine::Component {
 public:
  void Initialize(float value, bool showMaxValue);
  void UpdateBar(float value, float fill);
  void SetValue(float value);
  [[nodiscard]] float value() const noexcept { return _value; }
  [[nodiscard]] float fill() const noexcept { return _fillAmount; }

  float maxValue = 0;
  float effectDelay = 0;
  Engine::Ref<Engine::GameObject> _fill;

 private:
  void Show();

  float _value = 0;
  float _fillAmount = 1;
  bool _showMaxValue = false;
};
}  // namespace UI

// Puts a world-space gauge over its object; Health drives it.
class GuageBarController : public Engine::Component {
 public:
  void Initialize(float initialValue, bool showMaxValue);
  void UpdateBar(float currentValue, float fill);
  void SetMaxValue(float maxValue);
  void SetValue(float value);
  void SetEffectDelay(float delay);
  void Show(bool show);
  [[nodiscard]] UI::SpriteGuageBar* guageBar() const { return _guageBar.Get(); }

  // Template fields.
  Engine::Ref<Engine::GameObject> _parent;
  std::string _guageBarTemplate;
  Engine::Vector3 _offset{0, 1, 0};

 private:
  Engine::Ref<UI::SpriteGuageBar> _guageBar;
};

}  // namespace Ostrelvane
