#include "platform/backend/SecretFile.h"

#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"

namespace Backend {
namespace {
constexpr std::string_view MAGIC = "OSTRSEC1";
constexpr size_t MAX_FILE_SIZE = 4096;
}  // namespace

SecretFile::SecretFile(std::filesystem::path path, std::string_view keySetting, Base::FileSystem* fileSystem)
    : _fs(fileSystem != nullptr ? fileSystem : &Base::RealFileSystem()),
      _path(std::move(path)),
      _key(Crypto::DeriveKey(keySetting, "backend secret file")) {
  _associated = std::string(MAGIC) + _path.filename().string();
}

std::optional<std::string> SecretFile::Read() const {
  auto bytes = FileIo::Read(_path, MAX_FILE_SIZE, *_fs);
  if (!bytes || bytes->compare(0, MAGIC.size(), MAGIC) != 0) return std::nullopt;
  return Crypto::Open(_key, std::string_view(*bytes).substr(MAGIC.size()), _associated);
}

bool SecretFile::Write(std::string_view secret) const {
  auto sealed = Crypto::Seal(_key, secret, _associated);
  if (!sealed) return false;
  return FileIo::WriteAtomic(_path, std::string(MAGIC) + *sealed, *_fs);
}

bool SecretFile::Remove() const {
  return FileIo::Remove(_path, *_fs);
}

bool SecretFile::Exists() const {
  return _fs->IsFile(_path);
}

}  // namespace Backend
