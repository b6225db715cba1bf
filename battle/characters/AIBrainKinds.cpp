/*
 * Supplies concrete actions and decisions for a brain's states, and reads those states from
 * template JSON. The nearest-target and radius searches write the brain's target; the chase, the
 * attack and the distance checks then read it through Target(). An Initialize here runs its base
 * first, because partners are looked up on the `_character` that the base finds. Registration ties
 * the type names and fields used in templates to the classes, so it has to run before a template
 * naming them is loaded.
 */
#include "battle/characters/AIBrainKinds.h"

#include <algorithm>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterMeleeAttack.h"
#include "battle/characters/CharacterMovement.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
using Cond = CharacterStates::Conditions;

Character* CharacterOf(const Engine::GameObject* go) {
  return go != nullptr ? go->GetComponent<Character>() : nullptr;
}

// The target's character position when it is one, else its transform's.
Engine::Vector3 AimPointOf(const Engine::GameObject& target) {
  if (const Character* c = CharacterOf(&target)) return c->position();
  return target.GetTransform().Position();
}

const IWeaponReach* WeaponReachOf(const Character* character) {
  return character != nullptr ? FindFace<IWeaponReach>(character->GetGameObject()) : nullptr;
}
}  // namespace

void AIActionAttack::Initialize() {
  AIAction::Initialize();
  _meleeAttack = _character != nullptr ? _character->FindAbility<CharacterMeleeAttack>() : nullptr;
}

void AIActionAttack::PerformAction() {
  if (Target() != nullptr && _meleeAttack != nullptr) _meleeAttack->Attack();
}

void AIActionMoveRandomly::Initialize() {
  AIAction::Initialize();
  _controller = _character != nullptr ? _character->controller() : nullptr;
  // Taken once, so the legs stay around the starting point rather than drifting with the
  // character.
  if (_character != nullptr) _center = _character->GetTransform().Position();
}

void AIActionMoveRandomly::PerformAction() {
  if (_character == nullptr || _controller == nullptr) return;
  const float now = Engine::Time::time();
  // Starts a leg once the pause is over. The pause drawn here is the one that follows this leg:
  // with 1.5 drawn and arrival at time 10, the next leg starts at the first tick after 11.5. Both
  // times begin at 0, so the first leg waits for no drawn pause.
  if (!_moving && _moveTime < now - _lastMoveUpdate) {
    _moveTime = Engine::Random::Range(_randomTime.x, _randomTime.y);
    _destination = Engine::Vector3{_center.x, _center.y, 0} + RandomInsideUnitCircle() * _range;
    _controller->SetMovement(UnitOrZero(_destination - _character->GetTransform().Position()));
    _moving = true;
  }
  if (!_moving) return;
  const Engine::Vector3 p = _character->GetTransform().Position();
  if (Engine::Vector3::Distance(p, _destination) > _thresholdMovement) {
    _controller->MovePosition(p + UnitOrZero(_destination - p) * _speed * Engine::Time::deltaTime());
  } else {
    _lastMoveUpdate = now;
    _moving = false;
  }
}

void AIActionMoveTowardsTarget::Initialize() {
  AIAction::Initialize();
  _movement = _character != nullptr ? _character->characterMovement() : nullptr;
  _weaponReach = WeaponReachOf(_character);
}

void AIActionMoveTowardsTarget::SetDirectionTo(const Engine::GameObject& target) {
  _direction = UnitOrZero(target.GetTransform().Position() - GetTransform().Position());
}

void AIActionMoveTowardsTarget::OnEnterState() {
  Engine::GameObject* target = Target();
  if (target == nullptr) return;
  // The first target is kept while the reference holds, so a new brain target does not redirect
  // the chase; SetTarget does.
  if (!_moveTarget) _moveTarget = target;
  SetDirectionTo(*target);
}

void AIActionMoveTowardsTarget::OnExitState() {
  // Takes back the last direction fed, which no later tick of this state would clear.
  if (_movement != nullptr) _movement->SetMovement({});
}

