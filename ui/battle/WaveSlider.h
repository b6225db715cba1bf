#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Ostrelvane::UI {

// The wave progress bar: the battle's length with a mark per boss wave.
class WaveSlider : public Engine::Component {
 public:
  void Initialize(float totalTime, const std::vector<float>& bossWaves);
  void SetWaveProgress(float time);

  [[nodiscard]] float totalTime() const noexcept { return _totalTime; }
  [[nodiscard]] float progress() const noexcept { return _time; }
  [[nodiscard]] const std::vector<float>& bossWaves() const noexcept { return _bossWaves; }

  Engine::Ref<Gui::Slider> _slider;
  Engine::Ref<Gui::Text> _bossText;

 private:
  float _totalTime = 0;
  float _time = 0;
  std::vector<float> _bossWaves;
};

}  // namespace Ostrelvane::UI
