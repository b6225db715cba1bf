/*
 * Shows the console window: four tabs of lines, an input field, and the key and touch gesture that
 * open and close it. Load creates it in development mode only and connects it to Console. On each
 * frame Update has the connected window flush the log queue, whose lines come back through
 * AddMessage into the Log tab, and then reads the input. Submit echoes a typed line in that tab
 * before Console runs it. Each ConsolePanel holds one tab's lines and drops the oldest when the
 * tab's character count passes its limit.
 */
#include "ui/framework/ConsoleUI.h"

#include <algorithm>
#include <string>

#include "platform/base/Utf8.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/Runtime.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

void ConsolePanel::AddLog(const std::string& lineTemplate, const std::string& text) {
  auto* container = _container.Get();
  if (container == nullptr) return;
  Engine::GameObject* go = Detail::InstantiateUI(lineTemplate, &container->GetTransform());
  auto* line = go != nullptr ? go->GetComponent<ConsoleLog>() : nullptr;
  if (line == nullptr) {
    // An object without a ConsoleLog could never be trimmed, so it is destroyed instead of staying
    // in the container.
    if (go != nullptr) Engine::Destroy(go);
    return;
  }
  if (auto* label = line->text.Get()) label->SetText(text);
  // The new text is counted before the trimming so that old lines make room for it. If the limit
  // were 100, with 90 held and 20 arriving, the oldest lines would go until the count is 100 or
  // less.
  _logCount += static_cast<int32_t>(Base::Utf8::Count(text));
  // The new line is not in _logs yet, so it is never trimmed here: one longer than the whole limit
  // empties the tab and is still shown.
  while (_logCount > MAX_CHAR_COUNT && !_logs.empty()) {
    if (auto* oldest = _logs.front().Get()) {
      const auto* label = oldest->text.Get();
      _logCount -= label != nullptr ? static_cast<int32_t>(Base::Utf8::Count(label->GetText())) : 0;
      // Detached first, so the container lets go of the line whenever the destruction itself takes
      // place.
      oldest->GetGameObject().GetTransform().SetParent(nullptr);
      Engine::Destroy(&oldest->GetGameObject());
    }
    _logs.erase(_logs.begin());
  }
  _logs.emplace_back(line);
}

bool ConsolePanel::AddLog(int32_t index, const std::string& text) {
  // The index is a place among the kept lines, so it shifts down by one for each older line
  // trimmed. False tells the caller that there was no line to replace.
  if (index < 0 || index >= static_cast<int32_t>(_logs.size())) return false;
  auto* line = _logs[static_cast<size_t>(index)].Get();
  auto* label = line != nullptr ? line->text.Get() : nullptr;
  if (label == nullptr) return false;
  // Only the difference is added: replacing 5 characters with 8 adds 3. It has to be worked out
  // before SetText, while the label still has its old text. Nothing is trimmed on this path.
  _logCount += static_cast<int32_t>(Base::Utf8::Count(text)) -
               static_cast<int32_t>(Base::Utf8::Count(label->GetText()));
  label->SetText(text);
  return true;
}

std::vector<std::string> ConsolePanel::Texts() const {
  std::vector<std::string> out;
  // Lines without a label are left out, so a place in the result can differ from the index in
  // _logs.
  for (const auto& ref : _logs)
    if (const auto* line = ref.Get(); line != nullptr && line->text.Get() != nullptr)
      out.push_back(line->text.Get()->GetText());
  return out;
}

ConsoleUI* ConsoleUI::Load() {
  if (!Console::development()) return nullptr;
  auto* console = Manager::Instance()->LoadUI<ConsoleUI>(PATH_NAME, CANVAS);
  if (console == nullptr) return nullptr;
  // Only the window part is hidden: Update has to keep running to notice the key or touch that
  // opens it.
  if (auto* window = console->_container.Get()) window->SetActive(false);
  Console::Initialize(console, nullptr);
  return console;
}

