/*
 * Opens files without blocking and lets only regular ones through, then builds stdio streams and
 * bounded whole-file reads on that. OpenFile opens first and inspects the descriptor afterwards,
 * so the file it checks is the one the caller gets. When an open fails, WhyNotOpened looks at the
 * path again to turn a bare errno into a FileKindError where it can. UniqueFd carries the
 * descriptor through these steps and closes it on each early return.
 */
#include "platform/base/OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Base {
namespace {

class FileKindCategoryImpl final : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return "file kind"; }
  [[nodiscard]] std::string message(int value) const override {
    switch (static_cast<FileKindError>(value)) {
      case FileKindError::Folder:
        return "it is a folder, not a file";
      case FileKindError::Pipe:
        return "it is a named pipe, not a file";
      case FileKindError::Device:
        return "it is a device, not a file";
      case FileKindError::Socket:
        return "it is a socket, not a file";
      case FileKindError::DanglingLink:
        return "it is a symbolic link to nothing";
      case FileKindError::Link:
        return "it is a symbolic link, which is not followed here";
    }
    return "it is not a regular file";
  }
};

std::error_code LastError() {
  return {errno, std::generic_category()};
}

// An empty result means none of the listed kinds matched, as for a regular file; WhyNotOpened
// relies on that to go on looking.
std::error_code KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return FileKindError::Folder;
  if (S_ISFIFO(mode)) return FileKindError::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKindError::Device;
  if (S_ISSOCK(mode)) return FileKindError::Socket;
  if (S_ISLNK(mode)) return FileKindError::Link;
  return {};
}

// Why an open failed: what stands at the path when that explains it (a pipe with no reader
// answers ENXIO, a folder EISDIR, a dangling link ENOENT), else the system's error.
std::error_code WhyNotOpened(const std::filesystem::path& path, std::error_code fallback) {
  // stat follows links and so sees the target. If it finds nothing while lstat finds a link, the
  // link dangles.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (auto kind = KindOf(st.st_mode)) return kind;
  } else if (errno == ENOENT && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    return FileKindError::DanglingLink;
  }
  // O_NOFOLLOW answers ELOOP for a link, even one to a good file, which the stat above found
  // nothing wrong with. A loop of links ends here too.
  if (fallback == std::errc::too_many_symbolic_link_levels && ::lstat(path.c_str(), &st) == 0 &&
      S_ISLNK(st.st_mode))
    return FileKindError::Link;
  return fallback;
}

// O_NONBLOCK makes the open of a pipe return at once: for reading it succeeds and OpenFile's type
// check turns it away, for writing without a reader it fails with ENXIO. O_NOCTTY keeps a terminal
// from becoming the controlling one.
int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int AccessFlags(OpenFor how) {
  switch (how) {
    case OpenFor::Read:
      return O_RDONLY;
    case OpenFor::Append:
      return O_WRONLY | O_APPEND;
    case OpenFor::ReadWrite:
      return O_RDWR;
    case OpenFor::ReadAppend:
      return O_RDWR | O_APPEND;
    case OpenFor::Rewrite:
      return O_WRONLY;
    case OpenFor::WriteNoFollow:
      // O_CREAT can be given directly here because O_NOFOLLOW fails on a link at the path, so no
      // file is made through it. The other modes leave creation to OpenFile.
      return O_WRONLY | O_NOFOLLOW | O_CREAT;
  }
  return O_RDONLY;
}

}  // namespace

const std::error_category& FileKindCategory() noexcept {
  // One object for the process, since error categories are compared by address.
  static const FileKindCategoryImpl category;
  return category;
}

std::error_code make_error_code(FileKindError e) noexcept {  // NOLINT(readability-identifier-naming)
  return {static_cast<int>(e), FileKindCategory()};
}

UniqueFd::~UniqueFd() {
  if (_fd >= 0) ::close(_fd);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before the new one is taken over; the self-assignment check
    // keeps it from closing the one it should keep.
    if (_fd >= 0) ::close(_fd);
    _fd = other.Release();
  }
  return *this;
}

int UniqueFd::Release() noexcept {
  const int fd = _fd;
  _fd = -1;
  return fd;
}

std::error_code UniqueFd::Close() noexcept {
  // Ownership is given up before closing, so the destructor cannot close the same number again
  // after the system has reused it for another file. A second Close returns success.
  const int fd = Release();
  if (fd < 0) return {};
  return ::close(fd) == 0 ? std::error_code{} : LastError();
}

