/*
 * Binds the level-side component types to string names and lists the fields that data can fill in
 * them. Each chain starts with Register, which pairs a C++ type with its name, and then adds one
 * Field call per member, giving a key and a pointer to that member. No component is created or run
 * here. Plain fields are enough for these types, so the file has no custom JSON readers.
 * RegisterFlowComponents calls the single function as part of its own run.
 */
#include "battle/flow/BattleFence.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/DestructibleObject.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/Effects.h"
#include "battle/flow/LevelDirector.h"
#include "battle/flow/LevelItem.h"
#include "battle/flow/Registration.h"
#include "battle/skills/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/FieldCodecs.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/CameraRig.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

// RegisterFlowComponents already calls this, so a second direct call would register the same types
// again.
void RegisterLevelComponents() {
  using Engine::ComponentRegistry;
  // The quoted key and the member pointer are independent: renaming a member in C++ compiles
  // without touching the key, and data written with the old key depends on the string staying as
  // it is.
  ComponentRegistry::Register<LevelItem>("Ostrelvane.LevelItem")
      .Field("_grids", &LevelItem::_grids)
      .Field("_fixedPosition", &LevelItem::_fixedPosition)
      .Field("_navMeshSurface", &LevelItem::_navMeshSurface)
      .Field("_entry", &LevelItem::_entry)
      .Field("_levelBound", &LevelItem::_levelBound)
      .Field("_spawnBound", &LevelItem::_spawnBound)
      .Field("_destructibleObjects", &LevelItem::_destructibleObjects)
      .Field("_levelDirection", &LevelItem::_levelDirection);
  ComponentRegistry::Register<LevelDirector>("Ostrelvane.LevelDirector")
      .Field("_playableDirector", &LevelDirector::_playableDirector);
  // The _playableDirector key is given again because this chain is separate from the LevelDirector
  // one above.
  ComponentRegistry::Register<BornDragonDirector>("Ostrelvane.BornDragonDirector")
      .Field("_playableDirector", &BornDragonDirector::_playableDirector)
      .Field("_eggTransform", &BornDragonDirector::_eggTransform)
      .Field("_eggAnimator", &BornDragonDirector::_eggAnimator)
      .Field("_letterBox", &BornDragonDirector::_letterBox)
      .Field("_letterBoxAnimator", &BornDragonDirector::_letterBoxAnimator);
  ComponentRegistry::Register<GridReposition>("Ostrelvane.GridReposition")
      .Field("_gridCollider", &GridReposition::_gridCollider);
  ComponentRegistry::Register<CheckPoint>("Ostrelvane.CheckPoint")
      .Field("_sceneHandleColor", &CheckPoint::_sceneHandleColor)
      .Field("_sceneHandleSize", &CheckPoint::_sceneHandleSize);
  // No fields are bound, but the registration still ties the name to the type.
  ComponentRegistry::Register<ZFloor>("Ostrelvane.ZFloor");
  ComponentRegistry::Register<CameraController>("Ostrelvane.CameraController")
      .Field("_virtualCamera", &CameraController::_virtualCamera)
      .Field("_isPixelPerfect", &CameraController::_isPixelPerfect)
      .Field("_cameraOffset", &CameraController::_cameraOffset);
  ComponentRegistry::Register<BattleFence>("Ostrelvane.BattleFence")
      .Field("_fenceLine", &BattleFence::_fenceLine)
      .Field("_bossSpawnMark", &BattleFence::_bossSpawnMark)
      .Field("_objectPooler", &BattleFence::_objectPooler)
      .Field("_colorAnimCurve", &BattleFence::_colorAnimCurve);
  ComponentRegistry::Register<DropItem>("Ostrelvane.DropItem")
      .Field("_moveCurve", &DropItem::_moveCurve)
      .Field("_modelTransform", &DropItem::_modelTransform)
      .Field("_renderer", &DropItem::_renderer)
      .Field("_effectObject", &DropItem::_effectObject)
      .Field("_waveEffect", &DropItem::_waveEffect)
      .Field("_appearAnim", &DropItem::_appearAnim);
  ComponentRegistry::Register<DropSupply>("Ostrelvane.DropSupply").Field("_animator", &DropSupply::_animator);
}

}  // namespace Ostrelvane
