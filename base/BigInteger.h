#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrelvane {

// The number type of every currency amount, price, cost and reward count.
//
// The integer part is a 2,240-bit two's-complement number in a fixed array of 70 words (least
// significant first, `dataLength` words in use), so no operation allocates. Beside it sits a
// fraction 0 <= f < 1 kept exactly in billionths: the value is integer part + fraction, so -12.5 is
// held as -13 and 0.5. Sums, differences, products and quotients keep the fraction (to nine
// places); `ToString` writes exactly the held value and parsing that text gives it back.
//
// Comparison, equality and the hash look at the integer part only (5.9 == 5, and 5.9 > 5 is
// false), so values that compare equal hash equal.
//
// Operations fail by throwing: std::overflow_error when a result leaves the range, std::domain_error
// on division by zero, std::invalid_argument for a malformed text given to the text constructor or a
// radix outside 2..36. Those are faults of the calling code. Text from outside (backend values,
// files, the console) goes through `TryParse`, which never throws.
//
// A plain value: copy it freely; every operation returns a new value and leaves its operands alone.
class BigInteger {
 public:
  static constexpr int32_t maxLength = 70;
  static constexpr int32_t FRACTION_DIGITS = 9;
  static constexpr uint32_t FRACTION_SCALE = 1'000'000'000;
  // Unit labels of the display form: label i (1..104) stands for 1000^i.
  static constexpr int32_t LABEL_COUNT = 104;

  static const BigInteger MinusOne;
  static const BigInteger Zero;
  static const BigInteger One;
  static const BigInteger Two;
  static const BigInteger Ten;

  constexpr BigInteger() noexcept = default;
  // Implicit, as table numbers become amounts everywhere.
  constexpr BigInteger(int64_t value) noexcept {  // NOLINT(google-explicit-constructor)
    const auto bits = static_cast<uint64_t>(value);
    data[0] = static_cast<uint32_t>(bits);
    data[1] = static_cast<uint32_t>(bits >> 32);
    if (value < 0) {
      for (int32_t i = 2; i < maxLength; ++i) data[i] = 0xFFFFFFFFu;
      dataLength = maxLength;
    } else {
      dataLength = data[1] != 0 ? 2 : 1;
    }
  }
  constexpr BigInteger(int32_t value) noexcept : BigInteger(static_cast<int64_t>(value)) {}  // NOLINT
  constexpr BigInteger(uint64_t value) noexcept {  // NOLINT(google-explicit-constructor)
    data[0] = static_cast<uint32_t>(value);
    data[1] = static_cast<uint32_t>(value >> 32);
    dataLength = data[1] != 0 ? 2 : 1;
  }
  constexpr BigInteger(uint32_t value) noexcept : BigInteger(static_cast<uint64_t>(value)) {}  // NOLINT
  // The float as it is written at its shortest (12.3f is 12 and 0.3). Throws std::invalid_argument
  // for NaN and infinities.
  explicit BigInteger(float value);
  // The double rounded to five decimals. Throws std::invalid_argument for NaN and infinities.
  explicit BigInteger(double value);
  // Parses text in the radix (2..36): optional "-", digits (letters either case above 9), then
  // optionally "." and decimal fraction digits (radix 10 or not; beyond nine they round); white
  // space around is ignored. Throws on malformed text: use TryParse for outside text.
  explicit BigInteger(std::string_view text, int32_t radix = 10);

  // Non-throwing parser for text from outside: a malformed text logs one line and answers none.
  [[nodiscard]] static std::optional<BigInteger> TryParse(std::string_view text, int32_t radix = 10) noexcept;

  // Words of the integer part; those at or above DataLength() are 0 for values of 0 or more, all
  // ones for negative values (which always use all 70).
  [[nodiscard]] const std::array<uint32_t, maxLength>& Data() const noexcept { return data; }
  [[nodiscard]] int32_t DataLength() const noexcept { return dataLength; }
  // The fraction, 0 <= f < 1.
  [[nodiscard]] float Minority() const noexcept { return static_cast<float>(minority) / FRACTION_SCALE; }
  // The fraction in billionths, exact.
  [[nodiscard]] uint32_t FractionBillionths() const noexcept { return minority; }
  [[nodiscard]] bool IsNegative() const noexcept { return (data[maxLength - 1] & 0x80000000u) != 0; }

  friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
  friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
  // Quotient of the values to nine places, cut toward zero.
  friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
  // a - b * n with n the quotient cut to a whole number toward zero: the sign of a, exact.
  friend BigInteger operator%(const BigInteger& a, const BigInteger& b);
  BigInteger operator-() const;
  BigInteger& operator+=(const BigInteger& b) { return *this = *this + b; }
  BigInteger& operator-=(const BigInteger& b) { return *this = *this - b; }
  BigInteger& operator++();  // the fraction stays
  BigInteger operator++(int);
  BigInteger& operator--();
  BigInteger operator--(int);

  // Integer parts only.
  friend bool operator==(const BigInteger& a, const BigInteger& b) noexcept;
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept;
  [[nodiscard]] bool Equals(const BigInteger& other) const noexcept { return *this == other; }
  // Hash of the integer part, consistent with ==.
  [[nodiscard]] size_t GetHashCode() const noexcept;

  // Decimal text of the value with its fraction: "12", "12.50", "12.995", "-0.25".
  [[nodiscard]] std::string ToString() const;
  // The integer part in the radix (2..36, digits above 9 as 'A' onwards); throws
  // std::invalid_argument "Radix must be >= 2 and <= 36" outside that.
  [[nodiscard]] std::string ToString(int32_t radix) const;
  // The integer part in decimal, without the fraction.
  [[nodiscard]] std::string ToNet() const { return ToString(10); }
  // Short display form: 999, 1a, 1.05a, 12.34a, 123a, 1.23b, ... 1cz; with the flag, values below
  // 1000 show up to two decimals of the fraction. A negative value shows "-" and the form of its
  // size; from 10^315 on there is no label and the digits show in full.
  [[nodiscard]] std::string ToDisplay(bool withFraction) const;
  [[nodiscard]] static std::string ToDisplay(std::string_view digits, float fraction, bool withFraction);
  [[nodiscard]] float ToFloat() const;
  [[nodiscard]] double ToDouble() const;
  // The lowest word read as a signed 32-bit number.
  [[nodiscard]] int32_t IntValue() const noexcept { return static_cast<int32_t>(data[0]); }

  [[nodiscard]] BigInteger Floor() const noexcept;
  // Adds one when the fraction is 0.5 or more, then drops it.
  [[nodiscard]] BigInteger Round() const;
  [[nodiscard]] BigInteger Abs() const;
  [[nodiscard]] static const BigInteger& Max(const BigInteger& a, const BigInteger& b) noexcept {
    return a > b ? a : b;
  }
  [[nodiscard]] static const BigInteger& Min(const BigInteger& a, const BigInteger& b) noexcept {
    return a < b ? a : b;
  }

  // Label i of the display form, 1 to LABEL_COUNT ("a" .. "z", "aa" .. "cz"); empty outside.
  [[nodiscard]] static std::string_view DisplayLabel(int32_t i) noexcept;

 private:
  friend struct BigIntegerOps;

  std::array<uint32_t, maxLength> data{};
  int32_t dataLength = 1;
  uint32_t minority = 0;  // billionths
};

inline constexpr BigInteger BigInteger::MinusOne{-1};
inline constexpr BigInteger BigInteger::Zero{};
inline constexpr BigInteger BigInteger::One{1};
inline constexpr BigInteger BigInteger::Two{2};
inline constexpr BigInteger BigInteger::Ten{10};

}  // namespace Ostrelvane

template <>
struct std::hash<Ostrelvane::BigInteger> {
  size_t operator()(const Ostrelvane::BigInteger& v) const noexcept { return v.GetHashCode(); }
};
