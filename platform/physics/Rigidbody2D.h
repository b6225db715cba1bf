#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

class b2Body;

namespace Physics {

class Collider2D;
class PhysicsWorld;

// Dynamic: moved by velocity, forces and contacts. Kinematic: moved only by code (velocity,
// MovePosition); contacts do not push it, and it pushes dynamic bodies; it still reports contacts
// with static and other kinematic bodies. Static: never moves by itself.
enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force: a force in newtons applied over the next step. Impulse: an instant change of momentum.
enum class ForceMode2D : int32_t { Force = 0, Impulse = 1 };

// A 2D rigid body on its object. The colliders of the object and of its descendants (down to the
// next body) ride on it. Zero gravity: the game is seen from above. Moving the object's transform
// by code teleports the body at the next step; after each step a moving body writes its position
// (and rotation unless frozen) back to the transform. Rotation is frozen by default, so that
// contacts do not spin characters. Positions are world units, angles degrees. Main thread only.
class Rigidbody2D : public Engine::Component {
 public:
  ~Rigidbody2D() override;

  [[nodiscard]] RigidbodyType2D BodyType() const noexcept { return _bodyType; }
  void SetBodyType(RigidbodyType2D type);
  [[nodiscard]] float Mass() const noexcept { return _mass; }
  void SetMass(float mass);
  // Linear damping: the velocity shrinks by the factor 1 / (1 + dt x drag) each step.
  [[nodiscard]] float Drag() const noexcept { return _drag; }
  void SetDrag(float drag);
  [[nodiscard]] float AngularDrag() const noexcept { return _angularDrag; }
  void SetAngularDrag(float drag);
  [[nodiscard]] bool FreezeRotation() const noexcept { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);

  // The body's placement as of the last step (or the transform's while not simulated).
  [[nodiscard]] Engine::Vector2 Position() const;
  void SetPosition(Engine::Vector2 position);  // teleports, also the transform
  [[nodiscard]] float Rotation() const;
  void SetRotation(float degrees);
  [[nodiscard]] Engine::Vector2 Velocity() const;
  void SetVelocity(Engine::Vector2 velocity);
  [[nodiscard]] float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  // Moves the body to position during the next step at the velocity that gets it there,
  // colliding on the way; its own velocity (from forces and impulses) keeps acting on top and is
  // unchanged by the move. The last call before a step wins. A move farther than the simulation
  // allows in one step (about 2 units) teleports.
  void MovePosition(Engine::Vector2 position);
  // Turns the body to the angle at the next step.
  void MoveRotation(float degrees);
  void AddForce(Engine::Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend void RegisterComponents();
  friend class Collider2D;
  void ApplyMassData();
  void Queue();  // for the next step's moves

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _freezeRotation = true;

  // Simulation state, owned by the physics world.
  b2Body* _body = nullptr;
  int32_t _worldIndex = -1;
  std::vector<Collider2D*> _colliders;
  std::vector<const Collider2D*> _weighing;  // reused by ApplyMassData
  // The colliders on the body's own object are built for its scale only: their frames are checked
  // again when that changes or one is built. Colliders on descendants are checked each step.
  int32_t _childColliders = 0;
  bool _queued = false;  // in the world's list of moving bodies
  Engine::Vector2 _kinematicVelocity;
  Engine::Vector2 _stepForce;
  bool _stepTorque = false;  // a torque acts in the next step
  Engine::Vector2 _moveTarget;
  Engine::Vector2 _ownVelocity;
  float _moveRotationTarget = 0;
  bool _movePending = false;
  bool _moveRotationPending = false;
  bool _moveActive = false;
};

}  // namespace Physics
