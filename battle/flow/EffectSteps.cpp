#include "battle/flow/EffectSteps.h"

#include "battle/flow/BattleStep.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Ostrelvane {

void SteppedEffect::BeginSteps() {
  _stepping = true;
  _startFrame = Engine::Time::frameCount();
  if (!_listed) {
    _listed = true;
    if (Engine::Runtime* runtime = Engine::Runtime::Current()) runtime->Service<EffectSteps>().Add(*this);
  }
}

EffectSteps::EffectSteps(Engine::Runtime& runtime) : _runtime(runtime) {
  runtime.Service<BattleStep>().Set(BattleSystem::EffectSteps, [this] { Step(); });
}

EffectSteps::~EffectSteps() {
  BattleStep::Clear(_runtime, BattleSystem::EffectSteps);
}

void EffectSteps::Add(SteppedEffect& effect) {
  _effects.emplace_back(&effect);
}

void EffectSteps::Step() {
  // Effects started while stepping join the list for the next frame.
  _stepping.swap(_effects);
  _effects.clear();
  const int64_t frame = Engine::Time::frameCount();
  for (const Engine::Ref<SteppedEffect>& ref : _stepping) {
    SteppedEffect* e = ref.Get();
    if (e == nullptr) continue;
    bool keep = e->_stepping && e->IsActiveAndEnabled();
    // Started this frame: its first step ran when it started. One that ends and is started again
    // by its own step (an end action) goes on.
    if (keep && e->_startFrame != frame) keep = (e->StepEffect() && e->_stepping) || e->_startFrame == frame;
    if (keep) {
      _effects.push_back(ref);
    } else {
      e->_listed = false;
      e->_stepping = false;
    }
  }
  _stepping.clear();
}

}  // namespace Ostrelvane
