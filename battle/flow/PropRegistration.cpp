/*
 * Registers the prop, sprite and small scene components, and supplies the JSON readers for the two
 * fields that hold lists of structs. Simple members go through Field.
 * DestructibleObject::_destroyEffect and SpriteChanger::_items go through Custom, which hands the
 * whole JSON value to a reader in the anonymous namespace. Both readers use ReadOptional for the
 * members of an entry, so a missing key is accepted while a value its codec rejects makes the
 * whole read return false.
 */
#include "battle/flow/DestructibleObject.h"
#include "battle/flow/Effects.h"
#include "battle/flow/Flicker.h"
#include "battle/flow/Registration.h"
#include "battle/flow/SceneSprites.h"
#include "battle/flow/SpriteAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
using Engine::ComponentRegistry;
using Engine::FieldCodec;

// Reads one member of an entry by the codec of its type. A missing key counts as success and
// leaves out untouched, so the caller's default stays. The JSON library's find also returns end
// for a value that is not an object, so a number or an array would pass as an entry with no keys;
// callers therefore test is_object first.
template <typename T>
bool ReadOptional(const nlohmann::json& j, const char* key, T& out, Engine::FieldContext& ctx) {
  auto it = j.find(key);
  return it == j.end() || FieldCodec<T>::Read(*it, out, ctx);
}

// Replaces the prop's effect list with the entries of a JSON array. The first bad entry ends the
// read with false, and the entries before it are already in the list by then.
bool ReadDestroyEffects(DestructibleObject& prop, const nlohmann::json& j, Engine::FieldContext& ctx) {
  if (!j.is_array()) return false;
  // Clearing first makes a repeated read replace the list instead of adding to it.
  prop._destroyEffect.clear();
  for (const auto& e : j) {
    if (!e.is_object()) return false;
    // A fresh struct for each entry keeps the values of one entry from carrying over into the next
    // when a key is left out.
    DestroyEffect d;
    // Keys are matched letter for letter, and effectsound has no capital, unlike its neighbours.
    // The chain stops at the first rejected member.
    if (!ReadOptional(e, "effectPathName", d.effectPathName, ctx) ||
        !ReadOptional(e, "randomPosition", d.randomPosition, ctx) ||
        !ReadOptional(e, "effectSize", d.effectSize, ctx) ||
        !ReadOptional(e, "effectCount", d.effectCount, ctx) ||
        !ReadOptional(e, "effectInterval", d.effectInterval, ctx) ||
        !ReadOptional(e, "effectsound", d.effectsound, ctx))
      return false;
    prop._destroyEffect.push_back(std::move(d));
  }
  return true;
}

// Fills the changer's items in place, one per array element and in the same order. Unlike the
// effect reader it sizes the list up front, so after a false return the list has its full length,
// with the unread items still at their defaults.
bool ReadChangeItems(SpriteChanger& changer, const nlohmann::json& j, Engine::FieldContext& ctx) {
  if (!j.is_array()) return false;
  // The clear before the resize matters: resize alone would keep the existing items, and a missing
  // key would then leave an old renderer or sprite list in place.
  changer._items.clear();
  changer._items.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    // The object test has to come first, since ReadOptional would treat any other kind of value as
    // an entry without keys.
    if (!j[i].is_object() || !ReadOptional(j[i], "spriteRenderer", changer._items[i].spriteRenderer, ctx) ||
        !ReadOptional(j[i], "sprites", changer._items[i].sprites, ctx))
      return false;
  }
  return true;
}
}  // namespace

