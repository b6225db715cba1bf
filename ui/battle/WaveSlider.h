#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Slider.h"

namespace Ostrelvane::UI {

// The wave progress bar: a slider from 0 to the battle's length in whole seconds, moved to the
// whole seconds of the wave clock.
class WaveSlider : public Engine::Component {
 public:
  void Initialize(int32_t totalTime, const std::vector<int32_t>& bossWaves);
  void SetWaveProgress(int32_t time);

  [[nodiscard]] int32_t totalTime() const noexcept { return _totalTime; }

  Engine::Ref<Gui::Slider> _waveSlider;

 private:
  int32_t _totalTime = 0;
};

}  // namespace Ostrelvane::UI
