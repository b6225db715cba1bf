/*
 * Times one headless frame of particle emitters and trails on circling objects under a shaking
 * camera rig, and reports the allocations each frame makes. The scene is built and stepped until
 * it is steady before the allocation counter is first read, so that filling the pools does not
 * count. The live particles are summed once, after the loop, as a check on the load.
 */
#include <benchmark/benchmark.h>

#include "bench/common/CountingAllocator.h"

#include <atomic>
#include <cmath>
#include <memory>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "tests/common/TempDir.h"

using namespace Engine;

namespace {

// Moves its object round an ellipse 12 wide and 6 high at 3 radians per second, about 2.1 seconds
// a lap; phase shifts its place on the path.
struct Circler : Component {
  float phase = 0;
  void Update() override {
    float a = Time::time() * 3 + phase;
    GetTransform().SetPosition({std::cos(a) * 6, std::sin(a) * 3});
  }
};

// A battle's worth of effects in one headless frame: emitters kept full by their rate, trails on
// moving objects and a shaking camera rig, with the visibility pass. Counts allocations per frame.
void BM_EffectsFrame(benchmark::State& state) {
  const auto emitters = static_cast<int32_t>(state.range(0));
  Driver d;
  Render::RenderSettings settings;
  settings.headless = true;
  settings.assetsDir = TestCommon::AssetsDir();
  Render::RenderSystem render(settings);
  if (!render.Install(d.World())) return state.SkipWithError("no render system");
  auto* cam = GameObject::Create("Camera")->AddComponent<Render::Camera>();
  auto* rig = GameObject::Create("Rig")->AddComponent<Render::CameraRig>();
  rig->SetCamera(cam);
  rig->SetBounds({-20, -12, 40, 24});

  Render::ParticleSettings s;
  // At 400 a second even the shortest life of 0.5 s has 200 particles due at once, which equals
  // maxParticles. A lower rate or shorter lives would leave the pools partly empty.
  s.ratePerSecond = 400;
  s.lifetime = {0.5f, 1.0f};
  s.maxParticles = 200;
  s.colorOverLifetime = {{0, Color::White()}, {1, {1, 1, 1, 0}}};
  s.sizeOverLifetime = {{0, 1}, {1, 0}};
  for (int32_t i = 0; i < emitters; ++i) {
    GameObject* go = GameObject::Create("Effect");
    go->AddComponent<Circler>()->phase = static_cast<float>(i);
    go->AddComponent<Render::ParticleEmitter>(s)->SetSortingOrder(i % 4);
    go->AddComponent<Render::TrailRenderer>();
    if (i == 0) rig->SetFollowTarget(go);
  }
  d.Step(90);  // pools full, trails at length
  int64_t particles = 0;
  const int64_t before = BenchCommon::allocations.load();
  for (auto _ : state) {
    // Shaking again before every step keeps the shake from running out during the measurement.
    rig->Shake(0.2f, 10, 0.1f);
    d.Step();
  }
  const int64_t allocs = BenchCommon::allocations.load() - before;
  for (Render::Drawable* dr : Render::Drawable::All())
    if (auto* e = dynamic_cast<Render::ParticleEmitter*>(dr)) particles += e->ParticleCount();
  state.counters["particles"] = static_cast<double>(particles);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EffectsFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
