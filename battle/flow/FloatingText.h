#pragma once
#include <string>

#include "battle/characters/BattleInterfaces.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Render {
class SpriteRenderer;
class TextRenderer;
}  // namespace Render

namespace Ostrelvane {

class FadeEffect;
class FadeSpriteEffect;
class ObjectMoveEffect;

// A damage number: shown by SetText, drifts, fades and switches its object off when the fade ends.
class FloatingText final : public Engine::Component, public IFloatingText {
 public:
  void ResetPosition();
  void SetText(const std::string& value) override;
  void EndFloating();
  Engine::GameObject& TextObject() override { return GetGameObject(); }
  void ResetOffset() override { ResetPosition(); }

  Engine::Ref<Engine::GameObject> _movingContainer;
  Engine::Ref<Render::TextRenderer> _text;
  Engine::Ref<ObjectMoveEffect> _moveEffect;
  Engine::Ref<FadeEffect> _fadeEffect;
};

// The pooled sprite variant: it drifts and fades out each time it is lent, instead of running
// the pooled lifetime.
class FloatingTextEffect final : public PoolableObject {
 public:
  Engine::Ref<Render::SpriteRenderer> _spriteRenderer;
  Engine::Ref<ObjectMoveEffect> _moveEffect;
  Engine::Ref<FadeSpriteEffect> _fadeEffect;

 protected:
  void OnActivate() override;
};

}  // namespace Ostrelvane
