#pragma once
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/Manager.h"

// Small drawing steps the item screens share.
namespace Ostrelvane::UI::ItemViews {

// Through the UI root's sprite cache; an empty name clears the image.
inline void SetSprite(const Engine::Ref<AtlasImage>& image, const std::string& name) {
  if (auto* manager = Manager::Instance(); manager != nullptr && image)
    manager->sprites().SetSprite(image.Get(), name);
}

template <typename T>
void SetActive(const Engine::Ref<T>& c, bool show) {
  if (auto* p = c.Get()) {
    if constexpr (std::is_same_v<T, Engine::GameObject>)
      p->SetActive(show);
    else
      p->GetGameObject().SetActive(show);
  }
}

// The shared text tooltip over the image, with a title id and a description id.
void ShowTooltipAt(const Engine::Ref<AtlasImage>& at, const std::string& name, const std::string& desc);

template <typename T>
void SetText(const Engine::Ref<T>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

// The rows' stable sorted order as positions: sorting these moves no row.
template <typename T, typename Less>
[[nodiscard]] std::vector<int32_t> StableOrder(const std::vector<T>& rows, Less less) {
  std::vector<int32_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return less(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(b)]);
  });
  return order;
}

// Sorts rows that are costly to move, each moved once.
template <typename T, typename Less>
void StableSortRows(std::vector<T>& rows, Less less) {
  const std::vector<int32_t> order = StableOrder(rows, less);
  std::vector<T> sorted;
  sorted.reserve(rows.size());
  for (int32_t i : order) sorted.push_back(std::move(rows[static_cast<size_t>(i)]));
  rows = std::move(sorted);
}

}  // namespace Ostrelvane::UI::ItemViews
