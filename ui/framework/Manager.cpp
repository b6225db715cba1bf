/*
 * Builds a scene's layer canvases from one template and hangs loaded UI on them. Initialize fills
 * the map from sorting order to canvas, GetCanvas reads it, and AttachCanvas puts objects under
 * the layer's first child, the place Initialize gave to "SafeArea". Until Initialize has run the
 * map is empty, so AttachCanvas leaves objects where they are.
 */
#include "ui/framework/Manager.h"

#include <vector>

#include "base/ResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/SafeArea.h"

namespace Ostrelvane::UI {

Engine::GameObject* Detail::InstantiateUI(const std::string& key, Engine::Transform* parent) {
  return Core::ResourceManager::Instantiate(key, parent);
}

void Manager::Initialize() {
  Engine::GameObject* root = Detail::InstantiateUI("Canvas");
  if (root == nullptr) return;
  std::vector<Gui::Canvas*> canvases;
  root->GetComponentsInChildren(canvases);
  for (Gui::Canvas* canvas : canvases) {
    int32_t key = canvas->SortingOrder();
    // A key counts as taken only while its Ref still reads non-null, so an entry whose canvas is
    // gone is overwritten without an error.
    if (_canvases.count(key) != 0 && _canvases[key]) {
      Engine::Log::Error("UI", "two canvases share the key {}; the first is kept", key);
      continue;
    }
    Engine::GameObject* safe = Engine::GameObject::Create("SafeArea", &canvas->GetTransform());
    // AttachCanvas finds this object as child 0, so it has to stand before the children the
    // template brings along.
    safe->GetTransform().SetAsFirstSibling();
    safe->AddComponent<Gui::RectTransform>();
    safe->AddComponent<SafeArea>();
    _canvases[key] = canvas;
  }
}

Gui::Canvas* Manager::GetCanvas(int32_t index) const {
  auto it = _canvases.find(index);
  return it != _canvases.end() ? it->second.Get() : nullptr;
}

void Manager::AttachCanvas(Engine::GameObject* ui, int32_t siblingIndex) {
  Gui::Canvas* canvas = GetCanvas(siblingIndex);
  if (ui == nullptr || canvas == nullptr || canvas->GetTransform().ChildCount() == 0) return;
  Engine::Transform* safe = canvas->GetTransform().GetChild(0);
  ui->GetTransform().SetParent(safe, false);
  ui->GetTransform().SetAsLastSibling();
}

}  // namespace Ostrelvane::UI
