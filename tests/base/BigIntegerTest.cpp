/*
 * Checks a signed fixed-width number with nine decimal places by comparing its texts, words and
 * exceptions with results worked out independently. The helpers at the top do decimal arithmetic
 * on strings or in __int128, so a mistake in the type cannot hide in an expected value, and they
 * build the texts of both ends of the range. Tables cover parsing, writing and display, while
 * seeded random tests compare arithmetic or check identities. Since == looks at integer parts
 * only, tests that care about fractions compare ToString or FractionBillionths. The last test lets
 * an overflow escape from a component inside the engine's frame loop.
 */
#include "base/BigInteger.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "platform/engine/Component.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using Ostrelvane::BigInteger;

namespace {

// Decimal texts computed without the type under test.
std::string PowerOfTwo(int exponent) {
  std::string digits = "1";  // least significant first
  // Each pass doubles the whole number. With the units digit first, a final carry is simply
  // appended: "8" becomes '6' with carry 1, stored as "61" and returned as "16".
  for (int e = 0; e < exponent; ++e) {
    int carry = 0;
    for (char& c : digits) {
      const int v = (c - '0') * 2 + carry;
      c = static_cast<char>('0' + v % 10);
      carry = v / 10;
    }
    if (carry) digits += static_cast<char>('0' + carry);
  }
  return {digits.rbegin(), digits.rend()};
}

// Borrows from the right: trailing zeros turn into nines until a nonzero digit can give one up, so
// "1000" becomes "0999" and then "999". A text of zeros has no such digit and would wrap to nines,
// hence the precondition.
std::string MinusOneDecimal(std::string s) {  // s > 0
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] != '0') {
      --s[i];
      break;
    }
    s[i] = '9';
  }
  // At most one leading zero can appear, and the size test keeps "1" minus one as "0" instead of
  // an empty text.
  return s.size() > 1 && s[0] == '0' ? s.substr(1) : s;
}

// Carries from the right: "199" becomes "200" at the first digit that is not 9. If all digits are
// 9 the loop runs out and a new leading 1 is needed, as in "999" to "1000".
std::string PlusOneDecimal(std::string s) {  // s >= 0
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] != '9') {
      ++s[i];
      return s;
    }
    s[i] = '0';
  }
  return "1" + s;
}

std::string Int128Text(__int128 v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  // Negating after the cast to unsigned is defined for every input, including the lowest __int128,
  // whose magnitude has no signed counterpart.
  unsigned __int128 u = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
  std::string s;
  while (u != 0) {
    s += static_cast<char>('0' + static_cast<int>(u % 10));
    u /= 10;
  }
  if (negative) s += '-';
  return {s.rbegin(), s.rend()};
}

// The canonical text of a quotient in billionths (cut toward zero), as the type writes it.
std::string BillionthsText(__int128 units) {
  const bool negative = units < 0;
  // Plain signed negation is enough here: callers pass at most a 90-bit value times 10^9, which
  // stays below 2^120.
  const __int128 size = negative ? -units : units;
  const __int128 whole = size / 1'000'000'000;
  const auto frac = static_cast<int64_t>(size % 1'000'000'000);
  // The sign is written separately because the whole part may be zero: -250000000 units give whole
  // 0 and must still read "-0.25".
  std::string s = (negative && size != 0 ? "-" : "") + Int128Text(whole);
  if (frac == 0) return s;
  std::string f = std::to_string(frac);
  // Restores the leading zeros that to_string drops, then trims trailing zeros down to no fewer
  // than two places. 50000000 becomes "050000000" and then "05", while 500000000 ends as "50".
  f = std::string(9 - f.size(), '0') + f;
  while (f.size() > 2 && f.back() == '0') f.pop_back();
  return s + "." + f;
}

// The range is that of a 2240-bit two's complement number, so the negative end reaches one further
// than the positive end.
const std::string MAX_TEXT = MinusOneDecimal(PowerOfTwo(2239));  // 2^2239 - 1
const std::string MIN_TEXT = "-" + PowerOfTwo(2239);             // -2^2239

}  // namespace

