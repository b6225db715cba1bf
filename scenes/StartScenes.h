#pragma once

namespace Ostrelvane::App {

// Registers the "Title" and "Loading" scenes. Harmless when repeated.
void RegisterStartScenes();

}  // namespace Ostrelvane::App
