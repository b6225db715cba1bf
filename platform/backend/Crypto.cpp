#include "platform/backend/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace Backend::Crypto {
namespace {

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
  return reinterpret_cast<unsigned char*>(s.data());
}

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

}  // namespace

std::optional<std::string> RandomBytes(size_t count) {
  std::string out(count, '\0');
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
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string DeriveKey(std::string_view setting, std::string_view label) {
  std::string input;
  input.reserve(label.size() + 1 + setting.size());
  input.append(label).push_back('\0');
  input.append(setting);
  return Sha256(input);
}

std::optional<std::string> Seal(std::string_view key, std::string_view plaintext,
                                std::string_view associated) {
  if (key.size() != KEY_SIZE) return std::nullopt;
  auto nonce = RandomBytes(NONCE_SIZE);
  if (!nonce) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  std::string out = *nonce;
  out.resize(NONCE_SIZE + plaintext.size() + TAG_SIZE);
  int len = 0;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(*nonce)) != 1)
    return std::nullopt;
  if (!associated.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(associated),
                                               static_cast<int>(associated.size())) != 1) {
    return std::nullopt;
  }
  unsigned char* body = Bytes(out) + NONCE_SIZE;
  if (EVP_EncryptUpdate(ctx.get(), body, &len, Bytes(plaintext), static_cast<int>(plaintext.size())) != 1) {
    return std::nullopt;
  }
  int tail = 0;
  if (EVP_EncryptFinal_ex(ctx.get(), body + len, &tail) != 1) return std::nullopt;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_SIZE, body + plaintext.size()) != 1) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> Open(std::string_view key, std::string_view sealed, std::string_view associated) {
  if (key.size() != KEY_SIZE || sealed.size() < NONCE_SIZE + TAG_SIZE) return std::nullopt;
  const size_t bodySize = sealed.size() - NONCE_SIZE - TAG_SIZE;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  std::string out(bodySize, '\0');
  int len = 0;
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(sealed)) != 1)
    return std::nullopt;
  if (!associated.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(associated),
                                               static_cast<int>(associated.size())) != 1) {
    return std::nullopt;
  }
  if (EVP_DecryptUpdate(ctx.get(), Bytes(out), &len, Bytes(sealed) + NONCE_SIZE,
                        static_cast<int>(bodySize)) != 1) {
    return std::nullopt;
  }
  std::string tag(sealed.substr(NONCE_SIZE + bodySize));
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_SIZE, tag.data()) != 1) return std::nullopt;
  int tail = 0;
  if (EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + len, &tail) != 1) return std::nullopt;
  return out;
}

}  // namespace Backend::Crypto
