/*
 * Counts the bytes a UTF-8 text would take in a chosen encoding, without converting it.
 */
#include "core/base/Converter.h"

#include "platform/base/Utf8.h"

namespace Ostrelvane::Converter {

int32_t ConvertStringToByte(std::string_view data, EncodingType type) noexcept {
  if (type == EncodingType::Default) return static_cast<int32_t>(data.size());
  int64_t bytes = 0;
  while (!data.empty()) {
    size_t i = 0;
    const char32_t cp = Base::Utf8::Next(data, i);
    data.remove_prefix(i);
    // Code points from U+10000 up need a surrogate pair in UTF-16: 'A' followed by U+1F600 gives 2
    // + 4 = 6.
    if (type == EncodingType::Unicode)
      bytes += cp >= 0x10000 ? 4 : 2;
    else
      bytes += 1;
  }
  return static_cast<int32_t>(bytes);
}

}  // namespace Ostrelvane::Converter
