#pragma once

namespace Ostrelvane {

// The template types of the skills library: pools and pooled objects.
void RegisterSkillComponents();
// Projectiles, attack effects, weapons and the contact damage part they carry; called by the
// one above.
void RegisterWeaponComponents();

}  // namespace Ostrelvane
