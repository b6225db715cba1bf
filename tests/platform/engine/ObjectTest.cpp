/*
 * Drives small worlds of game objects frame by frame and checks the order and timing of what their
 * components are told. A test creates a Driver, builds objects under it, calls Step and then
 * compares the callbacks recorded in a shared log, or the state of Refs, look-ups and transforms.
 * Logger and Tagged reach that log through g_log, which the fixture sets before a test and clears
 * after it. Destroy takes effect at the end of a step, so raw pointers to destroyed objects must
 * not be used after the next Step; Refs and saved ids stand in for them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using namespace Engine;

namespace {

// Points at the running fixture's log, since components have no other way to reach it. While it is
// null, callbacks record nothing.
std::vector<std::string>* g_log = nullptr;

struct Logger : Component {
  std::string tag;
  explicit Logger(std::string t = "L") : tag(std::move(t)) {}
  void Log(const char* what) {
    if (g_log) g_log->push_back(tag + ":" + what);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

// The log is a member, so it outlives the Driver that a test body holds as a local: callbacks made
// while that Driver goes away still find a live vector.
class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
};

TEST_F(ObjectTest, LifecycleOrder) {
  Driver d;
  auto* go = GameObject::Create("A");
  go->AddComponent<Logger>();
  EXPECT_EQ(log, (std::vector<std::string>{"L:Awake", "L:OnEnable"}));
  // Awake and OnEnable have already run inside AddComponent; Start waits for the first frame and
  // comes just before the first Update.
  d.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"L:Awake", "L:OnEnable", "L:Start", "L:Update"}));
  log.clear();
  go->SetActive(false);
  go->SetActive(true);
  Destroy(go);
  EXPECT_EQ(log, (std::vector<std::string>{"L:OnDisable", "L:OnEnable"}))
      << "destruction waits for the frame end";
  d.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"L:OnDisable", "L:OnEnable", "L:OnDisable", "L:OnDestroy"}))
      << "an object being destroyed gets no more updates";
}

TEST_F(ObjectTest, RefReadsNullAfterDestroy) {
  Driver d;
  auto* go = GameObject::Create("A");
  auto* c = go->AddComponent<Logger>();
  Ref<GameObject> rg(go);
  Ref<Logger> rc(c);
  // Ids are copied now because both pointers dangle after the step. Either slot may be handed out
  // next, so the check below accepts both.
  const uint32_t freed[] = {go->InstanceId(), c->InstanceId()};
  Destroy(go);
  EXPECT_TRUE(rg) << "readable until the end of the frame";
  EXPECT_TRUE(go->IsDestroying());
  d.Step();
  EXPECT_FALSE(rg);
  EXPECT_FALSE(rc);
  // A new object in a freed slot is not the old one.
  auto* other = GameObject::Create("B");
  EXPECT_TRUE(other->InstanceId() == freed[0] || other->InstanceId() == freed[1])
      << "a freed slot was reused";
  EXPECT_EQ(rg.Get(), nullptr);
  EXPECT_EQ(rc.Get(), nullptr);
}

// A Ref kept past its world (a static, say) must not find the object of a later world that took
// the same slot number: that object is another one, and the old one is freed memory.
TEST_F(ObjectTest, RefKeptPastItsRuntimeReadsNullInTheNextOne) {
  Ref<GameObject> kept;
  // The number outlives the first world, whose Driver ends with the inner block before the second
  // one is made.
  uint32_t slot = 0;
  {
    Driver d;
    auto* go = GameObject::Create("First");
    kept = go;
    slot = go->InstanceId();
  }
  Driver d;
  GameObject* same = nullptr;
  // Which slot a new world hands out first is not assumed: objects are made until one gets the old
  // number, 64 at the most.
  for (int32_t i = 0; i < 64 && same == nullptr; ++i) {
    auto* go = GameObject::Create("Second");
    if (go->InstanceId() == slot) same = go;
  }
  ASSERT_NE(same, nullptr) << "the later world reuses the slot number";
  EXPECT_EQ(kept.Get(), nullptr);
}

// Destroys its own object and goes on working in the same callback, which holds only because
// Destroy is deferred to the frame's end.
struct Spawner : Component {
  int32_t created = 0;
  void Update() override {
    // Destroy self and make objects from inside a callback.
    Destroy(&GetGameObject());
    auto* child = GameObject::Create("Spawned");
    child->AddComponent<Logger>("S");
    ++created;
  }
  // Makes and destroys an object while destruction is already under way, so the teardown must also
  // take in what is added to it meanwhile.
  void OnDestroy() override {
    auto* late = GameObject::Create("FromOnDestroy");
    Destroy(late);
  }
};

TEST_F(ObjectTest, DestroyAndCreateInsideCallbacks) {
  Driver d;
  auto* go = GameObject::Create("Spawner");
  auto* s = go->AddComponent<Spawner>();
  Ref<Spawner> rs(s);
  d.Step();
  EXPECT_FALSE(rs);
  EXPECT_NE(d.Find("Spawned"), nullptr);
  EXPECT_EQ(d.Find("Spawner"), nullptr);
  EXPECT_EQ(d.Find("FromOnDestroy"), nullptr) << "an object destroyed inside OnDestroy goes the same frame";
  // The spawned child is sure to have started only after a second frame; the first one created it
  // in the middle of its Update pass.
  d.Step();
  EXPECT_NE(std::find(log.begin(), log.end(), "S:Start"), log.end());
}

TEST_F(ObjectTest, HierarchyActiveStateAndSiblingOrder) {
  Driver d;
  auto* root = GameObject::Create("Root");
  auto* a = GameObject::Create("A", &root->GetTransform());
  auto* b = GameObject::Create("B", &root->GetTransform());
  auto* c = GameObject::Create("C", &a->GetTransform());
  c->AddComponent<Logger>("C");
  // Switching off the root reaches the grandchild through A. Its own flag stays true, which is
  // what brings it back when the root returns. C carries the sole Logger here, so the last log
  // entry is its own.
  root->SetActive(false);
  EXPECT_FALSE(c->ActiveInHierarchy());
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_EQ(log.back(), "C:OnDisable");
  root->SetActive(true);
  EXPECT_EQ(log.back(), "C:OnEnable");

  b->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(root->GetTransform().GetChild(0), &b->GetTransform());
  EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 0);
  EXPECT_EQ(d.Find("Root/A/C"), c);
  // C lies below A, which lies below the root, so the root cannot go under it; SetParent answers
  // false.
  EXPECT_FALSE(root->GetTransform().SetParent(&c->GetTransform())) << "no cycles";

  root->GetTransform().SetPosition({10, 0, 0});
  root->GetTransform().SetRotationZ(90);
  // The root's quarter turn carries the local (1, 0) to (0, 1), and its position adds 10 to x, so
  // A stands at (10, 1) in the world.
  a->GetTransform().SetLocalPosition({1, 0, 0});
  Vector3 p = a->GetTransform().Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  // With true, the local values are worked out anew so that the world ones stay: without a parent,
  // A must itself hold y = 1 and the 90 degrees.
  a->GetTransform().SetParent(nullptr, true);
  EXPECT_NEAR(a->GetTransform().Position().y, 1, 1e-4) << "world placement kept";
  EXPECT_NEAR(a->GetTransform().RotationZ(), 90, 1e-4);
}

TEST_F(ObjectTest, GetComponentInParentAndChildren) {
  Driver d;
  auto* root = GameObject::Create("Root");
  root->AddComponent<Logger>("R");
  auto* mid = GameObject::Create("Mid", &root->GetTransform());
  auto* leaf = GameObject::Create("Leaf", &mid->GetTransform());
  leaf->AddComponent<Logger>("Leaf");
  // Mid has no Logger of its own, so the look-up must climb to the root one way and descend to the
  // leaf the other.
  EXPECT_EQ(mid->GetComponentInParent<Logger>()->tag, "R");
  EXPECT_EQ(mid->GetComponentInChildren<Logger>()->tag, "Leaf");
  std::vector<Logger*> all;
  // The search takes in the object it starts from: one Logger is the root's own, the other the
  // leaf's.
  root->GetComponentsInChildren(all);
  ASSERT_EQ(all.size(), 2u);
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Logger>(), nullptr);
  // The argument true lets the search look at inactive objects as well; without it the leaf is
  // passed over.
  EXPECT_NE(mid->GetComponentInChildren<Logger>(true), nullptr);
}

// Each logs only the per-frame slot it takes; Start is logged by all.
struct Tagged : Component {
  std::string tag;
  explicit Tagged(std::string t) : tag(std::move(t)) {}
  void Log(const char* what) const {
    if (g_log) g_log->push_back(tag + ":" + what);
  }
  void Start() override { Log("Start"); }
};
struct Updating : Tagged {
  using Tagged::Tagged;
  void Update() override { Log("Update"); }
};
struct LateOnly : Tagged {
  using Tagged::Tagged;
  void LateUpdate() override { Log("Late"); }
};
struct FixedOnly : Tagged {
  using Tagged::Tagged;
  void FixedUpdate() override { Log("Fixed"); }
};

TEST_F(ObjectTest, EachFramePassCallsTheComponentsThatTakeItInEnableOrder) {
  Driver d;
  auto* a = GameObject::Create("A");
  a->AddComponent<Updating>("a");
  // Takes no frame pass at all, so it appears among the starts and nowhere else.
  GameObject::Create("B")->AddComponent<Tagged>("b");
  GameObject::Create("C")->AddComponent<Updating>("c");
  GameObject::Create("D")->AddComponent<LateOnly>("d");
  GameObject::Create("E")->AddComponent<FixedOnly>("e");
  // Added as a plain component, its class unknown: it takes every pass and answers Update only.
  GameObject::Create("P")->AddComponent(std::make_unique<Updating>("p"));
  d.Step(2);  // 1/60 s frames: the first fixed step falls in the second
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "c:Start", "d:Start", "e:Start", "p:Start",
                                           "a:Update", "c:Update", "p:Update", "d:Late", "e:Fixed",
                                           "a:Update", "c:Update", "p:Update", "d:Late"}));

  log.clear();
  // Leaving and coming back costs A its place at the front, so its Update now follows those of C
  // and P. It is not started a second time.
  a->SetActive(false);
  a->SetActive(true);
  d.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"e:Fixed", "c:Update", "p:Update", "a:Update", "d:Late"}))
      << "enabled again, it joins the end";
}

// Compares the update order with a plain list kept alongside, while objects leave in bulk, leave
// singly and return at the end.
TEST_F(ObjectTest, PassesKeepTheirOrderAcrossManyRemovals) {
  Driver d;
  std::vector<GameObject*> objects;
  for (int32_t i = 0; i < 40; ++i) {
    objects.push_back(GameObject::Create(std::to_string(i)));
    objects.back()->AddComponent<Updating>(std::to_string(i));
  }
  // The starts happen here, so that the lines read later are updates and nothing else.
  d.Step();
  // Each call runs one frame and gives the tags in call order, "7:Update" becoming "7". It
  // advances the world, so it must be called once for each state to be checked.
  auto updates = [&] {
    log.clear();
    d.Step();
    std::vector<std::string> out;
    for (const auto& line : log) out.push_back(line.substr(0, line.find(':')));
    return out;
  };
  std::vector<std::string> expected;
  for (int32_t i = 0; i < 40; ++i)
    if (i % 3 != 0) expected.push_back(std::to_string(i));
  // 0, 3, 6 up to 39 leave: 14 of the 40, with 26 still updating and no frame in between.
  for (int32_t i = 0; i < 40; i += 3) objects[i]->SetActive(false);  // a third leaves at once
  EXPECT_EQ(updates(), expected);
  for (int32_t i = 1; i < 40; ++i) {  // one at a time, a frame apart
    if (i % 3 == 0) continue;
    objects[i]->SetActive(false);
    std::erase(expected, std::to_string(i));
    ASSERT_EQ(updates(), expected) << "after " << i << " left";
    // Odd numbers stay away, even ones rejoin behind the rest: after 1 and 2 the order is 4, 5, 7
    // and so on to 38, then 2.
    if (i % 2 == 0) {
      objects[i]->SetActive(true);
      expected.push_back(std::to_string(i));
      ASSERT_EQ(updates(), expected) << "after " << i << " came back";
    }
  }
}

// Reads its own IsActiveAndEnabled in the callbacks that change it.
struct Watcher : Component {
  // Null while AddComponent runs, so the first OnEnable goes unrecorded; the test sets it
  // afterwards.
  std::vector<bool>* seen = nullptr;
  void OnEnable() override { Note(); }
  void OnDisable() override { Note(); }
  void Note() const {
    if (seen) seen->push_back(IsActiveAndEnabled());
  }
};

TEST_F(ObjectTest, ActiveAndEnabledFollowsTheFlagAndTheWholeHierarchy) {
  Driver d;
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", &root->GetTransform());
  std::vector<bool> seen;
  auto* w = child->AddComponent<Watcher>();
  w->seen = &seen;
  w->SetEnabled(false);
  w->SetEnabled(true);
  EXPECT_TRUE(w->IsActiveAndEnabled());
  root->SetActive(false);
  EXPECT_FALSE(w->IsActiveAndEnabled());
  // Neither this nor the next line records anything: the component is already inactive here, and
  // when the root comes back it is still disabled. The callback comes with SetEnabled(true).
  w->SetEnabled(false);
  root->SetActive(true);
  EXPECT_FALSE(w->IsActiveAndEnabled()) << "disabled";
  w->SetEnabled(true);
  EXPECT_TRUE(w->IsActiveAndEnabled());
  // Hidden has no parent, so its Root is its own transform, and the child moves directly under an
  // inactive object.
  child->GetTransform().SetParent(GameObject::CreateInactive("Hidden")->GetTransform().Root());
  EXPECT_FALSE(w->IsActiveAndEnabled()) << "under an inactive parent";
  child->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(w->IsActiveAndEnabled());
  auto* late = GameObject::CreateInactive("Late")->AddComponent<Watcher>();
  EXPECT_FALSE(late->IsActiveAndEnabled()) << "added to an inactive object";
  late->GetGameObject().SetActive(true);
  EXPECT_TRUE(late->IsActiveAndEnabled());
  Destroy(child);
  EXPECT_TRUE(w->IsActiveAndEnabled()) << "until the frame's end";
  d.Step();
  // The pairs come from the enabled flag, the root, and the move under Hidden and back, in that
  // order; the last false is the destruction.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true, false}))
      << "true in OnEnable, false in OnDisable, also when destroyed";
}

struct Shape : Component {};
struct Circle : Shape {};
struct Box : Shape {};
// The virtual destructor makes this a polymorphic type, so a dynamic_cast can reach it from a
// Component although the two are unrelated.
struct Marker {
  virtual ~Marker() = default;
  int32_t mark = 7;
};
struct Marked : Component, Marker {};
struct MarkerFirst : Marker, Component {};  // its Component part does not start the object
struct Absent : Component {};

// Asks for components by exact class, by base and by an interface outside the Component family.
// Box goes in before Circle, so a look-up by their base has a definite first answer.
TEST_F(ObjectTest, LookUpsByClassBaseAndInterfaceFindWhatACastFinds) {
  Driver d;
  auto* go = GameObject::Create("O");
  auto* logger = go->AddComponent<Logger>();
  auto* box = go->AddComponent<Box>();
  auto* circle = go->AddComponent<Circle>();
  auto* marked = go->AddComponent<Marked>();
  // Handed over as a plain Component, whose address differs from that of the whole object. The
  // cast back has to shift the pointer, and so does the look-up that must return the same address.
  auto* first = static_cast<MarkerFirst*>(go->AddComponent(std::make_unique<MarkerFirst>()));
  auto* other = GameObject::Create("Other");
  auto* lone = other->AddComponent<Circle>();

  for (int32_t pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first learnt
    EXPECT_EQ(go->GetComponent<Component>(), logger);
    EXPECT_EQ(go->GetComponent<Shape>(), box) << "the first of a base, in order";
    EXPECT_EQ(go->GetComponent<Circle>(), circle);
    EXPECT_EQ(go->GetComponent<Marked>(), marked);
    EXPECT_EQ(go->GetComponent<Marker>(), static_cast<Marker*>(marked)) << "an interface, cast across";
    EXPECT_EQ(go->GetComponent<MarkerFirst>(), first) << "a class added as a plain component";
    EXPECT_EQ(go->GetComponent<Absent>(), nullptr);
    EXPECT_EQ(other->GetComponent<Box>(), nullptr) << "another class with the same base is not it";
    EXPECT_EQ(other->GetComponent<Shape>(), lone);
    std::vector<Marker*> markers;
    go->GetComponents(markers);
    EXPECT_EQ(markers, (std::vector<Marker*>{marked, first}));
    // Reading the field through the interface pointer shows that it points at the Marker part and
    // not merely at the object's start.
    EXPECT_EQ(markers.back()->mark, 7);
  }
  // The box stays in memory until the frame ends, but look-ups drop it at once, even after earlier
  // passes answered with it.
  Destroy(box);
  EXPECT_EQ(go->GetComponent<Shape>(), circle) << "one being destroyed is skipped";
  std::vector<Shape*> shapes;
  go->GetComponents(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{circle}));
}

// Throws from the callback named by `slot`.
struct Faulty : Component {
  std::string slot;
  int32_t updates = 0;
  explicit Faulty(std::string s) : slot(std::move(s)) {}
  void Fail(const char* here) const {
    if (slot == here) throw std::runtime_error(std::string("broken ") + here);
  }
  void Awake() override { Fail("Awake"); }
  void OnEnable() override { Fail("OnEnable"); }
  void Start() override { Fail("Start"); }
  void FixedUpdate() override { Fail("FixedUpdate"); }
  void Update() override {
    // Counted before the throw, so that a failing Update counts too.
    ++updates;
    Fail("Update");
  }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnDisable() override { Fail("OnDisable"); }
  void OnDestroy() override { Fail("OnDestroy"); }
};

// First come the callbacks of a living component, where the failure must disable it and leave the
// frame running; then those of its teardown, where it must not stop the destruction.
TEST_F(ObjectTest, AThrowingCallbackIsLoggedOnceAndDisablesOnlyItsComponent) {
  for (const char* slot : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}) {
    // The log is shared by the turns of the loop, and the count of three updates below is for one
    // turn.
    log.clear();
    Driver d;
    LogCapture capture;
    auto* parent = GameObject::Create("Parent");
    GameObject::Create("Healthy")->AddComponent<Logger>("H");
    auto* faulty = GameObject::Create("Child", &parent->GetTransform())->AddComponent<Faulty>(slot);
    // Three frames, because the first fixed step falls in the second one; a single frame would
    // never reach a faulty FixedUpdate.
    d.Step(3);
    EXPECT_FALSE(faulty->Enabled()) << slot;
    // One when Update, LateUpdate or FixedUpdate fails. The last throws in the second frame, ahead
    // of that frame's Update, so just the first frame's is counted.
    EXPECT_LE(faulty->updates, 1) << slot;
    EXPECT_EQ(capture.Count("Parent/Child"), 1) << slot << ": one line naming the object";
    EXPECT_EQ(capture.Count("broken"), 1) << slot;
    EXPECT_EQ(std::count(log.begin(), log.end(), "H:Update"), 3) << slot << ": the frame goes on";
  }
  for (const char* slot : {"OnDisable", "OnDestroy"}) {
    Driver d;
    LogCapture capture;
    auto* go = GameObject::Create("Doomed");
    Ref<Faulty> faulty(go->AddComponent<Faulty>(slot));
    Destroy(go);
    // The second frame shows that the failure is not reported again once the object has gone.
    d.Step(2);
    EXPECT_FALSE(faulty) << slot << ": destruction completes";
    EXPECT_EQ(capture.Count("Doomed"), 1) << slot;
  }
}

}  // namespace

#ifndef NDEBUG
// Preconditions the callers must keep stop a debug build at the fault.
TEST(ObjectDeathTest, DereferencingANullRefIsCaughtInDebugBuilds) {
  // The step empties the Ref. EXPECT_DEATH then runs the dereference in a child process and looks
  // for the message in what it prints, so the abort does not end the test run.
  Driver d;
  Ref<GameObject> gone(GameObject::Create("Gone"));
  Destroy(gone.Get());
  d.Step();
  EXPECT_DEATH((void)gone->Name(), "dereferencing a null Ref");
}
#endif
