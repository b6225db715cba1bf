#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

namespace Base {

// The few file operations that small data files need, behind an interface so that tests can make
// any step fail (a full disk, a crash before the rename) and see what is left behind. Every
// operation reports failure through its error code and never throws.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole file; no_such_file_or_directory when it is not there, a Base::FileKindError when
  // something else than a regular file is (a pipe or a device must never block the caller),
  // file_too_large past maxBytes.
  virtual std::error_code ReadFile(const std::filesystem::path& path, size_t maxBytes,
                                   std::vector<uint8_t>& out) = 0;
  // Creates or truncates the file, writes all bytes, flushes them to the device and closes it. A
  // symbolic link at the path is refused, not followed (the path is a temporary file's).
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

// The process's one real file system, for callers that were given none.
[[nodiscard]] FileSystem& RealFileSystem();

// The step of an atomic write that failed.
enum class WriteStep : uint8_t {
  None,
  CreateFolders,
  Write,
  Rename,
  SyncFolder,
};

struct WriteOutcome {
  WriteStep failed = WriteStep::None;
  std::error_code error;
  [[nodiscard]] bool Ok() const noexcept { return failed == WriteStep::None; }
  [[nodiscard]] std::string_view StepName() const noexcept;
};

// The temporary file an atomic write of `target` goes through: hidden, beside it.
[[nodiscard]] std::filesystem::path TempPathOf(const std::filesystem::path& target);

// Replaces the file so that a crash leaves either the old or the new content, never a mix: its
// folder is made, a temporary file is written and synced, renamed over the old one, and the folder
// is synced. A failed step leaves the old file and no temporary one; a failed folder sync means the
// new file is in place but may not survive a power cut.
[[nodiscard]] WriteOutcome WriteAtomic(FileSystem& fs, const std::filesystem::path& path,
                                       std::span<const uint8_t> bytes);

}  // namespace Base
