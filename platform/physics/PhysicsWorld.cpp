#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_block_allocator.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_distance.h>

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Physics {
namespace {

using Engine::Vector2;

// For the log of a callback that threw, in the order of the event kinds.
constexpr std::array<const char*, 3> TRIGGER_NAMES{"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
constexpr std::array<const char*, 3> COLLISION_NAMES{"OnCollisionEnter2D", "OnCollisionStay2D",
                                                     "OnCollisionExit2D"};

// Moves beyond what one step can carry teleport instead.
constexpr float MAX_MOVE = 0.95f * b2_maxTranslation;
// Three quarters of the least gap between the shapes of two proxies that do not overlap (each is
// widened by b2_aabbExtension): a body slower than this in a step does not reach, let alone sink
// into, a shape it had no contact with.
constexpr float FAST_STEP = 1.5f * b2_aabbExtension;
// Transform changes below this are rounding of the write-back, not moves by code.
constexpr float SYNC_EPSILON = 1e-5f;

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// Box2D 2.4 has no const user data accessors.
Collider2D* ColliderOf(const b2Fixture* f) {
  // Box2D keeps user data as an integer.
  return reinterpret_cast<Collider2D*>(  // NOLINT(performance-no-int-to-ptr)
      const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

int32_t LayerIndex(const Engine::GameObject& g) {
  int32_t layer = g.Layer();
  return layer >= 0 && layer < 32 ? layer : 0;
}

// The world placement, read inline for an object at the root, as most bodies are (the
// transform's own accessors walk the parents out of line).
Engine::Vector3 WorldPosition(const Engine::Transform& t) {
  return t.Parent() == nullptr ? t.LocalPosition() : t.Position();
}
float WorldRotation(const Engine::Transform& t) {
  return t.Parent() == nullptr ? t.LocalRotationZ() : t.RotationZ();
}

// Asks early for a line that a loop over the bodies or pairs will read at random (a component, a
// transform), so that waiting for it overlaps the iterations before. Never faults, also on null.
void Prefetch(const void* p) {
  __builtin_prefetch(p);
}
void PrefetchTransform(const Engine::Transform* t) {
  Prefetch(t);
  Prefetch(reinterpret_cast<const char*>(t) + sizeof(Engine::Transform) - 1);  // it may span two lines
}
constexpr uint32_t AHEAD = 6;

bool Moved(Vector2 a, Vector2 b) {
  return std::fabs(a.x - b.x) > SYNC_EPSILON || std::fabs(a.y - b.y) > SYNC_EPSILON;
}
// Angles in degrees, compared modulo a full turn (only when they differ: most bodies never turn).
bool Turned(float a, float b) {
  return std::fabs(a - b) > 1e-4f && std::fabs(std::remainder(a - b, 360.0f)) > 1e-4f;
}

// Told by the mass only, which the solver has at hand, rather than by the component.
bool IsKinematic(const b2Body* body) {
  return body->GetMass() >= 0.5f * PhysicsWorld::KINEMATIC_MASS;
}

// Box2D's categories are left to us (the contact filter decides by layer): one bit of them tells
// the fixtures of bodies that contacts do not move (see MarkFixed).
constexpr uint16 FIXED_BIT = 0x8000;
bool IsFixed(const b2Fixture& f) {
  return (f.GetFilterData().categoryBits & FIXED_BIT) != 0;
}

// The block sizes of Box2D's allocator: a block taken for a size serves any size of its class.
// Above the largest it hands the memory to the system's free, so such a size has no block (0).
constexpr std::array<int32, 14> BLOCK_SIZES{16, 32, 64, 96, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640};
int32 BlockSize(int32 size) {
  const auto* at = std::lower_bound(BLOCK_SIZES.begin(), BLOCK_SIZES.end(), size);
  return at != BLOCK_SIZES.end() ? *at : 0;
}
constexpr size_t ARENA_REGION = size_t{2} << 20;
constexpr size_t LINE = 64;

// A body with a fixture that is not a sensor.
bool Solid(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext())
    if (!f->IsSensor()) return true;
  return false;
}

// A static body in a contact of two fixtures that are not sensors.
bool TouchesSolid(const b2Body& body) {
  for (const b2ContactEdge* e = body.GetContactList(); e != nullptr; e = e->next)
    if (!e->contact->GetFixtureA()->IsSensor() && !e->contact->GetFixtureB()->IsSensor()) return true;
  return false;
}

// Creates fixtures from a collider's shapes.
class FixtureSink final : public ShapeSink {
 public:
  FixtureSink(b2Body& body, Collider2D& collider, std::vector<b2Fixture*>& out, int32_t layer)
      : _body(body), _out(out) {
    // Box2D's own filtering is off (the contact filter decides); its group index holds the layer.
    _def.filter.groupIndex = static_cast<int16>(layer);
    _def.density = 1;
    _def.friction = 0;  // seen from above: bodies slide along walls and each other
    _def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  }
  void Add(const b2Shape& shape) override {
    _def.shape = &shape;
    _out.push_back(_body.CreateFixture(&_def));
  }

 private:
  b2Body& _body;
  std::vector<b2Fixture*>& _out;
  b2FixtureDef _def;
};

// Copies a trigger's shapes, which stay out of Box2D.
class CopySink final : public ShapeSink {
 public:
  explicit CopySink(std::vector<TriggerShape>& out) : _out(out) {}
  void Add(const b2Shape& shape) override {
    switch (shape.GetType()) {
      case b2Shape::e_circle:
        _out.emplace_back(static_cast<const b2CircleShape&>(shape));
        break;
      case b2Shape::e_polygon:
        _out.emplace_back(static_cast<const b2PolygonShape&>(shape));
        break;
      case b2Shape::e_edge:
        _out.emplace_back(static_cast<const b2EdgeShape&>(shape));
        break;
      default:  // no collider makes chains
        break;
    }
  }

 private:
  std::vector<TriggerShape>& _out;
};

const b2Shape& ShapeOf(const TriggerShape& shape) {
  return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

const b2Body* BodyOf(const b2Body* shapesBody, const std::vector<b2Fixture*>& fixtures) {
  if (shapesBody != nullptr) return shapesBody;
  return fixtures.empty() ? nullptr : fixtures.front()->GetBody();
}

// Takes a collider out of a list that it knows its place in (index), the last moving to that place.
void TakeOut(std::vector<Collider2D*>& list, int32_t Collider2D::*index, Collider2D& collider) {
  auto at = static_cast<size_t>(collider.*index);
  if (at + 1 != list.size()) {
    list[at] = list.back();
    list[at]->*index = static_cast<int32_t>(at);
  }
  list.pop_back();
  collider.*index = -1;
}

// On a descendant of its body's object rather than on that object itself.
bool OnDescendant(const Collider2D& collider) {
  return &collider.GetGameObject() != &collider.AttachedRigidbody()->GetGameObject();
}

// Sends to the components of g that take contacts, but the pair's own collider and body, from
// index `from` of its list on. By index: a callback may add components to this object.
template <typename Fn>
void SendFrom(Engine::GameObject& g, size_t from, const Engine::Component* collider,
              const Engine::Component* body, Fn& fn) {
  const auto& components = g.Components();
  for (size_t i = from; i < components.size(); ++i) {
    Engine::Component* c = components[i].get();
    if (!c->TakesContacts() || c == collider || c == body || c->IsDestroying() || c->Faulted()) continue;
    fn(*c);
    if (!g.ActiveInHierarchy()) return;
  }
}

// After a callback changed objects or components: on through the object's own list from just
// after c, as it stands now.
template <typename Fn>
void SendAfter(Engine::GameObject& g, const Engine::Component& c, const Engine::Component* collider,
               const Engine::Component* body, Fn& fn) {
  if (!g.ActiveInHierarchy()) return;
  const auto& components = g.Components();
  for (size_t at = 0; at < components.size(); ++at)
    if (components[at].get() == &c) return SendFrom(g, at + 1, collider, body, fn);
}

// The same through the listeners kept for the collider, which spares reading every component of
// the object for each contact; the list is read again when the object's components changed. It is
// trusted only as kept for the body the collider rides on now (current), so that a stay need not
// compare bodies. Out of line: the trusted path below is the common one.
template <typename Fn>
[[gnu::noinline]] void SendChecked(Engine::GameObject* g, ContactListeners& kept,
                                   const Engine::Component* collider, const Engine::Component* body, Fn& fn,
                                   uint64_t changes, const Engine::Component* current) {
  if (!g->ActiveInHierarchy()) return;
  const uint64_t version = g->ComponentsVersion();
  // Destroying an object marks its components too: while the kept list is current, the check of
  // each component covers the object's (which would be one more cache line per contact).
  if (kept.object != g || kept.version != version || kept.body != body) {
    if (g->IsDestroying()) return;
    kept.trustedAt = 0;  // trusted again below, or not at all
    kept.object = g;
    kept.body = body;
    kept.version = version;
    kept.count = 0;
    for (const auto& c : g->Components()) {
      if (!c->TakesContacts() || c.get() == collider || c.get() == body) continue;
      if (kept.count < kept.components.size()) kept.components[kept.count] = c.get();
      ++kept.count;
    }
  }
  if (kept.count > kept.components.size()) {
    if (!g->IsDestroying()) SendFrom(*g, 0, collider, body, fn);
    return;
  }
  uint32_t sendable = 0;
  for (uint32_t i = 0; i < kept.count; ++i) {
    Engine::Component* c = kept.components[i];
    if (c->IsDestroying() || c->Faulted()) continue;
    sendable |= 1u << i;
    fn(*c);
    if (Engine::GameObject::ListenerChanges() == changes) continue;
    // The callback activated, deactivated, added, removed or destroyed something: look again.
    if (!g->ActiveInHierarchy()) return;
    if (g->ComponentsVersion() != version) return SendAfter(*g, *c, collider, body, fn);
  }
  if (Engine::GameObject::ListenerChanges() != changes || body != current) return;
  kept.trustedAt = changes;
  kept.sendable = sendable;
}

// While nothing changed anywhere since the list was last checked, neither the object nor the
// components' flags are read: the components are called as they were found then.
template <typename Fn>
[[gnu::always_inline]] inline void SendToObject(Engine::GameObject* g, ContactListeners& kept,
                                                const Engine::Component* collider,
                                                const Engine::Component* body, Fn&& fn) {
  if (g == nullptr) return;
  const uint64_t changes = Engine::GameObject::ListenerChanges();
  if (kept.trustedAt != changes || kept.object != g || kept.body != body)
    return SendChecked(g, kept, collider, body, fn, changes, body);
  for (uint32_t i = 0; i < kept.count; ++i) {
    if ((kept.sendable >> i & 1u) == 0) continue;
    Engine::Component* c = kept.components[i];
    fn(*c);
    if (Engine::GameObject::ListenerChanges() != changes) return SendAfter(*g, *c, collider, body, fn);
  }
}

// The listeners of a trusted list, called as they were found.
template <typename Fn>
[[gnu::always_inline]] inline void SendTrusted(ContactListeners& kept, Collider2D& collider,
                                               const Engine::Component* body, Fn& fn, uint64_t changes) {
  if (kept.sendable == 1) [[likely]] {  // one listener, as most objects have
    Engine::Component* c = kept.components[0];
    fn(*c);
    if (Engine::GameObject::ListenerChanges() != changes) [[unlikely]]
      SendAfter(*kept.object, *c, &collider, body, fn);
    return;
  }
  for (uint32_t bits = kept.sendable; bits != 0; bits &= bits - 1) {
    Engine::Component* c = kept.components[static_cast<size_t>(std::countr_zero(bits))];
    fn(*c);
    if (Engine::GameObject::ListenerChanges() != changes) [[unlikely]]
      return SendAfter(*kept.object, *c, &collider, body, fn);
  }
}

// To the listeners on a collider's own object, through the list kept for it. A list is trusted
// only once it was filled, so that a trusted one is called without a look at the object.
template <typename Fn>
[[gnu::always_inline]] inline void SendToSide(ContactListeners& kept, Collider2D& collider,
                                              const Engine::Component* body, Fn&& fn) {
  const uint64_t changes = Engine::GameObject::ListenerChanges();
  if (kept.trustedAt != changes || kept.body != body) [[unlikely]] {
    Engine::GameObject* g = kept.object != nullptr ? kept.object : &collider.GetGameObject();
    return SendChecked(g, kept, &collider, body, fn, changes, collider.AttachedRigidbody());
  }
  SendTrusted(kept, collider, body, fn, changes);
}

// The same for a stay of a pair whose collider is on its body's object: its body is the one the
// collider rides on, which is all a trusted list is kept for, so that neither is read.
template <typename Fn>
[[gnu::always_inline]] inline void StayToSide(ContactListeners& kept, Collider2D& collider, Fn&& fn) {
  const uint64_t changes = Engine::GameObject::ListenerChanges();
  if (kept.trustedAt != changes) [[unlikely]] {
    Engine::GameObject* g = kept.object != nullptr ? kept.object : &collider.GetGameObject();
    const Engine::Component* body = collider.AttachedRigidbody();
    return SendChecked(g, kept, &collider, body, fn, changes, body);
  }
  SendTrusted(kept, collider, kept.body, fn, changes);
}

}  // namespace

PhysicsWorld* PhysicsWorld::Get() {
  return Engine::RuntimeService<PhysicsWorld>::Get();
}

PhysicsWorld::PhysicsWorld(Engine::Runtime& runtime) : _world(b2Vec2(0, 0)) {
  _matrix.fill(0xFFFFFFFFu);
  _world.SetAllowSleeping(false);  // a sleeping body keeps stale sensor contacts
  _world.SetContactFilter(this);
  _world.SetContactListener(this);
  runtime.AddHook(Engine::FramePhase::FixedStep, STEP_HOOK_ORDER,
                  [this] { Step(Engine::Time::fixedDeltaTime()); });
  _layerToken =
      Engine::GameObject::LayerChanged().Subscribe([this](Engine::GameObject& g) { OnLayerChanged(g); });
  // Let go of the process-wide event when the runtime ends: this world may outlive it until the
  // next runtime, or until exit, when that event may already be gone.
  runtime.Quitting().Subscribe([this] { StopLayerEvents(); });
}

void PhysicsWorld::StopLayerEvents() {
  if (_layerToken == 0) return;
  Engine::GameObject::LayerChanged().Unsubscribe(_layerToken);
  _layerToken = 0;
}

PhysicsWorld::~PhysicsWorld() {
  StopLayerEvents();
  // Nothing should be left once the runtime's objects are gone; if anything is, it must not
  // point into the Box2D world that goes now.
  for (Collider2D* c : _colliders) {
    c->_registered = false;
    c->_fixtures.clear();
    c->_staticBody = nullptr;
    c->_parkedIndex = -1;
    c->_movingLayer = -1;
    c->_host = nullptr;
    c->_hostObject = nullptr;
    c->_stayListeners = nullptr;
    c->_triggerShapes.clear();
    c->_shapesBody = nullptr;
    c->_triggerIndex = -1;
    c->_firstPair = PairIndex::NONE;
  }
  for (size_t i = 0; i < _bodies.size(); ++i) {
    if (_bodies[i].Watched()) _bodies[i].Transform()->SetChangeFlag(nullptr);
    Rigidbody2D* rb = _bodyStates[i].rb;
    rb->_body = nullptr;
    rb->_colliders.clear();
    rb->_childColliders = 0;
    rb->_queued = false;
  }
  _world.SetContactListener(nullptr);
  _world.SetContactFilter(nullptr);
}

// ---- layer matrix ----

void PhysicsWorld::SetLayerCollisionMask(int32_t layer, uint32_t mask) {
  if (layer < 0 || layer >= 32) return;
  uint32_t changed = _matrix[static_cast<size_t>(layer)] ^ mask;
  if (changed == 0) return;
  _matrix[static_cast<size_t>(layer)] = mask;
  for (int32_t other = 0; other < 32; ++other) {
    uint32_t bit = 1u << layer;
    auto& row = _matrix[static_cast<size_t>(other)];
    row = (mask >> other & 1u) != 0 ? row | bit : row & ~bit;
  }
  ParkStatics();
  for (Collider2D* c : _colliders)
    if (c->_layer == layer || (changed >> c->_layer & 1u) != 0) Refilter(*c);
}

void PhysicsWorld::Refilter(Collider2D& collider) {
  if (collider._fixtures.empty()) return;
  for (b2Fixture* f : collider._fixtures) {
    b2Filter filter = f->GetFilterData();
    filter.groupIndex = static_cast<int16>(collider._layer);
    f->SetFilterData(filter);  // flags its contacts for filtering
  }
  // Box2D would look for the pairs this allows only at the end of the next step, a step late.
  if (!_stepping) const_cast<b2ContactManager&>(_world.GetContactManager()).FindNewContacts();
}

void PhysicsWorld::OnLayerChanged(Engine::GameObject& object) {
  for (const auto& component : object.Components()) {
    auto* c = dynamic_cast<Collider2D*>(component.get());
    if (c == nullptr || !c->_registered) continue;
    int32_t layer = LayerIndex(object);
    if (layer == c->_layer) continue;
    const bool moving = c->_movingLayer >= 0;
    const bool listed = c->_triggerIndex >= 0;
    const bool solid = !c->_fixtures.empty();
    if (moving) CountMoving(*c, false);
    if (solid) CountSolid(c->_layer, false);
    if (listed) ListTrigger(*c, false);
    c->_layer = layer;
    if (moving) CountMoving(*c, true);
    if (solid) CountSolid(c->_layer, true);
    if (listed) ListTrigger(*c, true);
    if (c->_staticBody != nullptr) Park(*c, Parkable(*c));
    Refilter(*c);
  }
}

// ---- Box2D callbacks: they only record ----

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // The fixtures carry their object's layer (see FixtureSink), so the collider is not touched.
  int32_t a = fixtureA->GetFilterData().groupIndex, b = fixtureB->GetFilterData().groupIndex;
  return (_matrix[static_cast<size_t>(a)] >> b & 1u) != 0;
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  // Kinematic bodies report contacts with static and kinematic ones but push neither.
  if (IsFixed(*contact->GetFixtureA()) && IsFixed(*contact->GetFixtureB())) contact->SetEnabled(false);
}

void PhysicsWorld::MarkFixed(b2Body& body) {
  const bool fixed = body.GetType() == b2_staticBody || IsKinematic(&body);
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
    if (IsFixed(*f) == fixed) continue;
    b2Filter filter = f->GetFilterData();
    filter.categoryBits =
        static_cast<uint16>(fixed ? filter.categoryBits | FIXED_BIT : filter.categoryBits & ~FIXED_BIT);
    f->SetFilterData(filter);
  }
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  // With one fixture each (of one child: no chain) the pair has no other contact, so it is new
  // unless kept across a rebuild: its one contact will tell where its record is, and the pair
  // index is not looked at.
  const bool single = a->_fixtures.size() == 1 && b->_fixtures.size() == 1 && a->_suspended == 0 &&
                      b->_suspended == 0 && contact->GetFixtureA()->GetType() != b2Shape::e_chain &&
                      contact->GetFixtureB()->GetType() != b2Shape::e_chain;
  bool added = true;
  const uint32_t index = single ? static_cast<uint32_t>(_records.size())
                                : _recordIndex.FindOrAdd(a, b, static_cast<uint32_t>(_records.size()), added);
  if (added) {
    if (single) Stash(*contact, index);
    AddRecord(a, b, false, contact, !single);  // sensors are not in Box2D
    return;
  }
  PairExtras& extras = _pairExtras[index];
  if (extras.touching++ == 0 && _records[index].Has(ContactRecord::SUSPENDED)) {
    // Touching again after a rebuild: the pair goes on.
    ContactRecord& r = _records[index];
    r.Set(ContactRecord::SUSPENDED, false);
    --r.a->_suspended;
    --r.b->_suspended;
  }
  if (extras.contact == nullptr) extras.contact = contact;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) return;
  size_t slot = PairIndex::NONE;
  uint32_t index = Stashed(*contact);
  if (index != PairIndex::NONE) {
    Stash(*contact, PairIndex::NONE);  // the contact may begin again, as a new pair
    const ContactRecord* r = index < _records.size() ? &_records[index] : nullptr;
    if (r == nullptr || !((r->a == a && r->b == b) || (r->a == b && r->b == a))) index = PairIndex::NONE;
  }
  if (index == PairIndex::NONE) {
    slot = _recordIndex.Locate(a, b);
    if (slot == PairIndex::NONE) return;
    index = _recordIndex.ValueAt(slot);
  }
  PairExtras& extras = _pairExtras[index];
  if (extras.contact == contact) extras.contact = nullptr;
  if (--extras.touching > 0) return;
  ContactRecord& r = _records[index];
  if (_rebuilding > 0 && (r.a->_rebuilding || r.b->_rebuilding)) {
    r.Set(ContactRecord::SUSPENDED, true);
    ++r.a->_suspended;
    ++r.b->_suspended;
    if (!extras.indexed) {  // the rebuilt fixtures' contacts will look for it there
      extras.indexed = true;
      _recordIndex.Set(r.a, r.b, index);
    }
    return;
  }
  QueueExit(index);
  RemoveRecord(index, slot);
}

uint32_t PhysicsWorld::AddRecord(Collider2D* a, Collider2D* b, bool trigger, b2Contact* contact,
                                 bool indexed) {
  const auto index = static_cast<uint32_t>(_records.size());
  if (a->InstanceId() > b->InstanceId()) std::swap(a, b);
  Engine::GameObject* hostA = HostObject(*a);
  Engine::GameObject* hostB = HostObject(*b);
  _records.emplace_back(
      a, b,
      static_cast<uint8_t>(ContactRecord::FRESH | ContactRecord::UNKNOWN |
                           (trigger ? ContactRecord::TRIGGER : 0) |
                           (hostA != nullptr || hostB != nullptr ? ContactRecord::HOSTED : 0)));
  _pairExtras.push_back({hostA, hostB, a->_host, b->_host, a->_stayListeners, b->_stayListeners, contact,
                         _eventBase + _events.size(), 1, indexed, _stepCount});
  ContactEvent& e = _events.emplace_back(
      ContactEvent{EventKind::Enter, trigger, a, b, hostA, hostB, a->_host, b->_host, {}});
  if (!trigger && contact != nullptr) ReadPoints(*contact, *a, e.points);
  e.listenersA = a->_stayListeners;
  e.listenersB = b->_stayListeners;
  return index;
}

// ---- trigger pairs ----

template <typename Fn>
bool PhysicsWorld::AnyShape(const Collider2D& collider, Fn&& fn) {
  if (collider._shapesBody != nullptr) {
    const b2Transform& xf = collider._shapesBody->GetTransform();
    for (const TriggerShape& held : collider._triggerShapes) {
      const b2Shape& s = ShapeOf(held);
      for (int32 child = 0; child < s.GetChildCount(); ++child)
        if (fn(s, child, xf)) return true;
    }
    return false;
  }
  for (const b2Fixture* f : collider._fixtures) {
    const b2Shape& s = *f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 child = 0; child < s.GetChildCount(); ++child)
      if (fn(s, child, xf)) return true;
  }
  return false;
}

