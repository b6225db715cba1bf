#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/ui/DrawList.h"

namespace Gui {

// Rich text: "<color=#RRGGBB>", "<color=#RRGGBBAA>" or a colour word ("<color=red>": red,
// green, blue, white, black, grey/gray, yellow, orange, purple, cyan, magenta, lime, brown) ...
// "</color>" colour a run, and "<sprite name=NAME>" (or "<sprite=NAME>") puts a sprite one line
// high inline; NAME is looked up in the installed sprite set first. Other text is shown as it
// stands. Measuring goes through one replaceable function (the renderer installs
// its font metrics); until then a width estimate per character serves.
class TextLayout {
 public:
  struct Run {
    std::string text;  // the run's characters, or the sprite name
    bool sprite = false;
    Engine::Color color;
    Engine::Rect rect;  // canvas units, origin at the text's top left, y down
  };
  using Measure = std::function<float(std::string_view text, float fontSize)>;
  // Short names a sprite tag may use ("0", "gold") to the sprite each shows.
  using SpriteSet = std::unordered_map<std::string, std::string>;

  // Width of plain text at a font size (canvas units) through the installed measure.
  [[nodiscard]] static float Width(std::string_view text, float fontSize);
  [[nodiscard]] static float LineHeight(float fontSize) noexcept { return fontSize * 1.25f; }
  static void SetMeasure(Measure measure);
  // Replaces the process's sprite set (empty at start: every tag names its sprite itself). Not
  // during a Build.
  static void SetSpriteSet(SpriteSet set);
  // The text without its tags (sprites dropped).
  [[nodiscard]] static std::string StripTags(std::string_view text);
  // Number of UTF-8 code points.
  [[nodiscard]] static int32_t CountCharacters(std::string_view text) noexcept;

  // Lays the text out in a box of the given width (wrapping at spaces when wrap is set) and
  // aligns the lines in a box of the given height. Runs keep their colour.
  void Build(std::string_view text, float fontSize, Engine::Color baseColor, bool rich, bool wrap,
             float width, float height, TextAnchor alignment);
  [[nodiscard]] const std::vector<Run>& Runs() const noexcept { return _runs; }
  [[nodiscard]] Engine::Vector2 Extent() const noexcept { return _extent; }  // widest line, total height

 private:
  std::vector<Run> _runs;
  Engine::Vector2 _extent;
};

}  // namespace Gui
