#pragma once
#include "battle/characters/CharacterStates.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Ostrelvane {

// Placed on animator states: tells entry, each update and exit, tagged with the state's type. A
// Dead state reports its exit once its clip has played to the end, even if the animator stays.
class AnimationBehaviour final : public Animation::StateMachineBehaviour {
 public:
  using StateEventHandler =
      Engine::Event<AnimationEventType, Animation::Animator&, const Animation::AnimatorStateInfo&, int32_t>;
  static constexpr const char* TYPE_NAME = "Ostrelvane.AnimationBehaviour";
  // Registers the behaviour type for controllers ("_type": the AnimationEventType number).
  static void Register();

  // Room for the handlers of a character and its skills: remade for pooled enemies of other rows,
  // a behaviour is heard by as many as the enemy holding it has skills.
  static constexpr size_t HANDLER_ROOM = 4;

  explicit AnimationBehaviour(AnimationEventType type) : _type(type) {
    onStateEntered.Reserve(HANDLER_ROOM);
    onStateExited.Reserve(HANDLER_ROOM);
  }
  void OnStateEnter(Animation::Animator& animator, const Animation::AnimatorStateInfo& state,
                    int32_t layer) override;
  void OnStateUpdate(Animation::Animator& animator, const Animation::AnimatorStateInfo& state,
                     int32_t layer) override;
  void OnStateExit(Animation::Animator& animator, const Animation::AnimatorStateInfo& state,
                   int32_t layer) override;
  bool Remake(std::string_view typeName, const nlohmann::json& fields) override;
  [[nodiscard]] AnimationEventType type() const noexcept { return _type; }

  StateEventHandler onStateEntered, onStateUpdated, onStateExited;

 private:
  // The "_type" field (0 when absent); false, with the reason, for one out of range.
  static bool ParseType(const nlohmann::json& fields, AnimationEventType& type, std::string& error);

  AnimationEventType _type;
  bool _exited = false;
};

// Relays the events that clips raise at their frames ("OnEvent" with the type as its number).
class AnimationEventHandler final : public Engine::Component, public Animation::IAnimationEventReceiver {
 public:
  // Room for the character and each of its skills, made with the object: a pooled enemy of
  // another row may bring more skills.
  AnimationEventHandler() { onEvent.Reserve(AnimationBehaviour::HANDLER_ROOM + 1); }
  void ReceiveAnimationEvent(const Animation::AnimationEvent& e) override;
  void OnEvent(AnimationEventType type) { onEvent.Raise(type); }

  Engine::Event<AnimationEventType> onEvent;
};

}  // namespace Ostrelvane
