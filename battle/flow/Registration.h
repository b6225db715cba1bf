#pragma once

namespace Ostrelvane {

// The template types of the battle flow library: effects, floating texts, jump platforms and
// sprite animation.
void RegisterFlowComponents();
// Props, the vehicle wreck and the small sprite and scene components; called by the one above.
void RegisterPropComponents();

}  // namespace Ostrelvane