void AIActionMoveTowardsTarget::PerformAction() {
  if (_character == nullptr || _movement == nullptr) return;
  // Checked before `_stopMove`, so that a stopped action still clears the input while the
  // character holds.
  if (_character->movement->currentState == MS::Hold) {
    _movement->SetMovement({});
    return;
  }
  if (_stopMove) return;
  Engine::GameObject* target = Target();
  if (target == nullptr) return;
  if (!_moveTarget) _moveTarget = target;
  Engine::GameObject& moveTarget = *_moveTarget;
  Engine::Vector3 weapon;
  float range = 0;
  // `weapon` and `range` are filled by CurrentWeaponReach, so the distance is measured only after
  // it answered true. The edge counts as in reach: with a range of 2, a target at exactly 2 stops
  // the walk.
  if (_stopAtWeaponRadius && _weaponReach != nullptr && _weaponReach->CurrentWeaponReach(weapon, range) &&
      Engine::Vector3::Distance(weapon, AimPointOf(moveTarget)) <= range) {
    _movement->SetMovement({});
    return;
  }
  // With a fixed direction, the heading taken on entering the state stays, even when the target
  // moves.
  if (!_moveFixedTargetPosition) SetDirectionTo(moveTarget);
  _movement->SetMovement({_direction.x, _direction.y});
}

void AIActionSetPlayerAsTarget::OnEnterState() {
  if (targetTransform && _agent) _agent->target = targetTransform.Get();
}

void AIActionSkill::Initialize() {
  AIAction::Initialize();
  _skill = _character != nullptr ? FindFace<IBaseCharacterSkill>(_character->GetGameObject()) : nullptr;
}

void AIActionSkill::OnEnterState() {
  if (_skill != nullptr && _skill->TryUseSkill()) _skill->UseSkill();
}

// Entering the state makes one attempt at the skill; attempts at later ticks need
// `_canUseSkillWhenUpdate`. OnUpdate runs either way, until the character is destroyed.
void AIActionSkill::PerformAction() {
  if (_character == nullptr || _skill == nullptr || _character->isDestroy()) return;
  if (_canUseSkillWhenUpdate && _skill->TryUseSkill()) _skill->UseSkill();
  _skill->OnUpdate();
}

bool AIDecisionDetectNearestTarget::Decide() {
  if (_character == nullptr || _character->aimType == AimType::Manual || !_agent) return false;
  ITargetManager* targets = _character->targetManager();
  if (targets == nullptr) return false;
  targets->FindNearestTargets(_found, _character->colliderPosition(), 0, false, 1, true);
  if (_found.empty() || _found.front() == nullptr) return false;
  _agent->target = &_found.front()->targetObject();
  return true;
}

void AIDecisionDetectTargetRadius::Initialize() {
  AIDecision::Initialize();
  _weaponReach = WeaponReachOf(_character);
  // Sized once as the buffer the overlap query fills; a negative maximum counts as 0. The
  // candidates are at most as many, so the searches do not grow their list.
  _results.assign(static_cast<size_t>(std::max(_overlapMaximum, 0)), nullptr);
  _candidates.reserve(_results.size());
}

// Replaces the authored radius on every entry: by the weapon's reach when that is asked for and
// available, else by the attack range. The authored value lasts only without a character.
void AIDecisionDetectTargetRadius::OnEnterState() {
  Engine::Vector3 weapon;
  float range = 0;
  if (_searchAtWeaponRadius && _weaponReach != nullptr && _weaponReach->CurrentWeaponReach(weapon, range))
    _radius = range;
  else if (_character != nullptr)
    _radius = _character->GetAttackRange();
}

// True only when a new target was set. False also covers a look that came too early and a living
// target already held, so a transition's falseState applies in those cases too.
bool AIDecisionDetectTargetRadius::Decide() {
  const float now = Engine::Time::time();
  // `_checked` lets the first look through at once. With a last look at 5 and a frequency of 1, a
  // tick at 5.4 is turned away and one at 6 looks again.
  if (_checked && now - _lastTargetCheckTime < _targetCheckFrequency) return false;
  if (!_agent) return false;
  // Returns before the time is stamped, so a held target does not delay the search after its end.
  // A target without a Character does not count as held.
  if (const Character* current = CharacterOf(_agent->target.Get());
      current != nullptr && !current->isDestroy())
    return false;
  _checked = true;
  _lastTargetCheckTime = now;
  _candidates.clear();
  const Engine::Vector3 origin = GetTransform().Position();
  const int32_t hits =
      Physics::Physics2D::OverlapCircleAll({origin.x, origin.y}, _radius, _results, _targetLayer);
  if (hits <= 0) return false;
  const Engine::GameObject* self = _agent->owner.Get();
  for (int32_t i = 0; i < std::min(hits, _overlapMaximum); ++i) {
    const Physics::Collider2D* c = _results[static_cast<size_t>(i)];
    if (c == nullptr) continue;
    Engine::GameObject& go = c->GetGameObject();
    if (&go == self || go.GetTransform().IsChildOf(GetTransform())) continue;
    _candidates.push_back(&go);
  }
  if (_candidates.empty()) return false;
  // Squared distance sorts the same as distance and needs no root; z is ignored. Measured from the
  // origin, (3, 4) gives 25 and comes before (0, 6) with 36.
  auto planar = [&](const Engine::GameObject* go) {
    const Engine::Vector3 d = go->GetTransform().Position() - origin;
    return d.x * d.x + d.y * d.y;
  };
  std::sort(_candidates.begin(), _candidates.end(),
            [&](const Engine::GameObject* a, const Engine::GameObject* b) { return planar(a) < planar(b); });
  _agent->target = _candidates.front();
  return true;
}

