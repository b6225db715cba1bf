/*
 * Drives badges, list rows, localized labels, sprite lookups, UI layers and safe-area anchors in a
 * small scene and checks the state they leave. Objects come from code or from templates, and
 * driver->Step() advances the engine where a check depends on a component's start or on a
 * destruction that is carried out later. The text source, the assets root and the screen size are
 * set through static calls, so they reach beyond one object. Tests that replace the text source or
 * the assets root set it again before they end.
 */
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/Localize.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/SafeArea.h"

using namespace Ostrelvane;
using namespace Ostrelvane::UI;
using UiFrameworkTest::SceneTest;

namespace {

// ---- badges ----

// A badge of one topic whose condition the test sets.
class TopicBadge : public NotifyHandler {
 public:
  void Notify(NotifyType type) override {
    // Counted before the topic filter, so calls also includes notifications that this badge then
    // ignores.
    ++calls;
    if (type != NotifyType::All && type != topic) return;
    Set(RedDotType::Normal);
    Show(condition);
  }
  NotifyType topic = NotifyType::Mail;
  bool condition = false;
  int calls = 0;
};

TEST_F(SceneTest, BadgesRefreshByTopic) {
  // Gives each badge its own RedDot child and hides it, so a later IsShow() that returns true must
  // come from Notify.
  auto make = [&](const char* name, NotifyType topic) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    auto* badge = go->AddComponent<TopicBadge>();
    badge->topic = topic;
    Engine::GameObject* dot = Engine::Templates::Instantiate("RedDot", &go->GetTransform());
    badge->SetNotifyObject(dot->GetComponent<NotifyObject>());
    badge->Show(false);
    return badge;
  };
  TopicBadge* mail = make("Mail", NotifyType::Mail);
  TopicBadge* patrol = make("Patrol", NotifyType::Patrol);
  NotifyManager registry;
  registry.Initialize();
  // Neither the null entry here nor the second registration of mail below may add a call: one
  // update must leave mail->calls at 1.
  registry.Register(std::vector<INotifyListener*>{mail, patrol, nullptr});
  registry.Register(mail);
  mail->condition = patrol->condition = true;

  registry.UpdateNotify(NotifyType::Mail);
  EXPECT_EQ(mail->calls, 1) << "registered twice, called once";
  EXPECT_TRUE(mail->IsShow());
  EXPECT_FALSE(patrol->IsShow()) << "not its topic";
  EXPECT_EQ(mail->_notifyObject->_icon->SpriteName(), "red_dot_1");

  // None is neither All nor a topic, yet it is still delivered: patrol's count goes from 1 to 2,
  // while Notify returns before it reaches Show.
  registry.UpdateNotify(NotifyType::None);
  EXPECT_EQ(patrol->calls, 2);
  EXPECT_FALSE(patrol->IsShow());
  registry.UpdateNotify(NotifyType::All);
  EXPECT_TRUE(patrol->IsShow());

  registry.UnRegister(patrol);
  // Removing a listener that is already gone must change nothing.
  registry.UnRegister(patrol);
  Engine::Destroy(&mail->GetGameObject());
  // Destruction completes during the step, so the next update meets a listener that no longer
  // exists. With patrol unregistered and mail dropped, the count comes to 0.
  driver->Step();
  registry.UpdateNotify(NotifyType::All);  // the destroyed badge is skipped, not called
  EXPECT_EQ(registry.Count(), 0u);
}

TEST_F(SceneTest, BadgeLooksAndCounts) {
  Engine::GameObject* go = Engine::Templates::Instantiate("RedDot");
  auto* dot = go->GetComponent<NotifyObject>();
  // None and Normal share one sprite. Number comes last on purpose for the checks below, which
  // start from that look.
  for (auto [type, sprite] :
       {std::pair{RedDotType::None, "red_dot_1"}, std::pair{RedDotType::Normal, "red_dot_1"},
        std::pair{RedDotType::Equip, "equip_dot"}, std::pair{RedDotType::LevelUp, "red_dot_2"},
        std::pair{RedDotType::Number, "red_dot_3"}}) {
    dot->Set(type);
    EXPECT_EQ(dot->_icon->SpriteName(), sprite);
  }
  // The Number look alone does not bring up the label; SetNum both writes the digits and activates
  // it.
  EXPECT_FALSE(dot->_number->GetGameObject().ActiveSelf());
  dot->SetNum(12);
  EXPECT_EQ(dot->_number->GetText(), "12");
  EXPECT_TRUE(dot->_number->GetGameObject().ActiveSelf());

  // A handler that was never given a NotifyObject must accept Set, Show and SetNum, and IsShow
  // stays false even after Show(true).
  NotifyHandler* bare = Engine::GameObject::Create("Bare")->AddComponent<NotifyHandler>();
  bare->Set(RedDotType::Equip);
  bare->Show(true);
  bare->SetNum(3);
  EXPECT_FALSE(bare->IsShow()) << "without a graphic nothing shows";
}

