#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Component.h"

namespace Animation {

class SpriteLibrary;
struct SpareBehaviours;

// A state as the animator plays it. NormalizedTime counts whole loops (1.5: half-way through the
// second pass) and grows past 1 on a clip that does not loop.
struct AnimatorStateInfo {
  int32_t shortNameHash = 0;
  int32_t fullPathHash = 0;
  int32_t tagHash = 0;
  float normalizedTime = 0;
  float length = 0;  // seconds of the clip at the state's speed
  float speed = 1;
  bool loop = false;
  [[nodiscard]] bool IsName(std::string_view name) const noexcept {
    return StringToHash(name) == shortNameHash;
  }
  [[nodiscard]] bool IsTag(std::string_view tag) const noexcept { return StringToHash(tag) == tagHash; }
};

// Components of the animator's object that take the events its clips raise (the engine calls
// them as it would call a method by the event's function name).
class IAnimationEventReceiver {
 public:
  virtual void ReceiveAnimationEvent(const AnimationEvent& e) = 0;

 protected:
  ~IAnimationEventReceiver() = default;
};

enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 1 };

// Plays a controller on its object: per layer, one current state whose clip advances with the
// frame's time (scaled, or real with UnscaledTime), transitions on parameters and exit times,
// clip events in time order, state behaviours, and the outputs: the sprite name of the clip at
// the current time (through the object's SpriteLibrary when there is one) and the animated
// numbers. It updates after LateUpdate, and not at all in a frame of zero time (paused, on scaled
// time). Requests made from callbacks (Play, a new controller) take effect at the next update.
//
// Outputs go to sinks, so that this layer needs no renderer: a sprite sink gets each new sprite
// name, a property sink every animated number of every update. The default binder, set once by
// whoever draws, connects each new animator to its object's renderer. Main thread only.
class Animator : public Engine::Component {
 public:
  using SpriteSink = std::function<void(std::string_view sprite)>;
  using PropertySink = std::function<void(std::string_view path, std::string_view property, float value)>;
  using Binder = std::function<void(Animator&)>;
  // The order of the animators' update in the late update, after the crowd moved its agents.
  static constexpr int32_t HOOK_ORDER = 100;

  [[nodiscard]] static int32_t StringToHash(std::string_view name) noexcept {
    return Animation::StringToHash(name);
  }
  // Called at the Awake of every animator made from now on.
  static void SetDefaultBinder(Binder binder);

  // Counts the times the states and their behaviours started over (a new controller, or coming
  // back active): behaviours got before a change are gone or remade, their handlers dropped.
  [[nodiscard]] uint64_t BindCount() const noexcept { return _bindCount; }
  [[nodiscard]] const std::shared_ptr<const RuntimeAnimatorController>& Controller() const noexcept {
    return _controller;
  }
  // Puts the layers in their default states and the parameters at their defaults.
  void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
  [[nodiscard]] float Speed() const noexcept { return _speed; }
  void SetSpeed(float speed) noexcept { _speed = speed; }
  [[nodiscard]] AnimatorUpdateMode UpdateMode() const noexcept { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) noexcept { _updateMode = mode; }

  // Parameters, by name hash; a hash the controller lacks (or of another type) is ignored.
  [[nodiscard]] int32_t ParameterCount() const noexcept;
  [[nodiscard]] const AnimatorControllerParameter* GetParameter(int32_t index) const noexcept;
  [[nodiscard]] bool HasParameter(int32_t hash, AnimatorControllerParameterType type) const noexcept;
  void SetFloat(int32_t hash, float value);
  [[nodiscard]] float GetFloat(int32_t hash) const;
  void SetInteger(int32_t hash, int32_t value);
  [[nodiscard]] int32_t GetInteger(int32_t hash) const;
  void SetBool(int32_t hash, bool value);
  [[nodiscard]] bool GetBool(int32_t hash) const;
  // A trigger stays set until a transition takes it or it is reset.
  void SetTrigger(int32_t hash);
  void ResetTrigger(int32_t hash);
  [[nodiscard]] bool IsTriggerSet(int32_t hash) const;

