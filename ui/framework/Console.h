#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace Ostrelvane::UI {

// The console's commands in the current world, in registration order. A word is kept in lower
// case and its first registration holds until the word is removed.
class DebugCommands {
 public:
  // A command's handler; element 0 is the command word (lower case), the rest the arguments as typed.
  using DebugCommand = std::function<void(const std::vector<std::string>& args)>;
  struct Command {
    std::string name;
    std::string desc;
    std::string argsDesc;
    DebugCommand method;
  };

  static DebugCommands& Instance();

  void AddCommand(const std::string& name, DebugCommand method, const std::string& desc,
                  const std::string& argDesc);
  void RemoveCommand(const std::string& name);
  [[nodiscard]] bool HasCommand(const std::string& name) const;
  // Lower-cases args[0] and runs the first command of that word; false when none matches.
  bool ExecuteCommand(std::vector<std::string>& args);
  [[nodiscard]] const std::vector<Command>& commands() const noexcept { return _commands; }

 private:
  std::vector<Command> _commands;
};

// The game's log lines as the console's Log tab shows them. Lines may be logged on any thread;
// they are delivered on the main thread by Flush, and only the latest MAX_LOGS are kept.
class DebugLogs {
 public:
  static constexpr size_t MAX_LOGS = 1000;
  enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
  struct Log {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
  };

  DebugLogs();
  ~DebugLogs();
  DebugLogs(const DebugLogs&) = delete;  // its log sink points at it
  DebugLogs& operator=(const DebugLogs&) = delete;
  // The current world's capture, listening to the log from its first use.
  static DebugLogs& Instance();

  // Any thread: queues the line (a stack trace loses its trailing line break).
  void OnLogCallback(const std::string& condition, std::string stackTrace, LogType type);
  void AddLog(Log log);
  void ClearLogs();
  // Delivers the queued lines through AddLog.
  void Flush();
  [[nodiscard]] const std::deque<Log>& logs() const noexcept { return _logs; }

  Engine::Event<const Log&> onLogAdded;
  Engine::Event<> onLogsCleared;

 private:
  std::mutex _mutex;
  std::vector<Log> _pending;
  std::deque<Log> _logs;
  int32_t _sink = 0;
};

class IConsoleUI;

// What the rest of the game calls: the commands, the tabs' lines and the window.
class Console {
 public:
  // The tab a line goes to.
  enum class LogType : int32_t { Log = 0, Stat = 1, Info = 2, Currency = 3 };

  // Connects the window to the log capture and adds "help"; a window that goes calls Release.
  static void Initialize(IConsoleUI* consoleUI, std::function<void(bool)> open);
  static void Release(const IConsoleUI* consoleUI);
  [[nodiscard]] static IConsoleUI* consoleUI() noexcept;

  static void AddCommand(const std::string& cmdName, DebugCommands::DebugCommand method,
                         const std::string& desc, const std::string& argDesc);
  static void RemoveCommand(const std::string& cmdName);
  [[nodiscard]] static bool HasCommand(const std::string& cmdName);

  static void AddLog(LogType type, const std::string& logMessage);
  static void AddLog(LogType type, int32_t index, const std::string& logMessage);
  // One line per command ("name args - desc"), also written to the window's Log tab.
  static std::vector<std::string> PrintHelp(const std::vector<std::string>& args);

  // Set once by the start-up: only the development mode runs commands.
  static void SetDevelopment(bool development) noexcept;
  [[nodiscard]] static bool development() noexcept;

  // The typed line without its first line feed.
  [[nodiscard]] static std::string TypedLine(std::string_view line);
  // Splits the line at every space (two spaces give an empty argument) and runs the command its
  // first word names. False when the console is off, the line is empty or no command matches.
  static bool Execute(std::string_view line);

 private:
  static void OnLogAdded(const DebugLogs::Log& log);
};

// The console window as the facade sees it.
class IConsoleUI {
 public:
  virtual ~IConsoleUI() = default;
  virtual void AddMessage(Console::LogType type, const std::string& message) = 0;
  virtual void AddMessage(Console::LogType type, int32_t index, const std::string& message) = 0;
  virtual void AddMessage(const DebugLogs::Log& log) = 0;
  virtual void SetOpenCallback(std::function<void(bool)> open) = 0;
};

}  // namespace Ostrelvane::UI
