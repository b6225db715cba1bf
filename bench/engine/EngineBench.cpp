#include <benchmark/benchmark.h>

#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Templates.h"
#include "tests/common/TempDir.h"

using namespace Engine;

namespace {

Routine Ticker(int64_t* counter) {
  for (;;) {
    ++*counter;
    co_await Wait::NextFrame();
  }
}

// One frame in which 10,000 live routines are resumed.
void BM_ResumeTenThousandRoutines(benchmark::State& state) {
  Driver d;
  int64_t counter = 0;
  const auto count = static_cast<int32_t>(state.range(0));
  for (int32_t i = 0; i < count; ++i) StartRoutine(Ticker(&counter));
  d.Step();
  for (auto _ : state) {
    d.Step();
  }
  if (counter < count * (static_cast<int64_t>(state.iterations()) + 1))
    state.SkipWithError("routines did not all run");
  state.counters["routines"] = static_cast<double>(RoutineScheduler::Get().LiveCount());
}
BENCHMARK(BM_ResumeTenThousandRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Mover : Component {
  Vector2 velocity;
  float speed = 0;
  void Update() override { GetTransform().Translate(Vector3(velocity * speed * 0.016f)); }
};

// A whole frame in which 1,000 objects are instantiated from a template (a root with two children
// and three components) and destroyed: destruction happens at the frame's end, so the figure
// includes that frame, with the Update of the 3,000 new components.
void BM_FrameInstantiatingAndDestroyingThousand(benchmark::State& state) {
  TestCommon::TempDir dir;
  std::filesystem::create_directories(dir / "templates");
  std::ofstream(dir / "templates/Enemy.json") << R"({"name": "Enemy", "root": {"name": "Enemy",
      "components": [{"type": "Bench.Mover", "velocity": [1, 0], "speed": 2.5}],
      "children": [{"name": "Body", "components": [{"type": "Bench.Mover"}]},
                   {"name": "Shadow", "position": [0, -0.5], "components": [{"type": "Bench.Mover"}]}]}})";
  Assets::SetRoot(dir.Path());
  ComponentRegistry::Register<Mover>("Bench.Mover")
      .Field("velocity", &Mover::velocity)
      .Field("speed", &Mover::speed);
  Driver d;
  std::vector<GameObject*> made(1000);
  for (auto _ : state) {
    for (auto& go : made) go = Templates::Instantiate("Enemy", nullptr, {1, 2, 0}, 0);
    for (auto* go : made) Destroy(go);
    d.Step();
  }
  Templates::ClearCache();
}
BENCHMARK(BM_FrameInstantiatingAndDestroyingThousand)->Unit(benchmark::kMillisecond);

// Components as a battle carries them: per object one that moves every frame and two that take no
// per-frame call (a collider, a renderer). Each frame a few objects leave and come back, as pooled
// shots do, so the behaviour lists change every frame.
struct Idle : Component {
  int32_t value = 0;
};
struct Ticking : Component {
  int64_t* counter = nullptr;
  void Update() override { ++*counter; }
};
struct Late : Component {
  int64_t* counter = nullptr;
  void LateUpdate() override { ++*counter; }
};

void BM_FrameDispatch(benchmark::State& state) {
  Driver d;
  int64_t counter = 0;
  const auto count = static_cast<int32_t>(state.range(0));
  std::vector<GameObject*> objects;
  for (int32_t i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("O");
    go->AddComponent<Idle>();
    go->AddComponent<Ticking>()->counter = &counter;
    go->AddComponent<Idle>();
    if (i % 10 == 0) go->AddComponent<Late>()->counter = &counter;
    objects.push_back(go);
  }
  d.Step();
  size_t next = 0;
  for (auto _ : state) {
    for (int32_t k = 0; k < 16; ++k) {
      GameObject* go = objects[next++ % objects.size()];
      go->SetActive(false);
      go->SetActive(true);
    }
    d.Step();
  }
  if (counter < count * static_cast<int64_t>(state.iterations()))
    state.SkipWithError("updates did not all run");
}
BENCHMARK(BM_FrameDispatch)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Looking components up on an object with six: the last one by its own type, one by a base class
// it shares with others, and a type the object lacks.
struct Shape : Component {};
struct Circle : Shape {};
struct Box : Shape {};
struct Marker {
  virtual ~Marker() = default;
};
struct Marked : Component, Marker {};
struct Absent : Component {};

