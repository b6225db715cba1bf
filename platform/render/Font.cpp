/*
 * Measures, wraps and rasterises UTF-8 text with SDL_ttf, working from a copy of the font file
 * held in memory. Open reads the bytes and tries one face; At then creates a face for each size on
 * first request and keeps it until Close. Layout finds line breaks by decoding characters and
 * asking Width about candidate runs, and RenderLine draws a single line. Sizes pass through
 * NormalizeSize, so measuring and drawing at one requested size use the same face.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"

namespace Render {
namespace {

constexpr int32_t MIN_PX = 4;
constexpr int32_t MAX_PX = 256;
constexpr size_t MAX_FONT_BYTES = 64u << 20;

// Decodes the code point at text[i] and steps past it; a malformed sequence counts as one
// replacement character of one byte.
char32_t Decode(std::string_view text, size_t& i) {
  auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // The lead byte tells how many continuation bytes follow, and 0x3f >> n keeps its payload bits.
  // For EA B0 80, n is 2: 0xEA & 0x0F is 0x0A, adding B0 gives 0x2B0, and adding 80 gives 0xAC00.
  int n = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // Checked before the loop reads text[i + k], so a sequence cut off by the end of the text is not
  // read past it.
  if (n < 0 || i + static_cast<size_t>(n) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = b & (0x3f >> n);
  for (size_t k = 1; k <= static_cast<size_t>(n); ++k) {
    auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xc0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3f);
  }
  i += static_cast<size_t>(n) + 1;
  return cp;
}

// Scripts written without spaces between words, which may break between any two characters.
bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11ff) || (cp >= 0x2e80 && cp <= 0xa4cf) || (cp >= 0xac00 && cp <= 0xd7a3) ||
         (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) || (cp >= 0xff00 && cp <= 0xff60) ||
         (cp >= 0x20000 && cp <= 0x3fffd);
}

// One for the process: a generation names one opening of one font among all the worlds' fonts.
uint64_t NextGeneration() {
  static uint64_t next = 1;
  return next++;
}

bool IsSpace(char32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x3000;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

Font::Font() : _generation(NextGeneration()) {}
Font::~Font() {
  Close();
}

// Above 48 the nearest multiple of 8 is taken: 51 becomes 48 and 52 becomes 56. The upper limit
// 256 is itself a multiple, so rounding cannot pass it.
int32_t Font::NormalizeSize(int32_t px) noexcept {
  px = std::clamp(px, MIN_PX, MAX_PX);
  if (px > 48) px = (px + 4) / 8 * 8;
  return px;
}

std::optional<std::string> Font::Open(const std::filesystem::path& path, int32_t faceIndex) {
  Close();
  auto fail = [&](std::string why) {
    _error = fmt::format("font {} (face {}) cannot be used: {}", path.string(), faceIndex, why);
    Engine::Log::Error("Render", "{}; text is measured by estimate and not drawn", _error);
    // Undoes a half-finished Open: the bytes are dropped, so IsOpen() is false, while _error is
    // left alone.
    Close();
    return _error;
  };
  std::vector<unsigned char> data;
  if (auto bad = Base::ReadWholeFile(path, MAX_FONT_BYTES, data))
    return fail(Base::IsMissing(bad) ? std::string("no such file") : bad.message());
  if (data.empty()) return fail("empty");
  if (!_ttfInit) {
    if (TTF_Init() != 0) return fail(std::string("SDL_ttf: ") + TTF_GetError());
    _ttfInit = true;
  }
  // At returns null while _data is empty, so the bytes must be in place before the probe.
  _data = std::move(data);
  _faceIndex = faceIndex;
  _error.clear();
  TTF_Font* probe = At(16);
  if (probe == nullptr) return fail(std::string("not a font SDL_ttf can read: ") + TTF_GetError());
  struct Script {
    const char* name;
    uint32_t sample;
  };
  for (Script s :
       {Script{"Latin", 'A'}, Script{"Hangul", 0xac00}, Script{"kana", 0x3042}, Script{"Han", 0x4f60}})
    if (TTF_GlyphIsProvided32(probe, s.sample) == 0)
      Engine::Log::Warning("Render", "font {} has no {} glyphs; such text shows as boxes", path.string(),
                           s.name);
  return std::nullopt;
}

// Faces are closed first: they read from _data and need SDL_ttf, which TTF_Quit shuts down. The
// generation changes even when nothing was open.
void Font::Close() {
  _generation = NextGeneration();
  for (auto& [px, f] : _faces) TTF_CloseFont(f);
  _faces.clear();
  _data.clear();
  _data.shrink_to_fit();
  if (_ttfInit) {
    TTF_Quit();
    _ttfInit = false;
  }
}

TTF_Font* Font::At(int32_t px) {
  if (_data.empty()) return nullptr;
  px = NormalizeSize(px);
  if (auto it = _faces.find(px); it != _faces.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(_data.data(), static_cast<int>(_data.size()));
  // The 1 makes SDL_ttf close rw itself, also when opening fails.
  TTF_Font* f = rw == nullptr ? nullptr : TTF_OpenFontIndexRW(rw, 1, px, _faceIndex);
  if (f == nullptr) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  _faces.emplace(px, f);
  return f;
}

float Font::LineHeight(int32_t px) {
  if (TTF_Font* f = At(px)) return static_cast<float>(TTF_FontLineSkip(f));
  return std::round(static_cast<float>(NormalizeSize(px)) * 1.25f);
}

// The estimate also serves when SDL_ttf fails to measure. At 20 px it counts 11 per narrow
// character and 20 per wide one, so two narrow and one wide give 42.
float Font::Width(std::string_view text, int32_t px) {
  if (text.empty()) return 0;
  if (TTF_Font* f = At(px)) {
    _scratch.assign(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, _scratch.c_str(), &w, &h) == 0) return static_cast<float>(w);
  }
  float em = static_cast<float>(NormalizeSize(px)), w = 0;
  for (size_t i = 0; i < text.size();) w += IsWide(Decode(text, i)) ? em : em * 0.55f;
  return std::round(w);
}

// Line offsets count from the start of text, not of the paragraph, and blanks skipped at a break
// belong to no line. At an estimated 11 px per character and maxWidth 60, "aa bb cc" becomes "aa
// bb" (offset 0, length 5) and "cc" (offset 6, length 2).
void Font::Layout(std::string_view text, int32_t px, float maxWidth, TextLayout& out) {
  out.lines.clear();
  out.lineHeight = LineHeight(px);
  out.width = 0;
  auto push = [&](size_t from, std::string_view line) {
    line = TrimRight(line);
    float w = Width(line, px);
    out.lines.push_back({static_cast<uint32_t>(from), static_cast<uint32_t>(line.size()), w});
    out.width = std::max(out.width, w);
  };
  size_t paraStart = 0;
  // The <= lets an empty tail count: empty text gives one blank line, and a text ending in a line
  // break gets a blank last line.
  while (paraStart <= text.size()) {
    size_t paraEnd = text.find('\n', paraStart);
    if (paraEnd == std::string_view::npos) paraEnd = text.size();
    std::string_view para = text.substr(paraStart, paraEnd - paraStart);
    if (maxWidth <= 0 || Width(TrimRight(para), px) <= maxWidth) {
      push(paraStart, para);
    } else {
      // A line that has spaces breaks only there (Korean keeps its words whole); one without
      // breaks between wide characters, as Japanese and Chinese do.
      bool spaced = false;
      for (size_t i = 0; i < para.size() && !spaced;) spaced = IsSpace(Decode(para, i));
      size_t pos = 0;
      while (pos < para.size()) {
        // The longest run from pos that ends where a line may end and still fits.
        size_t best = std::string_view::npos;
        bool prevWide = false;
        for (size_t i = pos;;) {
          bool atEnd = i >= para.size();
          size_t next = i;
          char32_t cp = atEnd ? 0 : Decode(para, next);
          if (i > pos && (atEnd || IsSpace(cp) || (!spaced && (IsWide(cp) || prevWide)))) {
            // Candidates only grow, so the first one too wide ends the search and best keeps the
            // last that fitted. Trailing blanks are left out of the measure.
            if (Width(TrimRight(para.substr(pos, i - pos)), px) > maxWidth) break;
            best = i;
          }
          if (atEnd) break;
          prevWide = IsWide(cp);
          i = next;
        }
        if (best == std::string_view::npos) {
          // A word wider than the line: as many characters as fit, at least one.
          best = pos;
          // Taken without measuring, so pos moves on even when a single character is wider than
          // maxWidth; otherwise the outer loop would not end.
          Decode(para, best);
          for (size_t next = best; next < para.size(); best = next) {
            Decode(para, next);
            if (Width(para.substr(pos, next - pos), px) > maxWidth) break;
          }
        }
        push(paraStart + pos, para.substr(pos, best - pos));
        pos = best;
        while (pos < para.size()) {
          size_t next = pos;
          if (!IsSpace(Decode(para, next))) break;
          pos = next;
        }
      }
    }
    if (paraEnd == text.size()) break;
    paraStart = paraEnd + 1;
  }
  out.height = out.lineHeight * static_cast<float>(out.lines.size());
}

Engine::Vector2 Font::Measure(std::string_view text, int32_t px, float maxWidth) {
  TextLayout layout;
  Layout(text, px, maxWidth, layout);
  return {layout.width, layout.height};
}

SDL_Surface* Font::RenderLine(std::string_view line, int32_t px) {
  TTF_Font* f = At(px);
  if (f == nullptr || line.empty()) return nullptr;
  _scratch.assign(line);
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, _scratch.c_str(), SDL_Color{255, 255, 255, 255});
  if (s == nullptr) return nullptr;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    // The conversion makes a new surface, so the old one is freed either way; if it fails, s
    // becomes null and so does the result.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = c;
  }
  return s;
}

}  // namespace Render
