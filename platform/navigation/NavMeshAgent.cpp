#include "platform/navigation/NavMeshAgent.h"

#include "platform/navigation/NavMeshWorld.h"

namespace Navigation {
namespace {
void ParamsChanged(NavMeshAgent& agent) {
  if (auto* world = NavMeshWorld::Get()) world->AgentParamsChanged(agent);
}
}  // namespace

void NavMeshAgent::SetSpeed(float speed) {
  // Movers set their speed every frame; the same speed changes nothing in the crowd.
  if (speed == _speed) return;
  _speed = speed;
  ParamsChanged(*this);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  _acceleration = acceleration;
  ParamsChanged(*this);
}

void NavMeshAgent::SetRadius(float radius) {
  _radius = radius;
  ParamsChanged(*this);
}

void NavMeshAgent::SetObstacleAvoidance(ObstacleAvoidanceType type) {
  _obstacleAvoidance = type;
  ParamsChanged(*this);
}

void NavMeshAgent::SetAreaMask(int32_t mask) {
  _areaMask = mask;
  ParamsChanged(*this);
}

void NavMeshAgent::SetUpdatePosition(bool update) {
  if (update == _updatePosition) return;
  _updatePosition = update;
  // Back on: the transform jumps to where the simulation has the agent, at the next update.
  if (update) _writtenPosition = {GetTransform().Position().x, GetTransform().Position().y};
}

bool NavMeshAgent::SetDestination(Engine::Vector3 target) {
  auto* world = NavMeshWorld::Get();
  return world != nullptr && world->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (auto* world = NavMeshWorld::Get()) world->ResetPath(*this);
}

bool NavMeshAgent::Warp(Engine::Vector3 position) {
  auto* world = NavMeshWorld::Get();
  return world != nullptr && world->Warp(*this, position);
}

void NavMeshAgent::OnEnable() {
  if (auto* world = NavMeshWorld::Get()) world->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (auto* world = NavMeshWorld::Get()) world->RemoveAgent(*this);
}

}  // namespace Navigation
