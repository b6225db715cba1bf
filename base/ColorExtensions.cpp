#include "base/ColorExtensions.h"

#include <array>
#include <cstdint>

namespace Ostrelvane::ColorExtensions {
namespace {

int32_t HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Engine::Color FromHex(std::string_view hex) noexcept {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  const size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return Engine::Color::Clear();
  const size_t per = n <= 4 ? 1 : 2;
  std::array<float, 4> channel = {1, 1, 1, 1};
  for (size_t c = 0; c < n / per; ++c) {
    int32_t v = 0;
    for (size_t k = 0; k < per; ++k) {
      const int32_t d = HexDigit(hex[c * per + k]);
      if (d < 0) return Engine::Color::Clear();
      v = v * 16 + d;
    }
    channel[c] = static_cast<float>(per == 1 ? v * 17 : v) / 255.0f;
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace Ostrelvane::ColorExtensions
