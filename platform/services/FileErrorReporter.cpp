#include "platform/services/FileErrorReporter.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace Services {

FileErrorReporter::FileErrorReporter(const std::filesystem::path& dataDir,
                                     std::function<Backend::TimePoint()> clock)
    : _path(dataDir / LOG_FILE), _clock(std::move(clock)) {}

bool FileErrorReporter::Report(const std::string& message,
                               const std::map<std::string, std::string>& attributes) {
  if (_outcome != TestOutcome::Succeed) return false;
  nlohmann::json line = {{"time", Backend::FormatTime(_clock ? _clock() : Backend::SystemNow())},
                         {"message", message},
                         {"attributes", attributes}};
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ec;
  std::filesystem::create_directories(_path.parent_path(), ec);
  if (std::filesystem::exists(_path, ec) && std::filesystem::file_size(_path, ec) + text.size() > MAX_BYTES) {
    auto old = _path;
    old += ".old";
    std::filesystem::rename(_path, old, ec);
  }
  std::FILE* file = std::fopen(_path.c_str(), "ab");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return (std::fclose(file) == 0) && written;
}

}  // namespace Services
