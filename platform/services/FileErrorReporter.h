#pragma once
#include <filesystem>

#include "platform/backend/DateTime.h"
#include "platform/services/ErrorReporter.h"
#include "platform/services/TestOutcome.h"

namespace Services {

// Error reports as JSON lines ({"time", "message", "attributes"}) appended to a log file in the
// data folder. The file is started again (the old one kept as ".old") once it passes MAX_BYTES,
// so reports cannot fill the disk. Texts that are not UTF-8 are stored with replacement marks.
// Something else than a file at its path (a pipe, a folder) is refused, never waited on.
class FileErrorReporter final : public ErrorReporter {
 public:
  static constexpr const char* LOG_FILE = "error-reports.log";
  static constexpr uintmax_t MAX_BYTES = uintmax_t{1024} * 1024;

  explicit FileErrorReporter(const std::filesystem::path& dataDir,
                             std::function<Backend::TimePoint()> clock = {});

  bool Report(const std::string& message, const std::map<std::string, std::string>& attributes) override;
  void SetTestOutcome(TestOutcome outcome) noexcept { _outcome = outcome; }
  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

 private:
  std::filesystem::path _path;
  std::function<Backend::TimePoint()> _clock;
  TestOutcome _outcome = TestOutcome::Succeed;
  bool _warned = false;  // a file that cannot be opened is said once, not at every report
};

}  // namespace Services
