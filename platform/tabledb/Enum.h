#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Enumerations stored in tables, with their member names, so that sources can name members and
// tools can check them.
//
//   #define MAP_TYPE_MEMBERS(M) M(Normal, 0) M(Vertical, 1) M(Horizontal, 2)
//   TABLEDB_ENUM(MapType, MAP_TYPE_MEMBERS)
//
// declares `enum class MapType : int32_t` and TableDbEnumInfo(MapType), found by argument-dependent
// lookup, which describes it. Use it at namespace scope.

namespace TableDb {

struct EnumMember {
  std::string_view name;
  int32_t value;
};

struct EnumInfo {
  std::string_view name;
  std::span<const EnumMember> members;

  [[nodiscard]] constexpr const EnumMember* Find(std::string_view member) const noexcept {
    for (const auto& m : members) {
      if (m.name == member) return &m;
    }
    return nullptr;
  }
  [[nodiscard]] constexpr const EnumMember* Find(int32_t value) const noexcept {
    for (const auto& m : members) {
      if (m.value == value) return &m;
    }
    return nullptr;
  }
};

// The description of an enumeration declared with TABLEDB_ENUM.
template <typename E>
[[nodiscard]] constexpr const EnumInfo& EnumInfoOf() noexcept {
  return TableDbEnumInfo(E{});
}

// The member's name, or an empty view for a value that names no member.
template <typename E>
[[nodiscard]] constexpr std::string_view EnumName(E value) noexcept {
  const EnumMember* m = EnumInfoOf<E>().Find(static_cast<int32_t>(value));
  return m != nullptr ? m->name : std::string_view{};
}

}  // namespace TableDb

#define TABLEDB_DETAIL_ENUM_MEMBER(member, value) member = (value),
#define TABLEDB_DETAIL_ENUM_ENTRY(member, value) ::TableDb::EnumMember{#member, (value)},

#define TABLEDB_ENUM(Name, MEMBERS)                                                               \
  enum class Name : int32_t { MEMBERS(TABLEDB_DETAIL_ENUM_MEMBER) };                              \
  namespace tabledb_enum_detail {                                                                 \
  inline constexpr ::TableDb::EnumMember Name##_members[] = {MEMBERS(TABLEDB_DETAIL_ENUM_ENTRY)}; \
  inline constexpr ::TableDb::EnumInfo Name##_info{#Name, Name##_members};                        \
  }                                                                                               \
  [[nodiscard]] constexpr const ::TableDb::EnumInfo& TableDbEnumInfo(Name) noexcept {             \
    return tabledb_enum_detail::Name##_info;                                                      \
  }
