#pragma once

namespace Ostrelvane::UI {

// Registers the screens' template types (and those of the libraries below them). Harmless when
// repeated.
void RegisterScreenComponents();

}  // namespace Ostrelvane::UI
