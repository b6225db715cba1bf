/*
 * Declares the boss arena component, whose caller starts it with CreateFence and takes it down
 * with ClearFence. The renderers and the pool are references that may be empty, so each use
 * fetches the pointer and checks it.
 */
#pragma once
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "tables/StageEnums.h"

namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

class ObjectPooler;

// The boss arena: an outline and a growing boss mark, then a ring of fence pieces from its pool.
class BattleFence final : public Engine::Component {
 public:
  static constexpr const char* SQUARE_LINE = "boss_spawn_line_square";
  static constexpr const char* CIRCLE_LINE = "boss_spawn_line_circle";
  static constexpr Engine::Vector2 INIT_MARK_SCALE{0.2f, 0.2f};
  static constexpr Engine::Vector2 TARGET_MARK_SCALE{1, 1};
  static constexpr Engine::Color INIT_COLOR{1, 1, 1, 1};
  static constexpr Engine::Color TARGET_COLOR{1, 0, 0, 1};
  // Subtracted from circle pieces only: with size 10, the piece at angle 0 lands at (4.65, -0.25)
  // from the centre.
  static constexpr Engine::Vector3 CIRCLE_POS_OFFSET{0.25f, 0.25f, 0};

  void CreateFence(float sizeX, float sizeY, BattleFenceShapeType shapeType, Engine::Vector3 createPos,
                   Engine::Vector2 bossMarkPosition);
  void ClearFence();
  void SpawnSqaure(float sizeX, float sizeY);
  void SpawnCircle(float size);

  Engine::Ref<Render::SpriteRenderer> _fenceLine;
  Engine::Ref<Render::SpriteRenderer> _bossSpawnMark;
  Engine::Ref<ObjectPooler> _objectPooler;
  // Gives the weight of the blend from INIT_COLOR to TARGET_COLOR; results outside 0 to 1 are
  // clamped.
  Animation::AnimationCurve _colorAnimCurve;

 private:
  Engine::Routine FenceEffect(float sizeX, float sizeY, BattleFenceShapeType shapeType);
  void PlacePiece(Engine::Vector3 localPosition);

  // Kept so that CreateFence and ClearFence can stop a running effect.
  Engine::RoutineHandle _effectCoroutine;
};

}  // namespace Ostrelvane