void AIDecisionDistanceToTarget::Initialize() {
  AIDecision::Initialize();
  // The attack range replaces an authored `_range` whenever there is a character.
  if (_character != nullptr) _range = _character->GetAttackRange();
}

bool AIDecisionDistanceToTarget::Decide() {
  const Engine::GameObject* target = Target();
  if (target == nullptr) return false;
  const float d = Engine::Vector3::Distance(GetTransform().Position(), target->GetTransform().Position());
  // At a distance equal to `_range`, LowerThan, Equals and GreaterThan are all true and the strict
  // modes false. Equals compares floats exactly.
  switch (_comparisonMode) {
    case ComparisonModes::StrictlyLowerThan:
      return d < _range;
    case ComparisonModes::LowerThan:
      return d <= _range;
    case ComparisonModes::Equals:
      return d == _range;
    case ComparisonModes::GreaterThan:
      return d >= _range;
    case ComparisonModes::StrictlyGreaterThan:
      return d > _range;
  }
  return false;
}

void AIDecisionReachedTarget::Initialize() {
  AIDecision::Initialize();
  if (_character != nullptr) _range = _character->GetAttackRange();
}

bool AIDecisionReachedTarget::Decide() {
  const Engine::GameObject* target = Target();
  return target != nullptr &&
         Engine::Vector3::Distance(GetTransform().Position(), target->GetTransform().Position()) <= _range;
}

void AIDecisionSkillStart::Initialize() {
  AIDecision::Initialize();
  _skill = _character != nullptr ? FindFace<IBaseCharacterSkill>(_character->GetGameObject()) : nullptr;
}

bool AIDecisionSkillStart::Decide() {
  // Only asks: UseSkill is called by AIActionSkill, not here.
  return _skill != nullptr && _skill->TryUseSkill();
}

bool AIDecisionSkillStop::Decide() {
  return _skill != nullptr && _skill->IsSkillStoped();
}

Character* CharacterLookup::Of(Engine::GameObject* go) {
  if (go == nullptr) return nullptr;
  // An object without a Character is searched again at each call, so one added later is found; a
  // Character that is gone also triggers a new search.
  if (_object.Get() != go || !_character) {
    _object = go;
    _character = go->GetComponent<Character>();
  }
  return _character.Get();
}

// An immovable character answers false whatever its target's condition, so a transition's
// falseState applies. The owner's Character is the one examined; without one, the Character on the
// brain's own object is.
bool AIDecisionTargetIsAlive::Decide() {
  AIAgent* agent = _agent.Get();
  const Character* self = agent != nullptr ? _owner.Of(agent->owner.Get()) : nullptr;
  if (self == nullptr && agent != nullptr) self = _brain.Of(&agent->GetGameObject());
  if (self != nullptr && self->condition != nullptr && self->condition->currentState == Cond::Immovable)
    return false;
  const Character* target = _target.Of(Target());
  return target != nullptr && !target->isDestroy();
}

namespace {

// {"stateName": "idle", "actions": [{"ref": "Brain/Move"}], "transitions":
//  [{"decision": {"ref": "Brain/Alive"}, "trueState": "", "falseState": "dead"}]}
bool ReadStates(AIAgent& brain, const nlohmann::json& j, Engine::FieldContext& ctx) {
  if (!j.is_array()) return false;
  // Meant for loading, before a state is entered: clearing destroys the elements `_currentState`
  // may point to.
  brain.states.clear();
  brain.states.resize(j.size());  // not resized again: the references below point into it
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& s = j[i];
    AIState& state = brain.states[i];
    // The name is the one required key. Absent actions, transitions or transition keys leave their
    // defaults, and an absent trueState or falseState means no change. A failure stops the reading
    // with the earlier states already filled.
    if (!s.is_object() || !s.contains("stateName") || !s["stateName"].is_string()) return false;
    state.stateName = s["stateName"].get<std::string>();
    if (s.contains("actions") &&
        !Engine::FieldCodec<std::vector<Engine::Ref<AIAction>>>::Read(s["actions"], state.actions, ctx))
      return false;
    if (!s.contains("transitions")) continue;
    const nlohmann::json& ts = s["transitions"];
    if (!ts.is_array()) return false;
    state.transitions.resize(ts.size());
    for (size_t k = 0; k < ts.size(); ++k) {
      const nlohmann::json& t = ts[k];
      AITransition& transition = state.transitions[k];
      if (!t.is_object()) return false;
      if (t.contains("decision") &&
          !Engine::FieldCodec<Engine::Ref<AIDecision>>::Read(t["decision"], transition.decision, ctx))
        return false;
      if (t.contains("trueState") &&
          !Engine::FieldCodec<std::string>::Read(t["trueState"], transition.trueState, ctx))
        return false;
      if (t.contains("falseState") &&
          !Engine::FieldCodec<std::string>::Read(t["falseState"], transition.falseState, ctx))
        return false;
    }
  }
  return true;
}

}  // namespace

