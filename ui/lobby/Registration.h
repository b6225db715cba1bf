#pragma once

namespace Ostrelvane::UI {

// Registers the lobby's template types (and those of the libraries below it). Harmless when
// repeated.
void RegisterLobbyComponents();

}  // namespace Ostrelvane::UI