void BM_GetComponent(benchmark::State& state) {
  Driver d;
  GameObject* go = GameObject::Create("O");
  go->AddComponent<Idle>();
  go->AddComponent<Ticking>();
  go->AddComponent<Box>();
  go->AddComponent<Late>();
  go->AddComponent<Circle>();
  go->AddComponent<Marked>();
  int64_t found = 0;
  for (auto _ : state) {
    found += go->GetComponent<Marked>() != nullptr;
    found += go->GetComponent<Shape>() != nullptr;
    found += go->GetComponent<Marker>() != nullptr;
    found += go->GetComponent<Absent>() != nullptr;
    benchmark::ClobberMemory();
  }
  if (found != 3 * static_cast<int64_t>(state.iterations())) state.SkipWithError("wrong look-up results");
}
BENCHMARK(BM_GetComponent);

// World reads of the third level of 1,000 small trees (root, body, muzzle), as colliders,
// renderers and weapons read them: with nothing moved, and with every root moved first.
void BM_TransformReads(benchmark::State& state) {
  Driver d;
  const bool moving = state.range(0) != 0;
  std::vector<Transform*> roots, leaves;
  for (int32_t i = 0; i < 1000; ++i) {
    GameObject* root = GameObject::Create("Root");
    root->GetTransform().SetLocalPosition({static_cast<float>(i), 1, 0});
    root->GetTransform().SetLocalRotationZ(static_cast<float>(i % 360));
    GameObject* body = GameObject::Create("Body", &root->GetTransform());
    body->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    body->GetTransform().SetLocalPosition({0, 0.5f, 0});
    GameObject* muzzle = GameObject::Create("Muzzle", &body->GetTransform());
    muzzle->GetTransform().SetLocalPosition({0.25f, 0, 0});
    muzzle->GetTransform().SetLocalRotationZ(30);
    roots.push_back(&root->GetTransform());
    leaves.push_back(&muzzle->GetTransform());
  }
  float sum = 0, step = 0;
  for (auto _ : state) {
    step += 0.01f;
    if (moving)
      for (Transform* r : roots) r->SetLocalPosition(r->LocalPosition() + Vector3{step, 0, 0});
    for (Transform* t : leaves) {
      const Vector3 p = t->Position();
      const Vector3 s = t->LossyScale();
      const Vector3 tip = t->TransformPoint({0.1f, 0, 0});
      const Vector3 back = t->InverseTransformPoint(p + Vector3{1, 0, 0});
      sum += p.x + s.x + tip.y + back.x;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_TransformReads)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Floating numbers as the battle shows them: 2,000 under one pool holder (holder, number, moving
// container, text). Every frame each container is placed in world space and its text's world
// position and scale are read, as the move effect and the visibility pass do.
void BM_TransformMoveAndRead(benchmark::State& state) {
  Driver d;
  GameObject* holder = GameObject::Create("[Pool] Number");
  std::vector<Transform*> moved, texts;
  for (int32_t i = 0; i < 2000; ++i) {
    GameObject* number = GameObject::Create("Number", &holder->GetTransform());
    number->GetTransform().SetLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
    GameObject* container = GameObject::Create("Container", &number->GetTransform());
    GameObject* text = GameObject::Create("Text", &container->GetTransform());
    text->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    moved.push_back(&container->GetTransform());
    texts.push_back(&text->GetTransform());
  }
  float sum = 0, step = 0;
  for (auto _ : state) {
    step += 0.01f;
    for (size_t i = 0; i < moved.size(); ++i) {
      moved[i]->SetPosition({static_cast<float>(i % 50), step, 0});
      const Vector3 p = texts[i]->Position();
      const Vector3 s = texts[i]->LossyScale();
      sum += p.y + s.x;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2000);
}
BENCHMARK(BM_TransformMoveAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
