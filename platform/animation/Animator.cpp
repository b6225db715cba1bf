#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/animation/SpriteLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"

namespace Animation {
namespace {

// Transitions and loops one update may run through, so that a zero-length chain cannot hang it.
constexpr int32_t MAX_TRANSITIONS_PER_UPDATE = 8;
constexpr int64_t MAX_LOOPS_PER_UPDATE = 1000;
constexpr float NONE = std::numeric_limits<float>::infinity();
// How many animators ahead of the one updating the pass fetches memory for.
constexpr size_t PREFETCH_AHEAD = 4;

// One for the process: the binder is code the game plugs in, the same for every world.
Animator::Binder& DefaultBinder() {
  static Animator::Binder binder;
  return binder;
}

float ClipTime(const AnimationClip& clip, float time) {
  float len = clip.Length();
  if (len <= 0) return 0;
  return clip.IsLooping() ? std::fmod(time, len) : std::min(time, len);
}

}  // namespace

// Behaviours no state of this runtime's animators holds. Spared by one animator's bind, taken by
// any: a pooled object bound to a controller it never held takes those another object let go
// before a behaviour is made. Kept by kind, so a bind takes each at once however many are spare.
struct SpareBehaviours {
  // By StateMachineBehaviour::Kind(), the last spared at the back: a state of the same place and
  // kind gets back the very behaviour it had.
  struct Kind {
    std::vector<std::unique_ptr<StateMachineBehaviour>> list;
    size_t made = 0;  // of this kind, held by a state or spare: the room the list keeps
  };
  std::vector<Kind> kinds = std::vector<Kind>(StateMachineBehaviour::KindCount());
  size_t made = 0;  // every behaviour the runtime's animators made: held by a state or spare
  // As many as the widest bind holds, for each animator that held any: made ahead, so that
  // however the runtime's pooled objects come to be bound, a bind finds enough spare.
  size_t claimed = 0;
  // The widest controller bound in the runtime, which every animator's lists make room for.
  struct {
    size_t values = 0, layers = 0, states = 0, behaviours = 0;
  } widest;