bool PhysicsWorld::ShapesOverlap(const Collider2D& a, const Collider2D& b) {
  return AnyShape(a, [&b](const b2Shape& sa, int32 ca, const b2Transform& xa) {
    return AnyShape(b, [&](const b2Shape& sb, int32 cb, const b2Transform& xb) {
      return b2TestOverlap(&sa, ca, &sb, cb, xa, xb);
    });
  });
}

bool PhysicsWorld::ShapesBox(const Collider2D& collider, b2AABB& box) {
  bool any = false;
  AnyShape(collider, [&](const b2Shape& s, int32 child, const b2Transform& xf) {
    b2AABB more;
    s.ComputeAABB(&more, xf, child);
    if (any)
      box.Combine(more);
    else
      box = more;
    any = true;
    return false;
  });
  return any;
}

uint32_t PhysicsWorld::NextStamp() {
  if (++_queryStamp == 0) {
    for (Collider2D* c : _colliders) c->_queryStamp = 0;
    _queryStamp = 1;
  }
  return _queryStamp;
}

bool PhysicsWorld::Meet(const Collider2D& a, const Collider2D& b) const {
  const b2Body* ba = BodyOf(a._shapesBody, a._fixtures);
  const b2Body* bb = BodyOf(b._shapesBody, b._fixtures);
  if (ba == nullptr || bb == nullptr || ba == bb) return false;
  if (ba->GetType() != b2_dynamicBody && bb->GetType() != b2_dynamicBody) return false;
  return (_matrix[static_cast<size_t>(a._layer)] >> b._layer & 1u) != 0;
}

