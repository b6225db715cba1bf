/*
 * Registers the component types of the battle flow library and is the entry point that pulls in
 * the prop and level registrations. RegisterFlowComponents sets up the sprite clip loader, calls
 * the two other functions and then binds its own types. Three readers in the anonymous namespace
 * turn JSON arrays into clip, state and animation info lists, which Field alone does not cover
 * here. They share one pattern: refuse anything but an array, clear the target list, then append
 * entry by entry and return false at the first malformed one.
 */
#include "battle/flow/Registration.h"

#include "battle/characters/AnimationEvents.h"
#include "battle/flow/Effects.h"
#include "battle/flow/Flicker.h"
#include "battle/flow/FloatingText.h"
#include "battle/flow/JumpPlatformer.h"
#include "battle/flow/Props.h"
#include "battle/flow/SpriteAnimation.h"
#include "battle/skills/Registration.h"
#include "platform/animation/Animator.h"
#include "platform/animation/FieldCodecs.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace Ostrelvane {

namespace {

// Turns an array of asset keys into loaded clips. Two kinds of bad input are treated differently:
// an element that is not a string makes the read fail, while a key with no clip behind it is
// reported through ctx and skipped, and the read still succeeds. The list can therefore be shorter
// than the array: three keys with one unknown give two clips, and positions in the list need not
// match positions in the data.
bool ReadClips(SpriteAnimatorAdvanced& a, const nlohmann::json& j, Engine::FieldContext& ctx) {
  if (!j.is_array()) return false;
  a._clips.clear();
  for (const auto& key : j) {
    if (!key.is_string()) return false;
    // The loader registered in RegisterFlowComponents serves this clip type, so registration has
    // to happen before such a component is read.
    auto clip = Engine::Assets::Load<SpriteAnimationClip>(key.get<std::string>());
    if (clip == nullptr)
      ctx.Error("no sprite clip '" + key.get<std::string>() + "'");
    else
      a._clips.push_back(std::move(clip));
  }
  return true;
}

// Both name and clipName are required and must be strings, in contrast to the animation infos
// below, where each key may be missing. The context parameter is unnamed because this reader
// reports no errors of its own and does not check that the clip exists.
bool ReadStates(SpriteAnimatorStateMachine& m, const nlohmann::json& j, Engine::FieldContext&) {
  if (!j.is_array()) return false;
  m._states.clear();
  for (const auto& s : j) {
    // The contains tests must precede the lookups, because operator[] on a const JSON object
    // requires the key to be present.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("clipName") ||
        !s["clipName"].is_string())
      return false;
    // The two trailing members are not read from data and start out value-initialized.
    m._states.push_back({s["name"].get<std::string>(), s["clipName"].get<std::string>(), {}, {}});
  }
  return true;
}

// Builds the list that AnimationObject::GetAnimationInfo searches and whose first entry the Play
// overload without a name uses, so the order in the data decides the default animation.
bool ReadAnimationInfos(AnimationObject& o, const nlohmann::json& j, Engine::FieldContext& ctx) {
  if (!j.is_array()) return false;
  o._animationInfos.clear();
  for (const auto& e : j) {
    if (!e.is_object()) return false;
    // Missing keys keep the struct's defaults: an empty name, zero for the numbers and false for
    // repeat.
    AnimationObject::AnimationInfo info;
    // Each entry's fields through the same readers as any field: a wrong kind is refused.
    auto field = [&](const char* key, auto& out) {
      // Inside the lambda decltype(out) is a reference type, so decay_t strips it to the plain
      // type that selects the codec, for example float for repeatTime.
      auto it = e.find(key);
      return it == e.end() || Engine::FieldCodec<std::decay_t<decltype(out)>>::Read(*it, out, ctx);
    };
    if (!field("parameterName", info.parameterName) || !field("parameter", info.parameter) ||
        !field("parameterType", info.parameterType) || !field("repeat", info.repeat) ||
        !field("repeatTime", info.repeatTime))
      return false;
    o._animationInfos.push_back(std::move(info));
  }
  return true;
}

}  // namespace

