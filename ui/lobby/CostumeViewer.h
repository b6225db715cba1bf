#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "tables/ItemEnums.h"

namespace Ostrelvane {

// The player character drawn behind the equipment screen; only the weapon follows what is worn:
// a melee weapon in one holder, a ranged one in the other, each shown as a whole.
class CostumeViewer final : public Engine::Component {
 public:
  static constexpr const char* PATH_NAME = "CostumeViewer";

  // Weapons only: shows costumeName in the holder of weaponType and hides the other holder. A
  // name without a sprite in the list clears the holder's sprite but still shows it.
  void SetCostume(ItemType type, WeaponType weaponType, const std::string& costumeName);
  // Weapons only: hides both holders.
  void HideCostume(ItemType type);
  // The sprite of that name in the list, if any.
  [[nodiscard]] std::optional<std::string> GetWeapon(const std::string& weaponName) const;

  Engine::Ref<Render::SpriteRenderer> _meleeWeaponRenderer;
  Engine::Ref<Render::SpriteRenderer> _rangedWeaponRenderer;
  Engine::Ref<Engine::GameObject> _meleeWeapon;
  Engine::Ref<Engine::GameObject> _rangedWeapon;
  std::vector<std::string> _weaponSprties;
};

}  // namespace Ostrelvane
