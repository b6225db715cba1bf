#include "platform/base/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Base {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// Closes on scope exit; a close that fails after a successful fsync is still reported by callers
// that close explicitly.
class Fd {
 public:
  explicit Fd(int fd) : _fd(fd) {}
  ~Fd() {
    if (_fd >= 0) ::close(_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int Get() const { return _fd; }
  void Reset(int fd) {
    if (_fd >= 0) ::close(_fd);
    _fd = fd;
  }
  std::error_code Close() {
    int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0 ? std::error_code{} : LastError();
  }

 private:
  int _fd;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens without blocking (a pipe with no writer would block forever) and refuses anything but a
// regular file before a byte is read or written.
std::error_code OpenRegular(Fd& fd, const std::filesystem::path& path, int flags, mode_t mode = 0) {
  fd.Reset(OpenRetrying(path.c_str(), flags | O_NONBLOCK, mode));
  if (fd.Get() < 0) {
    // A pipe opened for writing with no reader.
    return errno == ENXIO ? std::make_error_code(std::errc::no_such_file_or_directory) : LastError();
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return LastError();
  if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::no_such_file_or_directory);
  const int status = ::fcntl(fd.Get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.Get(), F_SETFL, status & ~O_NONBLOCK) != 0) return LastError();
  return {};
}

}  // namespace

std::error_code PosixFileSystem::ReadFile(const std::filesystem::path& path, size_t maxBytes,
                                          std::vector<uint8_t>& out) {
  out.clear();
  Fd fd(-1);
  if (auto ec = OpenRegular(fd, path, O_RDONLY)) return ec;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return LastError();
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return std::make_error_code(std::errc::file_too_large);
  // Read to the end rather than trusting the size: the file may change under us.
  uint8_t buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > maxBytes)
      return std::make_error_code(std::errc::file_too_large);
    out.insert(out.end(), buffer, buffer + n);
  }
  return {};
}

std::error_code PosixFileSystem::WriteFile(const std::filesystem::path& path,
                                           std::span<const uint8_t> bytes) {
  // Truncating only after the type check: O_TRUNC on the open would already touch a device.
  Fd fd(-1);
  if (auto ec = OpenRegular(fd, path, O_WRONLY | O_CREAT, 0600)) return ec;
  if (::ftruncate(fd.Get(), 0) != 0) return LastError();
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd.Get()) != 0) return LastError();
  return fd.Close();
}

std::error_code PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::SyncFolder(const std::filesystem::path& folder) {
  Fd fd(OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (fd.Get() < 0) return LastError();
  if (::fsync(fd.Get()) != 0) return LastError();
  return fd.Close();
}

std::error_code PosixFileSystem::Remove(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? std::error_code{} : LastError();
}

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
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return LastError();
  return SyncFolder(parent.empty() ? std::filesystem::path(".") : parent);
}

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
  if (auto ec = fs.SyncFolder(folder.empty() ? std::filesystem::path(".") : folder))
    return {WriteStep::SyncFolder, ec};
  return {};
}

}  // namespace Base