  static SpareBehaviours& Get() { return Engine::RuntimeService<SpareBehaviours>::GetOrDetached(); }
  // Kinds registered after the runtime's lists were made get theirs with their first behaviour.
  Kind* Of(int32_t kind) {
    if (kind < 0) return nullptr;
    if (static_cast<size_t>(kind) >= kinds.size()) kinds.resize(static_cast<size_t>(kind) + 1);
    return &kinds[static_cast<size_t>(kind)];
  }
  void Put(std::unique_ptr<StateMachineBehaviour> b) {
    if (Kind* k = Of(b->Kind()))
      k->list.push_back(std::move(b));
    else
      --made;  // not one Create made: no bind could take it
  }
  // A spare one of spec's kind remade for spec, else one made anew; null (logged) for fields the
  // type refuses.
  std::unique_ptr<StateMachineBehaviour> Take(const BehaviourDef& spec) {
    if (Kind* k = Of(spec.kind);
        k != nullptr && !k->list.empty() && k->list.back()->Remake(spec.type, *spec.fields)) {
      std::unique_ptr<StateMachineBehaviour> b = std::move(k->list.back());
      k->list.pop_back();
      return b;
    }
    return Make(spec, true);
  }
  std::unique_ptr<StateMachineBehaviour> Make(const BehaviourDef& spec, bool logged) {
    std::string error;
    std::unique_ptr<StateMachineBehaviour> b = StateMachineBehaviour::Create(spec.type, *spec.fields, error);
    if (!b) {
      if (logged) Engine::Log::Error("Animation", "{}", error);
      return nullptr;
    }
    ++made;
    // Room for every behaviour of the kind made, so that a bind spares them all without allocating.
    if (Kind* k = Of(b->Kind())) {
      ++k->made;
      if (k->list.capacity() < k->made) k->list.reserve(std::max(k->made, 2 * k->list.capacity()));
    }
    return b;
  }
  // Raises an animator's claim to the widest bind's count.
  void Claim(size_t& claim) {
    if (claim >= widest.behaviours) return;
    claimed += widest.behaviours - claim;
    claim = widest.behaviours;
  }
  // Makes spare ones of def's kinds till the claims are met.
  void MeetClaims(const AnimatorController& def) {
    while (made < claimed) {
      const size_t before = made;
      for (const AnimatorLayer& layer : def.Layers())
        for (const AnimatorState& state : layer.states)
          for (const BehaviourDef& spec : state.behaviours)
            if (made < claimed)
              if (std::unique_ptr<StateMachineBehaviour> b = Make(spec, false)) Put(std::move(b));
      if (made == before) return;  // none of def's kinds can be made: the bind logged why
    }
  }
  // True when def is wider than any controller bound before in some way.
  bool Widen(const AnimatorController& def) {
    const auto before = widest;
    widest.values = std::max(widest.values, def.Parameters().size());
    widest.layers = std::max(widest.layers, def.Layers().size());
    size_t behaviours = 0;
    for (const AnimatorLayer& layer : def.Layers()) {
      widest.states = std::max(widest.states, layer.states.size());
      for (const AnimatorState& state : layer.states) behaviours += state.behaviours.size();
    }
    widest.behaviours = std::max(widest.behaviours, behaviours);
    return widest.values != before.values || widest.layers != before.layers ||
           widest.states != before.states || widest.behaviours != before.behaviours;
  }
  // Every animator of the runtime that was bound, so that a wider controller makes their room
  // and claims at once, not at each one's next bind (a pooled object's, mid-battle).
  std::vector<Animator*> animators;
};

// The animators of one runtime, updated after LateUpdate (after the crowd moved its agents).
class AnimatorSystem {
 public:
  explicit AnimatorSystem(Engine::Runtime& runtime) {
    runtime.AddHook(Engine::FramePhase::LateUpdate, Animator::HOOK_ORDER, [this] { UpdateAll(); });
  }
  static AnimatorSystem* Get() { return Engine::RuntimeService<AnimatorSystem>::Get(); }
  void Add(Animator& a) { _animators.push_back(&a); }
  void Remove(Animator& a) {
    auto it = std::find(_animators.begin(), _animators.end(), &a);
    if (it == _animators.end()) return;
    *it = nullptr;
    _dirty = true;
    if (!_running) Compact();
  }

 private:
  void UpdateAll() {
    float scaled = Engine::Time::deltaTime(), unscaled = Engine::Time::unscaledDeltaTime();
    _running = true;
    // Animators enabled during the pass start in the next one.
    const size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i) {
      // Each animator's memory is its own: fetched ahead, the next ones' misses overlap.
      if (i + 2 * PREFETCH_AHEAD < count && _animators[i + 2 * PREFETCH_AHEAD] != nullptr)
        _animators[i + 2 * PREFETCH_AHEAD]->Prefetch();
      if (i + PREFETCH_AHEAD < count && _animators[i + PREFETCH_AHEAD] != nullptr)
        _animators[i + PREFETCH_AHEAD]->PrefetchState();
      Animator* a = _animators[i];
      if (a == nullptr) continue;
      float dt = a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
      if (dt > 0) a->Tick(dt);
    }
    _running = false;
    Compact();
  }
  void Compact() {
    if (!_dirty) return;
    std::erase(_animators, nullptr);
    _dirty = false;
  }
  std::vector<Animator*> _animators;
  bool _running = false;
  bool _dirty = false;
};

Animator::~Animator() {
  // Its behaviours stay with the runtime, spare, and its claim goes.
  SpareBehaviours* spare = _spares;
  if (spare == nullptr) return;
  for (auto& b : _behaviours) spare->Put(std::move(b));
  spare->claimed -= _claimedBehaviours;
  Animator* last = spare->animators.back();
  spare->animators[_spareSlot] = last;
  last->_spareSlot = _spareSlot;
  spare->animators.pop_back();
}

