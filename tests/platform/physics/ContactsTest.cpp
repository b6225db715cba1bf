#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsTestKit.h"

using namespace Engine;
using namespace Physics;
using namespace PhysicsTestKit;

namespace {

// Moves its body by position each fixed step, as characters and projectiles do.
struct Mover : Component {
  Vector2 velocity;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    rb->MovePosition(rb->Position() + velocity * Time::fixedDeltaTime());
  }
};

}  // namespace

class ContactsByType : public ::testing::TestWithParam<RigidbodyType2D> {};

TEST_P(ContactsByType, SensorMovedByPositionHitsEnemyMovedByPosition) {
  Driver d(OneStepPerFrame());
  GameObject* enemy = Ball("Enemy", {2, 0}, 0.4f, false, GetParam());
  GameObject* shot = Ball("Shot", {-2, 0}, 0.2f, true, GetParam());
  auto* enemyLog = enemy->AddComponent<Recorder>();
  auto* shotLog = shot->AddComponent<Recorder>();
  enemy->AddComponent<Mover>()->velocity = {-2, 0};
  shot->AddComponent<Mover>()->velocity = {8, 0};

  // Closing at 10 units/s from 4 apart, touching from 0.6: contact after about 0.34 s.
  d.StepUntil([&] { return !shotLog->log.empty(); }, 100);
  ASSERT_EQ(shotLog->log.size(), 1u);
  EXPECT_EQ(shotLog->log[0].what, "TriggerEnter Enemy");
  ASSERT_EQ(enemyLog->log.size(), 1u);
  EXPECT_EQ(enemyLog->log[0].what, "TriggerEnter Shot");
  EXPECT_EQ(enemyLog->log[0].step, shotLog->log[0].step);
  float gap = enemy->GetTransform().Position().x - shot->GetTransform().Position().x;
  EXPECT_LT(gap, 0.6f);
  EXPECT_GT(gap, 0.6f - 10 * 0.02f - 1e-3f) << "found in the first step that overlaps";

  // The shot passes through: a stay each step while they overlap, then one exit.
  d.StepUntil([&] { return shotLog->Count("TriggerExit Enemy") > 0; }, 100);
  EXPECT_EQ(shotLog->Kinds(),
            (std::vector<std::string>{"TriggerEnter Enemy", "TriggerStay Enemy", "TriggerExit Enemy"}));
  EXPECT_EQ(enemyLog->Kinds(),
            (std::vector<std::string>{"TriggerEnter Shot", "TriggerStay Shot", "TriggerExit Shot"}));
  uint64_t enterStep = shotLog->log.front().step, exitStep = shotLog->log.back().step;
  EXPECT_EQ(shotLog->Count("TriggerStay Enemy"), static_cast<int>(exitStep - enterStep - 1))
      << "one stay per step";
  EXPECT_EQ(enemyLog->Count("TriggerStay Shot"), shotLog->Count("TriggerStay Enemy"));
  d.Step(10);
  EXPECT_EQ(shotLog->log.back().what, "TriggerExit Enemy");
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactsByType,
                         ::testing::Values(RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic),
                         [](const auto& info) {
                           return info.param == RigidbodyType2D::Dynamic ? "Dynamic" : "Kinematic";
                         });

TEST(Contacts, SolidBodiesCollideAndReportTheOtherSide) {
  Driver d(OneStepPerFrame());
  GameObject* a = Ball("A", {0, 0}, 0.5f);
  GameObject* wall = GameObject::Create("Wall");
  wall->GetTransform().SetPosition({2, 0, 0});
  wall->AddComponent<BoxCollider2D>()->SetSize({1, 4});
  auto* log = a->AddComponent<Recorder>();
  auto* wallLog = wall->AddComponent<Recorder>();
  struct Normal : Component {
    Vector2 normal, stayNormal, pastLast{9, 9};
    int stayPoints = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
      if (c.ContactCount() > 0) normal = c.GetContact(0).normal;
      EXPECT_EQ(&c.OtherCollider().GetGameObject(), &GetGameObject());
      EXPECT_EQ(c.Rigidbody(), nullptr) << "the wall is static";
      EXPECT_NE(c.OtherRigidbody(), nullptr);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
      stayPoints = c.ContactCount();
      if (stayPoints > 0) stayNormal = c.GetContact(0).normal;
      pastLast = c.GetContact(stayPoints).normal;
    }
  };
  auto* normal = a->AddComponent<Normal>();
  a->AddComponent<Mover>()->velocity = {3, 0};

  d.Step(40);
  EXPECT_EQ(log->Kinds(), (std::vector<std::string>{"CollisionEnter Wall", "CollisionStay Wall"}));
  EXPECT_EQ(wallLog->Kinds(), (std::vector<std::string>{"CollisionEnter A", "CollisionStay A"}));
  EXPECT_NEAR(normal->normal.x, -1, 1e-3) << "pointing from the wall towards the ball";
  EXPECT_GT(normal->stayPoints, 0);
  EXPECT_NEAR(normal->stayNormal.x, -1, 1e-3) << "the same while it stays";
  EXPECT_EQ(normal->pastLast, Vector2{}) << "past the last point: none";
  EXPECT_NEAR(a->GetTransform().Position().x, 1.0f, 0.02f) << "stopped at the wall face";

  a->GetComponent<Mover>()->velocity = {-3, 0};
  d.Step(5);
  EXPECT_EQ(log->log.back().what, "CollisionExit Wall");
  EXPECT_EQ(wallLog->log.back().what, "CollisionExit A");
}

