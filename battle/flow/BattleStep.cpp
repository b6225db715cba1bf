#include "battle/flow/BattleStep.h"

#include <utility>

namespace Ostrelvane {

namespace {

// Within a part the runtime runs the components' pass, then the hooks by order, then the routines.
constexpr int32_t Rank(StepRunner runner) {
  return runner == StepRunner::Components ? 0 : runner == StepRunner::Routines ? 2 : 1;
}

constexpr bool Ordered() {
  for (size_t i = 0; i < BATTLE_STEP.size(); ++i) {
    if (static_cast<size_t>(BATTLE_STEP[i].system) != i) return false;
    if (i == 0) continue;
    const BattleStepRow& a = BATTLE_STEP[i - 1];
    const BattleStepRow& b = BATTLE_STEP[i];
    if (a.part != b.part) {
      if (a.part > b.part) return false;
      continue;
    }
    if (Rank(a.runner) > Rank(b.runner) || (Rank(a.runner) == 1 && Rank(b.runner) == 1 && a.order > b.order))
      return false;
  }
  return true;
}
static_assert(Ordered(), "the battle step's rows stand in the order a frame runs them");

// The update part has no hooks: the battle's rows take places of the fixed step or the late update.
constexpr bool BattleRowsHooked() {
  for (const BattleStepRow& row : BATTLE_STEP)
    if (row.runner == StepRunner::Battle && row.part == StepPart::Update) return false;
  return true;
}
static_assert(BattleRowsHooked(), "a battle row runs from a hook");

// Battle rows next to each other at one part and order share a place: one hook runs them.
constexpr bool SamePlace(size_t a, size_t b) {
  return BATTLE_STEP[a].runner == StepRunner::Battle && BATTLE_STEP[b].runner == StepRunner::Battle &&
         BATTLE_STEP[a].part == BATTLE_STEP[b].part && BATTLE_STEP[a].order == BATTLE_STEP[b].order;
}
constexpr size_t FirstOfPlace(size_t i) {
  while (i > 0 && SamePlace(i - 1, i)) --i;
  return i;
}

Engine::FramePhase PhaseOf(StepPart part) {
  return part == StepPart::Fixed ? Engine::FramePhase::FixedStep : Engine::FramePhase::LateUpdate;
}

}  // namespace

BattleStep::BattleStep(Engine::Runtime& runtime) : _runtime(runtime) {
  // One hook for each place (part and order) that battle rows take; its rows follow in the table.
  for (size_t i = 0; i < BATTLE_STEP.size(); ++i) {
    const BattleStepRow& row = BATTLE_STEP[i];
    if (row.runner == StepRunner::Battle && FirstOfPlace(i) == i)
      _hooks.push_back(runtime.AddHook(PhaseOf(row.part), row.order, [this, i] { RunPlace(i); }));
  }
}

BattleStep::~BattleStep() {
  for (const int32_t hook : _hooks) _runtime.RemoveHook(hook);
}

bool BattleStep::Set(BattleSystem system, std::function<void()> run) {
  const auto i = static_cast<size_t>(system);
  if (i >= BATTLE_STEP.size() || BATTLE_STEP[i].runner != StepRunner::Battle) return false;
  _rows[i] = Row{std::move(run), _runs[FirstOfPlace(i)]};
  return true;
}

void BattleStep::Clear(Engine::Runtime& runtime, BattleSystem system) {
  if (BattleStep* step = runtime.FindService<BattleStep>()) step->Set(system, {});
}

void BattleStep::RunPlace(size_t first) {
  // Rows set from here on wait for the place's next run.
  const uint64_t run = ++_runs[first];
  for (size_t i = first; i < BATTLE_STEP.size() && (i == first || SamePlace(first, i)); ++i)
    if (_rows[i].run && _rows[i].since < run) _rows[i].run();
}

}  // namespace Ostrelvane
