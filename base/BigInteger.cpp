/*
 * Does signed arithmetic, parsing and printing on very large numbers with nine decimal places. A
 * value is a two's complement integer in data plus minority, a fraction in billionths that always
 * counts upwards: -1.25 is held as -2 and 750000000. Addition and subtraction work on that form
 * directly. Multiplication, division and decimal output first turn the value into an unsigned Mag
 * through BigIntegerOps, work on the size alone, and FromParts or a leading minus puts the sign
 * back. Non-negative values keep dataLength trimmed to the words in use, negative ones use all N
 * words, and the operators throw when a result leaves the range.
 */
#include "base/BigInteger.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace Ostrelvane {
namespace {

constexpr int32_t N = BigInteger::maxLength;
constexpr uint32_t S = BigInteger::FRACTION_SCALE;
// The top bit of a word; in word N - 1 it is the sign of the two's complement integer.
constexpr uint32_t SIGN = 0x80000000u;

// An unsigned magnitude with room for a product of two scaled values (each at most 71 words).
// Words at and above `n` are not kept: every routine reads only below `n`.
struct Mag {
  // Two scaled factors of N + 1 words each fit with two words to spare.
  static constexpr int32_t CAP = 2 * (N + 2);
  std::array<uint32_t, CAP> w;
  int32_t n = 0;

  Mag() noexcept {}  // NOLINT: the words stay unset on purpose
  // Copies only the n words in use; the rest were never set and must not be read.
  Mag(const Mag& o) noexcept : n(o.n) { std::copy_n(o.w.begin(), o.n, w.begin()); }
  Mag& operator=(const Mag& o) noexcept {
    n = o.n;
    std::copy_n(o.w.begin(), o.n, w.begin());
    return *this;
  }

