/*
 * Turns JSON templates into trees of game objects and holds the registry of component types that
 * the templates name. A parsed document comes from the runtime's cache; BuildNode creates an
 * object inactive, and BuildContent fills it and calls BuildNode for its children. A nested
 * template gets its own FieldContext, so that its paths start at its own root, while one Session
 * holds the contexts and the deferred work for the whole tree. Deferred work runs once the tree
 * stands, and only then is the top object activated. Most mistakes in a template are reported and
 * skipped, and the rest is still built.
 */
#include "platform/engine/Templates.h"

#include <deque>
#include <unordered_map>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"

namespace Engine {
using nlohmann::json;

// ---- field context and registry ----

std::string FieldContext::Where() const {
  // A fixed place wins over the assembled one. Otherwise path "Body/Arm", type "Lamp" and field
  // "range" give "Body/Arm Lamp.range"; a field without a type is left out.
  if (!_fixed.empty()) return _fixed;
  std::string w(_path);
  if (!_type.empty()) {
    w += " ";
    w += _type;
    if (!_field.empty()) {
      w += ".";
      w += _field;
    }
  }
  return w;
}

void FieldContext::Error(const std::string& message) const {
  std::string where = Where();
  std::string line = "template '" + _key + "'" + (where.empty() ? "" : " at " + where) + ": " + message;
  if (_errors != nullptr) _errors->push_back(line);
  Log::Error("Templates", "{}", line);
}

// Paths start below the context's root, whose own name is not part of them; an empty path or "."
// means the root itself. Null when there is no root or some step of the path has no match.
GameObject* FieldContext::Resolve(std::string_view path) const {
  if (_root == nullptr) return nullptr;
  if (path.empty() || path == ".") return _root;
  Transform* t = _root->GetTransform().Find(path);
  return t != nullptr ? &t->GetGameObject() : nullptr;
}

// Elements of out beyond the array's size keep what the caller put there, so defaults survive: a
// scale of [2, 3] read over {1, 1, 1} gives {2, 3, 1}. After a false result the first elements may
// already be overwritten, so out should not be used.
bool Detail::ReadFloats(const json& j, float* out, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadNumber(j[i], out[i])) return false;
  return true;
}

namespace {
// One for the process: the registered component classes are code, the same for every world.
std::vector<std::unique_ptr<ComponentRegistry::Type>>& Types() {
  // Created on first use, so a class registered during static initialisation finds the list ready
  // whatever the order of the source files.
  static std::vector<std::unique_ptr<ComponentRegistry::Type>> types;
  return types;
}
}  // namespace

// The returned reference stays valid as more types are added, because the list holds pointers and
// growing it does not move the types themselves.
ComponentRegistry::Type& ComponentRegistry::Add(std::string name) {
  for (auto& t : Types())
    if (t->name == name) {
      // A name registered again reuses its entry with an empty field list: type pointers from Find
      // stay valid, but Field pointers taken earlier do not.
      t->fields.clear();
      return *t;
    }
  Types().push_back(std::make_unique<Type>());
  Types().back()->name = std::move(name);
  return *Types().back();
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) {
  for (auto& t : Types())
    if (t->name == name) return t.get();
  return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (auto& t : Types()) names.push_back(t->name);
  return names;
}

// The result points into the field list, so it must not be kept across a change to that list.
const ComponentRegistry::Field* ComponentRegistry::Type::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

// ---- templates ----

namespace {

// Counts templates within templates, not plain children. The top node is at depth 0 and each
// nested root's content is one deeper, so a template that names itself is entered at depths 0 to
// 15 and refused at 16.
constexpr int32_t MAX_NESTING = 16;

// Parsed templates of one runtime.
struct TemplateCache {
  std::unordered_map<std::string, json> documents;
};

std::unordered_map<std::string, json>& Cache() {
  return RuntimeService<TemplateCache>::GetOrDetached().documents;
}

// Null when the document can't be loaded or has no root object. Callers index "root" without a
// check, which holds because a document is cached only after passing the test below.
const json* LoadTemplate(std::string_view key) {
  auto& cache = Cache();
  std::string k(key);
  if (auto it = cache.find(k); it != cache.end()) return &it->second;
  auto doc = Assets::LoadJson(key, "templates");
  if (!doc) return nullptr;  // not cached: a fixed file is picked up by the next call
  if (!doc->is_object() || !(*doc).contains("root") || !(*doc)["root"].is_object()) {
    Log::Error("Templates", "template '{}' has no root object", key);
    return nullptr;
  }
  // References to elements of an unordered_map survive later insertions, so BuildNode can keep
  // using an outer document while nested ones are added.
  return &cache.emplace(k, std::move(*doc)).first->second;
}

// One instantiation: contexts live until every deferred reference is resolved.
struct Session {
  // May be null, in which case problems are only logged.
  std::vector<std::string>* errors;
  // A deque because adding at its end leaves references to earlier elements valid: BuildNode holds
  // on to a context while nested templates add more.
  std::deque<FieldContext> contexts;
  std::vector<std::function<void()>> deferred;

