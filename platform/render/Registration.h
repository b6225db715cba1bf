#pragma once

namespace Render {

// The template types of the world renderers: sprites and world texts.
void RegisterComponents();

}  // namespace Render
