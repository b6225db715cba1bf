/*
 * Appends each report as one JSON line to a local file, first moving a full file aside. Report
 * opens the file anew on each call, so nothing stays open in between. It returns true only when
 * the whole line was written and closing gave no error.
 */
#include "platform/services/FileErrorReporter.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"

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
  // JSON escapes line breaks inside texts, so a message of several lines still takes one line of
  // the file.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ec;
  std::filesystem::create_directories(_path.parent_path(), ec);
  // The kind check comes before the size check, so that a pipe or a folder is never renamed away.
  Base::UniqueFd file = Base::OpenFile(_path, Base::OpenFor::Append, ec);
  struct stat st {};
  // Counts the new line too: with 1,048,000 bytes in the file, a line of 600 would pass 1,048,576,
  // so the file is moved first.
  if (file && ::fstat(file.Get(), &st) == 0 && static_cast<uintmax_t>(st.st_size) + text.size() > MAX_BYTES) {
    (void)file.Close();
    auto old = _path;
    old += ".old";
    // Replaces an earlier ".old" file, so at most one is kept.
    std::filesystem::rename(_path, old, ec);
    file = Base::OpenFile(_path, Base::OpenFor::Append, ec);
  }
  if (!file) {
    if (!_warned)
      Engine::Log::Warning("Services", "error reports are not kept: {}", Base::Describe(_path, ec));
    _warned = true;
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop goes on from done; a call interrupted by a
    // signal is simply made again.
    const ssize_t n = ::write(file.Get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return !file.Close();
}

}  // namespace Services
