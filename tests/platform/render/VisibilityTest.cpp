#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "tests/common/TempDir.h"

using namespace Engine;
using Render::Camera;
using Render::SpriteRenderer;

namespace {

// Records the frames at which its object was reported visible or invisible.
struct VisibilityProbe : Component {
  std::vector<std::string> calls;
  std::function<void()> onVisible;
  void OnBecameVisible() override {
    calls.push_back("visible@" + std::to_string(Time::frameCount()));
    if (onVisible) onVisible();
  }
  void OnBecameInvisible() override { calls.push_back("invisible@" + std::to_string(Time::frameCount())); }
};

Render::RenderSettings Headless() {
  Render::RenderSettings s;
  s.headless = true;
  s.assetsDir = TestCommon::AssetsDir();
  return s;
}

class Visibility : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(render.Install(d.World())) << render.Error(); }

  Camera* MakeCamera(Vector2 at, float size = 5) {
    GameObject* go = GameObject::Create("Camera");
    go->GetTransform().SetPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
  }
  // A 1 x 1 sprite with a probe beside it.
  VisibilityProbe* MakeSprite(Vector2 at, GameObject** out = nullptr) {
    GameObject* go = GameObject::Create("Sprite");
    go->GetTransform().SetPosition(at);
    go->AddComponent<SpriteRenderer>("probe")->SetSize({1, 1});
    if (out) *out = go;
    return go->AddComponent<VisibilityProbe>();
  }

  Driver d;  // 1280 x 720: a size-5 camera sees x within 8.89 of its centre
  Render::RenderSystem render{Headless()};
  using Calls = std::vector<std::string>;
};

TEST_F(Visibility, CameraMovingOverASpriteReportsEntryAndExitOnce) {
  Camera* cam = MakeCamera({0, 0});
  VisibilityProbe* probe = MakeSprite({20, 0});
  d.Step(3);
  EXPECT_TRUE(probe->calls.empty());

  cam->GetTransform().SetPosition({10, 0});  // view now reaches x = 18.89; the sprite starts at 19.5
  d.Step();
  EXPECT_TRUE(probe->calls.empty());
  cam->GetTransform().SetPosition({11, 0});  // reaches 19.89
  d.Step(5);
  EXPECT_EQ(probe->calls, (Calls{"visible@5"}));
  EXPECT_TRUE(probe->GetComponent<SpriteRenderer>()->IsVisible());

  cam->GetTransform().SetPosition({40, 0});
  d.Step(4);
  EXPECT_EQ(probe->calls, (Calls{"visible@5", "invisible@10"}));
}

TEST_F(Visibility, SpriteMovingAcrossTheViewAndItsAspect) {
  MakeCamera({0, 0});
  GameObject* go = nullptr;
  VisibilityProbe* probe = MakeSprite({0, 6}, &go);  // above the top edge at y = 5 (starts at 5.5)
  d.Step();
  EXPECT_TRUE(probe->calls.empty());
  go->GetTransform().SetPosition({0, 5.4f});  // its lower edge at 4.9 is in view
  d.Step();
  EXPECT_EQ(probe->calls, (Calls{"visible@2"}));
  go->GetTransform().SetPosition({9.5f, 0});  // left edge 9.0: past 8.89 on a 16:9 screen
  d.Step();
  EXPECT_EQ(probe->calls, (Calls{"visible@2", "invisible@3"}));
  d.SetScreenSize({1600, 720});  // wider screen, same half height: x within 11.1
  d.Step();
  EXPECT_EQ(probe->calls, (Calls{"visible@2", "invisible@3", "visible@4"}));
}

TEST_F(Visibility, AnyEnabledCameraCountsAndDisablingEndsVisibility) {
  Camera* a = MakeCamera({0, 0});
  Camera* b = MakeCamera({100, 0});
  VisibilityProbe* probe = MakeSprite({100, 0});
  d.Step();
  EXPECT_EQ(probe->calls, (Calls{"visible@1"}));
  a->SetEnabled(false);
  d.Step();
  EXPECT_EQ(probe->calls.size(), 1u) << "the second camera still sees it";
  b->SetEnabled(false);
  d.Step();
  EXPECT_EQ(probe->calls, (Calls{"visible@1", "invisible@3"}));
  b->SetEnabled(true);
  d.Step();
  EXPECT_EQ(probe->calls.back(), "visible@4");
}

