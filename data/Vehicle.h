#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Ostrelvane::Data {

// The vehicles a supply drop offers in battle, one per row of the VehicleInfo table.
class Vehicle {
 public:
  class VehicleInfo {
   public:
    int32_t idx = 0;  // a vehicle drop carries it as its value
    std::string name;
    std::string animName;  // the animation set the player switches to while riding
    std::string icon;      // the drop's sprite on the map
    float iconSize = 0;
    std::string destroyIcon;  // the wreck effect where the ride ends
    std::string sprite;       // the model the player switches to while riding
    Engine::Vector2 weaponPos{};
    float takeInMarkHeight = 0;  // height of the boarding marker above the drop
    int32_t shield = 0;
    float speedMultiply = 0;  // added to VEHICLE_MOVE_SPEED_UP on pickup: a plain factor
    float knockback = 0;      // added to VEHICLE_KNOCKBACK_UP on pickup
  };

  void Initialize();
  // The first vehicle with that id, or null.
  [[nodiscard]] const VehicleInfo* GetVehicle(int32_t idx) const noexcept;
  [[nodiscard]] const std::vector<VehicleInfo>& vehicleInfos() const noexcept { return _vehicleInfos; }

 private:
  std::vector<VehicleInfo> _vehicleInfos;
};

}  // namespace Ostrelvane::Data
