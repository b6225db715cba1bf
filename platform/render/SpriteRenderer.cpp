/*
 * Places a named sprite on screen and works out the world box it covers. Size() feeds both paths:
 * WorldBounds goes through MakeBox to a box that encloses the turned sprite, while Draw passes the
 * renderer an unturned pixel rectangle with the angle beside it.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteList.h"

namespace Render {

void SpriteRenderer::SetSprite(std::string_view name) {
  if (name == _sprite) return;  // a pooled sprite shown again with its picture: nothing changes
  _sprite.assign(name);
  const SpriteEntry* e = SpriteList::Get().Find(_sprite);
  // The size is copied when the name changes, so a list loaded later does not reach this sprite
  // until another name is set.
  _listedSize = e != nullptr ? e->size : Engine::Vector2{1, 1};
  ContentChanged();
}

Drawable::KeptBox SpriteRenderer::MakeBox(float rotationZ, Engine::Vector3 scale) const {
  Engine::Vector2 size = Size();
  float hw = std::fabs(size.x * scale.x) * 0.5f, hh = std::fabs(size.y * scale.y) * 0.5f;
  float rad = rotationZ * Engine::Mathf::DEG2RAD;
  float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  // Half extents of the upright box around the turned rectangle: a 4 x 2 sprite at 90 degrees has
  // halves 2 and 1 and gives (1, 2).
  return {{}, {hw * c + hh * s, hw * s + hh * c}};
}

Engine::Bounds SpriteRenderer::WorldBounds() const {
  const Engine::Transform& t = GetTransform();
  return BoundsAt(Shape::CENTRED, MakeBox(t.RotationZ(), t.LossyScale()), t.Position());
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
  const Engine::Transform& t = GetTransform();
  Engine::Vector2 screen = renderer.ScreenSize();
  float ppu = camera.PixelsPerUnit(screen);
  Engine::Vector3 scale = t.LossyScale();
  Engine::Vector2 size = Size();
  float w = std::fabs(size.x * scale.x) * ppu, h = std::fabs(size.y * scale.y) * ppu;
  Engine::Vector2 centre = camera.WorldToScreenPoint(t.Position(), screen);
  // World angles turn counter-clockwise with y up; the screen's y points down.
  const Engine::Rect rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  // The width and height above dropped the scale's sign, so a negative scale becomes a flip here;
  // together with a set flip the two cancel.
  const bool flipX = _flipX != (scale.x < 0), flipY = _flipY != (scale.y < 0);
  if (_additive)
    renderer.DrawSpriteAdditive(_sprite, rect, _color, -t.RotationZ(), flipX, flipY);
  else
    renderer.DrawSprite(_sprite, rect, _color, -t.RotationZ(), flipX, flipY);
}

}  // namespace Render
