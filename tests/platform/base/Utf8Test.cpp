/*
 * Runs tables of byte strings through the UTF-8 helpers and compares their answers with each
 * other. Decode, DecodeStrict, IsValid and Count must agree on the same text, Append must write
 * what DecodeStrict reads back, and the UTF-16 helpers must measure and cut without splitting a
 * character.
 */
#include <gtest/gtest.h>

#include "platform/base/Utf8.h"

namespace {

using namespace Base;

TEST(Utf8Test, WellFormedTextDecodesAndMalformedBytesAreRefusedOrReplacedOneEach) {
  struct Case {
    const char* what;
    std::string text;
    std::u32string replaced;  // what Decode gives; DecodeStrict gives the same or none
    bool valid;
  };
  const char32_t R = Utf8::REPLACEMENT;
  // Malformed input costs one replacement for each byte, not one for each broken sequence: E2 82
  // cut off at the end gives two.
  const Case cases[] = {
      {"ascii", "ab", U"ab", true},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600", true},
      {"the last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
      {"a stray continuation byte", "a\x80z", {U'a', R, U'z'}, false},
      {"overlong slash", "\xC0\xAF", {R, R}, false},
      {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}, false},
      {"a surrogate", "\xED\xA0\x80", {R, R, R}, false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
      {"no such lead byte", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}, false},
      {"cut at the end", "ok\xE2\x82", {U'o', U'k', R, R}, false},
      {"cut before another character", "\xE2\x82z", {R, R, U'z'}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8::Decode(c.text), c.replaced) << c.what;
    EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.what;
    EXPECT_EQ(Utf8::DecodeStrict(c.text).has_value(), c.valid) << c.what;
    if (c.valid) {
      EXPECT_EQ(*Utf8::DecodeStrict(c.text), c.replaced) << c.what;
    }
    EXPECT_EQ(Utf8::Count(c.text), c.replaced.size()) << c.what;
  }
}

TEST(Utf8Test, AppendWritesWhatDecodeReads) {
  std::string text;
  // Values at the edges of the encoded lengths: 7FF is the last of two bytes, 10000 the first of
  // four, 10FFFF the last code point.
  for (char32_t cp : {U'a', char32_t{0x7FF}, char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x10FFFF}})
    Utf8::Append(text, cp);
  EXPECT_EQ(Utf8::DecodeStrict(text), (std::u32string{U'a', 0x7FF, 0xFFFD, 0x10000, 0x10FFFF}));
  std::string bad;
  // A surrogate and a value past the last code point are written as the replacement character, so
  // the text stays valid and DecodeStrict accepts it.
  Utf8::Append(bad, 0xD800);
  Utf8::Append(bad, 0x110000);
  EXPECT_EQ(Utf8::DecodeStrict(bad), (std::u32string{Utf8::REPLACEMENT, Utf8::REPLACEMENT}));
}

TEST(Utf16Test, CountsAndCutsByUtf16Units) {
  struct Case {
    std::string text;
    size_t units;
    size_t cut;
    std::string prefix;
  };
  // The emoji takes two units, so "a😀b" has 1 + 2 + 1 = 4, and a cut at 2 would fall inside it.
  // The literal with the stray byte is split because the hex escape would otherwise swallow the
  // letter after it.
  const Case cases[] = {
      {"abc", 3, 2, "ab"},
      {"가나다", 3, 1, "가"},
      {"a😀b", 4, 2, "a"},  // half an emoji shows nothing of it
      {"a😀b", 4, 3, "a😀"},
      {"\xff"
       "a",
       2, 1, "\xff"},  // a stray byte is one unit
      {"", 0, 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base::Utf8::Utf16Units(c.text), c.units) << c.text;
    EXPECT_EQ(Base::Utf8::Utf16Prefix(c.text, c.cut), c.prefix) << c.text;
  }
}

}  // namespace
