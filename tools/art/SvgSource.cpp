/*
 * Validates SVG text against a palette with regular expressions rather than an XML parser, and
 * extracts the size and slice border from the root tag. LoadPalette must fill the palette first,
 * in the lower-case form that CheckColor looks up. InspectSvg then reads the root attributes and
 * passes every colour value it finds in the text to CheckColor; both append to the same problem
 * list, so one call can report several faults.
 */
#include "tools/art/SvgSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace Ostrelvane::Art {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

bool IsHex(std::string_view s) {
  // This is true for an empty string, so callers check the length first.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Up to `count` numbers separated by spaces or commas; false unless exactly `count` finite ones.
bool ReadNumbers(const std::string& text, float* out, size_t count) {
  std::string s = text;
  std::replace(s.begin(), s.end(), ',', ' ');
  std::istringstream in(s);
  size_t n = 0;
  std::string word;
  while (in >> word) {
    if (n == count) return false;
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    // The end test rejects trailing text such as "12px". The range test is written as a negated
    // "inside" so that NaN fails it too.
    if (end == word.c_str() || *end != '\0' || !(v > -1e6f && v < 1e6f)) return false;
    out[n++] = v;
  }
  return n == count;
}

std::optional<std::string> Attribute(const std::string& tag, const char* name) {
  // Requiring the start or a space before the name keeps "viewBox" from matching inside a longer
  // name such as "data-viewBox". Groups 3 and 4 hold the double-quoted and single-quoted values.
  const std::regex re(std::string("(^|\\s)") + name + "\\s*=\\s*(\"([^\"]*)\"|'([^']*)')");
  std::smatch m;
  if (!std::regex_search(tag, m, re)) return std::nullopt;
  return m[3].matched ? m[3].str() : m[4].str();
}

void CheckColor(const std::string& property, const std::string& raw, const Palette& palette, SvgInfo& info) {
  const std::string v = Lower(Trim(raw));
  if (v.empty() || v == "none" || v == "currentcolor" || v == "transparent" || v == "inherit" ||
      v.rfind("url(", 0) == 0)
    return;
  std::string hex = v;
  if (hex.size() == 4 && hex[0] == '#' && IsHex(hex.substr(1)))
    hex = {'#', hex[1], hex[1], hex[2], hex[2], hex[3], hex[3]};
  if (hex.size() == 7 && hex[0] == '#' && IsHex(hex.substr(1))) {
    if (palette.colors.count(hex) == 0)
      info.problems.push_back(property + " " + raw + " is not a palette colour");
    return;
  }
  info.problems.push_back(property + " " + raw + " is not a palette colour (use #rrggbb from palette.json)");
}

}  // namespace

std::optional<std::string> LoadPalette(const std::filesystem::path& file, Palette& out) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || doc.is_discarded() || !doc.is_object() || !doc.contains("colors") || !doc["colors"].is_object())
    return "palette " + file.string() + " is not a JSON object with a \"colors\" object";
  out.colors.clear();
  for (const auto& [name, value] : doc["colors"].items()) {
    // A value that is not a string becomes empty and fails the length test, so it gets the same
    // message as a malformed colour.
    std::string hex = value.is_string() ? Lower(value.get<std::string>()) : std::string();
    if (hex.size() != 7 || hex[0] != '#' || !IsHex(hex.substr(1)))
      return "palette colour \"" + name + "\" must be #rrggbb";
    out.colors.insert(hex);
  }
  return std::nullopt;
}

SvgInfo InspectSvg(std::string_view text, const Palette& palette) {
  SvgInfo info;
  // The match results and iterators below point into this copy, so it must outlive them.
  const std::string s(text);
  const std::regex root("<svg(\\s[^>]*)?>");
  std::smatch m;
  if (!std::regex_search(s, m, root)) {
    info.problems.push_back("has no <svg> root element");
    return info;
  }
  const std::string tag = m[1].str();
  float box[4] = {};
  if (auto vb = Attribute(tag, "viewBox"); !vb || !ReadNumbers(*vb, box, 4) || !(box[2] > 0 && box[3] > 0)) {
    info.problems.push_back("needs a viewBox=\"0 0 w h\" with a positive size");
  } else {
    info.width = box[2];
    info.height = box[3];
  }
  if (auto sl = Attribute(tag, "data-slice")) {
    std::array<float, 4> b{};
    if (!ReadNumbers(*sl, b.data(), 4) || std::any_of(b.begin(), b.end(), [](float v) { return v < 0; }) ||
        b[0] + b[2] >= info.width || b[1] + b[3] >= info.height)
      info.problems.push_back("data-slice \"" + *sl +
                              "\" must be four borders \"l t r b\" inside the viewBox");
    else
      info.slice = b;
  }
  // Attributes (fill="..") and style declarations (fill: ..;); "fill-opacity" and the like are not
  // colours and do not match.
  static const std::regex colors(
      "(^|[\\s;\"'{])(fill|stroke|stop-color|flood-color|lighting-color|color)"
      "(\\s*=\\s*(\"([^\"]*)\"|'([^']*)')|\\s*:\\s*([^;\"'}]*))");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), colors); it != std::sregex_iterator(); ++it) {
    const auto& c = *it;
    const std::string value = c[5].matched ? c[5].str() : c[6].matched ? c[6].str() : c[7].str();
    CheckColor(c[2].str(), value, palette, info);
  }
  return info;
}

}  // namespace Ostrelvane::Art
