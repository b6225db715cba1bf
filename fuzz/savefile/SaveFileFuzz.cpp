// Reads outside bytes as a save file. The first byte picks how they reach the reader:
// 0 as the file itself (header, nonce, cipher text, tag), 1 as the plain entries sealed with the
// store's own key, so that the entry decoder behind the cipher is reached too.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/savefile/Cipher.h"
#include "platform/savefile/Encoding.h"
#include "platform/savefile/Store.h"

namespace {

// Serves one file's bytes from memory; writes are refused.
class OneFile : public SaveFile::FileSystem {
 public:
  std::vector<uint8_t> bytes;

  std::error_code ReadFile(const std::filesystem::path&, size_t maxBytes,
                           std::vector<uint8_t>& out) override {
    if (bytes.size() > maxBytes) return std::make_error_code(std::errc::file_too_large);
    out = bytes;
    return {};
  }
  std::error_code WriteFile(const std::filesystem::path&, std::span<const uint8_t>) override { return No(); }
  std::error_code Rename(const std::filesystem::path&, const std::filesystem::path&) override { return No(); }
  std::error_code SyncFolder(const std::filesystem::path&) override { return No(); }
  std::error_code Remove(const std::filesystem::path&) override { return No(); }
  std::error_code CreateFolders(const std::filesystem::path&) override { return No(); }
  bool IsFile(const std::filesystem::path&) override { return true; }

 private:
  static std::error_code No() { return std::make_error_code(std::errc::read_only_file_system); }
};

SaveFile::CipherKey FuzzKey() {
  std::array<uint8_t, SaveFile::CipherKey::SIZE> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return SaveFile::CipherKey::FromBytes(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Log::SetMinLevel(Engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  static OneFile files;
  static SaveFile::Store store("/nonexistent", FuzzKey(), &files);
  constexpr std::string_view NAME = "SaveV1/Game";

  std::span<const uint8_t> rest(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    files.bytes.assign(rest.begin(), rest.end());
  } else {
    auto sealed = SaveFile::Seal(FuzzKey(), NAME, rest);
    if (!sealed) return 0;
    files.bytes = std::move(*sealed);
  }
  auto entries = store.ReadAll(NAME);
  if (!entries) return 0;

  // Whatever reads must write back to bytes that read as the same entries.
  auto encoded = SaveFile::EncodeEntries(*entries);
  if (!encoded) __builtin_trap();
  auto again = SaveFile::DecodeEntries(*encoded);
  if (!again) __builtin_trap();
  auto reencoded = SaveFile::EncodeEntries(*again);
  if (!reencoded || *reencoded != *encoded) __builtin_trap();
  return 0;
}
