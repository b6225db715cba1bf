#pragma once
#include <string>
#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/Registration.h"

namespace Ostrelvane::UI {

// Registers the screens' template types (and those of the libraries below them). Harmless when
// repeated.
void RegisterScreenComponents();

// Registers a one-item popup type with the fields of UIPanel and ItemInfoPopup; the caller chains
// its own.
template <typename T>
Engine::ComponentRegistry::Builder<T> RegisterInfoPopup(std::string name) {
  auto b = RegisterPanel<T>(std::move(name));
  b.Field("_item", &T::_item)
      .Field("_title", &T::_title)
      .Field("_level", &T::_level)
      .Field("_grade", &T::_grade)
      .Field("_statText", &T::_statText)
      .Field("_desc", &T::_desc)
      .Field("_statIcon", &T::_statIcon)
      .Field("_options", &T::_options);
  return b;
}

}  // namespace Ostrelvane::UI
