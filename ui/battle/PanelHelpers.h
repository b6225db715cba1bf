#pragma once
// Small steps the battle popups share on the parts their templates give them; a missing part is
// skipped.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "tables/SkillType.h"

namespace Ostrelvane::UI::PanelHelpers {

inline constexpr int32_t FIRST_ACTIVE_SKILL = 100;   // skill types from here up are actives
inline constexpr int32_t FIRST_PASSIVE_SKILL = 150;  // and from here up passives

[[nodiscard]] inline bool IsPassive(SkillType type) {
  return static_cast<int32_t>(type) >= FIRST_PASSIVE_SKILL;
}

inline void SetSprite(Engine::Ref<Gui::Image>& image, const std::string& name) {
  if (auto* i = image.Get()) i->SetSprite(Gui::Sprite::Named(name));
}

inline void SetShown(Engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

template <typename T>
[[nodiscard]] Engine::GameObject* ObjectOf(const Engine::Ref<T>& ref) {
  T* c = ref.Get();
  return c != nullptr ? &c->GetGameObject() : nullptr;
}

[[nodiscard]] inline Engine::GameObject* ObjectOf(const Engine::Ref<Engine::GameObject>& ref) {
  return ref.Get();
}

inline void SetScale(Engine::GameObject* go, Engine::Vector3 scale) {
  if (go != nullptr) go->GetTransform().SetLocalScale(scale);
}

}  // namespace Ostrelvane::UI::PanelHelpers
