/*
 * Splits a colour reference into name and alpha and looks the name up in a table read from the
 * palette JSON. Resolve checks the text first and only then asks Current for the table, which is
 * refilled when the assets root differs from the one it was read for. Bad palette entries are
 * logged and skipped, and the others stay usable.
 */
#include "platform/engine/NamedColors.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

struct Table {
  std::filesystem::path root;
  bool loaded = false;
  std::unordered_map<std::string, Color> colors;
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  float v[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = Hex(s[1 + 2 * i]), lo = Hex(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Two digits make one channel: "#ff8000" gives 255, 128 and 0, so 1, about 0.502 and 0.
    v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{v[0], v[1], v[2], 1};
}

const Table& Current() {
  static Table table;
  if (table.loaded && table.root == Assets::Root()) return table;
  // Marked loaded before the read, so a missing or malformed palette is logged once per root and
  // leaves an empty table instead of being read again at each lookup.
  table = {Assets::Root(), true, {}};
  std::string error;
  const auto doc = Assets::ReadJsonFile(Assets::Root() / "art" / "palette.json", error);
  if (!doc || !doc->is_object() || !doc->contains("colors") || !(*doc)["colors"].is_object()) {
    Log::Error("Assets", "palette art/palette.json: {}", doc ? "no \"colors\" object" : error);
    return table;
  }
  for (const auto& [name, value] : (*doc)["colors"].items()) {
    auto c = value.is_string() ? ParseHex(value.get<std::string>()) : std::nullopt;
    if (c)
      table.colors.emplace(name, *c);
    else
      Log::Error("Assets", "palette colour \"{}\" is not #rrggbb; left out", name);
  }
  return table;
}

}  // namespace

std::optional<Color> NamedColors::Resolve(std::string_view text) {
  if (text.size() < 2 || text.front() != '@') return std::nullopt;
  text.remove_prefix(1);
  float alpha = 1;
  if (auto slash = text.find('/'); slash != std::string_view::npos) {
    const std::string a(text.substr(slash + 1));
    char* end = nullptr;
    alpha = std::strtof(a.c_str(), &end);
    // The empty check catches "@red/", which strtof would read as 0. The range test is negated so
    // that "nan", which fails both comparisons, is refused too.
    if (a.empty() || *end != '\0' || !(alpha >= 0 && alpha <= 1)) return std::nullopt;
    text = text.substr(0, slash);
  }
  const Table& t = Current();
  auto it = t.colors.find(std::string(text));
  if (it == t.colors.end()) return std::nullopt;
  Color c = it->second;
  c.a = alpha;
  return c;
}

}  // namespace Engine
