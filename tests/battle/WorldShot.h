#pragma once
// Screenshots of the battle world under a display (xvfb-run); the tests are skipped without one.
#include <SDL.h>

#include <cstdlib>

#include "platform/engine/Driver.h"
#include "platform/engine/MathTypes.h"
#include "tests/battle/LoadoutFixture.h"

namespace BattleTest {

[[nodiscard]] Engine::Color Pixel(SDL_Surface* s, Engine::Vector2 at);
[[nodiscard]] float Distance(Engine::Color a, Engine::Color b);
// The next frame as a PNG of that name (in the shots folder when one is set), read back; the
// caller frees it. Null when it was not written.
[[nodiscard]] SDL_Surface* Shot(Engine::Driver& driver, const char* name);

// The loadout world in a window.
class LoadoutShotTest : public LoadoutFixture {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    windowed = true;
    LoadoutFixture::SetUp();
  }
};

}  // namespace BattleTest
