/*
 * Converts between UTF-8 bytes and code points, and measures text in code points or UTF-16 units.
 * DecodeOne holds the rules for what is well formed: the strict readers stop at its first 0, while
 * the lenient ones go through Next, which turns that 0 into REPLACEMENT and one byte of progress.
 * Append goes the other way.
 */
#include "platform/base/Utf8.h"

namespace Base::Utf8 {

size_t DecodeOne(std::string_view text, char32_t& cp) noexcept {
  if (text.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t length;
  char32_t value;
  char32_t min;
  // The high bits of the lead byte give the length, and min is the smallest code point that needs
  // that length. A stray continuation byte (0x80 to 0xBF) matches no branch and is refused.
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, value = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, value = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, value = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[k]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (b & 0x3F);
  }
  // Overlong forms fall below min: C0 80 decodes to 0, under 0x80. Since cp is set only after this
  // test, a refused sequence leaves it unchanged.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  cp = value;
  return length;
}

char32_t Next(std::string_view text, size_t& i) noexcept {
  char32_t cp = REPLACEMENT;
  const size_t length = DecodeOne(text.substr(i), cp);
  // Moving at least one byte keeps the callers' loops finite; a text cut off after E2 82 gives two
  // replacements.
  i += length == 0 ? 1 : length;
  return length == 0 ? REPLACEMENT : cp;
}

bool IsValid(std::string_view text) noexcept {
  char32_t cp;
  while (!text.empty()) {
    const size_t length = DecodeOne(text, cp);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::optional<std::u32string> DecodeStrict(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  char32_t cp;
  while (!text.empty()) {
    const size_t length = DecodeOne(text, cp);
    if (length == 0) return std::nullopt;
    out.push_back(cp);
    text.remove_prefix(length);
  }
  return out;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
  return out;
}

size_t Count(std::string_view text) noexcept {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) (void)Next(text, i);
  return n;
}

size_t Utf16Units(std::string_view text) noexcept {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) units += Next(text, i) >= 0x10000 ? 2 : 1;
  return units;
}

std::string_view Utf16Prefix(std::string_view text, size_t units) noexcept {
  size_t i = 0, taken = 0;
  while (i < text.size()) {
    // Next advances a copy, so a character that does not fit stays out of the prefix. With 2
    // units, "a" followed by U+1F600 costs 1 + 2 = 3, and only "a" is returned.
    size_t next = i;
    const size_t cost = Next(text, next) >= 0x10000 ? 2 : 1;
    if (taken + cost > units) break;
    taken += cost;
    i = next;
  }
  return text.substr(0, i);
}

void Append(std::string& out, char32_t cp) {
  // Replacing here keeps the output well formed for every cp.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace Base::Utf8