  // All contexts of a session share one deferred list, so references from nested templates wait
  // for the whole tree as well.
  FieldContext& NewContext(GameObject* root, std::string key) {
    contexts.emplace_back(root, std::move(key), errors);
    contexts.back().ShareDeferred(&deferred);
    return contexts.back();
  }
};

// Applies each key on its own: a bad one is reported and the others still take effect. A nlohmann
// json object iterates sorted by key, so fields are set in that order and not as written in the
// file.
void SetFields(Component& c, const ComponentRegistry::Type& type, const json& fields, FieldContext& ctx,
               const std::string& where) {
  ctx.SetWhere(where, type.name);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    // Component entries carry their type beside their fields; it has already been used to choose
    // the component.
    if (it.key() == "type") continue;
    ctx.SetField(it.key());
    if (it.key() == "enabled") {
      if (it->is_boolean())
        c.SetEnabled(it->get<bool>());
      else
        ctx.Error("enabled is not a bool");
      continue;
    }
    const auto* field = type.FindField(it.key());
    if (field == nullptr) {
      ctx.Error("unknown field");
      continue;
    }
    // A reader registered elsewhere may still throw on a value it did not expect.
    try {
      if (!field->read(c, *it, ctx)) ctx.Error("value of the wrong kind");
    } catch (const std::exception& e) {
      ctx.Error(std::string("value not readable: ") + e.what());
    }
  }
}

// A node's "name" and "active", with what was wrong with them (empty when nothing).
struct NodeHead {
  std::string_view name = "GameObject";  // in the cached document
  bool active = true;
  std::string problem;
};

// Only collects problems, because the name is needed to create the object and the top node has no
// context to report to before that. A wrong value leaves the default in place; with both wrong the
// text is "name is not a text; active is not a bool".
NodeHead ReadHead(const json& node) {
  NodeHead head;
  if (auto it = node.find("name"); it != node.end()) {
    if (it->is_string())
      head.name = it->get_ref<const std::string&>();
    else
      head.problem = "name is not a text";
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean())
      head.active = it->get<bool>();
    else
      head.problem += std::string(head.problem.empty() ? "" : "; ") + "active is not a bool";
  }
  return head;
}

void ReportHead(const NodeHead& head, FieldContext& ctx, const std::string& path) {
  if (head.problem.empty()) return;
  ctx.SetWhere(path);
  ctx.Error(head.problem);
}

// A missing key leaves the present value alone. This matters for a node that uses a template: it
// is applied over the nested root, and what it doesn't mention stays as the nested template set
// it. A position of two numbers sets z to 0.
void ApplyPlacement(GameObject& go, const json& node, FieldContext& ctx) {
  Transform& t = go.GetTransform();
  float f[3] = {0, 0, 0};
  if (auto it = node.find("position"); it != node.end()) {
    if (Detail::ReadFloats(*it, f, 2, 3))
      t.SetLocalPosition({f[0], f[1], f[2]});
    else
      ctx.Error("bad position");
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    float degrees = 0;
    if (Detail::ReadNumber(*it, degrees))
      t.SetLocalRotationZ(degrees);
    else
      ctx.Error("bad rotation");
  }
  if (auto it = node.find("scale"); it != node.end()) {
    float s[3] = {1, 1, 1};
    if (Detail::ReadFloats(*it, s, 2, 3))
      t.SetLocalScale({s[0], s[1], s[2]});
    else
      ctx.Error("bad scale");
  }
  if (auto it = node.find("tag"); it != node.end()) {
    if (it->is_string())
      go.SetTag(it->get<std::string>());
    else
      ctx.Error("tag is not a text");
  }
  if (auto it = node.find("layer"); it != node.end()) {
    // A layer that is not a text becomes -1 and so takes the same error path as an unknown name;
    // dump shows the value as written in JSON.
    int32_t layer = it->is_string() ? LayerNames::NameToLayer(it->get<std::string>()) : -1;
    if (layer < 0)
      ctx.Error("unknown layer " + it->dump());
    else
      go.SetLayer(layer);
  }
}

// Declared ahead because BuildContent and BuildNode call each other.
GameObject* BuildNode(const json& node, const NodeHead& head, Transform* parent, Session& session,
                      FieldContext* ctx, const std::string& key, const std::string& path, int32_t depth,
                      bool forceInactive);

