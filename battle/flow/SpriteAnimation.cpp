/*
 * Plays sprite clips frame by frame and turns their progress into events. JSON files become shared
 * clips; the sprite animator maps them by name on waking, steps through the current one in its
 * update and hands each frame's sprite name to the renderer. The state machine sits on top: a
 * change of state runs the exit action, plays the new state's clip and runs the enter action. Two
 * further components stand apart: one adds start and end events to an animator controller's clips
 * and forwards them, the other steps through a plain sprite list in a coroutine.
 */
#include "battle/flow/SpriteAnimation.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

std::shared_ptr<SpriteAnimationClip> SpriteAnimationClip::FromJson(const nlohmann::json& j,
                                                                   std::string& error) {
  auto clip = std::make_shared<SpriteAnimationClip>();
  if (!j.is_object()) {
    error = "a clip is an object";
    return nullptr;
  }
  auto text = [&](const char* key, std::string& out) {
    // A missing key passes and keeps the clip's default; only a value of the wrong type fails the
    // clip. The other optional keys below follow the same rule.
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) return false;
    out = j[key].get<std::string>();
    return true;
  };
  if (!text("clipName", clip->clipName)) {
    error = "clipName is not a text";
    return nullptr;
  }
  if (j.contains("frames")) {
    if (!j["frames"].is_array()) {
      error = "frames is not a list";
      return nullptr;
    }
    for (const auto& f : j["frames"]) {
      if (!f.is_string()) {
        error = "a frame is not a sprite name";
        return nullptr;
      }
      clip->frames.push_back(f.get<std::string>());
    }
  }
  if (j.contains("frameTime")) {
    const auto& t = j["frameTime"];
    if (!t.is_number() || !(t.get<double>() > 0) || !std::isfinite(t.get<double>())) {
      error = "frameTime must be a number above 0";
      return nullptr;
    }
    clip->frameTime = t.get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) {
      error = "loop is not true or false";
      return nullptr;
    }
    clip->loop = j["loop"].get<bool>();
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) {
      error = "events is not a list";
      return nullptr;
    }
    for (const auto& e : j["events"]) {
      // The index is not compared with the number of frames: an event below 0 or past the last
      // frame loads, but is never raised.
      if (!e.is_object() || !e.contains("frameIndex") || !e["frameIndex"].is_number_integer() ||
          !e.contains("eventName") || !e["eventName"].is_string()) {
        error = "an event needs a whole frameIndex and an eventName";
        return nullptr;
      }
      clip->events.push_back({e["frameIndex"].get<int32_t>(), e["eventName"].get<std::string>()});
    }
  }
  return clip;
}

void SpriteAnimationClip::RegisterLoader() {
  Engine::Assets::RegisterLoader<SpriteAnimationClip>(
      {".json"}, "animations", [](const std::filesystem::path& path) -> std::shared_ptr<SpriteAnimationClip> {
        std::string error;
        const auto j = Engine::Assets::ReadJsonFile(path, error);
        // The reader and FromJson fill the same error text, so the one log call below reports
        // either failure.
        std::shared_ptr<SpriteAnimationClip> clip = j ? FromJson(*j, error) : nullptr;
        if (!clip) Engine::Log::Error("ANIMATION", "sprite clip {}: {}", path.string(), error);
        return clip;
      });
}

void SpriteAnimatorAdvanced::Awake() {
  _renderer = GetComponent<Render::SpriteRenderer>();
  _rb = GetComponent<Physics::Rigidbody2D>();
  // The first clip of a name wins. Play and BlendTo look only in this map, so a clip put into
  // _clips after this point is not found.
  for (const auto& clip : _clips)
    if (clip != nullptr) _clipMap.try_emplace(clip->clipName, clip);
}

void SpriteAnimatorAdvanced::Start() {
  if (_playOnStart && !_startClipName.empty()) Play(_startClipName);
}

void SpriteAnimatorAdvanced::Play(const std::string& clipName) {
  auto it = _clipMap.find(clipName);
  if (it == _clipMap.end()) return;
  // Playing the clip that is already running restarts it from frame 0, unlike BlendTo, which
  // leaves it alone. An unknown name has returned above with the old clip still going.
  _currentClip = it->second;
  _timer = 0;
  _frameIndex = 0;
  _isPlaying = true;
  _calledEvents.clear();
  ShowFrame();
}

void SpriteAnimatorAdvanced::BlendTo(const std::string& clipName) {
  auto it = _clipMap.find(clipName);
  if (it == _clipMap.end() || it->second == _currentClip) return;
  _currentClip = it->second;
  const auto last = static_cast<int32_t>(_currentClip->frames.size()) - 1;
  // The position carries over as far as the new clip reaches: frame 5 goes on as frame 3 in a clip
  // of four. An empty clip has last = -1, and the max keeps the upper limit from falling below the
  // lower one, which std::clamp does not allow. _isPlaying stays as it was, so blending does not
  // start a stopped animator.
  _frameIndex = std::clamp(_frameIndex, 0, std::max(last, 0));
  _timer = 0;
  _calledEvents.clear();
  ShowFrame();
}

void SpriteAnimatorAdvanced::ShowFrame() {
  if (_currentClip == nullptr || _frameIndex >= static_cast<int32_t>(_currentClip->frames.size())) return;
  if (Render::SpriteRenderer* r = _renderer.Get())
    r->SetSprite(_currentClip->frames[static_cast<size_t>(_frameIndex)]);
}

