#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace SaveFile {

// The 256-bit AES key of a store. It comes from a setting, never from code, and is never logged;
// its bytes are wiped when the key is destroyed.
class CipherKey {
 public:
  static constexpr size_t SIZE = 32;

  // Stretches a secret text (the setting's value) with PBKDF2-HMAC-SHA256; the same text always
  // gives the same key. Nullopt for an empty secret: a missing setting must not quietly become
  // a key everyone knows.
  [[nodiscard]] static std::optional<CipherKey> FromSecret(std::string_view secret);
  [[nodiscard]] static CipherKey FromBytes(std::span<const uint8_t, SIZE> bytes);

  CipherKey(const CipherKey&) = default;
  CipherKey& operator=(const CipherKey&) = default;
  ~CipherKey();

  [[nodiscard]] const std::array<uint8_t, SIZE>& Bytes() const noexcept { return _bytes; }

 private:
  CipherKey() = default;
  std::array<uint8_t, SIZE> _bytes{};
};

}  // namespace SaveFile
