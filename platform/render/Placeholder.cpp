#include "platform/render/Placeholder.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/SpriteList.h"

namespace Render {
namespace {

using Engine::Color;
using Engine::Vector2;

// Signed distance in pixels from p to the shape centred at the origin with half size (hx, hy);
// negative inside.
float RoundedBoxDistance(Vector2 p, float hx, float hy, float r) {
  // qx and qy measure past the inner box left when r is taken off each side; r = 0 gives a plain
  // rectangle. With hx = hy = 10 and r = 3, the point (10, 0) has qx = 3 and qy = -7, so the
  // result is 3 + 0 - 3 = 0, on the edge.
  float qx = std::fabs(p.x) - (hx - r), qy = std::fabs(p.y) - (hy - r);
  float outside =
      std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Exact for a circle. A stretched ellipse scales by its shorter half, so distances along the
// longer axis come out small: with halves 20 and 10, the point (22, 0) gives 1, not 2.
float EllipseDistance(Vector2 p, float hx, float hy) {
  float k = std::sqrt((p.x / hx) * (p.x / hx) + (p.y / hy) * (p.y / hy));
  return (k - 1.0f) * std::min(hx, hy);
}

// A convex polygon, corners counter-clockwise (y up): the largest distance past any edge. Exact
// inside and close enough outside for a one-pixel soft edge.
template <size_t N>
float PolygonDistance(Vector2 p, const std::array<Vector2, N>& pts) {
  float d = -1e9f;
  for (size_t i = 0; i < N; ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % N];
    Vector2 e = b - a;
    Vector2 n = Vector2{e.y, -e.x}.Normalized();  // outward for counter-clockwise corners
    d = std::max(d, Vector2::Dot(p - a, n));
  }
  return d;
}

float ShapeDistance(SpriteShape shape, Vector2 p, float hx, float hy) {
  switch (shape) {
    case SpriteShape::Rect:
      return RoundedBoxDistance(p, hx, hy, 0);
    case SpriteShape::Circle:
      return EllipseDistance(p, hx, hy);
    case SpriteShape::Diamond:
      return PolygonDistance<4>(p, {Vector2{hx, 0}, Vector2{0, hy}, Vector2{-hx, 0}, Vector2{0, -hy}});
    case SpriteShape::Triangle:
      return PolygonDistance<3>(p, {Vector2{hx, 0}, Vector2{-hx, hy}, Vector2{-hx, -hy}});
    case SpriteShape::Rounded:
    default:
      return RoundedBoxDistance(p, hx, hy, std::min(hx, hy) * 0.3f);
  }
}

Color Scale(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

float Luminance(Color c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Both colours have straight alpha, so the weighted sum is divided by the joint alpha; a wholly
// clear result returns early, as there is nothing to divide by.
Color Over(Color top, Color under) {
  float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return Color::Clear();
  auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// The clamp keeps each channel in its own byte: the top light can lift a full channel to 1.08,
// which would round to 275 and spill into the next one.
uint32_t Pack(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

// Opacity over a band one pixel wide: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void DrawLabel(SDL_Surface* dst, const SpriteEntry& e, Color fill, Font& font) {
  if (e.label.empty() || !font.IsOpen()) return;
  int32_t w = dst->w, h = dst->h;
  auto px = static_cast<int32_t>(static_cast<float>(std::min(w, h)) * 0.42f);
  if (px < 6) return;
  Engine::Vector2 size = font.Measure(e.label, px);
  float room = static_cast<float>(w) * 0.82f;
  // Shrinks in proportion to the measured width: on a 64 x 64 picture px is 26 and room 52.48, so
  // a label 80 wide drops to 17. The floor of 6 can leave a long label wider than room.
  if (size.x > room) px = std::max(6, static_cast<int32_t>(static_cast<float>(px) * room / size.x));
  SDL_Surface* text = font.RenderLine(e.label, px);
  if (text == nullptr) return;
  Color ink = Luminance(fill) > 0.55f ? Color{0.11f, 0.12f, 0.16f, 1} : Color::White();
  SDL_SetSurfaceColorMod(text, static_cast<Uint8>(ink.r * 255), static_cast<Uint8>(ink.g * 255),
                         static_cast<Uint8>(ink.b * 255));
  SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
  SDL_Rect at{(w - text->w) / 2, (h - text->h) / 2, text->w, text->h};
  SDL_BlitSurface(text, nullptr, dst, &at);
  SDL_FreeSurface(text);
}

}  // namespace

SDL_Surface* PaintPlaceholder(const SpriteEntry& e, int32_t w, int32_t h, Font& font) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  // Flat ground: no margin, rim or shading, so that tiles laid edge to edge read as one surface.
  const bool flat = e.category == SpriteCategory::Background && e.shape == SpriteShape::Rect;
  // A margin of 1 leaves the outermost pixels clear: at width 64 hx is 31 and the last pixel
  // centre lies at 31.5, so d is 0.5. With -1 hx is 33 and d is -1.5 there, full cover up to the
  // border.
  const float margin = flat ? -1.0f : 1.0f;
  const float hx = static_cast<float>(w) * 0.5f - margin, hy = static_cast<float>(h) * 0.5f - margin;
  const float minHalf = std::max(1.0f, std::min(hx, hy));
  const bool frame = e.category == SpriteCategory::Frame;
  const bool facing = e.category == SpriteCategory::Character;
  const float rim = frame ? std::max(2.0f, minHalf * 0.16f) : std::max(1.0f, minHalf * 0.08f);
  const Color fill = e.color;
  const Color rimColor = frame || flat ? fill : Scale(fill, 0.55f);
  const Color inside = frame ? Color{fill.r * 0.22f, fill.g * 0.22f, fill.b * 0.22f, 0.92f} : fill;
  const Color mark = Luminance(fill) > 0.6f ? Color{0.11f, 0.12f, 0.16f, 1} : Color::White();
  const std::array<Vector2, 3> arrow = {Vector2{hx * 0.9f, 0}, Vector2{hx * 0.4f, hy * 0.3f},
                                        Vector2{hx * 0.4f, -hy * 0.3f}};

  auto* pixels = static_cast<uint8_t*>(s->pixels);
  for (int32_t y = 0; y < h; ++y) {
    // The pitch counts bytes and may exceed w * 4, so rows are stepped on the byte pointer.
    auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * s->pitch);
    const float light =
        flat ? 1.0f : 1.08f - 0.18f * static_cast<float>(y) / static_cast<float>(std::max(1, h - 1));
    for (int32_t x = 0; x < w; ++x) {
      Vector2 p{static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f,
                static_cast<float>(h) * 0.5f - (static_cast<float>(y) + 0.5f)};
      float d = ShapeDistance(e.shape, p, hx, hy);
      if (d >= 0.5f) {
        row[x] = 0;
        continue;
      }
      // Inside colour, the rim blended over it at the edge band, then the shape's own soft edge.
      Color c = frame ? inside : Scale(inside, light);
      // The blend is 1 near the edge and falls to 0 within one pixel around depth rim: with a rim
      // of 2.48 it is full down to d = -1.98 and gone at -2.98.
      c = Color::Lerp(c, rimColor, Coverage(-(d + rim)));
      if (facing) {
        Color m = mark;
        m.a = Coverage(PolygonDistance<3>(p, arrow));
        c = Over(m, c);
      }
      c.a *= Coverage(d) * e.color.a;
      row[x] = Pack(c);
    }
  }
  // A frame's label sits on the dark inside, so its ink is chosen against that colour and not the
  // border's.
  DrawLabel(s, e, frame ? inside : fill, font);
  return s;
}

}  // namespace Render
