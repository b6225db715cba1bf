#include "platform/engine/Component.h"

#include "platform/engine/FlagWatch.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Runtime.h"

namespace Engine {

Component::~Component() {
  RoutineScheduler::Get().ReleaseOwned(*this);
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  const bool was = _activeAndEnabled;
  SetActiveAndEnabled(enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy());
  if (was && !_activeAndEnabled) Detail::TellFlagsLeft(*this);
  Detail::ListenersChanged();  // a faulted component takes contacts again once enabled
  if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy() || IsDestroying()) return;
  if (enabled && !_live) {
    if (!_awoken) {
      _awoken = true;
      if (!SafeCall("Awake", [this] { Awake(); })) return;
    }
    _live = true;
    Runtime::Current()->ComponentEnabled(*this);
    SafeCall("OnEnable", [this] { OnEnable(); });
  } else if (!enabled && _live) {
    _live = false;
    Runtime::Current()->ComponentDisabled(*this);
    StopAllCoroutines();
    SafeCall("OnDisable", [this] { OnDisable(); });
  }
}

void Component::Failed(const char* callback, const char* what) noexcept {
  _faulted = true;
  Detail::ListenersChanged();
  try {
    Log::Error("Engine", "{} of a component on '{}' threw ({}); the component is disabled", callback,
               _gameObject != nullptr ? _gameObject->Path() : std::string("?"), what);
    SetEnabled(false);
  } catch (...) {  // NOLINT(bugprone-empty-catch): nothing is left to tell; the frame goes on
  }
}

RoutineHandle Component::StartCoroutine(Routine routine, RoutineSegment segment) {
  if (!IsActiveAndEnabled() || IsDestroying()) return {};  // Awake may start routines too
  RoutineScheduler& scheduler = RoutineScheduler::Get();
  RoutineHandle h = scheduler.Start(std::move(routine), this, segment);
  scheduler.Keep(*this, h);  // one that ended in its first step is not kept
  return h;
}

void Component::StopCoroutine(RoutineHandle& handle) {
  handle.Stop();  // its end takes it off this component's ring
}

void Component::StopAllCoroutines() {
  RoutineScheduler::Get().StopOwned(*this);
}

}  // namespace Engine