// ---- list presenter ----

struct Row : Engine::Component, IListElementPresenter<int> {
  void Set(const int& source) override { value = source; }
  // No list in these tests contains -1, so a row that was never given its element stands out in
  // Values().
  int value = -1;
};

// Runs the presenter on two tiny templates written to a temporary folder: R, whose root carries a
// Row, and Plain, whose root carries none.
class ListPresenterTest : public SceneTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/R.json")
        << R"({"name": "R", "root": {"name": "R", "components": [{"type": "Test.Row"}]}})";
    std::ofstream(dir / "templates/Plain.json") << R"({"name": "Plain", "root": {"name": "Plain"}})";
    // Must match the type string in R.json, since that string is how the template finds the
    // component to create.
    Engine::ComponentRegistry::Register<Row>("Test.Row");
    SceneTest::SetUp();
    // The root moves only after the base set-up has run, and the cache is cleared so that template
    // names resolve in the temporary folder. TearDown goes the other way: base first, then the
    // usual root.
    Engine::Assets::SetRoot(dir.Path());
    Engine::Templates::ClearCache();
    list = Engine::GameObject::Create("List")->AddComponent<ListPresenter>();
    list->_childTemplate = "R";
  }
  void TearDown() override {
    SceneTest::TearDown();
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
  }
  // Child names in order, whether or not the child carries a Row.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(list->GetCount()));
    for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetChild(i)->Name());
    return out;
  }
  // Reads only children that carry a Row, so the result can be shorter than Names().
  [[nodiscard]] std::vector<int> Values() const {
    std::vector<int> out;
    for (Row* r : list->GetEnumerable<Row>()) out.push_back(r->value);
    return out;
  }
  TestCommon::TempDir dir;
  ListPresenter* list = nullptr;
};

TEST_F(ListPresenterTest, RowsAreReusedAndOnlyTheDifferenceIsMadeOrRemoved) {
  list->Set<Row>(std::vector<int>{10, 20, 30});
  EXPECT_EQ(Names(), (std::vector<std::string>{"R001", "R002", "R003"}));
  EXPECT_EQ(Values(), (std::vector<int>{10, 20, 30}));
  // Kept to prove reuse by identity: the same object must still be child 0 after the list shrinks,
  // grows and is refilled.
  Engine::GameObject* first = list->GetChild(0);

  list->Set<Row>(std::vector<int>{7});
  EXPECT_EQ(Names(), std::vector<std::string>{"R001"}) << "the last rows go, at once";
  EXPECT_EQ(list->GetChild(0), first);
  EXPECT_EQ(Values(), std::vector<int>{7});

  // Grown again with no step after the shrink, so the rows just dropped must neither be counted
  // nor hold on to the names R002 and R003.
  list->Set<Row>(std::vector<int>{1, 2, 3});
  EXPECT_EQ(Names(), (std::vector<std::string>{"R001", "R002", "R003"}));
  EXPECT_EQ(list->GetChild(0), first);
  driver->Step();
  list->Set<Row>(std::vector<int>{4, 5, 6});
  EXPECT_EQ(list->GetChild(0), first) << "same length: nothing made or destroyed";
  EXPECT_EQ(Values(), (std::vector<int>{4, 5, 6}));

  // Unlike a shrinking Set, RemoveChild takes effect with the engine's next step: the count is
  // still 3 right after the call and 2 once the driver has stepped.
  list->RemoveChild(list->GetChild(2));
  EXPECT_EQ(list->GetCount(), 3) << "counted until the engine destroys it";
  driver->Step();
  EXPECT_EQ(list->GetCount(), 2);
  list->Set<Row>(std::vector<int>{});
  EXPECT_TRUE(list->IsEmpty());
}

