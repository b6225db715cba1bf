#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace Gui {

// A text label: font size in canvas units, colour, alignment in its rectangle, wrapping at its
// width, rich-text tags (colour runs, inline sprites; see TextLayout).
class Text : public Graphic {
 public:
  [[nodiscard]] const std::string& GetText() const noexcept { return _text; }
  void SetText(std::string text);
  [[nodiscard]] float FontSize() const noexcept { return _fontSize; }
  void SetFontSize(float size) noexcept { _fontSize = size; }
  [[nodiscard]] TextAnchor Alignment() const noexcept { return _alignment; }
  // Size the text needs on one line per paragraph (canvas units).
  [[nodiscard]] Engine::Vector2 PreferredSize();
  // Height the text needs when wrapped at width.
  [[nodiscard]] float PreferredHeight(float width);

  void Populate(DrawList& list, const Engine::Rect& rect, float alpha, float scale) override;

  std::string _text;
  float _fontSize = 24;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  bool _richText = true;
  bool _wrap = true;

 private:
  void Rebuild(float width, float height, bool wrap);
  TextLayout _layout;
  std::string _builtText;
  float _builtSize = -1, _builtWidth = -1, _builtHeight = -1;
  bool _builtWrap = false;
  Engine::Color _builtColor;
  TextAnchor _builtAlignment = TextAnchor::UpperLeft;
};

}  // namespace Gui
