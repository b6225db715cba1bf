#pragma once

namespace Ostrelvane {

// The template types of the skills library: pools and pooled objects.
void RegisterSkillComponents();

}  // namespace Ostrelvane
