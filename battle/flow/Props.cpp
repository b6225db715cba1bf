/*
 * Implements the obstacle that breaks on contact and the pooled animation object. A matching
 * contact switches off the obstacle's collider, starts its break animation and hop, and then
 * leaves the ending to the FadeWhenFlying coroutine. AnimationObject stores the requested name and
 * callback, and its OnEvent later passes events to that callback.
 */
#include "battle/flow/Props.h"

#include "base/Layers.h"
#include "battle/flow/Effects.h"
#include "battle/flow/SpriteAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

void ObstacleObject::OnTriggerEnter2D(Physics::Collider2D& other) {
  if (!Layers::LayerInLayerMask(other.GetGameObject().Layer(), _layerMask)) return;
  // Switched off first, so that further contacts do not start the sequence again.
  if (Physics::Collider2D* c = _collider.Get()) c->SetEnabled(false);
  if (SimpleSpriteAnimation* anim = _spriteAnimation.Get()) anim->Play();
  // Points from the hitter to the obstacle. With the obstacle at x = 5 and the hitter at x = 3,
  // away.x is positive, so the sprite is flipped.
  const Engine::Vector2 away =
      Engine::Vector2(GetTransform().Position() - other.GetGameObject().GetTransform().Position())
          .Normalized();
  if (Render::SpriteRenderer* sprite = _spriteRenderer.Get(); sprite != nullptr && away.x > 0)
    sprite->SetFlipX(true);
  if (FlyAwayObject* fly = _flyAwayEffect.Get()) fly->StartFlyAway(away);
  StartCoroutine(FadeWhenFlying());
}

Engine::Routine ObstacleObject::FadeWhenFlying() {
  // Waits while the hop is further on than the delay: just started, it is not, so the fade
  // begins on the next frame.
  auto flying = Engine::Wait::While([this] {
    FlyAwayObject* fly = _flyAwayEffect.Get();
    return fly != nullptr && fly->elapse() > _fadeDelay;
  });
  co_await flying;
  // Without a fade effect the object stays active, because only the fade's completion callback
  // deactivates it.
  if (FadeSpriteEffect* fade = _fadeEffect.Get())
    fade->StartEffect([this] { GetGameObject().SetActive(false); });
}

void AnimationObject::Play(const std::string& animationName, Callback callback) {
  _currentAnimationName = animationName;
  _callback = std::move(callback);
}

void AnimationObject::Play(Callback callback) {
  // An empty list gives an empty name; otherwise the first entry is the default.
  Play(_animationInfos.empty() ? std::string() : _animationInfos.front().parameterName, std::move(callback));
}

// The first match wins when names repeat. The pointer refers into _animationInfos, so it must not
// be kept across a change to that list.
const AnimationObject::AnimationInfo* AnimationObject::GetAnimationInfo(const std::string& name) const {
  for (const AnimationInfo& info : _animationInfos)
    if (info.parameterName == name) return &info;
  return nullptr;
}

}  // namespace Ostrelvane
