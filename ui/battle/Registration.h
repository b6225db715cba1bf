#pragma once

namespace Ostrelvane::UI {

// Registers the battle panels' components (and the framework's). Harmless when repeated.
void RegisterBattleUIComponents();

}  // namespace Ostrelvane::UI
