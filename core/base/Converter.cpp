#include "core/base/Converter.h"

namespace Ostrelvane::Converter {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `s` and its code point, or 0 when the
// first byte does not start one (a replacement character of one byte then).
int32_t DecodeOne(std::string_view s, char32_t& cp) noexcept {
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  int32_t len;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < static_cast<size_t>(len)) return 0;
  for (int32_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;  // overlong, too large, surrogate
  return len;
}

}  // namespace

int32_t ConvertStringToByte(std::string_view data, EncodingType type) noexcept {
  if (type == EncodingType::Default) return static_cast<int32_t>(data.size());
  int64_t bytes = 0;
  while (!data.empty()) {
    char32_t cp = 0xFFFD;
    int32_t len = DecodeOne(data, cp);
    if (len == 0) {
      len = 1;
      cp = 0xFFFD;
    }
    data.remove_prefix(static_cast<size_t>(len));
    if (type == EncodingType::Unicode)
      bytes += cp >= 0x10000 ? 4 : 2;
    else
      bytes += 1;
  }
  return static_cast<int32_t>(bytes);
}

}  // namespace Ostrelvane::Converter
