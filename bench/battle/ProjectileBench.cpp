// Flying projectiles in the fixed step: one frame with many player shots in the air, all flying one
// way on a grid so that none touches another or anything else: their flight, the physics step and
// the sync alone, no contact and no damage path (battle_frame_bench's
// BM_ProjectilesThroughCrowdFrame has those).
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/Components.h"
#include "base/Math.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/Projectile.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "tests/common/TempDir.h"

namespace {

// One frame (1/60 s, so one or two fixed steps) with range(0) projectiles flying side by side.
void BM_ProjectilesFlyingUntouchedFrame(benchmark::State& state) {
  Engine::Assets::SetRoot(TestCommon::AssetsDir());
  Ostrelvane::App::RegisterAllComponents();
  Ostrelvane::App::LoadLayerNames();
  Engine::Driver d;
  auto* go = Engine::GameObject::Create("Projectile_EnergyBall_Pooler");
  auto* pooler = go->AddComponent<Ostrelvane::ObjectPooler>();
  const auto n = static_cast<int32_t>(state.range(0));
  pooler->Initialize(n, true, "Projectile_EnergyBall");
  const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(n))));
  for (int32_t i = 0; i < n; ++i) {
    auto* p = pooler->GetPooledGameObject()->GetComponent<Ostrelvane::Projectile>();
    const Engine::Vector3 direction{1, 0, 0};
    p->SetDirection(direction, Ostrelvane::Math::LookAt2D({1, 0}, 0), true);
    p->SetSpeed(5);
    p->SetPosition({static_cast<float>(i % side) * 2, static_cast<float>(i / side) * 2, 0});
  }
  d.Step(2);
  for (auto _ : state) d.Step(1);
  if (pooler->objectPool()->Count() != n) state.SkipWithError("the pool grew");
  state.counters["projectiles"] = static_cast<double>(n);
}
BENCHMARK(BM_ProjectilesFlyingUntouchedFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
