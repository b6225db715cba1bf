#include "battle/characters/AnimationEvents.h"

#include <nlohmann/json.hpp>

namespace Ostrelvane {

void AnimationBehaviour::Register() {
  if (IsRegistered(TYPE_NAME)) return;
  StateMachineBehaviour::Register(
      TYPE_NAME,
      [](const nlohmann::json& fields, std::string& error) -> std::unique_ptr<StateMachineBehaviour> {
        int32_t type = 0;
        if (auto it = fields.find("_type"); it != fields.end()) {
          if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 21) {
            error = "_type must be an AnimationEventType number (0 to 21)";
            return nullptr;
          }
          type = it->get<int32_t>();
        }
        return std::make_unique<AnimationBehaviour>(static_cast<AnimationEventType>(type));
      });
}

void AnimationBehaviour::OnStateEnter(Animation::Animator& animator,
                                      const Animation::AnimatorStateInfo& state, int32_t layer) {
  onStateEntered.Raise(_type, animator, state, layer);
  _exited = false;
}

void AnimationBehaviour::OnStateUpdate(Animation::Animator& animator,
                                       const Animation::AnimatorStateInfo& state, int32_t layer) {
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
  if (e.functionName == "OnEvent") OnEvent(static_cast<AnimationEventType>(e.intParameter));
}

}  // namespace Ostrelvane
