#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/framework/Console.h"

namespace Ostrelvane::UI {

// One line of a console tab.
class ConsoleLog : public Engine::Component {
 public:
  Engine::Ref<Gui::Text> text;
};

// The lines of one tab, oldest first, within a budget of characters: the oldest lines go first
// when a new one passes it (a single longer line stays alone).
class ConsolePanel {
 public:
  static constexpr int32_t MAX_CHAR_COUNT = 15000;

  explicit ConsolePanel(Engine::GameObject* container) : _container(container) {}
  void AddLog(const std::string& lineTemplate, const std::string& text);
  // Replaces the text of line index; false when there is no such line.
  bool AddLog(int32_t index, const std::string& text);
  [[nodiscard]] int32_t logCount() const noexcept { return _logCount; }
  [[nodiscard]] std::vector<std::string> Texts() const;

 private:
  int32_t _logCount = 0;
  std::vector<Engine::Ref<ConsoleLog>> _logs;
  Engine::Ref<Engine::GameObject> _container;
};

// The developer console's window: a command line over four tabs of lines (the log, stats, info,
// currencies). The back-quote key, or two fingers held and a third tap, shows and hides it.
class ConsoleUI : public Engine::Component, public IConsoleUI {
 public:
  static constexpr const char* PATH_NAME = "ConsoleUI";
  static constexpr int32_t CANVAS = 7;
  static constexpr const char* TOGGLE_KEY = "`";

  // The window of a development run, loaded hidden onto its canvas and connected to the console;
  // null in any other run or when it cannot be made.
  static ConsoleUI* Load();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void AddMessage(Console::LogType type, const std::string& message) override;
  void AddMessage(Console::LogType type, int32_t index, const std::string& message) override;
  void AddMessage(const DebugLogs::Log& log) override;
  void SetOpenCallback(std::function<void(bool)> open) override { _open = std::move(open); }
  void SetVisible(bool visible);
  [[nodiscard]] bool IsVisible() const;
  // A line as typed and sent: echoed to the Log tab, then run.
  void Submit(const std::string& typed);
  void ShowTab(Console::LogType type);
  [[nodiscard]] const ConsolePanel* Panel(Console::LogType type) const;

  Engine::Ref<Engine::GameObject> _container;
  Engine::Ref<Engine::GameObject> _logContainer;
  Engine::Ref<Engine::GameObject> _statContainer;
  Engine::Ref<Engine::GameObject> _infoContainer;
  Engine::Ref<Engine::GameObject> _currencyContainer;
  Engine::Ref<Gui::InputField> _inputField;
  bool _autoFocusInputField = true;
  Engine::Ref<Gui::Button> _close;
  // Line templates, by template key.
  std::string _commandTemplate;
  std::string _logTemplate;
  std::string _warningTemplate;
  std::string _errorTemplate;
  std::string _assertTemplate;
  std::string _exceptionTemplate;
  std::string _stackTraceTemplate;
  std::string _statTemplate;
  std::string _infoTemplate;
  std::string _currencyTemplate;
  Engine::Ref<Gui::Button> _logButton;
  Engine::Ref<Gui::Button> _statButton;
  Engine::Ref<Gui::Button> _infoButton;
  Engine::Ref<Gui::Button> _currencyButton;
  Engine::Ref<Engine::GameObject> _log;
  Engine::Ref<Engine::GameObject> _stat;
  Engine::Ref<Engine::GameObject> _info;
  Engine::Ref<Engine::GameObject> _currency;
  bool _showWarning = false;

 private:
  struct Tab {
    Gui::Button* button;
    Engine::GameObject* page;
    Console::LogType type;
  };
  [[nodiscard]] std::array<Tab, 4> Tabs() const;
  void ReadTouches();
  [[nodiscard]] ConsolePanel* PanelOf(Console::LogType type);

  bool _oneDown = false;
  bool _twoDown = false;
  std::vector<int32_t> _held;  // pointers down, in the order they touched
  std::vector<ConsolePanel> _panels;
  std::function<void(bool)> _open;
};

}  // namespace Ostrelvane::UI
