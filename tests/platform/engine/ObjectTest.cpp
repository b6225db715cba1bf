#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using namespace Engine;

namespace {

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
  uint32_t slot = 0;
  {
    Driver d;
    auto* go = GameObject::Create("First");
    kept = go;
    slot = go->InstanceId();
  }
  Driver d;
  GameObject* same = nullptr;
  for (int32_t i = 0; i < 64 && same == nullptr; ++i) {
    auto* go = GameObject::Create("Second");
    if (go->InstanceId() == slot) same = go;
  }
  ASSERT_NE(same, nullptr) << "the later world reuses the slot number";
  EXPECT_EQ(kept.Get(), nullptr);
}

struct Spawner : Component {
  int32_t created = 0;
  void Update() override {
    // Destroy self and make objects from inside a callback.
    Destroy(&GetGameObject());
    auto* child = GameObject::Create("Spawned");
    child->AddComponent<Logger>("S");
    ++created;
  }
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
  EXPECT_FALSE(root->GetTransform().SetParent(&c->GetTransform())) << "no cycles";

  root->GetTransform().SetPosition({10, 0, 0});
  root->GetTransform().SetRotationZ(90);
  a->GetTransform().SetLocalPosition({1, 0, 0});
  Vector3 p = a->GetTransform().Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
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
  EXPECT_EQ(mid->GetComponentInParent<Logger>()->tag, "R");
  EXPECT_EQ(mid->GetComponentInChildren<Logger>()->tag, "Leaf");
  std::vector<Logger*> all;
  root->GetComponentsInChildren(all);
  ASSERT_EQ(all.size(), 2u);
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Logger>(), nullptr);
  EXPECT_NE(mid->GetComponentInChildren<Logger>(true), nullptr);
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
    ++updates;
    Fail("Update");
  }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnDisable() override { Fail("OnDisable"); }
  void OnDestroy() override { Fail("OnDestroy"); }
};

TEST_F(ObjectTest, AThrowingCallbackIsLoggedOnceAndDisablesOnlyItsComponent) {
  for (const char* slot : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}) {
    log.clear();
    Driver d;
    LogCapture capture;
    auto* parent = GameObject::Create("Parent");
    GameObject::Create("Healthy")->AddComponent<Logger>("H");
    auto* faulty = GameObject::Create("Child", &parent->GetTransform())->AddComponent<Faulty>(slot);
    d.Step(3);
    EXPECT_FALSE(faulty->Enabled()) << slot;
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
    d.Step(2);
    EXPECT_FALSE(faulty) << slot << ": destruction completes";
    EXPECT_EQ(capture.Count("Doomed"), 1) << slot;
  }
}

}  // namespace

#ifndef NDEBUG
// Preconditions the callers must keep stop a debug build at the fault.
TEST(ObjectDeathTest, DereferencingANullRefIsCaughtInDebugBuilds) {
  Driver d;
  Ref<GameObject> gone(GameObject::Create("Gone"));
  Destroy(gone.Get());
  d.Step();
  EXPECT_DEATH((void)gone->Name(), "dereferencing a null Ref");
}
#endif
