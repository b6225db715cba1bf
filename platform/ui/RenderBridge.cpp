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
  TextLayout::SetMeasure([](std::string_view text, float fontSize) {
    return Render::Renderer::Get().MeasureText(text, Px(fontSize)).x;
  });
}

}  // namespace Gui
