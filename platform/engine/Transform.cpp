/*
 * Places objects in a tree by local position, rotation about z and scale, and works out world
 * values only when they are asked for. A setter stores local values and calls Changed; a reader
 * calls UpdateWorld, and UpdateChild recomputes when the local values are dirty or the parent's
 * stamp has moved. SetParent also keeps the parents' child lists, the scene's root list and the
 * scene's ownership in agreement with the tree.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Engine {
namespace {

Vector3 Rotate(Vector3 v, float c, float s) {
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// z is left out because the rotation only passes it through, while an infinite x or y times a zero
// sine would give NaN.
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
// Passing through a level that places nothing can change the sign of a zero, so a point with -0
// must not take the short way in SetPosition.
bool FiniteWithoutNegativeZero(Vector3 v) {
  auto negativeZero = [](float f) { return std::bit_cast<uint32_t>(f) == 0x80000000u; };
  return Finite(v) && !negativeZero(v.x) && !negativeZero(v.y);
}
Vector3 Rotate(Vector3 v, float deg) {
  const float r = deg * Mathf::DEG2RAD;
  return Rotate(v, std::cos(r), std::sin(r));
}

}  // namespace

// The rotation must be changed through here, so that the angle and its four stored sines and
// cosines stay together.
void Transform::SetRotationValue(float deg) noexcept {
  _localRotationZ = deg;
  const float r = deg * Mathf::DEG2RAD, inverse = -deg * Mathf::DEG2RAD;
  _cos = std::cos(r);
  _sin = std::sin(r);
  _cosInverse = std::cos(inverse);
  _sinInverse = std::sin(inverse);
}

// The bits are compared because -0 == 0 is true, yet a level holding -0 need not act like one
// holding +0. Joined by "or", they are 0 only when all four values are +0.
bool Transform::PlacesNothing() const noexcept {
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  return (bits(_localPosition.x) | bits(_localPosition.y) | bits(_localPosition.z) | bits(_localRotationZ)) ==
             0 &&
         _localScale.x == 1 && _localScale.y == 1 && _localScale.z == 1;
}

// Scale, then rotation, then offset. With scale 2, rotation 90 and position (5, 0), the point (1,
// 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::ToParent(Vector3 local) const noexcept {
  const Vector3 p{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
  return Rotate(p, _cos, _sin) + _localPosition;
}

// Undoes ToParent in reverse order: (5, 2) goes back to (0, 2), (2, 0) and (1, 0). An axis scaled
// to 0 can't be undone and gives 0.
Vector3 Transform::FromParent(Vector3 inParent) const noexcept {
  const Vector3 p = Rotate(inParent - _localPosition, _cosInverse, _sinInverse);
  // Most placements are unscaled: a division by one gives its dividend, so it is left out.
  auto div = [](float a, float b) { return b == 1 ? a : b != 0 ? a / b : 0.0f; };
  return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

// Needs a parent. The parent is updated first, since its stamp tells whether the values stored
// here still hold.
void Transform::UpdateChild() const noexcept {
  const Transform& parent = *_parent;
  parent.UpdateWorld();
  if (!_localDirty && _parentStamp == parent._worldStamp) {
    _confirmedAt = Detail::g_counts->treeChanges;
    return;
  }
  const Transform* grand = parent._parent;
  // The point is taken through each level in turn: a single world rotation and scale can't express
  // the skew that uneven scales and rotations produce together.
  Vector3 w = parent.ToParent(_localPosition);
  // Above the parent only levels that place nothing: they would add +0 to a finite point.
  if (grand != nullptr) w = parent._plainAbove && Finite(w) ? w + Vector3{} : grand->TransformPoint(w);
  _worldPosition = w;
  // The parent is current now: its world values are read as they are, without a second walk up.
  const bool parentIsRoot = grand == nullptr;
  // A root's local values are its world values, so they are read directly.
  _worldRotationZ = (parentIsRoot ? parent._localRotationZ : parent._worldRotationZ) + _localRotationZ;
  const Vector3 p = parentIsRoot ? parent._localScale : parent._worldScale;
  // Multiplied axis by axis without regard to rotation, so under rotated, unevenly scaled parents
  // this is an approximation.
  _worldScale = {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
  _plainAbove = parent.PlacesNothing() && parent.PlainAbove();
  _parentStamp = parent._worldStamp;
  _confirmedAt = Detail::g_counts->treeChanges;
  _localDirty = false;
  // Children compare this stamp with the one they saved and so recompute at their next read.
  ++_worldStamp;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 p = ToParent(local);
  return _parent != nullptr ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return FromParent(_parent != nullptr ? _parent->InverseTransformPoint(world) : world);
}

Vector3 Transform::Position() const {
  if (_parent == nullptr) return _localPosition;
  UpdateWorld();
  return _worldPosition;
}

void Transform::SetPosition(Vector3 world) {
  if (const Transform* parent = _parent) {
    // PlainAbove depends on values that UpdateChild refreshes, so the parent must be current
    // before it is asked.
    parent->UpdateWorld();
    // Levels that place nothing give back a finite point with no -0 as it is: only the parent's
    // own level is left when all those above it are such.
    _localPosition = parent->PlainAbove() && FiniteWithoutNegativeZero(world)
                         ? parent->FromParent(world)
                         : parent->InverseTransformPoint(world);
  } else {
    _localPosition = world;
  }
  Changed();
}

float Transform::RotationZ() const {
  if (_parent == nullptr) return _localRotationZ;
  UpdateWorld();
  return _worldRotationZ;
}

void Transform::SetRotationZ(float worldDeg) {
  // World angles are sums of local ones: under a parent at 30, a world angle of 90 needs a local
  // 60.
  SetRotationValue(_parent != nullptr ? worldDeg - _parent->RotationZ() : worldDeg);
  Changed();
}

Vector3 Transform::LossyScale() const {
  if (_parent == nullptr) return _localScale;
  UpdateWorld();
  return _worldScale;
}

Vector3 Transform::Right() const {
  return Rotate({1, 0, 0}, RotationZ());
}
Vector3 Transform::Up() const {
  return Rotate({0, 1, 0}, RotationZ());
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent != nullptr) t = t->_parent;
  return t;
}

// A transform counts as a child of itself; SetParent relies on this to refuse itself as parent
// along with its descendants.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent)
    if (t == &other) return true;
  return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return true;
  if (parent != nullptr && parent->IsChildOf(*this)) return false;
  // Read before the links change, because afterwards they would be computed through the new
  // parent.
  Vector3 worldPos = Position();
  float worldRot = RotationZ();
  Vector3 worldScale = LossyScale();

  GameObject& go = *_owner;
  Scene* oldScene = go._scene;
  // An object is listed in one place, its parent's children or its scene's roots, so it leaves the
  // old list before joining the new one.
  if (_parent != nullptr) {
    Detail::EraseFirst(_parent->_children, this);
  } else if (oldScene != nullptr) {
    Detail::EraseFirst(oldScene->_roots, &go);
  }
  _parent = parent;
  Changed();
  if (parent != nullptr) {
    parent->_children.push_back(this);
    Scene* newScene = parent->_owner->_scene;
    if (newScene != oldScene && newScene != nullptr) {
      // Ownership follows the hierarchy: the subtree moves to the parent's scene.
      struct Mover {
        static void Move(GameObject& g, Scene& from, Scene& to) {
          // Only the owning pointer changes hands; the object stays where it is in memory, so
          // pointers to it remain valid.
          to.Own(from.Disown(g));
          for (Transform* c : g._transform._children) Move(c->GetGameObject(), from, to);
        }
      };
      Mover::Move(go, *oldScene, *newScene);
    }
  } else if (oldScene != nullptr) {
    // A detached object stays in its scene and becomes the last root.
    oldScene->_roots.push_back(&go);
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotationZ(worldRot);
    Vector3 ps = parent != nullptr ? parent->LossyScale() : Vector3{1, 1, 1};
    // A world scale of 6 under a parent scaled by 2 gives a local 3. Under a parent scale of 0 no
    // local value could restore it, so the world value itself is stored.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    Changed();
  }
  // Comes last, when links, scene and placement are settled.
  go.UpdateActiveInHierarchy(parent == nullptr || parent->_owner->ActiveInHierarchy());
  return true;
}

Transform* Transform::GetChild(int32_t index) const {
  return index >= 0 && index < ChildCount() ? _children[static_cast<size_t>(index)] : nullptr;
}

// Goes down one name per slash, taking the first child of that name at each level without trying a
// later namesake. An empty path gives this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : cur->_children)
      if (c->_owner->Name() == part) {
        next = c;
        break;
      }
    if (next == nullptr) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int32_t Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = _parent != nullptr ? &_parent->_children : nullptr;
  if (list != nullptr) {
    auto it = std::find(list->begin(), list->end(), this);
    return static_cast<int32_t>(it - list->begin());
  }
  if (Scene* s = _owner->_scene) {
    auto it = std::find(s->_roots.begin(), s->_roots.end(), _owner);
    return static_cast<int32_t>(it - s->_roots.begin());
  }
  return 0;
}

// The index counts positions after the item is taken out: in [a, b, c], moving a to 1 gives [b, a,
// c]. Out-of-range values are clamped, so INT32_MAX means last.
template <typename T>
static void MoveInList(std::vector<T*>& list, T* item, int32_t index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int32_t>(list.size()));
  list.insert(list.begin() + index, item);
}

void Transform::SetSiblingIndex(int32_t index) {
  if (_parent != nullptr) {
    MoveInList(_parent->_children, this, index);
  } else if (Scene* s = _owner->_scene) {
    MoveInList(s->_roots, _owner, index);
  }
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(INT32_MAX);
}

}  // namespace Engine
