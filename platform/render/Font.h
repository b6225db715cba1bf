#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/MathTypes.h"

struct SDL_Surface;
struct _TTF_Font;

namespace Render {

// Where text sits in its rectangle (and, for world text, around its position).
enum class TextAlign : int32_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextLine {
  uint32_t offset = 0;  // bytes into the laid-out text
  uint32_t length = 0;
  float width = 0;  // pixels
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // lines * lineHeight
  float lineHeight = 0;
};

// The one font of the game (a face of a TrueType collection, opened by index so that a .ttc serves),
// at any pixel size. Works without a window: layout and measuring need no video, so headless
// runs measure text exactly as a windowed run does. While no font is open, layout falls back to
// an estimate (wide scripts one em per character, others a little over half) and nothing renders.
// Main thread only.
class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;  // owns the font file's bytes and FreeType faces
  Font& operator=(const Font&) = delete;

  // Opens the face; on failure the font stays closed and the reason is returned (and kept in
  // Error()). A face that lacks Latin, Hangul, kana or Han glyphs opens with a warning.
  std::optional<std::string> Open(const std::filesystem::path& path, int32_t faceIndex);
  void Close();
  [[nodiscard]] bool IsOpen() const noexcept { return !_data.empty(); }
  [[nodiscard]] const std::string& Error() const noexcept { return _error; }
  // Differs between any two fonts, and changes on each Open and Close: measures taken under one
  // generation are stale under another.
  [[nodiscard]] uint64_t Generation() const noexcept { return _generation; }

  // Breaks text into lines at '\n' and, with maxWidth > 0, greedily at spaces and around wide
  // (Hangul, kana, Han) characters; a word wider than maxWidth is broken between characters.
  void Layout(std::string_view text, int32_t px, float maxWidth, TextLayout& out);
  [[nodiscard]] Engine::Vector2 Measure(std::string_view text, int32_t px, float maxWidth = 0);
  [[nodiscard]] float LineHeight(int32_t px);
  // A white anti-aliased picture of one line (ARGB8888); null while closed or for an empty line.
  // The caller frees it.
  [[nodiscard]] SDL_Surface* RenderLine(std::string_view line, int32_t px);

  // Sizes are clamped to this range and, above 48, rounded to steps of 8 to bound the open faces.
  [[nodiscard]] static int32_t NormalizeSize(int32_t px) noexcept;

 private:
  _TTF_Font* At(int32_t px);
  float Width(std::string_view text, int32_t px);

  std::vector<unsigned char> _data;  // the font file; faces read from it
  int32_t _faceIndex = 0;
  std::unordered_map<int32_t, _TTF_Font*> _faces;
  std::string _error;
  std::string _scratch;  // null-terminated copies for SDL_ttf
  bool _ttfInit = false;
  uint64_t _generation;
};

}  // namespace Render
