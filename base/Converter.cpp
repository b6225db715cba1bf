#include "base/Converter.h"

#include "platform/base/Utf8.h"

namespace Ostrelvane::Converter {

int32_t ConvertStringToByte(std::string_view data, EncodingType type) noexcept {
  if (type == EncodingType::Default) return static_cast<int32_t>(data.size());
  // UTF-16 units take two bytes each; a malformed byte counts as one character.
  const size_t bytes =
      type == EncodingType::Unicode ? 2 * Base::Utf8::Utf16Units(data) : Base::Utf8::Count(data);
  return static_cast<int32_t>(bytes);
}

}  // namespace Ostrelvane::Converter
