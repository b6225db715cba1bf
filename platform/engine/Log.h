#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace Engine {

enum class LogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Process-wide log. Lines go to stderr (Info and above unless SetMinLevel says otherwise), to the
// log file when one is opened, and to every sink. Never log ids, passwords, tokens or keys.
// Main thread and other threads alike; a sink may be called from any thread that logs.
namespace Log {

using Sink = std::function<void(LogLevel, std::string_view category, std::string_view message)>;

void Write(LogLevel level, std::string_view category, std::string_view message);

template <typename... Args>
void Debug(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Debug, category, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Info, category, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Warning, category, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Error, category, fmt::format(f, std::forward<Args>(args)...));
}

// Adds a sink; the returned id removes it. Sinks see every level.
int32_t AddSink(Sink sink);
void RemoveSink(int32_t id);
void SetMinLevel(LogLevel level);  // for stderr and the file
// Opens (appends to) a log file, or says why it cannot (a pipe or a folder at the path is
// refused, never waited on); an empty path closes it.
std::error_code OpenFile(const std::string& path);

}  // namespace Log

// Records the lines logged while it lives; tests use it to check "logs once".
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string category;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<Line>& Lines() const noexcept { return _lines; }
  // Number of lines whose message contains the text.
  [[nodiscard]] int32_t Count(std::string_view text) const;
  void Clear() { _lines.clear(); }

 private:
  int32_t _sink;
  std::vector<Line> _lines;
};

}  // namespace Engine