void PhysicsWorld::ListTrigger(Collider2D& collider, bool add) {
  if (add == (collider._triggerIndex >= 0)) return;
  ++_placements;
  std::vector<Collider2D*>& list = _triggers[static_cast<size_t>(collider._layer)];
  if (!add) return TakeOut(list, &Collider2D::_triggerIndex, collider);
  collider._triggerIndex = static_cast<int32_t>(list.size());
  if (list.capacity() < static_cast<size_t>(_prepared)) ReserveTriggers(static_cast<size_t>(collider._layer));
  list.push_back(&collider);
}

void PhysicsWorld::ReserveTriggers(size_t layer) {
  _triggers[layer].reserve(static_cast<size_t>(_prepared));
  _triggerBoxes[layer].reserve(static_cast<size_t>(_prepared));
  _treeOrder.reserve(static_cast<size_t>(_prepared));
  _treeFinds.reserve(static_cast<size_t>(_prepared));
}

void PhysicsWorld::BoxTriggers(size_t layer) {
  std::vector<TriggerBox>& boxes = _triggerBoxes[layer];
  const std::vector<Collider2D*>& list = _triggers[layer];
  boxes.resize(list.size());
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i].any = ShapesBox(*list[i], boxes[i].box);
  _boxedAt[layer] = _placements;
}

template <typename Callback>
void PhysicsWorld::QueryTriggers(Callback& callback, const b2AABB& box, uint32_t layers) {
  for (; layers != 0; layers &= layers - 1) {
    const auto layer = static_cast<size_t>(std::countr_zero(layers));
    if (_boxedAt[layer] != _placements) BoxTriggers(layer);
    // The callbacks only record: neither the list nor the boxes change while it is read.
    const std::vector<Collider2D*>& list = _triggers[layer];
    const std::vector<TriggerBox>& boxes = _triggerBoxes[layer];
    for (size_t i = 0; i < list.size(); ++i)
      if (boxes[i].any && b2TestOverlap(boxes[i].box, box) && !callback.ReportCollider(list[i])) return;
  }
}

void PhysicsWorld::TouchTrigger(Collider2D& a, Collider2D& b) {
  bool added = true;
  const uint32_t index = _recordIndex.FindOrAdd(&a, &b, static_cast<uint32_t>(_records.size()), added);
  if (!added) {
    _pairExtras[index].seenStep = _stepCount;
    return;
  }
  LinkPartners(AddRecord(&a, &b, true, nullptr, true));
  ++_triggerPairs;
}

void PhysicsWorld::FoundInTree(Collider2D& trigger, Collider2D& other, uint32_t code) {
  // The pair is the trigger's alone: no record another trigger adds first can be it.
  const uint32_t index = _recordIndex.Find(&trigger, &other);
  if (index != PairIndex::NONE) {
    _pairExtras[index].seenStep = _stepCount;
    return;
  }
  _treeFinds.push_back({code, static_cast<uint32_t>(_treeFinds.size()), &other});
}

uint32_t PhysicsWorld::PlaceKey(const b2AABB& box) {
  // The box's middle on a grid of unit cells, its two cell numbers' bits interleaved.
  const b2Vec2 c = box.GetCenter();
  auto cell = [](float v) {
    return static_cast<uint32_t>(std::clamp(std::floor(v) + 32768.0f, 0.0f, 65535.0f));
  };
  auto spread = [](uint32_t v) {
    v = (v | v << 8) & 0x00ff00ffu;
    v = (v | v << 4) & 0x0f0f0f0fu;
    v = (v | v << 2) & 0x33333333u;
    return (v | v << 1) & 0x55555555u;
  };
  return spread(cell(c.x)) | spread(cell(c.y)) << 1;
}

void PhysicsWorld::LinkPartners(uint32_t index) {
  const ContactRecord& r = _records[index];
  PairExtras& extras = _pairExtras[index];
  for (size_t side = 0; side < 2; ++side) {
    Collider2D* c = side == 0 ? r.a : r.b;
    extras.prev[side] = PairIndex::NONE;
    extras.next[side] = c->_firstPair;
    if (c->_firstPair != PairIndex::NONE)
      _pairExtras[c->_firstPair].prev[SideOf(_records[c->_firstPair], c)] = index;
    c->_firstPair = index;
  }
}

// The record's neighbours in both lists point past it (it leaves) or at its index (it moved there).
void PhysicsWorld::PointNeighbours(uint32_t index, bool leaving) {
  const ContactRecord& r = _records[index];
  const PairExtras& extras = _pairExtras[index];
  for (size_t side = 0; side < 2; ++side) {
    Collider2D* c = side == 0 ? r.a : r.b;
    const uint32_t p = extras.prev[side], n = extras.next[side];
    if (p != PairIndex::NONE)
      _pairExtras[p].next[SideOf(_records[p], c)] = leaving ? n : index;
    else
      c->_firstPair = leaving ? n : index;
    if (n != PairIndex::NONE) _pairExtras[n].prev[SideOf(_records[n], c)] = leaving ? p : index;
  }
}

template <typename Callback>
void PhysicsWorld::QueryProxies(Callback& callback, const b2AABB& box) const {
  // What b2World::QueryAABB does, with the callback known here rather than called through a
  // virtual: the proxies in the same order, each with its fixture.
  struct Visitor {
    const b2BroadPhase& broadPhase;
    Callback& callback;
    bool QueryCallback(int32 proxyId) {
      return callback.ReportProxy(*static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId)));
    }
  };
  const b2BroadPhase& broadPhase = _world.GetContactManager().m_broadPhase;
  Visitor visitor{broadPhase, callback};
  broadPhase.Query(&visitor, box);
}

void PhysicsWorld::UpdateTriggers() {
  constexpr float SLACK = 1e-4f;
  struct Finder {
    PhysicsWorld& world;
    Collider2D& self;
    uint32_t stamp;
    // The trigger's box, widened by more than the gap b2TestOverlap still counts as touching.
    b2AABB near;
    uint32_t code;  // the trigger's layer and place in it (see TreeFind)
    Finder(PhysicsWorld& w, Collider2D& s, uint32_t st, const b2AABB& box, uint32_t c)
        : world(w),
          self(s),
          stamp(st),
          near{box.lowerBound - b2Vec2(SLACK, SLACK), box.upperBound + b2Vec2(SLACK, SLACK)},
          code(c) {}
    bool ReportProxy(const b2FixtureProxy& proxy) {
      // The proxy's own box holds its shape where its body is now; the tree's is widened by a
      // margin, so that most proxies the tree finds are turned away here, before their fixture.
      if (!b2TestOverlap(proxy.aabb, near)) return true;
      // What Meet reads of the other collider, read from the fixture at hand (its layer and body
      // are its collider's): most proxies found are turned away without a look at their collider.
      const b2Fixture* fixture = proxy.fixture;
      const b2Body* other = fixture->GetBody();
      if (other == body || (!dynamic && other->GetType() != b2_dynamicBody) ||
          (row >> fixture->GetFilterData().groupIndex & 1u) == 0)
        return true;
      Collider2D* o = ColliderOf(fixture);
      if (o == nullptr || o->_queryStamp == stamp) return true;
      o->_queryStamp = stamp;
      if (ShapesOverlap(self, *o)) world.FoundInTree(self, *o, code);
      return true;
    }
    const b2Body* body = self._shapesBody;
    bool dynamic = body->GetType() == b2_dynamicBody;
    uint32_t row = world._matrix[static_cast<size_t>(self._layer)];
  };
  // Each trigger's box once: the pair loop below reads a box once per trigger it is set against.
  for (size_t layer = 0; layer < _triggers.size(); ++layer)
    if (_boxedAt[layer] != _placements) BoxTriggers(layer);
  // Box2D's proxies first, the triggers taken in the order of where they lie, so that each query
  // finds the nodes its neighbour just read still cached. A pair found again is marked now; a new
  // one waits for its trigger's turn below, so that the pairs begin in the order they always did.
  _treeOrder.clear();
  _treeFinds.clear();
  for (size_t layer = 0; layer < _triggers.size(); ++layer) {
    const bool nearSolid = (_matrix[layer] & _solidLayers) != 0;
    const bool nearMoving = (_matrix[layer] & _movingSolidLayers) != 0;
    if (!nearSolid && !nearMoving) continue;
    const std::vector<Collider2D*>& list = _triggers[layer];
    for (size_t i = 0; i < list.size(); ++i)
      if (_triggerBoxes[layer][i].any &&
          (nearMoving || (nearSolid && list[i]->_shapesBody->GetType() == b2_dynamicBody)))
        _treeOrder.push_back(uint64_t{PlaceKey(_triggerBoxes[layer][i].box)} << 32 |
                             TreeFind::Code(layer, i));
  }
  std::sort(_treeOrder.begin(), _treeOrder.end());
  for (const uint64_t entry : _treeOrder) {
    const auto code = static_cast<uint32_t>(entry);
    const size_t layer = TreeFind::Layer(code), i = TreeFind::Place(code);
    const b2AABB& box = _triggerBoxes[layer][i].box;
    Finder finder(*this, *_triggers[layer][i], NextStamp(), box, code);
    QueryProxies(finder, box);
  }
  std::sort(_treeFinds.begin(), _treeFinds.end(), [](const TreeFind& x, const TreeFind& y) {
    return x.code != y.code ? x.code < y.code : x.seq < y.seq;
  });
  size_t found = 0;
  for (size_t layer = 0; layer < _triggers.size(); ++layer) {
    const std::vector<Collider2D*>& list = _triggers[layer];
    // Each pair of triggers once: with those of its own layer after it, and of the layers above.
    uint32_t others = _matrix[layer] & (~0u << layer);
    for (size_t i = 0; i < list.size(); ++i) {
      Collider2D& t = *list[i];
      if (!_triggerBoxes[layer][i].any) continue;
      const b2AABB& box = _triggerBoxes[layer][i].box;
      for (const uint32_t code = TreeFind::Code(layer, i);
           found < _treeFinds.size() && _treeFinds[found].code == code; ++found)
        TouchTrigger(t, *_treeFinds[found].other);
      for (uint32_t layers = others; layers != 0; layers &= layers - 1) {
        const auto m = static_cast<size_t>(std::countr_zero(layers));
        const std::vector<Collider2D*>& with = _triggers[m];
        for (size_t j = m == layer ? i + 1 : 0; j < with.size(); ++j) {
          Collider2D& u = *with[j];
          const TriggerBox& other = _triggerBoxes[m][j];
          if (other.any && b2TestOverlap(box, other.box) && Meet(t, u) && ShapesOverlap(t, u))
            TouchTrigger(t, u);
        }
      }
    }
  }
  // The pairs not found again end; backwards, so that the record moved into a freed slot was seen.
  if (_triggerPairs == 0) return;
  for (size_t i = _records.size(); i-- > 0;) {
    if (!_records[i].Trigger() || _pairExtras[i].seenStep == _stepCount) continue;
    QueueExit(static_cast<uint32_t>(i));
    RemoveRecord(static_cast<uint32_t>(i));
  }
}

