// The battle's pools as the level uses them: the character pool of 300 filled up front from the
// enemy template, and lending from a pool whose instances are nearly all out.
#include <benchmark/benchmark.h>

#include "app/Components.h"
#include "battle/skills/ObjectPooler.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "tests/common/TempDir.h"

namespace {

void Setup() {
  Engine::Assets::SetRoot(TestCommon::AssetsDir());
  Ostrelvane::App::RegisterAllComponents();
  Ostrelvane::App::LoadLayerNames();
}

// Filling the level's character pool: 300 enemies from their template.
void BM_FillCharacterPool(benchmark::State& state) {
  Setup();
  Engine::Driver d;
  for (auto _ : state) {
    auto* go = Engine::GameObject::Create("Enemy_Pooler");
    auto* pooler = go->AddComponent<Ostrelvane::ObjectPooler>();
    pooler->Initialize(static_cast<int32_t>(state.range(0)), true, "Enemy");
    if (pooler->objectPool()->Count() != state.range(0)) state.SkipWithError("the pool did not fill");
    state.PauseTiming();
    Engine::Destroy(go);
    d.Step();
    state.ResumeTiming();
  }
  state.counters["instances"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FillCharacterPool)->Arg(300)->Unit(benchmark::kMillisecond);

// One lend and its return in a pool of 300 hit effects with all but the last one out.
void BM_LendFromNearlyFullPool(benchmark::State& state) {
  Setup();
  Engine::Driver d;
  auto* go = Engine::GameObject::Create("HitEffect_Pooler");
  auto* pooler = go->AddComponent<Ostrelvane::ObjectPooler>();
  const auto size = static_cast<int32_t>(state.range(0));
  pooler->Initialize(size, true, "HitEffect");
  for (int32_t i = 0; i < size - 1; ++i) (void)pooler->GetPooledGameObject();
  for (auto _ : state) {
    Engine::GameObject* lent = pooler->GetPooledGameObject();
    if (lent == nullptr) {
      state.SkipWithError("nothing lent");
      break;
    }
    lent->SetActive(false);
  }
  if (pooler->objectPool()->Count() != size) state.SkipWithError("the pool grew");
  state.counters["instances"] = static_cast<double>(size);
}
BENCHMARK(BM_LendFromNearlyFullPool)->Arg(300)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetMinLevel(Engine::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
