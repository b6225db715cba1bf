#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Render {
class LineRenderer;
class SpriteRenderer;
}  // namespace Render

namespace Ostrelvane {

// A uniformly chosen sprite of the list; nothing for an empty list.
void ShowRandomSprite(Render::SpriteRenderer* renderer, const std::vector<std::string>& sprites);

struct ChangeItem {
  Engine::Ref<Render::SpriteRenderer> spriteRenderer;
  std::vector<std::string> sprites;
};

// Shows the sprite of one index on every item that has it.
class SpriteChanger : public Engine::Component {
 public:
  void Change(int32_t index);
  std::vector<ChangeItem> _items;
};

// A uniformly chosen sprite each time it becomes active.
class RandomSprite : public Engine::Component {
 public:
  Engine::Ref<Render::SpriteRenderer> _renderer;
  std::vector<std::string> _sprites;

 protected:
  void OnEnable() override;
  // Whether this activation picks a sprite.
  [[nodiscard]] virtual bool PicksNow() const { return true; }
};

// Steps through its sprites as a value grows toward its maximum.
class SpriteStateController : public Engine::Component {
 public:
  void Initialize(float maxValue) { _maxValue = maxValue; }
  void UpdateState(float value);

  Engine::Ref<Render::SpriteRenderer> _renderer;
  std::vector<std::string> _sprite;
  float _maxValue = 0;
};

// The child renderer takes the parent renderer's sprite when created.
class SyncRendererSprite : public Engine::Component {
 public:
  Engine::Ref<Render::SpriteRenderer> _parentRenderer;
  Engine::Ref<Render::SpriteRenderer> _childRenderer;
  bool _reverse = false;

 protected:
  void Start() override;
};

// Places its objects on a circle around a centre and turns them around it.
class CircularOrbitGroup : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> _orbitingObjects;
  Engine::Ref<Engine::GameObject> _center;
  float _radius = 3;
  float _speed = 1;  // radians per second
  [[nodiscard]] const std::vector<float>& angles() const noexcept { return _angles; }

 protected:
  void Start() override;

 private:
  void Place();
  Engine::Routine Orbit();

  std::vector<float> _angles;
};

}  // namespace Ostrelvane

// RandomSprite behind a flag.
class SpriteRandomChanger : public Ostrelvane::RandomSprite {
 public:
  bool _onAwake = false;

 protected:
  [[nodiscard]] bool PicksNow() const override { return _onAwake; }
};

// A drop shadow that copies its target's sprite.
class ObjectShadow : public Engine::Component {
 public:
  static constexpr Engine::Color SHADOW_COLOR{0, 0, 0, 0.3f};
  void ShowShadow(bool show) { GetGameObject().SetActive(show); }

  Engine::Ref<Render::SpriteRenderer> _targetSprite;
  Engine::Ref<Render::SpriteRenderer> _shadowRenderer;

 protected:
  void Start() override;
  void LateUpdate() override;
};

// The darkness of night maps with a sight circle that follows the player.
class NightSightEffect : public Engine::Component {
 public:
  void SetEffect(Render::SpriteRenderer* background, Engine::Transform* player);
  void SetSightRange(float range);
  void ShowEffect(bool show) { GetGameObject().SetActive(show); }

  Engine::Ref<Render::SpriteRenderer> _background;
  Engine::Ref<Engine::GameObject> _sight;

 protected:
  void FixedUpdate() override;

 private:
  Engine::Ref<Engine::GameObject> _player;
};

// A sine line between two x values.
class DrawLineRenderer : public Engine::Component {
 public:
  Engine::Vector2 _startPos;
  Engine::Vector2 _endPos;
  int32_t _curvePoints = 0;
  float _curveRadius = 0;
  Engine::Ref<Render::LineRenderer> _lineRenderer;

 protected:
  void Update() override;
};

// Switched by authored animation events.
class AnimationEventObjectToggler : public Engine::Component {
 public:
  void EnableObject();
  void DisableObject();

  Engine::Ref<Engine::GameObject> _target;
};
