/*
 * Checks the back-to-front order in which renderers are drawn. One test compares hand-made sort
 * keys directly, and the other creates real sprite renderers, sorts them with the renderer's own
 * function and reads back their object names. The layer list is set through a static call, so a
 * scope guard installs a list for one test and leaves a lone Default layer behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;
using Render::DrawsBefore;
using Render::SortKey;

namespace {

// The destructor runs on a failed ASSERT too. It installs a fixed list rather than the one that
// was there before, so nested guards would not restore each other.
struct LayersGuard {
  explicit LayersGuard(std::vector<std::string> names) { Render::SortingLayers::Set(std::move(names)); }
  ~LayersGuard() { Render::SortingLayers::Set({"Default"}); }
};

TEST(Sorting, KeysOrderByLayerThenOrderThenYThenCreation) {
  struct Case {
    // A key is written as layer, order, y, creation number.
    SortKey a, b;
    bool sortByY;
    bool aFirst;
    const char* why;
  };
  const Case cases[] = {
      {{0, 5, 0, 9}, {1, -5, 0, 1}, false, true, "a lower layer is behind whatever its order"},
      {{2, 0, 0, 1}, {1, 100, 0, 2}, false, false, "a higher layer is in front"},
      {{1, -1, 0, 9}, {1, 0, 0, 1}, false, true, "lower order in the same layer is behind"},
      {{1, 3, 0, 1}, {1, 2, 0, 2}, false, false, "higher order is in front"},
      {{1, 0, 5, 1}, {1, 0, -5, 2}, true, true, "by y: higher y is behind"},
      {{1, 0, -5, 1}, {1, 0, 5, 2}, true, false, "by y: lower y is in front even when made first"},
      {{1, 0, -5, 1}, {1, 0, 5, 2}, false, true, "without y sorting the one made first is behind"},
      {{1, 0, 2, 3}, {1, 0, 2, 4}, true, true, "equal y: made first is behind"},
      {{1, 1, 9, 1}, {1, 0, -9, 2}, true, false, "order outranks y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DrawsBefore(c.a, c.b, c.sortByY), c.aFirst) << c.why;
    // For two different keys exactly one direction may be true; a comparison that says yes both
    // ways would pass the first check alone.
    EXPECT_EQ(DrawsBefore(c.b, c.a, c.sortByY), !c.aFirst) << c.why << " (swapped)";
  }
  SortKey same{1, 1, 1, 1};
  EXPECT_FALSE(DrawsBefore(same, same, true)) << "strict ordering";
}

TEST(Sorting, RenderersSortByConfiguredLayerNames) {
  // Declared before the driver, so it is destroyed after it.
  LayersGuard layers({"Background", "Default", "Character", "Effect"});
  Driver d;
  LogCapture log;
  struct SortCase {
    const char* name;
    const char* layer;
    int32_t order;
    float y;
  };
  // Made in this order; the expected draw order is below.
  const SortCase cases[] = {
      {"effect", "Effect", -10, 0},    {"foe_low", "Character", 0, -1},  {"hero", "Character", 0, 1},
      {"ground", "Background", 50, 0}, {"unknown", "NoSuchLayer", 1, 0}, {"plain", "Default", 0, 0},
      {"shadow", "Character", -1, -9},
  };
  std::vector<Render::Drawable*> items;
  for (const auto& s : cases) {
    auto* go = GameObject::Create(s.name);
    go->GetTransform().SetPosition({0, s.y});
    auto* sr = go->AddComponent<Render::SpriteRenderer>(s.name);
    sr->SetSortingLayerName(s.layer);
    sr->SetSortingOrder(s.order);
    items.push_back(sr);
  }
  // Each call sorts a fresh copy, so no result depends on an earlier sort.
  auto names = [&](bool byY) {
    auto sorted = items;
    Render::Renderer::SortBackToFront(sorted, byY);
    std::vector<std::string> out;
    out.reserve(sorted.size());
    for (auto* r : sorted) out.push_back(r->GetGameObject().Name());
    return out;
  };
  using Names = std::vector<std::string>;
  // ground comes first despite order 50 because its layer is lowest, and shadow's order -1 beats
  // its low y of -9. unknown falls into Default, where its order 1 puts it after plain.
  EXPECT_EQ(names(true), (Names{"ground", "plain", "unknown", "shadow", "hero", "foe_low", "effect"}));
  EXPECT_EQ(names(false), (Names{"ground", "plain", "unknown", "shadow", "foe_low", "hero", "effect"}))
      << "without y sorting, foe_low was made first";
  items[2]->GetTransform().SetPosition({0, -2});  // hero steps below foe_low
  EXPECT_EQ(names(true)[5], "hero");
  // Three sorts have run by now, so a warning on each sort would be counted here.
  EXPECT_EQ(log.Count("NoSuchLayer"), 1) << "an unknown layer warns once and sorts as Default";

  // The renderers are not given their layer names again, so positions remembered from the old list
  // would fail here.
  Render::SortingLayers::Set(
      {"Effect", "Character", "Default", "Background"});  // renderers follow a new list
  EXPECT_EQ(names(true).front(), "effect");
  EXPECT_EQ(names(true).back(), "ground");
}

}  // namespace
