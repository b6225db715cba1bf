#include "platform/ui/RawImage.h"

#include <utility>

#include "platform/render/Pictures.h"

namespace Gui {

RawImage::~RawImage() {
  if (!_picture.empty()) Render::Pictures::Remove(_picture);
}

void RawImage::SetTexture(std::string bytes) {
  if (!_picture.empty()) Render::Pictures::Remove(_picture);
  _picture.clear();
  if (!bytes.empty()) _picture = Render::Pictures::Add(std::make_shared<const std::string>(std::move(bytes)));
}

void RawImage::Populate(DrawList& list, const Engine::Rect& rect, float alpha, float /*scale*/) {
  if (_picture.empty()) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  c.rect = rect;
  c.color = Final(alpha);
  if (c.color.a <= 0) return;
  c.name = _picture;
  list.Add(c);
}

}  // namespace Gui
