#include "platform/savefile/Cipher.h"

#include <algorithm>
#include <string>

#include "platform/base/Aes.h"

namespace SaveFile {
namespace {

constexpr uint8_t kHeader[kHeaderSize] = {'S', 'V', 'F', 1};
static_assert(kNonceSize == Base::Aes::NONCE_SIZE && kTagSize == Base::Aes::TAG_SIZE);

// The header and the file's name are authenticated with the content.
std::vector<uint8_t> Associated(std::string_view name) {
  std::vector<uint8_t> out(kHeaderSize + name.size());
  std::copy(std::begin(kHeader), std::end(kHeader), out.begin());
  std::copy(name.begin(), name.end(), out.begin() + kHeaderSize);
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> Seal(const CipherKey& key, std::string_view name,
                                         std::span<const uint8_t> plain) {
  std::vector<uint8_t> out(kHeaderSize + Base::Aes::OVERHEAD + plain.size());
  std::copy(std::begin(kHeader), std::end(kHeader), out.begin());
  if (!Base::Aes::Seal(key.Bytes(), plain, Associated(name), std::span(out).subspan(kHeaderSize)))
    return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> Open(const CipherKey& key, std::string_view name,
                                         std::span<const uint8_t> sealed) {
  // We never write an empty body.
  if (sealed.size() <= kHeaderSize + Base::Aes::OVERHEAD) return std::nullopt;
  if (!std::equal(std::begin(kHeader), std::end(kHeader), sealed.begin())) return std::nullopt;
  std::vector<uint8_t> plain(sealed.size() - kHeaderSize - Base::Aes::OVERHEAD);
  if (!Base::Aes::Open(key.Bytes(), sealed.subspan(kHeaderSize), Associated(name), plain))
    return std::nullopt;
  return plain;
}

}  // namespace SaveFile
