#pragma once
#include <string>
#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "ui/framework/Registration.h"

namespace Ostrelvane::UI {

// Registers the equipment, compose, evolution and inventory screens' template types and installs
// the text's inline item sprites ("<sprite=0>" to "<sprite=5>": the category icons; "gold",
// "dna"). Harmless when repeated.
void RegisterItemComponents();

// Registers a one-item popup type (an ItemInfoPopup) with the fields of UIPanel and of the shared
// item layout; the caller chains its own.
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
