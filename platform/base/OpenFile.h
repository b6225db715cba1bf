#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The one way the game and its tools open a file. An open never blocks (a named pipe with no
// writer, or no reader, would stall the caller for good) and refuses anything but a regular file
// before a byte moves, with an error that says what is at the path instead.
namespace Base {

// What stands at a path in place of a regular file.
enum class FileKindError : int32_t {
  Folder = 1,
  Pipe,
  Device,
  Socket,
  DanglingLink,  // a symbolic link to nothing
  Link,          // a symbolic link where none may be followed
};
[[nodiscard]] const std::error_category& FileKindCategory() noexcept;
// Named as the standard library looks it up, so a FileKindError converts to an error_code.
// NOLINTNEXTLINE(readability-identifier-naming)
[[nodiscard]] std::error_code make_error_code(FileKindError e) noexcept;

// Far above any text file (a JSON asset, a script) the game or its tools read.
inline constexpr size_t MAX_TEXT_FILE_BYTES = size_t{64} << 20;

enum class OpenFor : uint8_t {
  Read,        // an existing file
  Append,      // made (0600) when missing; writes go to its end
  ReadWrite,   // made (0600) when missing; its bytes are kept
  ReadAppend,  // as ReadWrite, with writes at its end
  Rewrite,     // made (0600) when missing, else emptied once it is known to be a file
  // Made (0600) when missing, its bytes kept for the caller to truncate; a symbolic link at the
  // path is refused, not followed, so a planted one cannot aim the write elsewhere.
  WriteNoFollow,
};

// A file descriptor closed with its owner.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) noexcept : _fd(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : _fd(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  [[nodiscard]] int Get() const noexcept { return _fd; }
  [[nodiscard]] explicit operator bool() const noexcept { return _fd >= 0; }
  int Release() noexcept;
  // Closes it now and reports a failed close (a write the device refused shows up here).
  std::error_code Close() noexcept;

 private:
  int _fd = -1;
};

// Opens the regular file at the path (following symbolic links to one, except WriteNoFollow);
// an empty descriptor and the reason otherwise: a FileKindError for what is not a file, else
// the system's error. The descriptor is blocking and closed on exec.
[[nodiscard]] UniqueFd OpenFile(const std::filesystem::path& path, OpenFor how, std::error_code& error);
// The same as a stdio stream (read, append or write by `how`); null and the reason on failure.
[[nodiscard]] std::FILE* OpenStdioFile(const std::filesystem::path& path, OpenFor how,
                                       std::error_code& error);
// The whole regular file; file_too_large past maxBytes.
[[nodiscard]] std::error_code ReadWholeFile(const std::filesystem::path& path, size_t maxBytes,
                                            std::vector<uint8_t>& out);
[[nodiscard]] std::error_code ReadWholeFile(const std::filesystem::path& path, size_t maxBytes,
                                            std::string& out);
// Nothing or a regular file at the path: for files another library opens by name (SQLite's).
[[nodiscard]] std::error_code CheckFileOrNothing(const std::filesystem::path& path);
// Whether the error says nothing is at the path.
[[nodiscard]] bool IsMissing(std::error_code error) noexcept;
// "PATH: it is a named pipe, not a file", for messages.
[[nodiscard]] std::string Describe(const std::filesystem::path& path, std::error_code error);

}  // namespace Base

template <>
struct std::is_error_code_enum<Base::FileKindError> : std::true_type {};
