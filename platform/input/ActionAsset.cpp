/*
 * Builds an input asset from JSON text or a file and answers lookups on it. Parse hands the
 * document to AssetParser, which walks it from the top and fills the asset in place: maps, with
 * each map's actions before its bindings, then control schemes. The walk stops at the first fault
 * and the half-filled asset is dropped, so a caller gets either a complete asset or an error. Only
 * a complete one is listed with its InputSystem, by raw pointer, and the destructor takes that
 * pointer out again.
 */
#include "platform/input/ActionAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <sstream>

#include "platform/base/OpenFile.h"
#include "platform/input/InputSystem.h"

namespace Input {

using Json = nlohmann::json;

// Builds an asset from a parsed document, stopping at the first fault with its place.
struct AssetParser {
  // Filled in place; after a fault it is left half built for Parse to discard.
  ActionAsset& asset;
  std::string error;

  // The result is false in every case, so a check can record its fault and leave in one
  // expression. Callers pass the false straight up, so the first message is the one reported.
  bool Fail(const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
  }

  // The object test comes first because keys can be read only from an object. A misspelt optional
  // field, such as 'isOptonal', is reported here instead of silently keeping its default.
  bool OnlyFields(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        return Fail(where, "unknown field '" + key + "'");
    }
    return true;
  }

  // A missing optional field leaves out as it was, so the caller's initial value is the default.
  // An empty text is a fault only when the field is required; a null or a number is a fault either
  // way.
  bool Text(const Json& j, const char* field, const std::string& where, std::string& out, bool required) {
    auto it = j.find(field);
    if (it == j.end()) return !required || Fail(where, std::string("missing '") + field + "'");
    if (!it->is_string()) return Fail(where, std::string("'") + field + "' must be a text");
    out = it->get<std::string>();
    if (required && out.empty()) return Fail(where, std::string("'") + field + "' must not be empty");
    return true;
  }

  // An absent field keeps the caller's default. The numbers 0 and 1 are refused, since only JSON
  // booleans count.
  bool Flag(const Json& j, const char* field, const std::string& where, bool& out) {
    auto it = j.find(field);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return Fail(where, std::string("'") + field + "' must be true or false");
    out = it->get<bool>();
    return true;
  }

  bool List(const Json& j, const char* field, const std::string& where, const Json*& out) {
    // Static because out may still point at it after the return; an absent list then reads as one
    // with no entries.
    static const Json empty = Json::array();
    auto it = j.find(field);
    out = &empty;
    if (it == j.end()) return true;
    if (!it->is_array()) return Fail(where, std::string("'") + field + "' must be a list");
    out = &*it;
    return true;
  }

  // The text "A;;B;" gives A and B. Spaces are kept, so "A; B" gives "A" and " B", and the second
  // does not match a mask of "B".
  static std::vector<std::string> Groups(const std::string& text) {
    std::vector<std::string> groups;
    std::stringstream in(text);
    for (std::string g; std::getline(in, g, ';');)
      if (!g.empty()) groups.push_back(g);
    return groups;
  }

  bool Document(const Json& j) {
    if (!OnlyFields(j, "asset", {"name", "maps", "controlSchemes"})) return false;
    const Json* maps = nullptr;
    const Json* schemes = nullptr;
    if (!Text(j, "name", "asset", asset._name, false) || !List(j, "maps", "asset", maps) ||
        !List(j, "controlSchemes", "asset", schemes))
      return false;
    // The index becomes part of the place, so a fault deeper down reads like maps[0].actions[2]:
    // missing 'name'.
    for (size_t i = 0; i < maps->size(); ++i)
      if (!Map((*maps)[i], "maps[" + std::to_string(i) + "]")) return false;
    for (size_t i = 0; i < schemes->size(); ++i)
      if (!Scheme((*schemes)[i], "controlSchemes[" + std::to_string(i) + "]")) return false;
    return true;
  }

  bool Map(const Json& j, const std::string& where) {
    if (!OnlyFields(j, where, {"name", "actions", "bindings"})) return false;
    std::string name;
    const Json* actions = nullptr;
    const Json* bindings = nullptr;
    if (!Text(j, "name", where, name, true) || !List(j, "actions", where, actions) ||
        !List(j, "bindings", where, bindings))
      return false;
    // ActionAsset::FindAction splits a path at its first '/', so a map name holding one could not
    // be found by path.
    if (name.find('/') != std::string::npos) return Fail(where, "a map name cannot hold '/'");
    if (asset.FindMap(name) != nullptr) return Fail(where, "a second map named '" + name + "'");
    asset._maps.push_back(std::unique_ptr<ActionMap>(new ActionMap(asset, name)));
    ActionMap& map = *asset._maps.back();
    // Actions come first, whatever their order in the JSON, since each binding looks up its action
    // by name.
    for (size_t i = 0; i < actions->size(); ++i)
      if (!Action((*actions)[i], where + ".actions[" + std::to_string(i) + "]", map)) return false;
    for (size_t i = 0; i < bindings->size(); ++i)
      if (!Bind((*bindings)[i], where + ".bindings[" + std::to_string(i) + "]", map)) return false;
    return true;
  }