UniqueFd OpenFile(const std::filesystem::path& path, OpenFor how, std::error_code& error) {
  error.clear();
  const int flags = AccessFlags(how);
  // WriteNoFollow is left out because its own flags already create the file.
  const bool creates = how != OpenFor::Read && how != OpenFor::WriteNoFollow;
  UniqueFd fd(OpenRetrying(path.c_str(), flags, 0600));
  // A missing file is made only where nothing stands: O_EXCL refuses a dangling link rather
  // than making the file it points at. A file made meanwhile by someone else is opened.
  for (int tries = 0; creates && !fd && errno == ENOENT && tries < 2; ++tries) {
    fd = UniqueFd(OpenRetrying(path.c_str(), flags | O_CREAT | O_EXCL, 0600));
    // EEXIST means that another process made the file or that a dangling link stands there. The
    // plain open succeeds in the first case and gives ENOENT in the second; after two rounds the
    // link is reported as DanglingLink.
    if (!fd && errno == EEXIST) fd = UniqueFd(OpenRetrying(path.c_str(), flags, 0600));
  }
  if (!fd) {
    // LastError is evaluated as an argument, before the stat calls inside WhyNotOpened overwrite
    // errno.
    error = WhyNotOpened(path, LastError());
    return {};
  }
  struct stat st {};
  // Asks the descriptor, not the path, which could name something else by now.
  if (::fstat(fd.Get(), &st) != 0) {
    error = LastError();
    return {};
  }
  if (!S_ISREG(st.st_mode)) {
    error = KindOf(st.st_mode);
    return {};
  }
  // Truncated only now: O_TRUNC on the open would already have touched a device.
  if (how == OpenFor::Rewrite && ::ftruncate(fd.Get(), 0) != 0) {
    error = LastError();
    return {};
  }
  // O_NONBLOCK was needed only for the open. The current flags are read first so that clearing it
  // keeps O_APPEND.
  const int status = ::fcntl(fd.Get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.Get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
    error = LastError();
    return {};
  }
  return fd;
}

std::FILE* OpenStdioFile(const std::filesystem::path& path, OpenFor how, std::error_code& error) {
  UniqueFd fd = OpenFile(path, how, error);
  if (!fd) return nullptr;
  // The mode has to agree with the access the descriptor was opened with, or fdopen may refuse it.
  const char* mode = "r";
  switch (how) {
    case OpenFor::Read:
      break;
    case OpenFor::Append:
      mode = "a";
      break;
    case OpenFor::ReadWrite:
      mode = "r+";
      break;
    case OpenFor::ReadAppend:
      mode = "a+";
      break;
    case OpenFor::Rewrite:
    case OpenFor::WriteNoFollow:
      mode = "w";  // fdopen never truncates
      break;
  }
  // Until fdopen succeeds the UniqueFd still owns the descriptor and closes it on the error
  // return.
  std::FILE* file = ::fdopen(fd.Get(), mode);
  if (file == nullptr) {
    error = LastError();
    return nullptr;
  }
  (void)fd.Release();  // the stream owns it now
  return file;
}

namespace {

// Shared by the vector and string overloads, which both offer clear, resize and data. After a
// failed read `out` may hold partial bytes, so the error code decides whether it counts.
template <typename Bytes>
std::error_code ReadInto(const std::filesystem::path& path, size_t maxBytes, Bytes& out) {
  out.clear();
  std::error_code error;
  UniqueFd fd = OpenFile(path, OpenFor::Read, error);
  if (!fd) return error;
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return LastError();
  // Refuses a file already known to be too large before allocating for it.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return std::make_error_code(std::errc::file_too_large);
  out.resize(static_cast<size_t>(st.st_size));
  // Read to the end rather than trusting the size: the file may change under us.
  size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      if (out.size() >= maxBytes) {
        // Full at the limit: one more byte would be too many.
        char probe;
        ssize_t n;
        do n = ::read(fd.Get(), &probe, 1);
        while (n < 0 && errno == EINTR);
        if (n < 0) return LastError();
        if (n > 0) return std::make_error_code(std::errc::file_too_large);
        return {};
      }
      // Growing guarantees room for the next read, so a result of 0 means the end of the file.
      // With a limit of 1000, a 100-byte file fills its buffer, grows it to min(1000, 16384) =
      // 1000, reads 0 and is cut back to 100. A file that reports size 0 starts at up to 16384.
      out.resize(std::min(maxBytes, std::max<size_t>(out.size() * 2, 16384)));
    }
    ssize_t n = ::read(fd.Get(), out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return {};
}

}  // namespace

std::error_code ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& out) {
  return ReadInto(path, maxBytes, out);
}

std::error_code ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string& out) {
  return ReadInto(path, maxBytes, out);
}

std::error_code CheckFileOrNothing(const std::filesystem::path& path) {
  struct stat st {};
  // lstat comes first because stat gives ENOENT both for an empty place and for a dangling link;
  // only the first is acceptable.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::error_code{} : LastError();
  if (::stat(path.c_str(), &st) != 0) return WhyNotOpened(path, LastError());
  return S_ISREG(st.st_mode) ? std::error_code{} : KindOf(st.st_mode);
}

bool IsMissing(std::error_code error) noexcept {
  // A dangling link does not count as missing: its FileKindError belongs to another category and
  // does not match.
  return error == std::errc::no_such_file_or_directory;
}

std::string Describe(const std::filesystem::path& path, std::error_code error) {
  return path.string() + ": " + error.message();
}

}  // namespace Base
