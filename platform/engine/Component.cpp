#include "platform/engine/Component.h"

#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Runtime.h"

namespace Engine {

Component::~Component() {
  for (auto& h : _routines) h.Stop();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  SetActiveAndEnabled(enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy());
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
  std::erase_if(_routines, [](const RoutineHandle& h) { return !h.IsRunning(); });
  RoutineHandle h = RoutineScheduler::Get().Start(std::move(routine), this, segment);
  if (h.IsRunning()) _routines.push_back(h);
  return h;
}

void Component::StopCoroutine(RoutineHandle& handle) {
  handle.Stop();
  std::erase(_routines, handle);
}

void Component::StopAllCoroutines() {
  auto routines = std::move(_routines);
  _routines.clear();
  for (auto& h : routines) h.Stop();
  // The list's storage comes back unless a stop started new routines: a pooled object that is
  // switched off and on again then starts its routines without allocating.
  if (_routines.empty()) {
    routines.clear();
    _routines.swap(routines);
  }
}

}  // namespace Engine