TEST(Contacts, LayerMatrixTogglesEndAndStartContacts) {
  Driver d(OneStepPerFrame());
  LayerNames::Set(11, "Enemy");
  LayerNames::Set(12, "Boss");
  GameObject* enemy = Ball("Enemy", {0, 0}, 0.5f, false, RigidbodyType2D::Kinematic, 11);
  GameObject* boss = Ball("Boss", {0.5f, 0}, 0.5f, false, RigidbodyType2D::Kinematic, 12);
  GameObject* bystander = Ball("Bystander", {-0.5f, 0}, 0.3f, true, RigidbodyType2D::Kinematic, 0);
  auto* log = enemy->AddComponent<Recorder>();
  d.Step(2);
  EXPECT_EQ(log->Count("CollisionEnter Boss"), 1);
  EXPECT_EQ(log->Count("TriggerEnter Bystander"), 1);

  Physics2D::IgnoreLayerCollision(11, 12);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(12, 11)) << "the matrix is symmetric";
  d.Step(1);
  EXPECT_EQ(log->Count("CollisionExit Boss"), 1);
  size_t before = log->log.size();
  d.Step(3);
  EXPECT_EQ(log->Count("CollisionStay Boss"), 1) << "no stays while ignored";
  EXPECT_EQ(log->Count("TriggerExit Bystander"), 0) << "other layers are untouched";
  EXPECT_GT(log->log.size(), before);

  Physics2D::IgnoreLayerCollision(11, 12, false);
  d.Step(1);
  EXPECT_EQ(log->Count("CollisionEnter Boss"), 2);

  // Moving an object to another layer re-filters its colliders as well.
  Physics2D::IgnoreLayerCollision(0, 11);
  d.Step(1);
  EXPECT_EQ(log->Count("TriggerExit Bystander"), 1);
  bystander->SetLayer(12);
  d.Step(1);
  EXPECT_EQ(log->Count("TriggerEnter Bystander"), 2);
  (void)boss;
}

TEST(Contacts, CallbacksMayDeactivateDestroyAndCreate) {
  Driver d(OneStepPerFrame());
  // A pooled shot that ends on its first hit, flying into two enemies at once.
  struct EndOnHit : Component {
    int hits = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
      ++hits;
      GetGameObject().SetActive(false);
      Destroy(&other.GetGameObject());
      auto* spark = GameObject::Create("Spark");
      spark->GetTransform().SetPosition(GetTransform().Position());
      spark->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
      spark->AddComponent<Rigidbody2D>();
    }
  };
  GameObject* left = Ball("Left", {0, 0.3f}, 0.4f);
  GameObject* right = Ball("Right", {0, -0.3f}, 0.4f);
  std::vector<Recorder::Entry> leftLog, rightLog;  // the hit enemy's recorder goes with it
  left->AddComponent<Recorder>()->out = &leftLog;
  right->AddComponent<Recorder>()->out = &rightLog;
  GameObject* shot = Ball("Shot", {-3, 0}, 0.2f, true);
  auto* end = shot->AddComponent<EndOnHit>();
  shot->AddComponent<Mover>()->velocity = {10, 0};

  d.Step(30);
  EXPECT_EQ(end->hits, 1) << "an ended shot hits nothing more";
  EXPECT_FALSE(shot->ActiveSelf());
  // One enemy got the hit (and, being destroyed, nothing after it); the other saw nothing of the
  // shot at all, although both were reached in the same step.
  int leftHits = Recorder::CountIn(leftLog, "TriggerEnter Shot"),
      rightHits = Recorder::CountIn(rightLog, "TriggerEnter Shot");
  EXPECT_EQ(leftHits + rightHits, 1);
  EXPECT_EQ(Recorder::CountIn(leftHits == 1 ? rightLog : leftLog, "TriggerExit Shot"), 0);
  EXPECT_EQ(d.Find(leftHits == 1 ? "Left" : "Right"), nullptr) << "the hit enemy was destroyed";
  ASSERT_NE(d.Find("Spark"), nullptr);
  EXPECT_EQ(Recorder::CountIn(leftHits == 1 ? rightLog : leftLog, "TriggerEnter Spark"), 1)
      << "the object made in the callback takes part";
}

