#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/characters/BattleInterfaces.h"
#include "battle/flow/Effects.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Runtime;
}

namespace Render {
class SpriteRenderer;
class TextRenderer;
}  // namespace Render

namespace Ostrelvane {

class FadeSpriteEffect;

// A damage number: shown by SetText, drifts, fades and switches its object off when the fade ends.
// Its move and fade are its template's effects, run by the world's damage numbers.
class FloatingText final : public Engine::Component, public IFloatingText {
 public:
  void ResetPosition();
  void SetText(const std::string& value) override;
  void EndFloating();
  Engine::GameObject& TextObject() override { return GetGameObject(); }
  void ResetOffset() override { ResetPosition(); }
  [[nodiscard]] uint32_t ShownCount() const noexcept override { return _shown; }

  Engine::Ref<Engine::GameObject> _movingContainer;
  Engine::Ref<Render::TextRenderer> _text;
  Engine::Ref<ObjectMoveEffect> _moveEffect;
  Engine::Ref<FadeEffect> _fadeEffect;

 private:
  uint32_t _shown = 0;
};

// Every damage number on screen, stepped in one pass each frame in the late-update phase with the
// world's effects: at a battle's peak thousands show at once, and a component step of their own
// for each drift and each fade cost more than the rest of the hit. A shown number takes its first
// drift step at once and its fade's from the next frame, as the effects do. One per runtime (a
// Runtime service).
class DamageNumbers {
 public:
  explicit DamageNumbers(Engine::Runtime& runtime);
  ~DamageNumbers();
  DamageNumbers(const DamageNumbers&) = delete;
  DamageNumbers& operator=(const DamageNumbers&) = delete;

  void Show(FloatingText& text, uint32_t shown);
  [[nodiscard]] size_t count() const noexcept { return _numbers.size(); }

 private:
  struct Number {
    Engine::Ref<FloatingText> text;
    uint32_t shown;  // the text's showing this entry runs: a text lent again ends the old one
    bool moving, fading;
    int64_t startFrame;
    MoveRun move;
    FadeRun<Render::TextRenderer> fade;
  };
  void Step();

  Engine::Runtime& _runtime;
  std::vector<Number> _numbers;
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