TEST_F(ListPresenterTest, RowsWithoutThePresenterAreSkipped) {
  // The plain child takes index 0, so Set<Row> has to make just one more row for its two values.
  // Value 1 falls on the plain child and is skipped, and value 2 goes to R002.
  list->Add("Plain");
  list->Set<Row>(std::vector<int>{1, 2});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Plain001", "R002"}));
  EXPECT_EQ(Values(), std::vector<int>{2}) << "the heading row carries no Row";
}

// ---- localized label ----

class Texts : public ITextSource {
 public:
  [[nodiscard]] std::string Get(std::string_view id) const override {
    // The prefix shows which language was current when a label last fetched its text.
    return std::string(korean ? "ko:" : "en:") + std::string(id);
  }
  bool korean = false;
};

TEST_F(SceneTest, LabelsFollowLanguageChanges) {
  Texts texts;
  LocalizedText::SetSource(&texts);
  // Created inactive so that _id is in place before Localize can start; activating it afterwards
  // lets it start with the id set.
  auto label = [&](const char* name, const char* id, bool active) {
    Engine::GameObject* go = Engine::GameObject::CreateInactive(name);
    go->AddComponent<Gui::Text>()->SetText("authored");
    auto* l = go->AddComponent<Localize>();
    l->_id = id;
    go->SetActive(active);
    return go;
  };
  Engine::GameObject* shown = label("Shown", "info_008", true);
  Engine::GameObject* hiddenLater = label("HiddenLater", "info_055", true);
  Engine::GameObject* neverActive = label("NeverActive", "info_146", false);
  driver->Step();
  EXPECT_EQ(*driver->Text("Shown"), "en:info_008");
  // Hidden only after it has started, so it keeps its subscription. NeverActive has not started
  // and still shows "authored" after the language change.
  hiddenLater->SetActive(false);

  texts.korean = true;
  LocalizedText::LanguageChanged().Raise();
  EXPECT_EQ(*driver->Text("Shown"), "ko:info_008");
  EXPECT_EQ(*driver->Text("HiddenLater"), "ko:info_055") << "once awake it follows while inactive";
  EXPECT_EQ(*driver->Text("NeverActive"), "authored");
  neverActive->SetActive(true);
  driver->Step();
  EXPECT_EQ(*driver->Text("NeverActive"), "ko:info_146") << "written when it first starts";

  shown->GetComponent<Localize>()->SetText("");
  EXPECT_EQ(*driver->Text("Shown"), "ko:info_008") << "an empty id keeps the last text";
  Engine::Destroy(shown);
  driver->Step();
  LocalizedText::LanguageChanged().Raise();  // a destroyed label has unsubscribed
  // The source is a local of this test, so the static pointer must be cleared before it goes out
  // of scope.
  LocalizedText::SetSource(nullptr);
}

// ---- sprite cache ----

TEST_F(SceneTest, SpriteCacheAsksTheAtlasOnceForAFoundSprite) {
  Engine::GameObject* go = Engine::Templates::Instantiate("RedDot");
  auto* image = go->GetComponent<AtlasImage>();
  driver->Step();
  ASSERT_TRUE(image->atlas());
  EXPECT_EQ(image->SpriteName(), "red_dot_1") << "set on start from its sprite name";
  const Gui::SpriteAtlas* atlas = image->atlas().get();
  Sprites& sprites = manager->sprites();
  // Lookups are compared with this base because the image has already fetched its first sprite.
  // Two calls for equip_dot add 1, then two for the missing name add 2, which gives before + 3.
  int before = atlas->Lookups();
  sprites.SetSprite(image, "equip_dot");
  sprites.SetSprite(image, "equip_dot");
  EXPECT_EQ(atlas->Lookups(), before + 1);
  EXPECT_EQ(image->SpriteName(), "equip_dot");
  sprites.SetSprite(image, "no_such_sprite");
  sprites.SetSprite(image, "no_such_sprite");
  EXPECT_EQ(atlas->Lookups(), before + 3) << "a miss is asked again";
  EXPECT_EQ(image->GetSprite(), nullptr);
  sprites.SetSprite(image, "red_dot_2");
  sprites.SetSprite(image, "");
  EXPECT_EQ(image->GetSprite(), nullptr) << "an empty name clears";

  EXPECT_EQ(sprites.GetSprite(Ostrelvane::SpriteType::Item, "icon_gold")->name, "icon_gold");
  // The None type yields no sprite even for a name that the Item type finds.
  EXPECT_EQ(sprites.GetSprite(Ostrelvane::SpriteType::None, "icon_gold"), nullptr);

  auto other = std::make_shared<Gui::SpriteAtlas>("Other", std::vector<std::string>{"red_dot_1"});
  image->_spriteName.clear();
  image->SetSprite(other);
  EXPECT_NE(image->atlas(), other) << "no sprite name: the atlas is not taken";
}

