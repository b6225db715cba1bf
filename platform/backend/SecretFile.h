#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/FileSystem.h"

namespace Backend {

// One small secret (a session token, a guest id) kept in a file of the data folder, sealed with
// AES-256-GCM under a key derived from the caller's key setting. The file name is bound into the
// seal, so one secret file cannot be swapped for another. A missing, damaged or tampered file
// reads as absent.
class SecretFile {
 public:
  // `fileSystem` null: the real one.
  SecretFile(std::filesystem::path path, std::string_view keySetting, Base::FileSystem* fileSystem = nullptr);

  [[nodiscard]] std::optional<std::string> Read() const;
  [[nodiscard]] bool Write(std::string_view secret) const;
  bool Remove() const;
  [[nodiscard]] bool Exists() const;

 private:
  Base::FileSystem* _fs;
  std::filesystem::path _path;
  std::string _key;
  std::string _associated;
};

}  // namespace Backend
