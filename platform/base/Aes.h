#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// AES-256-GCM over OpenSSL's libcrypto. A sealed message is nonce | cipher text | tag, with a
// fresh random nonce per message. Nothing here logs.
namespace Base::Aes {

inline constexpr size_t KEY_SIZE = 32;
inline constexpr size_t NONCE_SIZE = 12;
inline constexpr size_t TAG_SIZE = 16;
inline constexpr size_t OVERHEAD = NONCE_SIZE + TAG_SIZE;

// Writes the sealed form of `plain` to `out`, which holds exactly plain.size() + OVERHEAD bytes.
// False when the key is not KEY_SIZE bytes, a size is out of range or the library fails (no
// random bytes).
[[nodiscard]] bool Seal(std::span<const uint8_t> key, std::span<const uint8_t> plain,
                        std::span<const uint8_t> associated, std::span<uint8_t> out) noexcept;

// Writes the plain bytes of `sealed` to `out`, which holds exactly sealed.size() - OVERHEAD bytes.
// False when the bytes were not sealed with this key and associated data (damaged, tampered,
// truncated, another key).
[[nodiscard]] bool Open(std::span<const uint8_t> key, std::span<const uint8_t> sealed,
                        std::span<const uint8_t> associated, std::span<uint8_t> out) noexcept;

}  // namespace Base::Aes
