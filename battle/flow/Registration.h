#pragma once

namespace Ostrelvane {

// The template types of the battle flow library: effects, floating texts, jump platforms and
// sprite animation.
void RegisterFlowComponents();
// Props, the vehicle wreck and the small sprite and scene components; called by the one above.
void RegisterPropComponents();
// The level, its tiles, the battle camera, the fence and the drops; called by the first one.
void RegisterLevelComponents();

}  // namespace Ostrelvane
