/*
 * Drives a character through named states. An Update lets the current state run its actions and
 * then ask its transitions, each at its own interval; a transition that names a state goes back to
 * the brain, which exits the old state and enters the new one. Initialize has to come first, since
 * it links the states to the brain and lets the actions and decisions find their agent and
 * character.
 */
#include "battle/characters/AIBrain.h"

#include "battle/characters/Character.h"
#include "platform/engine/Time.h"

namespace Ostrelvane {

void AIAction::Initialize() {
  _agent = GetGameObject().GetComponentInParent<AIAgent>(true);
  _character = GetGameObject().GetComponentInParent<Character>(true);
}

Engine::GameObject* AIAction::Target() const {
  const AIAgent* agent = _agent.Get();
  return agent != nullptr ? agent->target.Get() : nullptr;
}

void AIDecision::Initialize() {
  _agent = GetGameObject().GetComponentInParent<AIAgent>(true);
  _character = GetGameObject().GetComponentInParent<Character>(true);
  _initialized = true;
}

Engine::GameObject* AIDecision::Target() const {
  const AIAgent* agent = _agent.Get();
  return agent != nullptr ? agent->target.Get() : nullptr;
}

// Empty references are skipped. A decision used by two transitions of the state hears the hook
// twice.
void AIState::EnterState() {
  for (const auto& a : actions)
    if (AIAction* action = a.Get()) action->OnEnterState();
  for (const AITransition& t : transitions)
    if (AIDecision* d = t.decision.Get()) d->OnEnterState();
}

void AIState::ExitState() {
  for (const auto& a : actions)
    if (AIAction* action = a.Get()) action->OnExitState();
  for (const AITransition& t : transitions)
    if (AIDecision* d = t.decision.Get()) d->OnExitState();
}

void AIState::PerformActions() {
  for (const auto& a : actions)
    if (AIAction* action = a.Get()) action->PerformAction();
}

void AIState::EvaluateTransition() {
  // Copies: a decision or a state change may not resize the list, but the names must outlive
  // the change they cause.
  for (const AITransition& t : transitions) {
    AIDecision* d = t.decision.Get();
    if (d == nullptr) continue;
    // With trueState "" and falseState "dead", a true answer falls through to the next transition,
    // while a false one asks for "dead" and ends the round, so list order is priority.
    const std::string& next = d->Decide() ? t.trueState : t.falseState;
    if (next.empty()) continue;
    if (_agent != nullptr) _agent->TransitionToState(std::string(next));
    return;
  }
}

void AIAgent::Initialize(IAIStateExtender* stateExtender) {
  _stateExtender = stateExtender;
  for (AIState& s : states) s.SetAgent(this);
  _decision.clear();
  _actions.clear();
  GetGameObject().GetComponentsInChildren(_decision, true);
  GetGameObject().GetComponentsInChildren(_actions, true);
  for (AIDecision* d : _decision) d->Initialize();
  for (AIAction* a : _actions) a->Initialize();
}

AIState* AIAgent::FindState(const std::string& stateName) {
  for (AIState& s : states)
    if (s.stateName == stateName) return &s;
  return nullptr;
}

void AIAgent::TransitionToState(const std::string& newStateName) {
  std::string name = newStateName;
  // The extender answers before the comparison with the current name, so a request it maps to the
  // current state runs no hooks.
  if (_stateExtender != nullptr) {
    std::string extended = _stateExtender->GetStateName(newStateName);
    if (!extended.empty()) name = std::move(extended);
  }
  if (_currentState != nullptr) {
    if (_currentState->stateName == name) return;
    _currentState->ExitState();
  }
  _currentState = FindState(name);
  if (_currentState != nullptr) _currentState->EnterState();
}

void AIAgent::Update() {
  if (_currentState == nullptr || Engine::Time::timeScale() == 0) return;
  const float now = Engine::Time::time();
  // Strictly more than the interval: with 0.5 and a last tick at 10.0, a frame at 10.5 still waits
  // and the next one acts.
  if (_actionFrequency < now - _lastActionUpdate) {
    _currentState->PerformActions();
    _lastActionUpdate = now;
  }
  // The actions may have ended the state (a death in the middle of a tick).
  if (_currentState != nullptr && _decisionFrequency < now - _lastDecisionsUpdate) {
    _currentState->EvaluateTransition();
    _lastDecisionsUpdate = now;
  }
}

}  // namespace Ostrelvane