void RegisterPropComponents() {
  ComponentRegistry::Register<DestructibleObject>("Ostrelvane.DestructibleObject")
      .Field("_flicker", &DestructibleObject::_flicker)
      .Field("_renderer", &DestructibleObject::_renderer)
      .Field("_shake", &DestructibleObject::_shake)
      .Field("_collider", &DestructibleObject::_collider)
      .Field("_durability", &DestructibleObject::_durability)
      .Field("_dropItemGroup", &DestructibleObject::_dropItemGroup)
      .Custom("_destroyEffect", ReadDestroyEffects)
      .Field("_effectPosition", &DestructibleObject::_effectPosition)
      .Field("_effectRange", &DestructibleObject::_effectRange)
      .Field("_spriteAnimation", &DestructibleObject::_spriteAnimation)
      .Field("_flyAwayEffect", &DestructibleObject::_flyAwayEffect)
      .Field("_fadeEffect", &DestructibleObject::_fadeEffect)
      .Field("_flyAwayAfterDestroy", &DestructibleObject::_flyAwayAfterDestroy)
      .Field("_useNotFlip", &DestructibleObject::_useNotFlip)
      .Field("_notDestroy", &DestructibleObject::_notDestroy)
      .Field("_notUpdatePath", &DestructibleObject::_notUpdatePath)
      .Field("_hitSoundIndex", &DestructibleObject::_hitSoundIndex);
  ComponentRegistry::Register<DestroyVehicle>("Ostrelvane.DestroyVehicle")
      .Field("_spriteRenderer", &DestroyVehicle::_spriteRenderer);
  ComponentRegistry::Register<SpriteChanger>("Ostrelvane.SpriteChanger").Custom("_items", ReadChangeItems);
  // The _renderer and _sprites members are inherited from RandomSprite but are bound again for
  // this type. The name has no namespace prefix because the class is declared outside Ostrelvane.
  ComponentRegistry::Register<SpriteRandomChanger>("SpriteRandomChanger")
      .Field("_onAwake", &SpriteRandomChanger::_onAwake)
      .Field("_renderer", &SpriteRandomChanger::_renderer)
      .Field("_sprites", &SpriteRandomChanger::_sprites);
  ComponentRegistry::Register<RandomSprite>("Ostrelvane.RandomSprite")
      .Field("_renderer", &RandomSprite::_renderer)
      .Field("_sprites", &RandomSprite::_sprites);
  ComponentRegistry::Register<SpriteStateController>("Ostrelvane.SpriteStateController")
      .Field("_renderer", &SpriteStateController::_renderer)
      .Field("_sprite", &SpriteStateController::_sprite)
      .Field("_maxValue", &SpriteStateController::_maxValue);
  ComponentRegistry::Register<SyncRendererSprite>("Ostrelvane.SyncRendererSprite")
      .Field("_parentRenderer", &SyncRendererSprite::_parentRenderer)
      .Field("_childRenderer", &SyncRendererSprite::_childRenderer)
      .Field("_reverse", &SyncRendererSprite::_reverse);
  // When a target is set, ObjectShadow::Start replaces the bound _shadowRenderer with the renderer
  // found on its own object.
  ComponentRegistry::Register<ObjectShadow>("ObjectShadow")
      .Field("_targetSprite", &ObjectShadow::_targetSprite)
      .Field("_shadowRenderer", &ObjectShadow::_shadowRenderer);
  ComponentRegistry::Register<NightSightEffect>("NightSightEffect")
      .Field("_background", &NightSightEffect::_background)
      .Field("_sight", &NightSightEffect::_sight);
  // The angles are not bound: Start works them out from the number of orbiting objects.
  ComponentRegistry::Register<CircularOrbitGroup>("Ostrelvane.CircularOrbitGroup")
      .Field("_orbitingObjects", &CircularOrbitGroup::_orbitingObjects)
      .Field("_center", &CircularOrbitGroup::_center)
      .Field("_radius", &CircularOrbitGroup::_radius)
      .Field("_speed", &CircularOrbitGroup::_speed);
  ComponentRegistry::Register<DrawLineRenderer>("DrawLineRenderer")
      .Field("_startPos", &DrawLineRenderer::_startPos)
      .Field("_endPos", &DrawLineRenderer::_endPos)
      .Field("_curvePoints", &DrawLineRenderer::_curvePoints)
      .Field("_curveRadius", &DrawLineRenderer::_curveRadius)
      .Field("_lineRenderer", &DrawLineRenderer::_lineRenderer);
  ComponentRegistry::Register<AnimationEventObjectToggler>("AnimationEventObjectToggler")
      .Field("_target", &AnimationEventObjectToggler::_target);
}

}  // namespace Ostrelvane
