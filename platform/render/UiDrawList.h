#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/render/Font.h"

namespace Render {

// How much of a sprite an image shows: all of it, or a part growing from the left, from the
// bottom, or clockwise from the top around its centre.
enum class FillMethod : int32_t { None, Horizontal, Vertical, Radial360 };

// Screen-space drawing for the UI layer, drawn after the world in submission order, once per
// frame, and then emptied: the UI submits again every frame (before the present hook of the
// Render phase; see RenderSystem). Rectangles are in screen pixels with the origin at the top
// left and y down (the pointer's space): x, y is the top-left corner. Clip rectangles nest; each
// push intersects with the one around it and must be matched by a pop (unmatched ones end with
// the frame). Without a window the calls return at once and nothing is kept.
class UiDrawList {
 public:
  struct Command {
    enum class Kind : int32_t { FillRect, FillRoundedRect, Frame, Sprite, Text, PushClip, PopClip };
    Kind kind = Kind::FillRect;
    Engine::Rect rect;
    Engine::Color color;
    float radius = 0;     // corner radius (rounded rectangles, frames)
    float thickness = 0;  // frame line width
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool keepAspect = false;  // sprite fitted inside the rectangle, not stretched
    int32_t px = 0;           // text size in pixels
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = false;
    uint32_t textOffset = 0;  // sprite name or text, in the list's text store
    uint32_t textLength = 0;
  };

  void FillRect(const Engine::Rect& r, Engine::Color c);
  void FillRoundedRect(const Engine::Rect& r, float radius, Engine::Color c);
  // An outline drawn inside the rectangle.
  void Frame(const Engine::Rect& r, float thickness, Engine::Color c, float radius = 0);
  // The sprite stretched over the rectangle and tinted; fill shows a part of it (amount 0..1).
  // With keepAspect, the largest picture of its own aspect centred in the rectangle instead.
  void Sprite(std::string_view name, const Engine::Rect& r, Engine::Color tint = Engine::Color::White(),
              FillMethod fill = FillMethod::None, float fillAmount = 1, bool keepAspect = false);
  // Text at px pixels, aligned in the rectangle; with wrap, broken into lines at its width.
  void Text(std::string_view text, const Engine::Rect& r, int32_t px, Engine::Color c,
            TextAlign align = TextAlign::MiddleCenter, bool wrap = false);
  void PushClip(const Engine::Rect& r);
  void PopClip();

  [[nodiscard]] bool Accepting() const noexcept { return _accepting; }
  // The renderer accepts calls only with a window; tests may turn it on to read the commands.
  void SetAccepting(bool accepting) noexcept { _accepting = accepting; }
  [[nodiscard]] const std::vector<Command>& Commands() const noexcept { return _commands; }
  [[nodiscard]] std::string_view TextOf(const Command& c) const noexcept {
    return std::string_view(_text).substr(c.textOffset, c.textLength);
  }
  // Empties the list; its storage is kept for the next frame.
  void Clear() noexcept;

 private:
  Command& Add(Command::Kind kind, const Engine::Rect& r, Engine::Color c);
  void Store(Command& cmd, std::string_view text);

  std::vector<Command> _commands;
  std::string _text;
  bool _accepting = false;
};

}  // namespace Render
