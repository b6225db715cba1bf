#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrelvane::UI {

namespace DebugCommands {
// A console command's handler; the first word is the command itself.
using DebugCommand = std::function<void(const std::vector<std::string>& args)>;
}  // namespace DebugCommands

// The developer console's command registry. Commands may be added and removed at any time,
// also from inside a running command; a line runs only in the development mode.
class Console {
 public:
  struct Command {
    DebugCommands::DebugCommand method;
    std::string desc;
    std::string argDesc;
  };

  // Registers (or replaces) a command.
  static void AddCommand(const std::string& cmdName, DebugCommands::DebugCommand method,
                         const std::string& desc, const std::string& argDesc);
  static void RemoveCommand(const std::string& cmdName);
  [[nodiscard]] static bool HasCommand(const std::string& cmdName);

  // Set once by the start-up: only the development mode runs commands.
  static void SetDevelopment(bool development) noexcept;
  [[nodiscard]] static bool development() noexcept;

  // Splits the line into words and runs the command the first word names. False when the
  // console is off, the line is empty or the command is unknown.
  static bool Execute(std::string_view line);
};

}  // namespace Ostrelvane::UI
