#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/Singleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"
#include "ui/framework/Sprites.h"

namespace Ostrelvane::UI {

namespace Detail {
// The one place UI templates are instantiated (by key, without a parent); null when missing.
Engine::GameObject* InstantiateUI(const std::string& key, Engine::Transform* parent = nullptr);
}  // namespace Detail

// The UI root of a scene: the eight layer canvases of the "Canvas" template by key (their sorting
// order), each with a "SafeArea" child that holds everything loaded onto it, and the scene's
// sprite cache. A scene-bound singleton (Instance() makes "Ostrelvane.UI.Manager" on first use),
// destroyed with its scene. Main thread only.
class Manager : public Core::Singleton<Manager> {
 public:
  // Builds the layers from the template "Canvas"; once per scene, before any load.
  void Initialize();
  // The canvas registered under the key, or null.
  [[nodiscard]] Gui::Canvas* GetCanvas(int32_t index) const;
  // Makes ui the last child of that layer's "SafeArea" (local placement kept); a key without a
  // canvas leaves it where it is.
  void AttachCanvas(Engine::GameObject* ui, int32_t siblingIndex);
  // Instantiates the template, attaches it on the key and returns its T; null when the template
  // cannot be made or has no T (the object then stays on its layer).
  template <typename T>
  T* LoadUI(const std::string& path, int32_t siblingIndex) {
    Engine::GameObject* go = Detail::InstantiateUI(path);
    if (go == nullptr) return nullptr;
    AttachCanvas(go, siblingIndex);
    return go->GetComponent<T>();
  }
  [[nodiscard]] Sprites& sprites() noexcept { return *_sprites; }

 private:
  std::map<int32_t, Engine::Ref<Gui::Canvas>> _canvases;
  std::unique_ptr<Sprites> _sprites = std::make_unique<Sprites>();
};

}  // namespace Ostrelvane::UI
