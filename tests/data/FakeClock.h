#pragma once
#include <chrono>

#include "data/GameTime.h"

namespace DataTest {

// A clock the test moves by hand: game time and real time advance together.
class FakeClock final : public Ostrelvane::Data::IGameClock {
 public:
  [[nodiscard]] Ostrelvane::Data::DateTime GameTime() const override { return _game; }
  [[nodiscard]] double RealTime() const override { return _real; }
  void Set(Ostrelvane::Data::DateTime t) noexcept { _game = t; }
  void Advance(double seconds) noexcept {
    _real += seconds;
    _game += std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
  }

 private:
  Ostrelvane::Data::DateTime _game{};
  double _real = 1000;
};

// A UTC date and time.
inline Ostrelvane::Data::DateTime At(int y, unsigned m, unsigned d, int h, int min = 0, int s = 0) {
  using namespace std::chrono;
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s);
}

}  // namespace DataTest
