/*
 * Both overloads fold their names into a 32-bit mask through one template.
 */
#include "base/Layers.h"

#include "platform/engine/LayerNames.h"

namespace Ostrelvane::Layers {
namespace {

template <typename Names>
uint32_t MaskOf(const Names& names) {
  uint32_t mask = 0;
  for (const auto& name : names) {
    const int32_t layer = Engine::LayerNames::NameToLayer(name);
    // An unknown name gives a negative index, by which a shift would be undefined; layers 3 and 5
    // give 0x28.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace

uint32_t NamesToMask(std::span<const std::string> layerNames) {
  return MaskOf(layerNames);
}

uint32_t NamesToMask(std::initializer_list<std::string_view> layerNames) {
  return MaskOf(layerNames);
}

}  // namespace Ostrelvane::Layers
