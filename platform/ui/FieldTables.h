/*
 * Adds the fields of a shared base to the registration of a derived component type, binding each
 * name to a member reached through T. Both helpers return the builder they were given, so the
 * caller can chain the type's own fields onto it. T must make all the named members accessible, or
 * the instantiation does not compile.
 */
#pragma once
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Gui {

// The field table of Image for a type derived from it (the game's atlas image).
template <typename T>
Engine::ComponentRegistry::Builder<T>& ImageFields(Engine::ComponentRegistry::Builder<T>& b) {
  b.Field("color", &T::_color)
      .Field("raycastTarget", &T::_raycastTarget)
      .Custom("sprite",
              [](T& image, const nlohmann::json& j, Engine::FieldContext&) {
                if (j.is_null()) {
                  image._sprite = nullptr;
                  return true;
                }
                // Any other kind of value is refused and leaves the current sprite as it was.
                if (!j.is_string()) return false;
                std::string name = j.get<std::string>();
                // An empty name clears the sprite just as null does, without a lookup.
                image._sprite = name.empty() ? nullptr : Sprite::Named(name);
                return true;
              })
      .Field("filled", &T::_filled)
      .Field("fillMethod", &T::_fillMethod)
      .Field("fillAmount", &T::_fillAmount)
      .Field("cornerRadius", &T::_cornerRadius)
      .Field("preserveAspect", &T::_preserveAspect);
  return b;
}

// The field table of Selectable for a widget type.
template <typename T>
Engine::ComponentRegistry::Builder<T>& SelectableFields(Engine::ComponentRegistry::Builder<T>& b) {
  b.Field("interactable", &T::_interactable)
      .Field("targetGraphic", &T::_targetGraphic)
      .Field("normalColor", &T::_normalColor)
      .Field("pressedColor", &T::_pressedColor)
      .Field("disabledColor", &T::_disabledColor);
  return b;
}

}  // namespace Gui