TEST(BigIntegerText, CanonicalTextsReadBackToTheSameText) {
  const char* texts[] = {
      "0",
      "7",
      "-1",
      "4294967296",
      "1234567890123456789012345678901234567890",
      "-98765432109876543210987654321",
      "12.50",
      "7.05",
      "12.995",
      "12.999999999",
      "0.000000001",
      "99999999999999999999999999.999999999",
      "-12.50",
      "-0.25",
      "-18446744073709551616.125",
  };
  for (const char* text : texts) {
    const BigInteger v(text);
    EXPECT_EQ(v.ToString(), text);
    const BigInteger back(v.ToString());
    EXPECT_EQ(back, v) << text;
    EXPECT_EQ(back.FractionBillionths(), v.FractionBillionths()) << text;
  }
  EXPECT_EQ(MAX_TEXT.size(), 675u);
  EXPECT_EQ(BigInteger(MAX_TEXT).ToString(), MAX_TEXT);
  EXPECT_EQ(BigInteger(MIN_TEXT).ToString(), MIN_TEXT);
  // A fraction above the largest integer still fits, because it is stored beside the integer part
  // and does not raise it.
  EXPECT_EQ(BigInteger(MAX_TEXT + ".5").ToString(), MAX_TEXT + ".50");
}

TEST(BigIntegerText, AcceptedSpellingsAndWhatTheyHold) {
  struct Case {
    const char* text;
    int radix;
    const char* canonical;
  };
  // Blanks around the number and leading zeros are accepted, and letters count as digits in either
  // case when the radix allows them: "Zz" in radix 36 is 35 * 36 + 35 = 1295.
  const Case cases[] = {
      {"00", 10, "0"},
      {" 7 ", 10, "7"},
      {"\t42\r\n", 10, "42"},
      {"12.5", 10, "12.50"},
      {"1.2.3", 10, "1.20"},        // pieces after a second point do not count
      {"12.9999999996", 10, "13"},  // rounds to nine places, carrying into the whole part
      {"0.0000000004", 10, "0"},
      {"-0.5", 10, "-0.50"},
      {"ff", 16, "255"},
      {"Zz", 36, "1295"},
      {"-101", 2, "-5"},
  };
  for (const auto& c : cases) EXPECT_EQ(BigInteger(c.text, c.radix).ToString(), c.canonical) << c.text;

  const BigInteger half("12.5");
  EXPECT_EQ(half.IntValue(), 12);
  EXPECT_FLOAT_EQ(half.Minority(), 0.5f);
  const BigInteger negative("-12.5");  // held as -13 and 0.5
  // The integer part is rounded down and the fraction is always added to it, so IntValue of -12.5
  // is -13, not -12.
  EXPECT_EQ(negative.IntValue(), -13);
  EXPECT_EQ(negative.FractionBillionths(), 500'000'000u);
}

