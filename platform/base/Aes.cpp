#include "platform/base/Aes.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace Base::Aes {
namespace {

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

constexpr size_t MAX_PART = INT_MAX - OVERHEAD;

// An empty body is skipped: an update with a null output would take the bytes as associated data.
template <typename Update>
bool Run(Update update, EVP_CIPHER_CTX* ctx, std::span<const uint8_t> associated, const uint8_t* in,
         size_t size, uint8_t* out, int& len) {
  len = 0;
  if (!associated.empty() &&
      update(ctx, nullptr, &len, associated.data(), static_cast<int>(associated.size())) != 1)
    return false;
  len = 0;
  return size == 0 || update(ctx, out, &len, in, static_cast<int>(size)) == 1;
}

}  // namespace

bool Seal(std::span<const uint8_t> key, std::span<const uint8_t> plain, std::span<const uint8_t> associated,
          std::span<uint8_t> out) noexcept {
  if (key.size() != KEY_SIZE || plain.size() > MAX_PART || associated.size() > MAX_PART ||
      out.size() != plain.size() + OVERHEAD)
    return false;
  uint8_t* nonce = out.data();
  uint8_t* body = nonce + NONCE_SIZE;
  // Nonces must never repeat under one key, so they come from the system's secure generator.
  if (RAND_bytes(nonce, NONCE_SIZE) != 1) return false;
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int tail = 0;
  return ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
         Run(EVP_EncryptUpdate, ctx.get(), associated, plain.data(), plain.size(), body, len) &&
         EVP_EncryptFinal_ex(ctx.get(), body + len, &tail) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG_SIZE, body + plain.size()) == 1;
}

bool Open(std::span<const uint8_t> key, std::span<const uint8_t> sealed, std::span<const uint8_t> associated,
          std::span<uint8_t> out) noexcept {
  if (key.size() != KEY_SIZE || sealed.size() < OVERHEAD || sealed.size() > INT_MAX ||
      associated.size() > MAX_PART || out.size() != sealed.size() - OVERHEAD)
    return false;
  const uint8_t* nonce = sealed.data();
  const uint8_t* body = nonce + NONCE_SIZE;
  const size_t bodySize = out.size();
  // GCM_SET_TAG takes a non-const pointer; copy rather than cast the input's constness away.
  uint8_t tag[TAG_SIZE];
  std::copy(body + bodySize, body + bodySize + TAG_SIZE, tag);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int tail = 0;
  const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
                  Run(EVP_DecryptUpdate, ctx.get(), associated, body, bodySize, out.data(), len) &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG_SIZE, tag) == 1 &&
                  EVP_DecryptFinal_ex(ctx.get(), out.data() + len, &tail) == 1;
  // Plain bytes that failed authentication are not handed out.
  if (!ok) std::fill(out.begin(), out.end(), uint8_t{0});
  return ok;
}

}  // namespace Base::Aes