// {"Path/In/Nested": {"Type": {field: value}}} over the objects of a nested template.
void ApplyOverrides(const json& overrides, const FieldContext& inner, FieldContext& ctx,
                    const std::string& path) {
  // Targets are looked up from the nested template's root through inner, but values are read and
  // errors reported through ctx, the context of the node that holds the overrides. The node's own
  // children are already attached by then, so a path can reach them too.
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    ctx.SetWhere(path, "override", it.key());
    GameObject* target = inner.Resolve(it.key());
    if (target == nullptr) {
      ctx.Error("override of a missing object");
      continue;
    }
    if (!it->is_object()) {
      ctx.Error("override is not an object");
      continue;
    }
    const std::string overridePath = path + "/" + it.key();
    for (auto t = it->begin(); t != it->end(); ++t) {
      ctx.SetWhere(overridePath);
      const auto* type = ComponentRegistry::Find(t.key());
      // An override changes a component that is already there; it does not add one.
      Component* c = type != nullptr ? type->get(*target) : nullptr;
      if (c == nullptr) {
        ctx.Error("override of a missing component '" + t.key() + "'");
        continue;
      }
      if (!t->is_object()) {
        ctx.Error("fields of '" + t.key() + "' are not an object");
        continue;
      }
      SetFields(*c, *type, *t, ctx, overridePath);
    }
  }
}

// Runs once for a plain node and twice for one that uses a template: first with the nested root,
// then with the node itself. Components are added in list order, and all of them before the
// children.
void BuildContent(GameObject& go, const json& node, Session& session, FieldContext& ctx,
                  const std::string& key, const std::string& path, int32_t depth) {
  ctx.SetWhere(path);
  ApplyPlacement(go, node, ctx);
  if (auto comps = node.find("components"); comps != node.end()) {
    if (!comps->is_array())
      ctx.Error("components is not a list");
    else
      for (const auto& entry : *comps) {
        auto typeIt = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
          // SetFields leaves the context pointing at the previous component, so the place is set
          // back to the node before the error.
          ctx.SetWhere(path);
          ctx.Error("component without a type");
          continue;
        }
        const auto& typeName = typeIt->get_ref<const std::string&>();
        const auto* type = ComponentRegistry::Find(typeName);
        if (type == nullptr) {
          ctx.SetWhere(path);
          ctx.Error("unknown component type '" + typeName + "'");
          continue;
        }
        // The object is still inactive here, so the component doesn't awake before SetFields has
        // filled it.
        Component* c = type->add(go);
        SetFields(*c, *type, entry, ctx, path);
      }
  }
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) {
      ctx.SetWhere(path);
      ctx.Error("children is not a list");
    } else {
      for (const auto& child : *children) {
        if (!child.is_object()) {
          ctx.SetWhere(path);
          ctx.Error("a child is not an object");
          continue;
        }
        const NodeHead head = ReadHead(child);
        std::string childPath = path;
        if (!childPath.empty()) childPath += '/';
        childPath += head.name;
        // A child may activate itself at once, since the top object above it is still inactive. A
        // null result is ignored: the failure has been reported and the remaining children are
        // still built.
        BuildNode(child, head, &go.GetTransform(), session, &ctx, key, childPath, depth, false);
      }
    }
  }
}