void Animator::Prefetch() const noexcept {
  const auto* p = reinterpret_cast<const char*>(this);
  for (size_t at = 0; at < sizeof(Animator); at += 64) __builtin_prefetch(p + at);
}

void Animator::PrefetchState() const noexcept {
  for (size_t l = 0; l < _layerCount; ++l) __builtin_prefetch(&_layers[l]);
  __builtin_prefetch(&GetGameObject());
}

void Animator::SetDefaultBinder(Binder binder) {
  DefaultBinder() = std::move(binder);
}

void Animator::Awake() {
  if (DefaultBinder()) DefaultBinder()(*this);
}

void Animator::OnEnable() {
  // As the engine the game was made for: an animator that comes back starts over.
  if (_controller) Rebind();
  if (auto* system = AnimatorSystem::Get()) {
    system->Add(*this);
    _registered = true;
  }
}

void Animator::OnDisable() {
  if (!_registered) return;
  if (auto* system = AnimatorSystem::Get()) system->Remove(*this);
  _registered = false;
}

bool Animator::Alive() const noexcept {
  return IsActiveAndEnabled() && !IsDestroying();
}

// ---- controller ----

void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  if (_updating > 0) {
    _pendingController = std::move(controller);
    _hasPendingController = true;
    return;
  }
  _controller = std::move(controller);
  Bind();
}

void Animator::Bind() {
  ++_bindCount;
  _values.clear();
  _sprite.clear();
  _shown = {};
  // Room for any sprite name with the binding, so that a clip's longer name grows nothing later.
  _sprite.reserve(SPRITE_NAME_ROOM);
  // Every behaviour of the former bind goes to the runtime's spare ones first, so each state of
  // the new one takes any that can be remade, wherever it was held: behaviours are made only when
  // no animator of the runtime let one go.
  // Spared last first, as the search takes from the back: a state of the same place and kind gets
  // back the very behaviour it had.
  SpareBehaviours& spare = SpareBehaviours::Get();
  for (auto b = _behaviours.rbegin(); b != _behaviours.rend(); ++b) spare.Put(std::move(*b));
  _behaviours.clear();
  for (size_t l = 0; l < _layerCount; ++l)
    for (size_t s = 0; s < _layers[l].stateCount; ++s) _layers[l].states[s].clip.reset();
  if (!_controller) {
    _layerCount = 0;
    return;
  }
  const AnimatorController& def = _controller->Base();
  if (_spares == nullptr) {
    _spares = &spare;
    _spareSlot = spare.animators.size();
    spare.animators.push_back(this);
  }
  if (spare.Widen(def)) {
    // One updating now keeps its lists (its update reads them); its next bind makes its room.
    for (Animator* a : spare.animators)
      if (a == this || a->_updating == 0) a->MakeRoom(spare);
  } else {
    MakeRoom(spare);
  }
  for (const AnimatorControllerParameter& p : def.Parameters())
    _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  // Counts shrink, storage does not: the runs keep their room.
  _layerCount = def.Layers().size();
  for (size_t l = 0; l < _layerCount; ++l) {
    const AnimatorLayer& layer = def.Layers()[l];
    LayerRun& run = _layers[l];
    run.stateCount = layer.states.size();
    for (size_t s = 0; s < run.stateCount; ++s) {
      const AnimatorState& state = layer.states[s];
      StateRun& st = run.states[s];
      st.clip = state.clip.empty() ? nullptr : _controller->ResolveClip(state.clip);
      MakeBehaviours(state, st);
    }
    StartLayer(layer, run);
  }
  if (!_behaviours.empty()) spare.Claim(_claimedBehaviours);
  spare.MeetClaims(def);
  _clipVersion = _controller->Version();
}