TEST(Contacts, DeactivatingReportsExitsAndReactivatingEntersAgain) {
  Driver d(OneStepPerFrame());
  GameObject* player = Ball("Player", {0, 0}, 0.5f);
  GameObject* pickup = Ball("Pickup", {0.5f, 0}, 0.3f, true, RigidbodyType2D::Kinematic);
  auto* log = player->AddComponent<Recorder>();
  d.Step(2);
  ASSERT_EQ(log->Count("TriggerEnter Pickup"), 1);
  pickup->SetActive(false);
  EXPECT_EQ(log->log.back().what, "TriggerExit Pickup") << "at once, not at the next step";
  d.Step(2);
  EXPECT_EQ(log->Count("TriggerStay Pickup"), 1);
  pickup->SetActive(true);
  d.Step(1);
  EXPECT_EQ(log->Count("TriggerEnter Pickup"), 2);
  pickup->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(log->Count("TriggerExit Pickup"), 2);
  Destroy(player);
  d.Step(1);
  EXPECT_EQ(d.Find("Player"), nullptr);
}

TEST(Contacts, ColliderEnabledBetweenStepsReportsWhatItOverlapped) {
  Driver::Options o;
  o.frameSeconds = 0.005;  // four frames per fixed step
  Driver d(o);
  GameObject* enemy = Ball("Enemy", {1, 0}, 0.5f, false, RigidbodyType2D::Kinematic);
  auto* log = enemy->AddComponent<Recorder>();
  d.Step(8);
  GameObject* swing = GameObject::Create("Swing");
  swing->GetTransform().SetPosition({0.5f, 0, 0});
  swing->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* hit = swing->AddComponent<BoxCollider2D>();
  hit->SetIsTrigger(true);
  auto* swingLog = swing->AddComponent<Recorder>();
  // Made and switched off in one frame, as a pool fills itself: nothing to report.
  hit->SetEnabled(false);
  d.Step(1);
  EXPECT_TRUE(log->log.empty());

  // Switched on for one frame in which no fixed step runs.
  uint64_t steps = Steps();
  hit->SetEnabled(true);
  d.Step(1);
  hit->SetEnabled(false);
  ASSERT_EQ(Steps(), steps) << "the frame ran no step";
  EXPECT_EQ(log->Kinds(), (std::vector<std::string>{"TriggerEnter Swing", "TriggerExit Swing"}));
  EXPECT_EQ(swingLog->Kinds(), (std::vector<std::string>{"TriggerEnter Enemy", "TriggerExit Enemy"}));

  // Switched on over a step: the step reports it, and nothing is reported twice.
  log->log.clear();
  hit->SetEnabled(true);
  d.Step(4);
  hit->SetEnabled(false);
  EXPECT_EQ(log->Count("TriggerEnter Swing"), 1);
  EXPECT_EQ(log->Count("TriggerExit Swing"), 1);
}

TEST(Contacts, ResizingKeepsTheContactGoing) {
  Driver d(OneStepPerFrame());
  GameObject* enemy = Ball("Enemy", {0, 0}, 0.5f, false, RigidbodyType2D::Kinematic);
  GameObject* aura = Ball("Aura", {0.8f, 0}, 0.5f, true, RigidbodyType2D::Kinematic);
  auto* log = enemy->AddComponent<Recorder>();
  d.Step(2);
  ASSERT_EQ(log->Count("TriggerEnter Aura"), 1);
  // Shrinking over several steps (a scale-down effect) while still overlapping: no new enter.
  for (float s = 1.0f; s > 0.7f; s -= 0.05f) {
    aura->GetTransform().SetLocalScale({s, s, 1});
    d.Step(1);
  }
  EXPECT_EQ(log->Count("TriggerEnter Aura"), 1);
  EXPECT_EQ(log->Count("TriggerExit Aura"), 0);
  aura->GetComponent<CircleCollider2D>()->SetRadius(0.2f);  // 0.8 apart, 0.5 + 0.14 reach: apart now
  d.Step(1);
  EXPECT_EQ(log->Count("TriggerExit Aura"), 1);
}

