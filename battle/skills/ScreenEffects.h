#pragma once
#include <cstdint>
#include <vector>

#include "battle/characters/BattleInterfaces.h"
#include "battle/skills/PoolableObject.h"
#include "platform/animation/Gradient.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Animation {
class Animator;
}
namespace Render {
class ParticleEmitter;
class SpriteRenderer;
}  // namespace Render

namespace Ostrelvane {

// The bomb's full-screen flash: whitens the view for a moment and fells what stands in 80 % of
// it (elites and bosses lose a tenth of their health unless the flash is forced).
class BombFlashEffect : public Engine::Component {
 public:
  static constexpr Engine::Color INIT_COLOR{1, 1, 1, 0};
  static constexpr Engine::Color FLASH_COLOR{1, 1, 1, 0.9f};

  void Initialize(ICameraManager* cameraManager) { _cameraManager = cameraManager; }
  void ShowEffect(bool force);

  uint32_t _targetLayer = 0;
  Engine::Ref<Render::SpriteRenderer> _renderer;

 private:
  Engine::Routine Flash();

  ICameraManager* _cameraManager = nullptr;
  Engine::RoutineHandle _routine;
};

// The dash's after-image: its sprite runs through a gradient over its lifetime.
class DashEffect : public PoolableObject {
 public:
  using PoolableObject::StartDeactivate;
  void StartDeactivate(float lifeTime, bool useScaleEffect, DeactivateCallback deactivateCallback) override;
  void SetSprite(const std::string& sprite);

  Animation::Gradient _colorGradient;

 private:
  Engine::Routine Colour();

  Engine::RoutineHandle _colour;
};

// A pooled animated effect that plays its "Effect" state where it is shown.
class Effect : public PoolableObject {
 public:
  static constexpr const char* EFFECT_ANIM = "Effect";

  void ShowEffect(Engine::Vector3 position);
  void ShowEffect(Engine::Vector3 position, float size);

  Engine::Ref<Animation::Animator> _animator;
  Engine::Vector3 _offset;
};

// Clears its particle systems whenever its object is disabled, so a pooled object starts clean.
class ParticleInitializer : public Engine::Component {
 public:
  std::vector<Engine::Ref<Render::ParticleEmitter>> _particleSystems;

 protected:
  void OnDisable() override;
};

}  // namespace Ostrelvane
