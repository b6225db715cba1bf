/*
 * Ties the field names of the world renderers' components to their setters. Each field gets a
 * small reader from Setter, which decodes the JSON value and passes it to the component's own
 * method, so a value from a template takes the same path as one set from code.
 */
#include "platform/render/Registration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace Render {

namespace {

// The value is decoded into a local first, so on a failed read the setter is not called and the
// component keeps what it had. Set is deduced from the member pointer, which lets it name a method
// inherited from a base of T, but an overloaded setter would need a cast to pick one.
template <typename T, typename V, typename Set>
auto Setter(Set set) {
  return [set](T& c, const nlohmann::json& j, Engine::FieldContext& ctx) {
    V v{};
    if (!Engine::FieldCodec<V>::Read(j, v, ctx)) return false;
    (c.*set)(std::move(v));
    return true;
  };
}

// Fields shared by the drawable types; T must offer both setters.
template <typename T>
void Sorting(Engine::ComponentRegistry::Builder<T>& b) {
  b.Custom("sortingLayer", Setter<T, std::string>(&T::SetSortingLayerName))
      .Custom("sortingOrder", Setter<T, int32_t>(&T::SetSortingOrder));
}

}  // namespace

void RegisterComponents() {
  using Engine::ComponentRegistry;
  // Held in a variable because Sorting takes the builder by non-const reference, which a temporary
  // cannot bind to.
  auto sprite = ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  sprite.Custom("sprite", Setter<SpriteRenderer, std::string>(&SpriteRenderer::SetSprite))
      .Custom("color", Setter<SpriteRenderer, Engine::Color>(&SpriteRenderer::SetColor))
      .Custom("flipX", Setter<SpriteRenderer, bool>(&SpriteRenderer::SetFlipX))
      .Custom("flipY", Setter<SpriteRenderer, bool>(&SpriteRenderer::SetFlipY))
      .Custom("size", Setter<SpriteRenderer, Engine::Vector2>(&SpriteRenderer::SetSize))
      .Custom("additive", Setter<SpriteRenderer, bool>(&SpriteRenderer::SetAdditive));
  Sorting(sprite);
  auto text = ComponentRegistry::Register<TextRenderer>("TextRenderer");
  text.Custom("text", Setter<TextRenderer, std::string>(&TextRenderer::SetText))
      .Custom("fontSize", Setter<TextRenderer, float>(&TextRenderer::SetFontSize))
      .Custom("color", Setter<TextRenderer, Engine::Color>(&TextRenderer::SetColor));
  Sorting(text);
  ComponentRegistry::Register<Camera>("Camera")
      .Custom("orthographicSize", Setter<Camera, float>(&Camera::SetOrthographicSize))
      .Custom("backgroundColor", Setter<Camera, Engine::Color>(&Camera::SetBackgroundColor));
  ComponentRegistry::Register<CameraRig>("CameraRig")
      .Custom("damping", Setter<CameraRig, float>(&CameraRig::SetDamping));
}

}  // namespace Render
