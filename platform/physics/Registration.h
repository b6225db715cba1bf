#pragma once

namespace Physics {

// Registers the physics components with the component registry for templates, with their
// fields: "Rigidbody2D" (bodyType 0 dynamic, 1 kinematic, 2 static; mass, drag, angularDrag,
// freezeRotation) and the colliders, which all take isTrigger and offset: "CircleCollider2D"
// (radius), "BoxCollider2D" (size), "CapsuleCollider2D" (size, direction 0 vertical,
// 1 horizontal), "EdgeCollider2D" (points). Call once at start-up; calling again is harmless.
void RegisterComponents();

}  // namespace Physics
