#pragma once

namespace Navigation {

// Registers the navigation components with the component registry for templates, with their
// fields: "NavMeshSurface" (walkableArea: a reference to a collider; size, cellSize,
// agentRadius, tileCells), "NavMeshModifier" (area: 0 Walkable, 1 Not Walkable, 2 Jumpable,
// 3 Obstacle), "NavMeshAgent" (speed, acceleration, radius, stoppingDistance,
// avoidancePriority, obstacleAvoidance 0 none to 4 high, areaMask, updatePosition,
// updateRotation, updateUpAxis). Call once at start-up; calling again is harmless.
void RegisterComponents();

}  // namespace Navigation
