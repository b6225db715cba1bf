/*
 * Writes log lines to stderr and an optional file, then passes them to the registered sinks. One
 * mutex guards the file, the minimum level and the sink list; Write holds it while printing, so
 * lines from different threads do not mix, and drops it before calling the sinks. LogCapture is
 * such a sink, tied to the life of an object.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/base/OpenFile.h"

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int32_t, Log::Sink>> sinks;
  int32_t nextId = 1;
  LogLevel minLevel = LogLevel::Info;
  std::FILE* file = nullptr;
};

// One for the process: the log file and the sinks serve every world, and other threads.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "?";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view category, std::string_view message) {
  auto& s = State();
  std::vector<std::pair<int32_t, Sink>> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level >= s.minLevel) {
      fmt::print(stderr, "[{}] {}: {}\n", LevelName(level), category, message);
      if (s.file != nullptr) {
        fmt::print(s.file, "[{}] {}: {}\n", LevelName(level), category, message);
        // Flushed per line, so the last lines are already handed to the system if the process
        // dies.
        std::fflush(s.file);
      }
    }
    // A sink that adds or removes sinks changes the shared list, not the copy being looped over;
    // the next Write sees the change.
    sinks = s.sinks;
  }
  // Outside the lock, so a sink may log.
  for (auto& [id, sink] : sinks) sink(level, category, message);
}

int32_t AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids only count up, so a removed id is not handed out again: after adding 1 and 2 and removing
  // 1, the next is 3.
  int32_t id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(int32_t id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void SetMinLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.minLevel = level;
}

std::error_code OpenFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed before the new path is tried, so a failed open does not fall back to
  // it.
  if (s.file != nullptr) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  if (path.empty()) return {};
  std::error_code error;
  s.file = Base::OpenStdioFile(path, Base::OpenFor::Append, error);
  return error;
}

}  // namespace Log

LogCapture::LogCapture() {
  _sink = Log::AddSink([this](LogLevel level, std::string_view category, std::string_view message) {
    // The views last only for the call, so the text is copied into strings.
    _lines.push_back(Line{level, std::string(category), std::string(message)});
  });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_sink);
}

int32_t LogCapture::Count(std::string_view text) const {
  int32_t n = 0;
  for (const auto& line : _lines)
    if (line.message.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace Engine