void Animator::MakeRoom(SpareBehaviours& spare) {
  _values.reserve(spare.widest.values);
  if (_layers.size() < spare.widest.layers) _layers.resize(spare.widest.layers);
  for (LayerRun& run : _layers)
    if (run.states.size() < spare.widest.states) run.states.resize(spare.widest.states);
  _behaviours.reserve(spare.widest.behaviours);
  if (_claimedBehaviours > 0) spare.Claim(_claimedBehaviours);
}

void Animator::Rebind() {
  // The layers were built for this controller (every change of controller builds them anew), so
  // a pooled object coming back resets them where they lie instead of allocating them again.
  if (_layerCount == 0 && _values.empty()) {
    Bind();
    return;
  }
  ++_bindCount;
  _sprite.clear();
  _shown = {};
  const AnimatorController& def = _controller->Base();
  for (size_t i = 0; i < _values.size(); ++i) {
    const AnimatorControllerParameter& p = def.Parameters()[i];
    _values[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
  }
  for (size_t l = 0; l < _layerCount; ++l) {
    const AnimatorLayer& layer = def.Layers()[l];
    LayerRun& run = _layers[l];
    for (size_t s = 0; s < run.stateCount; ++s) {
      // Behaviours start over, as on a first bind.
      RemakeBehaviours(layer.states[s], run.states[s]);
    }
    StartLayer(layer, run);
  }
  if (_clipVersion != _controller->Version()) ResolveClips();
}

void Animator::MakeBehaviours(const AnimatorState& state, StateRun& run) {
  SpareBehaviours& spare = SpareBehaviours::Get();
  run.firstBehaviour = static_cast<uint32_t>(_behaviours.size());
  for (const BehaviourDef& spec : state.behaviours)
    if (std::unique_ptr<StateMachineBehaviour> b = spare.Take(spec)) _behaviours.push_back(std::move(b));
  run.behaviourCount = static_cast<uint32_t>(_behaviours.size()) - run.firstBehaviour;
}

void Animator::RemakeBehaviours(const AnimatorState& state, const StateRun& run) {
  // Each is remade where it lies; one that cannot take its fields gives its place to a spare or a
  // new one. One the bind could not make stays out: the places are the bind's.
  SpareBehaviours& spare = SpareBehaviours::Get();
  size_t at = run.firstBehaviour;
  const size_t end = at + run.behaviourCount;
  for (const BehaviourDef& spec : state.behaviours) {
    if (at == end) break;
    if (_behaviours[at]->Remake(spec.type, *spec.fields)) {
      ++at;
      continue;
    }
    std::unique_ptr<StateMachineBehaviour> b = spare.Take(spec);
    if (!b) continue;
    spare.Put(std::move(_behaviours[at]));
    _behaviours[at++] = std::move(b);
  }
}

void Animator::StartLayer(const AnimatorLayer& layer, LayerRun& run) {
  std::vector<StateRun> states = std::move(run.states);
  const size_t stateCount = run.stateCount;
  run = LayerRun{};
  run.states = std::move(states);
  run.stateCount = stateCount;
  run.weight = layer.defaultWeight;
  // The default state is entered at the first update, with its behaviours told so.
  run.pendingState = layer.defaultState;
  run.pendingTime = 0;
}

void Animator::ResolveClips() {
  const AnimatorController& def = _controller->Base();
  for (size_t l = 0; l < _layerCount; ++l)
    for (size_t s = 0; s < _layers[l].stateCount; ++s) {
      const std::string& name = def.Layers()[l].states[s].clip;
      _layers[l].states[s].clip = name.empty() ? nullptr : _controller->ResolveClip(name);
    }
  for (size_t l = 0; l < _layerCount; ++l)
    if (LayerRun& run = _layers[l]; run.current >= 0)
      run.clip = run.states[static_cast<size_t>(run.current)].clip.get();
  _clipVersion = _controller->Version();
}

// ---- parameters ----

int32_t Animator::ParameterCount() const noexcept {
  return _controller ? static_cast<int32_t>(_controller->Base().Parameters().size()) : 0;
}

const AnimatorControllerParameter* Animator::GetParameter(int32_t index) const noexcept {
  if (!_controller || index < 0 || index >= ParameterCount()) return nullptr;
  return &_controller->Base().Parameters()[static_cast<size_t>(index)];
}

bool Animator::HasParameter(int32_t hash, AnimatorControllerParameterType type) const noexcept {
  if (!_controller || hash == -1) return false;
  int32_t i = _controller->Base().FindParameter(hash);
  return i >= 0 && _controller->Base().Parameters()[static_cast<size_t>(i)].type == type;
}

const Animator::Value* Animator::Param(int32_t hash, AnimatorControllerParameterType type) const {
  if (!_controller || hash == -1) return nullptr;
  int32_t i = _controller->Base().FindParameter(hash);
  if (i < 0 || static_cast<size_t>(i) >= _values.size()) return nullptr;
  if (_controller->Base().Parameters()[static_cast<size_t>(i)].type != type) return nullptr;
  return &_values[static_cast<size_t>(i)];
}

Animator::Value* Animator::Param(int32_t hash, AnimatorControllerParameterType type) {
  return const_cast<Value*>(std::as_const(*this).Param(hash, type));
}

using ParamType = AnimatorControllerParameterType;

void Animator::SetFloat(int32_t hash, float value) {
  if (Value* v = Param(hash, ParamType::Float)) v->f = value;
}
float Animator::GetFloat(int32_t hash) const {
  const Value* v = Param(hash, ParamType::Float);
  return v != nullptr ? v->f : 0.0f;
}
void Animator::SetInteger(int32_t hash, int32_t value) {
  if (Value* v = Param(hash, ParamType::Int)) v->i = value;
}
int32_t Animator::GetInteger(int32_t hash) const {
  const Value* v = Param(hash, ParamType::Int);
  return v != nullptr ? v->i : 0;
}
void Animator::SetBool(int32_t hash, bool value) {
  if (Value* v = Param(hash, ParamType::Bool)) v->b = value;
}
bool Animator::GetBool(int32_t hash) const {
  const Value* v = Param(hash, ParamType::Bool);
  return v != nullptr && v->b;
}
void Animator::SetTrigger(int32_t hash) {
  if (Value* v = Param(hash, ParamType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(int32_t hash) {
  if (Value* v = Param(hash, ParamType::Trigger)) v->b = false;
}
bool Animator::IsTriggerSet(int32_t hash) const {
  const Value* v = Param(hash, ParamType::Trigger);
  return v != nullptr && v->b;
}

// ---- layers and states ----

float Animator::GetLayerWeight(int32_t layer) const {
  return layer >= 0 && layer < LayerCount() ? _layers[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
  if (layer >= 0 && layer < LayerCount()) _layers[static_cast<size_t>(layer)].weight = weight;
}

bool Animator::HasState(int32_t layer, int32_t stateHash) const {
  if (!_controller || stateHash == -1 || layer < 0 || layer >= LayerCount()) return false;
  return _controller->Base().Layers()[static_cast<size_t>(layer)].FindState(stateHash) >= 0;
}

void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
  if (!_controller || stateHash == -1) return;
  const auto& layers = _controller->Base().Layers();
  if (layer < 0) {
    for (size_t l = 0; l < layers.size() && layer < 0; ++l)
      if (layers[l].FindState(stateHash) >= 0) layer = static_cast<int32_t>(l);
  }
  if (layer < 0 || layer >= LayerCount()) return;
  int32_t state = layers[static_cast<size_t>(layer)].FindState(stateHash);
  if (state < 0) return;
  LayerRun& run = _layers[static_cast<size_t>(layer)];
  run.pendingState = state;
  run.pendingTime = normalizedTime;
}

const AnimatorState& Animator::StateDef(int32_t layer, int32_t state) const {
  return _controller->Base().Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

float Animator::StateLength(int32_t layer, int32_t state) const {
  // A state without a clip (or with an empty one) lasts a second, so that exit times still mean
  // something in it.
  const auto& clip = _layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clip;
  return clip && clip->Length() > 0 ? clip->Length() : 1.0f;
}

float Animator::StateRate(int32_t layer, int32_t state) const {
  return RateOf(StateDef(layer, state));
}

float Animator::RateOf(const AnimatorState& def) const {
  float rate = def.speed;
  if (def.speedParameter >= 0) rate *= _values[static_cast<size_t>(def.speedParameter)].f;
  return std::max(rate, 0.0f);
}

AnimatorStateInfo Animator::Info(int32_t layer, int32_t state, float time) const {
  const AnimatorState& def = StateDef(layer, state);
  const auto& clip = _layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clip;
  float len = StateLength(layer, state), rate = StateRate(layer, state);
  AnimatorStateInfo info;
  info.shortNameHash = def.nameHash;
  info.fullPathHash = def.fullPathHash;
  info.tagHash = def.tagHash;
  info.normalizedTime = time / len;
  info.length = rate > 0 ? len / rate : len;
  info.speed = rate * _speed;
  info.loop = clip && clip->IsLooping();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
  if (!_controller || layer < 0 || layer >= LayerCount()) return {};
  const LayerRun& run = _layers[static_cast<size_t>(layer)];
  if (run.current >= 0) return Info(layer, run.current, run.time);
  return run.pendingState >= 0 ? Info(layer, run.pendingState, 0) : AnimatorStateInfo{};
}

// ---- the update ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  const auto& params = _controller->Base().Parameters();
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = _values[static_cast<size_t>(c.parameter)];
    bool isInt = params[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Int;
    float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v.i == static_cast<int32_t>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.i != static_cast<int32_t>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Consume(const AnimatorTransition& t) {
  const auto& params = _controller->Base().Parameters();
  for (const AnimatorCondition& c : t.conditions)
    if (params[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger)
      _values[static_cast<size_t>(c.parameter)].b = false;
}

void Animator::Enter(int32_t layer, int32_t state, float time) {
  LayerRun& run = _layers[static_cast<size_t>(layer)];
  if (run.current >= 0) {
    AnimatorStateInfo old = Info(layer, run.current, run.time);
    for (const auto& b : Behaviours(run.states[static_cast<size_t>(run.current)])) {
      b->OnStateExit(*this, old, layer);
      if (!Alive()) return;
    }
  }
  run.current = state;
  run.time = time;
  run.fresh = true;
  run.def = &StateDef(layer, state);
  run.clip = run.states[static_cast<size_t>(state)].clip.get();
  run.hasBehaviours = run.states[static_cast<size_t>(state)].behaviourCount != 0;
  AnimatorStateInfo info = Info(layer, state, time);
  for (const auto& b : Behaviours(run.states[static_cast<size_t>(state)])) {
    b->OnStateEnter(*this, info, layer);
    if (!Alive()) return;
  }
}

void Animator::FireEvents(int32_t layer, float from, float to, bool inclusive) {
  const LayerRun& run = _layers[static_cast<size_t>(layer)];
  if (run.clip == nullptr || run.clip->Events().empty() || to < from) return;
  std::shared_ptr<AnimationClip> clip = run.states[static_cast<size_t>(run.current)].clip;  // kept alive
  auto due = [&](float t) { return (inclusive ? t >= from : t > from) && t <= to; };
  auto dispatch = [&](size_t index) {
    if (index >= clip->Events().size()) return;
    AnimationEvent e = clip->Events()[index];  // a receiver may add events to the clip
    const auto& components = GetGameObject().Components();
    for (size_t i = 0; i < components.size() && Alive(); ++i)
      if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(components[i].get()))
        receiver->ReceiveAnimationEvent(e);
  };
  float len = clip->Length();
  if (!clip->IsLooping() || len <= 0) {
    for (size_t i = 0; i < clip->Events().size() && Alive(); ++i)
      if (due(clip->Events()[i].time)) dispatch(i);
    return;
  }
  auto first = static_cast<int64_t>(std::floor(from / len)),
       last = static_cast<int64_t>(std::floor(to / len));
  last = std::min(last, first + MAX_LOOPS_PER_UPDATE);
  for (int64_t k = first; k <= last; ++k) {
    float base = static_cast<float>(k) * len;
    for (size_t i = 0; i < clip->Events().size(); ++i) {
      if (!Alive()) return;
      float t = base + clip->Events()[i].time;
      if (t > to) break;
      if (due(t)) dispatch(i);
    }
  }
}

namespace {
// When the exit time of a transition comes within [from, to] (or (from, to]) of the state's own
// time, or from at once when a clip that plays once is already past it; NONE when not yet.
float ExitMoment(float exitTime, float len, bool loop, float from, float to, bool inclusive) {
  float at = exitTime * len;
  if (loop && exitTime < 1) {
    float k = std::ceil((from - at) / len);
    float next = at + std::max(k, 0.0f) * len;
    if (next < from || (!inclusive && next == from)) next += len;
    return next <= to ? next : NONE;
  }
  if (from >= at) return from;  // already past it: as soon as the conditions hold
  return at <= to ? at : NONE;
}
}  // namespace

void Animator::Advance(int32_t layer, float step) {
  LayerRun& run = _layers[static_cast<size_t>(layer)];
  const AnimatorLayer& def = _controller->Base().Layers()[static_cast<size_t>(layer)];
  bool conditionTransitionTaken = false;
  for (int32_t guard = 0; guard < MAX_TRANSITIONS_PER_UPDATE && run.current >= 0; ++guard) {
    int32_t state = run.current;
    const AnimatorState& stateDef = *run.def;
    float rate = RateOf(stateDef);
    float from = run.time, to = run.time + step * rate;
    bool inclusive = run.fresh;

    // The first transition due: the earliest moment wins, then any-state ones, then list order.
    const AnimatorTransition* best = nullptr;
    float bestAt = NONE;
    if (!def.anyStateTransitions.empty() || !stateDef.transitions.empty()) {
      float len = StateLength(layer, state);
      bool loop = run.clip != nullptr && run.clip->IsLooping();
      auto consider = [&](const AnimatorTransition& t, bool fromAny) {
        if (fromAny && !t.canTransitionToSelf && t.destination == state) return;
        if (!t.hasExitTime && conditionTransitionTaken)
          return;  // one per update: it would fire again at once
        if (!ConditionsHold(t)) return;
        float at = t.hasExitTime ? ExitMoment(t.exitTime, len, loop, from, to, inclusive) : from;
        if (at < bestAt) {
          best = &t;
          bestAt = at;
        }
      };
      for (const auto& t : def.anyStateTransitions) consider(t, true);
      for (const auto& t : stateDef.transitions) consider(t, false);
    }

    if (best == nullptr) {
      FireEvents(layer, from, to, inclusive);
      if (!Alive()) return;
      run.time = to;
      run.fresh = false;
      // A state that stays, without behaviours, needs nothing more: no state info is made.
      if (!run.hasBehaviours) return;
      AnimatorStateInfo info = Info(layer, state, run.time);
      for (const auto& b : Behaviours(run.states[static_cast<size_t>(state)])) {
        b->OnStateUpdate(*this, info, layer);
        if (!Alive()) return;
      }
      return;
    }
    FireEvents(layer, from, bestAt, inclusive);
    if (!Alive()) return;
    if (!best->hasExitTime) conditionTransitionTaken = true;
    // The controller's definitions stay put through the update (a new controller waits for its end),
    // so the transition is read where it lies: a copy would allocate its conditions.
    const AnimatorTransition& taken = *best;
    Consume(taken);
    // What is left of this update goes to the next state.
    float used = rate > 0 ? (bestAt - from) / rate : 0;
    step = std::max(step - used, 0.0f);
    int32_t next = taken.destination < 0 ? def.defaultState : taken.destination;
    Enter(layer, next, taken.offset * StateLength(layer, next));
    if (!Alive()) return;
  }
}

void Animator::Tick(float deltaTime) {
  if (!_controller || _updating > 0) return;
  ++_updating;
  if (_clipVersion != _controller->Version()) ResolveClips();
  float step = std::max(deltaTime * _speed, 0.0f);
  for (int32_t l = 0; l < LayerCount() && Alive(); ++l) {
    LayerRun& run = _layers[static_cast<size_t>(l)];
    if (run.pendingState >= 0) {
      int32_t state = run.pendingState;
      float t = run.pendingTime;
      run.pendingState = -1;
      bool keepPlaying = std::isinf(t) && t < 0 && state == run.current;
      if (!keepPlaying) Enter(l, state, std::isfinite(t) ? std::max(t, 0.0f) * StateLength(l, state) : 0.0f);
      if (!Alive()) break;
    }
    Advance(l, step);
  }
  if (Alive()) Emit();
  --_updating;
  if (_hasPendingController) {
    _hasPendingController = false;
    SetController(std::move(_pendingController));
  }
}

const SpriteLibrary* Animator::Library() {
  // Looked up again only when the object's components change (or the kept one is being
  // destroyed): a search of them every frame, per animator, read each component from the heap.
  const Engine::GameObject& go = GetGameObject();
  if (_libraryLooked && _libraryComponents == go.ComponentsVersion() &&
      (_library == nullptr || !_library->IsDestroying()))
    return _library;
  _shown = {};  // another library may lie where the last one did
  _library = GetComponent<SpriteLibrary>();
  _libraryComponents = go.ComponentsVersion();
  _libraryLooked = true;
  return _library;
}

void Animator::Emit() {
  // The sprite of the last layer that shows one.
  for (int32_t l = LayerCount() - 1; l >= 0; --l) {
    const LayerRun& run = _layers[static_cast<size_t>(l)];
    if (run.weight <= 0 || run.current < 0) continue;
    const AnimationClip* clip = run.clip;
    if (clip == nullptr || clip->Sprites().empty()) continue;
    const std::string* key = clip->SpriteAt(ClipTime(*clip, run.time));
    const SpriteLibrary* library = Library();
    uint64_t libraryVersion = library != nullptr ? library->Version() : 0;
    // The same key of the same clip through the same library as the last update: the same name,
    // not resolved and compared again (that read both names from the heap each frame).
    if (key == _shown.key && clip->SpritesStamp() == _shown.stamp && library == _shown.library &&
        libraryVersion == _libraryVersion)
      break;
    _shown = {key, clip->SpritesStamp(), library};
    std::string_view name = library != nullptr ? library->Resolve(*key) : std::string_view(*key);
    if (name != _sprite || libraryVersion != _libraryVersion) {
      _sprite = name;
      _libraryVersion = libraryVersion;
      if (_spriteSink) _spriteSink(_sprite);
    }
    break;
  }
  if (!_propertySink) return;
  for (int32_t l = 0; l < LayerCount(); ++l) {
    const LayerRun& run = _layers[static_cast<size_t>(l)];
    if (run.weight <= 0 || run.current < 0) continue;
    const AnimationClip* clip = run.clip;
    if (clip == nullptr) continue;
    float t = ClipTime(*clip, run.time);
    for (const FloatTrack& track : clip->Tracks())
      _propertySink(track.path, track.property, track.curve.Evaluate(t));
  }
}

}  // namespace Animation
