#pragma once

namespace Animation {

// Registers the asset loaders of controllers and clips (JSON under assets/animations/) and of
// sprite libraries (under assets/spritelibraries/), and the components with their template
// fields: "Animator" (controller: an asset key; updateMode 0 normal, 1 unscaled; speed) and
// "SpriteLibrary" (spriteLibraryAsset: an asset key). Call once at start-up; calling again is
// harmless.
void RegisterComponents();

}  // namespace Animation