// Pairs of one-fixture colliders are found again from their one contact, the others (a wall of
// several edges) through the pair index; as pairs end in any order and the others move into their
// places, each exit still goes to the pair that began.
TEST(Contacts, PairsEndingInAnyOrderEachReportTheirOwnExit) {
  Driver d(OneStepPerFrame());
  auto* wall = GameObject::Create("Wall");
  wall->AddComponent<EdgeCollider2D>()->SetPoints({{-4, 0}, {-1.5f, 0}, {1.5f, 0}, {4, 0}});
  constexpr int BALLS = 6;
  std::vector<GameObject*> balls;
  std::vector<Recorder*> logs;
  for (int i = 0; i < BALLS; ++i) {  // each touches the wall and its neighbours
    balls.push_back(Ball("B" + std::to_string(i), {-2.5f + static_cast<float>(i), 0}, 0.6f, i % 2 == 0,
                         RigidbodyType2D::Kinematic));
    logs.push_back(balls.back()->AddComponent<Recorder>());
  }
  std::vector<bool> gone(BALLS, false);
  // Enters less exits of each ball with each other collider: one while they overlap.
  auto open = [](const Recorder& log, const std::string& other) {
    int n = 0;
    for (const auto& e : log.log) {
      if (e.what.ends_with(" " + other))
        n += e.what.find("Enter") != std::string::npos  ? 1
             : e.what.find("Exit") != std::string::npos ? -1
                                                        : 0;
    }
    return n;
  };
  auto check = [&] {
    for (int i = 0; i < BALLS; ++i) {
      SCOPED_TRACE("B" + std::to_string(i));
      EXPECT_EQ(open(*logs[i], "Wall"), gone[i] ? 0 : 1);
      for (int j = 0; j < BALLS; ++j) {
        if (j == i) continue;
        const bool together = std::abs(i - j) == 1 && !gone[i] && !gone[j];
        EXPECT_EQ(open(*logs[i], "B" + std::to_string(j)), together ? 1 : 0) << "with B" << j;
      }
    }
  };
  d.Step(2);
  check();
  for (int i : {0, 5, 2, 3, 1, 4}) {
    balls[static_cast<size_t>(i)]->GetTransform().SetPosition({static_cast<float>(i) * 3, 20, 0});
    gone[static_cast<size_t>(i)] = true;
    d.Step();
    check();
  }
  // And back again, the other way round.
  for (int i : {4, 1, 3, 2, 5, 0}) {
    balls[static_cast<size_t>(i)]->GetTransform().SetPosition({-2.5f + static_cast<float>(i), 0, 0});
    gone[static_cast<size_t>(i)] = false;
    d.Step();
    check();
  }
}

TEST(Contacts, ChildColliderReportsToItsObjectAndTheBodysObject) {
  Driver d(OneStepPerFrame());
  GameObject* player = Ball("Player", {0, 0}, 0.4f);
  GameObject* area = GameObject::Create("CheckArea", &player->GetTransform());
  area->SetTag("CheckArea");
  auto* box = area->AddComponent<BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetSize({4, 4});
  auto* areaLog = area->AddComponent<Recorder>();
  auto* playerLog = player->AddComponent<Recorder>();
  GameObject* tile = GameObject::Create("Tile");
  tile->GetTransform().SetPosition({2.2f, 0, 0});
  tile->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  auto* tileLog = tile->AddComponent<Recorder>();
  EXPECT_EQ(box->AttachedRigidbody(), player->GetComponent<Rigidbody2D>());

  d.Step(1);
  EXPECT_EQ(areaLog->Count("TriggerEnter Tile"), 1);
  EXPECT_EQ(playerLog->Count("TriggerEnter Tile"), 1);
  EXPECT_EQ(tileLog->Count("TriggerEnter CheckArea"), 1);
  player->GetComponent<Rigidbody2D>()->SetPosition({-3, 0});  // the child area goes along
  d.Step(1);
  EXPECT_EQ(tileLog->Count("TriggerExit CheckArea"), 1);
}

namespace {

// On its first stay, adds a second recorder to its own object.
struct Recruiter : Recorder {
  Recorder* recruit = nullptr;
  void OnTriggerStay2D(Collider2D& o) override {
    Recorder::OnTriggerStay2D(o);
    if (recruit == nullptr) recruit = GetGameObject().AddComponent<Recorder>();
  }
};

}  // namespace

TEST(Contacts, ComponentsAddedOrRemovedDuringAContactTakeItFromThen) {
  Driver d(OneStepPerFrame());
  GameObject* a = Ball("A", {0, 0}, 0.5f, true);
  Ball("B", {0.5f, 0}, 0.5f);
  auto* recruiter = a->AddComponent<Recruiter>();
  d.Step(2);
  ASSERT_EQ(recruiter->Kinds(), (std::vector<std::string>{"TriggerEnter B", "TriggerStay B"}));
  // Added by a callback of this very stay: it takes the same stay, after the one that added it.
  ASSERT_NE(recruiter->recruit, nullptr);
  EXPECT_EQ(recruiter->recruit->Kinds(), (std::vector<std::string>{"TriggerStay B"}));
  EXPECT_EQ(recruiter->recruit->log[0].step, recruiter->log[1].step);

  // Added between steps, and through the list of any component: both take the next stay.
  std::vector<Recorder::Entry> lateLog;
  auto* late = a->AddComponent<Recorder>();
  late->out = &lateLog;
  auto* unknown = static_cast<Recorder*>(a->AddComponent(std::make_unique<Recorder>()));
  d.Step();
  EXPECT_EQ(Recorder::CountIn(lateLog, "TriggerStay B"), 1);
  EXPECT_EQ(unknown->Kinds(), (std::vector<std::string>{"TriggerStay B"}));

  // Destroyed: nothing more, also in the frame it is destroyed in.
  Destroy(late);
  d.Step(2);
  EXPECT_EQ(Recorder::CountIn(lateLog, "TriggerStay B"), 1);
  EXPECT_EQ(recruiter->recruit->Count("TriggerStay B"), 4);
  EXPECT_EQ(unknown->Count("TriggerStay B"), 3);
}

