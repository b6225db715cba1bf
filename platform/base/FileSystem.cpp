/*
 * Carries out small-file operations over POSIX calls and builds a crash-proof replacement from
 * them. WriteAtomic reaches the disk only through the FileSystem it is given, and its order
 * matters: folder, synced temporary file, rename, folder sync. Opening and reading files is left
 * to OpenFile and ReadWholeFile, which refuse what is not a regular file. Errors are errno values
 * or FileKindErrors passed up unchanged.
 */
#include "platform/base/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/OpenFile.h"

namespace Base {
namespace {

// Has to run before any other call can change errno. In a return statement it does: the result is
// built before a local UniqueFd closes.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::error_code PosixFileSystem::ReadFile(const std::filesystem::path& path, size_t maxBytes,
                                          std::vector<uint8_t>& out) {
  return ReadWholeFile(path, maxBytes, out);
}

std::error_code PosixFileSystem::WriteFile(const std::filesystem::path& path,
                                           std::span<const uint8_t> bytes) {
  // Truncating only after the type check: O_TRUNC on the open would already touch a device.
  std::error_code error;
  UniqueFd fd = OpenFile(path, OpenFor::WriteNoFollow, error);
  if (!fd) return error;
  if (::ftruncate(fd.Get(), 0) != 0) return LastError();
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes: if 4096 of 10000 are taken, the next round offers
    // the remaining 5904 from offset 4096.
    ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    done += static_cast<size_t>(n);
  }
  // The content must reach the device before WriteAtomic renames the file, or a crash could leave
  // the new name on incomplete data.
  if (::fsync(fd.Get()) != 0) return LastError();
  return fd.Close();
}

std::error_code PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::SyncFolder(const std::filesystem::path& folder) {
  UniqueFd fd(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (fd.Get() < 0) return LastError();
  if (::fsync(fd.Get()) != 0) return LastError();
  return fd.Close();
}

std::error_code PosixFileSystem::Remove(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? std::error_code{} : LastError();
}

// Recurses up to the first folder that exists, then creates downwards. With only "a" present,
// "a/b/c" makes "a/b" and syncs "a", then makes "a/b/c" and syncs "a/b".
std::error_code PosixFileSystem::CreateFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0)
    return S_ISDIR(st.st_mode) ? std::error_code{} : std::make_error_code(std::errc::not_a_directory);
  if (errno != ENOENT) return LastError();
  const auto parent = folder.parent_path();
  if (!parent.empty() && parent != folder) {
    if (auto ec = CreateFolders(parent)) return ec;
  }
  // EEXIST is accepted because another process may have made the folder since the stat, or the
  // recursion did so for a path with a trailing slash.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return LastError();
  return SyncFolder(parent.empty() ? std::filesystem::path(".") : parent);
}

// Follows symbolic links, so a link to a regular file counts; a failed stat reads as false.
bool PosixFileSystem::IsFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileSystem& RealFileSystem() {
  static PosixFileSystem real;  // the machine's, one for the process
  return real;
}

std::string_view WriteOutcome::StepName() const noexcept {
  switch (failed) {
    case WriteStep::None:
      return "nothing";
    case WriteStep::CreateFolders:
      return "making its folder";
    case WriteStep::Write:
      return "writing";
    case WriteStep::Rename:
      return "replacing";
    case WriteStep::SyncFolder:
      return "syncing its folder";
  }
  return "writing";
}

std::filesystem::path TempPathOf(const std::filesystem::path& target) {
  // "data/a.txt" gives "data/.a.txt.tmp". Staying in the same folder keeps the rename within one
  // file system, which rename requires. A leftover from a crash is truncated by the next write.
  return target.parent_path() / ("." + target.filename().string() + ".tmp");
}

WriteOutcome WriteAtomic(FileSystem& fs, const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  const auto folder = path.parent_path();
  const auto temp = TempPathOf(path);
  if (auto ec = fs.CreateFolders(folder)) return {WriteStep::CreateFolders, ec};
  if (auto ec = fs.WriteFile(temp, bytes)) {
    (void)fs.Remove(temp);
    return {WriteStep::Write, ec};
  }
  if (auto ec = fs.Rename(temp, path)) {
    (void)fs.Remove(temp);
    return {WriteStep::Rename, ec};
  }
  // The rename has already happened, so there is no temporary file to remove here. A bare file
  // name has an empty folder, which stands for the current one.
  if (auto ec = fs.SyncFolder(folder.empty() ? std::filesystem::path(".") : folder))
    return {WriteStep::SyncFolder, ec};
  return {};
}

}  // namespace Base
