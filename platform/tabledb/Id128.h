#pragma once
#include <fmt/format.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace TableDb {

// The identifier of a table, a column or a row: 128 bits held as two 64-bit halves. Ids that no one
// fixes by hand are derived from names (Of), so the schema in code and the packed content agree
// without a list of random numbers to keep in step.
struct Id128 {
  uint64_t first = 0;
  uint64_t second = 0;

  constexpr bool operator==(const Id128&) const = default;
  // The check reads the 0 that a defaulted <=> compares with as a null pointer.
  constexpr auto operator<=>(const Id128&) const = default;  // NOLINT(modernize-use-nullptr)

  [[nodiscard]] constexpr bool IsEmpty() const noexcept { return first == 0 && second == 0; }

  // 128-bit FNV-1a of the table name.
  [[nodiscard]] static constexpr Id128 Of(std::string_view table) noexcept {
    return Split(Mix(Basis(), table));
  }
  // 128-bit FNV-1a of the table name, a separator that no name contains, and the column name.
  [[nodiscard]] static constexpr Id128 Of(std::string_view table, std::string_view column) noexcept {
    return Split(Mix(Mix(Mix(Basis(), table), "\x1f"), column));
  }

  // "0123456789abcdef-0123456789abcdef": first half, then second.
  [[nodiscard]] std::string ToString() const;

 private:
  __extension__ using U128 = unsigned __int128;
  static constexpr U128 Basis() noexcept {
    return (static_cast<U128>(0x6c62272e07bb0142ULL) << 64) | 0x62b821756295c58dULL;
  }
  static constexpr U128 Prime() noexcept {
    return (static_cast<U128>(0x0000000001000000ULL) << 64) | 0x13bULL;
  }
  static constexpr U128 Mix(U128 h, std::string_view bytes) noexcept {
    for (char c : bytes) {
      h ^= static_cast<uint8_t>(c);
      h *= Prime();
    }
    return h;
  }
  static constexpr Id128 Split(U128 v) noexcept {
    return Id128{static_cast<uint64_t>(v >> 64), static_cast<uint64_t>(v)};
  }
};

// The id a schema declares: the derived one unless an explicit id is given.
[[nodiscard]] constexpr Id128 PickId(Id128 derived) noexcept {
  return derived;
}
[[nodiscard]] constexpr Id128 PickId(Id128 /*derived*/, Id128 given) noexcept {
  return given;
}

struct Id128Hash {
  [[nodiscard]] size_t operator()(const Id128& id) const noexcept {
    return static_cast<size_t>(id.first ^ (id.second * 0x9e3779b97f4a7c15ULL));
  }
};

}  // namespace TableDb

template <>
struct fmt::formatter<TableDb::Id128> : fmt::formatter<std::string_view> {
  template <typename Context>
  auto format(const TableDb::Id128& id, Context& ctx) const {
    return fmt::format_to(ctx.out(), "{:016x}-{:016x}", id.first, id.second);
  }
};
