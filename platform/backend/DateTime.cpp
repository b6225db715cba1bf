/*
 * Converts between microsecond UTC time points and their text form, and does the arithmetic at the
 * ends of the range. EmptyTime and LatestTime set the limits that AddClamped and ParseTime keep
 * to. Parsing reads fixed positions through Digits, then an optional fraction and a required zone,
 * and answers none at the first mismatch.
 */
#include "platform/backend/DateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace Backend {
namespace {

using namespace std::chrono;

// Reads exactly `count` digits at `pos`.
std::optional<int32_t> Digits(std::string_view text, size_t pos, size_t count) {
  // A text that is too short fails here. Once ParseTime has its seconds, at positions 17 and 18,
  // the text holds at least 19 characters and the separators can be indexed.
  if (pos + count > text.size()) return std::nullopt;
  int32_t value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

TimePoint EmptyTime() noexcept {
  return TimePoint(sys_days(year{1} / January / 1));
}

TimePoint LatestTime() noexcept {
  return TimePoint(sys_days(year{9999} / December / 31)) + days{1} - microseconds{1};
}

TimePoint AddClamped(TimePoint from, std::chrono::hours period) noexcept {
  const TimePoint latest = LatestTime();
  if (period.count() <= 0 || from >= latest) return std::min(from, latest);
  // Compared in hours, which hold any period without overflowing.
  if (period >= floor<hours>(latest - from)) return latest;
  return from + period;
}

std::string FormatTime(TimePoint time) {
  // Floor, not truncation, keeps the time of day non-negative before 1970: one microsecond before
  // the epoch is 1969-12-31 at 23:59:59.999999.
  const auto day = floor<days>(time);
  const year_month_day ymd{day};
  const auto inDay = time - day;
  const auto h = duration_cast<hours>(inDay);
  const auto m = duration_cast<minutes>(inDay - h);
  const auto s = duration_cast<seconds>(inDay - h - m);
  const auto us = inDay - h - m - s;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}Z", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), h.count(),
                     m.count(), s.count(), us.count());
}

std::optional<TimePoint> ParseTime(std::string_view text) {
  auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s || text[4] != '-' || text[7] != '-' ||
      (text[10] != 'T' && text[10] != 't' && text[10] != ' ') || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  if (*y < 1 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  if (!ymd.ok()) return std::nullopt;
  size_t pos = 19;
  int64_t micros = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Digits past the sixth are counted but dropped, so ".1234567" gives 123456.
      if (digits < 6) micros = micros * 10 + (text[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0 || digits > 9) return std::nullopt;
    // A short fraction is scaled up to microseconds: ".5" reads as 5 and becomes 500000.
    for (size_t i = digits; i < 6; ++i) micros *= 10;
  }
  minutes offset{0};
  if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    auto oh = Digits(text, pos + 1, 2), om = Digits(text, pos + 4, 2);
    if (!oh || !om || pos + 3 >= text.size() || text[pos + 3] != ':' || *oh > 23 || *om > 59)
      return std::nullopt;
    offset = hours{*oh} + minutes{*om};
    if (text[pos] == '-') offset = -offset;
    pos += 6;
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  // The offset is subtracted to reach UTC: 12:00:00+09:00 is 03:00:00Z.
  TimePoint t =
      TimePoint(sys_days(ymd)) + hours{*h} + minutes{*mi} + seconds{*s} + microseconds{micros} - offset;
  // The range is checked after the offset, which can push a valid date outside it:
  // 0001-01-01T00:00:00+01:00 is refused.
  if (t < EmptyTime() || t >= TimePoint(sys_days(year{10000} / January / 1))) return std::nullopt;
  return t;
}

TimePoint SystemNow() {
  return time_point_cast<microseconds>(system_clock::now());
}

}  // namespace Backend