  bool Action(const Json& j, const std::string& where, ActionMap& map) {
    if (!OnlyFields(j, where, {"name", "type", "expectedControlType", "initialStateCheck"})) return false;
    std::string name, type, controlType;
    bool initial = false;
    if (!Text(j, "name", where, name, true) || !Text(j, "type", where, type, true) ||
        !Text(j, "expectedControlType", where, controlType, false) ||
        !Flag(j, "initialStateCheck", where, initial))
      return false;
    if (name.find('/') != std::string::npos) return Fail(where, "an action name cannot hold '/'");
    if (map.FindAction(name) != nullptr) return Fail(where, "a second action named '" + name + "'");
    if (type != "Value" && type != "Button") return Fail(where, "type must be \"Value\" or \"Button\"");
    // An absent type is the empty text and passes. Only "Vector2" makes a vector action; the
    // others are read as a float.
    if (controlType != "" && controlType != "Vector2" && controlType != "Button" && controlType != "Axis")
      return Fail(where, "unknown control type '" + controlType + "'");
    if (type == "Button" && controlType == "Vector2")
      return Fail(where, "a button action cannot be a Vector2");
    // The class name is qualified because this struct's own Action method hides it. The
    // constructor is private and open to friends only, so make_unique could not call it.
    map._actions.push_back(std::unique_ptr<Input::Action>(new Input::Action(
        map, name, type == "Value" ? ActionType::Value : ActionType::Button, controlType, initial)));
    return true;
  }

  // Keeps the rules that Action::Evaluate builds on: it dereferences the control of a plain
  // binding or part without a test, and takes any part name other than up, down or left as right.
  bool Bind(const Json& j, const std::string& where, ActionMap& map) {
    if (!OnlyFields(j, where, {"name", "action", "path", "groups", "isComposite", "isPartOfComposite"}))
      return false;
    Binding b;
    std::string groups;
    if (!Text(j, "name", where, b.name, false) || !Text(j, "action", where, b.action, true) ||
        !Text(j, "path", where, b.path, true) || !Text(j, "groups", where, groups, false) ||
        !Flag(j, "isComposite", where, b.isComposite) ||
        !Flag(j, "isPartOfComposite", where, b.isPartOfComposite))
      return false;
    b.groups = Groups(groups);
    Input::Action* action = map.FindAction(b.action);
    if (action == nullptr) return Fail(where, "no action named '" + b.action + "'");
    if (b.isComposite && b.isPartOfComposite)
      return Fail(where, "a binding cannot be a composite and a part");

    if (b.isComposite) {
      // A composite's path names its kind and not a control, so b.control stays empty.
      if (b.path != "2DVector") return Fail(where, "unknown composite '" + b.path + "'");
      if (!action->IsVector()) return Fail(where, "a 2DVector composite needs a Vector2 action");
    } else {
      b.control = FindControl(b.path);
      if (!b.control) return Fail(where, "unknown control path '" + b.path + "'");
      const bool stick = Info(*b.control).kind == ControlKind::Stick;
      if (b.isPartOfComposite) {
        const Binding* previous = map._bindings.empty() ? nullptr : &map._bindings.back();
        // Looking one binding back is enough: a part is accepted only after a composite or another
        // accepted part, so an unbroken run leads back to the composite. Composite, up, down
        // passes; composite, plain binding, up fails at up.
        if (previous == nullptr || !(previous->isComposite || previous->isPartOfComposite))
          return Fail(where, "a composite part must follow its composite");
        // Evaluate walks one action's bindings at a time, so a part bound to another action would
        // be cut off from its composite there.
        if (previous->action != b.action) return Fail(where, "a part must bind its composite's action");
        if (b.name != "up" && b.name != "down" && b.name != "left" && b.name != "right")
          return Fail(where, "unknown 2DVector part '" + b.name + "'");
        // Evaluate reads each part as a single float and compares it with the press point.
        if (stick) return Fail(where, "a composite part needs a button, key or trigger");
      } else if (stick != action->IsVector()) {
        return Fail(where, stick ? "a stick needs a Vector2 action"
                                 : "a Vector2 action needs a stick or a composite");
      }
    }
    // The size before the push is the index this binding is about to get: with three bindings
    // stored, the action records 3 and the binding lands at 3. An index, unlike a pointer, stays
    // valid when the vector grows.
    action->_bindings.push_back(map._bindings.size());
    map._bindings.push_back(std::move(b));
    return true;
  }

