#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/SceneManager.h"

namespace Ostrelvane::Core {

namespace Detail {
// "Ostrelvane.UI.Manager" for Ostrelvane::UI::Manager: the name a made instance's object bears.
std::string FullTypeName(const std::type_info& type);
}  // namespace Detail

// A service component reached through Instance(): the recorded one, else the first active one in
// the loaded scenes, else a new object named after the type's full name. A later duplicate
// destroys its own object when it is created. After the quit notice Instance() is null. The record
// is the current runtime's: each world has its own instance.
template <typename T>
class Singleton : public Engine::Component {
 public:
  static T* Instance() {
    if (ApplicationQuitting()) return nullptr;
    if (T* live = Recorded().Get(); live != nullptr && !live->IsDestroying()) return live;
    auto* runtime = Engine::Runtime::Current();
    if (T* found = runtime->FindObjectOfType<T>()) {
      Recorded() = found;
      return found;
    }
    auto* go = Engine::GameObject::Create(Detail::FullTypeName(typeid(T)));
    go->AddComponent<T>();  // its creation hook records it
    return Recorded().Get();
  }

  // True when an instance is recorded and alive; never makes one.
  [[nodiscard]] static bool Verify() {
    T* live = Recorded().Get();
    return live != nullptr && !live->IsDestroying();
  }

  // The quit notice of the running world (the world that quits clears every record).
  [[nodiscard]] static bool ApplicationQuitting() {
    auto* runtime = Engine::Runtime::Current();
    return runtime == nullptr || runtime->IsQuitting();
  }

 protected:
  // Creation hook: a second instance removes its own object.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (Verify() && Recorded().Get() != self) {
      Engine::Destroy(&GetGameObject());
      _duplicate = true;
      return;
    }
    Recorded() = self;
  }

  // Destruction hook.
  void OnDestroy() override {
    if (Recorded().Get() == static_cast<T*>(this)) Recorded() = nullptr;
  }

  [[nodiscard]] bool IsDuplicate() const noexcept { return _duplicate; }

 private:
  struct Record {
    Engine::Ref<T> instance;
  };
  static Engine::Ref<T>& Recorded() { return Engine::RuntimeService<Record>::GetOrDetached().instance; }
  bool _duplicate = false;
};

// A singleton whose object survives scene loads.
template <typename T>
class PersistentSingleton : public Singleton<T> {
 protected:
  void Awake() override {
    Singleton<T>::Awake();
    if (!this->IsDuplicate() && Singleton<T>::Verify())
      Engine::SceneManager::DontDestroyOnLoad(this->GetGameObject());
  }
};

}  // namespace Ostrelvane::Core
