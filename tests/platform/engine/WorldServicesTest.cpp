// Two runtimes in one process see nothing of each other's platform state: the random stream, the
// cameras and drawables with their visibility pass, the renderer, the sorting and object layers,
// the sprite list, the screen, input, the late steps, pending asset loads and the counts that kept
// values are checked against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/input/Controls.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Screen.h"
#include "tests/common/TempDir.h"

using namespace Engine;
using Render::Camera;

namespace {

// Names the world it was seen from each time its object is reported visible.
struct Seen : Component {
  // Not owned. It must be set before the object can turn visible, since the callback uses it
  // without a check, and the vector must outlive the object.
  std::vector<std::string>* log = nullptr;
  void OnBecameVisible() override { log->push_back(GetGameObject().Name()); }
};

// A world with its own headless render system.
struct World {
  // The install result is checked with EXPECT because the fatal ASSERT macros return from the
  // function and cannot be used in a constructor. A failed install is therefore reported while
  // construction carries on.
  explicit World(Driver::Options options = {}) : driver(std::make_unique<Driver>(options)) {
    Render::RenderSettings settings;
    settings.headless = true;
    settings.assetsDir = TestCommon::AssetsDir();
    render = std::make_unique<Render::RenderSystem>(settings);
    const bool installed = render->Install(driver->World());
    EXPECT_TRUE(installed) << render->Error();
  }
  // The render system is torn down while the driver's runtime still exists and is the current one.
  // Leaving it to the member destructors would keep the order, as render is declared after driver,
  // but would run without the scope.
  ~World() {
    Runtime::Scope in(driver->World());
    render.reset();
  }
  Runtime& R() { return driver->World(); }
  std::unique_ptr<Driver> driver;
  std::unique_ptr<Render::RenderSystem> render;
};

// Creates the camera in whichever world is current, so callers with two worlds open a
// Runtime::Scope first. The size of 5 is small against the 100 units between the two places the
// tests look at.
Camera* MakeCamera(Vector2 at) {
  GameObject* go = GameObject::Create("Camera");
  go->SetTag(Camera::MAIN_TAG);
  go->GetTransform().SetPosition(at);
  auto* camera = go->AddComponent<Camera>();
  camera->SetOrthographicSize(5);
  return camera;
}

// Keeps the address of log, so the caller's vector has to live longer than the world holding the
// sprite. The log pointer is set straight after the component is added, before any frame runs.
void MakeSprite(const std::string& name, Vector2 at, std::vector<std::string>& log) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform().SetPosition(at);
  go->AddComponent<Render::SpriteRenderer>("probe")->SetSize({1, 1});
  go->AddComponent<Seen>()->log = &log;
}

// Scans all drawables instead of relying on their order. With no drawables it returns UINT64_MAX,
// which cannot be mistaken for the index 1 the test expects.
uint64_t FirstCreation() {
  uint64_t first = UINT64_MAX;
  for (const Render::Drawable* d : Render::Drawable::All()) first = std::min(first, d->CreationIndex());
  return first;
}

// Advances the current world's stream by count, so later draws continue after these. The count
// must not be negative, since the cast would turn it into a huge reservation.
std::vector<uint64_t> Draws(int32_t count) {
  std::vector<uint64_t> out;
  out.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) out.push_back(Random::NextU64());
  return out;
}

TEST(WorldServices, EachWorldDrawsItsOwnStreamAndAStreamOfItsOwnDrawsApart) {
  std::vector<uint64_t> alone;
  {
    Driver solo(Driver::Options{.seed = 99});
    // The reference sequence is drawn with one world alive, and that driver is gone before the two
    // compared ones are made.
    alone = Draws(8);
  }
  Driver a(Driver::Options{.seed = 99});
  Driver b(Driver::Options{.seed = 99});
  std::vector<uint64_t> inA, inB;
  for (int32_t i = 0; i < 8; ++i) {  // A, B, A, B ...
    {
      // The scope for A sits in its own block so that it ends before B's begins. If both worlds
      // shared one stream, inA would hold its 1st, 3rd and 5th draws and so on, and differ from
      // alone.
      Runtime::Scope in(a.World());
      inA.push_back(Random::NextU64());
    }
    Runtime::Scope in(b.World());
    inB.push_back(Random::NextU64());
  }
  EXPECT_EQ(inA, alone);
  EXPECT_EQ(inB, alone);
}