  // Drops leading zero words. Compare and IsZero judge by n alone, so each routine that can leave
  // zeros on top has to trim.
  void Trim() noexcept {
    while (n > 0 && w[n - 1] == 0) --n;
  }
  [[nodiscard]] bool IsZero() const noexcept { return n == 0; }
};

// m = m * mul + add.
void MulSmallAdd(Mag& m, uint32_t mul, uint32_t add) noexcept {
  uint64_t carry = add;
  for (int32_t i = 0; i < m.n; ++i) {
    // Cannot overflow: the largest product of two words plus a full carry word stays below 2^64.
    const uint64_t t = static_cast<uint64_t>(m.w[i]) * mul + carry;
    m.w[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  // A zero value has n == 0, so the loop does nothing and a nonzero add becomes its first word. A
  // zero carry is not stored, which keeps the number trimmed.
  if (carry != 0 && m.n < Mag::CAP) m.w[m.n++] = static_cast<uint32_t>(carry);
}

void AddSmall(Mag& m, uint32_t add) noexcept {
  MulSmallAdd(m, 1, add);
}

// m -= sub; m >= sub.
void SubSmall(Mag& m, uint32_t sub) noexcept {
  uint64_t borrow = sub;
  for (int32_t i = 0; i < m.n && borrow != 0; ++i) {
    const uint64_t cur = m.w[i];
    // The cast keeps the low 32 bits, so a word smaller than the borrow wraps round and the next
    // word pays 1 for it.
    m.w[i] = static_cast<uint32_t>(cur - borrow);
    borrow = cur < borrow ? 1 : 0;
  }
  m.Trim();
}

// m /= d, answering the remainder.
uint32_t DivSmall(Mag& m, uint32_t d) noexcept {
  uint64_t rem = 0;
  for (int32_t i = m.n - 1; i >= 0; --i) {
    // rem is below d, so the quotient of these 64 bits fits one word. d must not be zero.
    const uint64_t cur = (rem << 32) | m.w[i];
    m.w[i] = static_cast<uint32_t>(cur / d);
    rem = cur % d;
  }
  m.Trim();
  return static_cast<uint32_t>(rem);
}

// Both sides must be trimmed: the longer one counts as the larger without a look at its words.
int32_t Compare(const Mag& a, const Mag& b) noexcept {
  if (a.n != b.n) return a.n < b.n ? -1 : 1;
  for (int32_t i = a.n - 1; i >= 0; --i)
    if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
  return 0;
}

// out must be neither a nor b, since its words are cleared before the factors are read.
void Mul(const Mag& a, const Mag& b, Mag& out) noexcept {
  if (a.IsZero() || b.IsZero()) {
    out.n = 0;
    return;
  }
  out.n = a.n + b.n;
  for (int32_t i = 0; i < out.n; ++i) out.w[i] = 0;
  for (int32_t i = 0; i < a.n; ++i) {
    uint64_t carry = 0;
    const uint64_t ai = a.w[i];
    for (int32_t j = 0; j < b.n; ++j) {
      // The largest product of two words plus two more full words is exactly 2^64 - 1, so the sum
      // still fits.
      const uint64_t t = ai * b.w[j] + out.w[i + j] + carry;
      out.w[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    // A plain store is enough: the earlier rows reached only the word below this one.
    out.w[i + b.n] = static_cast<uint32_t>(carry);
  }
  out.Trim();
}

// Long division (Knuth, algorithm D): q = u / v, r = u % v; v is not zero.
void DivMod(const Mag& u, const Mag& v, Mag* q, Mag* r) noexcept {
  if (Compare(u, v) < 0) {
    if (q) q->n = 0;
    if (r) *r = u;
    return;
  }
  // The estimate further down reads the divisor's two top words, so a divisor of one word is
  // handled here.
  if (v.n == 1) {
    Mag quot = u;
    const uint32_t rem = DivSmall(quot, v.w[0]);
    if (q) *q = quot;
    if (r) {
      r->w[0] = rem;
      r->n = 1;
      r->Trim();
    }
    return;
  }
  const int32_t m = u.n;
  const int32_t n = v.n;
  // Shifting both numbers until the divisor's top bit is set keeps each quotient estimate at most
  // two too large. The quotient is unchanged by this; the remainder is shifted back at the end.
  const int32_t s = std::countl_zero(v.w[n - 1]);
  std::array<uint32_t, Mag::CAP> vn;
  // One word longer than the dividend, for the bits the shift pushes out at the top.
  std::array<uint32_t, Mag::CAP + 1> un;
  // A shift by 32 is undefined for a 32-bit word, hence the separate case for s == 0 here and in
  // the lines below.
  for (int32_t i = n - 1; i > 0; --i) vn[i] = (v.w[i] << s) | (s != 0 ? v.w[i - 1] >> (32 - s) : 0);
  vn[0] = v.w[0] << s;
  un[m] = s != 0 ? u.w[m - 1] >> (32 - s) : 0;
  for (int32_t i = m - 1; i > 0; --i) un[i] = (u.w[i] << s) | (s != 0 ? u.w[i - 1] >> (32 - s) : 0);
  un[0] = u.w[0] << s;

  Mag quot;
  quot.n = m - n + 1;
  constexpr uint64_t B = uint64_t{1} << 32;
  for (int32_t j = m - n; j >= 0; --j) {
    const uint64_t num = (static_cast<uint64_t>(un[j + n]) << 32) | un[j + n - 1];
    uint64_t qhat = num / vn[n - 1];
    uint64_t rhat = num % vn[n - 1];
    // Corrects the estimate with the divisor's second word. Once rhat reaches B the test can no
    // longer succeed, and rhat << 32 would lose bits, so the loop ends.
    while (qhat >= B || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= B) break;
    }
    int64_t borrow = 0;
    for (int32_t i = 0; i < n; ++i) {
      const uint64_t p = qhat * vn[i];
      const int64_t t = static_cast<int64_t>(un[i + j]) - borrow - static_cast<int64_t>(p & 0xFFFFFFFFu);
      un[i + j] = static_cast<uint32_t>(t);
      // t >> 32 is -1 when this word went below zero, so subtracting it adds 1 to the next borrow.
      borrow = static_cast<int64_t>(p >> 32) - (t >> 32);
    }
    const int64_t t = static_cast<int64_t>(un[j + n]) - borrow;
    un[j + n] = static_cast<uint32_t>(t);
    if (t < 0) {  // qhat was one too large: add the divisor back
      --qhat;
      uint64_t carry = 0;
      for (int32_t i = 0; i < n; ++i) {
        const uint64_t sum = static_cast<uint64_t>(un[i + j]) + vn[i] + carry;
        un[i + j] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
      }
      // The carry out of this word is dropped on purpose: it cancels the borrow that made t
      // negative.
      un[j + n] = static_cast<uint32_t>(un[j + n] + carry);
    }
    quot.w[j] = static_cast<uint32_t>(qhat);
  }
  quot.Trim();
  if (q) *q = quot;
  if (r) {
    r->n = n;
    for (int32_t i = 0; i < n; ++i) r->w[i] = (un[i] >> s) | (s != 0 ? un[i + 1] << (32 - s) : 0);
    r->Trim();
  }
}

// Writes the digits of m (consumed) backwards ending at `end`; answers the first digit.
char* WriteDigits(Mag& m, uint32_t radix, char* end) noexcept {
  static constexpr char DIGITS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Largest power of the radix in one word, to peel several digits per division.
  uint32_t chunk = radix;
  int32_t perChunk = 1;
  // For radix 10 this ends with chunk 1000000000 and nine digits per division.
  while (static_cast<uint64_t>(chunk) * radix <= 0xFFFFFFFFu) {
    chunk *= radix;
    ++perChunk;
  }
  char* p = end;
  // The loop below writes nothing for zero, so its single digit is written here.
  if (m.IsZero()) {
    *--p = '0';
    return p;
  }
  while (!m.IsZero()) {
    uint32_t rem = DivSmall(m, chunk);
    // Lower chunks are written at full width, zeros included; only the last one stops at its
    // leading digit. 1000000005 leaves 5 first, written as 000000005, and then 1.
    for (int32_t i = 0; i < perChunk && (rem != 0 || !m.IsZero()); ++i) {
      *--p = DIGITS[rem % radix];
      rem /= radix;
    }
  }
  return p;
}

// Nine-place fraction digits without trailing zeros, at least two: "50", "05", "995".
size_t WriteFraction(uint32_t billionths, char* out) noexcept {
  uint32_t v = billionths;
  for (int32_t i = BigInteger::FRACTION_DIGITS - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  size_t len = BigInteger::FRACTION_DIGITS;
  while (len > 2 && out[len - 1] == '0') --len;
  return len;
}

// Decimal fraction digits to billionths, rounding half to even beyond nine places; S means the
// digits rounded up to a whole one.
uint32_t FractionFromDigits(std::string_view digits) noexcept {
  uint32_t v = 0;
  // Missing places count as zeros: "5" becomes 500000000.
  for (int32_t i = 0; i < BigInteger::FRACTION_DIGITS; ++i)
    v = v * 10 + (static_cast<size_t>(i) < digits.size() ? static_cast<uint32_t>(digits[i] - '0') : 0);
  if (digits.size() > static_cast<size_t>(BigInteger::FRACTION_DIGITS)) {
    const char first = digits[BigInteger::FRACTION_DIGITS];
    bool restNonZero = false;
    for (size_t i = BigInteger::FRACTION_DIGITS + 1; i < digits.size(); ++i) restNonZero |= digits[i] != '0';
    // On an exact half the last kept digit decides: "1234567885" stays at 123456788, while
    // "1234567895" goes up to 123456790.
    if (first > '5' || (first == '5' && (restNonZero || (v & 1) != 0))) ++v;
  }
  return v;
}

// Answers -1 for a character that is no digit in radix 36; whether the digit fits a smaller radix
// is for the caller to test.
int32_t DigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

bool IsSpace(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Parse reports through these values and does not throw, so TryParse can log a refusal where
// ParseOrThrow raises it.
enum class ParseStatus { Ok, InvalidString, NegativeUnderflow, PositiveOverflow, BadRadix };

const char* ParseMessage(ParseStatus status) noexcept {
  switch (status) {
    case ParseStatus::Ok:
      return "";
    case ParseStatus::InvalidString:
      return "Invalid string in constructor.";
    case ParseStatus::NegativeUnderflow:
      return "Negative underflow in constructor.";
    case ParseStatus::PositiveOverflow:
      return "Positive overflow in constructor.";
    case ParseStatus::BadRadix:
      return "Radix must be >= 2 and <= 36";
  }
  return "";
}

constexpr std::string_view RADIX_MESSAGE = "Radix must be >= 2 and <= 36";

// Builds the unit labels at compile time: indices 0 to 25 give a to z, 26 gives "aa", 27 "ab" and
// 52 "ba". The length is kept beside the text because a two-letter label has no terminator.
struct LabelTable {
  std::array<std::array<char, 2>, BigInteger::LABEL_COUNT> text{};
  std::array<uint8_t, BigInteger::LABEL_COUNT> length{};
  constexpr LabelTable() {
    for (int32_t i = 0; i < BigInteger::LABEL_COUNT; ++i) {
      if (i < 26) {
        text[i] = {static_cast<char>('a' + i), 0};
        length[i] = 1;
      } else {
        const int32_t j = i - 26;
        text[i] = {static_cast<char>('a' + j / 26), static_cast<char>('a' + j % 26)};
        length[i] = 2;
      }
    }
  }
};
constexpr LabelTable LABELS{};

// The short form of a decimal digit text of a size (no sign) with its fraction in billionths.
std::string Display(std::string_view digits, uint32_t fraction, bool withFraction) {
  const auto n = static_cast<int32_t>(digits.size());
  if (n == 0) return "0";
  // One unit per three digits after the first: 999 has unit 0, 1000 unit 1. For "1234567" the unit
  // is 2 and the lead 1, which gives "1.23b".
  const int32_t unit = (n - 1) / 3;
  std::string out;
  auto appendTwo = [&out](char d1, char d2) {
    out += '.';
    out += d1;
    // A trailing zero is left out: 1500 shows as "1.5a", 1050 as "1.05a".
    if (d2 != '0') out += d2;
  };
  if (unit == 0) {
    out.assign(digits);
    const uint32_t hundredths = fraction / (S / 100);  // cut, like the digits of the larger units
    if (withFraction && hundredths > 0)
      appendTwo(static_cast<char>('0' + hundredths / 10), static_cast<char>('0' + hundredths % 10));
    return out;
  }
  // Numbers past the last label are shown with all their digits.
  if (unit > BigInteger::LABEL_COUNT) return std::string(digits);
  const int32_t lead = n - 3 * unit;
  out.assign(digits.substr(0, lead));
  // With three leading digits no decimals follow: 123456 shows as "123a". Otherwise the next two
  // digits are cut, not rounded, and are left out when both are zero.
  if (lead < 3 && (digits[lead] != '0' || digits[lead + 1] != '0')) appendTwo(digits[lead], digits[lead + 1]);
  out += BigInteger::DisplayLabel(unit);
  return out;
}

// The fraction of a float as it is written at its shortest, in billionths (cut below one).
uint32_t FractionOfFloat(float f) noexcept {
  // Negative, zero, infinite and NaN inputs have no fraction to show.
  if (!(f > 0) || !std::isfinite(f)) return 0;
  f -= std::floor(f);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
  const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  const size_t point = text.find('.');
  if (res.ec != std::errc{} || point == std::string_view::npos) return 0;
  const uint32_t v = FractionFromDigits(text.substr(point + 1));
  // Rounding can reach a whole one, which the fraction cannot hold, so it stops at S - 1.
  return v >= S ? S - 1 : v;
}

}  // namespace

// The workings, with access to the words.
struct BigIntegerOps {
  // Magnitude of the integer part.
  static Mag IntMag(const BigInteger& x) noexcept {
    Mag m;
    if (!x.IsNegative()) {
      m.n = x.dataLength;
      for (int32_t i = 0; i < m.n; ++i) m.w[i] = x.data[i];
    } else {
      // Negates the two's complement words by inverting them and adding 1. This works for -2^2239
      // too, since the result is unsigned.
      uint64_t carry = 1;
      for (int32_t i = 0; i < N; ++i) {
        const uint64_t t = static_cast<uint64_t>(~x.data[i]) + carry;
        m.w[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
      }
      m.n = N;
    }
    m.Trim();
    return m;
  }

  // Magnitude of the whole value in billionths.
  static Mag ScaledMag(const BigInteger& x) noexcept {
    Mag m = IntMag(x);
    MulSmallAdd(m, S, 0);
    if (!x.IsNegative())
      AddSmall(m, x.minority);
    else
      SubSmall(m, x.minority);
    return m;
  }

  // The value of sign and size q + r / S (r < S); false when it leaves the range.
  static bool FromParts(Mag q, uint32_t r, bool negative, BigInteger& out) noexcept {
    out = BigInteger{};
    // Moves to the stored form, where the fraction is added to the next lower integer: size 1.25
    // with a minus becomes -2 and 750000000.
    if (negative && r > 0) {
      AddSmall(q, 1);
      r = S - r;
    }
    if (q.n > N) return false;
    // A negative zero ends here as well and is stored as plain zero.
    if (!negative || q.IsZero()) {
      if (q.n == N && (q.w[N - 1] & SIGN) != 0) return false;
      for (int32_t i = 0; i < q.n; ++i) out.data[i] = q.w[i];
      out.dataLength = q.n > 0 ? q.n : 1;
      out.minority = negative ? 0 : r;
      return true;
    }
    if (q.n == N && q.w[N - 1] >= SIGN) {  // only -2^2239 itself fits
      if (q.w[N - 1] != SIGN) return false;
      for (int32_t i = 0; i < N - 1; ++i)
        if (q.w[i] != 0) return false;
    }
    uint64_t carry = 1;
    for (int32_t i = 0; i < N; ++i) {
      // Words above q.n are unset and count as zero; inverted, they fill the upper words with the
      // sign.
      const uint64_t t = static_cast<uint64_t>(~(i < q.n ? q.w[i] : 0u)) + carry;
      out.data[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    out.dataLength = N;
    out.minority = r;
    return true;
  }

  // Keeps at least one word, so zero has length 1. A negative value's top word is never zero, so
  // its length stays N.
  static void TrimLength(BigInteger& x) noexcept {
    while (x.dataLength > 1 && x.data[x.dataLength - 1] == 0) --x.dataLength;
  }

  // r = a + b + carry over the integer parts; true on overflow.
  static bool AddInteger(const BigInteger& a, const BigInteger& b, uint32_t carry, BigInteger& r) noexcept {
    int32_t n = a.IsNegative() || b.IsNegative() ? N : std::max(a.dataLength, b.dataLength);
    uint64_t c = carry;
    for (int32_t i = 0; i < n; ++i) {
      const uint64_t t = static_cast<uint64_t>(a.data[i]) + b.data[i] + c;
      r.data[i] = static_cast<uint32_t>(t);
      c = t >> 32;
    }
    // At full length a carry out of the top word is the normal wrap of two's complement and is
    // dropped.
    if (c != 0 && n < N) r.data[n++] = static_cast<uint32_t>(c);
    r.dataLength = n;
    TrimLength(r);
    // Only operands of equal sign can overflow, and it shows as a result of the other sign.
    return a.IsNegative() == b.IsNegative() && r.IsNegative() != a.IsNegative();
  }

  // r = a - b - borrow over the integer parts; true on overflow.
  static bool SubInteger(const BigInteger& a, const BigInteger& b, uint32_t borrow, BigInteger& r) noexcept {
    const int32_t n = a.IsNegative() || b.IsNegative() ? N : std::max(a.dataLength, b.dataLength);
    int64_t br = borrow;
    for (int32_t i = 0; i < n; ++i) {
      const int64_t t = static_cast<int64_t>(a.data[i]) - b.data[i] - br;
      r.data[i] = static_cast<uint32_t>(t);
      br = t < 0 ? 1 : 0;
    }
    r.dataLength = n;
    // A borrow left over from two non-negative numbers means a negative result, so the sign is
    // spread over the upper words. 1 - 2 gives 0xFFFFFFFF in word 0 and this fills the rest, which
    // is -1.
    if (br != 0 && n < N) {
      for (int32_t i = n; i < N; ++i) r.data[i] = 0xFFFFFFFFu;
      r.dataLength = N;
    }
    TrimLength(r);
    // Only operands of different sign can overflow in a subtraction.
    return a.IsNegative() != b.IsNegative() && r.IsNegative() != a.IsNegative();
  }

  static ParseStatus Parse(std::string_view text, int32_t radix, bool negativeZeroIsZero,
                           BigInteger& out) noexcept {
    if (radix < 2 || radix > 36) return ParseStatus::BadRadix;
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    // Only a minus is taken off. A leading plus stays and is refused as a digit.
    std::string_view digits = text.substr(negative ? 1 : 0);
    std::string_view fraction;
    bool hasFraction = false;
    if (const size_t point = digits.find('.'); point != std::string_view::npos) {
      fraction = digits.substr(point + 1);
      fraction = fraction.substr(0, fraction.find('.'));  // later pieces do not count
      digits = digits.substr(0, point);
      hasFraction = true;
    }
    // Both sides of a point need digits: ".5", "5." and a lone "-" are refused.
    if (digits.empty() || (hasFraction && fraction.empty())) return ParseStatus::InvalidString;
    for (char c : digits) {
      const int32_t d = DigitValue(c);
      if (d < 0 || d >= radix) return ParseStatus::InvalidString;
    }
    // The fraction is read as decimal whatever the radix of the integer part.
    for (char c : fraction)
      if (c < '0' || c > '9') return ParseStatus::InvalidString;

    // Several digits per step: the largest power of the radix that fits a word.
    uint32_t chunkMul = 1;
    int32_t perChunk = 0;
    while (static_cast<uint64_t>(chunkMul) * static_cast<uint32_t>(radix) <= 0xFFFFFFFFu) {
      chunkMul *= static_cast<uint32_t>(radix);
      ++perChunk;
    }
    Mag m;
    m.n = 0;
    size_t i = 0;
    // The odd digits go first so that the later steps are all full: ten decimal digits are read as
    // one and then nine.
    const size_t first = digits.size() % perChunk;
    while (i < digits.size()) {
      const size_t take = i == 0 && first != 0 ? first : static_cast<size_t>(perChunk);
      uint32_t chunk = 0;
      uint32_t mul = 1;
      for (size_t k = 0; k < take; ++k) {
        chunk = chunk * static_cast<uint32_t>(radix) + static_cast<uint32_t>(DigitValue(digits[i + k]));
        mul *= static_cast<uint32_t>(radix);
      }
      MulSmallAdd(m, mul, chunk);
      // Stops as soon as the size passes N words, so a very long text can't outgrow Mag. Leading
      // zeros add no words and don't count towards this.
      if (m.n > N) return negative ? ParseStatus::NegativeUnderflow : ParseStatus::PositiveOverflow;
      i += take;
    }
    uint32_t r = hasFraction ? FractionFromDigits(fraction) : 0;
    if (r == S) {  // .9999999996 and up round to the next whole number
      AddSmall(m, 1);
      r = 0;
    }
    // Tested after rounding, so a text such as "-0.0000000001" counts as negative zero too.
    if (negative && m.IsZero() && r == 0 && !negativeZeroIsZero) return ParseStatus::NegativeUnderflow;
    if (!FromParts(m, r, negative, out))
      return negative ? ParseStatus::NegativeUnderflow : ParseStatus::PositiveOverflow;
    return ParseStatus::Ok;
  }

  // Malformed text and a bad radix raise invalid_argument; a value out of range, or a refused
  // negative zero, raises overflow_error.
  static void ParseOrThrow(std::string_view text, int32_t radix, bool negativeZeroIsZero, BigInteger& out) {
    const ParseStatus status = Parse(text, radix, negativeZeroIsZero, out);
    switch (status) {
      case ParseStatus::Ok:
        return;
      case ParseStatus::InvalidString:
      case ParseStatus::BadRadix:
        throw std::invalid_argument(ParseMessage(status));
      case ParseStatus::NegativeUnderflow:
      case ParseStatus::PositiveOverflow:
        throw std::overflow_error(ParseMessage(status));
    }
  }

  // Sign, whole size and fraction of the size (|x| = q + r / S).
  static bool SizeParts(const BigInteger& x, Mag& q, uint32_t& r) noexcept {
    // Without a fraction the integer's size is the answer. With one, the whole value has to be
    // scaled first, since a negative number's stored parts are not those of its size: -1.25 gives
    // q = 1 and r = 250000000.
    if (x.minority == 0) {
      q = IntMag(x);
      r = 0;
    } else {
      q = ScaledMag(x);
      r = DivSmall(q, S);
    }
    return x.IsNegative();
  }
};

BigInteger::BigInteger(float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("Not a finite number.");
  char buf[128];
  // Goes through the shortest decimal text that reads back as the same float, so 0.1f becomes
  // exactly one tenth.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  BigIntegerOps::ParseOrThrow(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), 10, true, *this);
}

BigInteger::BigInteger(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("Not a finite number.");
  // Keeps five decimal places, rounded by the formatting. A tiny negative such as -0.000001 is
  // written "-0.00000", which is why negative zero is allowed here.
  BigIntegerOps::ParseOrThrow(fmt::format("{:.5f}", value), 10, true, *this);
}

BigInteger::BigInteger(std::string_view text, int32_t radix) {
  BigIntegerOps::ParseOrThrow(text, radix, false, *this);
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text, int32_t radix) noexcept {
  BigInteger out;
  const ParseStatus status = BigIntegerOps::Parse(text, radix, false, out);
  if (status == ParseStatus::Ok) return out;
  try {
    // The text may be anything: show a printable prefix of it only.
    std::string shown;
    // Cuts the logged text at 48 bytes and replaces the unprintable ones with a question mark.
    for (size_t i = 0; i < text.size() && i < 48; ++i)
      shown += text[i] >= 0x20 && text[i] < 0x7F ? text[i] : '?';
    Engine::Log::Warning("BigInteger", "rejected amount \"{}{}\" ({} bytes): {}", shown,
                         text.size() > 48 ? "..." : "", text.size(), ParseMessage(status));
  } catch (...) {  // logging must not turn a handled failure into an escaping one
  }
  return std::nullopt;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
  BigInteger r;
  // Both fractions count upwards, so they add alike for either sign. -1.25 + 0.5 is -2 and 0.75
  // plus 0 and 0.5: the fraction 1.25 carries 1, leaving -1 and 0.25, which is -0.75.
  uint32_t f = a.minority + b.minority;
  uint32_t carry = 0;
  if (f >= S) {
    f -= S;
    carry = 1;
  }
  if (BigIntegerOps::AddInteger(a, b, carry, r)) throw std::overflow_error("Overflow in addition.");
  r.minority = f;
  return r;
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
  BigInteger r;
  uint32_t borrow = 0;
  uint32_t f = a.minority;
  // Borrows a whole one when the fraction is too small: 1.25 - 0.75 takes 1.25 - 0.75 = 0.5 for
  // the fraction and 1 - 0 - 1 = 0 for the integer.
  if (f < b.minority) {
    f += S;
    borrow = 1;
  }
  if (BigIntegerOps::SubInteger(a, b, borrow, r)) throw std::overflow_error("Overflow in subtraction.");
  r.minority = f - b.minority;
  return r;
}

BigInteger BigInteger::operator-() const {
  BigInteger r;
  if (minority == 0) {
    // Zero keeps its sign when negated and would be taken for an overflow by the test below.
    if (dataLength == 1 && data[0] == 0) return r;
    uint64_t carry = 1;
    for (int32_t i = 0; i < N; ++i) {
      const uint64_t t = static_cast<uint64_t>(~data[i]) + carry;
      r.data[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    // Only -2^2239 fails here: inverting it and adding 1 gives the same number again.
    if (r.IsNegative() == IsNegative()) throw std::overflow_error("Overflow in negation.");
  } else {
    // -(i + f) = (-i - 1) + (1 - f); never out of range
    for (int32_t i = 0; i < N; ++i) r.data[i] = ~data[i];
    r.minority = S - minority;
  }
  r.dataLength = N;
  BigIntegerOps::TrimLength(r);
  return r;
}

BigInteger& BigInteger::operator++() {
  BigInteger r;
  // The 1 goes in as the carry of an addition with zero. The result is built in r, so a throw
  // leaves this number unchanged.
  if (BigIntegerOps::AddInteger(*this, Zero, 1, r)) throw std::overflow_error("Overflow in ++.");
  r.minority = minority;
  return *this = r;
}

BigInteger BigInteger::operator++(int) {
  BigInteger old = *this;
  ++*this;
  return old;
}

BigInteger& BigInteger::operator--() {
  BigInteger r;
  if (BigIntegerOps::SubInteger(*this, Zero, 1, r)) throw std::overflow_error("Overflow in --.");
  r.minority = minority;
  return *this = r;
}

BigInteger BigInteger::operator--(int) {
  BigInteger old = *this;
  --*this;
  return old;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
  const bool negative = a.IsNegative() != b.IsNegative();
  BigInteger r;
  Mag p;
  // Two whole numbers need no scaling or rounding, so their product is exact.
  if (a.minority == 0 && b.minority == 0) {
    Mul(BigIntegerOps::IntMag(a), BigIntegerOps::IntMag(b), p);
    if (!BigIntegerOps::FromParts(p, 0, negative, r)) throw std::overflow_error("Multiplication overflow.");
    return r;
  }
  // Fixed point in billionths: the product is in units of 10^-18; round it to 10^-9, ties to even.
  Mul(BigIntegerOps::ScaledMag(a), BigIntegerOps::ScaledMag(b), p);
  const uint32_t below = DivSmall(p, S);
  // On an exact half the last kept digit is made even. The IsZero test comes first because a zero
  // product has no word 0 to read.
  if (below > S / 2 || (below == S / 2 && !p.IsZero() && (p.w[0] & 1) != 0)) AddSmall(p, 1);
  const uint32_t frac = DivSmall(p, S);
  if (!BigIntegerOps::FromParts(p, frac, negative, r)) throw std::overflow_error("Multiplication overflow.");
  return r;
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
  const Mag divisor = BigIntegerOps::ScaledMag(b);
  if (divisor.IsZero()) throw std::domain_error("Division by zero.");
  Mag dividend = BigIntegerOps::ScaledMag(a);
  MulSmallAdd(dividend, S, 0);  // |a| * S^2 / (|b| * S) is the quotient in billionths
  Mag q;
  // The quotient is cut, not rounded, and its sign is added afterwards, so results lean towards
  // zero: 2 / 3 is 0.666666666 and -2 / 3 is -0.666666666.
  DivMod(dividend, divisor, &q, nullptr);
  const uint32_t frac = DivSmall(q, S);
  BigInteger r;
  if (!BigIntegerOps::FromParts(q, frac, a.IsNegative() != b.IsNegative(), r))
    throw std::overflow_error("Division overflow.");
  return r;
}

BigInteger operator%(const BigInteger& a, const BigInteger& b) {
  const Mag divisor = BigIntegerOps::ScaledMag(b);
  if (divisor.IsZero()) throw std::domain_error("Division by zero.");
  Mag rem;
  // Works on the sizes in billionths, so fractions take part: 5.5 % 2 is 1.5. The sign follows the
  // dividend: -5 % 3 is -2.
  DivMod(BigIntegerOps::ScaledMag(a), divisor, nullptr, &rem);
  const uint32_t frac = DivSmall(rem, S);
  BigInteger r;
  BigIntegerOps::FromParts(rem, frac, a.IsNegative(), r);  // |r| < |b|: always in range
  return r;
}

bool operator==(const BigInteger& a, const BigInteger& b) noexcept {
  if (a.dataLength != b.dataLength) return false;
  for (int32_t i = 0; i < a.dataLength; ++i)
    if (a.data[i] != b.data[i]) return false;
  return true;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
  if (a.IsNegative() != b.IsNegative())
    return a.IsNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
  // Same sign: two's complement words order like unsigned numbers.
  for (int32_t i = std::max(a.dataLength, b.dataLength) - 1; i >= 0; --i)
    if (a.data[i] != b.data[i])
      return a.data[i] < b.data[i] ? std::strong_ordering::less : std::strong_ordering::greater;
  return std::strong_ordering::equal;
}

size_t BigInteger::GetHashCode() const noexcept {
  uint64_t h = 1469598103934665603ULL;  // FNV-1a over the words in use
  for (int32_t i = 0; i < dataLength; ++i) {
    h ^= data[i];
    h *= 1099511628211ULL;
  }
  return static_cast<size_t>(h);
}

std::string BigInteger::ToString() const {
  Mag q;
  uint32_t r;
  const bool negative = BigIntegerOps::SizeParts(*this, q, r);
  char buf[N * 10 + 16];  // 675 digits at most, a sign, a point and nine places
  // The digits are written backwards from here and the fraction forwards, so the start leaves room
  // for the sign and the end for the point and nine places.
  char* end = buf + static_cast<ptrdiff_t>(N) * 10 + 1;
  char* begin = WriteDigits(q, 10, end);
  if (negative) *--begin = '-';
  if (r > 0) {
    *end++ = '.';
    end += WriteFraction(r, end);
  }
  return std::string(begin, end);
}

std::string BigInteger::ToString(int32_t radix) const {
  if (radix < 2 || radix > 36) throw std::invalid_argument(std::string(RADIX_MESSAGE));
  Mag q = BigIntegerOps::IntMag(*this);
  // Radix 2 needs the most room, 32 digits for each word, and one more character holds the sign.
  char buf[N * 32 + 2];
  char* end = buf + sizeof buf;
  char* begin = WriteDigits(q, static_cast<uint32_t>(radix), end);
  if (IsNegative()) *--begin = '-';
  return std::string(begin, end);
}

std::string BigInteger::ToDisplay(bool withFraction) const {
  Mag q;
  uint32_t r;
  const bool negative = BigIntegerOps::SizeParts(*this, q, r);
  char buf[N * 10 + 2];
  char* end = buf + sizeof buf;
  const char* begin = WriteDigits(q, 10, end);
  // Display gets bare digits, and the sign is put in front only afterwards. A minus among the
  // digits would shift its groups of three.
  std::string shown = Display(std::string_view(begin, static_cast<size_t>(end - begin)), r, withFraction);
  return negative ? "-" + shown : shown;
}

std::string BigInteger::ToDisplay(std::string_view digits, float fraction, bool withFraction) {
  const bool negative = !digits.empty() && digits.front() == '-';
  // Here the caller supplies the digits as text and the fraction separately. Empty digits show as
  // "0".
  std::string shown = Display(digits.substr(negative ? 1 : 0), FractionOfFloat(fraction), withFraction);
  return negative ? "-" + shown : shown;
}

double BigInteger::ToDouble() const {
  const std::string text = ToString();
  double v = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // The range here reaches far beyond that of double, so large values become an infinity of the
  // same sign.
  if (res.ec == std::errc::result_out_of_range) {
    const double inf = std::numeric_limits<double>::infinity();
    return IsNegative() ? -inf : inf;
  }
  return v;
}

float BigInteger::ToFloat() const {
  return static_cast<float>(ToDouble());
}

BigInteger BigInteger::Floor() const noexcept {
  BigInteger r = *this;
  // The fraction counts upwards, so clearing it rounds down for either sign: -1.25 becomes -2.
  r.minority = 0;
  return r;
}

BigInteger BigInteger::Round() const {
  BigInteger r = Floor();
  // A half goes up for either sign: 2.5 becomes 3 and -1.5, held as -2 and 0.5, becomes -1. The
  // step up can throw at the top of the range.
  if (minority >= S / 2) ++r;
  return r;
}

// Throws for -2^2239, whose positive counterpart is out of range.
BigInteger BigInteger::Abs() const {
  return IsNegative() ? -*this : *this;
}

// Counts from 1, so 1 is "a"; numbers outside the table give an empty view. The view points into a
// constant table and stays valid.
std::string_view BigInteger::DisplayLabel(int32_t i) noexcept {
  if (i < 1 || i > LABEL_COUNT) return {};
  return {LABELS.text[i - 1].data(), LABELS.length[i - 1]};
}

}  // namespace Ostrelvane
