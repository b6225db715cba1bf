/*
 * Runs a fighter's life: it wires the components together, drives the abilities on each update and
 * turns state changes into animation. Initialize creates the two state machines and caches the
 * abilities, so it comes before the rest can take effect. After that, a change in either machine
 * leads to UpdateAnimator, and a condition of Dead first runs OnDeath, which stops the brain and
 * ends in the death callback. The object is switched off when the death animation's state exits.
 * Subscriptions are dropped on disable and taken up again on enable, guarded so that none is
 * doubled.
 */
#include "battle/characters/Character.h"

#include <algorithm>

#include "battle/characters/AnimationEvents.h"
#include "battle/characters/CharacterAbility.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/CharacterMovement.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/Health.h"
#include "core/InputManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
template <typename T>
void ResetMachine(std::unique_ptr<StateMachine<T>>& machine) {
  // The first call makes the machine; later ones keep the same object, so pointers to it survive
  // reuse.
  if (machine == nullptr) {
    machine = std::make_unique<StateMachine<T>>();
    return;
  }
  machine->OnStateChange.Clear();
  // Written directly and not through ChangeState, so the reset itself notifies nobody.
  machine->currentState = machine->previousState = T{};
}
}  // namespace

Character::Character() {
  // Room up front, so that registering up to HIT_TRACKER_ROOM trackers does not reallocate.
  _hitTrackers.reserve(HIT_TRACKER_ROOM);
}

Character::~Character() = default;

void Character::Initialize(const ICharacterStatInfo* statInfo, ITargetManager* targetManager,
                           ICameraManager* cameraManager, IPoolManager* poolManager,
                           IBattleEffectManager* battleEffectManager, DeathCallback death) {
  _statInfo = statInfo;
  _targetManager = targetManager;
  _cameraManager = cameraManager;
  _poolManager = poolManager;
  _battleEffectManager = battleEffectManager;
  _death = std::move(death);

  // Must come before the machines are cleared: with _statesSubscribed still true, SubscribeStates
  // below would return early and leave the emptied machines without handlers.
  UnsubscribeStates();
  // A pooled character reuses its machines: back to their first state, every handler dropped.
  ResetMachine(movement);
  ResetMachine(condition);
  SubscribeStates();

  // Null for any type but Player, so its readers must test it.
  _inputManager = _chracterType == CharacterType::Player ? InputManager::Instance() : nullptr;
  if (!_health) _health = GetComponent<Health>();
  if (!_controller) _controller = GetComponent<CharacterController>();
  SubscribeHit();

  CacheAbilitiesAtInit();
  // Binds the animator on the first life only; on a later one UpdateAnimator below checks whether
  // the behaviours need subscribing again.
  AssignAnimator(false);
  UpdateAnimator();
  _orientation = FindAbility<CharacterOrientation>();
  _characterMovement = FindAbility<CharacterMovement>();
  _characterDebuff = FindAbility<CharacterDebuff>();
  for (CharacterAbility* a : _characterAbilities) a->Initialize();
  // Each Initialize may give an ability work again (or take it away).
  RebuildHookLists();
  if (!_agent) _agent = GetComponent<AIAgent>();
  if (AIAgent* brain = _agent.Get()) {
    // The owner is set before the brain is initialised and enters its first state.
    brain->owner = &GetGameObject();
    brain->Initialize(this);
    brain->TransitionToState("idle");
  }

  if (!_collider) _collider = GetComponent<Physics::Collider2D>();
  movement->ChangeState(MovementStates::Idle);
  condition->ChangeState(Conditions::Normal);
  if (!_animationEventHandler) _animationEventHandler = GetComponent<AnimationEventHandler>();
  if (AnimationEventHandler* relay = _animationEventHandler.Get()) {
    // Drops the handler of an earlier life first, so a reused character does not handle one event
    // twice.
    relay->onEvent.Unsubscribe(_animationEventToken);
    _animationEventToken =
        relay->onEvent.Subscribe([this](AnimationEventType type) { OnAnimationEvent(type); });
  }
}

float Character::GetKnockbackForce() const {
  return _statInfo != nullptr ? _statInfo->GetKnockbackForce() : 0;
}

bool Character::isDestroy() const {
  // Also false before Initialize, while there is no condition machine yet.
  return condition != nullptr && condition->currentState == Conditions::Dead;
}

