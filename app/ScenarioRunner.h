#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/RawInput.h"

namespace Ostrelvane::App {

// Plays a scenario script against the running game, one call before each frame: a JSON list of
// steps, {"wait": seconds}, {"until": condition, "timeout": seconds}, {"tap": path},
// {"key": name, "hold": seconds}, {"expect": condition}, {"dump": file}, {"screenshot": file},
// {"answer": path}, {"drag": path, "by": [x, y], "hold": seconds, "pointer": id, "shot": file}. A condition
// is {"scene": name}, {"visible": path}, {"hidden": path} (not shown, or not there at all),
// {"text": path, "equals": text}, or {"number": path, ...} for a widget showing a whole number:
// "equals" a number or "from" and "to" bounds (inclusive), counted from the value kept under
// "after" when one is named. {"remember": path, "as": name} keeps the number a widget shows now,
// so an amount that depends on a battle's drops is checked by what a step adds to it. Waits, holds and
// timeouts count frames at 60 a second, so a paused game cannot hang a script. A key without a hold is down
// for one frame. A drag presses the widget's centre (it need not be a button: the battle's stick is not),
// moves by the pixels given (x right, y up), stays there for its hold and lifts; "pointer" is the finger (0
// default); with "shot" the screenshot is written at the hold's end, before the finger lifts.
// {"type": text} sends the text as typed
// into the focused field in one frame. An answer stands
// from its step to the script's end: whenever its widget can be pressed it is tapped, between
// the other steps, as a player answers a choice that may open at any time.
class ScenarioRunner {
 public:
  static constexpr int32_t FRAMES_PER_SECOND = 60;
  static constexpr float DEFAULT_TIMEOUT = 10.0f;
  static constexpr int32_t EXIT_FAILED = 1;
  static constexpr int32_t EXIT_BAD_SCRIPT = 2;

  // Asks the renderer for a PNG of the next drawn frame; the callback reports whether it was
  // written. Empty when nothing is drawn (headless).
  using Screenshot =
      std::function<void(const std::string& path, std::function<void(bool, std::string)> done)>;

  // The script's text; an error text when it does not parse or a step is malformed.
  [[nodiscard]] std::optional<std::string> Load(const std::string& text);
  [[nodiscard]] std::optional<std::string> LoadFile(const std::filesystem::path& file);
  void SetScreenshot(Screenshot screenshot) { _screenshot = std::move(screenshot); }
  // Retry mode (off while the list is empty): whenever one of these buttons (an error dialog's)
  // can be pressed it is tapped and, when the last tap was sent within the default timeout, the
  // script goes back to it and sends it again once its widget can be pressed (within the same
  // timeout), as a player who closes the error and tries once more. A widget that its tap or the
  // failure took away (a popup that closes as it sends, a selection cleared) is reached again from
  // the latest earlier tap whose widget can be pressed a second after the error closed.
  void SetRetry(std::vector<std::string> dialogButtons) { _retryButtons = std::move(dialogButtons); }
  [[nodiscard]] int32_t Retries() const noexcept { return _retries; }
  // Relative dump and screenshot files are written under this folder (default: the working one).
  void SetOutputDir(std::filesystem::path dir) { _outputDir = std::move(dir); }

  // Runs the steps that can act now; none while more frames are needed, else the exit code:
  // 0 when every step held, 1 when one failed (Failure() names it).
  [[nodiscard]] std::optional<int32_t> BeforeFrame();
  [[nodiscard]] const std::string& Failure() const noexcept { return _failure; }
  [[nodiscard]] size_t StepCount() const noexcept { return _steps.size(); }

  // The scene, the open panels in canvas order and every active widget (path, kind, text,
  // interactable), as the dump step writes it.
  [[nodiscard]] static nlohmann::json Dump();

 private:
  enum class Kind { Wait, Until, Tap, Key, Expect, Dump, Screenshot, Answer, Drag, Type, Remember };
  struct Step {
    Kind kind;
    nlohmann::json condition;  // until, expect
    std::string argument;      // tap, answer or remember path, key name, file
    std::string as;            // remember: the name the number is kept under
    int32_t frames = 0;        // wait, until timeout, key and drag hold
    Engine::Vector2 by;        // drag
    int32_t pointer = 0;       // drag
    std::string shot;          // drag: the screenshot taken at the hold's end, the finger still down
    std::string name;          // "step 3 (until ...)"
  };
  // Taps a standing answer that can be pressed; false while none is under way.
  bool AnswerStanding();
  // In retry mode, taps a shown error dialog's button and goes back to the last tap; false when
  // there is none to close.
  bool RetryAfterError();
  // The latest tap step before this one whose widget can be pressed now.
  [[nodiscard]] std::optional<size_t> TapBefore(size_t step) const;
  [[nodiscard]] static std::optional<std::string> CheckCondition(const nlohmann::json& condition);
  // Why the condition does not hold now; none when it holds.
  [[nodiscard]] std::optional<std::string> Unmet(const nlohmann::json& condition) const;
  [[nodiscard]] std::optional<int32_t> Fail(const std::string& why);
  // Asks the window for a screenshot into the output file; false without a window.
  bool AskShot(const std::string& file);
  [[nodiscard]] std::filesystem::path Output(const std::string& file) const;

  std::vector<Step> _steps;
  size_t _next = 0;
  int32_t _framesInStep = 0;       // frames spent in the current step
  int32_t _phase = 0;              // tap and key: 0 press, 1 release, 2 done; drag: 1 move, 2 held,
                                   // 3 done, 4 its shot asked; screenshot: 1 asked
  Engine::RawInputEvent _pending;  // the release of a tap or drag
  std::vector<std::string> _answers;
  size_t _nextAnswer = 0;                      // where the next look for a pressable answer starts
  std::map<std::string, int64_t> _remembered;  // remember steps' numbers by name
  std::vector<std::string> _retryButtons;
  std::optional<size_t> _lastTap;  // the step of the last tap sent
  bool _mayGoBack = false;         // retrying, not yet gone back past the tap sent again
  int32_t _retries = 0;
  int32_t _framesSinceTap = 0;
  bool _retrying = false;      // gone back to the last tap, not yet sent again
  std::string _closing;        // the error button last tapped, while its dialog is still shown
  int32_t _closingFrames = 0;  // frames its dialog has been closing; tapped again after a second
  std::optional<Engine::RawInputEvent> _answerRelease;  // the release of an answer's tap
  bool _shotDone = false;
  bool _shotOk = false;
  std::string _shotWhy;
  std::string _failure;
  Screenshot _screenshot;
  std::filesystem::path _outputDir;
};

}  // namespace Ostrelvane::App
