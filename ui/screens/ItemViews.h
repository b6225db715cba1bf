#pragma once
#include <string>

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

}  // namespace Ostrelvane::UI::ItemViews