Engine::Vector3 Character::transformPosition() const {
  return GetTransform().Position();
}

Engine::Vector3 Character::colliderPosition() const {
  if (const Physics::Collider2D* c = _collider.Get()) return c->Bounds().center;
  return GetTransform().Position();
}

Engine::Vector3 Character::colliderRandomPosition() const {
  const Physics::Collider2D* c = _collider.Get();
  if (c == nullptr) return {};
  const Engine::Bounds b = c->Bounds();
  return {Engine::Random::Range(b.Min().x, b.Max().x), Engine::Random::Range(b.Min().y, b.Max().y), 0};
}

float Character::colliderRadius() const {
  // Only a circle has a radius to give; another shape, or no collider, counts as 1.
  if (const auto* circle = dynamic_cast<const Physics::CircleCollider2D*>(_collider.Get()))
    return circle->Radius();
  return 1;
}

Engine::GameObject* Character::GetHitEffect(const std::string& hitEffectName) {
  return _poolManager != nullptr ? _poolManager->GetPooledGameObject(PoolObjectType::Effect, hitEffectName)
                                 : nullptr;
}

Engine::Transform* Character::model() const {
  return _model ? &_model->GetTransform() : nullptr;
}

IFlicker* Character::FindFlicker() const {
  // Looked up again only when the object's components change: hits come many a frame.
  const Engine::GameObject& go = GetGameObject();
  // _flickerLooked tells "searched and found none" from "not searched yet", so a character without
  // a flicker is not searched again on each hit either.
  if (_flickerLooked && _flickerVersion == go.ComponentsVersion()) return _flicker;
  _flicker = nullptr;
  for (const auto& c : go.Components())
    if (auto* f = dynamic_cast<IFlicker*>(c.get())) {
      _flicker = f;
      break;
    }
  _flickerVersion = go.ComponentsVersion();
  _flickerLooked = true;
  return _flicker;
}

void Character::ShowFlicker(float duration, float speed) {
  if (IFlicker* f = FindFlicker()) f->ShowFlicker(duration, speed);
}

void Character::Destroy() {
  // Only changes the state; the work of dying is done by the condition handler, which calls
  // OnDeath.
  if (condition != nullptr) condition->ChangeState(Conditions::Dead);
}

void Character::OnEnable() {
  // Before the first Initialize there is no bound animator to subscribe to, and SubscribeStates
  // returns as well because the machines do not exist.
  if (_animatorInitialized) SubscribeBehaviours();
  SubscribeStates();
  if (!_health) _health = GetComponent<Health>();
  SubscribeHit();
}

void Character::OnDisable() {
  UnsubscribeStates();
  UnsubscribeHit();
}

void Character::SubscribeStates() {
  // Initialize makes both machines together, so testing movement covers condition too.
  if (_statesSubscribed || movement == nullptr) return;
  _movementToken = movement->OnStateChange.Subscribe([this] { UpdateAnimator(); });
  _conditionToken = condition->OnStateChange.Subscribe([this] {
    // OnDeath goes first, so the brain is stopped and the abilities are reset before the death
    // pose is chosen.
    if (condition->currentState == Conditions::Dead) OnDeath();
    UpdateAnimator();
  });
  _statesSubscribed = true;
}

void Character::UnsubscribeStates() {
  if (!_statesSubscribed) return;
  movement->OnStateChange.Unsubscribe(_movementToken);
  condition->OnStateChange.Unsubscribe(_conditionToken);
  _statesSubscribed = false;
}

void Character::SubscribeHit() {
  Health* h = _health.Get();
  // Initialize and OnEnable both come through here; the second call for the same Health does
  // nothing, so a hit is not handled twice.
  if (h == nullptr || h == _hitSubscribedTo) return;
  UnsubscribeHit();
  _hitToken = h->OnHit.Subscribe(
      [this](Engine::GameObject* instigator, bool critical) { OnHit(instigator, critical); });
  _hitSubscribedTo = h;
}

void Character::UnsubscribeHit() {
  if (_hitSubscribedTo == nullptr) return;
  // The stored pointer is only compared, never dereferenced. The token is handed back only if
  // _health still gives the Health it came from.
  if (Health* h = _health.Get(); h == _hitSubscribedTo) h->OnHit.Unsubscribe(_hitToken);
  _hitSubscribedTo = nullptr;
}

