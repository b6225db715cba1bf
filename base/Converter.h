#pragma once
#include <cstdint>
#include <string_view>

namespace Ostrelvane::Converter {

enum class EncodingType : int32_t { Default = 0, Unicode = 1, ASCII = 2 };

// Byte length of a UTF-8 text once encoded as `type`: UTF-16 (two bytes per code unit, so a
// character outside the basic plane counts four) for Unicode; one byte per character for ASCII
// (characters it cannot hold become one replacement byte); the UTF-8 bytes themselves for Default.
// Malformed UTF-8 counts one replacement character per bad byte.
[[nodiscard]] int32_t ConvertStringToByte(std::string_view data, EncodingType type) noexcept;

}  // namespace Ostrelvane::Converter
