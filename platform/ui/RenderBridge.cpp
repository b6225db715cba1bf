#include "platform/ui/RenderBridge.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/ui/TextLayout.h"

namespace Gui {
namespace {

int32_t Px(float size) {
  return std::max(1, static_cast<int32_t>(std::lround(size)));
}

Render::FillMethod Fill(const DrawCommand& c) {
  if (c.fill >= 1) return Render::FillMethod::None;
  switch (c.fillMethod) {
    case FillMethod::Horizontal:
      return Render::FillMethod::Horizontal;
    case FillMethod::Vertical:
      return Render::FillMethod::Vertical;
    case FillMethod::Radial360:
      return Render::FillMethod::Radial360;
  }
  return Render::FillMethod::None;
}

}  // namespace

void RenderBridge::Submit(const DrawList& list) {
  Render::UiDrawList& ui = Render::Renderer::Get().Ui();
  if (!ui.Accepting()) return;
  for (const DrawCommand& c : list.Commands()) {
    switch (c.kind) {
      case DrawCommand::Kind::Rect:
        ui.FillRect(c.rect, c.color);
        break;
      case DrawCommand::Kind::RoundedRect:
        ui.FillRoundedRect(c.rect, c.radius, c.color);
        break;
      case DrawCommand::Kind::Sprite:
        ui.Sprite(c.name, c.rect, c.color, Fill(c), c.fill, c.keepAspect);
        break;
      case DrawCommand::Kind::Text:
        // Runs are laid out by the UI; each sits on its own line box.
        ui.Text(c.name, c.rect, Px(c.fontSize), c.color, Render::TextAlign::MiddleLeft, false);
        break;
      case DrawCommand::Kind::PushClip:
        ui.PushClip(c.rect);
        break;
      case DrawCommand::Kind::PopClip:
        ui.PopClip();
        break;
    }
  }
}

void RenderBridge::UseRendererMeasure() {
  // The renderer measures a line without its trailing spaces, but a run that ends in spaces
  // before a colour or sprite tag is followed on the same line: they keep their advance.
  TextLayout::SetMeasure([](std::string_view text, float fontSize) {
    Render::Renderer& renderer = Render::Renderer::Get();
    const int32_t px = Px(fontSize);
    const size_t last = text.find_last_not_of(' ');
    const size_t spaces = last == std::string_view::npos ? text.size() : text.size() - last - 1;
    float width = renderer.MeasureText(text, px).x;
    if (spaces > 0) {
      const float space = renderer.MeasureText("x x", px).x - renderer.MeasureText("xx", px).x;
      width += static_cast<float>(spaces) * space;
    }
    return width;
  });
}

}  // namespace Gui