// The prefetches are hints and change speed only, not results. The order of the last two calls
// does matter: the early hooks of this character are all done before its first main hook runs.
void Character::Update() {
  // A thousand characters a frame, their pieces all over the heap: the state machines and the
  // abilities every hook reads are fetched together up front, not one after the other.
  __builtin_prefetch(movement.get());
  __builtin_prefetch(condition.get());
  for (const CharacterAbility* a : _processAbilities) {
    __builtin_prefetch(a);
    __builtin_prefetch(&a->_initialized);
  }
  if (CharacterController* c = _controller.Get()) __builtin_prefetch(c);
  if (_characterMovement != nullptr) _characterMovement->PrefetchAgent();
  if (const Engine::GameObject* m = _model.Get()) {
    // The orientation reads the model's scale, on the transform's second line.
    const auto* t = reinterpret_cast<const char*>(&m->GetTransform());
    __builtin_prefetch(t);
    __builtin_prefetch(t + 64);
  }
  EarlyProcessAbilities();
  ProcessAbilities();
}

// Both lists keep the order of _characterAbilities; RunAbilities relies on this to find its place
// again after a rebuild.
void Character::RebuildHookLists() {
  _hooksChanged = false;
  _earlyAbilities.clear();
  _processAbilities.clear();
  for (CharacterAbility* a : _characterAbilities) {
    if (!a->EmptyEarlyProcess()) _earlyAbilities.push_back(a);
    if (!a->EmptyProcess()) _processAbilities.push_back(a);
  }
}

// Calls Hook on the enabled, initialised abilities of list, in order, and drops those whose hook
// turned out to have nothing to do. An ability given work again meanwhile joins at its place:
// after the one that gave it, it is called in this same walk.
template <void (CharacterAbility::*Hook)(), bool (CharacterAbility::*Empty)() const noexcept>
void Character::RunAbilities(std::vector<CharacterAbility*>& list) {
  if (_hooksChanged) RebuildHookLists();
  bool drop = false;
  size_t i = 0;
  while (i < list.size()) {
    CharacterAbility* a = list[i++];
    // A skipped ability stays in the list, so it runs again once enabled, without a rebuild.
    if (!a->Enabled() || !a->initialized()) continue;
    (a->*Hook)();
    // Only noted here: erasing during the walk would shift the entries that i counts on.
    drop = drop || (a->*Empty)();
    if (!_hooksChanged) continue;
    // Go on after a, by its place among all the abilities.
    const auto place = [&](const CharacterAbility* b) {
      return std::ranges::find(_characterAbilities, b) - _characterAbilities.begin();
    };
    // Uses the place among all abilities because a itself may have left the rebuilt list. With
    // abilities A, B, C and a list of A and C, A giving B work makes the list A, B, C; i stops at
    // 1 and B runs next. If C gives work to A, i passes both, and A waits for the next walk.
    const auto at = place(a);
    RebuildHookLists();
    i = 0;
    while (i < list.size() && place(list[i]) <= at) ++i;
  }
  // Asks each entry again, so an ability that was empty after its hook but has since been given
  // work is kept.
  if (drop) std::erase_if(list, [](const CharacterAbility* a) { return (a->*Empty)(); });
}

void Character::EarlyProcessAbilities() {
  RunAbilities<&CharacterAbility::EarlyProcessAbility, &CharacterAbility::EmptyEarlyProcess>(_earlyAbilities);
}

void Character::ProcessAbilities() {
  RunAbilities<&CharacterAbility::ProcessAbility, &CharacterAbility::EmptyProcess>(_processAbilities);
}

void Character::CacheAbilitiesAtInit() {
  // The abilities are collected once for the object's life; a component added later is not picked
  // up here.
  if (_abilitiesCached) return;
  GetGameObject().GetComponents(_characterAbilities);
  // Both lists start with every ability, and Initialize narrows them once the abilities have been
  // initialised.
  _earlyAbilities = _characterAbilities;
  _processAbilities = _characterAbilities;
  _abilitiesCached = true;
}

