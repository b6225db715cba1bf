#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace SaveFile {

// The few file operations a store needs, behind an interface so that tests can make any step
// fail (a full disk, a crash before the rename) and see what the store leaves behind. Every
// operation reports failure through its error code and never throws.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole file; no_such_file_or_directory when it is not there, file_too_large past maxBytes.
  virtual std::error_code ReadFile(const std::filesystem::path& path, size_t maxBytes,
                                   std::vector<uint8_t>& out) = 0;
  // Creates or truncates the file, writes all bytes, flushes them to the device and closes it.
  virtual std::error_code WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) = 0;
  // Atomically replaces `to` with `from`.
  virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Flushes the folder's entries (a rename or a new file in it) to the device.
  virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
  // Removes a file; no_such_file_or_directory when it was not there.
  virtual std::error_code Remove(const std::filesystem::path& path) = 0;
  // Makes the folder and its missing parents, each new one synced into its parent.
  virtual std::error_code CreateFolders(const std::filesystem::path& folder) = 0;
  [[nodiscard]] virtual bool IsFile(const std::filesystem::path& path) = 0;
};

// The real file system, over POSIX calls (so that every write can be fsynced).
class PosixFileSystem : public FileSystem {
 public:
  std::error_code ReadFile(const std::filesystem::path& path, size_t maxBytes,
                           std::vector<uint8_t>& out) override;
  std::error_code WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) override;
  std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code SyncFolder(const std::filesystem::path& folder) override;
  std::error_code Remove(const std::filesystem::path& path) override;
  std::error_code CreateFolders(const std::filesystem::path& folder) override;
  [[nodiscard]] bool IsFile(const std::filesystem::path& path) override;
};

}  // namespace SaveFile