void ConsoleUI::Awake() {
  // The order follows the LogType numbers (Log 0, Stat 1, Info 2, Currency 3), because PanelOf
  // uses the number as a place in _panels. A missing container still gets its entry, which keeps
  // the later ones in place.
  for (auto* page :
       {_logContainer.Get(), _statContainer.Get(), _infoContainer.Get(), _currencyContainer.Get()})
    _panels.emplace_back(page);
  if (auto* field = _inputField.Get()) {
    field->OnEndEdit().Subscribe([this](const std::string& text) { Submit(text); });
    // The key that toggles the window is never typed into the line.
    field->OnValueChanged().Subscribe([ref = Engine::Ref<Gui::InputField>(field)](const std::string& text) {
      auto* typed = ref.Get();
      // If SetText below raises this event again, the text no longer holds the key and the second
      // pass ends here.
      if (typed == nullptr || text.find(TOGGLE_KEY[0]) == std::string::npos) return;
      std::string kept = text;
      std::erase(kept, TOGGLE_KEY[0]);
      typed->SetText(kept);
    });
  }
  if (auto* close = _close.Get()) close->OnClick().Subscribe([this] { SetVisible(!IsVisible()); });
  // The type is copied into the handler because the tab belongs to a temporary array that is gone
  // after the loop.
  for (const Tab& tab : Tabs())
    if (tab.button != nullptr) tab.button->OnClick().Subscribe([this, type = tab.type] { ShowTab(type); });
}

std::array<ConsoleUI::Tab, 4> ConsoleUI::Tabs() const {
  return {{{_logButton.Get(), _log.Get(), Console::LogType::Log},
           {_statButton.Get(), _stat.Get(), Console::LogType::Stat},
           {_infoButton.Get(), _info.Get(), Console::LogType::Info},
           {_currencyButton.Get(), _currency.Get(), Console::LogType::Currency}}};
}

void ConsoleUI::OnDestroy() {
  Console::Release(this);
}

void ConsoleUI::Update() {
  // A flush empties the queue and its lines go to the connected window, so a window that is not
  // connected leaves it alone.
  if (Console::consoleUI() == this) DebugLogs::Instance().Flush();
  // Each key press flips the window, so two presses within one frame cancel out.
  for (const auto& e : Engine::RawInput::Get().Events())
    if (e.kind == Engine::RawInputEvent::Kind::KeyDown && e.key == TOGGLE_KEY) SetVisible(!IsVisible());
  ReadTouches();
}

// Flips the window when a third finger lands while the first two are down. With 7 and 8 held and 9
// landing, touches is {7, 8, 9} and began is {9}, so the touch in place 2 is new and the window
// flips. On the next frame 9 is merely held and nothing happens.
void ConsoleUI::ReadTouches() {
  using Kind = Engine::RawInputEvent::Kind;
  // This frame's touches: those held before it, then those that began in it, in order.
  std::vector<int32_t> touches = _held;
  std::vector<int32_t> began;
  std::vector<int32_t> ended;
  for (const auto& e : Engine::RawInput::Get().Events()) {
    if (e.kind == Kind::PointerDown &&
        std::find(touches.begin(), touches.end(), e.pointerId) == touches.end()) {
      touches.push_back(e.pointerId);
      began.push_back(e.pointerId);
    } else if (e.kind == Kind::PointerUp) {
      ended.push_back(e.pointerId);
    }
  }
  // Tells whether the touch at a given place is in the list; a place past the last touch counts as
  // no.
  auto has = [](const std::vector<int32_t>& list, size_t at, const std::vector<int32_t>& touches) {
    return at < touches.size() && std::find(list.begin(), list.end(), touches[at]) != list.end();
  };
  // The flags belong to the first two places in the touch order, not to fixed ids: each goes on
  // when the touch in its place begins and off when the touch there ends.
  for (auto [finger, at] : {std::pair<bool*, size_t>{&_oneDown, 0}, std::pair<bool*, size_t>{&_twoDown, 1}}) {
    if (!*finger)
      *finger = has(began, at, touches);
    else if (has(ended, at, touches))
      *finger = false;
  }
  // The flags are already up to date, so three fingers landing in the same frame count too. A
  // fourth touch rules the gesture out.
  if (touches.size() == 3 && _oneDown && _twoDown && has(began, 2, touches)) SetVisible(!IsVisible());
  // Ended touches leave only now, because the checks above find them by their place.
  std::erase_if(touches,
                [&](int32_t id) { return std::find(ended.begin(), ended.end(), id) != ended.end(); });
  _held = std::move(touches);
}