  bool Scheme(const Json& j, const std::string& where) {
    if (!OnlyFields(j, where, {"name", "bindingGroup", "devices"})) return false;
    ControlScheme scheme;
    const Json* devices = nullptr;
    if (!Text(j, "name", where, scheme.name, true) ||
        !Text(j, "bindingGroup", where, scheme.bindingGroup, false) || !List(j, "devices", where, devices))
      return false;
    // The scheme joins the asset only at the end, so this search cannot find the scheme being
    // read.
    if (asset.FindControlSchemeIndex(scheme.name) >= 0)
      return Fail(where, "a second scheme named '" + scheme.name + "'");
    for (size_t i = 0; i < devices->size(); ++i) {
      const std::string at = where + ".devices[" + std::to_string(i) + "]";
      ControlScheme::Device d;
      if (!OnlyFields((*devices)[i], at, {"devicePath", "isOptional"}) ||
          !Text((*devices)[i], "devicePath", at, d.devicePath, true) ||
          !Flag((*devices)[i], "isOptional", at, d.isOptional))
        return false;
      scheme.devices.push_back(std::move(d));
    }
    asset._controlSchemes.push_back(std::move(scheme));
    return true;
  }
};

ActionAsset::LoadResult ActionAsset::Parse(std::string_view json, InputSystem& system) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  const Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded()) return {nullptr, "not valid JSON"};
  std::unique_ptr<ActionAsset> asset(new ActionAsset(system));
  AssetParser parser{*asset, {}};
  bool ok = false;
  try {
    ok = parser.Document(doc);
  } catch (const Json::exception& e) {  // every field is checked first; this is the last guard
    parser.error = e.what();
  }
  if (!ok) return {nullptr, parser.error};
  // Done only after success, so the system is not left with a pointer to an asset that failed. The
  // pointer stays good when ownership passes to the caller, since the object itself does not move.
  system._assets.push_back(asset.get());
  return {std::move(asset), {}};
}

ActionAsset::LoadResult ActionAsset::Parse(std::string_view json) {
  return Parse(json, InputSystem::Get());
}

ActionAsset::LoadResult ActionAsset::LoadFile(const std::filesystem::path& path, InputSystem& system) {
  std::string text;
  if (auto bad = Base::ReadWholeFile(path, Base::MAX_TEXT_FILE_BYTES, text))
    return {nullptr, "cannot read " + Base::Describe(path, bad)};
  auto result = Parse(text, system);
  // Puts the file before the place inside it, as in input.json: maps[0]: missing 'name'.
  if (!result.asset) result.error = path.string() + ": " + result.error;
  return result;
}

ActionAsset::LoadResult ActionAsset::LoadFile(const std::filesystem::path& path) {
  return LoadFile(path, InputSystem::Get());
}

// The maps are dropped while the asset is still whole, since they point back at it. For an asset
// that failed to parse, the erase finds nothing, as it was not yet listed.
ActionAsset::~ActionAsset() {
  for (auto& map : _maps) map->DropSilently();
  if (_system != nullptr) std::erase(_system->_assets, this);
}

ActionMap* ActionAsset::FindMap(std::string_view name) const {
  for (const auto& m : _maps)
    if (m->Name() == name) return m.get();
  return nullptr;
}

// "Player/Move" looks for Move in the map Player alone, and gives null when that map is missing. A
// bare name shared by several maps gives the action of the earliest one.
Action* ActionAsset::FindAction(std::string_view nameOrPath) const {
  if (const size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    ActionMap* map = FindMap(nameOrPath.substr(0, slash));
    return map != nullptr ? map->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
  }
  for (const auto& m : _maps)
    if (Action* a = m->FindAction(nameOrPath)) return a;
  return nullptr;
}

// AssetParser::Scheme tells a repeated name by a result of 0 or more, so a name that is not found
// must stay negative.
int32_t ActionAsset::FindControlSchemeIndex(std::string_view name) const {
  for (size_t i = 0; i < _controlSchemes.size(); ++i)
    if (_controlSchemes[i].name == name) return static_cast<int32_t>(i);
  return -1;
}

void ActionAsset::Enable() {
  for (auto& m : _maps) m->Enable();
}

// Unlike destruction, this can raise canceled for actions that are not at rest.
void ActionAsset::Disable() {
  for (auto& m : _maps) m->Disable();
}

bool ActionAsset::Enabled() const {
  // An asset without maps counts as not enabled.
  return std::any_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->Enabled(); });
}

// An empty optional removes the mask. The mask is stored before the maps are marked, so a check
// made from then on sees the new group.
void ActionAsset::SetBindingMask(std::optional<std::string> group) {
  _bindingMask = std::move(group);
  for (auto& m : _maps) m->MarkForCheck();
}

}  // namespace Input
