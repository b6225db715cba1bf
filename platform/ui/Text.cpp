/*
 * Lays out a label's text and emits one draw command per visible run. The layout is kept between
 * draws in canvas units and rebuilt when Populate finds that a compared input has changed, so
 * setters only store values. Measuring uses a separate layout and leaves the drawn one alone.
 */
#include "platform/ui/Text.h"

namespace Gui {

void Text::SetText(std::string text) {
  _text = std::move(text);
}

void Text::Rebuild(float width, float height, bool wrap) {
  // The built sizes start at -1, which no ordinary rectangle matches, so the first draw builds the
  // layout.
  if (_builtText == _text && _builtSize == _fontSize && _builtWidth == width && _builtHeight == height &&
      _builtWrap == wrap && _builtColor == _color && _builtAlignment == _alignment)
    return;
  _builtText = _text;
  _builtSize = _fontSize;
  _builtWidth = width;
  _builtHeight = height;
  _builtWrap = wrap;
  _builtColor = _color;
  _builtAlignment = _alignment;
  _layout.Build(_text, _fontSize, _color, _richText, wrap, width, height, _alignment);
}

Engine::Vector2 Text::PreferredSize() {
  TextLayout probe;
  probe.Build(_text, _fontSize, _color, _richText, false, 0, 0, TextAnchor::UpperLeft);
  return probe.Extent();
}

float Text::PreferredHeight(float width) {
  TextLayout probe;
  probe.Build(_text, _fontSize, _color, _richText, _wrap, width, 0, TextAnchor::UpperLeft);
  return probe.Extent().y;
}

void Text::Populate(DrawList& list, const Engine::Rect& rect, float alpha, float scale) {
  if (_text.empty() || scale <= 0) return;
  // At scale 2, a rectangle 400 wide is laid out as 200 units, and a run at x = 10 is drawn 20 to
  // the right of the rectangle's edge.
  Rebuild(rect.width / scale, rect.height / scale, _wrap);
  Engine::Color tint = Final(alpha);
  for (const auto& run : _layout.Runs()) {
    DrawCommand c;
    c.rect = {rect.x + run.rect.x * scale, rect.y + run.rect.y * scale, run.rect.width * scale,
              run.rect.height * scale};
    c.name = run.text;
    if (run.sprite) {
      c.kind = DrawCommand::Kind::Sprite;
      // An inline sprite keeps its own colours and takes only the label's opacity.
      c.color = {1, 1, 1, tint.a};
    } else {
      c.kind = DrawCommand::Kind::Text;
      c.color = {run.color.r * Tint().r, run.color.g * Tint().g, run.color.b * Tint().b,
                 run.color.a * Tint().a * alpha};
      c.fontSize = _fontSize * scale;
      // The run's rectangle already includes the label's alignment, so aligning again would shift
      // it.
      c.alignment = TextAnchor::UpperLeft;
    }
    if (c.color.a > 0) list.Add(c);
  }
}

}  // namespace Gui
