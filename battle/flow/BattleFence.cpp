/*
 * Runs the boss arena's appearance. CreateFence places the object, shows the outline and starts
 * FenceEffect, which grows and reddens the boss mark over several frames, then lays pooled pieces
 * along the border and hides mark and outline. ClearFence ends this at any stage and empties the
 * pool.
 */
#include "battle/flow/BattleFence.h"

#include <algorithm>
#include <cmath>

#include "battle/skills/ObjectPooler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

// The object is activated first because ClearFence leaves it inactive. A shape that is neither
// circle nor square runs the mark's animation but gets no pieces.
void BattleFence::CreateFence(float sizeX, float sizeY, BattleFenceShapeType shapeType,
                              Engine::Vector3 createPos, Engine::Vector2 bossMarkPosition) {
  GetGameObject().SetActive(true);
  GetTransform().SetPosition(createPos);
  if (Render::SpriteRenderer* line = _fenceLine.Get()) {
    line->SetSprite(shapeType == BattleFenceShapeType::Circle   ? CIRCLE_LINE
                    : shapeType == BattleFenceShapeType::Square ? SQUARE_LINE
                                                                : "");
    line->SetEnabled(true);
    line->SetSize({sizeX, sizeY});
  }
  if (Render::SpriteRenderer* mark = _bossSpawnMark.Get())
    mark->GetTransform().SetPosition({bossMarkPosition.x, bossMarkPosition.y, 0});
  // An effect left from an earlier call would go on driving the same mark and lay its own pieces,
  // so it is stopped before the new one starts.
  _effectCoroutine.Stop();
  _effectCoroutine = StartCoroutine(FenceEffect(sizeX, sizeY, shapeType));
}

// The routine stops before the pool is cleared; otherwise it could still lay pieces afterwards.
void BattleFence::ClearFence() {
  _effectCoroutine.Stop();
  if (ObjectPooler* pooler = _objectPooler.Get()) pooler->Clear();
  GetGameObject().SetActive(false);
}

// Without a pool, or when the pool has no piece to give, this one place stays empty and the caller
// goes on with the next.
void BattleFence::PlacePiece(Engine::Vector3 localPosition) {
  ObjectPooler* pooler = _objectPooler.Get();
  Engine::GameObject* piece = pooler != nullptr ? pooler->GetPooledGameObject() : nullptr;
  if (piece == nullptr) return;
  // Pieces sit around the fence's centre wherever the pool keeps them.
  piece->GetTransform().SetPosition(GetTransform().Position() + localPosition);
  // Activated only after the move, so the piece does not appear at its former place.
  piece->SetActive(true);
}

// Sizes are cut to whole cells and only border cells get a piece. For 4 by 3, the 12 cells less 2
// inner ones give 10 pieces, with x from -2 to 1 and y from -1.5 to 0.5.
void BattleFence::SpawnSqaure(float sizeX, float sizeY) {
  const auto nx = static_cast<int32_t>(sizeX);
  const auto ny = static_cast<int32_t>(sizeY);
  for (int32_t i = 0; i < nx; ++i)
    for (int32_t j = 0; j < ny; ++j)
      if (i == 0 || i == nx - 1 || j == 0 || j == ny - 1)
        PlacePiece({static_cast<float>(i) - sizeX / 2, static_cast<float>(j) - sizeY / 2, 0});
}

// The step count grows with the size: size 10 gives 25 steps of 14.4 degrees at radius 4.9. Size
// 0.3 gives 0.75, cut to 0, and returns before the division by n.
void BattleFence::SpawnCircle(float size) {
  const auto n = static_cast<int32_t>(size * 2.5f);
  if (n <= 0) return;
  for (int32_t k = 0; k <= n; ++k) {
    const float a = 2 * Engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(n);
    PlacePiece(Engine::Vector3{0.49f * size * std::cos(a), 0.49f * size * std::sin(a), 0} -
               CIRCLE_POS_OFFSET);
  }
}

Engine::Routine BattleFence::FenceEffect(float sizeX, float sizeY, BattleFenceShapeType shapeType) {
  const float duration = Table::Constraints::BOSS_SPAWN_EFFECT_DURATION;
  Render::SpriteRenderer* mark = _bossSpawnMark.Get();
  if (mark != nullptr) {
    mark->GetTransform().SetLocalScale({INIT_MARK_SCALE.x, INIT_MARK_SCALE.y, 0});
    mark->SetEnabled(true);
  }
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Engine::Time::deltaTime();
    // Looked up again after each wait, since the mark may be gone by the next frame.
    if ((mark = _bossSpawnMark.Get()) != nullptr) {
      // Full scale is reached after one second, whatever the duration: at 0.5 seconds the scale is
      // 0.2 + 0.8 * 0.5 = 0.6.
      const float t = std::clamp(elapsed, 0.0f, 1.0f);
      mark->GetTransform().SetLocalScale({INIT_MARK_SCALE.x + (TARGET_MARK_SCALE.x - INIT_MARK_SCALE.x) * t,
                                          INIT_MARK_SCALE.y + (TARGET_MARK_SCALE.y - INIT_MARK_SCALE.y) * t,
                                          0});
      // The curve is read at three times the elapsed seconds. Its value fades green and blue out,
      // so 0.25 gives (1, 0.75, 0.75), while alpha follows the elapsed time up to 1.
      const float c = std::clamp(_colorAnimCurve.Evaluate(3 * elapsed), 0.0f, 1.0f);
      mark->SetColor({INIT_COLOR.r + (TARGET_COLOR.r - INIT_COLOR.r) * c,
                      INIT_COLOR.g + (TARGET_COLOR.g - INIT_COLOR.g) * c,
                      INIT_COLOR.b + (TARGET_COLOR.b - INIT_COLOR.b) * c, std::min(elapsed, 1.0f)});
    }
    co_await Engine::Wait::NextFrame();
  }
  if (shapeType == BattleFenceShapeType::Circle)
    SpawnCircle(sizeX);
  else if (shapeType == BattleFenceShapeType::Square)
    SpawnSqaure(sizeX, sizeY);
  if ((mark = _bossSpawnMark.Get()) != nullptr) mark->SetEnabled(false);
  if (Render::SpriteRenderer* line = _fenceLine.Get()) line->SetEnabled(false);
}

}  // namespace Ostrelvane
