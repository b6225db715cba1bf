/*
 * Seals and opens short texts to pin what Aes::Seal and Aes::Open accept and refuse. SealOf and
 * OpenOf size the output buffers from Aes::OVERHEAD, and OpenOf turns a refusal into std::nullopt,
 * so a result compares directly with the plain text or with nothing. One test varies the key, the
 * associated data and the sealed bytes; the other takes empty texts, a short key and a short
 * buffer.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "platform/base/Aes.h"

namespace {

using namespace Base;

std::vector<uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

std::vector<uint8_t> SealOf(const std::vector<uint8_t>& key, const std::vector<uint8_t>& plain,
                            const std::vector<uint8_t>& associated) {
  std::vector<uint8_t> sealed(plain.size() + Aes::OVERHEAD);
  EXPECT_TRUE(Aes::Seal(key, plain, associated, sealed));
  return sealed;
}

std::optional<std::vector<uint8_t>> OpenOf(const std::vector<uint8_t>& key,
                                           const std::vector<uint8_t>& sealed,
                                           const std::vector<uint8_t>& associated) {
  // Sizes are unsigned: without this check a text shorter than OVERHEAD would wrap the subtraction
  // below to a huge length.
  if (sealed.size() < Aes::OVERHEAD) return std::nullopt;
  std::vector<uint8_t> plain(sealed.size() - Aes::OVERHEAD);
  if (!Aes::Open(key, sealed, associated, plain)) return std::nullopt;
  return plain;
}

TEST(AesTest, OnlyTheSameKeyAndAssociatedDataOpenUntouchedBytes) {
  const std::vector<uint8_t> key(Aes::KEY_SIZE, 7);
  const auto plain = Bytes("a secret worth keeping");
  const auto associated = Bytes("file name");
  const auto sealed = SealOf(key, plain, associated);
  EXPECT_EQ(OpenOf(key, sealed, associated), plain);
  EXPECT_NE(SealOf(key, plain, associated), sealed) << "a fresh nonce every time";

  std::vector<uint8_t> otherKey = key;
  otherKey[0] ^= 1;
  EXPECT_EQ(OpenOf(otherKey, sealed, associated), std::nullopt);
  EXPECT_EQ(OpenOf(key, sealed, Bytes("another name")), std::nullopt);
  EXPECT_EQ(OpenOf(key, sealed, {}), std::nullopt);
  for (size_t at : {size_t{0}, Aes::NONCE_SIZE, sealed.size() - 1}) {
    auto tampered = sealed;
    tampered[at] ^= 0x40;
    EXPECT_EQ(OpenOf(key, tampered, associated), std::nullopt) << at;
  }
  // The text is 22 bytes, so one byte less still passes the size check in OpenOf, and Aes::Open
  // itself must refuse it.
  EXPECT_EQ(OpenOf(key, std::vector<uint8_t>(sealed.begin(), sealed.end() - 1), associated), std::nullopt);
}

TEST(AesTest, EmptyTextsSealAndBadSizesAreRefused) {
  const std::vector<uint8_t> key(Aes::KEY_SIZE, 1);
  const auto sealed = SealOf(key, {}, {});
  EXPECT_EQ(OpenOf(key, sealed, {}), std::vector<uint8_t>{});
  // With no body the associated data must still be checked.
  EXPECT_EQ(OpenOf(key, SealOf(key, {}, Bytes("a")), Bytes("b")), std::nullopt);

  // Exactly enough room for three letters, so the 16-byte key alone explains the first refusal and
  // the missing byte the second.
  std::vector<uint8_t> out(3 + Aes::OVERHEAD);
  EXPECT_FALSE(Aes::Seal(std::vector<uint8_t>(16, 1), Bytes("abc"), {}, out)) << "AES-256 keys only";
  EXPECT_FALSE(Aes::Seal(key, Bytes("abc"), {}, std::span(out).first(out.size() - 1)));
}

}  // namespace