// Call this one function to register the whole library; it runs the prop and level functions
// itself, so calling those as well would register their types twice.
void RegisterFlowComponents() {
  using Engine::ComponentRegistry;
  SpriteAnimationClip::RegisterLoader();
  RegisterPropComponents();
  RegisterLevelComponents();

  ComponentRegistry::Register<SpriteFlicker>("Ostrelvane.SpriteFlicker")
      .Field("_startColor", &SpriteFlicker::_startColor)
      .Field("_endColor", &SpriteFlicker::_endColor)
      .Field("_spriteRenderer", &SpriteFlicker::_spriteRenderer);
  ComponentRegistry::Register<FlickerController>("Ostrelvane.FlickerController")
      .Field("_flickers", &FlickerController::_flickers)
      .Field("_flickerAnimCurve", &FlickerController::_flickerAnimCurve);
  // Bound by name alone, with no fields taken from data.
  ComponentRegistry::Register<ShakeObject>("Ostrelvane.ShakeObject");
  ComponentRegistry::Register<FadeEffect>("Ostrelvane.FadeEffect")
      .Field("_fadeDelay", &FadeEffect::_fadeDelay)
      .Field("_duration", &FadeEffect::_duration)
      .Field("_renderer", &FadeEffect::_renderer);
  // Repeats the three keys of FadeEffect, since each type has a chain of its own. A new field has
  // to be added to both chains if both types should read it.
  ComponentRegistry::Register<FadeSpriteEffect>("Ostrelvane.FadeSpriteEffect")
      .Field("_fadeDelay", &FadeSpriteEffect::_fadeDelay)
      .Field("_duration", &FadeSpriteEffect::_duration)
      .Field("_renderer", &FadeSpriteEffect::_renderer);
  ComponentRegistry::Register<ObjectMoveEffect>("Ostrelvane.ObjectMoveEffect")
      .Field("_randomMoveX", &ObjectMoveEffect::_randomMoveX)
      .Field("_moveXCurve", &ObjectMoveEffect::_moveXCurve)
      .Field("_distanceRandomMoveX", &ObjectMoveEffect::_distanceRandomMoveX)
      .Field("_randomMoveY", &ObjectMoveEffect::_randomMoveY)
      .Field("_moveYCurve", &ObjectMoveEffect::_moveYCurve)
      .Field("_distanceRandomMoveY", &ObjectMoveEffect::_distanceRandomMoveY)
      .Field("_offsetPos", &ObjectMoveEffect::_offsetPos)
      .Field("_targetObject", &ObjectMoveEffect::_targetObject)
      .Field("_duration", &ObjectMoveEffect::_duration);
  ComponentRegistry::Register<ObjectScaleEffect>("Ostrelvane.ObjectScaleEffect")
      .Field("_animationCurveX", &ObjectScaleEffect::_animationCurveX)
      .Field("_animationCurveY", &ObjectScaleEffect::_animationCurveY)
      .Field("_targetObject", &ObjectScaleEffect::_targetObject)
      .Field("_duration", &ObjectScaleEffect::_duration)
      .Field("_targetScale", &ObjectScaleEffect::_targetScale);
  ComponentRegistry::Register<FlyAwayObject>("Ostrelvane.FlyAwayObject")
      .Field("_heightCurve", &FlyAwayObject::_heightCurve)
      .Field("_distance", &FlyAwayObject::_distance)
      .Field("_height", &FlyAwayObject::_height);
  // The _fadeDelay bound here is the one FadeWhenFlying compares with the hop's elapse. It is
  // separate from the field with the same key on FadeSpriteEffect.
  ComponentRegistry::Register<ObstacleObject>("Ostrelvane.ObstacleObject")
      .Field("_layerMask", &ObstacleObject::_layerMask)
      .Field("_collider", &ObstacleObject::_collider)
      .Field("_spriteRenderer", &ObstacleObject::_spriteRenderer)
      .Field("_spriteAnimation", &ObstacleObject::_spriteAnimation)
      .Field("_flyAwayEffect", &ObstacleObject::_flyAwayEffect)
      .Field("_fadeEffect", &ObstacleObject::_fadeEffect)
      .Field("_fadeDelay", &ObstacleObject::_fadeDelay);
  // AnimationObject derives from PoolableObject and is registered through RegisterPoolable, whose
  // result takes the same Field and Custom calls. The current name, repeat timer and callback are
  // private run-time state and stay unbound.
  RegisterPoolable<AnimationObject>("Ostrelvane.AnimationObject")
      .Field("_animator", &AnimationObject::_animator)
      .Custom("_animationInfos", ReadAnimationInfos)
      .Field("_eventHandler", &AnimationObject::_eventHandler);
  ComponentRegistry::Register<AnimationEventDispatcher>("Ostrelvane.AnimationEventDispatcher")
      .Field("_initializeOnAwake", &AnimationEventDispatcher::_initializeOnAwake);
  ComponentRegistry::Register<FloatingText>("Ostrelvane.FloatingText")
      .Field("_movingContainer", &FloatingText::_movingContainer)
      .Field("_text", &FloatingText::_text)
      .Field("_moveEffect", &FloatingText::_moveEffect)
      .Field("_fadeEffect", &FloatingText::_fadeEffect);
  // This type goes through the poolable registration, while FloatingText just above uses the plain
  // one.
  RegisterPoolable<FloatingTextEffect>("Ostrelvane.FloatingTextEffect")
      .Field("_spriteRenderer", &FloatingTextEffect::_spriteRenderer)
      .Field("_moveEffect", &FloatingTextEffect::_moveEffect)
      .Field("_fadeEffect", &FloatingTextEffect::_fadeEffect);
  ComponentRegistry::Register<JumpPlatformer>("Ostrelvane.JumpPlatformer")
      .Field("_collider", &JumpPlatformer::_collider)
      .Field("_startPosition", &JumpPlatformer::_startPosition)
      .Field("_endPosition", &JumpPlatformer::_endPosition)
      .Field("_jumpDirection", &JumpPlatformer::_jumpDirection)
      .Field("_jumpHeight", &JumpPlatformer::_jumpHeight)
      .Field("_jumpRange", &JumpPlatformer::_jumpRange)
      .Field("_fallOff", &JumpPlatformer::_fallOff);
  ComponentRegistry::Register<SimpleSpriteAnimation>("Ostrelvane.SimpleSpriteAnimation")
      .Field("_spriteRenderer", &SimpleSpriteAnimation::_spriteRenderer)
      .Field("_sprites", &SimpleSpriteAnimation::_sprites)
      .Field("_frame", &SimpleSpriteAnimation::_frame)
      .Field("_playOnAwake", &SimpleSpriteAnimation::_playOnAwake)
      .Field("_loop", &SimpleSpriteAnimation::_loop)
      .Field("_initSprite", &SimpleSpriteAnimation::_initSprite);
  // Registered without the Ostrelvane prefix, as is the state machine below, so the names must be
  // written that way wherever they are looked up. The clips need the custom reader because the
  // data holds asset keys, not clip contents.
  ComponentRegistry::Register<SpriteAnimatorAdvanced>("SpriteAnimatorAdvanced")
      .Custom("_clips", ReadClips)
      .Field("_startClipName", &SpriteAnimatorAdvanced::_startClipName)
      .Field("_playOnStart", &SpriteAnimatorAdvanced::_playOnStart)
      .Field("_autoFlipX", &SpriteAnimatorAdvanced::_autoFlipX)
      .Field("_flipByVelocity", &SpriteAnimatorAdvanced::_flipByVelocity)
      .Field("_lookTarget", &SpriteAnimatorAdvanced::_lookTarget);
  ComponentRegistry::Register<SpriteAnimatorStateMachine>("SpriteAnimatorStateMachine")
      .Custom("_states", ReadStates);
}

}  // namespace Ostrelvane