void Character::AssignAnimator(bool forceAssignation) {
  // A forced call repeats the binding, for example for a changed model, but keeps an animator that
  // is already set.
  if (_animatorInitialized && !forceAssignation) return;
  if (!_animator) _animator = GetComponent<Animation::Animator>();
  BindModelSprite();
  SubscribeBehaviours();
  _animatorInitialized = true;
}

void Character::BindModelSprite() {
  Animation::Animator* a = _animator.Get();
  Engine::GameObject* m = _model.Get();
  if (a == nullptr || m == nullptr) return;
  // The clips' frames show on the model; clips without frames keep the sprite the model has.
  Engine::Ref<Render::SpriteRenderer> r = m->GetComponent<Render::SpriteRenderer>();
  if (r.Get() == nullptr) return;
  // The sink holds its own copy of the reference and tests it for each sprite, so it does not
  // depend on this character or on the renderer still being there.
  a->SetSpriteSink([r](std::string_view sprite) {
    if (Render::SpriteRenderer* renderer = r.Get()) renderer->SetSprite(sprite);
  });
}

void Character::SubscribeBehaviours() {
  Animation::Animator* a = _animator.Get();
  if (a == nullptr) return;
  // Each bind (a new controller, or coming back active) makes the animator's behaviours anew or
  // remakes them, their subscriptions gone, so only the current bind is heard.
  if (!_exitTokens.empty() && a->BindCount() == _behavioursBind) return;
  _exitTokens.clear();
  // Room for the most any controller places, kept across a pooled enemy's lives and controllers.
  _exitTokens.reserve(EXIT_TOKEN_ROOM);
  _lastAnimatorPair.reset();  // a new bind starts in its default state
  // Remembered so that the next call can tell whether these tokens belong to the current bind.
  _behavioursBind = a->BindCount();
  a->ForEachBehaviour<AnimationBehaviour>([this](AnimationBehaviour& b) {
    _exitTokens.emplace_back(&b,
                             b.onStateExited.Subscribe([this](AnimationEventType type, Animation::Animator&,
                                                              const Animation::AnimatorStateInfo&,
                                                              int32_t) { OnAnimationStateExited(type); }));
  });
}

void Character::UpdateAnimator() {
  Animation::Animator* a = _animator.Get();
  if (a == nullptr || movement == nullptr) return;
  // Must precede the comparison below: a new bind clears _lastAnimatorPair, so the state is played
  // again even though neither machine has changed.
  SubscribeBehaviours();
  const std::pair pair{movement->currentState, condition->currentState};
  // Both machines' handlers and several direct calls end up here; without this test a repeated
  // call would restart the clip from its beginning. The abilities are not told again either.
  if (_lastAnimatorPair == pair) return;
  _lastAnimatorPair = pair;
  const char* state = nullptr;
  // Death outranks movement: a character killed while Running shows Dead, not Run.
  if (pair.second == Conditions::Dead) {
    state = "Dead";
  } else {
    switch (pair.first) {
      case MovementStates::Idle:
      case MovementStates::AttackEnd:
        state = "Idle";
        break;
      case MovementStates::AttackReady:
        state = "Attack_Ready";
        break;
      case MovementStates::Attack:
        state = "Attack";
        break;
      case MovementStates::Running:
        state = "Run";
        break;
      // Other movement states choose no clip here, so the current one goes on, but the abilities
      // below are still told.
      default:
        break;
    }
  }
  if (state != nullptr) {
    const int32_t hash = Animation::Animator::StringToHash(state);
    // A controller without that state keeps playing what it has.
    if (a->HasState(0, hash)) a->Play(hash, 0, 0);
  }
  for (CharacterAbility* ability : _characterAbilities)
    if (ability->Enabled() && ability->initialized()) ability->UpdateAnimator();
}

void Character::OnAnimationStateExited(AnimationEventType type) {
  // Leaving the attack clip ends the attack: the change to Idle reaches UpdateAnimator through the
  // movement handler.
  if (type == AnimationEventType::Attack && movement != nullptr) movement->ChangeState(MovementStates::Idle);
  // A revival leaves the death pose too: only a character still dead is put away.
  if (type == AnimationEventType::Dead && isDestroy()) GetGameObject().SetActive(false);
}

