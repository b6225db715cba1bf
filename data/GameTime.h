#pragma once
#include <chrono>
#include <cstdint>

namespace Ostrelvane::Data {

// A date and time of the backend's clock (UTC), in 64-bit milliseconds. The zero value, the
// epoch, stands for "never" or "not set".
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
inline constexpr DateTime NEVER{};

// The game day turns at 01:00 UTC. The first turn strictly after `time`: 01:00 of its date when
// `time` is earlier, else 01:00 of the next date.
[[nodiscard]] constexpr DateTime NextDailyReset(DateTime time) noexcept {
  const DateTime today = std::chrono::floor<std::chrono::days>(time) + std::chrono::hours(1);
  return time < today ? today : today + std::chrono::days(1);
}

// Whether a new game day has begun at `now` since `since`: `now` is at or after the first turn
// after `since`. The client and the gateway both judge the day's reset and the attendance by it.
[[nodiscard]] constexpr bool IsNewGameDay(DateTime since, DateTime now) noexcept {
  return now >= NextDailyReset(since);
}

// The one clock that every data object reading time asks: game time (the backend's time as
// last fetched plus the real time since) and real time for countdowns between fetches. The
// network client implements it; tests inject their own. Main thread only.
class IGameClock {
 public:
  virtual ~IGameClock() = default;
  [[nodiscard]] virtual DateTime GameTime() const = 0;
  // Monotonic seconds since some start; only differences mean anything.
  [[nodiscard]] virtual double RealTime() const = 0;
};

enum class RewardState : int32_t { None = 0, BeRewarded = 1, Take = 2, InActive = 3 };

}  // namespace Ostrelvane::Data
