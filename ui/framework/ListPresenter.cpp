/*
 * Keeps the number of child rows under a root equal to the length of a list, adding and removing
 * at the end so that the remaining rows keep their place.
 */
#include "ui/framework/ListPresenter.h"

#include <fmt/format.h>

#include "base/ResourceManager.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

Engine::Transform* ListPresenter::GetChildRoot() const {
  return _childRoot ? &_childRoot->GetTransform() : &GetTransform();
}

Engine::GameObject* ListPresenter::GetChild(int32_t index) const {
  Engine::Transform* t = GetChildRoot()->GetChild(index);
  return t != nullptr ? &t->GetGameObject() : nullptr;
}

int32_t ListPresenter::GetCount() const {
  return GetChildRoot()->ChildCount();
}

Engine::GameObject* ListPresenter::Add(const std::string& childTemplate) {
  Engine::GameObject* row = Detail::InstantiateUI(childTemplate, GetChildRoot());
  if (row == nullptr) return nullptr;
  // The new row is already a child here, so it counts itself: the first is 001, not 000.
  row->SetName(fmt::format("{0}{1:03d}", childTemplate, GetCount()));
  return row;
}

// Only a direct child of the root is removed; any other object, or null, matches nothing and is
// left alone.
void ListPresenter::Remove(Engine::GameObject* removeChild) {
  Engine::Transform* root = GetChildRoot();
  for (int32_t i = 0; i < root->ChildCount(); ++i) {
    if (&root->GetChild(i)->GetGameObject() != removeChild) continue;
    removeChild->GetTransform().SetParent(nullptr);
    Core::ResourceManager::Destroy(removeChild, 0);
    return;
  }
}

void ListPresenter::RemoveChild(Engine::GameObject* child) {
  Core::ResourceManager::Destroy(child, 0);
}

void ListPresenter::AdjustChildCount(int32_t newCount) {
  int32_t count = GetCount();
  // Going from 5 rows to 3 removes index 4, then 3. This relies on Remove detaching at once, so
  // that later counts and names see only the remaining rows.
  for (; count > newCount; --count) Remove(GetChild(count - 1));
  for (; count < newCount; ++count)
    if (Add(_childTemplate) == nullptr) break;  // a row that cannot be made is not retried now
}

}  // namespace Ostrelvane::UI
