#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/CombatFaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Physics {
class Collider2D;
}
namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

class FadeSpriteEffect;
class FlickerController;
class FlyAwayObject;
class ShakeObject;
class SimpleSpriteAnimation;

// One effect a prop plays when it breaks (a template record).
struct DestroyEffect {
  std::string effectPathName;
  bool randomPosition = false;
  float effectSize = 1;
  int32_t effectCount = 1;
  float effectInterval = 0.1f;
  int32_t effectsound = 0;
};

// A breakable prop: counts hits against its durability, then drops its reward group, plays its
// destruction effects, fades and frees its ground.
class DestructibleObject : public Engine::Component, public ITargetObject, public IDestructibleObject {
 public:
  static constexpr Engine::Color INIT_COLOR{0, 0, 0, 1};

  void SetManager(IPoolManager* poolManager, ILevelItemManager* levelItemManager);
  void Spawn(ISpawner* spawner, ITargetManager* targetManager);
  void SetSprite(const std::string& sprite);
  void Hit(Engine::Vector2 direction) override;
  void Destroy() override;
  void ShowFlicker(float duration, float speed) override;
  void ShowEffect(const std::string& effectName, float effectSize, bool randomPosition,
                  Engine::Vector2 range);
  [[nodiscard]] Engine::Vector3 position() const;

  // ITargetObject
  [[nodiscard]] TargetType targetType() const override { return TargetType::DestructibleObject; }
  [[nodiscard]] bool isDestroy() const override { return _isDestroy; }
  [[nodiscard]] Engine::Vector3 transformPosition() const override { return position(); }
  // Its position is its collider's centre while it has one.
  [[nodiscard]] const Engine::Transform* PositionTransform() const override { return nullptr; }
  [[nodiscard]] Engine::Vector3 colliderPosition() const override;
  [[nodiscard]] Engine::Vector3 colliderRandomPosition() const override;
  [[nodiscard]] Engine::GameObject& targetObject() override { return GetGameObject(); }
  [[nodiscard]] IFloatingText* GetFloatingText() override { return nullptr; }
  [[nodiscard]] Engine::GameObject* GetHitEffect(const std::string& /*hitEffectName*/) override {
    return nullptr;
  }
  [[nodiscard]] bool IgnoreProjectileAttack() const override { return false; }

  [[nodiscard]] int32_t currentDurability() const noexcept { return _currentDurability; }

  // Template fields.
  Engine::Ref<FlickerController> _flicker;
  Engine::Ref<Render::SpriteRenderer> _renderer;
  Engine::Ref<ShakeObject> _shake;
  Engine::Ref<Physics::Collider2D> _collider;
  int32_t _durability = 1;
  int32_t _dropItemGroup = 2;
  std::vector<DestroyEffect> _destroyEffect;
  Engine::Vector2 _effectPosition;
  Engine::Vector2 _effectRange;
  Engine::Ref<SimpleSpriteAnimation> _spriteAnimation;
  Engine::Ref<FlyAwayObject> _flyAwayEffect;
  Engine::Ref<FadeSpriteEffect> _fadeEffect;
  bool _flyAwayAfterDestroy = false;
  bool _useNotFlip = false;
  bool _notDestroy = false;
  bool _notUpdatePath = false;
  int32_t _hitSoundIndex = 0;

 protected:
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  void Finish();
  // Runs to its end even after the prop is gone: it reads only its arguments (a member routine,
  // as clang 14 cannot emit a static coroutine with sanitizers on).
  Engine::Routine PlayDestroyEffect(IPoolManager* pools, DestroyEffect effect, Engine::Vector3 at,
                                    Engine::Vector2 range);

  bool _isDestroy = false;
  int32_t _currentDurability = 0;
  ISpawner* _spawner = nullptr;
  IPoolManager* _poolManager = nullptr;
  ITargetManager* _targetManager = nullptr;
  ILevelItemManager* _levelItemManager = nullptr;
};

// The wreck of the player's vehicle: eight small blasts, then a last one, then it goes.
class DestroyVehicle : public Engine::Component {
 public:
  static constexpr const char* EXPLOSION_EFFECT = "Explosion01";
  static constexpr const char* LAST_EXPLOSION_EFFECT = "Explosion03";

  void Set(const std::string& sprite, IPoolManager* poolManager);

  Engine::Ref<Render::SpriteRenderer> _spriteRenderer;

 protected:
  void OnDisable() override { StopCoroutine(_routine); }

 private:
  Engine::Routine Explode();

  IPoolManager* _poolManager = nullptr;
  Engine::RoutineHandle _routine;
};

}  // namespace Ostrelvane
