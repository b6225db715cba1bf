#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/navigation/NavMesh.h"

namespace Navigation {

class NavMeshWorld;

// How much an agent steers around other agents; None only keeps agents apart by separation.
enum class ObstacleAvoidanceType : int32_t {
  None = 0,
  LowQuality = 1,
  MedQuality = 2,
  GoodQuality = 3,
  HighQuality = 4
};

// An agent of the crowd, driving its object's transform over the navigation mesh in the game's
// plane. It joins the crowd while enabled on an active object, at the nearest point of the mesh
// to its transform (IsOnNavMesh tells whether one was near enough), and rejoins when the mesh is
// rebuilt. It moves after LateUpdate, on scaled time. Moving the transform by code while
// UpdatePosition is on puts the agent there; while it is off the agent keeps its own position and
// leaves the transform alone. Agents heading for one place with others of the same area mask
// (as enemies chasing the player) walk a flow field they share and only keep apart; an agent
// with a place of its own walks a path, where obstacle avoidance is the costly part: agents that
// ask for it get it only while they have neighbours, the others only keep apart. Main thread only.
class NavMeshAgent : public Engine::Component {
 public:
  [[nodiscard]] float Speed() const noexcept { return _speed; }
  void SetSpeed(float speed);
  [[nodiscard]] float Acceleration() const noexcept { return _acceleration; }
  void SetAcceleration(float acceleration);
  [[nodiscard]] float Radius() const noexcept { return _radius; }
  void SetRadius(float radius);
  [[nodiscard]] float StoppingDistance() const noexcept { return _stoppingDistance; }
  void SetStoppingDistance(float distance) noexcept { _stoppingDistance = distance; }
  // Lower is more important (0 to 99). Kept for the game; the crowd treats all agents alike.
  [[nodiscard]] int32_t AvoidancePriority() const noexcept { return _avoidancePriority; }
  void SetAvoidancePriority(int32_t priority) noexcept { _avoidancePriority = priority; }
  [[nodiscard]] ObstacleAvoidanceType ObstacleAvoidance() const noexcept { return _obstacleAvoidance; }
  void SetObstacleAvoidance(ObstacleAvoidanceType type);
  // The areas this agent may walk, one bit per NavArea; ALL_AREAS for all.
  [[nodiscard]] int32_t AreaMask() const noexcept { return _areaMask; }
  void SetAreaMask(int32_t mask);
  [[nodiscard]] bool UpdatePosition() const noexcept { return _updatePosition; }
  void SetUpdatePosition(bool update);
  // Turning and up-axis alignment have no meaning in the plane; kept for the game's settings.
  [[nodiscard]] bool UpdateRotation() const noexcept { return _updateRotation; }
  void SetUpdateRotation(bool update) noexcept { _updateRotation = update; }
  [[nodiscard]] bool UpdateUpAxis() const noexcept { return _updateUpAxis; }
  void SetUpdateUpAxis(bool update) noexcept { _updateUpAxis = update; }
  [[nodiscard]] bool IsStopped() const noexcept { return _isStopped; }
  void SetIsStopped(bool stopped) noexcept { _isStopped = stopped; }

  // Asks for a path to the nearest reachable point of target; false when the agent is not on the
  // mesh or no point of its areas is near the target.
  bool SetDestination(Engine::Vector3 target);
  [[nodiscard]] Engine::Vector3 Destination() const noexcept { return _destination; }
  [[nodiscard]] bool HasPath() const noexcept { return _hasPath; }
  [[nodiscard]] bool PathPending() const noexcept { return _pathPending; }
  // Along the path to the destination (while the path is being found: the straight distance);
  // 0 without a destination.
  [[nodiscard]] float RemainingDistance() const noexcept { return _remainingDistance; }
  // The next corner of the path, or the agent's position without a path.
  [[nodiscard]] Engine::Vector3 SteeringTarget() const noexcept { return _steeringTarget; }
  [[nodiscard]] Engine::Vector3 Velocity() const noexcept { return _velocity; }
  // Where the simulation has the agent (the transform follows when UpdatePosition is on).
  [[nodiscard]] Engine::Vector3 NextPosition() const noexcept { return _nextPosition; }
  // Drops the destination; the agent stops.
  void ResetPath();
  // Puts the agent at the nearest point of the mesh to position, dropping its path; false when
  // no point is near.
  bool Warp(Engine::Vector3 position);
  [[nodiscard]] bool IsOnNavMesh() const noexcept { return (_crowdIndex >= 0 || _onField) && _onMesh; }
  // Only a hint: fetches the lines that the movers and the crowd read, for a caller that knows
  // it will soon ask this agent (agents lie all over the heap).
  void Prefetch() const noexcept {
    __builtin_prefetch(this);
    __builtin_prefetch(&_updatePosition);
    __builtin_prefetch(&_writtenPosition);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshWorld;
  friend void RegisterComponents();

  float _speed = 3.5f;
  float _acceleration = 8;
  float _radius = 0.5f;
  float _height = 2;
  float _stoppingDistance = 0;
  int32_t _avoidancePriority = 50;
  ObstacleAvoidanceType _obstacleAvoidance = ObstacleAvoidanceType::LowQuality;
  int32_t _areaMask = NavMesh::ALL_AREAS;
  bool _updatePosition = true;
  bool _updateRotation = true;
  bool _updateUpAxis = true;
  bool _isStopped = false;

  // Crowd state, owned by the navigation world: an agent walks either in the path crowd
  // (_crowdIndex) or on a field shared with the agents heading for the same place (_onField).
  int32_t _crowdIndex = -1;
  bool _onField = false;
  bool _settled = false;  // at rest among the others at a shared destination
  // Where its shared field last led from its cell (see FlowCrowd::Member).
  uint32_t _steerSearch = 0;
  int32_t _steerCell = -1;
  int32_t _steerNext = -1;
  uint32_t _steerDistance = 0;
  int32_t _group = -1;    // this frame's group of agents with the same destination
  Engine::Vector2 _goal;  // the destination's nearest point on the agent's areas
  int32_t _filter = 0;
  bool _registered = false;
  bool _onMesh = false;
  bool _hasDestination = false;
  bool _hasPath = false;
  bool _pathPending = false;
  float _remainingDistance = 0;
  float _sinceReplan = 0;
  Engine::Vector3 _destination;
  Engine::Vector3 _steeringTarget;
  Engine::Vector3 _velocity;
  Engine::Vector3 _nextPosition;
  Engine::Vector2 _writtenPosition;  // what the agent last wrote to its transform
  // The polygon it was last found over when moved by code, 0 for none; only a hint of which one
  // to try first (a polygon of another mesh resolves to none or is simply tried).
  uint32_t _standRef = 0;
};

}  // namespace Navigation
