#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 as the whole game reads it: well-formed sequences only (no overlong forms, no surrogates,
// nothing past U+10FFFF). Where text is kept (names, ids) a malformed byte refuses the text; where
// text is shown or measured each malformed byte stands for one U+FFFD.
namespace Base::Utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Length of the well-formed sequence at the start of `text` with its code point in `cp`, or 0 when
// none starts there (an empty text included).
[[nodiscard]] size_t DecodeOne(std::string_view text, char32_t& cp) noexcept;

// The code point at text[i], advancing i past it; a malformed byte gives REPLACEMENT and advances
// by one. i must be below text.size().
[[nodiscard]] char32_t Next(std::string_view text, size_t& i) noexcept;

[[nodiscard]] bool IsValid(std::string_view text) noexcept;
// Code points, none when any byte is malformed.
[[nodiscard]] std::optional<std::u32string> DecodeStrict(std::string_view text);
// Code points, each malformed byte replaced.
[[nodiscard]] std::u32string Decode(std::string_view text);
// Number of code points, each malformed byte counting as one.
[[nodiscard]] size_t Count(std::string_view text) noexcept;

// UTF-16 code units of the text (a malformed byte is one unit, as its U+FFFD would be).
[[nodiscard]] size_t Utf16Units(std::string_view text) noexcept;
// The longest start of the text that takes at most `units` UTF-16 units; a character whose units do
// not all fit is left out whole.
[[nodiscard]] std::string_view Utf16Prefix(std::string_view text, size_t units) noexcept;

void Append(std::string& out, char32_t cp);

}  // namespace Base::Utf8
