#include "platform/engine/LayerNames.h"

namespace Engine {

std::array<std::string, LayerNames::COUNT>& LayerNames::Names() {
  static std::array<std::string, COUNT> names = {"Default"};
  return names;
}

void LayerNames::Set(int32_t layer, std::string name) {
  if (layer >= 0 && layer < COUNT) Names()[layer] = std::move(name);
}

int32_t LayerNames::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  auto& names = Names();
  for (int32_t i = 0; i < COUNT; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& LayerNames::LayerToName(int32_t layer) {
  static const std::string empty;
  return layer >= 0 && layer < COUNT ? Names()[layer] : empty;
}

void LayerNames::Clear() {
  Names().fill({});
  Names()[0] = "Default";
}

}  // namespace Engine
