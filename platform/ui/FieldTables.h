#pragma once
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Gui {

// A member of a base class as a member of T (the registry deduces the class from the pointer).
template <typename T, typename B, typename U>
U T::*As(U B::*member) {
  return member;
}

// The field table of Image for a type derived from it (the game's atlas image).
template <typename T>
Engine::ComponentRegistry::Builder<T>& ImageFields(Engine::ComponentRegistry::Builder<T>& b) {
  b.Field("color", As<T>(&T::_color))
      .Field("raycastTarget", As<T>(&T::_raycastTarget))
      .Custom("sprite",
              [](T& image, const nlohmann::json& j, Engine::FieldContext&) {
                if (j.is_null()) {
                  image._sprite = nullptr;
                  return true;
                }
                if (!j.is_string()) return false;
                std::string name = j.get<std::string>();
                image._sprite = name.empty() ? nullptr : Sprite::Named(name);
                return true;
              })
      .Field("filled", As<T>(&T::_filled))
      .Field("fillMethod", As<T>(&T::_fillMethod))
      .Field("fillAmount", As<T>(&T::_fillAmount))
      .Field("cornerRadius", As<T>(&T::_cornerRadius));
  return b;
}

// The field table of Selectable for a widget type.
template <typename T>
Engine::ComponentRegistry::Builder<T>& SelectableFields(Engine::ComponentRegistry::Builder<T>& b) {
  b.Field("interactable", As<T>(&T::_interactable))
      .Field("targetGraphic", As<T>(&T::_targetGraphic))
      .Field("normalColor", As<T>(&T::_normalColor))
      .Field("pressedColor", As<T>(&T::_pressedColor))
      .Field("disabledColor", As<T>(&T::_disabledColor));
  return b;
}

}  // namespace Gui
