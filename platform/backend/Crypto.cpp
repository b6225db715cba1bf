/*
 * Passes string views to the cryptographic calls as raw pointers and lengths and returns freshly
 * allocated byte strings, keeping no state between calls. RandomHex builds on RandomBytes and
 * ToHex, and DeriveKey on Sha256, whose 32-byte digest has the length Seal and Open need for a
 * key. Open must be given the same key and associated data that Seal was given.
 */
#include "platform/backend/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <span>

#include "platform/base/Aes.h"

namespace Backend::Crypto {
namespace {

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
  return reinterpret_cast<unsigned char*>(s.data());
}

}  // namespace

std::optional<std::string> RandomBytes(size_t count) {
  std::string out(count, '\0');
  // RAND_bytes reports success as 1. A count of 0 skips the call and gives an empty string, which
  // is distinct from the nullopt of a failure.
  if (count > 0 && RAND_bytes(Bytes(out), static_cast<int>(count)) != 1) return std::nullopt;
  return out;
}

std::optional<std::string> RandomHex(size_t count) {
  auto bytes = RandomBytes(count);
  if (!bytes) return std::nullopt;
  return ToHex(*bytes);
}

std::string ToHex(std::string_view bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Read as unsigned, since a negative char would shift to a negative index. Byte 0xAF gives
  // digits 10 and 15, so "af".
  for (unsigned char c : bytes) {
    out.push_back(DIGITS[c >> 4]);
    out.push_back(DIGITS[c & 15]);
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = nibble(hex[i]);
    int lo = nibble(hex[i + 1]);
    // One bad digit rejects the whole text. "4a" gives 4 and 10, which become 4 * 16 + 10 = 74.
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

std::string Sha256(std::string_view data) {
  std::string out(SHA256_DIGEST_LENGTH, '\0');
  SHA256(Bytes(data), data.size(), Bytes(out));
  return out;
}

std::string HmacSha256(std::string_view key, std::string_view data) {
  // Room for the largest digest OpenSSL has; HMAC reports the real length, 32 bytes here, and the
  // resize cuts the rest off.
  std::string out(EVP_MAX_MD_SIZE, '\0');
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(data), data.size(), Bytes(out), &length);
  out.resize(length);
  return out;
}

std::string Pbkdf2(std::string_view password, std::string_view salt, int32_t iterations, size_t length) {
  std::string out(length, '\0');
  if (iterations < 1 || PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                          static_cast<int>(length), Bytes(out)) != 1) {
    return {};
  }
  return out;
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) noexcept {
  // Sizes come first, because CRYPTO_memcmp reads the same number of bytes from both sides.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string DeriveKey(std::string_view setting, std::string_view label) {
  std::string input;
  input.reserve(label.size() + 1 + setting.size());
  // The zero byte marks where the label ends. Without it, label "a" with setting "bc" and label
  // "ab" with setting "c" would both hash "abc" and give one key.
  input.append(label).push_back('\0');
  input.append(setting);
  return Sha256(input);
}

namespace {
std::span<const uint8_t> Span(std::string_view s) {
  return {Bytes(s), s.size()};
}
}  // namespace

std::optional<std::string> Seal(std::string_view key, std::string_view plaintext,
                                std::string_view associated) {
  std::string out(Base::Aes::OVERHEAD + plaintext.size(), '\0');
  if (!Base::Aes::Seal(Span(key), Span(plaintext), Span(associated), {Bytes(out), out.size()}))
    return std::nullopt;
  return out;
}

std::optional<std::string> Open(std::string_view key, std::string_view sealed, std::string_view associated) {
  // Shorter input would make the unsigned subtraction below wrap around to a huge size.
  if (sealed.size() < Base::Aes::OVERHEAD) return std::nullopt;
  std::string out(sealed.size() - Base::Aes::OVERHEAD, '\0');
  if (!Base::Aes::Open(Span(key), Span(sealed), Span(associated), {Bytes(out), out.size()}))
    return std::nullopt;
  return out;
}

}  // namespace Backend::Crypto
