#pragma once

namespace Ostrelvane::App {

// Registers the "Title" and "Loading" scenes and the title screen's components. Harmless when
// repeated.
void RegisterStartScenes();

}  // namespace Ostrelvane::App