void PhysicsWorld::EndTriggerPairs(Collider2D& collider) {
  // Newest first; each removal takes the record out of the list.
  while (collider._firstPair != PairIndex::NONE) {
    const uint32_t index = collider._firstPair;
    QueueExit(index);
    RemoveRecord(index);
  }
}

// A contact that is its pair's only one holds where the pair's record is, plus one, in its
// tangent speed: a speed the solver only weighs against friction, which no fixture here has.
// Small whole numbers as floats, so that the value is exact and never a NaN.
uint32_t PhysicsWorld::Stashed(const b2Contact& contact) {
  return static_cast<uint32_t>(contact.GetTangentSpeed()) - 1;  // none: 0, which wraps to NONE
}

void PhysicsWorld::Stash(b2Contact& contact, uint32_t index) {
  contact.SetTangentSpeed(static_cast<float>(index + 1));  // NONE wraps to 0
}

// Where a record moved to, for whoever finds it.
void PhysicsWorld::Relocated(uint32_t index) {
  const PairExtras& extras = _pairExtras[index];
  if (_records[index].Trigger()) PointNeighbours(index, false);
  if (extras.indexed)
    _recordIndex.Set(_records[index].a, _records[index].b, index);
  else if (extras.contact != nullptr)
    Stash(*extras.contact, index);
}

// ---- records and events ----

void PhysicsWorld::RemoveRecord(uint32_t index, size_t indexSlot) {
  ContactRecord& r = _records[index];
  if (r.Has(ContactRecord::SUSPENDED)) {
    r.Set(ContactRecord::SUSPENDED, false);
    --r.a->_suspended;
    --r.b->_suspended;
  }
  if (r.Trigger()) {
    PointNeighbours(index, true);
    --_triggerPairs;
  }
  PairExtras& extras = _pairExtras[index];
  if (!extras.indexed) {
    if (extras.contact != nullptr) Stash(*extras.contact, PairIndex::NONE);
  } else if (indexSlot != PairIndex::NONE) {
    _recordIndex.EraseAt(indexSlot);
  } else {
    _recordIndex.Erase(r.a, r.b);
  }
  if (_iteratingRecords > 0) {
    r.Set(ContactRecord::REMOVED, true);
    _recordsDirty = true;
    return;
  }
  if (index + 1 != _records.size()) {
    _records[index] = _records.back();
    extras = _pairExtras.back();
    Relocated(index);
  }
  _records.pop_back();
  _pairExtras.pop_back();
}

void PhysicsWorld::CompactRecords() {
  if (_iteratingRecords > 0 || !_recordsDirty) return;
  size_t w = 0;
  for (size_t r = 0; r < _records.size(); ++r) {
    if (_records[r].Has(ContactRecord::REMOVED)) continue;
    if (w != r) {
      _records[w] = _records[r];
      _pairExtras[w] = _pairExtras[r];
      Relocated(static_cast<uint32_t>(w));
    }
    ++w;
  }
  _records.erase(_records.begin() + static_cast<ptrdiff_t>(w), _records.end());
  _pairExtras.resize(w);
  _recordsDirty = false;
}

// ---- the pair index ----

size_t PhysicsWorld::PairIndex::Home(const Collider2D* low, const Collider2D* high) const noexcept {
  auto x = reinterpret_cast<uintptr_t>(low), y = reinterpret_cast<uintptr_t>(high);
  uint64_t h = (x * 0x9E3779B97F4A7C15ull) ^ (y * 0xC2B2AE3D27D4EB4Full);
  return static_cast<size_t>(h >> 32) & (_slots.size() - 1);
}

size_t PhysicsWorld::PairIndex::SlotOf(const Collider2D* low, const Collider2D* high) const noexcept {
  const size_t mask = _slots.size() - 1;
  for (size_t i = Home(low, high);; i = (i + 1) & mask) {
    const Slot& s = _slots[i];
    if (s.low == nullptr || (s.low == low && s.high == high)) return i;
  }
}

size_t PhysicsWorld::PairIndex::Locate(const Collider2D* a, const Collider2D* b) const noexcept {
  if (_slots.empty()) return NONE;
  if (b < a) std::swap(a, b);
  const size_t at = SlotOf(a, b);
  return _slots[at].low != nullptr ? at : NONE;
}

uint32_t PhysicsWorld::PairIndex::Find(const Collider2D* a, const Collider2D* b) const noexcept {
  const size_t at = Locate(a, b);
  return at != NONE ? _slots[at].value : NONE;
}

void PhysicsWorld::PairIndex::Set(const Collider2D* a, const Collider2D* b, uint32_t value) {
  if ((_count + 1) * 2 > _slots.size()) Grow();
  if (b < a) std::swap(a, b);
  Slot& s = _slots[SlotOf(a, b)];
  if (s.low == nullptr) ++_count;
  s = {a, b, value};
}

uint32_t PhysicsWorld::PairIndex::FindOrAdd(const Collider2D* a, const Collider2D* b, uint32_t value,
                                            bool& added) {
  if (b < a) std::swap(a, b);
  added = true;
  if ((_count + 1) * 2 > _slots.size()) {
    if (_slots.empty() || _slots[SlotOf(a, b)].low == nullptr) {
      Set(a, b, value);
      return value;
    }
  }
  Slot& s = _slots[SlotOf(a, b)];
  if (s.low != nullptr) {
    added = false;
    return s.value;
  }
  ++_count;
  s = {a, b, value};
  return value;
}

void PhysicsWorld::PairIndex::Erase(const Collider2D* a, const Collider2D* b) noexcept {
  const size_t at = Locate(a, b);
  if (at != NONE) EraseAt(at);
}

void PhysicsWorld::PairIndex::EraseAt(size_t hole) noexcept {
  const size_t mask = _slots.size() - 1;
  --_count;
  // Moves back the entries after the hole that could not sit in their home slot because of it.
  for (size_t j = (hole + 1) & mask; _slots[j].low != nullptr; j = (j + 1) & mask) {
    size_t home = Home(_slots[j].low, _slots[j].high);
    bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (between) continue;
    _slots[hole] = _slots[j];
    hole = j;
  }
  _slots[hole] = {};
}

void PhysicsWorld::PairIndex::Grow() {
  std::vector<Slot> old = std::move(_slots);
  _slots.assign(std::max<size_t>(64, old.size() * 2), Slot{});
  _count = 0;
  for (const Slot& s : old)
    if (s.low != nullptr) Set(s.low, s.high, s.value);
}

ContactListeners* PhysicsWorld::StayListeners::Take() {
  if (_free.empty()) AddBlock();
  ContactListeners* taken = _free.back();
  _free.pop_back();
  *taken = {};
  return taken;
}

void PhysicsWorld::StayListeners::AddBlock() {
  auto& block = _blocks.emplace_back(std::make_unique<std::array<Slot, BLOCK>>());
  // Backwards, so that colliders added one after another take neighbouring slots.
  for (size_t i = BLOCK; i-- > 0;) _free.push_back(&(*block)[i].kept);
}

void PhysicsWorld::StayListeners::Reserve(size_t count) {
  const size_t blocks = (count + BLOCK - 1) / BLOCK;
  _blocks.reserve(blocks);
  _free.reserve(blocks * BLOCK);
  _retired.reserve(blocks * BLOCK);
  while (_blocks.size() < blocks) AddBlock();
}

void PhysicsWorld::StayListeners::Recycle() {
  _free.insert(_free.end(), _retired.begin(), _retired.end());
  _retired.clear();
}

void PhysicsWorld::EndSuspended(Collider2D& collider) {
  for (uint32_t i = 0; i < _records.size() && collider._suspended > 0; ++i) {
    ContactRecord& r = _records[i];
    if (r.Has(ContactRecord::REMOVED) || !r.Has(ContactRecord::SUSPENDED) ||
        (r.a != &collider && r.b != &collider))
      continue;
    QueueExit(i);
    RemoveRecord(i);
    if (_iteratingRecords == 0) --i;  // the last record moved into this slot
  }
}

void PhysicsWorld::ReadPoints(const b2Contact& contact, const Collider2D& a, ContactPoints& out) {
  const b2Manifold* m = const_cast<b2Contact&>(contact).GetManifold();
  out.count = 0;
  if (m->pointCount == 0) return;
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  bool flipped = ColliderOf(contact.GetFixtureA()) != &a;
  out.count = m->pointCount;
  out.normal = flipped ? -wm.normal : wm.normal;
  for (int32 i = 0; i < m->pointCount; ++i) {
    out.points[static_cast<size_t>(i)] = wm.points[i];
    out.separations[static_cast<size_t>(i)] = wm.separations[i];
  }
}

PhysicsWorld::ContactEvent PhysicsWorld::MakeEvent(EventKind kind, Collider2D& a, Collider2D& b, bool trigger,
                                                   const b2Contact* contact) {
  ContactEvent e{kind, trigger, &a, &b, HostObject(a), HostObject(b), a._host, b._host, {}};
  if (contact != nullptr && !trigger) ReadPoints(*contact, a, e.points);
  return e;
}

Engine::GameObject* PhysicsWorld::HostObject(const Collider2D& collider) {
  return collider._hostObject;
}

void PhysicsWorld::FillContacts(const void* event, bool forSecond, const Collision2D& collision) {
  const auto& e = *static_cast<const ContactEvent*>(event);
  if (e.live == nullptr) return AddPoints(e.points, forSecond, collision);
  if (*e.live == nullptr) return;  // the contact went in an earlier callback
  ContactPoints live;
  ReadPoints(**e.live, *e.a, live);
  AddPoints(live, forSecond, collision);
}

void PhysicsWorld::FillStay(const void* record, bool forSecond, const Collision2D& collision) {
  // The pair's contact is in its extras, found from its record: the records neither move nor
  // change their length while stays are delivered.
  const auto& r = *static_cast<const ContactRecord*>(record);
  const PhysicsWorld& world = *Get();
  const b2Contact* contact = world._pairExtras[static_cast<size_t>(&r - world._records.data())].contact;
  if (contact == nullptr) return;  // the contact went in an earlier callback
  ContactPoints live;
  ReadPoints(*contact, *r.a, live);
  AddPoints(live, forSecond, collision);
}

void PhysicsWorld::AddPoints(const ContactPoints& points, bool forSecond, const Collision2D& collision) {
  Vector2 n = FromB2(points.normal);  // from a towards b
  for (int32_t i = 0; i < points.count; ++i) {
    Vector2 p = FromB2(points.points[static_cast<size_t>(i)]);
    collision.AddContact({p, forSecond ? n : -n, points.separations[static_cast<size_t>(i)]});
  }
}

void PhysicsWorld::Queue(EventKind kind, Collider2D& a, Collider2D& b, bool trigger,
                         const b2Contact* contact) {
  _events.push_back(MakeEvent(kind, a, b, trigger, contact));
}

void PhysicsWorld::QueueExit(uint32_t index) {
  const ContactRecord& r = _records[index];
  // A pair that ends before its enter was delivered (a callback removed one of the colliders)
  // never happened for the components: drop both. Only then is the queue searched.
  if (_pairExtras[index].enterEvent >= _eventBase + _eventCursor) {
    for (size_t i = _eventCursor; i < _events.size(); ++i) {
      ContactEvent& pending = _events[i];
      if (pending.kind == EventKind::Enter &&
          ((pending.a == r.a && pending.b == r.b) || (pending.a == r.b && pending.b == r.a))) {
        pending.a = pending.b = nullptr;
        return;
      }
    }
  }
  // The pair's hosts and bodies are its colliders' still: a collider that changes body ends its
  // pairs first.
  const PairExtras& extras = _pairExtras[index];
  ContactEvent& e = _events.emplace_back(ContactEvent{
      EventKind::Exit, r.Trigger(), r.a, r.b, extras.hostA, extras.hostB, extras.bodyA, extras.bodyB, {}});
  e.listenersA = extras.listenersA;
  e.listenersB = extras.listenersB;
}