// ---- UI root and safe area ----

TEST_F(SceneTest, LoadedUIGoesOnTopOfItsLayer) {
  // Keys 0 to 7 each have a canvas; key 8, used below, has none.
  for (int key = 0; key < 8; ++key) ASSERT_NE(manager->GetCanvas(key), nullptr) << key;
  auto* a = manager->LoadUI<ButtonActionPopup>("ButtonActionPopup", 2);
  auto* b = manager->LoadUI<Gui::RectTransform>("Loading", 2);
  ASSERT_TRUE(a && b);
  // Loaded UI is parented to the canvas's first child, the SafeArea object, not to the canvas
  // itself. The popup is child 0 there and Loading is child 1.
  Engine::Transform* safe = manager->GetCanvas(2)->GetTransform().GetChild(0);
  EXPECT_EQ(safe->GetGameObject().Name(), "SafeArea");
  EXPECT_EQ(safe->GetChild(1), &b->GetTransform()) << "the later one draws above";
  // Without a canvas for the key the object is still created and returned, but it has no parent.
  auto* unattached = manager->LoadUI<ButtonActionPopup>("ButtonActionPopup", 8);
  ASSERT_NE(unattached, nullptr);
  EXPECT_EQ(unattached->GetTransform().Parent(), nullptr);
  EXPECT_EQ(manager->LoadUI<ButtonActionPopup>("NoSuchTemplate", 2), nullptr);
  // The component is looked up after the template has been placed, so a null result still leaves
  // one child on layer 3.
  EXPECT_EQ(manager->LoadUI<NotifyObject>("Loading", 3), nullptr) << "no such component; the object stays";
  EXPECT_EQ(manager->GetCanvas(3)->GetTransform().GetChild(0)->ChildCount(), 1);
}

TEST_F(SceneTest, SafeAreaAnchorsFollowOnlyTheTopAndRight) {
  struct Case {
    const char* name;
    Engine::Vector2 screen;
    Engine::Rect safe;
    Engine::Vector2 anchorMax;
  };
  // The upper anchor is the far edge of the safe rectangle divided by the screen size. With the
  // bottom inset, y 100 plus height 2200 gives 2300, and 2300 / 2400 is about 0.958, the same as
  // for the top cut-out. The lower anchor stays at 0, so the 100 units at the bottom are not kept
  // free.
  for (const Case& c :
       {Case{"full screen", {1280, 720}, {0, 0, 1280, 720}, {1, 1}},
        Case{"portrait cut-out at the top", {1080, 2400}, {0, 0, 1080, 2300}, {1, 2300.0f / 2400}},
        Case{"bottom inset", {1080, 2400}, {0, 100, 1080, 2200}, {1, 2300.0f / 2400}},
        Case{"right cut-out", {2400, 1080}, {0, 0, 2300, 1080}, {2300.0f / 2400, 1}}}) {
    SCOPED_TRACE(c.name);
    // Screen values must be set before SafeArea is added: the anchors are checked with no step in
    // between, so they are worked out as the component is added.
    Gui::Screen::SetSize(c.screen);
    Gui::Screen::SetSafeArea(c.safe);
    Engine::GameObject* go = Engine::GameObject::Create("Layer");
    auto* rt = go->AddComponent<Gui::RectTransform>();
    go->AddComponent<SafeArea>();
    EXPECT_EQ(rt->AnchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_NEAR(rt->AnchorMax().x, c.anchorMax.x, 1e-5);
    EXPECT_NEAR(rt->AnchorMax().y, c.anchorMax.y, 1e-5);
  }
  // A zero size cannot be divided by, so the transform has to keep its default anchors of 0.5.
  Gui::Screen::SetSize({0, 0});
  Engine::GameObject* go = Engine::GameObject::Create("Zero");
  auto* rt = go->AddComponent<Gui::RectTransform>();
  go->AddComponent<SafeArea>();
  EXPECT_EQ(rt->AnchorMax(), (Engine::Vector2{0.5f, 0.5f})) << "a zero screen leaves the anchors";
}

}  // namespace
