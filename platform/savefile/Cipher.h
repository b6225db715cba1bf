#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/savefile/CipherKey.h"

namespace SaveFile {

// The enciphered form of a file: a 4-byte header (magic and format version), a random 12-byte
// nonce, the AES-256-GCM cipher text and its 16-byte tag. The header and the file's name are
// authenticated too, so a file copied over another file's name does not read.
inline constexpr size_t HEADER_SIZE = 4;
inline constexpr size_t NONCE_SIZE = 12;
inline constexpr size_t TAG_SIZE = 16;

// Nullopt only when the cipher library fails (no random bytes).
[[nodiscard]] std::optional<std::vector<uint8_t>> Seal(const CipherKey& key, std::string_view name,
                                                       std::span<const uint8_t> plain);

// The plain bytes, or nullopt for a file that is cut, of another format, tampered with, made
// under another name or under another key.
[[nodiscard]] std::optional<std::vector<uint8_t>> Open(const CipherKey& key, std::string_view name,
                                                       std::span<const uint8_t> sealed);

}  // namespace SaveFile
