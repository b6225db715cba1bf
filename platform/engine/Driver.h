#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/Runtime.h"

namespace Engine {

class GameObject;

// Runs the game without a window for tests and scripted runs, in a runtime of its own (each call
// acts on that runtime, whichever is current; see Runtime for the rule): a fixed clock of 1/60 s per frame
// (no sleeping), a fixed random seed, injected key and pointer input, and look-ups of objects and
// UI by path. The UI layer plugs its widget operations in through UiAccess.
class Driver {
 public:
  struct Options {
    uint64_t seed = 1;
    double frameSeconds = 1.0 / 60.0;
    Vector2 screenSize{1280, 720};
  };
  // What the UI layer lends the driver: click a widget, read a label, list open panels, and
  // route pointer input. Each may be empty until the UI layer is linked.
  struct UiAccess {
    std::function<bool(GameObject&)> click;
    std::function<std::optional<std::string>(GameObject&)> text;
    std::function<std::vector<std::string>()> openPanels;
  };

  Driver();
  explicit Driver(Options options);
  ~Driver();
  Driver(const Driver&) = delete;  // owns the world
  Driver& operator=(const Driver&) = delete;

  [[nodiscard]] Runtime& World() noexcept { return *_runtime; }
  [[nodiscard]] const Options& GetOptions() const noexcept { return _options; }
  [[nodiscard]] Vector2 ScreenSize() const noexcept { return _options.screenSize; }
  void SetScreenSize(Vector2 size) noexcept { _options.screenSize = size; }

  void Step(int32_t frames = 1);
  // Steps until pred holds (checked before each frame); false when maxFrames ran out first.
  bool StepUntil(const std::function<bool()>& pred, int32_t maxFrames);
  void StepSeconds(float realSeconds);
  void SetTimeScale(float scale);

  // Input reaches the game at the start of the next frame.
  void Press(const std::string& key);    // key down
  void Release(const std::string& key);  // key up
  void Tap(const std::string& key);      // down, one frame, up
  void PointerDown(Vector2 screen, int32_t id = 0);
  void PointerMove(Vector2 screen, int32_t id = 0);
  void PointerUp(Vector2 screen, int32_t id = 0);
  void Touch(Vector2 screen);  // down, one frame, up, one frame
  void Drag(Vector2 from, Vector2 to, int32_t frames = 10);

  [[nodiscard]] GameObject* Find(std::string_view path);
  // Clicks the widget at path through the UI layer; false when missing or not clickable.
  bool Click(std::string_view path);
  [[nodiscard]] std::optional<std::string> Text(std::string_view path);
  [[nodiscard]] std::vector<std::string> OpenPanels();

  static UiAccess& Ui();
  // The driver of the current runtime, null without one.
  [[nodiscard]] static Driver* Current() noexcept;

 private:
  void Push(RawInputEvent e);
  void PushKey(RawInputEvent::Kind kind, const std::string& key);
  void PushPointer(RawInputEvent::Kind kind, Vector2 p, int32_t id);

  Options _options;
  std::unique_ptr<Runtime> _runtime;
};

}  // namespace Engine
