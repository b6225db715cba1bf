#include "battle/flow/FloatingText.h"

#include "battle/flow/Effects.h"
#include "platform/engine/GameObject.h"
#include "platform/render/TextRenderer.h"

namespace Ostrelvane {

void FloatingText::ResetPosition() {
  if (Engine::GameObject* container = _movingContainer.Get())
    container->GetTransform().SetLocalPosition({0, 0, 0});
}

void FloatingText::SetText(const std::string& value) {
  GetGameObject().SetActive(true);
  if (Render::TextRenderer* text = _text.Get()) text->SetText(value);
  if (ObjectMoveEffect* move = _moveEffect.Get()) move->StartEffect();
  if (FadeEffect* fade = _fadeEffect.Get()) fade->StartEffect([this] { EndFloating(); });
}

void FloatingText::EndFloating() {
  GetGameObject().SetActive(false);
}

void FloatingTextEffect::OnActivate() {
  if (ObjectMoveEffect* move = _moveEffect.Get()) move->StartEffect();
  if (FadeSpriteEffect* fade = _fadeEffect.Get())
    fade->StartEffect([this] { GetGameObject().SetActive(false); });
}

}  // namespace Ostrelvane
