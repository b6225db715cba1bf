#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The physics layer names of the battle and layer-mask tests. Names resolve through
// Engine::LayerNames, which the app fills at start-up.
namespace Ostrelvane::Layers {

inline constexpr std::string_view PLAYER = "Player";
inline constexpr std::string_view ENEMIES = "Enemy";
inline constexpr std::string_view BOSS = "Boss";
inline constexpr std::string_view AIRENEMY = "AirEnemy";
inline constexpr std::string_view ENEMY_PROJECTILE = "EnemyProjectile";
inline constexpr std::string_view PLAYER_PROJECTILE = "PlayerProjectile";
inline constexpr std::string_view Wall = "Wall";
inline constexpr std::string_view MapWall = "MapWall";
inline constexpr std::string_view DESTRUCTIBLE_OBJECT = "DestructibleObject";
inline constexpr std::string_view ENEMY_EFFECT = "EnemyEffect";
inline constexpr std::string_view Fence = "Fence";

// Whether bit (layer mod 32) of the mask is set.
[[nodiscard]] constexpr bool LayerInLayerMask(int32_t layer, uint32_t mask) noexcept {
  return ((mask >> (static_cast<uint32_t>(layer) & 31u)) & 1u) != 0;
}

// A mask with the bit of every named layer; a name that is no layer sets no bit.
[[nodiscard]] uint32_t NamesToMask(std::span<const std::string> layerNames);
[[nodiscard]] uint32_t NamesToMask(std::initializer_list<std::string_view> layerNames);

}  // namespace Ostrelvane::Layers