  [[nodiscard]] int32_t LayerCount() const noexcept { return static_cast<int32_t>(_layerCount); }
  [[nodiscard]] float GetLayerWeight(int32_t layer) const;
  void SetLayerWeight(int32_t layer, float weight);
  [[nodiscard]] bool HasState(int32_t layer, int32_t stateHash) const;
  // Plays the state at the next update, from normalizedTime; without a time, a state already
  // playing goes on and another starts from 0. Layer -1: the first layer that has the state.
  void Play(int32_t stateHash, int32_t layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void Play(std::string_view stateName, int32_t layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity()) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;

  // The behaviours of this animator's states that are a T, handed to f one by one: nothing
  // gathered, nothing allocated.
  template <typename T, typename F>
  void ForEachBehaviour(F&& f) const {
    for (size_t l = 0; l < _layerCount; ++l)
      for (size_t s = 0; s < _layers[l].stateCount; ++s)
        for (const auto& b : Behaviours(_layers[l].states[s]))
          if (auto* t = dynamic_cast<T*>(b.get())) f(*t);
  }

  void SetSpriteSink(SpriteSink sink) { _spriteSink = std::move(sink); }
  void SetPropertySink(PropertySink sink) { _propertySink = std::move(sink); }
  // The last sprite name sent (after the sprite library).
  [[nodiscard]] const std::string& CurrentSprite() const noexcept { return _sprite; }

  // Advances by deltaTime seconds now, as the frame update does; for tools and tests.
  void Tick(float deltaTime);

  ~Animator() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Hints to fetch what an update reads: the animator itself (Prefetch), then, once that has
  // come in, its layers and object (PrefetchState). For the pass over many animators.
  void Prefetch() const noexcept;
  void PrefetchState() const noexcept;

 private:
  friend void RegisterComponents();
  struct StateRun {
    std::shared_ptr<AnimationClip> clip;
    // Its behaviours' place in _behaviours.
    uint32_t firstBehaviour = 0;
    uint32_t behaviourCount = 0;
  };
  struct LayerRun {
    // The first stateCount are the controller's; those past it are kept, empty, for a later bind.
    std::vector<StateRun> states;
    size_t stateCount = 0;
    int32_t current = -1;
    float time = 0;  // seconds into the current state, loops included
    float weight = 1;
    bool fresh = true;  // the current state has not advanced yet: events at time 0 are still due
    // The current state's definition and clip (owned by the controller and `states`), set on
    // entering it, so that an update of a state with nothing due reads no more than these.
    const AnimatorState* def = nullptr;
    const AnimationClip* clip = nullptr;
    bool hasBehaviours = false;
    int32_t pendingState = -1;
    float pendingTime = 0;
  };
  struct Value {
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };

  void Bind();
  // Room in every list for the widest controller bound in the runtime.
  void MakeRoom(SpareBehaviours& spare);
  // Bind for the controller the layers were built for: the same reset, in place.
  void Rebind();
  // The state's behaviours: made, remade or taken from the runtime's spare ones, at the end of
  // _behaviours.
  void MakeBehaviours(const AnimatorState& state, StateRun& run);
  // Remakes the state's behaviours in place for a bind of the same controller.
  void RemakeBehaviours(const AnimatorState& state, const StateRun& run);
  [[nodiscard]] std::span<const std::unique_ptr<StateMachineBehaviour>> Behaviours(
      const StateRun& run) const {
    return {_behaviours.data() + run.firstBehaviour, run.behaviourCount};
  }
  static void StartLayer(const AnimatorLayer& layer, LayerRun& run);
  void ResolveClips();
  [[nodiscard]] const Value* Param(int32_t hash, AnimatorControllerParameterType type) const;
  [[nodiscard]] Value* Param(int32_t hash, AnimatorControllerParameterType type);
  [[nodiscard]] const AnimatorState& StateDef(int32_t layer, int32_t state) const;
  [[nodiscard]] float StateLength(int32_t layer, int32_t state) const;
  [[nodiscard]] float StateRate(int32_t layer, int32_t state) const;
  [[nodiscard]] float RateOf(const AnimatorState& def) const;
  [[nodiscard]] AnimatorStateInfo Info(int32_t layer, int32_t state, float time) const;
  [[nodiscard]] bool ConditionsHold(const AnimatorTransition& t) const;
  void Consume(const AnimatorTransition& t);
  void Enter(int32_t layer, int32_t state, float time);
  void Advance(int32_t layer, float step);
  void FireEvents(int32_t layer, float from, float to, bool inclusive);
  void Emit();
  [[nodiscard]] const SpriteLibrary* Library();
  [[nodiscard]] bool Alive() const noexcept;

  std::shared_ptr<const RuntimeAnimatorController> _controller;
  std::shared_ptr<const RuntimeAnimatorController> _pendingController;
  bool _hasPendingController = false;
  uint64_t _clipVersion = 0;
  uint64_t _bindCount = 0;
  // The first _layerCount are the controller's. Runs past a count stay for a later bind, so a
  // pooled object passed between controllers it held before builds no runs again.
  std::vector<LayerRun> _layers;
  size_t _layerCount = 0;
  // The behaviours of every state, state after state. Room for the widest bind of the runtime, so
  // that a pooled object bound to a controller of any shape grows none of its lists.
  std::vector<std::unique_ptr<StateMachineBehaviour>> _behaviours;
  size_t _claimedBehaviours = 0;  // made ahead for this animator, spare or held by any
  // The runtime's spare behaviours, from the first bind of a controller; its place in their list.
  SpareBehaviours* _spares = nullptr;
  size_t _spareSlot = 0;
  std::vector<Value> _values;
  float _speed = 1;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
  int32_t _updating = 0;

  SpriteSink _spriteSink;
  PropertySink _propertySink;
  static constexpr size_t SPRITE_NAME_ROOM = 63;  // the longest sprite name the game lists is 36
  std::string _sprite;
  uint64_t _libraryVersion = 0;
  // What _sprite was last made from.
  struct Shown {
    const std::string* key = nullptr;
    uint64_t stamp = 0;
    const SpriteLibrary* library = nullptr;
  } _shown;
  // The object's library as of its components' version _libraryComponents.
  const SpriteLibrary* _library = nullptr;
  uint64_t _libraryComponents = 0;
  bool _libraryLooked = false;
  bool _registered = false;
};

}  // namespace Animation