void PhysicsWorld::FlushEvents() {
  // The step delivers once Box2D is done; events raised by a callback (a collider it disabled)
  // go out right after that callback, from the loop that called it, in the order they came.
  if (_stepping || _delivering > 0) return;
  ++_delivering;
  while (_eventCursor < _events.size()) {
    // Enters and exits come in Box2D's order, their lists and listeners anywhere: those of later
    // events are asked for, the lists first and their listeners once the lists are in.
    if (_eventCursor + 2 * AHEAD < _events.size()) {
      const ContactEvent& far = _events[_eventCursor + 2 * AHEAD];
      Prefetch(far.listenersA);
      Prefetch(far.listenersB);
      const ContactEvent& near = _events[_eventCursor + AHEAD];
      if (near.listenersA != nullptr) Prefetch(near.listenersA->components[0]);
      if (near.listenersB != nullptr) Prefetch(near.listenersB->components[0]);
    }
    ContactEvent e = _events[_eventCursor++];
    if (e.a == nullptr || e.b == nullptr) continue;
    Deliver(e);
  }
  --_delivering;
  _eventBase += _events.size();
  _events.clear();
  _eventCursor = 0;
}

namespace {

// The callbacks of one kind of event, chosen when compiled: a stay, the common case, goes
// straight to its slot.
template <int KIND>
void CallTrigger(Engine::Component& c, Collider2D& other) {
  c.SafeCall(TRIGGER_NAMES[KIND], [&] {
    if constexpr (KIND == 0) {
      c.OnTriggerEnter2D(other);
    } else if constexpr (KIND == 1) {
      c.OnTriggerStay2D(other);
    } else {
      c.OnTriggerExit2D(other);
    }
  });
}
template <int KIND>
void CallCollision(Engine::Component& c, const Collision2D& collision) {
  c.SafeCall(COLLISION_NAMES[KIND], [&] {
    if constexpr (KIND == 0) {
      c.OnCollisionEnter2D(collision);
    } else if constexpr (KIND == 1) {
      c.OnCollisionStay2D(collision);
    } else {
      c.OnCollisionExit2D(collision);
    }
  });
}

}  // namespace

void PhysicsWorld::Deliver(const ContactEvent& e) {
  switch (e.kind) {
    case EventKind::Enter:
      return DeliverAs<static_cast<int>(EventKind::Enter)>(e);
    case EventKind::Stay:
      return DeliverAs<static_cast<int>(EventKind::Stay)>(e);
    case EventKind::Exit:
      return DeliverAs<static_cast<int>(EventKind::Exit)>(e);
  }
}

template <int KIND>
void PhysicsWorld::DeliverAs(const ContactEvent& e) {
  Collider2D& a = *e.a;
  Collider2D& b = *e.b;
  ContactListeners& keptA = e.listenersA != nullptr ? *e.listenersA : a._ownListeners;
  ContactListeners& keptB = e.listenersB != nullptr ? *e.listenersB : b._ownListeners;
  if (e.trigger) {
    auto toA = [&b](Engine::Component& c) { CallTrigger<KIND>(c, b); };
    auto toB = [&a](Engine::Component& c) { CallTrigger<KIND>(c, a); };
    SendToSide(keptA, a, e.bodyA, toA);
    SendToObject(e.hostA, a._hostListeners, &a, e.bodyA, toA);
    SendToSide(keptB, b, e.bodyB, toB);
    SendToObject(e.hostB, b._hostListeners, &b, e.bodyB, toB);
    return;
  }
  Collision2D forA(b, a, &e, &FillContacts, false);
  Collision2D forB(a, b, &e, &FillContacts, true);
  auto toA = [&forA](Engine::Component& c) { CallCollision<KIND>(c, forA); };
  auto toB = [&forB](Engine::Component& c) { CallCollision<KIND>(c, forB); };
  SendToSide(keptA, a, e.bodyA, toA);
  SendToObject(e.hostA, a._hostListeners, &a, e.bodyA, toA);
  SendToSide(keptB, b, e.bodyB, toB);
  SendToObject(e.hostB, b._hostListeners, &b, e.bodyB, toB);
}

inline void PhysicsWorld::Stay(ContactRecord& r, uint32_t i) {
  // The common stay: colliders on their bodies' objects, whose listeners are known, so that
  // nothing but the record and the listeners themselves is read on the way.
  constexpr int STAY = static_cast<int>(EventKind::Stay);
  const uint64_t changes = Engine::GameObject::ListenerChanges();
  if (_targetsAt != changes) [[unlikely]]
    return StayThroughLists(r, i);
  if (r.Trigger()) {
    StayToTargets(
        r, i, changes, [&r](Engine::Component& c) { CallTrigger<STAY>(c, *r.b); },
        [&r](Engine::Component& c) { CallTrigger<STAY>(c, *r.a); });
    return;
  }
  Collision2D forA(*r.b, *r.a, &r, &FillStay, false);
  Collision2D forB(*r.a, *r.b, &r, &FillStay, true);
  StayToTargets(
      r, i, changes, [&forA](Engine::Component& c) { CallCollision<STAY>(c, forA); },
      [&forB](Engine::Component& c) { CallCollision<STAY>(c, forB); });
}

template <typename FnA, typename FnB>
inline void PhysicsWorld::StayToTargets(ContactRecord& r, uint32_t i, uint64_t changes, FnA&& toA,
                                        FnB&& toB) {
  // After a callback changed anything, the rest goes on as through the lists (see SendTrusted).
  if (Engine::Component* c = r.TargetA(); c != nullptr) {
    toA(*c);
    if (Engine::GameObject::ListenerChanges() != changes) [[unlikely]] {
      const PairExtras& extras = _pairExtras[i];
      SendAfter(*extras.listenersA->object, *c, r.a, extras.listenersA->body, toA);
      StayToSide(*extras.listenersB, *r.b, toB);
      return;
    }
  }
  if (Engine::Component* c = r.TargetB(); c != nullptr) {
    toB(*c);
    if (Engine::GameObject::ListenerChanges() != changes) [[unlikely]] {
      const PairExtras& extras = _pairExtras[i];
      SendAfter(*extras.listenersB->object, *c, r.b, extras.listenersB->body, toB);
    }
  }
}

namespace {

// The one listener a trusted list calls, if it calls at most one.
bool SingleTarget(const ContactListeners& kept, uint64_t changes, const Engine::Component*& target) {
  if (kept.trustedAt != changes || std::popcount(kept.sendable) > 1) return false;
  target =
      kept.sendable == 0 ? nullptr : kept.components[static_cast<size_t>(std::countr_zero(kept.sendable))];
  return true;
}

}  // namespace

void PhysicsWorld::StayThroughLists(ContactRecord& r, uint32_t i) {
  constexpr int STAY = static_cast<int>(EventKind::Stay);
  const PairExtras& extras = _pairExtras[i];
  ContactListeners& keptA = *extras.listenersA;
  ContactListeners& keptB = *extras.listenersB;
  const uint64_t changes = Engine::GameObject::ListenerChanges();
  if (r.Trigger()) {
    StayToSide(keptA, *r.a, [&r](Engine::Component& c) { CallTrigger<STAY>(c, *r.b); });
    StayToSide(keptB, *r.b, [&r](Engine::Component& c) { CallTrigger<STAY>(c, *r.a); });
  } else {
    Collision2D forA(*r.b, *r.a, &r, &FillStay, false);
    StayToSide(keptA, *r.a, [&forA](Engine::Component& c) { CallCollision<STAY>(c, forA); });
    Collision2D forB(*r.a, *r.b, &r, &FillStay, true);
    StayToSide(keptB, *r.b, [&forB](Engine::Component& c) { CallCollision<STAY>(c, forB); });
  }
  // Both lists came out trusted, with nothing changed meanwhile: the next stays call straight.
  const Engine::Component *targetA = nullptr, *targetB = nullptr;
  const bool known = Engine::GameObject::ListenerChanges() == changes &&
                     SingleTarget(keptA, changes, targetA) && SingleTarget(keptB, changes, targetB);
  // Written only when they differ: while listeners change every step, the lists are read each
  // step and the records stay clean.
  if (known && (r.TargetA() != targetA || r.TargetB() != targetB)) r.SetTargets(targetA, targetB);
  if (r.Has(ContactRecord::UNKNOWN) == known) r.Set(ContactRecord::UNKNOWN, !known);
}

inline void PhysicsWorld::StayAt(ContactRecord& r, uint32_t i) {
  if (!r.Uncommon()) [[likely]]
    return Stay(r, i);
  if (r.Has(ContactRecord::REMOVED)) return;
  if (r.Has(ContactRecord::SUSPENDED)) {
    QueueExit(i);
    RemoveRecord(i);
    return;
  }
  if (r.Has(ContactRecord::FRESH)) {
    r.Set(ContactRecord::FRESH, false);
    return;
  }
  if (!r.Has(ContactRecord::HOSTED)) return StayThroughLists(r, i);
  PairExtras& extras = _pairExtras[i];
  ContactEvent e{EventKind::Stay, r.Trigger(),  r.a,          r.b, extras.hostA,
                 extras.hostB,    extras.bodyA, extras.bodyB, {}};
  if (!r.Trigger()) e.live = &extras.contact;
  // The pair points at its colliders' lists of listeners: a stay reads neither collider.
  e.listenersA = extras.listenersA;
  e.listenersB = extras.listenersB;
  DeliverAs<static_cast<int>(EventKind::Stay)>(e);
}

void PhysicsWorld::DeliverStays() {
  ++_iteratingRecords;
  ++_delivering;
  // Pairs only end (never begin) while callbacks run, and one that ends is only marked: the list
  // neither moves nor changes its length here.
  const uint64_t changes = Engine::GameObject::ListenerChanges();
  ContactRecord* const records = _records.data();
  const auto n = static_cast<uint32_t>(_records.size());
  const bool throughLists = _targetsAt != changes;
  uint32_t i = 0;
  for (; i + AHEAD < n; ++i) {
    // The listeners of a later pair are asked for, and its lists when it will read them.
    const ContactRecord& next = records[i + AHEAD];
    Prefetch(next.TargetA());
    Prefetch(next.TargetB());
    if (throughLists || next.Has(ContactRecord::UNKNOWN)) {
      const PairExtras& extras = _pairExtras[i + AHEAD];
      Prefetch(extras.listenersA);
      Prefetch(extras.listenersB);
    }
    StayAt(records[i], i);
  }
  for (; i < n; ++i) StayAt(records[i], i);
  // With nothing changed while they ran, every pair's targets are as learnt or kept now: those
  // of pairs that went through the lists were learnt again.
  if (Engine::GameObject::ListenerChanges() == changes) _targetsAt = changes;
  --_delivering;
  --_iteratingRecords;
  CompactRecords();
  FlushEvents();
}

// ---- colliders and bodies ----