TEST(WorldServices, AStreamOfItsOwnDrawsApartFromTheWorlds) {
  Driver world(Driver::Options{.seed = 99});
  const std::vector<uint64_t> first = Draws(3);
  // Puts the world's stream back to its start, so the same three numbers can be drawn again after
  // the generator has been used.
  Random::Seed(99);
  const auto seeded = Random::State();

  Random::Generator server(99);
  EXPECT_EQ(server.State(), seeded);
  EXPECT_EQ(server.NextU64(), first[0]);
  EXPECT_EQ(server.Seed(), 99u);
  (void)server.Range(0, 1000);
  (void)server.Value();
  // The generator has made three draws by now, while the world's state must still be the one
  // recorded right after seeding.
  EXPECT_EQ(Random::State(), seeded) << "the server's draws are not the world's";
  EXPECT_EQ(Draws(3), first);
  // Seeding restarts the generator's sequence, so its next number is the first one again, although
  // it was already past it.
  server.Seed(99);
  EXPECT_EQ(server.NextU64(), first[0]);
}

TEST(WorldServices, ANewWorldStartsFromWhatWasSetBeforeAnyWorld) {
  // What follows must write to the state that exists outside any world. With a world current, Seed
  // and Set would reach that world instead, so the test stops here.
  ASSERT_EQ(Runtime::Current(), nullptr);
  Random::Seed(1234);
  const auto seeded = Random::State();
  LayerNames::Set(9, "Shots");
  {
    Runtime world;
    EXPECT_EQ(Random::State(), seeded);
    EXPECT_EQ(LayerNames::NameToLayer("Shots"), 9);
    (void)Random::NextU64();
    // Gives layer 9 another name inside the world; the check after the block shows that the outer
    // name survives.
    LayerNames::Set(9, "Other");
  }
  EXPECT_EQ(Random::State(), seeded) << "the world's draws were its own";
  EXPECT_EQ(LayerNames::NameToLayer("Shots"), 9);
  // The name was set outside any world and would otherwise still be there for later tests in this
  // process.
  LayerNames::Clear();
}

TEST(WorldServices, EachWorldSeesOnlyItsCamerasAndTellsOnlyItsDrawablesTheyTurnedVisible) {
  // Declared before the worlds so that they are destroyed after them; the Seen components hold
  // pointers to them.
  std::vector<std::string> seenInA, seenInB;
  World a;
  Camera* cameraA;
  {
    Runtime::Scope in(a.R());
    cameraA = MakeCamera({0, 0});
    MakeSprite("a_near", {0, 0}, seenInA);
    MakeSprite("a_far", {100, 0}, seenInA);  // where only the other world's camera looks
  }
  World b;
  Camera* cameraB;
  {
    Runtime::Scope in(b.R());
    cameraB = MakeCamera({100, 0});
    MakeSprite("b_near", {100, 0}, seenInB);
    MakeSprite("b_far", {0, 0}, seenInB);
  }

  // No scope is opened here: a driver steps its own world whichever one is current. Two frames
  // with a single expected entry also show that turning visible is reported once, not on each
  // frame.
  a.driver->Step(2);
  EXPECT_EQ(seenInA, std::vector<std::string>{"a_near"});
  EXPECT_TRUE(seenInB.empty()) << "the other world's pass reached these";
  b.driver->Step(2);
  // A sprite at 0 in B would turn up here if A's camera were consulted, as that camera looks
  // exactly there.
  EXPECT_EQ(seenInB, std::vector<std::string>{"b_near"});
  EXPECT_EQ(seenInA, std::vector<std::string>{"a_near"});

  {
    Runtime::Scope in(a.R());
    EXPECT_EQ(Camera::Main(), cameraA);
    EXPECT_EQ(Camera::AllEnabled().size(), 1u);
    EXPECT_EQ(Render::Drawable::All().size(), 2u);
    EXPECT_EQ(&Render::Renderer::Get(), a.render->GetRenderer());
    // Creation indices start at 1 in each world, so B gives the same value although A made its
    // drawables earlier.
    EXPECT_EQ(FirstCreation(), 1u);
  }
  Runtime::Scope in(b.R());
  EXPECT_EQ(Camera::Main(), cameraB);
  EXPECT_EQ(Camera::AllEnabled().size(), 1u);
  EXPECT_EQ(Render::Drawable::All().size(), 2u);
  EXPECT_EQ(&Render::Renderer::Get(), b.render->GetRenderer());
  EXPECT_EQ(FirstCreation(), 1u) << "the draw order's ties do not hang on the other world";
}

