#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace SaveFile {

class Value;
using List = std::vector<Value>;
// Ordered, so that the same object always encodes to the same bytes.
using Object = std::map<std::string, Value, std::less<>>;

// The stored tag of each kind; the numbers are part of the file format.
enum class ValueType : uint8_t {
  Null = 0,
  Bool = 1,
  Int = 2,
  Long = 3,
  Float = 4,
  String = 5,
  List = 6,
  Object = 7
};

// One typed value of a save file: a scalar, a text, or a small list or object of values.
class Value {
 public:
  Value() = default;
  Value(bool v) : _v(v) {}                           // NOLINT: values convert implicitly
  Value(int32_t v) : _v(v) {}                        // NOLINT
  Value(int64_t v) : _v(v) {}                        // NOLINT
  Value(float v) : _v(v) {}                          // NOLINT
  Value(double v) = delete;                          // a float is stored; say so with 1.0f
  Value(const char* v) : _v(std::string(v)) {}       // NOLINT: else a literal would become a bool
  Value(std::string_view v) : _v(std::string(v)) {}  // NOLINT
  Value(std::string v) : _v(std::move(v)) {}         // NOLINT
  Value(List v) : _v(std::move(v)) {}                // NOLINT
  Value(Object v) : _v(std::move(v)) {}              // NOLINT

  [[nodiscard]] ValueType Type() const noexcept { return static_cast<ValueType>(_v.index()); }
  [[nodiscard]] bool IsNull() const noexcept { return _v.index() == 0; }

  // The value as T (bool, int32_t, int64_t, float, std::string, List, Object), or null when it
  // holds another kind. No conversions: an int is not read as a long.
  template <typename T>
  [[nodiscard]] const T* Get() const noexcept {
    return std::get_if<T>(&_v);
  }
  template <typename T>
  [[nodiscard]] T* Get() noexcept {
    return std::get_if<T>(&_v);
  }

  // The member of an object value, or null when this is no object or has no such member.
  [[nodiscard]] const Value* Find(std::string_view key) const;

  bool operator==(const Value&) const = default;

 private:
  std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, List, Object> _v;
};

}  // namespace SaveFile
