#include "platform/backend/FileIo.h"

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"

namespace Backend::FileIo {

bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, Base::FileSystem& fs) {
  const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return Base::WriteAtomic(fs, path, span).Ok();
}

std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes, Base::FileSystem& fs) {
  std::vector<uint8_t> bytes;
  if (auto error = fs.ReadFile(path, maxBytes, bytes)) {
    // A missing file is the common first start; anything else is worth a line.
    if (!Base::IsMissing(error)) Engine::Log::Warning("Files", "cannot read {}", Base::Describe(path, error));
    return std::nullopt;
  }
  return std::string(bytes.begin(), bytes.end());
}

bool Remove(const std::filesystem::path& path, Base::FileSystem& fs) {
  auto ec = fs.Remove(path);
  if (ec && ec != std::errc::no_such_file_or_directory) return false;
  if (!ec) (void)fs.SyncFolder(path.parent_path().empty() ? "." : path.parent_path());
  return true;
}

}  // namespace Backend::FileIo
