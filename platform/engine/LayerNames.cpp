/*
 * Keeps one table of layer names and searches it by index or by name. Each call fetches the table
 * anew through RuntimeService, so nothing here holds on to the names of a runtime that has ended.
 */
#include "platform/engine/LayerNames.h"

#include "platform/engine/RuntimeService.h"

namespace Engine {
namespace {
struct Names {
  std::array<std::string, LayerNames::COUNT> names = {"Default"};
  Names() = default;
  explicit Names(Runtime&) : Names(RuntimeService<Names>::Detached()) {}
};
}  // namespace

std::array<std::string, LayerNames::COUNT>& LayerNames::Names() {
  return RuntimeService<Engine::Names>::GetOrDetached().names;
}

void LayerNames::Set(int32_t layer, std::string name) {
  if (layer >= 0 && layer < COUNT) Names()[layer] = std::move(name);
}

int32_t LayerNames::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int32_t i = 0; i < COUNT; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& LayerNames::LayerToName(int32_t layer) {
  static const std::string empty;  // a constant
  return layer >= 0 && layer < COUNT ? Names()[layer] : empty;
}

void LayerNames::Clear() {
  Names().fill({});
  Names()[0] = "Default";
}

}  // namespace Engine