namespace {

// On its third stay, when its pair goes straight to the listeners it learnt, adds a second
// recorder to its own object.
struct LateRecruiter : Recorder {
  int stays = 0;
  Recorder* recruit = nullptr;
  void Stayed() {
    if (++stays == 3) recruit = GetGameObject().AddComponent<Recorder>();
  }
  void OnTriggerStay2D(Collider2D& o) override {
    Recorder::OnTriggerStay2D(o);
    Stayed();
  }
  void OnCollisionStay2D(const Collision2D& c) override {
    Recorder::OnCollisionStay2D(c);
    Stayed();
  }
};

}  // namespace

TEST(Contacts, AComponentAddedDuringALaterStayTakesItOnEitherSide) {
  for (bool trigger : {true, false}) {
    for (bool onFirst : {true, false}) {  // the first side of the pair is the older collider
      SCOPED_TRACE(std::string(trigger ? "trigger" : "solid") + (onFirst ? ", first side" : ", second side"));
      Driver d(OneStepPerFrame());
      GameObject* a = Ball("A", {0, 0}, 0.5f, trigger, RigidbodyType2D::Kinematic);
      GameObject* b = Ball("B", {0.5f, 0}, 0.5f, false, RigidbodyType2D::Kinematic);
      auto* recruiter = (onFirst ? a : b)->AddComponent<LateRecruiter>();
      auto* other = (onFirst ? b : a)->AddComponent<Recorder>();
      const std::string stay =
          std::string(trigger ? "TriggerStay " : "CollisionStay ") + (onFirst ? "B" : "A");
      const std::string otherStay =
          std::string(trigger ? "TriggerStay " : "CollisionStay ") + (onFirst ? "A" : "B");
      d.Step(4);
      ASSERT_NE(recruiter->recruit, nullptr);
      ASSERT_EQ(recruiter->recruit->Kinds(), (std::vector<std::string>{stay}));
      EXPECT_EQ(recruiter->recruit->log[0].step, recruiter->log.back().step) << "in the stay that added it";
      EXPECT_EQ(other->Count(otherStay), 3) << "the other side still takes that stay";
      d.Step();
      EXPECT_EQ(recruiter->recruit->Count(stay), 2);
      EXPECT_EQ(other->Count(otherStay), 4);
    }
  }
}

namespace {

// Throws from every contact callback it gets.
struct Thrower : Component {
  int calls = 0;
  void Fail() {
    ++calls;
    throw std::runtime_error("broken contact");
  }
  void OnTriggerEnter2D(Collider2D&) override { Fail(); }
  void OnTriggerStay2D(Collider2D&) override { Fail(); }
  void OnCollisionEnter2D(const Collision2D&) override { Fail(); }
  void OnCollisionStay2D(const Collision2D&) override { Fail(); }
};

}  // namespace

TEST(Contacts, AThrowingCallbackIsLoggedOnceAndTheOthersGoOn) {
  for (bool trigger : {true, false}) {
    Driver d(OneStepPerFrame());
    LogCapture capture;
    // Kinematic against static: the contacts are reported but push nothing, so they last.
    auto* zoneLog = Ball("Zone", {0, 0}, 1, trigger, RigidbodyType2D::Static)->AddComponent<Recorder>();
    auto* volley = GameObject::Create("Volley");
    GameObject* shot = Ball("Shot", {0.5f, 0}, 0.2f, false, RigidbodyType2D::Kinematic);
    shot->GetTransform().SetParent(&volley->GetTransform());
    auto* thrower = shot->AddComponent<Thrower>();
    auto* shotLog = shot->AddComponent<Recorder>();  // after the thrower on the same object
    auto* otherLog =
        Ball("Other", {-0.5f, 0}, 0.2f, false, RigidbodyType2D::Kinematic)->AddComponent<Recorder>();
    d.Step(5);

    const char* enter = trigger ? "OnTriggerEnter2D" : "OnCollisionEnter2D";
    const std::string kind = trigger ? "Trigger" : "Collision";
    EXPECT_EQ(thrower->calls, 1) << enter << ": no callbacks after the fault";
    EXPECT_FALSE(thrower->Enabled()) << enter;
    EXPECT_EQ(capture.Count("Volley/Shot"), 1) << enter << ": one line naming the object";
    EXPECT_EQ(capture.Count(enter), 1);
    for (const Recorder* log : {shotLog, otherLog}) {
      EXPECT_EQ(log->Kinds(), (std::vector<std::string>{kind + "Enter Zone", kind + "Stay Zone"})) << enter;
      EXPECT_EQ(log->Count(kind + "Stay Zone"), 4) << enter << ": the steps go on";
    }
    EXPECT_EQ(zoneLog->Count(kind + "Enter Shot"), 1) << enter;
    EXPECT_EQ(zoneLog->Count(kind + "Enter Other"), 1) << enter;
  }
}