TEST_F(Visibility, RendererOffOrObjectInactiveIsInvisibleAndTheProbeStillHears) {
  MakeCamera({0, 0});
  GameObject* go = nullptr;
  VisibilityProbe* probe = MakeSprite({0, 0}, &go);
  auto* sr = go->GetComponent<SpriteRenderer>();
  d.Step();
  sr->SetEnabled(false);
  d.Step();
  sr->SetEnabled(true);
  d.Step();
  probe->SetEnabled(false);  // a disabled listener is still told
  go->SetActive(false);      // a pooled object going back to its pool
  d.Step();
  sr->SetSprite("");  // nothing to draw: never visible
  go->SetActive(true);
  d.Step();
  EXPECT_EQ(probe->calls, (Calls{"visible@1", "invisible@2", "visible@3", "invisible@4"}));
}

TEST_F(Visibility, ChangesAreToldInTheOrderTheRenderersWokeWhateverWasParkedBetween) {
  Camera* cam = MakeCamera({0, 0});
  std::vector<std::string> told;
  std::vector<GameObject*> objects;
  for (const char* name : {"a", "b", "c", "d"}) {
    GameObject* go = nullptr;
    MakeSprite({20, 0}, &go)->onVisible = [&told, name] { told.emplace_back(name); };
    objects.push_back(go);
  }
  d.Step();
  // Parked and back, as pooled objects are, in an order other than the one they were made in.
  for (size_t i : {2u, 0u, 3u}) objects[i]->SetActive(false);
  d.Step();
  for (size_t i : {0u, 3u, 2u}) objects[i]->SetActive(true);
  d.Step();
  EXPECT_TRUE(told.empty());
  cam->GetTransform().SetPosition({20, 0});
  d.Step();
  EXPECT_EQ(told, (Calls{"a", "b", "c", "d"}));
  objects[1]->SetActive(false);
  d.Step(2);
  objects[1]->SetActive(true);  // parked for two passes, then seen again
  d.Step();
  EXPECT_EQ(told, (Calls{"a", "b", "c", "d", "b"}));
}

TEST_F(Visibility, DestroyedObjectsAreNotToldAndCallbacksMayChangeTheWorld) {
  MakeCamera({0, 0});
  GameObject* doomed = nullptr;
  VisibilityProbe* doomedProbe = MakeSprite({0, 0}, &doomed);
  d.Step();
  ASSERT_EQ(doomedProbe->calls.size(), 1u);
  Ref<VisibilityProbe> ref(doomedProbe);
  Destroy(doomed);
  d.Step();
  EXPECT_FALSE(ref);

  // A callback that spawns a renderer in view and destroys its own object.
  GameObject* spawner = nullptr;
  VisibilityProbe* spawnerProbe = MakeSprite({2, 0}, &spawner);
  VisibilityProbe* spawned = nullptr;
  spawnerProbe->onVisible = [&] {
    spawned = MakeSprite({-2, 0});
    Destroy(spawner);
  };
  d.Step();
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(spawned->calls.empty()) << "made during delivery: seen by the next pass";
  d.Step();
  EXPECT_EQ(spawned->calls, (Calls{"visible@4"}));
}

