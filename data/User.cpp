/*
 * Stores a remaining recharge count in the ad or the gem field, picked by type.
 */
#include "data/User.h"

namespace Ostrelvane::Data {

void User::SetEnergeRechargeRemainCount(EnergyRechargeType type, int32_t count) noexcept {
  if (type == EnergyRechargeType::Ad) _adEnergeRechargeRemainCount = count;
  if (type == EnergyRechargeType::Gem) _gemEnergeRechargeRemainCount = count;
}

}  // namespace Ostrelvane::Data