// Contacts of two fixed bodies push neither, also in a world that had none until a moving body
// became fixed, by its type or by its mass, while touching a static one.
TEST(Contacts, ABodyThatBecomesFixedIsNotPushedByAStaticOne) {
  const std::vector<std::function<void(Rigidbody2D&)>> ways{
      [](Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Kinematic); },
      [](Rigidbody2D& rb) { rb.SetMass(PhysicsWorld::KINEMATIC_MASS); }};
  for (size_t way = 0; way < ways.size(); ++way) {
    Driver d(OneStepPerFrame());
    Ball("Wall", {0, 0}, 1, false, RigidbodyType2D::Static);
    GameObject* ball = Ball("Ball", {1.2f, 0}, 0.5f);
    auto* log = ball->AddComponent<Recorder>();
    d.Step(2);
    EXPECT_GT(ball->GetTransform().Position().x, 1.3f) << way << ": a dynamic body is pushed out";
    auto& rb = *ball->GetComponent<Rigidbody2D>();
    ways[way](rb);
    rb.SetVelocity({});
    rb.SetPosition({1.2f, 0});
    d.Step(5);
    EXPECT_NEAR(ball->GetTransform().Position().x, 1.2f, 1e-4f) << way;
    EXPECT_EQ(log->Count("CollisionStay Wall"), 6) << way << ": the contact lasts";
  }
}

namespace {

// Runs what it is given once, from its next stay.
struct OnNextStay : Component {
  std::function<void()> action;
  void OnTriggerStay2D(Collider2D&) override {
    if (!action) return;
    auto run = std::move(action);
    action = nullptr;
    run();
  }
};

}  // namespace

// The world keeps the listeners of each pair and calls them without a look while nothing changes:
// each kind of change must reach it, also when made by a callback in the middle of a stay.
TEST(Contacts, KeptListenersFollowActivationDestructionAndFaults) {
  Driver d(OneStepPerFrame());
  LogCapture capture;
  GameObject* a = Ball("A", {0, 0}, 0.5f, true, RigidbodyType2D::Kinematic);  // the pair's first side
  GameObject* b = Ball("B", {0.5f, 0}, 0.5f, false, RigidbodyType2D::Kinematic);
  auto* onStay = a->AddComponent<OnNextStay>();
  auto* bLog = b->AddComponent<Recorder>();
  d.Step(3);
  ASSERT_EQ(bLog->Count("TriggerStay A"), 2);

  // Deactivated by the other side's callback: neither the rest of that stay nor the exit reach it.
  onStay->action = [&] { b->SetActive(false); };
  d.Step(1);
  EXPECT_EQ(bLog->Count("TriggerStay A"), 2);
  EXPECT_EQ(bLog->Count("TriggerExit A"), 0);
  b->SetActive(true);
  d.Step(2);
  EXPECT_EQ(bLog->Count("TriggerEnter A"), 2) << "active again, it takes the contact again";
  EXPECT_EQ(bLog->Count("TriggerStay A"), 3);

  // Destroyed by a callback: nothing more, already in the rest of that stay.
  std::vector<Recorder::Entry> goneLog;
  auto* gone = b->AddComponent<Recorder>();
  gone->out = &goneLog;
  d.Step(1);
  ASSERT_EQ(Recorder::CountIn(goneLog, "TriggerStay A"), 1);
  onStay->action = [&] { Destroy(gone); };
  d.Step(2);
  EXPECT_EQ(Recorder::CountIn(goneLog, "TriggerStay A"), 1);
  EXPECT_EQ(bLog->Count("TriggerStay A"), 6);

  // Contacts reach disabled components too; one that throws is dropped until enabled again.
  auto* thrower = b->AddComponent<Thrower>();
  thrower->SetEnabled(false);
  d.Step(3);
  EXPECT_EQ(thrower->calls, 1);
  thrower->SetEnabled(true);
  d.Step(3);
  EXPECT_EQ(thrower->calls, 2) << "enabled again, it is called again";
  EXPECT_EQ(bLog->Count("TriggerStay A"), 12);
}

