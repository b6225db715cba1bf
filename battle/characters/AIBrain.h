#pragma once
#include <string>
#include <vector>

#include "battle/characters/CombatFaces.h"
#include "platform/engine/Component.h"

// The AI brain: a small state machine of named states authored on the character's template.
// Each state runs its actions at the brain's action frequency and asks its transitions'
// decisions at the decision frequency, both on scaled game time (frozen at time scale 0).
// Actions and decisions are components under the brain's object; states and transitions are
// plain records that refer to them. Everything runs on the main thread in Update.
namespace Ostrelvane {

class AIAgent;
class Character;

// The character's say on state names: a non-empty answer replaces the requested name.
class IAIStateExtender {
 public:
  virtual ~IAIStateExtender() = default;
  [[nodiscard]] virtual std::string GetStateName(const std::string& newStateName) = 0;
};

// A skill holder as the brain drives it (the player's and the enemies').
class IBaseCharacterSkill {
 public:
  virtual ~IBaseCharacterSkill() = default;
  [[nodiscard]] virtual bool TryUseSkill() = 0;
  [[nodiscard]] virtual bool IsSkillStoped() = 0;
  virtual void UseSkill() = 0;
  virtual void OnUpdate() = 0;
};

// What a state does at each action tick. Initialize is called once by the brain's Initialize;
// the hooks by the state changes of the brain it belongs to.
class AIAction : public Engine::Component {
 public:
  virtual void Initialize();
  virtual void OnEnterState() {}
  virtual void OnExitState() {}
  virtual void PerformAction() {}

 protected:
  // The brain's target, or null.
  [[nodiscard]] Engine::GameObject* Target() const;
  // The character in the parents (found by Initialize).
  Character* _character = nullptr;
  Engine::Ref<AIAgent> _agent;
};

// A question a transition asks at each decision tick.
class AIDecision : public Engine::Component {
 public:
  virtual void Initialize();
  virtual void OnEnterState() {}
  virtual void OnExitState() {}
  [[nodiscard]] virtual bool Decide() { return false; }

 protected:
  [[nodiscard]] Engine::GameObject* Target() const;
  Character* _character = nullptr;
  Engine::Ref<AIAgent> _agent;
  bool _initialized = false;
};

// An empty state name means "no change".
struct AITransition {
  Engine::Ref<AIDecision> decision;
  std::string trueState;
  std::string falseState;
};

class AIState {
 public:
  void EnterState();
  void ExitState();
  void PerformActions();
  // At most one state change: the first transition whose answer names a state.
  void EvaluateTransition();
  void SetAgent(AIAgent* agent) { _agent = agent; }

  std::string stateName;
  std::vector<Engine::Ref<AIAction>> actions;
  std::vector<AITransition> transitions;

 private:
  AIAgent* _agent = nullptr;  // the brain that owns this state
};

class AIAgent : public Engine::Component, public IBrainTarget {
 public:
  // Called by the character's Initialize with itself: collects the actions and decisions under
  // the brain and initialises them (decisions first).
  void Initialize(IAIStateExtender* stateExtender);
  // Exit hooks of the current state, then enter hooks of the new one; nothing for the current
  // name. An unknown name leaves the brain without a state (no ticks) until a known one comes.
  void TransitionToState(const std::string& newStateName);
  [[nodiscard]] AIState* FindState(const std::string& stateName);
  [[nodiscard]] AIState* currentState() const noexcept { return _currentState; }
  [[nodiscard]] const std::vector<AIAction*>& GetActions() const noexcept { return _actions; }
  [[nodiscard]] const std::vector<AIDecision*>& GetDecisions() const noexcept { return _decision; }
  [[nodiscard]] Engine::GameObject* brainTarget() const override { return target.Get(); }
  void SetTarget(Engine::GameObject* newTarget) { target = newTarget; }

 private:
  // What every Update reads comes first, on the object's first lines.
  AIState* _currentState = nullptr;  // an element of `states`, which is not resized after load
  float _lastActionUpdate = 0, _lastDecisionsUpdate = 0;

 public:
  // Template fields (the frequencies beside the state, which Update reads with them).
  float _actionFrequency = 0;
  float _decisionFrequency = 0;
  std::vector<AIState> states;

  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Engine::GameObject> owner;

 protected:
  void Update() override;

 private:
  std::vector<AIDecision*> _decision;
  std::vector<AIAction*> _actions;
  IAIStateExtender* _stateExtender = nullptr;
};

// Registers the brain and its action and decision kinds that need no weapon.
void RegisterBrainComponents();

}  // namespace Ostrelvane
