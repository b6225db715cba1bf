#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Physics {
class Rigidbody2D;
}
namespace Render {
class SpriteRenderer;
}

// Frame-by-frame sprite clips with named frame events, and a state machine over them. Authored
// clips are JSON assets under animations/ ({"clipName", "frames": [sprite...], "frameTime",
// "loop", "events": [{"frameIndex", "eventName"}]}).
struct SpriteAnimationClip {
  struct AnimationEvent {
    int32_t frameIndex = 0;
    std::string eventName;
  };
  std::string clipName;
  std::vector<std::string> frames;
  float frameTime = 0.1f;
  bool loop = false;
  std::vector<AnimationEvent> events;

  // None, with the reason in error, for anything malformed.
  [[nodiscard]] static std::shared_ptr<SpriteAnimationClip> FromJson(const nlohmann::json& j,
                                                                     std::string& error);
  static void RegisterLoader();
};

class SpriteAnimatorAdvanced final : public Engine::Component {
 public:
  void Play(const std::string& clipName);
  void BlendTo(const std::string& clipName);
  void Stop() { _isPlaying = false; }
  void Resume() { _isPlaying = true; }
  void SetSpeed(float speedMultiplier) { _speedMultiplier = std::max(speedMultiplier, 0.01f); }

  [[nodiscard]] bool isPlaying() const noexcept { return _isPlaying; }
  [[nodiscard]] int32_t frameIndex() const noexcept { return _frameIndex; }
  [[nodiscard]] float speedMultiplier() const noexcept { return _speedMultiplier; }
  [[nodiscard]] const SpriteAnimationClip* currentClip() const noexcept { return _currentClip.get(); }

  Engine::Event<const std::string&> OnAnimationEvent;

  std::vector<std::shared_ptr<const SpriteAnimationClip>> _clips;
  std::string _startClipName;
  bool _playOnStart = true;
  bool _autoFlipX = true;
  bool _flipByVelocity = true;
  Engine::Ref<Engine::GameObject> _lookTarget;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowFrame();
  void Flip();

  Engine::Ref<Render::SpriteRenderer> _renderer;
  Engine::Ref<Physics::Rigidbody2D> _rb;
  std::shared_ptr<const SpriteAnimationClip> _currentClip;
  float _timer = 0;
  int32_t _frameIndex = 0;
  bool _isPlaying = false;
  float _speedMultiplier = 1;
  std::unordered_map<std::string, std::shared_ptr<const SpriteAnimationClip>> _clipMap;
  std::set<int32_t> _calledEvents;
};

struct AnimState {
  std::string name;
  std::string clipName;
  std::function<void()> onEnter;
  std::function<void()> onExit;
};

class SpriteAnimatorStateMachine final : public Engine::Component {
 public:
  void ChangeState(const std::string& newStateName);
  [[nodiscard]] std::optional<std::string> GetCurrentStateName() const;
  // The state of that name, to hang its actions on; null when there is none.
  [[nodiscard]] AnimState* FindState(const std::string& name);

  std::vector<AnimState> _states;

 protected:
  void Awake() override;

 private:
  Engine::Ref<SpriteAnimatorAdvanced> _animator;
  std::unordered_map<std::string, size_t> _stateMap;
  std::optional<size_t> _currentState;
};

namespace Ostrelvane {

// Gives every clip of its animator that has no events a start and an end event, and tells them
// as two events of its own with the clip's name.
class AnimationEventDispatcher final : public Engine::Component, public Animation::IAnimationEventReceiver {
 public:
  // Once per component; later calls do nothing. Clips are shared: the events serve every
  // animator that plays them.
  void Initialize();
  void ReceiveAnimationEvent(const Animation::AnimationEvent& e) override;

  Engine::Event<const std::string&> onAnimationStart;
  Engine::Event<const std::string&> onAnimationEnd;
  bool _initializeOnAwake = false;

 protected:
  void Awake() override {
    if (_initializeOnAwake) Initialize();
  }

 private:
  bool _initialized = false;
};

// Steps a sprite through a list of sprites once or in a loop, _frame sprites per second.
class SimpleSpriteAnimation final : public Engine::Component {
 public:
  void Play();

  Engine::Ref<Render::SpriteRenderer> _spriteRenderer;
  std::vector<std::string> _sprites;
  float _frame = 10;
  bool _playOnAwake = false;
  bool _loop = false;
  std::string _initSprite;

 protected:
  void OnEnable() override;
  void OnDisable() override { StopCoroutine(_routine); }

 private:
  Engine::Routine Animating();
  Engine::Routine AnimationLoop();
  float _fps = 0.1f;
  Engine::RoutineHandle _routine;
};

}  // namespace Ostrelvane
