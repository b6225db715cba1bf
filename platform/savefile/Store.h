#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/savefile/CipherKey.h"
#include "platform/savefile/FileSystem.h"
#include "platform/savefile/Value.h"

namespace SaveFile {

enum class Status : int32_t {
  Ok = 0,
  BadName,      // the file name would leave the store's folder, or is not a name we write
  Unencodable,  // a value nests too deep or the file would be larger than MAX_FILE_BYTES
  IoError,      // the file system failed; the previous file, if any, is left as it was
};

// Typed values under keys in named files inside one folder, each file enciphered with
// AES-256-GCM. A file holds several keys and is always read and written whole.
//
// Writing goes to a temporary file beside the target, which is flushed and synced, renamed over
// the target, and the folder synced; a write that fails at any step leaves the previous file as
// it was. Reading never fails loudly: a file that is missing, cut, damaged, tampered with or made
// with another key reads as absent, with one log line, and the caller goes on with defaults.
//
// File names are relative, '/'-separated paths inside the folder ("SaveV1/Game"); a name that is
// absolute, empty, has an empty, "." or ".." part (or any part starting with '.'), a backslash or
// a control character is refused with a log line, so no name from anywhere reaches outside.
//
// Main thread only. The file system, when given, must outlive the store.
class Store {
 public:
  static constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

  Store(std::filesystem::path folder, const CipherKey& key, FileSystem* fileSystem = nullptr);
  Store(const Store&) = delete;  // two stores over one folder would race their temporary files
  Store& operator=(const Store&) = delete;

  [[nodiscard]] const std::filesystem::path& Folder() const noexcept { return _folder; }

  // True when a file of that name is present (it may still fail to read). No log line.
  [[nodiscard]] bool Exists(std::string_view file) const;
  // Every entry of the file, or nullopt when it is missing (a debug line) or unreadable (a
  // warning line).
  [[nodiscard]] std::optional<Object> ReadAll(std::string_view file) const;
  // The value under key, or nullopt when the file reads as absent or has no such key.
  [[nodiscard]] std::optional<Value> Load(std::string_view file, std::string_view key) const;
  // The value under key when it is present and holds a T (see Value::Get).
  template <typename T>
  [[nodiscard]] std::optional<T> Load(std::string_view file, std::string_view key) const {
    auto value = Load(file, key);
    if (!value) return std::nullopt;
    if (const T* typed = value->Get<T>()) return *typed;
    return std::nullopt;
  }

  // Sets one key and keeps the file's other keys. A missing or damaged file is replaced by one
  // holding only this key; a file that could not be read at all (a device error) is left alone
  // and the write fails, so that its other keys are not lost.
  [[nodiscard]] Status Save(std::string_view file, std::string_view key, Value value);
  // Replaces the whole file with these entries.
  [[nodiscard]] Status WriteAll(std::string_view file, const Object& entries);
  // Removes one key; Ok also when the file or the key was not there.
  [[nodiscard]] Status DeleteKey(std::string_view file, std::string_view key);
  // Removes the file; Ok also when it was not there.
  [[nodiscard]] Status Delete(std::string_view file);

  [[nodiscard]] static bool IsValidName(std::string_view file) noexcept;

 private:
  enum class ReadState { Ok, Missing, Damaged, Unreadable };

  [[nodiscard]] std::optional<std::filesystem::path> PathOf(std::string_view file) const;
  // Logs as ReadAll says.
  [[nodiscard]] ReadState Read(std::string_view file, const std::filesystem::path& path, Object& out) const;

  std::filesystem::path _folder;
  CipherKey _key;
  std::unique_ptr<FileSystem> _ownFileSystem;
  FileSystem* _fs;
};

}  // namespace SaveFile