// Called by the condition handler when the state becomes Dead. It does not switch the object off,
// which lets the death animation play; OnAnimationStateExited does that afterwards.
void Character::OnDeath() {
  // Every battle template carries a brain; a fighter built without one skips it.
  if (AIAgent* brain = _agent.Get()) {
    brain->TransitionToState("dead");
    brain->target = nullptr;
    // Stays off until RespawnAt enables the brain again.
    brain->SetEnabled(false);
  }
  if (CharacterController* c = _controller.Get()) c->Reset();
  Reset();
  // Last, so the receiver gets a character whose brain is stopped and whose abilities are reset.
  // Without a Health the instigator is null.
  if (_death) _death(*this, _addKillCount, _health ? _health->lastInstigator.Get() : nullptr);
}

void Character::Reset() {
  // Disabled abilities are passed over and keep the values they have.
  for (CharacterAbility* a : _characterAbilities)
    if (a->Enabled()) a->ResetAbility();
}

void Character::RespawnAt(Engine::Vector3 spawnPoint, FacingDirection facing) {
  // Moved before it is activated, so whatever runs on enabling already sees the new position.
  GetTransform().SetPosition(spawnPoint);
  // Activation has to precede the state changes below: OnDisable dropped the state handlers, and
  // OnEnable brings them back to hear those changes.
  if (!GetGameObject().ActiveInHierarchy()) GetGameObject().SetActive(true);
  if (condition != nullptr) {
    // The condition goes first, so that when movement changes UpdateAnimator no longer finds Dead
    // and can choose Idle.
    condition->ChangeState(Conditions::Normal);
    movement->ChangeState(MovementStates::Idle);
  }
  if (Animation::Animator* a = _animator.Get()) a->SetEnabled(true);
  if (AIAgent* brain = _agent.Get()) {
    // Undoes the disabling in OnDeath before the brain is sent back to idle.
    brain->SetEnabled(true);
    brain->TransitionToState("idle");
  }
  if (_orientation != nullptr) _orientation->Face(facing);
  if (CharacterController* c = _controller.Get()) c->Reset();
  Reset();
  // Does nothing if the handlers above have already shown this pair of states; otherwise it brings
  // the animation up to date.
  UpdateAnimator();
}

void Character::SetActiveNavAgent(bool active) {
  // Only the agent's position updating is switched; the component itself is not disabled.
  if (auto* agent = GetComponent<Navigation::NavMeshAgent>()) agent->SetUpdatePosition(active);
}

float Character::GetMoveSpeed(bool /*hasInput*/) const {
  // The impact is added, not multiplied: a base of 3 with an impact of -1 gives 2.
  return (_statInfo != nullptr ? _statInfo->GetMoveSpeed() : 0) + _speedImpactValue;
}

float Character::GetDashSpeed() const {
  // Three times the base speed, without the impact: with base 3 and impact -1 the fighter walks at
  // 2 but dashes at 9.
  return (_statInfo != nullptr ? _statInfo->GetMoveSpeed() : 0) * 3;
}

float Character::GetAttackRange() const {
  return _statInfo != nullptr ? _statInfo->GetAttackRange() : 0;
}

void Character::OnHit(Engine::GameObject* /*instigator*/, bool /*critical*/) {}

HitTracker* Character::FindHitTracker(SkillType type) {
  for (auto& [kind, tracker] : _hitTrackers)
    if (kind == type) return &tracker;
  return nullptr;
}

void Character::RegisterHitTracker(SkillType type, int32_t threshold, float force) {
  // A type has at most one tracker: registering it again updates the threshold and force in place.
  if (HitTracker* tracker = FindHitTracker(type))
    tracker->SetInfo(threshold, force);
  else
    _hitTrackers.emplace_back(type, HitTracker(threshold, force));
}

void Character::TryKnockback(SkillType skillType, Engine::Vector2 direction) {
  HitTracker* tracker = FindHitTracker(skillType);
  // Skills that registered no tracker do not push through here.
  if (tracker == nullptr || !tracker->TryKnockback()) return;
  CharacterController* c = _controller.Get();
  if (c == nullptr) return;
  // If the hit has already killed the character, the default force replaces the tracker's, the
  // same rule as in DealAreaHit.
  const float force = isDestroy() ? Table::Constraints::DEFAULT_KNOCKBACK_FORCE : tracker->GetForce();
  c->Impact({direction.x, direction.y, 0}, force);
}

}  // namespace Ostrelvane
