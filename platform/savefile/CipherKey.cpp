#include "platform/savefile/CipherKey.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>

namespace SaveFile {
namespace {

// Fixed: the key must be the same on every start, and the secret is the only variable part.
constexpr std::string_view SALT = "SaveFile/AES-256-GCM/v1";
constexpr int ITERATIONS = 100000;

}  // namespace

std::optional<CipherKey> CipherKey::FromSecret(std::string_view secret) {
  if (secret.empty()) return std::nullopt;
  CipherKey key;
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                        reinterpret_cast<const unsigned char*>(SALT.data()), static_cast<int>(SALT.size()),
                        ITERATIONS, EVP_sha256(), static_cast<int>(SIZE), key._bytes.data()) != 1)
    return std::nullopt;
  return key;
}

CipherKey CipherKey::FromBytes(std::span<const uint8_t, SIZE> bytes) {
  CipherKey key;
  std::copy(bytes.begin(), bytes.end(), key._bytes.begin());
  return key;
}

CipherKey::~CipherKey() {
  OPENSSL_cleanse(_bytes.data(), _bytes.size());
}

}  // namespace SaveFile
