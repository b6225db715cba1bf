/*
 * Maps one SDL event at a time to at most one raw input event, which the local Push helper fills
 * and hands to the engine. Two small tables carry state between calls: the touching fingers with
 * their pointer ids, and the open controllers keyed by joystick instance. The touch and hot-plug
 * cases consult or change these tables before they push, so events must be translated in the order
 * SDL delivers them.
 */
#include "platform/render/EventTranslator.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/RawInput.h"

namespace Render {
namespace {

using Engine::RawInputEvent;

void Push(RawInputEvent::Kind kind, auto&& fill) {
  RawInputEvent e;
  e.kind = kind;
  fill(e);
  Engine::RawInput::Get().Push(std::move(e));
}

}  // namespace

EventTranslator::~EventTranslator() {
  CloseControllers();
}

// No GamepadRemoved is pushed here, so listeners are not told that these devices are gone.
// Emptying the list keeps a second call, such as the destructor's, from closing a handle twice.
void EventTranslator::CloseControllers() {
  for (auto& [id, c] : _controllers) SDL_GameControllerClose(c);
  _controllers.clear();
}

// The negative side reaches one step further than the positive one: -32768 / 32767 is about
// -1.00003, which the clamp brings back to -1.
float EventTranslator::AxisValue(int16_t raw) noexcept {
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// Ids are reused as soon as they are free: with finger A on 0 and B on 1, lifting A frees 0, and
// the next finger down gets 0 while B keeps 1. An unknown finger that is not going down yields -1
// and is not recorded.
int32_t EventTranslator::FingerPointer(int64_t finger, bool down, bool up) {
  auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.first == finger; });
  int32_t id = -1;
  if (it != _fingers.end()) {
    id = it->second;
  } else if (down) {
    for (id = 0; std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == id; });
         ++id) {
    }
    _fingers.emplace_back(finger, id);
    // emplace_back may have moved the storage, so the iterator is taken again before it is used
    // below.
    it = _fingers.end() - 1;
  }
  // The id has been read by now, so the lift itself still carries the finger's pointer id.
  if (up && it != _fingers.end()) _fingers.erase(it);
  return id;
}

void EventTranslator::Translate(const SDL_Event& e, Engine::Vector2 windowSize) {
  using Kind = RawInputEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
      Push(Kind::Quit, [](RawInputEvent&) {});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat != 0) break;
      Push(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
           [&](RawInputEvent& r) { r.key = SDL_GetKeyName(e.key.keysym.sym); });
      break;
    case SDL_TEXTINPUT:
      Push(Kind::Text, [&](RawInputEvent& r) { r.text = e.text.text; });
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Push(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, [&](RawInputEvent& r) {
        r.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      });
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Push(Kind::PointerMove, [&](RawInputEvent& r) {
        r.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      });
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int32_t id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
      if (id < 0) break;  // motion or lift of a finger whose touch began elsewhere
      Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                  : e.type == SDL_FINGERUP ? Kind::PointerUp
                                           : Kind::PointerMove;
      Push(kind, [&](RawInputEvent& r) {
        r.pointerId = id;
        // SDL gives touch positions as fractions of the window: x 0.5 in a window 1280 wide
        // becomes 640.
        r.position = {e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y};
      });
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // Here which is a device index, while in the removal event it is the joystick instance id;
      // the list is therefore keyed by the instance, read once the controller is open.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (c == nullptr) {
        Engine::Log::Warning("Render", "game controller {} cannot be opened: {}", e.cdevice.which,
                             SDL_GetError());
        break;
      }
      int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (std::any_of(_controllers.begin(), _controllers.end(),
                      [&](const auto& p) { return p.first == instance; })) {
        SDL_GameControllerClose(c);  // already open: SDL reports controllers present at start-up twice
        break;
      }
      _controllers.emplace_back(instance, c);
      Push(Kind::GamepadAdded, [&](RawInputEvent& r) { r.device = instance; });
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = std::find_if(_controllers.begin(), _controllers.end(),
                             [&](const auto& p) { return p.first == e.cdevice.which; });
      if (it == _controllers.end()) break;
      SDL_GameControllerClose(it->second);
      _controllers.erase(it);
      Push(Kind::GamepadRemoved, [&](RawInputEvent& r) { r.device = e.cdevice.which; });
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const char* name =
          SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      if (name == nullptr) break;
      Push(Kind::GamepadAxis, [&](RawInputEvent& r) {
        r.key = name;
        r.device = e.caxis.which;
        r.value = AxisValue(e.caxis.value);
      });
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name =
          SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (name == nullptr) break;
      Push(e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::GamepadButtonDown : Kind::GamepadButtonUp,
           [&](RawInputEvent& r) {
             r.key = name;
             r.device = e.cbutton.which;
           });
      break;
    }
    default:
      break;
  }
}

}  // namespace Render
