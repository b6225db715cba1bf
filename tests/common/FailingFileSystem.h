#pragma once
#include <cerrno>
#include <optional>

#include "platform/base/FileSystem.h"

namespace TestCommon {

// The real file system with one step made to fail, as a full disk or a crash would.
// A failing write leaves half the bytes in the file, as a write cut short does.
class FailingFileSystem : public Base::PosixFileSystem {
 public:
  enum class Step { Read, Write, Rename, SyncFolder, CreateFolders };

  std::optional<Step> failAt;

  std::error_code ReadFile(const std::filesystem::path& path, size_t maxBytes,
                           std::vector<uint8_t>& out) override {
    if (failAt == Step::Read) return Io();
    return PosixFileSystem::ReadFile(path, maxBytes, out);
  }
  std::error_code WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) override {
    if (failAt == Step::Write) {
      (void)PosixFileSystem::WriteFile(path, bytes.first(bytes.size() / 2));
      return Io();
    }
    return PosixFileSystem::WriteFile(path, bytes);
  }
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (failAt == Step::Rename) return Io();
    return PosixFileSystem::Rename(from, to);
  }
  std::error_code SyncFolder(const std::filesystem::path& folder) override {
    if (failAt == Step::SyncFolder) return Io();
    return PosixFileSystem::SyncFolder(folder);
  }
  std::error_code CreateFolders(const std::filesystem::path& folder) override {
    if (failAt == Step::CreateFolders) return Io();
    return PosixFileSystem::CreateFolders(folder);
  }

 private:
  static std::error_code Io() { return {EIO, std::generic_category()}; }
};

}  // namespace TestCommon
