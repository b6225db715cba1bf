/*
 * Runs typed console commands and carries the game's log to the console window. The mode and
 * window, the command list and the log capture are each a service of the current world, so the
 * static Console methods act on that world's data. A log line is queued by the sink, moved into
 * the kept list by Flush and handed to the window by the event Initialize subscribes to. A typed
 * line goes through Execute, which splits it into words for DebugCommands. While no window is
 * connected, lines meant for it are not shown.
 */
#include "ui/framework/Console.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"

namespace Ostrelvane::UI {
namespace {

struct State {
  bool development = false;
  IConsoleUI* consoleUI = nullptr;
  // Kept so that another Initialize can drop the earlier subscription.
  uint64_t logToken = 0;
};

// Each world has its own commands, window and mode.
State& S() {
  return Engine::RuntimeService<State>::GetOrDetached();
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, which a plain char can give for bytes
  // above 127, hence the unsigned parameter.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

DebugLogs::LogType TypeOf(Engine::LogLevel level) {
  switch (level) {
    case Engine::LogLevel::Error:
      return DebugLogs::LogType::Error;
    case Engine::LogLevel::Warning:
      return DebugLogs::LogType::Warning;
    default:
      return DebugLogs::LogType::Log;
  }
}

}  // namespace

DebugCommands& DebugCommands::Instance() {
  return Engine::RuntimeService<DebugCommands>::GetOrDetached();
}

void DebugCommands::AddCommand(const std::string& name, DebugCommand method, const std::string& desc,
                               const std::string& argDesc) {
  std::string word = Lower(name);
  // A word already taken keeps its handler and the new one is dropped silently, which lets
  // Initialize add "help" on each call. To replace a command, remove it first.
  if (HasCommand(word)) return;
  _commands.push_back(Command{std::move(word), desc, argDesc, std::move(method)});
}

void DebugCommands::RemoveCommand(const std::string& name) {
  const std::string word = Lower(name);
  const auto found =
      std::find_if(_commands.begin(), _commands.end(), [&](const Command& c) { return c.name == word; });
  if (found != _commands.end()) _commands.erase(found);
}

bool DebugCommands::HasCommand(const std::string& name) const {
  const std::string word = Lower(name);
  return std::any_of(_commands.begin(), _commands.end(), [&](const Command& c) { return c.name == word; });
}

bool DebugCommands::ExecuteCommand(std::vector<std::string>& args) {
  if (args.empty()) return false;
  args.front() = Lower(args.front());
  const auto found = std::find_if(_commands.begin(), _commands.end(),
                                  [&](const Command& c) { return c.name == args.front(); });
  if (found == _commands.end()) return false;
  // A copy: the command may remove itself or others while it runs.
  const DebugCommand method = found->method;
  // A command registered with an empty handler still counts as found: nothing runs and the result
  // is true.
  if (method) method(args);
  return true;
}

DebugLogs::DebugLogs()
    : _sink(Engine::Log::AddSink(
          [this](Engine::LogLevel level, std::string_view category, std::string_view message) {
            if (level == Engine::LogLevel::Debug) return;
            // The category goes in front, so category "net" with message "lost" is kept as "[net]
            // lost". The sink receives no stack trace, so an empty one is passed.
            OnLogCallback("[" + std::string(category) + "] " + std::string(message), "", TypeOf(level));
          })) {}

DebugLogs::~DebugLogs() {
  // The sink writes to this object's queue, so it is removed before the members are destroyed.
  Engine::Log::RemoveSink(_sink);
}

DebugLogs& DebugLogs::Instance() {
  return Engine::RuntimeService<DebugLogs>::GetOrDetached();
}

void DebugLogs::OnLogCallback(const std::string& condition, std::string stackTrace, LogType type) {
  // pop_back on an empty string is undefined, and the sink passes an empty trace with each line.
  if (!stackTrace.empty()) stackTrace.pop_back();
  const std::lock_guard lock(_mutex);
  // Lines gather here until someone calls Flush, so the queue has the same limit as the kept list:
  // with 1000 waiting, the next line pushes out the oldest.
  if (_pending.size() >= MAX_LOGS) _pending.erase(_pending.begin());
  _pending.push_back(Log{type, condition, std::move(stackTrace)});
}

void DebugLogs::AddLog(Log log) {
  if (_logs.size() >= MAX_LOGS) _logs.pop_front();
  _logs.push_back(std::move(log));
  // Listeners get a reference into _logs that lasts only while the line is kept, so they must copy
  // what they want to hold on to.
  onLogAdded.Raise(_logs.back());
}

void DebugLogs::ClearLogs() {
  _logs.clear();
  onLogsCleared.Raise();
}

void DebugLogs::Flush() {
  std::vector<Log> arrived;
  {
    // The lock covers only the swap. A listener that logs during delivery would otherwise lock the
    // same mutex again on this thread; its line now waits for the next Flush.
    const std::lock_guard lock(_mutex);
    arrived.swap(_pending);
  }
  for (Log& log : arrived) AddLog(std::move(log));
}

void Console::Initialize(IConsoleUI* consoleUI, std::function<void(bool)> open) {
  State& s = S();
  s.consoleUI = consoleUI;
  if (consoleUI != nullptr) consoleUI->SetOpenCallback(std::move(open));
  auto& logs = DebugLogs::Instance();
  // Dropping the earlier subscription first means that a repeated Initialize still delivers each
  // line to the window once.
  logs.onLogAdded.Unsubscribe(s.logToken);
  s.logToken = logs.onLogAdded.Subscribe([](const DebugLogs::Log& log) { OnLogAdded(log); });
  AddCommand(
      "help", [](const std::vector<std::string>& args) { PrintHelp(args); }, "print list of commands", "");
}

void Console::Release(const IConsoleUI* consoleUI) {
  // Only the connected window can disconnect itself, so an old window that goes after its
  // successor was connected does not cut the successor off.
  if (S().consoleUI == consoleUI) S().consoleUI = nullptr;
}

IConsoleUI* Console::consoleUI() noexcept {
  return S().consoleUI;
}

void Console::AddCommand(const std::string& cmdName, DebugCommands::DebugCommand method,
                         const std::string& desc, const std::string& argDesc) {
  DebugCommands::Instance().AddCommand(cmdName, std::move(method), desc, argDesc);
}

void Console::RemoveCommand(const std::string& cmdName) {
  DebugCommands::Instance().RemoveCommand(cmdName);
}

bool Console::HasCommand(const std::string& cmdName) {
  return DebugCommands::Instance().HasCommand(cmdName);
}

void Console::AddLog(LogType type, const std::string& logMessage) {
  if (auto* ui = S().consoleUI) ui->AddMessage(type, logMessage);
}

void Console::AddLog(LogType type, int32_t index, const std::string& logMessage) {
  if (auto* ui = S().consoleUI) ui->AddMessage(type, index, logMessage);
}

std::vector<std::string> Console::PrintHelp(const std::vector<std::string>& /*args*/) {
  std::vector<std::string> lines;
  for (const auto& command : DebugCommands::Instance().commands()) {
    std::string line = command.name;
    if (!command.argsDesc.empty()) line += " " + command.argsDesc;
    if (!command.desc.empty()) line += " - " + command.desc;
    lines.push_back(std::move(line));
  }
  // The lines go straight to the window, past the log capture, so the help text is not kept in
  // DebugLogs.
  if (auto* ui = S().consoleUI)
    for (const auto& line : lines) ui->AddMessage(DebugLogs::Log{DebugLogs::LogType::Log, line, ""});
  return lines;
}

void Console::OnLogAdded(const DebugLogs::Log& log) {
  if (auto* ui = S().consoleUI) ui->AddMessage(log);
}

void Console::SetDevelopment(bool development) noexcept {
  S().development = development;
}

bool Console::development() noexcept {
  return S().development;
}

std::string Console::TypedLine(std::string_view line) {
  std::string text(line);
  if (const size_t feed = text.find('\n'); feed != std::string::npos) text.erase(feed, 1);
  return text;
}

bool Console::Execute(std::string_view line) {
  if (!S().development) return false;
  const std::string text = TypedLine(line);
  if (text.empty()) return false;
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    const size_t space = text.find(' ', at);
    // "give  5" with two spaces becomes "give", "" and "5", and a trailing space adds an empty
    // last word. Without a further space the rest of the text is the last word and the loop ends.
    words.push_back(text.substr(at, space == std::string::npos ? std::string::npos : space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  return DebugCommands::Instance().ExecuteCommand(words);
}

}  // namespace Ostrelvane::UI