// The pass keeps its own copy of each renderer's live flags: every way they change between two
// passes must reach it.
TEST_F(Visibility, LiveFlagsChangedBetweenPassesAreSeen) {
  MakeCamera({0, 0});
  GameObject* parked = nullptr;
  VisibilityProbe* parkedProbe = MakeSprite({0, 0}, &parked);
  GameObject* switched = nullptr;
  VisibilityProbe* switchedProbe = MakeSprite({1, 0}, &switched);
  GameObject* stripped = nullptr;
  VisibilityProbe* strippedProbe = MakeSprite({2, 0}, &stripped);
  GameObject* hidden = nullptr;
  VisibilityProbe* hiddenProbe = MakeSprite({20, 0}, &hidden);
  d.Step();
  // Off and on again before the pass: still seen, nothing told.
  parked->SetActive(false);
  parked->SetActive(true);
  auto* sr = switched->GetComponent<SpriteRenderer>();
  sr->SetEnabled(false);
  sr->SetEnabled(true);
  // The renderer alone goes: its object stays and hears that it left the screen.
  Destroy(stripped->GetComponent<SpriteRenderer>());
  // Out of view and parked: leaves the pass's list; moved into view and back, it is seen again.
  hidden->SetActive(false);
  d.Step(2);
  hidden->GetTransform().SetPosition({-2, 0});
  hidden->SetActive(true);
  d.Step();
  EXPECT_EQ(parkedProbe->calls, (Calls{"visible@1"}));
  EXPECT_EQ(switchedProbe->calls, (Calls{"visible@1"}));
  EXPECT_EQ(strippedProbe->calls, (Calls{"visible@1", "invisible@2"}));
  EXPECT_EQ(hiddenProbe->calls, (Calls{"visible@4"}));
}

TEST_F(Visibility, WorldTextHasBoundsFromItsMeasure) {
  MakeCamera({0, 0});
  GameObject* go = GameObject::Create("Label");
  go->GetTransform().SetPosition({9.5f, 0});
  auto* text = go->AddComponent<Render::TextRenderer>("a long line of text");
  text->SetAlignment(Render::TextAlign::MiddleLeft);
  auto* probe = go->AddComponent<VisibilityProbe>();
  d.Step();
  EXPECT_TRUE(probe->calls.empty()) << "starts right of the view";
  text->SetAlignment(Render::TextAlign::MiddleRight);  // now it ends at 9.5 and reaches into view
  d.Step();
  EXPECT_EQ(probe->calls, (Calls{"visible@2"}));
  Bounds b = text->WorldBounds();
  EXPECT_NEAR(b.Max().x, 9.5f, 1e-4f);
  EXPECT_GT(b.Size().x, 2.0f);
  EXPECT_NEAR(b.Size().y, text->BoxSize().y, 1e-4f);
}

