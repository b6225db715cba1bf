#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Runtime;
}

namespace Ostrelvane {

// An effect that the world's effect steps advance each frame instead of a routine of its own: a
// hit starts a flicker, a damage number's fade and its move, and an area skill hits dozens at once.
// A started effect takes its first step in the call that starts it and then one step each later
// frame, as a routine would; it ends when its step answers false, or when its component is
// switched off or destroyed.
class SteppedEffect : public Engine::Component {
 public:
  // One frame of the effect; false when it is over. May deactivate objects (its own too).
  virtual bool StepEffect() = 0;
  [[nodiscard]] bool stepping() const noexcept { return _stepping; }

 protected:
  // Makes the effect run from now on (it is listed once however often it starts).
  void BeginSteps();
  void EndSteps() noexcept { _stepping = false; }
  void OnDisable() override { EndSteps(); }

 private:
  friend class EffectSteps;
  bool _stepping = false;
  bool _listed = false;
  int64_t _startFrame = 0;
};

// The world's list of running effects, stepped once a frame in the late-update phase, before
// animation and drawing. One per runtime (a Runtime service).
class EffectSteps {
 public:
  explicit EffectSteps(Engine::Runtime& runtime);
  ~EffectSteps();
  EffectSteps(const EffectSteps&) = delete;
  EffectSteps& operator=(const EffectSteps&) = delete;

  void Add(SteppedEffect& effect);
  [[nodiscard]] size_t count() const noexcept { return _effects.size(); }

 private:
  void Step();
  Engine::Runtime& _runtime;
  std::vector<Engine::Ref<SteppedEffect>> _effects, _stepping;
};

}  // namespace Ostrelvane