void SpriteAnimatorAdvanced::Update() {
  if (_isPlaying && _currentClip != nullptr && !_currentClip->frames.empty()) {
    _timer += Engine::Time::deltaTime() * _speedMultiplier;
    // One frame per engine frame at most: a long frame is caught up over the following ones.
    if (_timer >= _currentClip->frameTime) {
      // Subtracting keeps the remainder, so the pace does not drift: with a frameTime of 0.1, a
      // timer of 0.13 starts the next frame at 0.03.
      _timer -= _currentClip->frameTime;
      ++_frameIndex;
      if (_frameIndex >= static_cast<int32_t>(_currentClip->frames.size())) {
        if (_currentClip->loop) {
          _frameIndex = 0;
          _calledEvents.clear();
        } else {
          // The last frame gets its full time before the clip stops. With three frames of 0.1 s,
          // index 2 comes up at 0.2 s; at 0.3 s the index reaches 3, is set back to 2 and playing
          // ends. That step meets frame 2 a second time, and _calledEvents keeps its event from
          // being raised again.
          _frameIndex = static_cast<int32_t>(_currentClip->frames.size()) - 1;
          _isPlaying = false;
        }
      }
      ShowFrame();
      for (const auto& e : _currentClip->events)
        if (e.frameIndex == _frameIndex && _calledEvents.insert(_frameIndex).second)
          OnAnimationEvent.Raise(e.eventName);
    }
  }
  Flip();
}

void SpriteAnimatorAdvanced::Flip() {
  Render::SpriteRenderer* r = _renderer.Get();
  if (!_autoFlipX || r == nullptr) return;
  float x = 0;
  // A look target takes precedence over the velocity, even when it is straight above. Within 0.01
  // either way the last flip stays, which avoids flickering.
  if (Engine::GameObject* target = _lookTarget.Get())
    x = target->GetTransform().Position().x - GetTransform().Position().x;
  else if (_flipByVelocity && _rb)
    x = _rb->Velocity().x;
  if (std::fabs(x) > 0.01f) r->SetFlipX(x < 0);
}

void SpriteAnimatorStateMachine::Awake() {
  _animator = GetComponent<SpriteAnimatorAdvanced>();
  // The map holds indices into _states, so entries must not be reordered or removed after this. On
  // a duplicate name the first state wins.
  for (size_t i = 0; i < _states.size(); ++i) _stateMap.try_emplace(_states[i].name, i);
}

void SpriteAnimatorStateMachine::ChangeState(const std::string& newStateName) {
  if (_currentState && _states[*_currentState].name == newStateName) return;
  auto it = _stateMap.find(newStateName);
  if (it == _stateMap.end()) return;
  // The exit action still sees the old state as current. _currentState is set before the enter
  // action, which therefore sees the new one and may itself change state.
  if (_currentState && _states[*_currentState].onExit) _states[*_currentState].onExit();
  if (SpriteAnimatorAdvanced* a = _animator.Get()) a->Play(_states[it->second].clipName);
  _currentState = it->second;
  if (_states[it->second].onEnter) _states[it->second].onEnter();
}

std::optional<std::string> SpriteAnimatorStateMachine::GetCurrentStateName() const {
  if (!_currentState) return std::nullopt;
  return _states[*_currentState].name;
}

AnimState* SpriteAnimatorStateMachine::FindState(const std::string& name) {
  auto it = _stateMap.find(name);
  return it != _stateMap.end() ? &_states[it->second] : nullptr;
}

namespace Ostrelvane {

void AnimationEventDispatcher::Initialize() {
  if (_initialized) return;
  _initialized = true;
  auto* animator = GetComponent<Animation::Animator>();
  if (animator == nullptr || animator->Controller() == nullptr) return;
  for (const auto& [name, clip] : animator->Controller()->Base().Clips()) {
    // Skipping clips that have events also keeps a second dispatcher on the same shared clips from
    // adding the pair twice.
    if (clip == nullptr || !clip->Events().empty()) continue;
    clip->AddEvent({0, "OnAnimationStart", 0, 0, name});
    clip->AddEvent({clip->Length(), "OnAnimationEnd", 0, 0, name});
  }
}

void AnimationEventDispatcher::ReceiveAnimationEvent(const Animation::AnimationEvent& e) {
  if (e.functionName == "OnAnimationStart") onAnimationStart.Raise(e.stringParameter);
  if (e.functionName == "OnAnimationEnd") onAnimationEnd.Raise(e.stringParameter);
}

void SimpleSpriteAnimation::OnEnable() {
  // _fps holds the seconds each sprite stays, not a rate: a _frame of 10 gives 0.1. It is set
  // before Play, whose coroutines wait by it.
  _fps = _frame > 0 ? 1 / _frame : 0;
  if (!_initSprite.empty())
    if (Render::SpriteRenderer* r = _spriteRenderer.Get()) r->SetSprite(_initSprite);
  if (_playOnAwake) Play();
}

void SimpleSpriteAnimation::Play() {
  // A loop without sprites would never wait.
  if (_loop && _sprites.empty()) return;
  _routine = StartCoroutine(_loop ? AnimationLoop() : Animating());
}

Engine::Routine SimpleSpriteAnimation::Animating() {
  for (const std::string& sprite : _sprites) {
    if (Render::SpriteRenderer* r = _spriteRenderer.Get()) r->SetSprite(sprite);
    co_await Engine::Wait::Seconds(_fps);
  }
}

Engine::Routine SimpleSpriteAnimation::AnimationLoop() {
  // Needs at least one sprite, for both the index and the modulo, which Play makes sure of at the
  // start. The loop has no end of its own; OnDisable stops it.
  for (size_t i = 0;; i = (i + 1) % _sprites.size()) {
    if (Render::SpriteRenderer* r = _spriteRenderer.Get()) r->SetSprite(_sprites[i]);
    co_await Engine::Wait::Seconds(_fps);
  }
}

}  // namespace Ostrelvane
