#pragma once
// The battle's frame in one list: every system of the battle's step, in the order a frame runs it.
// This table is the update order. The battle's own systems (the effect steps, the damage numbers,
// the replay digest) run from it: the step's hooks take each row's place in the table, and rows
// that share a place run in the table's order, not in the order their systems were first made.
// The other rows say where the runtime and the platform run theirs, at the orders they register.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"

namespace Ostrelvane {

enum class BattleSystem : uint8_t {
  FixedUpdates,   // movement, chase, enemy skills, projectile flight, the boomerang and guard rings
  Physics,        // the trigger pass, Box2D's step, the contacts (hits, pickups) delivered
  FixedRoutines,  // routines waiting for the fixed step
  Updates,        // abilities, the player, the brains, skill objects, turrets and shields
  Routines,       // the skills' timed work (targeting, bursts, waves), spawns and drops
  LateUpdates,    // the chase speed, the level director
  Crowd,          // the agents' paths and steering, which move the crowd
  EffectSteps,    // flickers, fades and moves of the hits
  DamageNumbers,  // the damage numbers' drift and fade
  Animation,      // the animators, after everything that moved
  Visibility,     // what the camera sees: the screen targets the searches read next frame
  ReplayDigest,   // the replay's digest, of the frame's end
  Count
};

// Who runs a row: the runtime's pass over the enabled components of the phase, each component in
// the order it was enabled; the runtime's routines; a platform system's hook; or the battle step.
enum class StepRunner : uint8_t { Components, Routines, Platform, Battle };
// The part of the frame: each fixed step, then the update, then the late update.
enum class StepPart : uint8_t { Fixed, Update, Late };

struct BattleStepRow {
  BattleSystem system;
  StepPart part;
  StepRunner runner;
  int32_t order;  // the hook's order within its phase (hooks only; passes and routines 0)
};

namespace Detail {
// The platform hooks' orders: the crowd's is written where it registers its hook.
inline constexpr int32_t PHYSICS_ORDER = Physics::PhysicsWorld::STEP_HOOK_ORDER;
inline constexpr int32_t CROWD_ORDER = -100;
inline constexpr int32_t ANIMATION_ORDER = Animation::Animator::HOOK_ORDER;
inline constexpr int32_t VISIBILITY_ORDER = Render::RenderSystem::VISIBILITY_ORDER;
}  // namespace Detail

inline constexpr std::array<BattleStepRow, static_cast<size_t>(BattleSystem::Count)> BATTLE_STEP{{
    {BattleSystem::FixedUpdates, StepPart::Fixed, StepRunner::Components, 0},
    {BattleSystem::Physics, StepPart::Fixed, StepRunner::Platform, Detail::PHYSICS_ORDER},
    {BattleSystem::FixedRoutines, StepPart::Fixed, StepRunner::Routines, 0},
    {BattleSystem::Updates, StepPart::Update, StepRunner::Components, 0},
    {BattleSystem::Routines, StepPart::Update, StepRunner::Routines, 0},
    {BattleSystem::LateUpdates, StepPart::Late, StepRunner::Components, 0},
    {BattleSystem::Crowd, StepPart::Late, StepRunner::Platform, Detail::CROWD_ORDER},
    // After the crowd moved, before the animators.
    {BattleSystem::EffectSteps, StepPart::Late, StepRunner::Battle, -50},
    {BattleSystem::DamageNumbers, StepPart::Late, StepRunner::Battle, -50},
    {BattleSystem::Animation, StepPart::Late, StepRunner::Platform, Detail::ANIMATION_ORDER},
    {BattleSystem::Visibility, StepPart::Late, StepRunner::Platform, Detail::VISIBILITY_ORDER},
    // Last: the digest sees everything the frame did.
    {BattleSystem::ReplayDigest, StepPart::Late, StepRunner::Battle, Detail::VISIBILITY_ORDER + 1},
}};

// The battle step of one runtime (a Runtime service): it holds a hook for each place of the
// table's battle rows, and runs the rows set at that place in the table's order. A row set while
// its place is running starts at its next run, as a hook added by a hook would.
class BattleStep {
 public:
  explicit BattleStep(Engine::Runtime& runtime);
  ~BattleStep();
  BattleStep(const BattleStep&) = delete;
  BattleStep& operator=(const BattleStep&) = delete;

  // What that battle row runs; an empty function clears it. False for a row the battle does not run.
  bool Set(BattleSystem system, std::function<void()> run);
  // Clears the row in the runtime's step, if the runtime still has one (for a system's teardown).
  static void Clear(Engine::Runtime& runtime, BattleSystem system);

 private:
  struct Row {
    std::function<void()> run;
    uint64_t since = 0;  // the run count of its place when it was set
  };
  void RunPlace(size_t first);

  Engine::Runtime& _runtime;
  std::array<Row, static_cast<size_t>(BattleSystem::Count)> _rows{};
  std::array<uint64_t, static_cast<size_t>(BattleSystem::Count)> _runs{};  // by a place's first row
  std::vector<int32_t> _hooks;
};

}  // namespace Ostrelvane
