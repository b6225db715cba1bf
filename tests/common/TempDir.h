#pragma once
#include <filesystem>
#include <string>

namespace TestCommon {

// A fresh folder under the system temporary folder, removed on destruction unless the
// environment variable OSTR_KEEP_TEMP is set (to look at what a failing test left behind).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;  // one owner removes the folder
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }
  [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

// The authored assets folder (OSTR_ASSETS, else the source tree's assets/).
std::filesystem::path AssetsDir();
// The packed table database of this build (OSTR_PACK, else the build's packed/tables.pack).
std::filesystem::path PackPath();

}  // namespace TestCommon
