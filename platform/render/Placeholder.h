#pragma once
#include <cstdint>

struct SDL_Surface;

namespace Render {

struct SpriteEntry;
class Font;

// Paints the stand-in picture of a sprite that has no PNG, at w x h pixels (ARGB8888, straight
// alpha): its shape in its colour with a darker rim and a soft top light; frames as a grade-coloured
// border round a dark inside; characters with a facing mark pointing along +x; the label centred in
// a contrasting colour when the font is open. Null when the surface cannot be made. Caller frees.
[[nodiscard]] SDL_Surface* PaintPlaceholder(const SpriteEntry& entry, int32_t w, int32_t h, Font& font);

}  // namespace Render