TEST(Contacts, StaysKeepToTheirObjectsWhenACallbackSwapsColliders) {
  Driver d(OneStepPerFrame());
  GameObject* a = Ball("A", {0, 0}, 0.5f, true, RigidbodyType2D::Kinematic);  // the pair's first side
  GameObject* b = Ball("B", {0.5f, 0}, 0.5f, false, RigidbodyType2D::Kinematic);
  auto* onStay = a->AddComponent<OnNextStay>();
  auto* aLog = a->AddComponent<Recorder>();
  auto* bLog = b->AddComponent<Recorder>();
  // Within the pair's first stay (which looks up both sides' listeners): the other side's
  // collider goes and a new one comes, which must not take over what the stay under way still
  // holds of the one that went.
  GameObject* c = nullptr;
  Recorder* cLog = nullptr;
  onStay->action = [&] {
    b->GetComponent<CircleCollider2D>()->SetEnabled(false);
    c = Ball("C", {-0.6f, 0}, 0.3f, false, RigidbodyType2D::Kinematic);  // clear of B
    cLog = c->AddComponent<Recorder>();
  };
  d.Step(5);
  ASSERT_NE(cLog, nullptr);
  EXPECT_EQ(bLog->Count("TriggerExit A"), 1);
  EXPECT_EQ(cLog->Count("TriggerEnter A"), 1);
  EXPECT_EQ(cLog->Count("TriggerStay A"), 2);
  EXPECT_EQ(aLog->Count("TriggerStay C"), 2);

  // Back again, it takes its own stays beside the newcomer's.
  b->GetComponent<CircleCollider2D>()->SetEnabled(true);
  d.Step(3);
  EXPECT_EQ(bLog->Kinds(), (std::vector<std::string>{"TriggerEnter A", "TriggerStay A", "TriggerExit A",
                                                     "TriggerEnter A", "TriggerStay A"}))
      << "nothing of the newcomer's pair, and no stay while away";
  EXPECT_EQ(cLog->Count("TriggerStay A"), 5);
  EXPECT_EQ(aLog->Count("TriggerStay B"), 3);
}

// A collider on a body of its own that no layer on a moving body meets is left out of Box2D's
// pairing: queries still find it, and it meets a collider in the first step one can meet it.
TEST(Contacts, AStaticNothingMovingMeetsIsFoundAndMetOnTime) {
  Driver d(OneStepPerFrame());
  Physics2D::SetLayerCollisionMask(3, 1 << 4);
  GameObject* area = GameObject::Create("Area");
  area->SetLayer(3);
  auto* box = area->AddComponent<BoxCollider2D>();
  box->SetSize({4, 4});
  box->SetIsTrigger(true);
  auto* areaLog = area->AddComponent<Recorder>();
  GameObject* walker = Ball("Walker", {0, 0}, 0.5f, false, RigidbodyType2D::Dynamic, 5);
  d.Step(2);
  EXPECT_TRUE(areaLog->log.empty());
  EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.1f, 1 << 3), box);
  const RaycastHit2D hit = Physics2D::CircleCast({-5, 0}, 0.1f, {1, 0}, 10, 1 << 3);
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);

  // A collider that meets it comes, goes and comes back.
  GameObject* probe = Ball("Probe", {1, 0}, 0.25f, true, RigidbodyType2D::Dynamic, 4);
  d.Step(1);
  ASSERT_EQ(areaLog->log.size(), 1u);
  EXPECT_EQ(areaLog->log[0].what, "TriggerEnter Probe");
  EXPECT_EQ(areaLog->log[0].step, Steps()) << "in its first step";
  probe->SetActive(false);
  EXPECT_EQ(areaLog->log.back().what, "TriggerExit Probe");
  d.Step(1);
  probe->SetActive(true);
  d.Step(1);
  EXPECT_EQ(areaLog->Count("TriggerEnter Probe"), 2);
  EXPECT_EQ(areaLog->log.back().step, Steps());

  // A moving object turned to a layer that meets it, with the probe gone, and the matrix.
  probe->SetActive(false);
  walker->SetLayer(4);
  d.Step(1);
  EXPECT_EQ(areaLog->Count("TriggerEnter Walker"), 1);
  EXPECT_EQ(areaLog->log.back().step, Steps());
  Physics2D::SetLayerCollisionMask(3, 0);
  d.Step(1);
  EXPECT_EQ(areaLog->log.back().what, "TriggerExit Walker");
  Physics2D::SetLayerCollisionMask(3, 1 << 4);
  d.Step(1);
  EXPECT_EQ(areaLog->Count("TriggerEnter Walker"), 2);
  EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.1f, 1 << 3), box);
}

// A trigger that does not move meets only the colliders that do: one of the layers it meets,
// static at first, starts and stops meeting it with its body's type.
TEST(Contacts, AStaticTriggerMeetsABodyOnceItMoves) {
  Driver d(OneStepPerFrame());
  Physics2D::SetLayerCollisionMask(3, 1 << 4);
  GameObject* area = Ball("Area", {0, 0}, 2, true, RigidbodyType2D::Static, 3);
  auto* areaLog = area->AddComponent<Recorder>();
  GameObject* post = Ball("Post", {0.5f, 0}, 0.5f, false, RigidbodyType2D::Dynamic, 4);
  auto* body = post->GetComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Static);
  d.Step(2);
  EXPECT_TRUE(areaLog->log.empty());
  body->SetBodyType(RigidbodyType2D::Dynamic);
  d.Step(1);
  ASSERT_EQ(areaLog->log.size(), 1u);
  EXPECT_EQ(areaLog->log[0].what, "TriggerEnter Post");
  EXPECT_EQ(areaLog->log[0].step, Steps());
  body->SetBodyType(RigidbodyType2D::Static);
  EXPECT_EQ(areaLog->log.back().what, "TriggerExit Post");
  d.Step(2);
  EXPECT_EQ(areaLog->Count("TriggerEnter Post"), 1);
}

