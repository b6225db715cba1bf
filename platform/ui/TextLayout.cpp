#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/Utf8.h"

namespace Gui {
using Engine::Color;

namespace {

// One for the process: the measure is code (the render bridge's reads the current world's renderer).
TextLayout::Measure& MeasureFn() {
  static TextLayout::Measure fn;
  return fn;
}

float EstimateWidth(std::string_view text, float size) {
  float w = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = Base::Utf8::Next(text, i);
    if (cp == ' ')
      w += 0.3f * size;
    else if (cp < 0x80)
      w += 0.52f * size;
    else if (cp >= 0x1100)
      w += 1.0f * size;  // Hangul, kana, Han and wider
    else
      w += 0.6f * size;
  }
  return w;
}

bool ParseHex(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  float v[4] = {1, 1, 1, 1};
  for (size_t k = 0; k < hex.size() / 2; ++k) {
    char buf[3] = {hex[k * 2], hex[k * 2 + 1], 0};
    char* end = nullptr;
    long n = std::strtol(buf, &end, 16);
    if (end != buf + 2) return false;
    v[k] = static_cast<float>(n) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// The colour names rich text may use in place of a hex value.
bool ParseName(std::string_view name, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named NAMES[] = {{"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},
                                    {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
                                    {"orange", {1, 0.65f, 0, 1}},   {"white", {1, 1, 1, 1}},
                                    {"black", {0, 0, 0, 1}},        {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                    {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  for (const Named& named : NAMES)
    if (named.name == name) {
      out = named.color;
      return true;
    }
  return false;
}

struct Token {
  enum Kind { Text, Sprite, ColorOn, ColorOff, Newline } kind;
  std::string_view text;
  Color color;
};

// Splits rich text into tokens; an unknown or malformed tag stays text.
void Tokenize(std::string_view s, bool rich, std::vector<Token>& out) {
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end > start) out.push_back({Token::Text, s.substr(start, end - start), {}});
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '\n') {
      flush(i);
      out.push_back({Token::Newline, {}, {}});
      start = ++i;
      continue;
    }
    if (rich && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        Token t{Token::Text, {}, {}};
        bool known = false;
        if ((tag.starts_with("color=#") && ParseHex(tag.substr(7), t.color)) ||
            (tag.starts_with("color=") && ParseName(tag.substr(6), t.color))) {
          t.kind = Token::ColorOn;
          known = true;
        } else if (tag == "/color") {
          t.kind = Token::ColorOff;
          known = true;
        } else if (tag.starts_with("sprite name=") || tag.starts_with("sprite=")) {
          std::string_view name = tag.substr(tag.find('=') + 1);
          if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
          if (!name.empty()) {
            t.kind = Token::Sprite;
            t.text = name;
            known = true;
          }
        }
        if (known) {
          flush(i);
          out.push_back(t);
          start = i = close + 1;
          continue;
        }
      }
    }
    ++i;
  }
  flush(s.size());
}

// The end of the next piece that wrapping keeps whole: its leading spaces and a word; where
// wide characters break anywhere, each one is a piece of its own.
size_t PieceEnd(std::string_view rest, bool wideBreaks) {
  size_t end = 0;
  while (end < rest.size() && rest[end] == ' ') ++end;
  size_t i = end;
  if (wideBreaks && i < rest.size() && Base::Utf8::Next(rest, i) >= 0x1100) return i;
  while (end < rest.size() && rest[end] != ' ') {
    size_t j = end;
    const char32_t cp = Base::Utf8::Next(rest, j);
    if (wideBreaks && cp >= 0x1100) break;
    end = j;
  }
  return end == 0 ? rest.size() : end;
}

}  // namespace

void TextLayout::SetMeasure(Measure measure) {
  MeasureFn() = std::move(measure);
}

float TextLayout::Width(std::string_view text, float fontSize) {
  if (MeasureFn()) return MeasureFn()(text, fontSize);
  return EstimateWidth(text, fontSize);
}

int32_t TextLayout::CountCharacters(std::string_view text) noexcept {
  return static_cast<int32_t>(Base::Utf8::Count(text));
}

std::string TextLayout::StripTags(std::string_view text) {
  std::vector<Token> tokens;
  Tokenize(text, true, tokens);
  std::string out;
  for (const auto& t : tokens) {
    if (t.kind == Token::Text)
      out += t.text;
    else if (t.kind == Token::Newline)
      out += '\n';
  }
  return out;
}

void TextLayout::Build(std::string_view text, float fontSize, Color baseColor, bool rich, bool wrap,
                       float width, float height, TextAnchor alignment) {
  _runs.clear();
  std::vector<Token> tokens;
  Tokenize(text, rich, tokens);
  const float lineH = LineHeight(fontSize);
  std::vector<Color> colors{baseColor};
  std::vector<size_t> lineStarts{0};
  std::vector<float> lineWidths;
  float x = 0, y = 0;

  auto newLine = [&] {
    lineWidths.push_back(x);
    lineStarts.push_back(_runs.size());
    x = 0;
    y += lineH;
  };
  auto place = [&](std::string_view piece, bool sprite) {
    float w = sprite ? lineH : Width(piece, fontSize);
    if (wrap && x > 0 && x + w > width + 0.01f) {
      newLine();
      if (!sprite) {  // a wrapped line does not start with the space it broke at
        size_t lead = piece.find_first_not_of(' ');
        if (lead == std::string_view::npos) return;
        piece.remove_prefix(lead);
        w = Width(piece, fontSize);
      }
    }
    Run r;
    r.text = std::string(piece);
    r.sprite = sprite;
    r.color = colors.back();
    r.rect = {x, y, w, lineH};
    // Merge with the previous run of the same colour on the same line.
    if (!sprite && !_runs.empty() && _runs.size() > lineStarts.back() && !_runs.back().sprite &&
        _runs.back().color == r.color && _runs.back().rect.y == y) {
      _runs.back().text += r.text;
      _runs.back().rect.width += w;
    } else {
      _runs.push_back(std::move(r));
    }
    x += w;
  };

  // A line that has spaces breaks only there (Korean keeps its words whole); one without breaks
  // between wide characters, as Japanese and Chinese do.
  std::vector<bool> spaced{false};
  for (const auto& t : tokens) {
    if (t.kind == Token::Newline) spaced.push_back(false);
    if (t.kind == Token::Text && t.text.find(' ') != std::string_view::npos) spaced.back() = true;
  }
  size_t paragraph = 0;

  for (const auto& t : tokens) {
    switch (t.kind) {
      case Token::Newline:
        newLine();
        ++paragraph;
        break;
      case Token::ColorOn:
        colors.push_back(t.color);
        break;
      case Token::ColorOff:
        if (colors.size() > 1) colors.pop_back();
        break;
      case Token::Sprite:
        place(t.text, true);
        break;
      case Token::Text: {
        // Words with their leading spaces, so that wrapping breaks between words. A word wider
        // than the whole line still breaks between its wide characters.
        std::string_view rest = t.text;
        while (!rest.empty()) {
          std::string_view word = rest.substr(0, PieceEnd(rest, !spaced[paragraph]));
          rest.remove_prefix(word.size());
          const size_t lead = word.find_first_not_of(' ');
          if (!wrap || !spaced[paragraph] || lead == std::string_view::npos ||
              Width(word.substr(lead), fontSize) <= width) {
            place(word, false);
            continue;
          }
          // It starts a line of its own, as the renderer's own wrapping does.
          if (x > 0) newLine();
          word.remove_prefix(lead);
          while (!word.empty()) {
            const size_t end = PieceEnd(word, true);
            place(word.substr(0, end), false);
            word.remove_prefix(end);
          }
        }
        break;
      }
    }
  }
  lineWidths.push_back(x);
  float total = static_cast<float>(lineWidths.size()) * lineH;
  _extent = {*std::max_element(lineWidths.begin(), lineWidths.end()), total};

  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float dy = row == 0 ? 0 : row == 1 ? (height - total) * 0.5f : height - total;
  for (size_t line = 0; line < lineWidths.size(); ++line) {
    float dx = col == 0 ? 0 : col == 1 ? (width - lineWidths[line]) * 0.5f : width - lineWidths[line];
    size_t end = line + 1 < lineStarts.size() ? lineStarts[line + 1] : _runs.size();
    for (size_t i = lineStarts[line]; i < end; ++i) {
      _runs[i].rect.x += dx;
      _runs[i].rect.y += dy;
    }
  }
}

}  // namespace Gui
