/*
 * Keeps a scene's objects in a list where each object stores its own position, so Disown needs no
 * search.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace Engine {

GameObject* Scene::FindRoot(std::string_view name) const {
  for (GameObject* g : _roots)
    if (g->Name() == name) return g;
  return nullptr;
}

void Scene::Own(std::unique_ptr<GameObject> object) {
  object->_scene = this;
  object->_ownedIndex = _owned.size();
  _owned.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Disown(GameObject& object) {
  size_t i = object._ownedIndex;
  std::unique_ptr<GameObject> out = std::move(_owned[i]);
  // The last object fills the gap: of four, removing index 1 moves index 3 there.
  if (i + 1 != _owned.size()) {
    _owned[i] = std::move(_owned.back());
    _owned[i]->_ownedIndex = i;
  }
  _owned.pop_back();
  out->_scene = nullptr;
  return out;
}

}  // namespace Engine
