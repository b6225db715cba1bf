#pragma once

namespace Ostrelvane::Tutorial {

// The overlay's components, for the "Tutorial" template.
void RegisterTutorialComponents();

}  // namespace Ostrelvane::Tutorial
