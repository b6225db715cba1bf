#pragma once

namespace Engine {
class GameObject;
}

namespace Render {

// Builds, in the active scene, a look at the renderer until real scenes exist: a main camera, a
// character, enemies of three grades, a pickup, a projectile, an icon, one line of text each in
// Korean, English, Japanese and Traditional Chinese, and a small UI panel drawn through the UI list
// each frame. Returns the root object; destroying it removes the scene.
Engine::GameObject* BuildDemoScene();

}  // namespace Render
