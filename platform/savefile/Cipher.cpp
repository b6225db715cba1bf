#include "platform/savefile/Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace SaveFile {
namespace {

constexpr uint8_t HEADER[HEADER_SIZE] = {'S', 'V', 'F', 1};

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

bool AddAad(EVP_CIPHER_CTX* ctx, std::string_view name, bool encrypt) {
  int len = 0;
  auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
  return update(ctx, nullptr, &len, HEADER, HEADER_SIZE) == 1 &&
         update(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(name.data()),
                static_cast<int>(name.size())) == 1;
}

}  // namespace

std::optional<std::vector<uint8_t>> Seal(const CipherKey& key, std::string_view name,
                                         std::span<const uint8_t> plain) {
  if (plain.size() > INT_MAX - 64 || name.size() > INT_MAX) return std::nullopt;
  std::vector<uint8_t> out(HEADER_SIZE + NONCE_SIZE + plain.size() + TAG_SIZE);
  std::copy(std::begin(HEADER), std::end(HEADER), out.begin());
  uint8_t* nonce = out.data() + HEADER_SIZE;
  uint8_t* body = nonce + NONCE_SIZE;
  // Nonces are unique per write, so they come from the system's secure generator, not from the
  // game's seedable one.
  if (RAND_bytes(nonce, NONCE_SIZE) != 1) return std::nullopt;

  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int tail = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Bytes().data(), nonce) != 1 ||
      !AddAad(ctx.get(), name, true) ||
      EVP_EncryptUpdate(ctx.get(), body, &len, plain.data(), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), body + len, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_SIZE, body + plain.size()) != 1)
    return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> Open(const CipherKey& key, std::string_view name,
                                         std::span<const uint8_t> sealed) {
  // We never write an empty body; refusing it also keeps a null output from turning the
  // cipher text into authenticated data.
  if (sealed.size() <= HEADER_SIZE + NONCE_SIZE + TAG_SIZE || sealed.size() > INT_MAX ||
      name.size() > INT_MAX)
    return std::nullopt;
  if (!std::equal(std::begin(HEADER), std::end(HEADER), sealed.begin())) return std::nullopt;
  const uint8_t* nonce = sealed.data() + HEADER_SIZE;
  const uint8_t* body = nonce + NONCE_SIZE;
  const size_t bodySize = sealed.size() - HEADER_SIZE - NONCE_SIZE - TAG_SIZE;
  // GCM_SET_TAG takes a non-const pointer; copy rather than cast the input's constness away.
  uint8_t tag[TAG_SIZE];
  std::copy(body + bodySize, body + bodySize + TAG_SIZE, tag);

  std::vector<uint8_t> plain(bodySize);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int tail = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Bytes().data(), nonce) != 1 ||
      !AddAad(ctx.get(), name, false) ||
      EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body, static_cast<int>(bodySize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_SIZE, tag) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &tail) != 1)
    return std::nullopt;
  return plain;
}

}  // namespace SaveFile
