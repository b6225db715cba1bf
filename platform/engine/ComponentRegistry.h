#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/NamedColors.h"
#include "platform/engine/Object.h"

namespace Engine {

// What a field reader may need while a template is built: where it is (for error texts), the
// objects of the template (for references, resolved once the whole tree exists) and the error
// list. Errors are collected, never thrown.
class FieldContext {
 public:
  FieldContext(GameObject* root, std::string templateKey, std::vector<std::string>* errors)
      : _root(root), _key(std::move(templateKey)), _errors(errors) {}

  void Error(const std::string& message) const;
  // Where the reader is: an object path and an optional "Type.field", copied (the text is
  // composed only when an error needs it).
  void SetWhere(std::string_view path, std::string_view type = {}, std::string_view field = {}) {
    _path.assign(path);
    Assign(_type, type);
    Assign(_field, field);
    _fixed.clear();
  }
  // The field within the same path and type.
  void SetField(std::string_view field) {
    _field.assign(field);
    _fixed.clear();
  }
  // A place kept as text, for readers that report after the build.
  void SetWhereText(std::string where) {
    _fixed = std::move(where);
    _path.clear();
    _type.clear();
    _field.clear();
  }
  [[nodiscard]] std::string Where() const;
  [[nodiscard]] GameObject* Root() const noexcept { return _root; }
  // An object of this template by path from its root ("" or "." is the root).
  [[nodiscard]] GameObject* Resolve(std::string_view path) const;
  // Runs after the whole tree (with nested templates) is built.
  void Defer(std::function<void()> fn) { _deferred->push_back(std::move(fn)); }
  void ShareDeferred(std::vector<std::function<void()>>* list) { _deferred = list; }

 private:
  static void Assign(std::string& to, std::string_view from) {
    if (from.empty())
      to.clear();  // the common case, without a call
    else
      to.assign(from);
  }

  GameObject* _root;
  std::string _key;
  std::string _path, _type, _field;
  std::string _fixed;
  std::vector<std::string>* _errors;
  std::vector<std::function<void()>> _ownDeferred;
  std::vector<std::function<void()>>* _deferred = &_ownDeferred;
};

// Reads one field type from template JSON. Specialise it for new field types (curves, ...).
template <typename T, typename Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, FieldContext&) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  }
};

namespace Detail {
// The number as T when T holds it (integers exactly, floats within their range); false otherwise.
template <typename T>
bool ReadNumber(const nlohmann::json& j, T& out) {
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(v);
      return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
      return false;
    out = static_cast<T>(v);
    return true;
  } else {
    if (!j.is_number()) return false;
    const auto v = j.get<double>();
    if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<T>::max()))) return false;
    out = static_cast<T>(v);
    return true;
  }
}
}  // namespace Detail

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const nlohmann::json& j, T& out, FieldContext&) { return Detail::ReadNumber(j, out); }
};

// Enums by their integer value.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const nlohmann::json& j, T& out, FieldContext&) {
    std::underlying_type_t<T> value{};
    if (!Detail::ReadNumber(j, value)) return false;
    out = static_cast<T>(value);
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, FieldContext&) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
};

namespace Detail {
bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max);
}

template <>
struct FieldCodec<Vector2> {
  static bool Read(const nlohmann::json& j, Vector2& v, FieldContext&) {
    float f[2] = {0, 0};
    if (!Detail::ReadFloats(j, f, 2, 2)) return false;
    v = {f[0], f[1]};
    return true;
  }
};
template <>
struct FieldCodec<Vector3> {
  static bool Read(const nlohmann::json& j, Vector3& v, FieldContext&) {
    float f[3] = {0, 0, 0};
    if (!Detail::ReadFloats(j, f, 2, 3)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
};
// [r, g, b(, a)], or a palette name: "@name" or "@name/alpha" (NamedColors).
template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& c, FieldContext&) {
    if (j.is_string()) {
      auto named = NamedColors::Resolve(j.get_ref<const std::string&>());
      if (named) c = *named;
      return named.has_value();
    }
    float f[4] = {1, 1, 1, 1};
    if (!Detail::ReadFloats(j, f, 3, 4)) return false;
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
};
template <>
struct FieldCodec<Rect> {
  static bool Read(const nlohmann::json& j, Rect& r, FieldContext&) {
    float f[4] = {0, 0, 0, 0};
    if (!Detail::ReadFloats(j, f, 4, 4)) return false;
    r = {f[0], f[1], f[2], f[3]};
    return true;
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) return false;
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::Read(j[i], out[i], ctx)) return false;
    return true;
  }
};

// {"ref": "Path/In/Template"}: the object, or its component of type T; null stays null.
template <typename T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
    std::string path = j["ref"].get<std::string>();
    std::string where = ctx.Where();
    FieldContext* c = &ctx;
    ctx.Defer([&out, path, where, c] {
      GameObject* go = c->Resolve(path);
      if (go == nullptr) {
        c->SetWhereText(where);
        c->Error("dangling reference '" + path + "'");
        return;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        out = go;
      } else {
        T* comp = go->GetComponent<T>();
        if (comp == nullptr) {
          c->SetWhereText(where);
          c->Error("reference '" + path + "' has no component of the field's type");
          return;
        }
        out = comp;
      }
    });
    return true;
  }
};

// Component types by name with their field tables; one table serves loading, validation and the
// test that loads every template. Register once at start-up (each library exposes a function
// that registers its types).
class ComponentRegistry {
 public:
  struct Field {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
  };
  struct Type {
    std::string name;
    std::function<Component*(GameObject&)> add;
    std::function<Component*(GameObject&)> get;
    std::vector<Field> fields;
    [[nodiscard]] const Field* FindField(std::string_view field) const;
  };

  template <typename T>
  class Builder {
   public:
    explicit Builder(Type* type) : _type(type) {}
    // A member of T or of one of its bases.
    template <typename U, typename C, typename = std::enable_if_t<std::is_base_of_v<C, T>>>
    Builder& Field(std::string name, U C::*member) {
      _type->fields.push_back(
          {std::move(name), [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
             return FieldCodec<U>::Read(j, static_cast<C&>(static_cast<T&>(c)).*member, ctx);
           }});
      return *this;
    }
    // A field read through a function (for properties with a setter).
    Builder& Custom(std::string name, std::function<bool(T&, const nlohmann::json&, FieldContext&)> read) {
      _type->fields.push_back(
          {std::move(name),
           [read = std::move(read)](Component& c, const nlohmann::json& j, FieldContext& ctx) {
             return read(static_cast<T&>(c), j, ctx);
           }});
      return *this;
    }

   private:
    Type* _type;
  };

  template <typename T>
  static Builder<T> Register(std::string name) {
    Type& t = Add(std::move(name));
    t.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    t.get = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
    return Builder<T>(&t);
  }
  [[nodiscard]] static const Type* Find(std::string_view name);
  [[nodiscard]] static std::vector<std::string> Names();

 private:
  static Type& Add(std::string name);
};

}  // namespace Engine
