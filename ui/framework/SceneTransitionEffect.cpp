#include "ui/framework/SceneTransitionEffect.h"

#include <algorithm>
#include <utility>

#include "core/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Ostrelvane::UI {

void SceneTransitionEffect::Show(bool fadeIn, std::function<void()> callback) {
  _callback = std::move(callback);
  _fadeIn = fadeIn;
  if (auto* sound = SoundManager::Instance())
    sound->Play(SoundType::Sfx, fadeIn ? FADE_IN_SOUND : FADE_OUT_SOUND);
  _delayTime = 0;
  _elapse = fadeIn ? 0.0f : 1.0f;
  SetMaskSize(_elapse);
  // A zero duration wipes in one frame rather than dividing by zero.
  _speed = _transtionDuration > 0 ? 1.0f / _transtionDuration : 1e9f;
  _timeDirection = fadeIn ? 1.0f : -1.0f;
  // Only a fade-out waits its delay (the pressed button's animation plays first); a fade-in opens
  // from its first frame, since a closed wipe is a blank screen.
  _start = fadeIn;
  _called = false;
  GetGameObject().SetActive(true);
}

void SceneTransitionEffect::SetMaskSize(float t) {
  if (_mask) _mask->SetSizeDelta(_targetSize * std::clamp(t, 0.0f, 1.0f));
}

void SceneTransitionEffect::Update() {
  const float dt = Engine::Time::unscaledDeltaTime();
  if (!_start) {
    if (_delayTime <= _delay) {
      _delayTime += dt;
      return;
    }
    _start = true;
  }
  _elapse += dt * _speed * _timeDirection;
  SetMaskSize(_elapse);
  if (_fadeIn && _elapse >= 1) {
    GetGameObject().SetActive(false);
    if (auto callback = std::exchange(_callback, nullptr)) callback();
  } else if (!_fadeIn && _elapse <= 0 && !_called) {
    _called = true;
    if (auto callback = std::exchange(_callback, nullptr)) callback();
  }
}

}  // namespace Ostrelvane::UI
