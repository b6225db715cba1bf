/*
 * Keeps typed entries in files by passing them through the encoder, the cipher and the file
 * system, and back in reverse order. Read sorts the outcome of a load into four states, and
 * WriteAll is where every write ends up. Save and DeleteKey load the whole file, change one key
 * and write it all again without a lock, so two of them must not overlap on one file.
 */
#include "platform/savefile/Store.h"

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"
#include "platform/savefile/Cipher.h"
#include "platform/savefile/Encoding.h"

namespace SaveFile {
namespace {

constexpr std::string_view LOG = "SaveFile";
constexpr size_t MAX_NAME_BYTES = 1024;
constexpr size_t MAX_PART_BYTES = 200;  // leaves room for the temporary file's prefix and suffix

}  // namespace

// _fs points either at the caller's object or at the one owned here; the other methods use _fs
// alone and need not know which.
Store::Store(std::filesystem::path folder, const CipherKey& key, FileSystem* fileSystem)
    : _folder(std::move(folder)), _key(key), _fs(fileSystem) {
  if (_fs == nullptr) {
    _ownFileSystem = std::make_unique<PosixFileSystem>();
    _fs = _ownFileSystem.get();
  }
}

// Checks the name part by part: "SaveV1/Game" gives "SaveV1", then "Game". A slash at the start,
// at the end or next to another leaves an empty part, which is how "/a", "a/" and "a//b" are
// refused.
bool Store::IsValidName(std::string_view file) noexcept {
  if (file.empty() || file.size() > MAX_NAME_BYTES) return false;
  size_t start = 0;
  for (;;) {
    size_t end = file.find('/', start);
    std::string_view part =
        file.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // A leading dot covers ".", ".." and our own temporary files.
    if (part.empty() || part.size() > MAX_PART_BYTES || part.front() == '.') return false;
    for (char c : part) {
      // Where char is signed, bytes from 0x80 up are negative and would pass for control
      // characters; the cast lets UTF-8 names through.
      auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7f || c == '\\') return false;
    }
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::optional<std::filesystem::path> Store::PathOf(std::string_view file) const {
  if (!IsValidName(file)) {
    Engine::Log::Warning(LOG, "refused save file name '{}': it is not a plain name inside the save folder",
                         file);
    return std::nullopt;
  }
  // The name must be checked first: joining a folder with an absolute path drops the folder.
  return _folder / std::filesystem::path(file);
}

bool Store::Exists(std::string_view file) const {
  // Does not go through PathOf, which would log a refused name.
  return IsValidName(file) && _fs->IsFile(_folder / std::filesystem::path(file));
}

// Changes out only when it returns Ok. The other states differ in what Save may do next: after
// Missing or Damaged it starts a new file, after Unreadable it must not write.
Store::ReadState Store::Read(std::string_view file, const std::filesystem::path& path, Object& out) const {
  std::vector<uint8_t> sealed;
  if (auto ec = _fs->ReadFile(path, MAX_FILE_BYTES, sealed)) {
    if (ec == std::errc::no_such_file_or_directory) {
      Engine::Log::Debug(LOG, "no save file '{}'", file);
      return ReadState::Missing;
    }
    if (ec.category() == Base::FileKindCategory()) {
      // Nothing of ours is there; a save puts a file in its place where it can.
      Engine::Log::Warning(LOG, "save file '{}' reads as absent: {}", file, ec.message());
      return ReadState::Missing;
    }
    if (ec == std::errc::file_too_large) {
      Engine::Log::Warning(LOG, "save file '{}' is too large to be ours; using defaults", file);
      return ReadState::Damaged;
    }
    Engine::Log::Warning(LOG, "save file '{}' could not be read ({}); using defaults", file, ec.message());
    return ReadState::Unreadable;
  }
  // The cipher binds the name relative to the folder, not the full path, so the whole folder can
  // be moved and its files still open.
  auto plain = Open(_key, file, sealed);
  std::optional<Object> entries;
  if (plain) entries = DecodeEntries(*plain);
  if (!entries) {
    // One line for every kind of bad file: the cipher cannot tell a wrong key from tampering.
    Engine::Log::Warning(LOG, "save file '{}' is damaged or was written with another key; using defaults",
                         file);
    return ReadState::Damaged;
  }
  out = std::move(*entries);
  return ReadState::Ok;
}

std::optional<Object> Store::ReadAll(std::string_view file) const {
  auto path = PathOf(file);
  if (!path) return std::nullopt;
  Object entries;
  // The reason for a failure is lost here; Save needs it and therefore calls Read itself.
  if (Read(file, *path, entries) != ReadState::Ok) return std::nullopt;
  return entries;
}

std::optional<Value> Store::Load(std::string_view file, std::string_view key) const {
  auto entries = ReadAll(file);
  if (!entries) return std::nullopt;
  auto it = entries->find(key);
  if (it == entries->end()) return std::nullopt;
  // entries is a local copy of the file, so its value can be moved out instead of copied.
  return std::move(it->second);
}

Status Store::Save(std::string_view file, std::string_view key, Value value) {
  auto path = PathOf(file);
  if (!path) return Status::BadName;
  Object entries;
  auto state = Read(file, *path, entries);
  if (state == ReadState::Unreadable) return Status::IoError;
  if (state != ReadState::Ok) entries.clear();
  // Replaces an old value under the key even when it is of another type.
  entries.insert_or_assign(std::string(key), std::move(value));
  return WriteAll(file, entries);
}

// Encodes and enciphers in memory before the disk is touched, so entries that cannot be stored
// leave the previous file alone.
Status Store::WriteAll(std::string_view file, const Object& entries) {
  auto path = PathOf(file);
  if (!path) return Status::BadName;
  auto plain = EncodeEntries(entries);
  std::optional<std::vector<uint8_t>> sealed;
  if (plain) sealed = Seal(_key, file, *plain);
  // The limit applies to the enciphered size, because Read passes the same limit for the bytes on
  // disk.
  if (!plain || !sealed || sealed->size() > MAX_FILE_BYTES) {
    Engine::Log::Error(LOG, "save file '{}' not written: its values nest too deep or are too large", file);
    return Status::Unencodable;
  }

  const auto written = Base::WriteAtomic(*_fs, *path, *sealed);
  // Tested before the general failure below, whose message says that the previous file is kept; at
  // this step it has already been replaced.
  if (written.failed == Base::WriteStep::SyncFolder) {
    // The new file is in place but may not survive a power cut; say so rather than report success.
    Engine::Log::Error(LOG, "save file '{}' written but its folder could not be synced ({})", file,
                       written.error.message());
    return Status::IoError;
  }
  if (!written.Ok()) {
    Engine::Log::Error(LOG, "save file '{}' not written ({} failed: {}); the previous file is kept", file,
                       written.StepName(), written.error.message());
    return Status::IoError;
  }
  return Status::Ok;
}

Status Store::DeleteKey(std::string_view file, std::string_view key) {
  if (!PathOf(file)) return Status::BadName;
  if (!Exists(file)) return Status::Ok;
  auto entries = ReadAll(file);
  if (!entries) return Status::Ok;
  auto it = entries->find(key);
  if (it == entries->end()) return Status::Ok;
  // Taking out the last key leaves a file with no entries, not a missing one: its body is still
  // the 4-byte count, so it opens again. Only Delete removes the file.
  entries->erase(it);
  return WriteAll(file, *entries);
}

Status Store::Delete(std::string_view file) {
  auto path = PathOf(file);
  if (!path) return Status::BadName;
  auto ec = _fs->Remove(*path);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    Engine::Log::Error(LOG, "save file '{}' could not be deleted ({})", file, ec.message());
    return Status::IoError;
  }
  // When the file was not there the folder has not changed and needs no sync.
  if (!ec) (void)_fs->SyncFolder(path->parent_path());
  return Status::Ok;
}

}  // namespace SaveFile
