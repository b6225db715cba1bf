/*
 * Runs a private Runtime frame by frame: the caller queues raw input, steps, then looks up objects
 * or UI by path. Each input helper builds one RawInputEvent that ends in Push, and time advances
 * only through Step, so input and frames interleave exactly in the order of the calls. Members
 * that go through static accessors open a Runtime::Scope first, so that the driver's runtime is
 * the one they act on. The widget operations come from one process-wide UiAccess table.
 */
#include "platform/engine/Driver.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {
// The driver of a runtime, kept by that runtime.
struct DriverOf {
  Driver* driver = nullptr;
};
}  // namespace

Driver::UiAccess& Driver::Ui() {
  static UiAccess access;  // the UI layer's operations: code, the same for every world
  return access;
}

// Null when no runtime is current, when no driver registered with it, or when its driver has begun
// to be destroyed and cleared the entry.
Driver* Driver::Current() noexcept {
  Runtime* runtime = Runtime::Current();
  if (runtime == nullptr) return nullptr;
  const DriverOf* of = runtime->FindService<DriverOf>();
  return of != nullptr ? of->driver : nullptr;
}

Driver::Driver() : Driver(Options{}) {}

Driver::Driver(Options options) : _options(options) {
  _runtime = std::make_unique<Runtime>();
  Random::Seed(options.seed);
  _runtime->Service<DriverOf>().driver = this;
}

Driver::~Driver() {
  // Cleared before the runtime goes, so that whatever asks Current() during the teardown gets
  // null.
  _runtime->Service<DriverOf>().driver = nullptr;
  _runtime.reset();
}

void Driver::Step(int32_t frames) {
  for (int32_t i = 0; i < frames; ++i) _runtime->Frame(_options.frameSeconds);
}

// pred is checked once more after the last frame, so a condition met by that frame still counts.
// With maxFrames 0 it is checked once and no frame runs. The scope covers pred as well as the
// steps.
bool Driver::StepUntil(const std::function<bool()>& pred, int32_t maxFrames) {
  Runtime::Scope scope(*_runtime);
  for (int32_t i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

void Driver::StepSeconds(float realSeconds) {
  // Rounds to the nearest whole frame, but runs at least one: at 1/60 s per frame, 0.5 s gives 30
  // frames, 0.02 s (1.2 frames) gives 1, and 0 s also gives 1. The time scale plays no part in the
  // count.
  auto frames = static_cast<int32_t>(std::lround(realSeconds / _options.frameSeconds));
  Step(frames < 1 ? 1 : frames);
}

void Driver::SetTimeScale(float scale) {
  Runtime::Scope scope(*_runtime);
  Time::SetTimeScale(scale);
}

void Driver::Push(RawInputEvent e) {
  Runtime::Scope scope(*_runtime);
  RawInput::Get().Push(std::move(e));
}

void Driver::PushKey(RawInputEvent::Kind kind, const std::string& key) {
  RawInputEvent e;
  e.kind = kind;
  e.key = key;
  Push(std::move(e));
}

void Driver::PushPointer(RawInputEvent::Kind kind, Vector2 p, int32_t id) {
  RawInputEvent e;
  e.kind = kind;
  e.position = p;
  e.pointerId = id;
  Push(std::move(e));
}

void Driver::Press(const std::string& key) {
  PushKey(RawInputEvent::Kind::KeyDown, key);
}
void Driver::Release(const std::string& key) {
  PushKey(RawInputEvent::Kind::KeyUp, key);
}
void Driver::Tap(const std::string& key) {
  Press(key);
  // A frame must see the key down before the release is queued. No frame follows the release, so
  // the game sees the key go up only when the caller steps again.
  Step();
  Release(key);
}
void Driver::PointerDown(Vector2 screen, int32_t id) {
  PushPointer(RawInputEvent::Kind::PointerDown, screen, id);
}
void Driver::PointerMove(Vector2 screen, int32_t id) {
  PushPointer(RawInputEvent::Kind::PointerMove, screen, id);
}
void Driver::PointerUp(Vector2 screen, int32_t id) {
  PushPointer(RawInputEvent::Kind::PointerUp, screen, id);
}

void Driver::Touch(Vector2 screen) {
  PointerDown(screen);
  Step();
  PointerUp(screen);
  Step();
}

void Driver::Drag(Vector2 from, Vector2 to, int32_t frames) {
  if (frames < 1) frames = 1;
  PointerDown(from);
  Step();
  // Starts at 1 because the press already sits at from: with frames = 4 the moves go 1/4, 1/2, 3/4
  // and all of the way. With the press and release frames, the default of 10 takes 12 frames.
  for (int32_t i = 1; i <= frames; ++i) {
    PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Step();
  }
  PointerUp(to);
  Step();
}

GameObject* Driver::Find(std::string_view path) {
  return _runtime->Find(path);
}

bool Driver::Click(std::string_view path) {
  Runtime::Scope scope(*_runtime);
  GameObject* go = Find(path);
  // The hook is tested first because calling an empty std::function throws.
  if (go == nullptr || !Ui().click) return false;
  return Ui().click(*go);
}

std::optional<std::string> Driver::Text(std::string_view path) {
  Runtime::Scope scope(*_runtime);
  GameObject* go = Find(path);
  if (go == nullptr || !Ui().text) return std::nullopt;
  return Ui().text(*go);
}

std::vector<std::string> Driver::OpenPanels() {
  Runtime::Scope scope(*_runtime);
  if (!Ui().openPanels) return {};
  return Ui().openPanels();
}

}  // namespace Engine
