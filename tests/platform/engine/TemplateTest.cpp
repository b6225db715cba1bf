/*
 * Checks how JSON templates become game objects: nesting, overrides, references between nodes,
 * palette colours and the errors reported for bad input. The fixture registers two small component
 * types and points the asset root at a temporary directory; tests write their files there, then
 * instantiate or validate them by key. The asset root and the template cache are reached through
 * static calls and outlast a single test, so they are set up before each one and reset after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "tests/common/TempDir.h"

using namespace Engine;

namespace {

struct Label : Component {
  std::string text;
  int32_t size = 0;
  Color color;
  // The names given here are the keys a template's JSON has to use; any other spelling is reported
  // as an unknown field.
  static void RegisterType() {
    ComponentRegistry::Register<Label>("Test.Label")
        .Field("text", &Label::text)
        .Field("size", &Label::size)
        .Field("color", &Label::color);
  }
};

struct Popup : Component {
  Ref<Label> _title;
  Ref<GameObject> _ok;
  std::vector<float> weights;
  bool titleSetAtAwake = false;
  // Awake runs inside Instantiate, before the test has a pointer to the popup, so the result is
  // kept in a flag. Reading the overridden text through _title shows that both the reference and
  // the other component's fields were already in place.
  void Awake() override { titleSetAtAwake = _title && _title->text == "system_001"; }
  static void RegisterType() {
    ComponentRegistry::Register<Popup>("Test.Popup")
        .Field("_title", &Popup::_title)
        .Field("_ok", &Popup::_ok)
        .Field("weights", &Popup::weights);
  }
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Label::RegisterType();
    Popup::RegisterType();
    std::filesystem::create_directories(dir / "templates");
    Assets::SetRoot(dir.Path());
    // Tests reuse keys such as "Panel" and "Bad" with different text, so nothing cached by an
    // earlier test may remain.
    Templates::ClearCache();
    LayerNames::Set(5, "UI");
  }
  void TearDown() override {
    Templates::ClearCache();
    // The root is moved away while dir still exists; the member is destroyed only after TearDown.
    Assets::SetRoot(TestCommon::AssetsDir());
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the rescan.
    std::ofstream(dir / ("templates/" + name + ".json")) << text;
    Assets::Rescan();
  }
  TestCommon::TempDir dir;
};

TEST_F(TemplateTest, NestedTemplateWithOverridesAndReferences) {
  Write("Panel", R"({"name": "Panel", "root": {"name": "Panel", "children": [
      {"name": "Title", "components": [{"type": "Test.Label", "text": "none", "size": 20}]}]}})");
  Write("Popup", R"({"name": "Popup", "root": {"name": "Popup", "layer": "UI",
      "components": [{"type": "Test.Popup", "_title": {"ref": "Panel/Title"}, "_ok": {"ref": "Panel/Ok"},
                      "weights": [1, 2.5]}],
      "children": [{"name": "Panel", "template": "Panel",
                    "overrides": {"Title": {"Test.Label": {"text": "system_001", "color": [1, 0, 0]}}},
                    "children": [{"name": "Ok"}]}]}})");
  Driver d;
  GameObject* go = Templates::Instantiate("Popup", nullptr, {3, 4, 0}, 0);
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<Popup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->titleSetAtAwake) << "fields and references are set before Awake";
  // Overrides merge field by field: text was replaced, while size keeps the 20 that Panel gave it.
  EXPECT_EQ(popup->_title->size, 20);
  // Three numbers are enough for a colour; alpha then becomes 1.
  EXPECT_EQ(popup->_title->color, (Color{1, 0, 0, 1}));
  // Ok is not part of Panel's own template but a child added at the nesting node. It ends up
  // beside Title, and the parent's component can refer to it by path.
  EXPECT_EQ(popup->_ok.Get(), d.Find("Popup/Panel/Ok"));
  EXPECT_EQ(popup->weights, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(go->Layer(), 5);
  EXPECT_FLOAT_EQ(go->GetTransform().Position().x, 3);
  EXPECT_TRUE(Templates::Validate("Popup").empty());
}

TEST_F(TemplateTest, ValidationNamesEveryProblem) {
  Write("Bad", R"({"name": "Bad", "root": {"name": "Bad", "components": [
      {"type": "Test.Nope"},
      {"type": "Test.Label", "colour": [1, 1, 1], "size": "big"},
      {"type": "Test.Popup", "_title": {"ref": "Missing/Child"}}],
      "children": [{"name": "Loop", "template": "Loop"}]}})");
  // Names itself as its own child, so expanding it would never end; validation has to stop at a
  // depth limit and report it.
  Write("Loop",
        R"({"name": "Loop", "root": {"name": "Loop", "children": [{"name": "Again", "template": "Loop"}]}})");
  Driver d;
  LogCapture capture;
  // One call has to return all the problems checked below; the first must not hide the rest.
  auto errors = Templates::Validate("Bad");
  auto has = [&](const std::string& text) {
    for (const auto& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("unknown component type 'Test.Nope'"));
  EXPECT_TRUE(has("Test.Label.colour: unknown field"));
  EXPECT_TRUE(has("Test.Label.size: value of the wrong kind"));
  EXPECT_TRUE(has("dangling reference 'Missing/Child'"));
  EXPECT_TRUE(has("nest too deep"));
  EXPECT_FALSE(Templates::Validate("Absent").empty());
  EXPECT_EQ(Templates::Instantiate("Absent"), nullptr);
  // A template written after a failed load is found: failures are not cached.
  Write("Absent", R"({"name": "Absent", "root": {"name": "Absent"}})");
  EXPECT_NE(Templates::Instantiate("Absent"), nullptr);
}

TEST_F(TemplateTest, ColoursByPaletteNameResolveAtLoad) {
  std::filesystem::create_directories(dir / "art");
  std::ofstream(dir / "art/palette.json") << R"({"colors": {"ink": "#1b1e28", "gold": "#f2c230"}})";
  Write("Named", R"({"name": "Named", "root": {"name": "Named", "children": [
      {"name": "A", "components": [{"type": "Test.Label", "color": "@gold"}]},
      {"name": "B", "components": [{"type": "Test.Label", "color": "@ink/0.6"}]}]}})");
  Driver d;
  GameObject* go = Templates::Instantiate("Named");
  ASSERT_NE(go, nullptr);
  const Color gold = go->GetTransform().Find("A")->GetGameObject().GetComponent<Label>()->color;
  const Color ink = go->GetTransform().Find("B")->GetGameObject().GetComponent<Label>()->color;
  // Each pair of hex digits is divided by 255, so f2 is 242 / 255, about 0.949. Without a suffix
  // alpha is 1, while "/0.6" after the name sets it.
  EXPECT_EQ(gold, (Color{0xf2 / 255.0f, 0xc2 / 255.0f, 0x30 / 255.0f, 1}));
  EXPECT_EQ(ink, (Color{0x1b / 255.0f, 0x1e / 255.0f, 0x28 / 255.0f, 0.6f}));

  // In turn: a name not in the palette, an alpha of 2, a slash with no alpha, a name without its
  // @, and an @ without a name.
  for (const char* bad : {"@teal", "@ink/2", "@ink/", "ink", "@"}) {
    Write("Bad", std::string(R"({"name": "Bad", "root": {"name": "Bad", "components": [)") +
                     R"({"type": "Test.Label", "color": ")" + bad + R"("}]}})");
    auto errors = Templates::Validate("Bad");
    // Has to end the test on failure, since errors[0] is read next and an empty list has no first
    // element.
    ASSERT_EQ(errors.size(), 1u) << bad;
    EXPECT_NE(errors[0].find("Test.Label.color"), std::string::npos) << bad << ": " << errors[0];
  }
}

// Malformed nodes are reported at their place, never thrown; the place stays right after a nested
// template's overrides and children were built.
TEST_F(TemplateTest, MalformedNodesAreCollectedNotThrown) {
  Write("Panel", R"({"name": "Panel", "root": {"name": "Panel", "children": [
      {"name": "Title", "components": [{"type": "Test.Label"}]}]}})");
  Write("BadRoot", R"({"name": "BadRoot", "root": {"name": "BadRoot", "active": "yes"}})");
  // The root is JSON placed under the template's "root" key; the error is a piece of text that at
  // least one reported message must contain.
  struct Case {
    const char* root;
    const char* error;
  };
  // In the first case the stray 7 follows a nested template, so the expected place is Holder and
  // not P or Title, which were visited just before. The root with a bad rotation and a bad tag is
  // listed twice, once for each message, because both must be reported for the same node.
  const Case cases[] = {
      {R"({"name": "R", "children": [{"name": "Holder", "children": [
           {"name": "P", "template": "Panel", "overrides": {"Title": {"Test.Label": {"size": "x"}}}}, 7]}]})",
       "at Holder: a child is not an object"},
      {R"({"name": "R", "children": [{"name": "P", "template": "Panel",
           "overrides": {"Title": {"Test.Label": {"size": "x"}}}}]})",
       "at P/Title Test.Label.size: value of the wrong kind"},
      // Paths longer than a short string's buffer: a place kept by view would read freed memory.
      {R"({"name": "R", "children": [{"name": "HolderOfPanels", "children": [
           {"name": "PanelWithTitle", "template": "Panel", "overrides": {"Title": {"Test.Label": {"size": 1}}}},
           {"name": "NotATemplate", "template": 5}]}]})",
       "at HolderOfPanels/NotATemplate: template is not a key"},
      {R"({"name": "R", "children": [{"name": "A", "active": "yes"}]})", "at A: active is not a bool"},
      {R"({"name": "R", "active": []})", "active is not a bool"},
      {R"({"name": "R", "children": [{"name": "P", "template": "Panel", "active": 1}]})",
       "at P: active is not a bool"},
      {R"({"name": "R", "children": [{"name": "B", "template": "BadRoot"}]})", "active is not a bool"},
      {R"({"name": "R", "children": [{"name": 5}]})", "name is not a text"},
      {R"({"name": "R", "rotation": 1e300, "tag": 7})", "bad rotation"},
      {R"({"name": "R", "rotation": 1e300, "tag": 7})", "tag is not a text"},
      {R"({"name": "R", "children": [{"name": "P", "template": "Panel",
           "overrides": {"Title": {"Test.Label": 5}}}]})",
       "fields of 'Test.Label' are not an object"},
      {R"({"name": "R", "children": [{"name": "P", "template": "Panel", "overrides": []}]})",
       "overrides is not an object"},
  };
  Driver d;
  LogCapture capture;
  for (const Case& c : cases) {
    Write("Case", std::string(R"({"name": "Case", "root": )") + c.root + "}");
    // Every case is written under the same key, so without this a template cached from the case
    // before could be checked instead. Panel and BadRoot stay on disk and can be loaded again.
    Templates::ClearCache();
    std::vector<std::string> errors;
    // A throw ends the test here, whereas a missing message below only fails its own case and lets
    // the others run.
    ASSERT_NO_THROW(errors = Templates::Validate("Case")) << c.root;
    bool found = false;
    for (const auto& e : errors) found = found || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << c.root << "\nwanted: " << c.error << "\ngot: " << ::testing::PrintToString(errors);
    // Building from the same malformed input must not throw either; whether an object comes back
    // is left open.
    ASSERT_NO_THROW(Templates::Instantiate("Case")) << c.root;
  }
}

TEST_F(TemplateTest, AssetKeysStayInsideTheRoot) {
  // The file really exists inside the root, so the first load below is refused for the form of its
  // key and not for want of a file. The last load reaches the same file by its plain key.
  std::ofstream(dir / "secret.json") << "{}";
  Driver d;
  EXPECT_FALSE(Assets::LoadText("templates/../secret").has_value());
  EXPECT_FALSE(Assets::LoadText("/etc/passwd", "").has_value());
  EXPECT_TRUE(Assets::LoadText("secret").has_value());
}

}  // namespace
