#include "ui/framework/Manager.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Templates.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/SafeArea.h"

namespace Ostrelvane::UI {
namespace {
Engine::Ref<Manager>& Recorded() {
  static Engine::Ref<Manager> instance;
  return instance;
}
}  // namespace

Engine::GameObject* Detail::InstantiateUI(const std::string& key, Engine::Transform* parent) {
  return Engine::Templates::Instantiate(key, parent);
}

bool Manager::Verify() {
  Manager* m = Recorded().Get();
  return m != nullptr && !m->IsDestroying();
}

Manager* Manager::Instance() {
  auto* runtime = Engine::Runtime::Current();
  if (runtime == nullptr || runtime->IsQuitting()) return nullptr;
  if (Verify()) return Recorded().Get();
  if (auto* found = runtime->FindObjectOfType<Manager>()) {
    Recorded() = found;
    return found;
  }
  Engine::GameObject::Create("Ostrelvane.UI.Manager")->AddComponent<Manager>();  // Awake records it
  return Recorded().Get();
}

void Manager::Awake() {
  if (Verify() && Recorded().Get() != this) {
    Engine::Destroy(&GetGameObject());
    return;
  }
  Recorded() = this;
}

void Manager::OnDestroy() {
  if (Recorded().Get() == this) Recorded() = nullptr;
}

void Manager::Initialize() {
  Engine::GameObject* root = Detail::InstantiateUI("Canvas");
  if (root == nullptr) return;
  std::vector<Gui::Canvas*> canvases;
  root->GetComponentsInChildren(canvases);
  for (Gui::Canvas* canvas : canvases) {
    int32_t key = canvas->SortingOrder();
    if (_canvases.count(key) != 0 && _canvases[key]) {
      Engine::Log::Error("UI", "two canvases share the key {}; the first is kept", key);
      continue;
    }
    Engine::GameObject* safe = Engine::GameObject::Create("SafeArea", &canvas->GetTransform());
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
