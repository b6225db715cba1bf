#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Gui {

enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// Nine alignments of text in its rectangle.
enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// One drawing step of the UI. Rectangles are in screen pixels with the origin at the top left and
// y down (the window's convention). Names and texts are views into the UI objects' own storage:
// valid until the next UI change, so a renderer consumes the list in the frame it was built.
struct DrawCommand {
  enum class Kind : uint8_t { Rect, RoundedRect, Sprite, Text, PushClip, PopClip };
  Kind kind = Kind::Rect;
  Engine::Rect rect;
  Engine::Color color;
  float radius = 0;       // RoundedRect
  std::string_view name;  // Sprite: sprite name; Text: the run's text (no tags)
  float fill = 1;         // Sprite and Rect: 0..1 shown
  FillMethod fillMethod = FillMethod::Horizontal;
  bool keepAspect = false;                       // Sprite: fitted inside rect at its own aspect, centred
  float fontSize = 0;                            // Text
  TextAnchor alignment = TextAnchor::UpperLeft;  // Text, within rect
};

// The UI's drawing for one frame, canvases in key order, each in hierarchy order (later draws
// above). Rebuilt in place every frame: capacity is kept, nothing is allocated once warm.
class DrawList {
 public:
  void Clear() noexcept { _commands.clear(); }
  void Add(const DrawCommand& c) { _commands.push_back(c); }
  [[nodiscard]] const std::vector<DrawCommand>& Commands() const noexcept { return _commands; }
  [[nodiscard]] size_t Size() const noexcept { return _commands.size(); }

 private:
  std::vector<DrawCommand> _commands;
};

}  // namespace Gui
