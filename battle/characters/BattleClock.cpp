/*
 * Measures battle time as engine time minus a stored start mark, so Restart moves only the mark:
 * restarted at 100, Now gives 5 at 105.
 */
#include "battle/characters/BattleClock.h"

#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"

namespace Ostrelvane {
namespace {

struct ClockStart {
  float start = 0;
};

}  // namespace

float BattleClock::Now() {
  return Engine::Time::time() - Engine::RuntimeService<ClockStart>::GetOrDetached().start;
}

void BattleClock::Restart() {
  Engine::RuntimeService<ClockStart>::GetOrDetached().start = Engine::Time::time();
}

}  // namespace Ostrelvane
