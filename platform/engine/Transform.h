#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/WorldCounts.h"

namespace Engine {

class GameObject;

// Placement of a scene object: local position, rotation about z (degrees) and scale relative to
// its parent, and the ordered list of its children. World values are derived through the parent
// chain and kept until this placement or an ancestor's changes, so that reading them again costs
// a few loads. A change only counts up this placement's stamp; a read finds a kept value stale by
// comparing the stamps up its chain, so moving an object costs the same with or without children.
// A change of a placement that has children also counts up one count of its runtime: while it
// stands still, a kept value confirmed at that count needs no walk up its chain at all.
// World values are exactly those of applying each level's placement in turn from the object up;
// levels that place nothing (the holders objects are grouped under) are passed over where that
// gives the same bits. Part of its GameObject; never outlives it.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;  // identity is the owning object
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& GetGameObject() const noexcept { return *_owner; }

  [[nodiscard]] Vector3 LocalPosition() const noexcept { return _localPosition; }
  void SetLocalPosition(Vector3 p) noexcept {
    _localPosition = p;
    Changed();
  }
  [[nodiscard]] float LocalRotationZ() const noexcept { return _localRotationZ; }
  void SetLocalRotationZ(float deg) noexcept {
    SetRotationValue(deg);
    Changed();
  }
  [[nodiscard]] Quaternion LocalRotation() const { return Quaternion::AngleZ(_localRotationZ); }
  void SetLocalRotation(const Quaternion& q) { SetLocalRotationZ(q.AngleZ()); }
  [[nodiscard]] Vector3 LocalScale() const noexcept { return _localScale; }
  void SetLocalScale(Vector3 s) noexcept {
    _localScale = s;
    Changed();
  }

  [[nodiscard]] Vector3 Position() const;
  void SetPosition(Vector3 world);
  [[nodiscard]] float RotationZ() const;
  void SetRotationZ(float worldDeg);
  [[nodiscard]] Quaternion Rotation() const { return Quaternion::AngleZ(RotationZ()); }
  void SetRotation(const Quaternion& q) { SetRotationZ(q.AngleZ()); }
  [[nodiscard]] Vector3 LossyScale() const;
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
  [[nodiscard]] Vector3 Right() const;  // world x axis
  [[nodiscard]] Vector3 Up() const;     // world y axis

  // The current runtime's count of changes of placements with children (see the class comment).
  [[nodiscard]] static uint64_t TreeChanges() noexcept { return Detail::g_counts->treeChanges; }

  [[nodiscard]] Transform* Parent() const noexcept { return _parent; }
  // Reparents (null: scene root of the object's scene). With worldPositionStays the world
  // placement is kept, else the local one. A parent inside the object's own subtree is refused.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] Transform* Root();

  [[nodiscard]] int32_t ChildCount() const noexcept { return static_cast<int32_t>(_children.size()); }
  [[nodiscard]] Transform* GetChild(int32_t index) const;
  [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return _children; }
  [[nodiscard]] Transform* Find(std::string_view path) const;  // "A/B/C" among descendants
  [[nodiscard]] int32_t GetSiblingIndex() const;
  void SetSiblingIndex(int32_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  [[nodiscard]] bool IsChildOf(const Transform& other) const;  // true for itself too

  // A flag that every change of this placement sets (position, rotation, scale or parent), for
  // the physics world, which mirrors its bodies' transforms and so skips those it was not told
  // about. One watcher at a time; null for none.
  void SetChangeFlag(bool* flag) noexcept { _changeFlag = flag; }
  [[nodiscard]] bool* ChangeFlag() const noexcept { return _changeFlag; }
  // For the watcher, which makes this change itself and so needs no flag: the local position's
  // x and y (a write of one aligned pair, so that it touches one cache line), and a hint to
  // fetch that line ahead.
  void SetLocalXYUnflagged(float x, float y) noexcept {
    _localPosition.x = x;
    _localPosition.y = y;
    Invalidate();
  }
  void PrefetchLocalPosition() const noexcept { __builtin_prefetch(&_localPosition, 1); }

 private:
  friend class GameObject;
  friend class Runtime;
  void Changed() noexcept {
    if (_changeFlag != nullptr) *_changeFlag = true;
    Invalidate();
  }
  // Marks this placement's kept world values stale, and with the new stamp its descendants'.
  void Invalidate() noexcept {
    _localDirty = true;
    ++_worldStamp;
    if (!_children.empty()) ++Detail::g_counts->treeChanges;
  }
  // Brings the kept world values up to date, the ancestors' first. A root keeps none: its world
  // values are its local ones.
  void UpdateWorld() const noexcept {
    if (_parent != nullptr && (_localDirty || _confirmedAt != Detail::g_counts->treeChanges)) UpdateChild();
  }
  void UpdateChild() const noexcept;
  void SetRotationValue(float deg) noexcept;
  // This level alone: a point in its space into its parent's, and back.
  [[nodiscard]] Vector3 ToParent(Vector3 local) const noexcept;
  [[nodiscard]] Vector3 FromParent(Vector3 inParent) const noexcept;
  // True when this level places nothing: position +0, rotation +0, scale 1, to the bit. Such a
  // level maps a finite point to itself plus +0 (a -0 comes out +0), and its inverse maps a finite
  // point with no -0 coordinate to itself.
  [[nodiscard]] bool PlacesNothing() const noexcept;
  // For a current placement (after UpdateWorld): whether every ancestor places nothing.
  [[nodiscard]] bool PlainAbove() const noexcept { return _parent == nullptr || _plainAbove; }

  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  alignas(8) Vector3 _localPosition;  // x and y within one cache line (see SetLocalXYUnflagged)
  float _localRotationZ = 0;
  // Beside the position, which the physics write-back marks. The stamp counts every change of
  // this placement's world values (its own changes, and recomputations after an ancestor's).
  mutable uint64_t _worldStamp = 0;
  mutable bool _localDirty = true;
  Vector3 _localScale{1, 1, 1};
  // The local rotation's cosine and sine, and those of its opposite (for the inverse), made once
  // per change exactly as each use would make them.
  float _cos = 1, _sin = 0, _cosInverse = 1, _sinInverse = 0;
  bool* _changeFlag = nullptr;
  // World values (for an object with a parent), valid while _localDirty is false and the parent's
  // stamp is still _parentStamp (and so on up the chain).
  mutable uint64_t _parentStamp = 0;
  mutable uint64_t _confirmedAt = 0;  // the tree count when the kept values were last found current
  mutable bool _plainAbove = false;   // every ancestor places nothing (kept with the world values)
  mutable Vector3 _worldPosition;
  mutable Vector3 _worldScale{1, 1, 1};
  mutable float _worldRotationZ = 0;
};

}  // namespace Engine
