#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: its name and its root objects in order. Owned by the runtime; the persistent
// scene holds the objects that survive scene changes.
class Scene {
 public:
  explicit Scene(std::string name, int32_t handle) : _name(std::move(name)), _handle(handle) {}
  Scene(const Scene&) = delete;  // objects point at their scene
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] int32_t Handle() const noexcept { return _handle; }
  [[nodiscard]] bool IsLoaded() const noexcept { return _loaded; }
  [[nodiscard]] const std::vector<GameObject*>& RootObjects() const noexcept { return _roots; }
  // The root object with that name, or null.
  [[nodiscard]] GameObject* FindRoot(std::string_view name) const;

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Transform;
  std::string _name;
  int32_t _handle;
  bool _loaded = true;
  void Own(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Disown(GameObject& object);

  std::vector<GameObject*> _roots;
  std::vector<std::unique_ptr<GameObject>> _owned;  // every object of the scene, any depth
};

}  // namespace Engine
