#pragma once

namespace Ostrelvane {

// The template types of the battle flow library: effects, floating texts, jump platforms and
// sprite animation.
void RegisterFlowComponents();

}  // namespace Ostrelvane