// Null only when the node's "template" can't be used: not a text, nested too deep or not loadable.
// A null outer marks the top node, which makes its own context once its object exists.
GameObject* BuildNode(const json& node, const NodeHead& head, Transform* parent, Session& session,
                      FieldContext* outer, const std::string& key, const std::string& path, int32_t depth,
                      bool forceInactive) {
  const bool active = head.active;
  if (outer != nullptr) ReportHead(head, *outer, path);

  if (auto nested = node.find("template"); nested != node.end()) {
    if (!nested->is_string()) {
      if (outer) {
        outer->SetWhere(path);
        outer->Error("template is not a key");
      }
      return nullptr;
    }
    std::string nestedKey = nested->get<std::string>();
    if (depth >= MAX_NESTING) {
      if (outer) {
        outer->SetWhere(path);
        outer->Error("templates nest too deep (a cycle?) at '" + nestedKey + "'");
      }
      return nullptr;
    }
    const json* doc = LoadTemplate(nestedKey);
    if (doc == nullptr) {
      if (outer) {
        outer->SetWhere(path);
        outer->Error("missing template '" + nestedKey + "'");
      }
      return nullptr;
    }
    // This reference and the name in rootHead point into the cached document, so the cache must
    // not be cleared during the build.
    const json& root = (*doc)["root"];
    const NodeHead rootHead = ReadHead(root);
    // Built inactive so that nothing awakes before every field is set.
    GameObject* go = GameObject::CreateInactive(std::string(head.name), parent);
    // Below the top, both the node and the nested root must be active. For the top node
    // forceInactive leaves activation to InstantiateImpl.
    const bool wantActive = !forceInactive && rootHead.active && active;
    FieldContext& inner = session.NewContext(go, nestedKey);
    ReportHead(rootHead, inner, "");
    if (outer == nullptr) ReportHead(head, inner, "");
    // The nested content goes first, so that the node's own placement below replaces it. Only this
    // call is one level deeper: the node's own children belong to the outer template.
    BuildContent(*go, root, session, inner, nestedKey, "", depth + 1);
    FieldContext& ctx = outer != nullptr ? *outer : inner;
    // The outer node's own additions: placement, components, children, then overrides.
    BuildContent(*go, node, session, ctx, key, path, depth);
    if (auto ov = node.find("overrides"); ov != node.end()) {
      if (!ov->is_object()) {
        ctx.SetWhere(path);
        ctx.Error("overrides is not an object");
      } else {
        ApplyOverrides(*ov, inner, ctx, path);
      }
    }
    // Waits until the overrides are in, so they are part of the state the object starts with.
    if (wantActive) go->SetActive(true);
    return go;
  }

  GameObject* go = GameObject::CreateInactive(std::string(head.name), parent);
  FieldContext* ctx = outer;
  if (ctx == nullptr) {
    ctx = &session.NewContext(go, key);
    ReportHead(head, *ctx, path);
  }
  BuildContent(*go, node, session, *ctx, key, path, depth);
  if (active && !forceInactive) go->SetActive(true);
  return go;
}

// Shared by Instantiate and Validate. A null position or rotation keeps the template's own value;
// a null errors leaves the problems to the log alone.
GameObject* InstantiateImpl(std::string_view key, Transform* parent, std::vector<std::string>* errors,
                            const Vector3* position, const float* rotation) {
  if (Runtime::Current() == nullptr) {
    Log::Error("Templates", "no runtime to instantiate '{}' in", key);
    return nullptr;
  }
  const json* doc = LoadTemplate(key);
  if (doc == nullptr) {
    // LoadTemplate only logs, so a caller that collects errors gets its entry here.
    if (errors) errors->push_back("template '" + std::string(key) + "' is missing or unreadable");
    return nullptr;
  }
  const json& rootNode = (*doc)["root"];
  Session session{errors};
  // The root is built inactive, references are resolved, then it is activated: Awake runs on a
  // complete tree.
  const NodeHead head = ReadHead(rootNode);
  GameObject* root = BuildNode(rootNode, head, parent, session, nullptr, std::string(key), "", 0, true);
  if (root == nullptr) return nullptr;
  // A reference may name an object that comes later in the tree, so none is resolved until all
  // objects exist.
  for (size_t i = 0; i < session.deferred.size(); ++i) session.deferred[i]();
  // World values, set after the parent is attached so that they are converted through it, and
  // before activation so that Awake sees the final place.
  if (position) root->GetTransform().SetPosition(*position);
  if (rotation) root->GetTransform().SetRotationZ(*rotation);
  if (head.active) root->SetActive(true);
  return root;
}

}  // namespace

GameObject* Templates::Instantiate(std::string_view key, Transform* parent) {
  return InstantiateImpl(key, parent, nullptr, nullptr, nullptr);
}

GameObject* Templates::Instantiate(std::string_view key, Transform* parent, Vector3 worldPosition,
                                   float worldRotationZ) {
  return InstantiateImpl(key, parent, nullptr, &worldPosition, &worldRotationZ);
}

// The tree is really built and, if its root is active, activated, so the components' own start-up
// code runs during a validation.
std::vector<std::string> Templates::Validate(std::string_view key) {
  std::vector<std::string> errors;
  GameObject* go = InstantiateImpl(key, nullptr, &errors, nullptr, nullptr);
  if (go != nullptr) Destroy(go);
  return errors;
}

std::vector<std::string> Templates::All() {
  std::vector<std::string> keys;
  // Entries must begin with "templates/": the first 10 characters are cut off, because
  // LoadTemplate passes the folder apart from the key.
  for (auto& k : Assets::List("templates", ".json"))
    keys.push_back(k.substr(std::string("templates/").size()));
  return keys;
}

// Must not be called while a template is being built, for example from a field reader: the build
// holds references into the cached documents.
void Templates::ClearCache() {
  Cache().clear();
}

}  // namespace Engine
