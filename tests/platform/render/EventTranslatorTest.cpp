/*
 * Feeds hand-made SDL events to an EventTranslator and checks the engine events that come out of
 * RawInput. Each test sends all its events first, then calls Frame once to begin a frame and read
 * the list, so the expected indices follow the order of sending with the dropped events left out.
 * RawInput is one shared object, while the translator, which remembers the fingers that are down,
 * is new for each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/RawInput.h"
#include "platform/render/EventTranslator.h"

using Engine::RawInput;
using Kind = Engine::RawInputEvent::Kind;

namespace {

class Translator : public ::testing::Test {
 protected:
  // Reset on both sides, so neither earlier tests' events nor this one's leak through the shared
  // RawInput.
  void SetUp() override { RawInput::Get().Reset(); }
  void TearDown() override { RawInput::Get().Reset(); }
  const std::vector<Engine::RawInputEvent>& Frame() {
    RawInput::Get().BeginFrame();
    return RawInput::Get().Events();
  }
  // The 800 x 600 size is what touch positions are scaled by; mouse positions are in pixels
  // already.
  void Send(const SDL_Event& e) { translator.Translate(e, {800, 600}); }

  Render::EventTranslator translator;
};

// SDL marks the key-downs of a held key with a nonzero repeat.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// SDL gives touch positions as fractions of the window, from 0 to 1: here (0.5, 0.25) becomes
// pixel (400, 150).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(Translator, KeysGoBySdlNameWithoutRepeats) {
  Send(Key(SDL_KEYDOWN, SDLK_a));
  Send(Key(SDL_KEYDOWN, SDLK_a, 1));
  Send(Key(SDL_KEYDOWN, SDLK_SPACE));
  Send(Key(SDL_KEYDOWN, SDLK_LEFT));
  Send(Key(SDL_KEYUP, SDLK_ESCAPE));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  const auto& ev = Frame();
  // Six events went in; the repeated A is the one left out.
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].key, "A");
  EXPECT_EQ(ev[1].key, "Space");
  EXPECT_EQ(ev[2].key, "Left");
  EXPECT_EQ(ev[3].kind, Kind::KeyUp);
  EXPECT_EQ(ev[3].key, "Escape");
  EXPECT_EQ(ev[4].kind, Kind::Quit);
}

TEST_F(Translator, MouseAndTouchesArePointersInPixels) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 50;
  Send(down);
  SDL_Event right = down;
  right.button.button = SDL_BUTTON_RIGHT;
  Send(right);
  // SDL can also report a touch as a mouse event with this id; letting it through would count one
  // touch twice.
  SDL_Event fromTouch = down;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  Send(fromTouch);

  Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  Send(Finger(SDL_FINGERDOWN, 91, 0.1f, 0.1f));
  Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 12, 0.9f, 0.9f));     // takes the freed lowest id
  Send(Finger(SDL_FINGERMOTION, 555, 0.2f, 0.2f));  // a finger never seen going down
  const auto& ev = Frame();
  ASSERT_EQ(ev.size(), 5u) << "right button and touch-made mouse events are dropped";
  EXPECT_EQ(ev[0].kind, Kind::PointerDown);
  EXPECT_EQ(ev[0].pointerId, 0);
  EXPECT_EQ(ev[0].position, (Engine::Vector2{100, 50}));
  // Finger 77 gets id 0 although the mouse button, also pointer 0, was never released: the mouse
  // takes no finger's id.
  EXPECT_EQ(ev[1].pointerId, 0);
  EXPECT_EQ(ev[1].position, (Engine::Vector2{400, 150}));
  EXPECT_EQ(ev[2].pointerId, 1);
  EXPECT_EQ(ev[3].kind, Kind::PointerUp);
  EXPECT_EQ(ev[3].pointerId, 0);
  EXPECT_EQ(ev[4].kind, Kind::PointerDown);
  EXPECT_EQ(ev[4].pointerId, 0);
}

TEST_F(Translator, ControllerAxesAreNormalisedAndNamed) {
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 3;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The axis range is lopsided, -32768 to 32767, yet both ends must give exactly -1 and 1.
  // Dividing everything by 32767 would pass -1, and by 32768 would fall short of 1.
  axis.caxis.value = -32768;
  Send(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 32767;
  Send(axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 3;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  Send(button);
  const auto& ev = Frame();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].key, "leftx");
  EXPECT_FLOAT_EQ(ev[0].value, -1.0f);
  EXPECT_EQ(ev[0].device, 3);
  EXPECT_EQ(ev[1].key, "righttrigger");
  EXPECT_FLOAT_EQ(ev[1].value, 1.0f);
  EXPECT_EQ(ev[2].kind, Kind::GamepadButtonDown);
  EXPECT_EQ(ev[2].key, "start");
  // The centre must stay exactly 0, so the two ends cannot be matched by shifting the range.
  EXPECT_FLOAT_EQ(Render::EventTranslator::AxisValue(0), 0.0f);
}

}  // namespace