// A body made static ends its trigger pairs as Box2D ends its contacts: those its new type still
// meets begin again at the next step, the others are over.
TEST(Contacts, ATypeChangeEndsTheBodysTriggerPairs) {
  struct Case {
    RigidbodyType2D other;
    std::vector<std::string> kinds;
  };
  for (const Case& c :
       {Case{RigidbodyType2D::Dynamic,
             {"TriggerEnter Ball", "TriggerStay Ball", "TriggerExit Ball", "TriggerEnter Ball",
              "TriggerStay Ball"}},
        Case{RigidbodyType2D::Static, {"TriggerEnter Ball", "TriggerStay Ball", "TriggerExit Ball"}}}) {
    SCOPED_TRACE(c.other == RigidbodyType2D::Dynamic ? "moving ball" : "static ball");
    Driver d(OneStepPerFrame());
    GameObject* aura = Ball("Aura", {0, 0}, 1, true);
    Ball("Ball", {0.5f, 0}, 0.3f, false, c.other);
    auto* log = aura->AddComponent<Recorder>();
    d.Step(2);
    aura->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(log->log.back().what, "TriggerExit Ball") << "at once, not at the next step";
    d.Step(2);
    EXPECT_EQ(log->Kinds(), c.kinds);
  }
}

// Two triggers over the same six balls (and over each other): pairs that end in the middle of a
// collider's list, records moved into the freed slots, then each trigger going, end every pair of
// theirs once and leave the others.
TEST(Contacts, TriggersOverSharedBallsEndEachPairOnce) {
  Driver d(OneStepPerFrame());
  GameObject* auraA = Ball("AuraA", {0, 0}, 2, true);
  GameObject* auraB = Ball("AuraB", {0, 0}, 2, true);
  std::vector<GameObject*> balls;
  std::vector<Recorder*> logs;
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * 1.0472f;
    balls.push_back(Ball("Ball" + std::to_string(i), {std::cos(a), std::sin(a)}, 0.2f));
    logs.push_back(balls.back()->AddComponent<Recorder>());
  }
  d.Step(2);
  PhysicsWorld& world = *PhysicsWorld::Get();
  EXPECT_EQ(world.TriggerPairCount(), 13) << "each aura with each ball, and the auras together";
  balls[1]->SetActive(false);
  balls[3]->SetActive(false);
  d.Step(1);
  EXPECT_EQ(world.TriggerPairCount(), 9);
  auraB->SetActive(false);
  d.Step(1);
  EXPECT_EQ(world.TriggerPairCount(), 4);
  auraA->SetActive(false);
  d.Step(2);
  EXPECT_EQ(world.TriggerPairCount(), 0);
  for (int i : {0, 2, 4, 5}) {
    SCOPED_TRACE(i);
    for (const char* aura : {"AuraA", "AuraB"}) {
      EXPECT_EQ(logs[static_cast<size_t>(i)]->Count(std::string("TriggerEnter ") + aura), 1);
      EXPECT_EQ(logs[static_cast<size_t>(i)]->Count(std::string("TriggerExit ") + aura), 1);
    }
  }
  // The others still pair as before: the lists hold no pair that ended.
  auraA->SetActive(true);
  d.Step(1);
  EXPECT_EQ(world.TriggerPairCount(), 4);
  EXPECT_EQ(logs[0]->Count("TriggerEnter AuraA"), 2);
}

// Triggers begin their pairs in the order they were listed, wherever they lie: the first one
// listed is far along x, the second near the origin, each over two balls.
TEST(Contacts, TriggersBeginTheirPairsInListOrderWhereverTheyLie) {
  Driver d(OneStepPerFrame());
  std::vector<Recorder::Entry> seen;
  int ball = 0;
  for (const auto& [name, x] : {std::pair{"Far", 40.0f}, std::pair{"Near", -40.0f}}) {
    Ball(name, {x, 0}, 2, true);
    for (const float dy : {-1.0f, 1.0f}) {
      GameObject* b = Ball("Ball" + std::to_string(ball++), {x, dy}, 0.3f);
      b->AddComponent<Recorder>()->out = &seen;
    }
  }
  d.Step(1);
  std::vector<std::string> kinds;
  kinds.reserve(seen.size());
  for (const auto& e : seen) kinds.push_back(e.what);
  EXPECT_EQ(kinds, (std::vector<std::string>{"TriggerEnter Far", "TriggerEnter Far", "TriggerEnter Near",
                                             "TriggerEnter Near"}));
}
