#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimationClip.h"

namespace Animation {

// The hash animators use for state, parameter and tag names (FNV-1a). It never yields -1, which
// callers keep for "absent".
[[nodiscard]] int32_t StringToHash(std::string_view name) noexcept;

// The numbers are the engine's parameter types the game compares against.
enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : int32_t {
  If = 1,
  IfNot = 2,
  Greater = 3,
  Less = 4,
  Equals = 6,
  NotEqual = 7
};

struct AnimatorCondition {
  int32_t parameter = 0;  // index into the parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

// A way out of a state (or out of any state): taken at the first update in which all its
// conditions hold, and, with an exit time, only once the state's normalised time passes that
// time (each loop again for an exit time below 1). Destination -1 leaves for the layer's default
// state. Offset is the normalised time the destination starts at.
struct AnimatorTransition {
  int32_t destination = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float offset = 0;
  bool canTransitionToSelf = true;  // for transitions from any state
};

struct BehaviourDef {
  std::string type;
  std::shared_ptr<const nlohmann::json> fields;
  int32_t kind = -1;  // StateMachineBehaviour::KindOf(type), looked up once at load
};

struct AnimatorState {
  std::string name;
  int32_t nameHash = 0;
  int32_t fullPathHash = 0;  // of "Layer.State"
  std::string clip;          // the clip name; empty for a state without a clip
  float speed = 1;
  int32_t speedParameter = -1;  // a float parameter multiplying the speed, or -1
  std::string tag;
  int32_t tagHash = 0;
  std::vector<AnimatorTransition> transitions;
  std::vector<BehaviourDef> behaviours;
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;
  int32_t defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  // The index of the state with that name hash, or -1.
  [[nodiscard]] int32_t FindState(int32_t nameHash) const noexcept;
};

class AnimatorController;

// What an animator plays: a controller, or an override of one that replaces some of its clips.
// Shared between animators; main thread only.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  [[nodiscard]] virtual const AnimatorController& Base() const = 0;
  // The clip played under a clip name, null for none.
  [[nodiscard]] virtual std::shared_ptr<AnimationClip> ResolveClip(const std::string& clipName) const = 0;
  // Changes whenever ResolveClip may answer otherwise.
  [[nodiscard]] virtual uint64_t Version() const = 0;
};

// States, layers, parameters and clips, loaded from a JSON asset:
// {"parameters": [{"name": "Run", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 1}],
//  "clips": {"Idle": {clip}, ...},
//  "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
//              "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "Speed", "tag": "",
//                          "behaviours": [{"type": "...", ...fields}],
//                          "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}],
//                                           "hasExitTime": false, "exitTime": 1, "offset": 0}]}],
//              "anyState": [{"to": "Dead", "conditions": [...], "canTransitionToSelf": false}]}]}
// "to": "Exit" leaves for the default state. Condition modes: If and IfNot (bool, trigger),
// Greater and Less (float, int), Equals and NotEqual (int), with a "threshold".
class AnimatorController final : public RuntimeAnimatorController {
 public:
  struct LoadResult {
    std::shared_ptr<AnimatorController> controller;  // null on failure
    std::string error;
  };
  [[nodiscard]] static LoadResult FromJsonText(std::string name, std::string_view text);
  [[nodiscard]] static LoadResult FromFile(const std::filesystem::path& path);

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] const std::vector<AnimatorControllerParameter>& Parameters() const noexcept {
    return _parameters;
  }
  [[nodiscard]] const std::vector<AnimatorLayer>& Layers() const noexcept { return _layers; }
  // The clips by name, as authored.
  [[nodiscard]] const std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Clips()
      const noexcept {
    return _clips;
  }
  // The index of the parameter with that name hash, or -1.
  [[nodiscard]] int32_t FindParameter(int32_t nameHash) const noexcept;

  [[nodiscard]] const AnimatorController& Base() const override { return *this; }
  [[nodiscard]] std::shared_ptr<AnimationClip> ResolveClip(const std::string& clipName) const override;
  [[nodiscard]] uint64_t Version() const override { return 0; }

 private:
  static LoadResult Parse(std::string name, const nlohmann::json& j);
  std::string _name;
  std::vector<AnimatorControllerParameter> _parameters;
  std::vector<AnimatorLayer> _layers;
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> _clips;
};

// A controller with some clips replaced by name, for one animator or a few (a projectile swaps
// its flight clip, a character its whole set). An override of null puts the original back.
class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);
  [[nodiscard]] const RuntimeAnimatorController& Inner() const noexcept { return *_inner; }
  void SetClip(const std::string& originalClipName, std::shared_ptr<AnimationClip> clip);
  // The replacement under that name, null when there is none.
  [[nodiscard]] std::shared_ptr<AnimationClip> GetOverride(std::string_view originalClipName) const;

  [[nodiscard]] const AnimatorController& Base() const override { return _inner->Base(); }
  [[nodiscard]] std::shared_ptr<AnimationClip> ResolveClip(const std::string& clipName) const override;
  [[nodiscard]] uint64_t Version() const override { return _version + _inner->Version(); }

 private:
  std::shared_ptr<const RuntimeAnimatorController> _inner;
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> _overrides;
  uint64_t _version = 1;
};

}  // namespace Animation
