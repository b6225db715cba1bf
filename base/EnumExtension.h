#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Ostrelvane {

// One name of an enumeration value.
template <typename E>
struct EnumName {
  E value;
  std::string_view name;
};

// The names of an enumeration, which C++ cannot list by itself. Specialise it beside the enum:
//
//   template <> struct Ostrelvane::EnumNames<Scene> {
//     static constexpr EnumName<Scene> ENTRIES[] = {{Scene::Title, "Title"}, {Scene::Loading, "Loading"}};
//   };
//
// The names are those of the values as declared, each once.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNames<E>::ENTRIES[0] } -> std::convertible_to<EnumName<E>>;
};

namespace EnumExtension {

namespace Detail {
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}
}  // namespace Detail

// The value whose name equals `name`, ignoring case; none when no value bears it (names from the
// backend or a scene list can be anything: the caller decides what that means).
template <NamedEnum E>
[[nodiscard]] constexpr std::optional<E> ParseToEnum(std::string_view name) noexcept {
  for (const auto& entry : EnumNames<E>::ENTRIES)
    if (Detail::EqualsIgnoreCase(entry.name, name)) return entry.value;
  return std::nullopt;
}

// The same value as a signed 32-bit integer.
template <NamedEnum E>
[[nodiscard]] constexpr std::optional<int32_t> ParseToInt(std::string_view name) noexcept {
  if (auto value = ParseToEnum<E>(name)) return static_cast<int32_t>(*value);
  return std::nullopt;
}

// The declared name of a value; empty for a value without a name.
template <NamedEnum E>
[[nodiscard]] constexpr std::string_view NameOf(E value) noexcept {
  for (const auto& entry : EnumNames<E>::ENTRIES)
    if (entry.value == value) return entry.name;
  return {};
}

}  // namespace EnumExtension
}  // namespace Ostrelvane
