/*
 * Copies the vehicle table's rows into an owned list and finds a vehicle in it by id.
 */
#include "data/Vehicle.h"

#include "tables/VehicleInfo.h"

namespace Ostrelvane::Data {

void Vehicle::Initialize() {
  // Clearing first lets a second call reload without doubling entries; pointers handed out by
  // GetVehicle are invalid from here on.
  _vehicleInfos.clear();
  BGData::VehicleInfo::ForEachEntity([&](BGData::VehicleInfo& row) {
    _vehicleInfos.push_back({row.idx(), row.name(), row.anim_name(), row.icon(), row.icon_size(),
                             row.destroy_icon(), row.sprite(), row.weapon_pos(), row.in_mark_height(),
                             row.shield(), row.speed_multiply(), row.knockback()});
  });
}

const Vehicle::VehicleInfo* Vehicle::GetVehicle(int32_t idx) const noexcept {
  for (const VehicleInfo& info : _vehicleInfos) {
    if (info.idx == idx) return &info;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