bool ConsoleUI::IsVisible() const {
  const auto* window = _container.Get();
  // A hidden parent also makes the window count as not visible.
  return window != nullptr && window->ActiveInHierarchy();
}

void ConsoleUI::SetVisible(bool visible) {
  if (auto* window = _container.Get()) window->SetActive(visible);
  if (auto* field = _inputField.Get()) {
    // Emptied on opening and on closing, so no half-typed line is left for the next time.
    field->SetText("");
    if (visible && _autoFocusInputField) field->Activate();
  }
  // Called last, when the window already has its new state.
  if (_open) _open(visible);
}

void ConsoleUI::ShowTab(Console::LogType type) {
  // One pass shows the chosen page and hides the others; text being typed is left as it is.
  for (const Tab& tab : Tabs())
    if (tab.page != nullptr) tab.page->SetActive(tab.type == type);
  if (type == Console::LogType::Log)
    if (auto* field = _inputField.Get(); field != nullptr && _autoFocusInputField) field->Activate();
}

void ConsoleUI::Submit(const std::string& typed) {
  // An edit that ends while the window is hidden runs nothing.
  if (!IsVisible()) return;
  const std::string line = Console::TypedLine(typed);
  if (line.empty()) return;
  // Echoed before the command runs, so whatever it writes to this tab comes below the echo.
  if (auto* panel = PanelOf(Console::LogType::Log)) panel->AddLog(_commandTemplate, "$ " + line);
  Console::Execute(line);
  if (auto* field = _inputField.Get()) {
    field->SetText("");
    if (_autoFocusInputField) field->Activate();
  }
}

ConsolePanel* ConsoleUI::PanelOf(Console::LogType type) {
  // A negative value turns into a huge one in the cast, so a single comparison covers both ends.
  // Until Awake has filled _panels the result is null.
  const auto at = static_cast<size_t>(type);
  return at < _panels.size() ? &_panels[at] : nullptr;
}

const ConsolePanel* ConsoleUI::Panel(Console::LogType type) const {
  const auto at = static_cast<size_t>(type);
  return at < _panels.size() ? &_panels[at] : nullptr;
}

void ConsoleUI::AddMessage(Console::LogType type, const std::string& message) {
  const std::string* lineTemplate = type == Console::LogType::Stat       ? &_statTemplate
                                    : type == Console::LogType::Info     ? &_infoTemplate
                                    : type == Console::LogType::Currency ? &_currencyTemplate
                                                                         : nullptr;
  if (lineTemplate == nullptr) return;  // the Log tab takes the game's log lines only
  if (auto* panel = PanelOf(type)) panel->AddLog(*lineTemplate, message);
}

void ConsoleUI::AddMessage(Console::LogType type, int32_t index, const std::string& message) {
  ConsolePanel* panel = type == Console::LogType::Log ? nullptr : PanelOf(type);
  // When there is no line at the index, Info and Currency add the text as a new line, while Stat
  // drops it.
  if (panel == nullptr || panel->AddLog(index, message) || type == Console::LogType::Stat) return;
  AddMessage(type, message);
}

void ConsoleUI::AddMessage(const DebugLogs::Log& log) {
  using Type = DebugLogs::LogType;
  // Skipped warnings are not held back for later: setting _showWarning afterwards affects only new
  // lines.
  if (log.type == Type::Warning && !_showWarning) return;
  ConsolePanel* panel = _logContainer ? PanelOf(Console::LogType::Log) : nullptr;
  if (panel == nullptr) return;
  const std::string& lineTemplate = log.type == Type::Error       ? _errorTemplate
                                    : log.type == Type::Assert    ? _assertTemplate
                                    : log.type == Type::Warning   ? _warningTemplate
                                    : log.type == Type::Exception ? _exceptionTemplate
                                                                  : _logTemplate;
  panel->AddLog(lineTemplate, log.message);
  // The trace is a line of its own, so an exception takes two lines, which are counted and trimmed
  // separately.
  if (log.type == Type::Exception) panel->AddLog(_stackTraceTemplate, log.stackTrace);
}

}  // namespace Ostrelvane::UI
