#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small wrappers over OpenSSL's libcrypto. Byte strings are std::string (any byte value).
// Nothing here logs; callers never log what goes in or comes out.
namespace Backend::Crypto {

inline constexpr size_t KEY_SIZE = 32;  // AES-256

// Bytes from the operating system's generator; none when it fails (never a weak fallback).
[[nodiscard]] std::optional<std::string> RandomBytes(size_t count);
// Lower-case hex of `count` random bytes; none when the generator fails.
[[nodiscard]] std::optional<std::string> RandomHex(size_t count);

[[nodiscard]] std::string ToHex(std::string_view bytes);
[[nodiscard]] std::optional<std::string> FromHex(std::string_view hex);

[[nodiscard]] std::string Sha256(std::string_view data);
[[nodiscard]] std::string HmacSha256(std::string_view key, std::string_view data);
// PBKDF2-HMAC-SHA256; empty on failure.
[[nodiscard]] std::string Pbkdf2(std::string_view password, std::string_view salt, int32_t iterations,
                                 size_t length);
// Comparison whose time does not depend on where the texts differ.
[[nodiscard]] bool ConstantTimeEqual(std::string_view a, std::string_view b) noexcept;

// A 32-byte cipher key derived from a key setting (any non-empty text). The label keeps keys
// derived from one setting for different purposes apart.
[[nodiscard]] std::string DeriveKey(std::string_view setting, std::string_view label);

// AES-256-GCM. Seal gives nonce | ciphertext | tag; none when the key is not 32 bytes or the
// generator fails. Open gives the plaintext, or none when the bytes were not sealed with this key
// and associated data (damaged, tampered, truncated, other key).
[[nodiscard]] std::optional<std::string> Seal(std::string_view key, std::string_view plaintext,
                                              std::string_view associated);
[[nodiscard]] std::optional<std::string> Open(std::string_view key, std::string_view sealed,
                                              std::string_view associated);

}  // namespace Backend::Crypto