TEST(BigIntegerText, MalformedTextIsAnErrorAndTryParseLogsOnce) {
  struct Case {
    std::string text;
    int radix;
    const char* message;
    bool overflow;  // std::overflow_error, else std::invalid_argument
  };
  // The range is tested after rounding and after splitting off the fraction. The largest value
  // with ".9999999999" rounds up to 2^2239 and overflows; the smallest with ".5" needs an integer
  // part of -2^2239 - 1 and underflows. A negative sign on zero is reported as underflow, not as
  // bad text.
  const Case cases[] = {
      {"", 10, "Invalid string in constructor.", false},
      {"   ", 10, "Invalid string in constructor.", false},
      {"+5", 10, "Invalid string in constructor.", false},
      {".5", 10, "Invalid string in constructor.", false},
      {"-.5", 10, "Invalid string in constructor.", false},
      {"1.", 10, "Invalid string in constructor.", false},
      {"1.x", 10, "Invalid string in constructor.", false},
      {"1.-5", 10, "Invalid string in constructor.", false},
      {"1e5", 10, "Invalid string in constructor.", false},
      {"12a", 10, "Invalid string in constructor.", false},
      {"1 2", 10, "Invalid string in constructor.", false},
      {"--5", 10, "Invalid string in constructor.", false},
      {"-", 10, "Invalid string in constructor.", false},
      {"12", 2, "Invalid string in constructor.", false},
      {"\xEF\xBC\x91", 10, "Invalid string in constructor.", false},  // a full-width digit
      {"5", 1, "Radix must be >= 2 and <= 36", false},
      {"5", 37, "Radix must be >= 2 and <= 36", false},
      {"-0", 10, "Negative underflow in constructor.", true},
      {"-0.0", 10, "Negative underflow in constructor.", true},
      {PowerOfTwo(2239), 10, "Positive overflow in constructor.", true},
      {PowerOfTwo(2300), 10, "Positive overflow in constructor.", true},
      {MAX_TEXT + ".9999999999", 10, "Positive overflow in constructor.", true},
      {"-" + PlusOneDecimal(PowerOfTwo(2239)), 10, "Negative underflow in constructor.", true},
      {MIN_TEXT + ".5", 10, "Negative underflow in constructor.", true},
  };
  for (const auto& c : cases) {
    // Some texts run to nearly 700 digits, so only the start goes into a failure message.
    SCOPED_TRACE(c.text.substr(0, 40));
    // The two exception types are unrelated branches of the standard hierarchy, so the order of
    // the handlers does not matter. Any other type would escape and fail the test.
    try {
      (void)BigInteger(c.text, c.radix);
      ADD_FAILURE() << "accepted";
    } catch (const std::overflow_error& e) {
      EXPECT_TRUE(c.overflow);
      EXPECT_STREQ(e.what(), c.message);
    } catch (const std::invalid_argument& e) {
      EXPECT_FALSE(c.overflow);
      EXPECT_STREQ(e.what(), c.message);
    }
    // A new capture for each case, opened after the throwing constructor has run, ties the single
    // expected line to TryParse alone.
    Engine::LogCapture log;
    EXPECT_FALSE(BigInteger::TryParse(c.text, c.radix).has_value());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(c.message), 1);
  }

  Engine::LogCapture log;
  const auto good = BigInteger::TryParse(" 1500.25 ");
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->ToString(), "1500.25");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(BigIntegerText, RadixOutputAndNumberReads) {
  EXPECT_EQ(BigInteger(255).ToString(16), "FF");
  EXPECT_EQ(BigInteger(-255).ToString(16), "-FF");
  EXPECT_EQ(BigInteger(5).ToString(2), "101");
  EXPECT_EQ(BigInteger("12.75").ToNet(), "12");
  // The magnitude 2^2239 is not itself a representable positive value, so writing the smallest
  // number cannot rely on negating it first.
  EXPECT_EQ(BigInteger(MIN_TEXT).ToString(2), "-1" + std::string(2239, '0'));
  EXPECT_THROW((void)BigInteger(5).ToString(1), std::invalid_argument);
  EXPECT_THROW((void)BigInteger(5).ToString(37), std::invalid_argument);

  // IntValue keeps only the low 32 bits and does not report the loss.
  EXPECT_EQ(BigInteger(int64_t{4294967301}).IntValue(), 5);  // 2^32 + 5
  EXPECT_EQ(BigInteger(-1).IntValue(), -1);
  EXPECT_FLOAT_EQ(BigInteger("12.5").ToFloat(), 12.5f);
  // Held as -1 and 0.75, so both parts must be added to get the expected result.
  EXPECT_DOUBLE_EQ(BigInteger("-0.25").ToDouble(), -0.25);
  // The largest value is far beyond the range of a double, about 2^1024, and becomes infinity
  // instead of throwing.
  EXPECT_EQ(BigInteger(MAX_TEXT).ToDouble(), std::numeric_limits<double>::infinity());

  // The nearest float to 12.3 is about 12.30000019, so copying it to nine places would not give
  // "12.30"; the conversion has to shorten it first.
  EXPECT_EQ(BigInteger(12.3f).ToString(), "12.30");
  EXPECT_EQ(BigInteger(-2.5f).ToString(), "-2.50");
  // Negative zero as a number is plain zero, unlike the text "-0", which is refused.
  EXPECT_EQ(BigInteger(-0.0f).ToString(), "0");
  EXPECT_EQ(BigInteger(1.234567).ToString(), "1.23457");  // five decimals
  // Rounding to five decimals leaves zero here, and no sign may survive it.
  EXPECT_EQ(BigInteger(-1e-9).ToString(), "0");
  EXPECT_EQ(BigInteger(1e20).ToString(), "100000000000000000000");
  EXPECT_THROW((void)BigInteger(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW((void)BigInteger(std::numeric_limits<double>::infinity()), std::invalid_argument);
}

TEST(BigIntegerLayout, WordsAndLengthFollowTheValue) {
  EXPECT_EQ(BigInteger().DataLength(), 1);
  EXPECT_EQ(BigInteger(int64_t{1} << 32).DataLength(), 2);
  const BigInteger negative(-5);
  EXPECT_EQ(negative.DataLength(), BigInteger::maxLength);
  // Negative values are sign-extended through the top word, index 69, which is why their length is
  // always the full one.
  EXPECT_EQ(negative.Data()[69], 0xFFFFFFFFu);
  const BigInteger back = negative + BigInteger(5);  // words above the length must be cleared
  EXPECT_EQ(back.DataLength(), 1);
  for (uint32_t w : back.Data()) EXPECT_EQ(w, 0u);
  // 2^128 takes five words; the borrow runs through the four zero words below the top one and the
  // length must shrink to four.
  const BigInteger big = BigInteger("340282366920938463463374607431768211456") - BigInteger(1);  // 2^128 - 1
  EXPECT_EQ(big.DataLength(), 4);
  EXPECT_EQ(BigInteger::One.ToString(), "1");
  EXPECT_EQ(BigInteger::MinusOne.ToString(), "-1");
  EXPECT_EQ(BigInteger::Ten.ToString(), "10");
}

TEST(BigIntegerArithmetic, MatchesWideIntegers) {
  // Fixed seeds make a failing pair come back on the next run.
  std::mt19937_64 gen(20240611);
  auto draw = [&gen] {
    // Drawing the width first, from 1 to 90 bits, mixes tiny and large operands. Uniform 90-bit
    // values would almost never be small or zero.
    const int bits = static_cast<int>(gen() % 90) + 1;
    __int128 v = static_cast<__int128>(gen()) << 64 | gen();
    v &= (static_cast<__int128>(1) << bits) - 1;
    return gen() % 2 ? -v : v;
  };
  for (int i = 0; i < 3000; ++i) {
    const __int128 x = draw();
    const __int128 y = draw();
    const BigInteger a(Int128Text(x));
    const BigInteger b(Int128Text(y));
    ASSERT_EQ((a + b).ToString(), Int128Text(x + y)) << Int128Text(x) << " + " << Int128Text(y);
    ASSERT_EQ((a - b).ToString(), Int128Text(x - y)) << Int128Text(x) << " - " << Int128Text(y);
    // Operands below 2^60 keep the product below 2^120. Two 90-bit operands would overflow the
    // __int128 that serves as reference.
    if ((x < 0 ? -x : x) < (static_cast<__int128>(1) << 60) &&
        (y < 0 ? -y : y) < (static_cast<__int128>(1) << 60)) {
      ASSERT_EQ((a * b).ToString(), Int128Text(x * y)) << Int128Text(x) << " * " << Int128Text(y);
    }
    ASSERT_EQ(-a == BigInteger(Int128Text(-x)), true);
    ASSERT_EQ(a < b, x < y);
    ASSERT_EQ(a == b, x == y);
    if (y != 0) {
      // Both sides use the C++ rule: the remainder takes the sign of the dividend.
      ASSERT_EQ((a % b).ToString(), Int128Text(x % y)) << Int128Text(x) << " % " << Int128Text(y);
      // Scaling by 10^9 before dividing gives the quotient in billionths, cut toward zero: -7 / 2
      // becomes -3500000000 and then "-3.50". Less than 2^90 times 10^9 still fits.
      ASSERT_EQ((a / b).ToString(), BillionthsText(x * 1'000'000'000 / y))
          << Int128Text(x) << " / " << Int128Text(y);
    }
  }
}

TEST(BigIntegerArithmetic, LongValuesDivideBackAndRemaindersAreBelowTheDivisor) {
  std::mt19937_64 gen(7);
  auto digits = [&gen](int n) {
    // A nonzero first digit keeps the value above zero, so it can serve as a divisor, and makes
    // the text exactly n digits long.
    std::string s(1, static_cast<char>('1' + gen() % 9));
    while (static_cast<int>(s.size()) < n) s += static_cast<char>('0' + gen() % 10);
    return BigInteger(s);
  };
  for (int i = 0; i < 200; ++i) {
    // Two factors of up to 300 digits give at most 600, well within the 675-digit range.
    const BigInteger a = digits(static_cast<int>(gen() % 300) + 1);
    const BigInteger b = digits(static_cast<int>(gen() % 300) + 1);
    // Reducing by b makes c a valid remainder, so (a * b + c) % b must return exactly c.
    const BigInteger c = digits(static_cast<int>(gen() % 20) + 1) % b;
    const BigInteger product = a * b;
    ASSERT_EQ((product / b).ToString(), a.ToString());
    ASSERT_EQ(((product + c) % b).ToString(), c.ToString());
    ASSERT_EQ((product - a * b).ToString(), "0");
  }
}

TEST(BigIntegerArithmetic, FractionsAreKept) {
  // The results are computed while the table is built, so an unexpected exception ends the test
  // before any comparison.
  struct Case {
    BigInteger result;
    const char* expected;
  };
  const BigInteger x("0.6"), y("0.7");
  // Sums and differences must carry or borrow between fraction and integer part: 0.25 - 0.5 is
  // stored as -1 and 0.75 but written "-0.25". Products round to the nearest billionth, whereas
  // quotients are cut, so 1 / 3 ends in 3.
  const Case cases[] = {
      {x + y, "1.30"},
      {BigInteger("5.5") - BigInteger("0.5"), "5"},
      {BigInteger("0.25") - BigInteger("0.5"), "-0.25"},
      {BigInteger("10") - BigInteger("0.000000001"), "9.999999999"},
      {BigInteger("-1.5") + BigInteger("2.25"), "0.75"},
      {BigInteger("2.5") * BigInteger("2.5"), "6.25"},
      {BigInteger("1.5") * BigInteger(-2), "-3"},
      {BigInteger("-0.5") * BigInteger("-0.5"), "0.25"},
      {BigInteger("0.000000001") * BigInteger("0.5"), "0"},            // half a billionth: ties to even
      {BigInteger("0.000000003") * BigInteger("0.5"), "0.000000002"},  // 1.5 billionths
      {BigInteger(1) / BigInteger(3), "0.333333333"},
      {BigInteger(7) / BigInteger(2), "3.50"},
      {BigInteger(-7) / BigInteger(2), "-3.50"},
      {BigInteger("7.5") / BigInteger("2.5"), "3"},
      {BigInteger(7) % BigInteger(3), "1"},
      {BigInteger(-7) % BigInteger(3), "-1"},
      {BigInteger("7.5") % BigInteger(2), "1.50"},
      {-BigInteger("12.5"), "-12.50"},
      {-BigInteger("-12.5"), "12.50"},
      {-BigInteger("-0.5"), "0.50"},
      {++BigInteger("1.25"), "2.25"},
      {--BigInteger("0.25"), "-0.75"},
      {BigInteger("12.5").Round(), "13"},
      {BigInteger("12.49").Round(), "12"},
      {BigInteger("12.99").Floor(), "12"},
      {BigInteger("-12.5").Abs(), "12.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result.ToString(), c.expected);
  EXPECT_EQ(x.ToString(), "0.60");  // operands unchanged
  EXPECT_THROW((void)(BigInteger(1) / BigInteger(0)), std::domain_error);
  // Zero spelled with a fraction is still a zero divisor.
  EXPECT_THROW((void)(BigInteger(1) % BigInteger("0.0")), std::domain_error);
}

TEST(BigIntegerCompare, IntegerPartsOnlyAndHashAgrees) {
  const BigInteger a("5.9"), b(5);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a > b);
  EXPECT_TRUE(a >= b);
  EXPECT_TRUE(a <= b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // Values that compare equal must hash equally, or the set would keep both. As fractions are
  // ignored, 5.9 and 5 collapse into one entry.
  std::unordered_set<BigInteger> set{a, b};
  EXPECT_EQ(set.size(), 1u);

  // Strictly ascending, so the indexes give the expected answer for every pair. The values at plus
  // and minus 2^32 have a zero low word, so comparing that word alone would confuse them with
  // zero.
  const BigInteger ordered[] = {
      BigInteger(MIN_TEXT), BigInteger("-4294967296"), BigInteger(-1),      BigInteger(0),
      BigInteger(1),        BigInteger("4294967296"),  BigInteger(MAX_TEXT)};
  for (size_t i = 0; i < std::size(ordered); ++i)
    for (size_t j = 0; j < std::size(ordered); ++j) {
      EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
      EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
    }
  EXPECT_NE(BigInteger(1).GetHashCode(), BigInteger(2).GetHashCode());
  // Table numbers mix in directly.
  EXPECT_TRUE(BigInteger(5) > 3);
  EXPECT_TRUE(0 < BigInteger(1));
  EXPECT_EQ((BigInteger("2.5") + 3).ToString(), "5.50");
  BigInteger total = 10;
  total -= 4;
  // 10 - 4 = 6, and 2^40 = 1099511627776 brings it to the total below. The addend needs 64 bits.
  total += int64_t{1} << 40;
  EXPECT_EQ(total.ToString(), "1099511627782");
  EXPECT_EQ(BigInteger::Max(BigInteger(3), BigInteger(-4)).ToString(), "3");
  EXPECT_EQ(BigInteger::Min(BigInteger(3), BigInteger(-4)).ToString(), "-4");
}

TEST(BigIntegerDisplay, ShortFormTable) {
  struct Case {
    std::string digits;
    const char* shown;
  };
  // Each label stands for three more digits: its index is (digits - 1) / 3. So 1 followed by 78
  // zeros has 79 digits and index 26, "z", and three zeros more give 27, "aa". Up to two decimals
  // are cut, not rounded, and trailing zeros dropped, so 1999 shows 1.99a; with three digits
  // before the point there are no decimals.
  const Case cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"1000", "1a"},
      {"1050", "1.05a"},
      {"1500", "1.5a"},
      {"1999", "1.99a"},
      {"12345", "12.34a"},
      {"100000", "100a"},
      {"123456", "123a"},
      {"1234567", "1.23b"},
      {"1" + std::string(78, '0'), "1z"},
      {"1" + std::string(81, '0'), "1aa"},
      {"25" + std::string(312, '0'), "25cz"},
      {"-1500", "-1.5a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BigInteger(c.digits).ToDisplay(false), c.shown) << c.digits;
    EXPECT_EQ(BigInteger::ToDisplay(c.digits, 0, false), c.shown) << c.digits;
  }
  // 316 digits give index 105, one past the last label.
  const std::string beyond = "1" + std::string(315, '0');  // no label: all digits
  EXPECT_EQ(BigInteger(beyond).ToDisplay(false), beyond);

  EXPECT_EQ(BigInteger("12.5").ToDisplay(true), "12.5");
  EXPECT_EQ(BigInteger("7.05").ToDisplay(true), "7.05");
  EXPECT_EQ(BigInteger("7.999").ToDisplay(true), "7.99");  // cut, never carried into "7.0"
  EXPECT_EQ(BigInteger("7.05").ToDisplay(false), "7");
  // Once a label is used, the decimals come from the integer digits and the stored fraction plays
  // no part.
  EXPECT_EQ(BigInteger("1500.75").ToDisplay(true), "1.5a");
  // The float 0.29f lies slightly below 0.29, so cutting its exact value to two places would show
  // 5.28.
  EXPECT_EQ(BigInteger::ToDisplay("5", 0.29f, true), "5.29");
  EXPECT_EQ(BigInteger::DisplayLabel(1), "a");
  EXPECT_EQ(BigInteger::DisplayLabel(27), "aa");
  EXPECT_EQ(BigInteger::DisplayLabel(104), "cz");
  // 26 single letters and the pairs from "aa" to "cz" make 26 + 3 * 26 = 104 labels; an empty text
  // marks the end.
  EXPECT_EQ(BigInteger::DisplayLabel(105), "");
}

TEST(BigIntegerLimits, OverflowAtTheEdgesOfTheRange) {
  const BigInteger max(MAX_TEXT);
  const BigInteger min(MIN_TEXT);
  // Runs an operation that must throw overflow_error with exactly this message. A normal return is
  // recorded as a failure, and the remaining checks still run.
  auto overflows = [](auto&& op, const char* message) {
    try {
      op();
      ADD_FAILURE() << "no overflow: " << message;
    } catch (const std::overflow_error& e) {
      EXPECT_STREQ(e.what(), message);
    }
  };
  overflows([&] { (void)(max + BigInteger::One); }, "Overflow in addition.");
  // The first sum still fits, as max and 0.5; the second carries out of the fraction into a full
  // integer part.
  overflows([&] { (void)(max + BigInteger("0.5") + BigInteger("0.5")); }, "Overflow in addition.");
  overflows([&] { (void)(min - BigInteger::One); }, "Overflow in subtraction.");
  // Even half a unit is too much, because rounding down would need an integer part one below the
  // smallest.
  overflows([&] { (void)(min - BigInteger("0.5")); }, "Overflow in subtraction.");
  overflows([&] { (void)(max - BigInteger::MinusOne); }, "Overflow in subtraction.");
  overflows([&] { (void)-min; }, "Overflow in negation.");
  overflows(
      [&] {
        // The increment changes its operand, so it works on a copy and leaves max intact for the
        // checks that follow.
        BigInteger v = max;
        ++v;
      },
      "Overflow in ++.");
  overflows(
      [&] {
        BigInteger v = min;
        --v;
      },
      "Overflow in --.");
  overflows([&] { (void)(max * BigInteger::Two); }, "Multiplication overflow.");
  overflows([&] { (void)(min * BigInteger::MinusOne); }, "Multiplication overflow.");
  overflows([&] { (void)(max * max); }, "Multiplication overflow.");
  overflows([&] { (void)(max * BigInteger("1.5")); }, "Multiplication overflow.");
  overflows([&] { (void)(min / BigInteger::MinusOne); }, "Division overflow.");
  overflows([&] { (void)(max / BigInteger("0.5")); }, "Division overflow.");

  // From here on the results lie on or just inside the edge and must not be reported as overflow.
  EXPECT_EQ((max + min).ToString(), "-1");
  EXPECT_EQ((min * BigInteger::One).ToString(), MIN_TEXT);
  EXPECT_EQ((BigInteger("-" + PowerOfTwo(2238)) * BigInteger::Two).ToString(), MIN_TEXT);
  EXPECT_EQ((-max).ToString(), "-" + MAX_TEXT);
  EXPECT_EQ((min + BigInteger("0.5")).ToString(), "-" + MinusOneDecimal(PowerOfTwo(2239)) + ".50");
  // Negation succeeds here although -min throws: the value is half a unit above min, so its
  // opposite is max and 0.5.
  EXPECT_EQ((-(min + BigInteger("0.5"))).ToString(), MinusOneDecimal(PowerOfTwo(2239)) + ".50");
  EXPECT_EQ((max % BigInteger::Two).ToString(), "1");
  EXPECT_EQ((min / BigInteger::Two).ToString(), "-" + PowerOfTwo(2238));
}

TEST(BigIntegerArithmetic, DivisionHoldsForWordPatternsThatStressLongDivision) {
  // Words of all ones, a lone top bit and zeros make the quotient estimate of long division too
  // large now and then, so the correction path runs.
  const char* words[] = {"00000000", "00000001", "7FFFFFFF", "80000000", "FFFFFFFF", "FFFFFFFE"};
  std::mt19937_64 gen(3);
  auto draw = [&](int maxWords) {
    // The leading 1 keeps the number nonzero even if only zero words follow, so b can always be a
    // divisor.
    std::string hex = "1";
    const int n = static_cast<int>(gen() % maxWords) + 1;
    for (int i = 0; i < n; ++i) hex += words[gen() % std::size(words)];
    return BigInteger(hex, 16);
  };
  for (int i = 0; i < 4000; ++i) {
    const BigInteger a = gen() % 2 ? draw(30) : -draw(30);
    const BigInteger b = gen() % 2 ? draw(12) : -draw(12);
    const BigInteger r = a % b;
    // Taking the remainder off first leaves an exact multiple of b, so any fraction in q means
    // that % and / disagree.
    const BigInteger q = (a - r) / b;
    ASSERT_EQ(q.FractionBillionths(), 0u) << a.ToString(16) << " / " << b.ToString(16);
    ASSERT_EQ((b * q + r).ToString(), a.ToString()) << a.ToString(16) << " / " << b.ToString(16);
    ASSERT_LT(r.Abs(), b.Abs());
    // A nonzero remainder must carry the sign of the dividend, whatever the sign of the divisor.
    ASSERT_TRUE(r == BigInteger::Zero || r.IsNegative() == a.IsNegative());
  }
}

TEST(BigIntegerText, AnyAcceptedTextWritesATextThatReadsBackTheSame) {
  // Digits dominate so that enough texts are accepted, with extra nines and zeros to provoke
  // carries and trimming. Points, signs, blanks and letters supply the malformed ones.
  const std::string alphabet = "0123456789999000..--  aZ";
  std::mt19937_64 gen(11);
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int n = static_cast<int>(gen() % 40);
    for (int k = 0; k < n; ++k) text += alphabet[gen() % alphabet.size()];
    const int radix = gen() % 4 == 0 ? 36 : 10;
    const auto value = BigInteger::TryParse(text, radix);
    if (!value) continue;
    ++accepted;
    const std::string written = value->ToString();
    // Read with the default radix, since ToString writes decimal even when the text was parsed in
    // radix 36.
    const auto back = BigInteger::TryParse(written);
    ASSERT_TRUE(back.has_value()) << text << " -> " << written;
    ASSERT_EQ(back->ToString(), written) << text;
    ASSERT_EQ(back->FractionBillionths(), value->FractionBillionths()) << text;
    ASSERT_EQ(*back, *value) << text;
  }
  // Without this floor the test would pass even if TryParse refused everything.
  EXPECT_GT(accepted, 1000);
}

namespace {
// Doubles an amount each frame until it leaves the range.
struct Doubler : Engine::Component {
  BigInteger amount = BigInteger::One;
  int32_t perFrame = 1000;
  int32_t frames = 0;
  void Update() override {
    // Counted before the loop, so the frame that throws is included.
    ++frames;
    for (int32_t i = 0; i < perFrame; ++i) amount = amount + amount;
  }
};
}  // namespace

TEST(BigIntegerLimits, AnOverflowInsideAnUpdateDisablesThatComponentAndTheGameGoesOn) {
  Engine::Driver d;
  Engine::LogCapture capture;
  // At 1000 doublings per frame the amount is 2^2000 after two frames, and the 239th doubling of
  // the third would reach 2^2239. The other component gets to only 2^50 in five frames.
  auto* doubler = Engine::GameObject::Create("Counter")->AddComponent<Doubler>();
  auto* other = Engine::GameObject::Create("Other")->AddComponent<Doubler>();
  other->perFrame = 10;
  d.Step(5);
  EXPECT_FALSE(doubler->Enabled());
  EXPECT_EQ(doubler->frames, 3) << "the third doubling run leaves the range";
  // A single entry also shows that the component is not updated again in the two frames left.
  EXPECT_EQ(capture.Count("Overflow in addition"), 1) << "logged once";
  EXPECT_EQ(capture.Count("'Counter'"), 1);
  EXPECT_TRUE(other->Enabled());
  EXPECT_EQ(other->frames, 5) << "the frame goes on";
}
