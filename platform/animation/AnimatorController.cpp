/*
 * Turns a controller's JSON into an AnimatorController whose states, parameters and transitions
 * refer to each other by index, and answers the name lookups that animators make later. Text goes
 * from FromFile to FromJsonText to Parse, which reads parameters, then clips, then layers, because
 * each step resolves names against those read before it. The first problem found ends the load
 * with a null controller and a message, so a half-read one is never returned.
 * AnimatorOverrideController sits in front of a loaded controller and swaps clips by name without
 * touching it.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/JsonRead.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace Animation {

int32_t StringToHash(std::string_view name) noexcept {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // Through uint8_t, because char may be signed: a byte above 127 would otherwise be
    // sign-extended and flip the upper 24 bits too, giving UTF-8 names different hashes on
    // different platforms.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  auto hash = static_cast<int32_t>(h);
  // The one name hash that would be -1 moves to -2, so a name landing there shares its hash with
  // names that hash to -2 by themselves.
  return hash == -1 ? -2 : hash;
}

// A linear scan that returns the first match. Parse refuses a second state with the same hash in a
// layer, so there is at most one. The index is what transitions and defaultState store, so states
// must keep their order once loaded.
int32_t AnimatorLayer::FindState(int32_t nameHash) const noexcept {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == nameHash) return static_cast<int32_t>(i);
  return -1;
}

int32_t AnimatorController::FindParameter(int32_t nameHash) const noexcept {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].nameHash == nameHash) return static_cast<int32_t>(i);
  return -1;
}

// Hands out the stored pointer, not a copy of the clip, so all who resolve the same name share one
// clip object.
std::shared_ptr<AnimationClip> AnimatorController::ResolveClip(const std::string& clipName) const {
  auto it = _clips.find(clipName);
  return it != _clips.end() ? it->second : nullptr;
}

namespace {

using Json = nlohmann::json;
using Type = AnimatorControllerParameterType;

struct ParseError {
  std::string message;
};

// The match is exact and case-sensitive: "Int" is known, while "int" or "Integer" gives nullopt,
// which Parse reports as an unknown type.
std::optional<Type> ParameterType(const std::string& name) {
  if (name == "Float") return Type::Float;
  if (name == "Int") return Type::Int;
  if (name == "Bool") return Type::Bool;
  if (name == "Trigger") return Type::Trigger;
  return std::nullopt;
}

std::optional<AnimatorConditionMode> ConditionMode(const std::string& name) {
  if (name == "If") return AnimatorConditionMode::If;
  if (name == "IfNot") return AnimatorConditionMode::IfNot;
  if (name == "Greater") return AnimatorConditionMode::Greater;
  if (name == "Less") return AnimatorConditionMode::Less;
  if (name == "Equals") return AnimatorConditionMode::Equals;
  if (name == "NotEqual") return AnimatorConditionMode::NotEqual;
  return std::nullopt;
}

// Equality is for integers only, so a Float parameter has to use Greater or Less. A trigger is
// tested like a bool.
bool ModeFits(AnimatorConditionMode mode, Type type) {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      return type == Type::Bool || type == Type::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == Type::Float || type == Type::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == Type::Int;
  }
  return false;
}

// Reads transitions once every state of the layer is known.
std::string ParseTransitions(const Json& list, const AnimatorLayer& layer,
                             const std::vector<AnimatorControllerParameter>& params, bool fromAny,
                             std::vector<AnimatorTransition>& out) {
  // An empty string returned means success. On an error, out may already hold the transitions read
  // before the bad one; that does no harm because Parse then drops the whole controller.
  if (!list.is_array()) return "transitions must be a list";
  for (const Json& t : list) {
    if (!t.is_object()) return "a transition is an object";
    auto to = JsonRead::Text(t, "to");
    if (!to || to->empty()) return "a transition needs \"to\"";
    AnimatorTransition tr;
    // Tested before the state lookup, so "Exit" always means leaving for the default state, even
    // in a layer that has a state of that name.
    if (*to == "Exit") {
      if (fromAny) return "a transition from any state cannot go to \"Exit\"";
      tr.destination = -1;
    } else {
      tr.destination = layer.FindState(StringToHash(*to));
      if (tr.destination < 0) return "a transition goes to '" + *to + "', which is no state of the layer";
    }
    auto hasExit = JsonRead::Flag(t, "hasExitTime", false);
    auto exitTime = JsonRead::Number(t, "exitTime", 1);
    auto offset = JsonRead::Number(t, "offset", 0);
    auto toSelf = JsonRead::Flag(t, "canTransitionToSelf", true);
    // A null optional marks a malformed value. Zero passes, and so do values above 1: an exit time
    // of 2.5 is accepted.
    if (!hasExit || !exitTime || !offset || !toSelf || *exitTime < 0 || *offset < 0)
      return "a transition's \"hasExitTime\", \"exitTime\", \"offset\" or \"canTransitionToSelf\" is "
             "malformed";
    tr.hasExitTime = *hasExit;
    tr.exitTime = *exitTime;
    tr.offset = *offset;
    tr.canTransitionToSelf = *toSelf;
    if (auto c = t.find("conditions"); c != t.end()) {
      if (!c->is_array()) return "\"conditions\" must be a list";
      for (const Json& cond : *c) {
        if (!cond.is_object()) return "a condition is an object";
        auto param = JsonRead::Text(cond, "parameter");
        auto mode = JsonRead::Text(cond, "mode");
        auto threshold = JsonRead::Number(cond, "threshold", 0);
        if (!param || !mode || !threshold)
          return "a condition needs \"parameter\", \"mode\" and a numeric \"threshold\"";
        // Conditions keep the parameter's index, not its name, so the parameter list must be
        // complete before this runs and keep its order afterwards.
        int32_t index = -1;
        for (size_t i = 0; i < params.size(); ++i)
          if (params[i].name == *param) index = static_cast<int32_t>(i);
        if (index < 0) return "a condition uses '" + *param + "', which is no parameter";
        auto m = ConditionMode(*mode);
        if (!m) return "unknown condition mode '" + *mode + "'";
        if (!ModeFits(*m, params[static_cast<size_t>(index)].type))
          return "condition mode '" + *mode + "' does not fit parameter '" + *param + "'";
        tr.conditions.push_back({index, *m, *threshold});
      }
    }
    // With neither an exit time nor a condition, nothing would hold the transition back and it
    // would be taken at the first update. With an exit time, an empty condition list is fine.
    if (!tr.hasExitTime && tr.conditions.empty())
      return "a transition without an exit time needs a condition";
    out.push_back(std::move(tr));
  }
  return {};
}

}  // namespace

AnimatorController::LoadResult AnimatorController::Parse(std::string name, const Json& j) {
  auto controller = std::make_shared<AnimatorController>();
  // Copied rather than moved, because the fail lambda below captures name by reference and puts it
  // in every message.
  controller->_name = name;
  auto fail = [&](const std::string& why) {
    return LoadResult{nullptr, "controller '" + name + "': " + why};
  };
  if (!j.is_object()) return fail("a controller is an object");

  if (auto it = j.find("parameters"); it != j.end()) {
    if (!it->is_array()) return fail("\"parameters\" must be a list");
    for (const Json& p : *it) {
      if (!p.is_object()) return fail("a parameter is an object");
      auto pname = JsonRead::Text(p, "name");
      auto ptype = JsonRead::Text(p, "type");
      if (!pname || pname->empty() || !ptype) return fail("a parameter needs a \"name\" and a \"type\"");
      auto type = ParameterType(*ptype);
      if (!type) return fail("parameter '" + *pname + "' has the unknown type '" + *ptype + "'");
      AnimatorControllerParameter param{*pname, StringToHash(*pname), *type};
      // Compared by hash, since that is the key used to look parameters up: two different names
      // with colliding hashes are refused here as well.
      if (controller->FindParameter(param.nameHash) >= 0)
        return fail("parameter '" + *pname + "' is there twice");
      // The default must suit the declared type. A Float takes 1 as well as 1.0, an Int refuses
      // 1.0, and a Trigger has no branch here, so any default on it fails the load.
      if (auto d = p.find("default"); d != p.end()) {
        if (*type == Type::Bool && d->is_boolean()) {
          param.defaultBool = d->get<bool>();
        } else if (*type == Type::Float && d->is_number()) {
          param.defaultFloat = d->get<float>();
        } else if (*type == Type::Int && d->is_number_integer()) {
          param.defaultInt = d->get<int32_t>();
        } else {
          return fail("parameter '" + *pname + "' has a default of another type");
        }
      }
      controller->_parameters.push_back(std::move(param));
    }
  }

  if (auto it = j.find("clips"); it != j.end()) {
    if (!it->is_object()) return fail("\"clips\" must be an object of clips by name");
    for (const auto& [clipName, body] : it->items()) {
      std::string error;
      auto clip = AnimationClip::FromJson(clipName, body, error);
      if (!clip) return fail(error);
      controller->_clips.emplace(clipName, std::move(clip));
    }
  }

  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array() || layers->empty())
    return fail("a controller needs \"layers\"");
  for (const Json& l : *layers) {
    if (!l.is_object()) return fail("a layer is an object");
    AnimatorLayer layer;
    auto lname = JsonRead::Text(l, "name", "Base Layer");
    auto weight = JsonRead::Number(l, "weight", 1);
    if (!lname || !weight) return fail("a layer's \"name\" or \"weight\" is malformed");
    layer.name = *lname;
    layer.defaultWeight = *weight;
    auto states = l.find("states");
    if (states == l.end() || !states->is_array() || states->empty())
      return fail("layer '" + layer.name + "' needs \"states\"");
    for (const Json& s : *states) {
      if (!s.is_object()) return fail("a state is an object");
      AnimatorState state;
      auto sname = JsonRead::Text(s, "name");
      auto clip = JsonRead::Text(s, "clip");
      auto speed = JsonRead::Number(s, "speed", 1);
      auto speedParam = JsonRead::Text(s, "speedParameter");
      auto tag = JsonRead::Text(s, "tag");
      if (!sname || sname->empty() || !clip || !speed || !speedParam || !tag || *speed < 0)
        return fail(
            "a state needs a \"name\"; its \"clip\", \"speed\" (0 or more), \"speedParameter\", \"tag\" are "
            "optional");
      state.name = *sname;
      state.nameHash = StringToHash(state.name);
      // State "Idle" in layer "Base Layer" hashes "Base Layer.Idle", which keeps apart states of
      // the same name in different layers; nameHash need only be unique within its layer.
      state.fullPathHash = StringToHash(layer.name + "." + state.name);
      if (layer.FindState(state.nameHash) >= 0) return fail("state '" + state.name + "' is there twice");
      // The clip name stays the key after loading: animators resolve it through their controller,
      // which is how an override can replace the clip.
      if (!clip->empty() && !controller->_clips.count(*clip))
        return fail("state '" + state.name + "' plays '" + *clip + "', which is no clip");
      state.clip = *clip;
      state.speed = *speed;
      if (!speedParam->empty()) {
        state.speedParameter = controller->FindParameter(StringToHash(*speedParam));
        // The sign test must come first: for an unknown name the index is -1, which as a size_t
        // would read far outside the parameters.
        if (state.speedParameter < 0 ||
            controller->_parameters[static_cast<size_t>(state.speedParameter)].type != Type::Float)
          return fail("state '" + state.name + "': speed parameter '" + *speedParam +
                      "' is no float parameter");
      }
      state.tag = *tag;
      state.tagHash = StringToHash(state.tag);
      if (auto b = s.find("behaviours"); b != s.end()) {
        if (!b->is_array()) return fail("state '" + state.name + "': \"behaviours\" must be a list");
        for (const Json& spec : *b) {
          auto type = spec.is_object() ? JsonRead::Text(spec, "type") : std::nullopt;
          if (!type || type->empty()) return fail("state '" + state.name + "': a behaviour needs a \"type\"");
          // Behaviour types must therefore be registered before any controller that uses them is
          // loaded.
          if (!StateMachineBehaviour::IsRegistered(*type))
            return fail("state '" + state.name + "': unknown state behaviour '" + *type + "'");
          // Made once here, so that fields the behaviour refuses show at load, not per animator.
          std::string error;
          if (!StateMachineBehaviour::Create(*type, spec, error))
            return fail("state '" + state.name + "': " + error);
          // The whole spec is kept, its "type" included, behind a shared pointer, so copying the
          // definition does not copy the JSON.
          state.behaviours.push_back(
              {*type, std::make_shared<const Json>(spec), StateMachineBehaviour::KindOf(*type)});
        }
      }
      layer.states.push_back(std::move(state));
    }
    // Without "defaultState" the first state listed is the default; front() is valid because an
    // empty state list was refused above.
    auto def = JsonRead::Text(l, "defaultState", layer.states.front().name);
    if (!def) return fail("layer '" + layer.name + "': \"defaultState\" must be a state name");
    layer.defaultState = layer.FindState(StringToHash(*def));
    if (layer.defaultState < 0)
      return fail("layer '" + layer.name + "': the default state '" + *def + "' is no state");
    // A second pass, so that a state can lead to one listed after it: with "Idle" at 0 and "Run"
    // at 1, reading Idle's transitions in the first pass would not find "Run". Index i fits both
    // lists because every state read was appended in order or ended the load.
    for (size_t i = 0; i < states->size(); ++i) {
      const Json& s = (*states)[i];
      if (auto t = s.find("transitions"); t != s.end()) {
        std::string error =
            ParseTransitions(*t, layer, controller->_parameters, false, layer.states[i].transitions);
        if (!error.empty()) return fail("state '" + layer.states[i].name + "': " + error);
      }
    }
    if (auto any = l.find("anyState"); any != l.end()) {
      std::string error =
          ParseTransitions(*any, layer, controller->_parameters, true, layer.anyStateTransitions);
      if (!error.empty()) return fail("layer '" + layer.name + "', any state: " + error);
    }
    controller->_layers.push_back(std::move(layer));
  }
  return {controller, {}};
}

AnimatorController::LoadResult AnimatorController::FromJsonText(std::string name, std::string_view text) {
  // The last argument turns exceptions off, so bad syntax comes back as a discarded value and is
  // reported like any other load error.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return {nullptr, "controller '" + name + "': not valid JSON"};
  return Parse(std::move(name), j);
}

AnimatorController::LoadResult AnimatorController::FromFile(const std::filesystem::path& path) {
  // The controller is named after the file without its last extension: "hero.json" gives "hero".
  std::string name = path.stem().string();
  std::optional<std::string> text = JsonRead::ReadFile(path);
  if (!text) return {nullptr, "controller '" + name + "': cannot read " + path.string()};
  return FromJsonText(std::move(name), *text);
}

// ---- overrides ----

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : _inner(std::move(base)) {}

void AnimatorOverrideController::SetClip(const std::string& originalClipName,
                                         std::shared_ptr<AnimationClip> clip) {
  if (clip)
    _overrides[originalClipName] = std::move(clip);
  else
    _overrides.erase(originalClipName);
  // Raised on every call, even one that changes nothing, so a holder comparing Version() sees that
  // clips it resolved earlier may be stale.
  ++_version;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(
    std::string_view originalClipName) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto it = _overrides.find(originalClipName);
  return it != _overrides.end() ? it->second : nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ResolveClip(const std::string& clipName) const {
  // Null can only mean "no override", as SetClip erases instead of storing null. The inner
  // controller may itself be an override, so the outermost replacement wins: if the outer one
  // replaces "Fly" and the inner one "Fly" and "Hit", the outer "Fly" and the inner "Hit" are
  // played.
  if (auto clip = GetOverride(clipName)) return clip;
  return _inner->ResolveClip(clipName);
}

}  // namespace Animation