TEST(WorldServices, LayersSpritesScreenAndInputStayInTheirWorld) {
  World a;
  {
    Runtime::Scope in(a.R());
    Render::SortingLayers::Set({"Back", "Default", "Front"});
    LayerNames::Set(7, "Enemy");
    // The loader returns an optional error text, so nullopt means success.
    ASSERT_EQ(
        Render::SpriteList::Get().LoadFromString(R"({"sprites": {"only_a": {"category": "icon"}}})", "a"),
        std::nullopt);
    Gui::Screen::SetSize({640, 480});
    ASSERT_TRUE(Input::InputSystem::Get().SetOnScreenValue("<Gamepad>/leftStick", Vector2{1, 0}));
    // On-screen values take effect at an update, so without this call A's stick would still read
    // zero.
    Input::InputSystem::Get().Update();
  }
  World b;
  // Runs a full frame in B before looking, so that anything a frame might carry over from A has
  // had its chance to show.
  b.driver->Step();
  Runtime::Scope in(b.R());
  // A layer name unknown to this world gets the index of Default. In A the same name gives 2, its
  // place in the list set there.
  EXPECT_EQ(Render::SortingLayers::IndexOf("Front"), Render::SortingLayers::IndexOf("Default"));
  EXPECT_EQ(LayerNames::NameToLayer("Enemy"), -1);
  EXPECT_EQ(Render::SpriteList::Get().Find("only_a"), nullptr);
  EXPECT_EQ(Gui::Screen::Size(), (Vector2{1280, 720}));
  // Should A's stick value have been queued for both worlds, this update would apply it here
  // before the read below.
  Input::InputSystem::Get().Update();
  const auto stick = Input::FindControl("<Gamepad>/leftStick");
  ASSERT_TRUE(stick.has_value());
  EXPECT_EQ(Input::InputSystem::Get().Controls().ReadVector(*stick), (Vector2{0, 0}));
  {
    // A is looked at again after B has stepped and updated, to show that its own settings are
    // still in place.
    Runtime::Scope back(a.R());
    EXPECT_EQ(Render::SortingLayers::IndexOf("Front"), 2);
    EXPECT_EQ(LayerNames::NameToLayer("Enemy"), 7);
    EXPECT_NE(Render::SpriteList::Get().Find("only_a"), nullptr);
    EXPECT_EQ(Gui::Screen::Size(), (Vector2{640, 480}));
    EXPECT_EQ(Input::InputSystem::Get().Controls().ReadVector(*stick), (Vector2{1, 0}));
  }
}

TEST(WorldServices, LateStepsAndLoadsRunInTheFramesOfTheirOwnWorld) {
  World a;
  {
    Runtime::Scope in(a.R());
    // A gets a rig too, so its frames really run the late step that must not touch B's rig.
    MakeCamera({0, 0})->GetGameObject().AddComponent<Render::CameraRig>();
  }
  World b;
  GameObject* cameraB;
  int32_t loadedInB = 0;
  {
    Runtime::Scope in(b.R());
    cameraB = &MakeCamera({0, 0})->GetGameObject();
    auto* rig = cameraB->AddComponent<Render::CameraRig>();
    GameObject* target = GameObject::Create("Target");
    target->GetTransform().SetPosition(Vector2{30, 0});
    rig->SetFollowTarget(target);
    Assets::SetRoot(TestCommon::AssetsDir());
    Assets::RegisterLoader<std::string>({".json"}, "config", [](const std::filesystem::path& p) {
      // Returns the path itself rather than the file's contents; the test cares about when a load
      // is delivered, not what it holds.
      return std::make_shared<std::string>(p.string());
    });
    // The callback adds one just for a non-null result, so a failed load would leave the count at
    // 0 and be caught at the end.
    Assets::LoadAsync<std::string>("app",
                                   [&](const std::shared_ptr<std::string>& p) { loadedInB += p != nullptr; });
  }
  // Three frames of A come first, while B has both a rig with a distant target and a load waiting.
  // Either moving now would mean shared state.
  a.driver->Step(3);
  {
    Runtime::Scope in(b.R());
    EXPECT_EQ(cameraB->GetTransform().Position().x, 0) << "the other world stepped this rig";
  }
  EXPECT_EQ(loadedInB, 0) << "the other world's frame delivered this load";
  b.driver->Step(3);
  Runtime::Scope in(b.R());
  EXPECT_FLOAT_EQ(cameraB->GetTransform().Position().x, 30);
  EXPECT_EQ(loadedInB, 1);
}

TEST(WorldServices, ChangesInOneWorldLeaveTheOtherWorldsKeptValuesConfirmed) {
  Driver a;
  // Made while a is the sole world, so parent belongs to it; b comes into being afterwards.
  GameObject* parent = GameObject::Create("Parent");
  GameObject::Create("Child", &parent->GetTransform());
  Driver b;
  // Read after b was made and outside any scope, as are the closing checks, so both readings
  // concern the same world.
  const uint64_t trees = Transform::TreeChanges();
  const uint64_t listeners = GameObject::ListenerChanges();
  {
    Runtime::Scope in(a.World());
    parent->GetTransform().SetPosition(Vector2{3, 4});
    // Seen has no log here. That is fine because no frame runs in this test, so its callback is
    // not called.
    parent->AddComponent<Seen>();
  }
  EXPECT_EQ(Transform::TreeChanges(), trees);
  EXPECT_EQ(GameObject::ListenerChanges(), listeners);
}

}  // namespace