Rigidbody2D* PhysicsWorld::FindHost(const Collider2D& collider) const {
  for (const Engine::Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
      if (rb != nullptr && rb->IsActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

ShapeFrame PhysicsWorld::FrameFor(const Collider2D& collider) const {
  const Engine::Transform& t = collider.GetTransform();
  Engine::Vector3 s = t.Parent() == nullptr ? t.LocalScale() : t.LossyScale();
  ShapeFrame frame;
  frame.scale = {s.x, s.y};
  if (collider._host == nullptr || &collider._host->GetGameObject() == &collider.GetGameObject())
    return frame;
  // A collider on a descendant of the body's object: placed relative to the body.
  const Engine::Transform& bt = collider._host->GetTransform();
  Engine::Vector3 p = t.Position(), bp = bt.Position();
  float bodyRad = bt.RotationZ() * Engine::Mathf::DEG2RAD;
  float rel = t.RotationZ() * Engine::Mathf::DEG2RAD - bodyRad;
  float dx = p.x - bp.x, dy = p.y - bp.y, c = std::cos(-bodyRad), sn = std::sin(-bodyRad);
  frame.origin = {c * dx - sn * dy, sn * dx + c * dy};
  frame.cosA = std::cos(rel);
  frame.sinA = std::sin(rel);
  return frame;
}

void PhysicsWorld::BuildFixtures(Collider2D& collider) {
  b2Body* body = collider._host != nullptr ? collider._host->_body : collider._staticBody;
  if (body == nullptr) return;
  collider._builtFrame = FrameFor(collider);
  collider._builtOrder = ++_builtOrder;
  if (collider._host != nullptr) {
    auto index = static_cast<size_t>(collider._host->_worldIndex);
    _bodyStates[index].checkFrames = true;
    _marks[index].set = true;
  }
  if (collider._isTrigger) {
    CopySink sink(collider._triggerShapes);
    collider.BuildShapes(collider._builtFrame, sink);
    if (!collider._triggerShapes.empty()) {
      collider._shapesBody = body;
      ListTrigger(collider, true);
    }
  } else {
    FixtureSink sink(*body, collider, collider._fixtures, collider._layer);
    collider.BuildShapes(collider._builtFrame, sink);
    if (!collider._fixtures.empty()) CountSolid(collider._layer, true);
  }
  if (collider._host != nullptr)
    collider._host->ApplyMassData();
  else
    MarkFixed(*body);
  if (body->GetType() == b2_dynamicBody && HasShapes(collider)) CountMoving(collider, true);
}

void PhysicsWorld::DestroyFixtures(Collider2D& collider) {
  // Its trigger pairs end with its shapes; across a rebuild that keeps contacts, the next step
  // tells which go on.
  if (!collider._rebuilding) EndTriggerPairs(collider);
  if (!HasShapes(collider)) return;
  if (!collider._fixtures.empty()) {
    b2Body* body = collider._fixtures.front()->GetBody();
    for (b2Fixture* f : collider._fixtures) body->DestroyFixture(f);  // ends its touching contacts
    collider._fixtures.clear();
    CountSolid(collider._layer, false);
  }
  collider._triggerShapes.clear();
  collider._shapesBody = nullptr;
  ListTrigger(collider, false);
  if (collider._movingLayer >= 0) CountMoving(collider, false);
  if (collider._host != nullptr) collider._host->ApplyMassData();
}

void PhysicsWorld::Attach(Collider2D& collider) {
  collider._layer = LayerIndex(collider.GetGameObject());
  collider._host = FindHost(collider);
  collider._hostObject =
      collider._host != nullptr && OnDescendant(collider) ? &collider._host->GetGameObject() : nullptr;
  // Its list of listeners is trusted for the body it rode on (see StayToSide).
  if (collider._stayListeners != nullptr) collider._stayListeners->trustedAt = 0;
  if (collider._host != nullptr) {
    EnsureBody(*collider._host);
    // A body's first collider: the body goes where code placed its transform now, so that the
    // proxies are made there rather than where it was made (a pooled body, where it last stood)
    // and moved by the next sync.
    if (collider._host->_colliders.empty()) FollowTransform(static_cast<size_t>(collider._host->_worldIndex));
    collider._host->_colliders.push_back(&collider);
    if (OnDescendant(collider)) ++collider._host->_childColliders;
  } else {
    const Engine::Transform& t = collider.GetTransform();
    Engine::Vector3 p = t.Position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = t.RotationZ() * Engine::Mathf::DEG2RAD;
    ReserveBodies();
    collider._staticBody = _world.CreateBody(&def);
    collider._staticIndex = static_cast<int32_t>(_statics.size());
    _statics.push_back(&collider);
  }
  BuildFixtures(collider);
  if (collider._staticBody != nullptr) Park(collider, Parkable(collider));
}

void PhysicsWorld::Detach(Collider2D& collider, bool reportNeverStepped) {
  if (reportNeverStepped && collider._addedStep == _stepCount &&
      collider._addedFrame < Engine::Time::frameCount() && HasShapes(collider))
    ReportOverlapsOf(collider);
  DestroyFixtures(collider);
  if (collider._suspended > 0) EndSuspended(collider);
  if (collider._host != nullptr) {
    if (std::erase(collider._host->_colliders, &collider) > 0 && OnDescendant(collider))
      --collider._host->_childColliders;
    collider._host = nullptr;
    collider._hostObject = nullptr;
  }
  if (collider._staticBody != nullptr) {
    Park(collider, false);
    _world.DestroyBody(collider._staticBody);
    collider._staticBody = nullptr;
    TakeOut(_statics, &Collider2D::_staticIndex, collider);
  }
}

void PhysicsWorld::ReportOverlapsOf(Collider2D& collider) {
  // Never stepped: Box2D has no contacts for it yet, so find what it overlaps now.
  struct Finder final : b2QueryCallback {
    PhysicsWorld& world;
    Collider2D& self;
    uint32_t stamp;
    Finder(PhysicsWorld& w, Collider2D& s, uint32_t st) : world(w), self(s), stamp(st) {}
    bool ReportFixture(b2Fixture* other) override { return ReportCollider(ColliderOf(other)); }
    bool ReportCollider(Collider2D* o) {
      if (o == nullptr || o->_queryStamp == stamp || !world.Meet(self, *o) || !ShapesOverlap(self, *o))
        return true;
      o->_queryStamp = stamp;
      world.Queue(EventKind::Enter, self, *o, self._isTrigger || o->_isTrigger, nullptr);
      world._events.push_back(world._events.back());
      world._events.back().kind = EventKind::Exit;
      return true;
    }
  };
  // From the shapes, not the fixtures' proxies: a parked collider has none.
  b2AABB box;
  if (!ShapesBox(collider, box)) return;
  Finder finder(*this, collider, NextStamp());
  collider._queryStamp = finder.stamp;
  _world.QueryAABB(&finder, box);
  QueryTriggers(finder, box, _matrix[static_cast<size_t>(collider._layer)]);
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
  if (collider._registered) return;
  collider._registered = true;
  collider._addedStep = _stepCount;
  collider._addedFrame = Engine::Time::frameCount();
  collider._worldIndex = static_cast<int32_t>(_colliders.size());
  _colliders.push_back(&collider);
  if (_delivering == 0 && _iteratingRecords == 0) _stayListeners.Recycle();
  collider._stayListeners = _stayListeners.Take();
  Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  if (!collider._registered) return;
  Detach(collider, true);
  auto index = static_cast<size_t>(collider._worldIndex);
  if (index + 1 != _colliders.size()) {
    _colliders[index] = _colliders.back();
    _colliders[index]->_worldIndex = static_cast<int32_t>(index);
  }
  _colliders.pop_back();
  collider._registered = false;
  collider._worldIndex = -1;
  // Its pairs are over, but a delivery under way may still hold the list.
  _stayListeners.Give(collider._stayListeners);
  collider._stayListeners = nullptr;
  FlushEvents();
}

void PhysicsWorld::ForgetCollider(Collider2D& collider) {
  RemoveCollider(collider);
  for (auto& e : _events) {
    if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
  }
}

void PhysicsWorld::RebuildCollider(Collider2D& collider, bool keepContacts) {
  if (!collider._registered) return;
  collider._rebuilding = keepContacts;
  ++_rebuilding;
  if (FindHost(collider) != collider._host) {
    collider._rebuilding = false;
    Detach(collider, false);
    Attach(collider);
  } else {
    DestroyFixtures(collider);
    BuildFixtures(collider);
  }
  collider._rebuilding = false;
  --_rebuilding;
  FlushEvents();
}

b2Body* PhysicsWorld::EnsureBody(Rigidbody2D& rb) {
  if (rb._body != nullptr) return rb._body;
  const Engine::Transform& t = rb.GetTransform();
  Engine::Vector3 p = t.Position();
  b2BodyDef def;
  def.type = rb._bodyType == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
  def.position.Set(p.x, p.y);
  def.angle = t.RotationZ() * Engine::Mathf::DEG2RAD;
  def.fixedRotation = rb._freezeRotation;
  def.linearDamping = rb._drag;
  def.angularDamping = rb._angularDrag;
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  if (rb._bodyType == RigidbodyType2D::Kinematic) def.linearVelocity = ToB2(rb._kinematicVelocity);
  ReserveBodies();
  rb._body = _world.CreateBody(&def);
  rb._worldIndex = static_cast<int32_t>(_bodies.size());
  const Mark* before = _marks.data();
  _bodies.emplace_back(rb._body, &rb.GetTransform(), Vector2{p.x, p.y});
  _bodies.back().Set(BodySlot::WATCHED, t.ChangeFlag() == nullptr);
  _bodyStates.push_back({&rb, t.RotationZ(), {}, true});
  _marks.emplace_back();
  WatchFrom(_marks.data() == before ? _bodies.size() - 1 : 0);
  rb.ApplyMassData();
  if (rb._movePending || rb._moveRotationPending || rb._bodyType == RigidbodyType2D::Kinematic) QueueMove(rb);
  return rb._body;
}

PhysicsWorld::BlockArena::~BlockArena() {
  for (void* region : _regions) std::free(region);  // NOLINT(cppcoreguidelines-no-malloc)
}

void* PhysicsWorld::BlockArena::Take(size_t bytes) {
  bytes = (bytes + LINE - 1) / LINE * LINE;
  if (static_cast<size_t>(_end - _next) < bytes) {
    const size_t size = (bytes + ARENA_REGION - 1) / ARENA_REGION * ARENA_REGION;
    void* region = std::aligned_alloc(ARENA_REGION, size);  // NOLINT(cppcoreguidelines-no-malloc)
    if (region == nullptr) return nullptr;
    madvise(region, size, MADV_HUGEPAGE);  // a hint: without huge pages it still serves
    _regions.push_back(region);
    _next = static_cast<char*>(region);
    _end = _next + size;
  }
  void* taken = _next;
  _next += bytes;
  return taken;
}

// Gives Box2D's allocator sets of blocks of the given sizes from the arena, side by side, to be
// handed out before any it had free, in the order of the sizes and in address order: its free
// lists give out last what came back first. Without the arena's memory, it makes the room in its
// own chunks, taken together.
void PhysicsWorld::Reserve(std::span<const int32> sizes, int32_t sets) {
  b2BlockAllocator& allocator = *_world.GetContactManager().m_allocator;
  std::vector<void*> taken(static_cast<size_t>(sets) * sizes.size());
  int32 setBytes = 0;
  bool blocks = true;
  for (int32 size : sizes) {
    blocks = blocks && BlockSize(size) > 0;
    setBytes += BlockSize(size);
  }
  auto* at =
      blocks ? static_cast<char*>(_blockArena.Take(static_cast<size_t>(sets) * static_cast<size_t>(setBytes)))
             : nullptr;
  for (size_t i = 0; i < taken.size(); ++i) {
    const int32 size = sizes[i % sizes.size()];
    if (at == nullptr) {
      taken[i] = allocator.Allocate(size);
      continue;
    }
    taken[i] = at;
    at += BlockSize(size);
  }
  for (size_t i = taken.size(); i-- > 0;) allocator.Free(taken[i], sizes[i % sizes.size()]);
}

void PhysicsWorld::ReserveBodies() {
  const int32_t count = _world.GetBodyCount();
  if (count < _reservedBodies) return;
  const int32_t added = std::max(count, MIN_BODY_RESERVE);
  Reserve(BODY_BLOCKS, added);
  _reservedBodies = count + added;
}

void PhysicsWorld::Prepare(int32_t colliders) {
  if (colliders <= _prepared) return;
  _prepared = colliders;
  const auto n = static_cast<size_t>(colliders);
  const Mark* before = _marks.data();
  _bodies.reserve(n);
  _bodyStates.reserve(n);
  _marks.reserve(n);
  if (_marks.data() != before) WatchFrom(0);
  _moving.reserve(n);
  _colliders.reserve(n);
  _statics.reserve(n);
  _parked.reserve(n);
  _rebuilds.reserve(n);
  _stayListeners.Reserve(n);
  for (size_t layer = 0; layer < _triggers.size(); ++layer)
    if (!_triggers[layer].empty()) ReserveTriggers(layer);
  const int32_t have = std::max(_world.GetBodyCount(), _reservedBodies);
  if (have >= colliders) return;
  Reserve(BODY_BLOCKS, colliders - have);
  _reservedBodies = colliders;
}

void PhysicsWorld::ReserveContacts() {
  // A contact's blocks, unlike a body's, come and go every step: what the reserve counts is how
  // many there are, used or free.
  const int32_t count = _world.GetContactCount();
  if (count + count / 2 + MIN_CONTACT_RESERVE / 4 <= _reservedContacts) return;
  const int32_t target = std::max({2 * count, 2 * _reservedContacts, MIN_CONTACT_RESERVE});
  constexpr std::array<int32, 1> SIZES{sizeof(b2Contact)};  // every kind of contact has its size
  Reserve(SIZES, target - count);
  _reservedContacts = target;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (rb._body == nullptr) return;
  auto riders = std::move(rb._colliders);
  rb._colliders.clear();
  rb._childColliders = 0;
  for (Collider2D* c : riders) {
    c->_host = &rb;  // detach from this body, whatever FindHost says now
    Detach(*c, !c->IsActiveAndEnabled());
  }
  _world.DestroyBody(rb._body);
  rb._body = nullptr;
  auto index = static_cast<size_t>(rb._worldIndex);
  if (_bodies[index].Watched()) _bodies[index].Transform()->SetChangeFlag(nullptr);
  if (index + 1 != _bodies.size()) {
    _bodies[index] = _bodies.back();
    _bodyStates[index] = _bodyStates.back();
    _marks[index] = _marks.back();
    _bodyStates[index].rb->_worldIndex = static_cast<int32_t>(index);
    if (_bodies[index].Watched()) _bodies[index].Transform()->SetChangeFlag(&_marks[index].set);
  }
  _bodies.pop_back();
  _bodyStates.pop_back();
  _marks.pop_back();
  rb._worldIndex = -1;
  if (rb._queued) {
    std::erase(_moving, &rb);
    rb._queued = false;
  }
  // Colliders that stay simulated ride on the next body up, or become static.
  for (Collider2D* c : riders)
    if (c->_registered && c->IsActiveAndEnabled()) Attach(*c);
  // The list goes back empty, so that a pooled body takes its colliders again without allocating.
  if (rb._colliders.empty()) {
    riders.clear();
    rb._colliders.swap(riders);
  }
  FlushEvents();
}

void PhysicsWorld::AdoptColliders(Rigidbody2D& rb) {
  // A pooled object is activated without allocating: the list is kept across calls, taken out
  // while in use because a rebuild's callbacks may activate another body.
  std::vector<Collider2D*> colliders = std::move(_adopting);
  colliders.clear();
  rb.GetGameObject().GetComponentsInChildren(colliders);
  for (Collider2D* c : colliders)
    if (c->_registered && c->_host != &rb && FindHost(*c) == &rb) RebuildCollider(*c, false);
  if (colliders.capacity() > _adopting.capacity()) _adopting = std::move(colliders);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb) {
  if (rb._body == nullptr) return;
  b2BodyType type = rb._bodyType == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
  if (rb._body->GetType() != type) {
    rb._body->SetType(type);  // ends its contacts, which begin again at the next step
    for (Collider2D* c : rb._colliders) {
      EndTriggerPairs(*c);  // so do its trigger pairs
      if (c->_movingLayer >= 0) CountMoving(*c, false);
      if (type == b2_dynamicBody && HasShapes(*c)) CountMoving(*c, true);
    }
  }
  rb.ApplyMassData();
  if (rb._bodyType == RigidbodyType2D::Kinematic) QueueMove(rb);
  FlushEvents();
}

void PhysicsWorld::QueueMove(Rigidbody2D& rb) {
  if (rb._queued || rb._body == nullptr) return;
  rb._queued = true;
  _moving.push_back(&rb);
}

void PhysicsWorld::SyncedAt(const Rigidbody2D& rb, Vector2 position) {
  ++_placements;
  if (rb._worldIndex >= 0) _bodies[static_cast<size_t>(rb._worldIndex)].syncedPosition = position;
}

void PhysicsWorld::SyncedTurn(const Rigidbody2D& rb, float degrees) {
  ++_placements;
  if (rb._worldIndex >= 0) _bodyStates[static_cast<size_t>(rb._worldIndex)].syncedRotation = degrees;
}

// ---- colliders out of the broad phase ----

void PhysicsWorld::CountMoving(Collider2D& collider, bool add) {
  const int32_t layer = add ? collider._layer : collider._movingLayer;
  collider._movingLayer = add ? layer : -1;
  if (add) collider._movingSolid = !collider._fixtures.empty();
  if (collider._movingSolid) {
    int32_t& solid = _movingSolidByLayer[static_cast<size_t>(layer)];
    solid += add ? 1 : -1;
    if (solid == (add ? 1 : 0)) _movingSolidLayers ^= 1u << layer;
  }
  int32_t& count = _movingByLayer[static_cast<size_t>(layer)];
  count += add ? 1 : -1;
  if (count != (add ? 1 : 0)) return;
  _movingLayers ^= 1u << layer;
  ParkStatics();
}

void PhysicsWorld::CountSolid(int32_t layer, bool add) {
  int32_t& count = _solidByLayer[static_cast<size_t>(layer)];
  count += add ? 1 : -1;
  if (count == (add ? 1 : 0)) _solidLayers ^= 1u << layer;
}

void PhysicsWorld::ParkStatics() {
  for (Collider2D* c : _statics) Park(*c, Parkable(*c));
}

void PhysicsWorld::Park(Collider2D& collider, bool parked) {
  if (parked == (collider._parkedIndex >= 0)) return;
  // Out of the broad phase it has no contacts: none can begin, since no collider that could meet
  // it is on a moving body. Back in, Box2D pairs it at the start of the next step, as a new one.
  collider._staticBody->SetEnabled(!parked);
  if (parked) {
    collider._parkedIndex = static_cast<int32_t>(_parked.size());
    _parked.push_back(&collider);
    return;
  }
  TakeOut(_parked, &Collider2D::_parkedIndex, collider);
}

// What QueryAABB would report of the parked colliders.
template <typename Callback>
void PhysicsWorld::QueryParked(Callback& callback, const b2AABB& box) {
  for (Collider2D* c : _parked) {
    for (b2Fixture* f : c->_fixtures) {
      const b2Shape* s = f->GetShape();
      for (int32 child = 0; child < s->GetChildCount(); ++child) {
        b2AABB aabb;
        s->ComputeAABB(&aabb, f->GetBody()->GetTransform(), child);
        if (b2TestOverlap(aabb, box) && !callback.ReportFixture(f)) return;
      }
    }
  }
}

// ---- the step ----

void PhysicsWorld::WatchFrom(size_t first) {
  for (size_t i = first; i < _bodies.size(); ++i)
    if (_bodies[i].Watched()) _bodies[i].Transform()->SetChangeFlag(&_marks[i].set);
}

inline void PhysicsWorld::FollowTransform(size_t index) {
  BodySlot& slot = _bodies[index];
  BodyState& state = _bodyStates[index];
  const Engine::Transform& t = *slot.Transform();
  Engine::Vector3 p = WorldPosition(t);
  float rot = WorldRotation(t);
  if (!Moved({p.x, p.y}, slot.syncedPosition) && !Turned(rot, state.syncedRotation)) return;
  slot.body->SetTransform({p.x, p.y}, rot * Engine::Mathf::DEG2RAD);
  ++_placements;
  slot.syncedPosition = {p.x, p.y};
  state.syncedRotation = rot;
}

void PhysicsWorld::SyncBody(size_t index) {
  BodySlot& slot = _bodies[index];
  BodyState& state = _bodyStates[index];
  const Engine::Transform& t = *slot.Transform();
  slot.Set(BodySlot::ROOTED, t.Parent() == nullptr);
  FollowTransform(index);
  const Engine::Vector3 scale = slot.Rooted() ? t.LocalScale() : t.LossyScale();
  if (state.checkFrames || !(Vector2{scale.x, scale.y} == state.checkedScale)) {
    for (Collider2D* c : state.rb->_colliders)
      if (!(FrameFor(*c) == c->_builtFrame)) _rebuilds.push_back(c);
    state.checkFrames = state.rb->_childColliders > 0;
    state.checkedScale = {scale.x, scale.y};
  }
  // Only a change by code sets the mark of a watched body at the root with nothing to check.
  _marks[index].set = !slot.Direct() || state.checkFrames;
}

void PhysicsWorld::SyncIn() {
  // Colliders are checked with their body, whose transform was just read.
  _rebuilds.clear();
  static_assert(sizeof(Mark) == 1);
  constexpr size_t WORD = sizeof(uint64_t);
  const size_t n = _marks.size();
  for (size_t first = 0; first < n; first += WORD) {
    const size_t count = std::min(WORD, n - first);
    uint64_t word = 0;
    if (count == WORD)
      std::memcpy(&word, &_marks[first], WORD);
    else
      std::memcpy(&word, &_marks[first], count);
    if (word == 0) continue;
    for (size_t i = first; i < first + count; ++i)
      if (_marks[i].set) PrefetchTransform(_bodies[i].Transform());
    for (size_t i = first; i < first + count; ++i)
      if (_marks[i].set) SyncBody(i);
  }
  for (Collider2D* c : _statics) {
    const Engine::Transform& t = c->GetTransform();
    Engine::Vector3 p = WorldPosition(t);
    float rot = WorldRotation(t);
    const b2Transform& xf = c->_staticBody->GetTransform();
    if (Moved({p.x, p.y}, FromB2(xf.p)) || Turned(rot, xf.q.GetAngle() * Engine::Mathf::RAD2DEG)) {
      c->_staticBody->SetTransform({p.x, p.y}, rot * Engine::Mathf::DEG2RAD);
      ++_placements;
    }
    if (!(FrameFor(*c) == c->_builtFrame)) _rebuilds.push_back(c);
  }
  // Rebuilt after the loops: a rebuild may move a collider to another body.
  for (Collider2D* c : _rebuilds) RebuildCollider(*c, true);
}

void PhysicsWorld::SyncTransforms() {
  if (!_stepping) SyncIn();
}

void PhysicsWorld::PrepareMoves(float dt) {
  for (Rigidbody2D* rb : _moving) {
    b2Body* b = rb->_body;
    bool kinematic = rb->_bodyType == RigidbodyType2D::Kinematic;
    if (rb->_moveRotationPending) {
      rb->_moveRotationPending = false;
      b->SetTransform(b->GetPosition(), rb->_moveRotationTarget * Engine::Mathf::DEG2RAD);
      ++_placements;
    }
    if (rb->_movePending) {
      rb->_movePending = false;
      Vector2 delta = rb->_moveTarget - FromB2(b->GetPosition());
      if (delta.SqrMagnitude() > MAX_MOVE * MAX_MOVE) {
        b->SetTransform(ToB2(rb->_moveTarget), b->GetAngle());
        ++_placements;
      } else if (rb->_bodyType != RigidbodyType2D::Static) {
        rb->_moveActive = true;
        rb->_ownVelocity = kinematic ? Vector2{} : FromB2(b->GetLinearVelocity());
        b->SetLinearVelocity(ToB2(delta / dt + rb->_ownVelocity));
        b->SetLinearDamping(0);
        continue;
      }
    }
    if (kinematic) b->SetLinearVelocity(ToB2(rb->_kinematicVelocity));
  }
}

inline void PhysicsWorld::WriteBack(BodySlot& slot, size_t i) {
  // The write-back is no change by code: the next sync has nothing to carry for it, so a body's
  // mark is as before.
  b2Body* b = slot.body;
  if (b->GetType() == b2_staticBody) return;
  Vector2 p = FromB2(b->GetPosition());
  Engine::Transform& t = *slot.Transform();
  if (Moved(p, slot.syncedPosition)) {
    if (slot.Direct()) {
      t.SetLocalXYUnflagged(p.x, p.y);
    } else {
      // Through the transform's own setters; a flag this body does not own is set as by any
      // other change.
      const bool set = _marks[i].set;
      t.SetPosition({p.x, p.y, t.Position().z});
      _marks[i].set = set;
    }
    slot.syncedPosition = p;
  }
  // By its bits, which tell a turn as well as the values do (a body that never turns keeps them).
  uint64_t rotation = 0;
  std::memcpy(&rotation, &b->GetTransform().q, sizeof rotation);
  if (rotation == slot.seenRotation) return;
  slot.seenRotation = rotation;
  float rot = b->GetAngle() * Engine::Mathf::RAD2DEG;
  BodyState& state = _bodyStates[i];
  if (Turned(rot, state.syncedRotation)) {
    const bool set = _marks[i].set;
    t.SetRotationZ(rot);
    _marks[i].set = set;
    state.syncedRotation = rot;
  }
}

void PhysicsWorld::FinishStep(float dt) {
  // The moves end; kinematic bodies stay queued for their velocity.
  size_t kept = 0;
  for (Rigidbody2D* rb : _moving) {
    b2Body* b = rb->_body;
    if (rb->_bodyType == RigidbodyType2D::Kinematic) {
      b->SetLinearVelocity(ToB2(rb->_kinematicVelocity));
      if (rb->_moveActive) b->SetLinearDamping(rb->_drag);
    } else if (rb->_moveActive) {
      // The body's own velocity evolves as it would have without the move: forces, then drag.
      float mass = rb->_mass > 0 ? rb->_mass : 1;
      Vector2 v = (rb->_ownVelocity + rb->_stepForce * (dt / mass)) * (1.0f / (1.0f + dt * rb->_drag));
      b->SetLinearVelocity(ToB2(v));
      b->SetLinearDamping(rb->_drag);
    }
    rb->_moveActive = false;
    rb->_stepForce = {};
    rb->_stepTorque = false;
    if (rb->_bodyType == RigidbodyType2D::Kinematic)
      _moving[kept++] = rb;
    else
      rb->_queued = false;
  }
  _moving.resize(kept);

  // Then the transforms take what moved.
  BodySlot* const slots = _bodies.data();  // no body comes or goes here
  const size_t n = _bodies.size();
  size_t i = 0;
  for (; i + AHEAD < n; ++i) {
    Prefetch(slots[i + AHEAD].body);
    slots[i + AHEAD].Transform()->PrefetchLocalPosition();
    WriteBack(slots[i], i);
  }
  for (; i < n; ++i) WriteBack(slots[i], i);
}

bool PhysicsWorld::NeedsContinuous(float dt) const {
  // Box2D's time-of-impact pass walks every contact of the world each step, yet it acts only on a
  // bullet, or on a solid body that meets a solid static one within the step; never on a sensor
  // (shots and drops are nothing else). Two such shapes without a contact now are further apart
  // than their proxies' margins, which no body crosses in a step below FAST_STEP: with neither a
  // contact nor such a body the pass would change nothing, and is left out.
  for (const Collider2D* c : _statics)
    if (!c->_isTrigger && c->_staticBody != nullptr && TouchesSolid(*c->_staticBody)) return true;
  // Forces act within the step: the bodies they push are queued.
  for (const Rigidbody2D* rb : _moving) {
    const b2Body& b = *rb->_body;
    const float mass = rb->_mass > 0 ? rb->_mass : 1;
    const float speed = b.GetLinearVelocity().Length() + rb->_stepForce.Magnitude() * dt / mass;
    if ((speed * dt > FAST_STEP || rb->_stepTorque) && b.GetType() == b2_dynamicBody && Solid(b)) return true;
  }
  for (const BodySlot& slot : _bodies) {
    const b2Body& b = *slot.body;
    if (b.GetType() == b2_staticBody) {
      if (TouchesSolid(b)) return true;
      continue;
    }
    const bool fast = b.IsBullet() || b.GetAngularVelocity() != 0 ||
                      b.GetLinearVelocity().LengthSquared() * dt * dt > FAST_STEP * FAST_STEP;
    if (fast && Solid(b)) return true;
  }
  return false;
}

void PhysicsWorld::Step(float dt) {
  if (_stepping || dt <= 0) return;
  SyncIn();
  PrepareMoves(dt);
  ReserveContacts();
  _world.SetContinuousPhysics(NeedsContinuous(dt));
  _stepping = true;
  ++_stepCount;
  UpdateTriggers();
  _world.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  ++_placements;
  _stepping = false;
  FinishStep(dt);
  FlushEvents();
  DeliverStays();
}

// ---- queries ----

int32_t PhysicsWorld::Overlap(std::span<const b2Shape* const> shapes, const b2Transform& xf,
                              int32_t layerMask, std::span<Collider2D*> results) {
  if (results.empty() || shapes.empty()) return 0;
  NextStamp();
  struct Collector {
    std::span<const b2Shape* const> shapes;
    const b2Transform& xf;
    uint32_t stamp;
    int32_t mask;
    bool hitTriggers;
    std::span<Collider2D*> out;
    int32_t count = 0;
    Collector(std::span<const b2Shape* const> s, const b2Transform& x, uint32_t st, int32_t m, bool t,
              std::span<Collider2D*> o)
        : shapes(s), xf(x), stamp(st), mask(m), hitTriggers(t), out(o) {}
    bool ReportProxy(const b2FixtureProxy& proxy) { return ReportFixture(proxy.fixture); }
    bool ReportFixture(const b2Fixture* fixture) {
      // By the layer its fixture carries, before the collider is read (see UpdateTriggers).
      if (!LayerMask::Contains(mask, fixture->GetFilterData().groupIndex)) return true;
      return ReportCollider(ColliderOf(fixture));
    }
    bool ReportCollider(Collider2D* c) {
      if (c == nullptr || c->_queryStamp == stamp) return true;
      c->_queryStamp = stamp;
      if (!LayerMask::Contains(mask, c->_layer) || (!hitTriggers && c->_isTrigger)) return true;
      const bool hit = AnyShape(*c, [this](const b2Shape& s, int32 child, const b2Transform& at) {
        for (const b2Shape* query : shapes)
          if (b2TestOverlap(query, 0, &s, child, xf, at)) return true;
        return false;
      });
      if (!hit) return true;
      out[static_cast<size_t>(count++)] = c;
      return static_cast<size_t>(count) < out.size();
    }
  };
  b2AABB box;
  shapes[0]->ComputeAABB(&box, xf, 0);
  for (size_t i = 1; i < shapes.size(); ++i) {
    b2AABB more;
    shapes[i]->ComputeAABB(&more, xf, 0);
    box.Combine(more);
  }
  Collector collector(shapes, xf, _queryStamp, layerMask, queriesHitTriggers, results);
  QueryProxies(collector, box);
  if (static_cast<size_t>(collector.count) < results.size()) QueryParked(collector, box);
  if (queriesHitTriggers && static_cast<size_t>(collector.count) < results.size())
    QueryTriggers(collector, box, static_cast<uint32_t>(layerMask));
  return collector.count;
}

int32_t PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                 int32_t layerMask, std::span<RaycastHit2D> results) {
  if (results.empty()) return 0;
  Vector2 dir = direction.Normalized();
  if (dir == Vector2{} || distance < 0) distance = 0;
  NextStamp();
  b2CircleShape circle;
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform start(ToB2(origin), b2Rot(0));
  b2Vec2 translation = ToB2(dir * distance);

  struct Caster {
    const b2CircleShape& circle;
    const b2Transform& start;
    b2Vec2 translation;
    Vector2 dir;
    float distance;
    uint32_t stamp;
    int32_t mask;
    bool hitTriggers;
    std::span<RaycastHit2D> out;
    int32_t count = 0;
    Caster(const b2CircleShape& c, const b2Transform& s, b2Vec2 t, Vector2 d, float dist, uint32_t st,
           int32_t m, bool h, std::span<RaycastHit2D> o)
        : circle(c),
          start(s),
          translation(t),
          dir(d),
          distance(dist),
          stamp(st),
          mask(m),
          hitTriggers(h),
          out(o) {}

    // The swept circle's box, widened past the gap within which b2ShapeCast still hits.
    b2AABB near{};
    bool ReportProxy(const b2FixtureProxy& proxy) {
      // The proxy's own box holds its shape; the tree's is wider (see UpdateTriggers).
      return !b2TestOverlap(proxy.aabb, near) || ReportFixture(proxy.fixture);
    }
    bool ReportFixture(const b2Fixture* fixture) {
      // By the layer its fixture carries, before the collider is read (see UpdateTriggers).
      if (!LayerMask::Contains(mask, fixture->GetFilterData().groupIndex)) return true;
      return ReportCollider(ColliderOf(fixture));
    }
    bool ReportCollider(Collider2D* c) {
      if (c == nullptr || c->_queryStamp == stamp) return true;
      c->_queryStamp = stamp;
      if (!LayerMask::Contains(mask, c->_layer) || (!hitTriggers && c->_isTrigger)) return true;
      RaycastHit2D best;
      best.distance = distance + 1;
      Vector2 from = FromB2(start.p);
      AnyShape(*c, [&](const b2Shape& s, int32 child, const b2Transform& at) {
        if (b2TestOverlap(&circle, 0, &s, child, start, at)) {
          best = {c, from, -dir, from, 0, 0};
          return true;  // nothing is nearer
        }
        if (distance <= 0) return false;
        b2ShapeCastInput input;
        input.proxyA.Set(&s, child);
        input.transformA = at;
        input.proxyB.Set(&circle, 0);
        input.transformB = start;
        input.translationB = translation;
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) return false;
        float d = output.lambda * distance;
        if (d >= best.distance) return false;
        Vector2 n = FromB2(output.normal);
        if (Vector2::Dot(n, dir) > 0) n = -n;
        best = {c, FromB2(output.point), n, from + dir * d, d, distance > 0 ? d / distance : 0};
        return false;
      });
      if (best.collider == nullptr) return true;
      // Keep the hits sorted, nearest first; a full buffer drops the farthest.
      auto size = static_cast<int32_t>(out.size());
      if (count == size && best.distance >= out[static_cast<size_t>(size - 1)].distance) return true;
      int32_t at = count < size ? count++ : size - 1;
      while (at > 0 && out[static_cast<size_t>(at - 1)].distance > best.distance) {
        out[static_cast<size_t>(at)] = out[static_cast<size_t>(at - 1)];
        --at;
      }
      out[static_cast<size_t>(at)] = best;
      return true;
    }
  };
  b2AABB box;
  circle.ComputeAABB(&box, start, 0);
  b2AABB end;
  circle.ComputeAABB(&end, b2Transform(start.p + translation, b2Rot(0)), 0);
  box.Combine(end);
  Caster caster(circle, start, translation, dir, distance, _queryStamp, layerMask, queriesHitTriggers,
                results);
  const b2Vec2 slack(2 * b2_polygonRadius, 2 * b2_polygonRadius);
  caster.near = {box.lowerBound - slack, box.upperBound + slack};
  QueryProxies(caster, box);
  QueryParked(caster, box);
  if (queriesHitTriggers) QueryTriggers(caster, box, static_cast<uint32_t>(layerMask));
  return caster.count;
}

}  // namespace Physics
