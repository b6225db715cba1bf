/*
 * Turns plain bytes into the stored form of a file and back. Seal and Open both build their
 * associated data with Associated, so the name given on reading must equal the one given on
 * writing byte for byte. Neither hands out a partly filled buffer: a failure in the AES layer
 * gives nullopt.
 */
#include "platform/savefile/Cipher.h"

#include <algorithm>
#include <string>

#include "platform/base/Aes.h"

namespace SaveFile {
namespace {

constexpr uint8_t HEADER[HEADER_SIZE] = {'S', 'V', 'F', 1};
static_assert(NONCE_SIZE == Base::Aes::NONCE_SIZE && TAG_SIZE == Base::Aes::TAG_SIZE);

// The header and the file's name are authenticated with the content.
std::vector<uint8_t> Associated(std::string_view name) {
  // For the name "SaveV1/Game" this is 4 + 11 = 15 bytes.
  std::vector<uint8_t> out(HEADER_SIZE + name.size());
  std::copy(std::begin(HEADER), std::end(HEADER), out.begin());
  std::copy(name.begin(), name.end(), out.begin() + HEADER_SIZE);
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> Seal(const CipherKey& key, std::string_view name,
                                         std::span<const uint8_t> plain) {
  std::vector<uint8_t> out(HEADER_SIZE + Base::Aes::OVERHEAD + plain.size());
  std::copy(std::begin(HEADER), std::end(HEADER), out.begin());
  if (!Base::Aes::Seal(key.Bytes(), plain, Associated(name), std::span(out).subspan(HEADER_SIZE)))
    return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> Open(const CipherKey& key, std::string_view name,
                                         std::span<const uint8_t> sealed) {
  // We never write an empty body.
  if (sealed.size() <= HEADER_SIZE + Base::Aes::OVERHEAD) return std::nullopt;
  // Needs the size check above: this form of std::equal reads four bytes of sealed without looking
  // at its length.
  if (!std::equal(std::begin(HEADER), std::end(HEADER), sealed.begin())) return std::nullopt;
  std::vector<uint8_t> plain(sealed.size() - HEADER_SIZE - Base::Aes::OVERHEAD);
  if (!Base::Aes::Open(key.Bytes(), sealed.subspan(HEADER_SIZE), Associated(name), plain))
    return std::nullopt;
  return plain;
}

}  // namespace SaveFile