// The pass keeps each sprite's and text's box and content flag between frames: every change that
// moves a drawable's box into view must still be seen in the frame it is made.
TEST_F(Visibility, KeptBoxesSeeEachChangeInTheFrameItIsMade) {
  MakeCamera({0, 0});  // x within 8.89, y within 5
  using Change = std::function<void()>;
  struct Case {
    const char* name;
    // Builds the drawable just outside the view under the given root; gives the drawable's object
    // and the change that brings it into view.
    std::function<std::pair<GameObject*, Change>(GameObject& root)> make;
  };
  auto sprite = [](GameObject& root, Vector2 at, Vector2 size) {
    root.GetTransform().SetPosition(at);
    root.AddComponent<SpriteRenderer>("probe")->SetSize(size);
    return &root;
  };
  auto child = [](GameObject& root, Vector2 at) {
    root.GetTransform().SetPosition(at);
    GameObject* go = GameObject::Create("Child");
    go->GetTransform().SetParent(&root.GetTransform(), false);
    return go;
  };
  auto text = [](GameObject& go, const char* s) {
    auto* t = go.AddComponent<Render::TextRenderer>(s);
    t->SetAlignment(Render::TextAlign::MiddleRight);  // its box ends at its position
    return t;
  };
  const Case cases[] = {
      {"sprite scaled",
       [&](GameObject& r) {
         return std::pair{sprite(r, {10, 0}, {1, 1}), Change{[&r] {
                            r.GetTransform().SetLocalScale({4, 1, 1});
                          }}};
       }},
      {"parent scaled",
       [&](GameObject& r) {
         GameObject* go = child(r, {10, 0});
         go->AddComponent<SpriteRenderer>("probe")->SetSize({1, 1});
         return std::pair{go, Change{[&r] { r.GetTransform().SetLocalScale({4, 1, 1}); }}};
       }},
      {"sprite turned",
       [&](GameObject& r) {
         return std::pair{sprite(r, {0, 5.5f}, {4, 0.2f}),
                          Change{[&r] { r.GetTransform().SetLocalRotationZ(90); }}};
       }},
      {"parent turned",
       [&](GameObject& r) {
         GameObject* go = child(r, {0, 5.5f});
         go->AddComponent<SpriteRenderer>("probe")->SetSize({4, 0.2f});
         return std::pair{go, Change{[&r] { r.GetTransform().SetLocalRotationZ(90); }}};
       }},
      {"sprite resized",
       [&](GameObject& r) {
         GameObject* go = sprite(r, {10, 0}, {1, 1});
         return std::pair{go, Change{[go] { go->GetComponent<SpriteRenderer>()->SetSize({4, 1}); }}};
       }},
      {"sprite named",
       [&](GameObject& r) {
         GameObject* go = sprite(r, {0, 0}, {1, 1});
         go->GetComponent<SpriteRenderer>()->SetSprite("");
         return std::pair{go, Change{[go] { go->GetComponent<SpriteRenderer>()->SetSprite("probe"); }}};
       }},
      {"sprite's parent moved",
       [&](GameObject& r) {
         GameObject* go = child(r, {20, 0});
         go->AddComponent<SpriteRenderer>("probe");
         return std::pair{go, Change{[&r] { r.GetTransform().SetPosition({0, 0}); }}};
       }},
      {"text lengthened",
       [&](GameObject& r) {
         r.GetTransform().SetPosition({10, 0});
         auto* t = text(r, "a");
         return std::pair{&r, Change{[t] { t->SetText("a long line of text"); }}};
       }},
      {"text enlarged",
       [&](GameObject& r) {
         r.GetTransform().SetPosition({10, 0});
         auto* t = text(r, "abc");
         return std::pair{&r, Change{[t] { t->SetFontSize(4); }}};
       }},
      {"text given",
       [&](GameObject& r) {
         auto* t = r.AddComponent<Render::TextRenderer>();
         return std::pair{&r, Change{[t] { t->SetText("x"); }}};
       }},
      {"text's parent moved",
       [&](GameObject& r) {
         GameObject* go = child(r, {20, 0});
         text(*go, "abc");
         return std::pair{go, Change{[&r] { r.GetTransform().SetPosition({0, 0}); }}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = GameObject::Create(c.name);
    auto [go, change] = c.make(*root);
    auto* probe = go->AddComponent<VisibilityProbe>();
    d.Step(2);
    EXPECT_TRUE(probe->calls.empty()) << "starts out of view";
    change();
    d.Step();
    EXPECT_EQ(probe->calls, (Calls{"visible@" + std::to_string(Time::frameCount())}));
    Destroy(root);
    d.Step();
  }
}

TEST_F(Visibility, TextBoxesFollowAReopenedFont) {
  MakeCamera({0, 0});
  Render::Font& font = Render::Renderer::Get().GetFont();
  const std::filesystem::path realFont = Headless().fontPath;
  GameObject* go = GameObject::Create("Label");
  auto* text = go->AddComponent<Render::TextRenderer>("a long line of text");
  text->SetAlignment(Render::TextAlign::MiddleRight);
  const float real = text->BoxSize().x;
  (void)font.Open("/no/such/font.ttc", 0);  // estimates instead
  const float estimated = text->BoxSize().x;
  ASSERT_GT(std::fabs(real - estimated), 0.2f) << "the two measures must differ to tell them apart";
  const bool estimateWider = estimated > real;
  if (estimateWider) {
    ASSERT_EQ(font.Open(realFont, 0), std::nullopt);
  }
  // Its box ends at its position: it reaches into view with the wider measure only.
  go->GetTransform().SetPosition({8.89f + (real + estimated) / 2, 0});
  auto* probe = go->AddComponent<VisibilityProbe>();
  d.Step(2);
  EXPECT_TRUE(probe->calls.empty());
  if (estimateWider) {
    (void)font.Open("/no/such/font.ttc", 0);
  } else {
    ASSERT_EQ(font.Open(realFont, 0), std::nullopt);
  }
  d.Step();
  EXPECT_EQ(probe->calls, (Calls{"visible@3"}));
}

}  // namespace
