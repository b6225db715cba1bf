#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Ostrelvane::UI {

// The battle level and the experience toward the next one ("ExpGuage"). The level shown is the
// battle level + 1.
class ExpGuageBar : public Engine::Component {
 public:
  // Fill back to 0 unless levelUp keeps it.
  void SetLevel(int32_t level, int32_t maxValue, bool levelUp);
  void AddValue(int32_t value);
  void Show();

  [[nodiscard]] int32_t level() const noexcept { return _level; }
  [[nodiscard]] int32_t maxValue() const noexcept { return _maxValue; }
  [[nodiscard]] int32_t value() const noexcept { return _value; }

  Engine::Ref<Gui::Slider> _slider;
  Engine::Ref<Gui::Text> _levelText;

 private:
  void Refresh();

  int32_t _level = 0;
  int32_t _maxValue = 0;
  int32_t _value = 0;
};

}  // namespace Ostrelvane::UI
