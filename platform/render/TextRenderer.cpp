#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace Render {
namespace {

constexpr int32_t MEASURE_PX = 64;  // measured once at this size and scaled, so bounds need no camera

// Offset of the box's lower-left corner from the anchor point, in the box's units (y up).
Engine::Vector2 AnchorOffset(TextAlign a, Engine::Vector2 box) {
  auto i = static_cast<int32_t>(a);
  float fx = static_cast<float>(i % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const int row = i / 3;
  float fy = 1.0f - static_cast<float>(row) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
  return {-box.x * fx, -box.y * fy};
}

}  // namespace

void TextRenderer::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _measured = false;
  ContentChanged();
}

void TextRenderer::SetFontSize(float worldUnits) {
  _fontSize = worldUnits > 1e-4f ? worldUnits : 1e-4f;
  _measured = false;
  ContentChanged();
}

void TextRenderer::SetMaxWidth(float worldUnits) {
  _maxWidth = worldUnits > 0 ? worldUnits : 0;
  _measured = false;
  ContentChanged();
}

Engine::Vector2 TextRenderer::BoxSize() const {
  Renderer& renderer = Renderer::Get();
  if (!_measured || _fontGeneration != renderer.GetFont().Generation()) {
    float perPx = _fontSize / static_cast<float>(MEASURE_PX);
    _box = renderer.MeasureText(_text, MEASURE_PX, _maxWidth / perPx) * perPx;
    _fontGeneration = renderer.GetFont().Generation();
    _measured = true;
  }
  return _box;
}

Drawable::KeptBox TextRenderer::MakeBox(float /*rotationZ*/, Engine::Vector3 /*scale*/) const {
  Engine::Vector2 box = BoxSize();
  return {AnchorOffset(_alignment, box), box * 0.5f};
}

Engine::Bounds TextRenderer::WorldBounds() const {
  return BoundsAt(Shape::ANCHORED, MakeBox(0, {}), GetTransform().Position());
}

void TextRenderer::Draw(Renderer& renderer, const Camera& camera) {
  Engine::Vector2 screen = renderer.ScreenSize();
  float ppu = camera.PixelsPerUnit(screen);
  auto px = static_cast<int32_t>(std::lround(_fontSize * ppu));
  if (px < 2) return;  // too small to read
  // Wrapped text breaks at MaxWidth, so it is laid out in a box that wide.
  Engine::Vector2 box = BoxSize();
  Engine::Vector2 area{_maxWidth > 0 ? std::max(_maxWidth, box.x) : box.x, box.y};
  Engine::Vector2 lowerLeft = Engine::Vector2(GetTransform().Position()) + AnchorOffset(_alignment, area);
  Engine::Vector2 topLeft = camera.WorldToScreenPoint({lowerLeft.x, lowerLeft.y + area.y}, screen);
  Engine::Rect rect{topLeft.x, topLeft.y, area.x * ppu, area.y * ppu};
  renderer.DrawText(_text, rect, px, _color, _alignment, _maxWidth > 0);
}

}  // namespace Render