void RegisterBrainComponents() {
  using Engine::ComponentRegistry;
  // The strings are what templates name, so changing one here breaks the templates that use the
  // old string. `target` and `owner` are not registered as fields and have to be set in code.
  ComponentRegistry::Register<AIAgent>("Ostrelvane.AIAgent")
      .Field("_actionFrequency", &AIAgent::_actionFrequency)
      .Field("_decisionFrequency", &AIAgent::_decisionFrequency)
      .Custom("states", ReadStates);
  ComponentRegistry::Register<AIActionAttack>("Ostrelvane.AIActionAttack");
  ComponentRegistry::Register<AIActionMoveRandomly>("Ostrelvane.AIActionMoveRandomly")
      .Field("_speed", &AIActionMoveRandomly::_speed)
      .Field("_range", &AIActionMoveRandomly::_range)
      .Field("_randomTime", &AIActionMoveRandomly::_randomTime)
      .Field("_thresholdMovement", &AIActionMoveRandomly::_thresholdMovement);
  ComponentRegistry::Register<AIActionMoveTowardsTarget>("Ostrelvane.AIActionMoveTowardsTarget")
      .Field("_stopAtWeaponRadius", &AIActionMoveTowardsTarget::_stopAtWeaponRadius)
      .Field("_moveFixedTargetPosition", &AIActionMoveTowardsTarget::_moveFixedTargetPosition);
  ComponentRegistry::Register<AIActionSetPlayerAsTarget>("Ostrelvane.AIActionSetPlayerAsTarget")
      .Field("targetTransform", &AIActionSetPlayerAsTarget::targetTransform);
  ComponentRegistry::Register<AIActionSkill>("Ostrelvane.AIActionSkill")
      .Field("_canUseSkillWhenUpdate", &AIActionSkill::_canUseSkillWhenUpdate);
  ComponentRegistry::Register<AIDecisionDetectNearestTarget>("Ostrelvane.AIDecisionDetectNearestTarget")
      .Field("_useRange", &AIDecisionDetectNearestTarget::_useRange);
  ComponentRegistry::Register<AIDecisionDetectTargetRadius>("Ostrelvane.AIDecisionDetectTargetRadius")
      .Field("_radius", &AIDecisionDetectTargetRadius::_radius)
      .Field("_targetLayer", &AIDecisionDetectTargetRadius::_targetLayer)
      .Field("_overlapMaximum", &AIDecisionDetectTargetRadius::_overlapMaximum)
      .Field("_targetCheckFrequency", &AIDecisionDetectTargetRadius::_targetCheckFrequency)
      .Field("_searchAtWeaponRadius", &AIDecisionDetectTargetRadius::_searchAtWeaponRadius);
  ComponentRegistry::Register<AIDecisionDistanceToTarget>("Ostrelvane.AIDecisionDistanceToTarget")
      .Field("_comparisonMode", &AIDecisionDistanceToTarget::_comparisonMode)
      .Field("_range", &AIDecisionDistanceToTarget::_range);
  ComponentRegistry::Register<AIDecisionReachedTarget>("Ostrelvane.AIDecisionReachedTarget")
      .Field("_range", &AIDecisionReachedTarget::_range);
  ComponentRegistry::Register<AIDecisionSkillStart>("Ostrelvane.AIDecisionSkillStart");
  ComponentRegistry::Register<AIDecisionSkillStop>("Ostrelvane.AIDecisionSkillStop");
  ComponentRegistry::Register<AIDecisionTargetIsAlive>("Ostrelvane.AIDecisionTargetIsAlive");
}

}  // namespace Ostrelvane
