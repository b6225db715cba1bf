#include "ui/framework/Console.h"
#include "platform/engine/RuntimeService.h"

#include <algorithm>

namespace Ostrelvane::UI {
namespace {

struct State {
  std::map<std::string, Console::Command, std::less<>> commands;
  bool development = false;
};

// Each world has its own commands and mode.
State& S() {
  return Engine::RuntimeService<State>::GetOrDetached();
}

}  // namespace

void Console::AddCommand(const std::string& cmdName, DebugCommands::DebugCommand method,
                         const std::string& desc, const std::string& argDesc) {
  S().commands[cmdName] = Command{std::move(method), desc, argDesc};
}

void Console::RemoveCommand(const std::string& cmdName) {
  S().commands.erase(cmdName);
}

bool Console::HasCommand(const std::string& cmdName) {
  return S().commands.contains(cmdName);
}

void Console::SetDevelopment(bool development) noexcept {
  S().development = development;
}

bool Console::development() noexcept {
  return S().development;
}

bool Console::Execute(std::string_view line) {
  if (!S().development) return false;
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find_first_of(" \t", start), line.size());
    words.emplace_back(line.substr(start, end - start));
    at = end;
  }
  if (words.empty()) return false;
  const auto found = S().commands.find(words.front());
  if (found == S().commands.end()) return false;
  // A copy: the command may remove itself or others while it runs.
  const DebugCommands::DebugCommand method = found->second.method;
  if (method) method(words);
  return true;
}

}  // namespace Ostrelvane::UI
