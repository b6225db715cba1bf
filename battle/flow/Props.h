#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/ResourceManager.h"
#include "battle/characters/CharacterStates.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Animation {
class Animator;
}
namespace Physics {
class Collider2D;
}
namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

class AnimationEventHandler;
class FadeSpriteEffect;
class FlyAwayObject;
class SimpleSpriteAnimation;

// An obstacle that bursts when something of its layers runs into it: it breaks, hops away from
// the one that hit it and fades out, then switches itself off.
class ObstacleObject final : public Engine::Component {
 public:
  uint32_t _layerMask = 0;
  Engine::Ref<Physics::Collider2D> _collider;
  Engine::Ref<Render::SpriteRenderer> _spriteRenderer;
  Engine::Ref<SimpleSpriteAnimation> _spriteAnimation;
  Engine::Ref<FlyAwayObject> _flyAwayEffect;
  Engine::Ref<FadeSpriteEffect> _fadeEffect;
  float _fadeDelay = 0;

 protected:
  void OnTriggerEnter2D(Physics::Collider2D& other) override;

 private:
  Engine::Routine FadeWhenFlying();
};

// A pooled effect with its own animator: it shows its template's default animation each time it
// is lent and vanishes by its pooled lifetime; a play only records the name and the callback.
class AnimationObject final : public PoolableObject {
 public:
  struct AnimationInfo {
    std::string parameterName;
    int32_t parameter = 0;
    int32_t parameterType = 0;
    bool repeat = false;
    float repeatTime = 0;
  };
  using Callback = std::function<void(AnimationEventType)>;

  void Play(const std::string& animationName, Callback callback);
  void Play(Callback callback);
  [[nodiscard]] const AnimationInfo* GetAnimationInfo(const std::string& name) const;
  void Stop() { _repeatTimer.Stop(); }
  void OnEvent(AnimationEventType type) {
    if (_callback) _callback(type);
  }
  [[nodiscard]] const std::string& currentAnimationName() const noexcept { return _currentAnimationName; }

  Engine::Ref<Animation::Animator> _animator;
  std::vector<AnimationInfo> _animationInfos;
  Engine::Ref<AnimationEventHandler> _eventHandler;

 private:
  std::string _currentAnimationName;
  Core::Timer _repeatTimer;
  Callback _callback;
};

}  // namespace Ostrelvane
