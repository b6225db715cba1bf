#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

// The backend's date-time: UTC, microsecond precision, years 1 to 9999. Its text form is
// ISO 8601 with six fraction digits and a "Z", e.g. "2024-05-01T12:30:00.000250Z"; texts of that
// form sort in time order.
using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;

// The empty date-time: 0001-01-01T00:00:00.000000Z ("not set").
[[nodiscard]] TimePoint EmptyTime() noexcept;
// The last date-time the text form holds: 9999-12-31T23:59:59.999999Z.
[[nodiscard]] TimePoint LatestTime() noexcept;
// `from` moved on by `period` (0 or more), held at LatestTime() rather than overflowing: an
// "infinite" period is a date that never comes.
[[nodiscard]] TimePoint AddClamped(TimePoint from, std::chrono::hours period) noexcept;
[[nodiscard]] std::string FormatTime(TimePoint time);
// Reads "YYYY-MM-DDThh:mm:ss[.fraction](Z|+hh:mm|-hh:mm)"; a fraction of up to 9 digits is cut to
// microseconds. None for anything else, an impossible date or a year outside 1 to 9999.
[[nodiscard]] std::optional<TimePoint> ParseTime(std::string_view text);
[[nodiscard]] TimePoint SystemNow();

}  // namespace Backend
