#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/savefile/Value.h"

namespace SaveFile {

// The plain (not yet enciphered) form of a file's entries: a count, then for each entry its key
// and its value, little-endian, each value led by its ValueType tag. Lists and objects nest at
// most MAX_DEPTH deep, so that reading bytes from outside never recurses without bound.
inline constexpr int32_t MAX_DEPTH = 32;

// Nullopt when a value nests deeper than MAX_DEPTH or a size does not fit the format.
[[nodiscard]] std::optional<std::vector<uint8_t>> EncodeEntries(const Object& entries);

// Nullopt for anything but exactly what EncodeEntries writes: a cut, an unknown tag, a size past
// the end, a repeated key, bytes left over. Never throws on any input.
[[nodiscard]] std::optional<Object> DecodeEntries(std::span<const uint8_t> bytes);

}  // namespace SaveFile
