/*
 * Turns animator callbacks and clip events into typed events that a character and its skills can
 * listen to. A behaviour raises entry, update and exit with its type; OnStateUpdate and
 * OnStateExit share `_exited`, so that one visit to a state reports one exit. The handler relays
 * clip events by their number.
 */
#include "battle/characters/AnimationEvents.h"

#include <nlohmann/json.hpp>

namespace Ostrelvane {

bool AnimationBehaviour::ParseType(const nlohmann::json& fields, AnimationEventType& type,
                                   std::string& error) {
  type = AnimationEventType{};
  if (auto it = fields.find("_type"); it != fields.end()) {
    // Checked as 64 bits before the cast, so that a value such as 4294967296 is refused rather
    // than cut to 0.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 21) {
      error = "_type must be an AnimationEventType number (0 to 21)";
      return false;
    }
    type = static_cast<AnimationEventType>(it->get<int32_t>());
  }
  return true;
}

void AnimationBehaviour::Register() {
  if (IsRegistered(TYPE_NAME)) return;
  StateMachineBehaviour::Register(
      TYPE_NAME,
      [](const nlohmann::json& fields, std::string& error) -> std::unique_ptr<StateMachineBehaviour> {
        AnimationEventType type{};
        if (!ParseType(fields, type, error)) return nullptr;
        return std::make_unique<AnimationBehaviour>(type);
      });
}

bool AnimationBehaviour::Remake(std::string_view typeName, const nlohmann::json& fields) {
  std::string error;
  if (typeName != TYPE_NAME || !ParseType(fields, _type, error)) return false;
  _exited = false;
  // Handlers of the former holder must go, or they would hear the next one's states.
  onStateEntered.Clear();
  onStateUpdated.Clear();
  onStateExited.Clear();
  return true;
}

void AnimationBehaviour::OnStateEnter(Animation::Animator& animator,
                                      const Animation::AnimatorStateInfo& state, int32_t layer) {
  onStateEntered.Raise(_type, animator, state, layer);
  _exited = false;
}

void AnimationBehaviour::OnStateUpdate(Animation::Animator& animator,
                                       const Animation::AnimatorStateInfo& state, int32_t layer) {
  // A finished Dead clip reports the exit here, judged on layer 0 whatever `layer` is, and
  // OnStateExit then stays silent. The update event still follows.
  if (_type == AnimationEventType::Dead && !_exited &&
      animator.GetCurrentAnimatorStateInfo(0).normalizedTime >= 1) {
    _exited = true;
    onStateExited.Raise(_type, animator, state, layer);
  }
  onStateUpdated.Raise(_type, animator, state, layer);
}

void AnimationBehaviour::OnStateExit(Animation::Animator& animator, const Animation::AnimatorStateInfo& state,
                                     int32_t layer) {
  if (_exited) return;
  _exited = true;
  onStateExited.Raise(_type, animator, state, layer);
}

void AnimationEventHandler::ReceiveAnimationEvent(const Animation::AnimationEvent& e) {
  // Clip events with other function names are ignored.
  if (e.functionName == "OnEvent") OnEvent(static_cast<AnimationEventType>(e.intParameter));
}

}  // namespace Ostrelvane
