/*
 * Reads the JSON sprite list and answers how a named sprite's placeholder looks. Load passes the
 * file's text to LoadFromString, which parses each entry, fills omitted fields from the category
 * table and swaps the finished map in. Resolve returns a listed entry or builds one from the name
 * alone, while Find reports only listed ones. The static helpers for colours, labels and names
 * hold no state, and the parser uses several of them too.
 */
#include "platform/render/SpriteList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"

namespace Render {
namespace {

// Far above any sprite list the game ships.
constexpr size_t MAX_LIST_BYTES = size_t{16} << 20;

using Engine::Color;

// Splits 0xRRGGBB into channels from 0 to 1, fully opaque: 0xff8c1a gives about (1, 0.549, 0.102).
constexpr Color Hex(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// The position is the grade, so the order matters. ParseEntry has the same limit written out as 6;
// a change in the number of colours must be made there as well.
constexpr std::array<Color, 6> GRADE_COLORS = {Hex(0x9e9e9e), Hex(0x4caf50), Hex(0x2f7de1),
                                               Hex(0x9c4dcc), Hex(0xff8c1a), Hex(0xffc824)};

// One row of the category table: the name used in the JSON and the defaults for entries that leave
// fields out. With labelled set, an entry without a label gets one derived from its name.
struct NamedCategory {
  std::string_view name;
  SpriteCategory category;
  Color color;
  SpriteShape shape;
  bool labelled;
};
// One palette for every screen: light panels and warm buttons over a dark background, bright
// world objects.
constexpr std::array<NamedCategory, 11> CATEGORIES = {{
    {"other", SpriteCategory::Other, Hex(0x8a94a6), SpriteShape::Rounded, true},
    {"icon", SpriteCategory::Icon, Hex(0x5ba4e6), SpriteShape::Rounded, true},
    {"button", SpriteCategory::Button, Hex(0xf2b33d), SpriteShape::Rounded, true},
    {"panel", SpriteCategory::Panel, Hex(0xd9dee7), SpriteShape::Rounded, true},
    {"frame", SpriteCategory::Frame, GRADE_COLORS[0], SpriteShape::Rounded, false},
    {"character", SpriteCategory::Character, Hex(0x4cc9f0), SpriteShape::Circle, false},
    {"enemy", SpriteCategory::Enemy, GRADE_COLORS[0], SpriteShape::Rounded, false},
    {"projectile", SpriteCategory::Projectile, Hex(0xfff27a), SpriteShape::Diamond, false},
    {"pickup", SpriteCategory::Pickup, Hex(0x7cff8a), SpriteShape::Diamond, false},
    {"effect", SpriteCategory::Effect, Hex(0xff7ad9), SpriteShape::Circle, false},
    {"background", SpriteCategory::Background, Hex(0x2a3142), SpriteShape::Rect, false},
}};

constexpr std::array<std::pair<std::string_view, SpriteShape>, 5> SHAPES = {{
    {"rounded", SpriteShape::Rounded},
    {"rect", SpriteShape::Rect},
    {"circle", SpriteShape::Circle},
    {"diamond", SpriteShape::Diamond},
    {"triangle", SpriteShape::Triangle},
}};

// Searches by value, so the table's order need not follow the enum. A value without a row gets the
// first row, "other", which must therefore stay first.
const NamedCategory& CategoryInfo(SpriteCategory c) {
  for (const auto& n : CATEGORIES)
    if (n.category == c) return n;
  return CATEGORIES[0];
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Fills the fields a listed entry leaves out from its category (and grade).
void ApplyDefaults(SpriteEntry& e, bool hasColor, bool hasShape, bool hasLabel) {
  const auto& info = CategoryInfo(e.category);
  if (!hasShape) e.shape = info.shape;
  if (!hasColor) {
    // Frames and enemies are coloured by grade when they have one: an enemy of grade 3 without a
    // colour becomes 0x9c4dcc. At grade -1 the category's own colour is used.
    bool byGrade = e.category == SpriteCategory::Frame || e.category == SpriteCategory::Enemy;
    e.color = byGrade && e.grade >= 0 ? SpriteList::GradeColor(e.grade) : info.color;
  }
  // A label written as "" counts as given and stays empty, which is how an icon or button can go
  // without one. A written label is also kept in categories that derive none.
  if (!hasLabel && info.labelled) e.label = SpriteList::DerivedLabel(e.name);
}

// Parses one entry; the reason when it cannot stand.
std::optional<std::string> ParseEntry(const nlohmann::json& j, SpriteEntry& e) {
  // A returned text means failure and nullopt success. The first problem ends the parse, leaving e
  // partly filled, so the caller must drop it.
  if (!j.is_object()) return "an entry must be an object";
  bool hasColor = false, hasShape = false, hasLabel = false;
  for (const auto& [key, value] : j.items()) {
    if (key == "category") {
      if (!value.is_string()) return "category must be a text";
      auto name = value.get<std::string>();
      const NamedCategory* found = nullptr;
      for (const auto& n : CATEGORIES)
        if (n.name == name) found = &n;
      if (found == nullptr) return "unknown category \"" + name + "\"";
      e.category = found->category;
    } else if (key == "color") {
      if (!value.is_string()) return "color must be a text";
      auto c = SpriteList::ParseColor(value.get<std::string>());
      if (!c) return "color must be #rgb, #rrggbb or #rrggbbaa";
      e.color = *c;
      hasColor = true;
    } else if (key == "label") {
      if (!value.is_string()) return "label must be a text";
      e.label = value.get<std::string>();
      hasLabel = true;
    } else if (key == "shape") {
      if (!value.is_string()) return "shape must be a text";
      auto name = value.get<std::string>();
      bool ok = false;
      for (const auto& [n, s] : SHAPES)
        if (n == name) {
          e.shape = s;
          ok = true;
        }
      if (!ok) return "unknown shape \"" + name + "\"";
      hasShape = true;
    } else if (key == "size") {
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return "size must be [width, height]";
      float w = value[0].get<float>(), h = value[1].get<float>();
      // Both sides must be above 0 and below 10000. Testing the negated condition makes a NaN fail
      // too.
      if (!(w > 0 && h > 0 && w < 1e4f && h < 1e4f)) return "size must be positive";
      e.size = {w, h};
    } else if (key == "grade") {
      // The type is checked before the value is read, and the range in 64 bits before narrowing:
      // 4294967298 would otherwise wrap to grade 2.
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() >= 6)
        return "grade must be a whole number from 0 to 5";
      e.grade = value.get<int32_t>();
    } else {
      // A misspelt field rejects the whole entry instead of being ignored.
      return "unknown field \"" + key + "\"";
    }
  }
  // Runs after the loop because the defaults depend on category and grade, which may come after
  // the other fields.
  ApplyDefaults(e, hasColor, hasShape, hasLabel);
  return std::nullopt;
}

}  // namespace

SpriteList::SpriteList(Engine::Runtime& /*runtime*/)
    : SpriteList(Engine::RuntimeService<SpriteList>::Detached()) {}

SpriteList& SpriteList::Get() {
  return Engine::RuntimeService<SpriteList>::GetOrDetached();
}

std::optional<std::string> SpriteList::Load(const std::filesystem::path& path) {
  std::string text;
  if (auto bad = Base::ReadWholeFile(path, MAX_LIST_BYTES, text)) {
    std::string err = "sprite list " + Base::Describe(path, bad) + "; it cannot be read";
    Engine::Log::Error("Render", "{}", err);
    return err;
  }
  return LoadFromString(text, path.string());
}

std::optional<std::string> SpriteList::LoadFromString(std::string_view json, std::string_view source) {
  // The last argument turns exceptions off, so malformed text gives a discarded value that the
  // check below catches.
  auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  const nlohmann::json* sprites = nullptr;
  if (!doc.is_discarded() && doc.is_object()) {
    auto it = doc.find("sprites");
    if (it != doc.end() && it->is_object()) sprites = &*it;
  }
  if (sprites == nullptr) {
    std::string err = fmt::format("sprite list {} is not a JSON object with a \"sprites\" object", source);
    Engine::Log::Error("Render", "{}", err);
    return err;
  }
  // Entries are gathered aside and moved in at the end, so the early return above leaves the old
  // list intact. Bad entries do not make the load fail: even if all are left out, the list is
  // replaced and nullopt returned.
  decltype(_entries) entries;
  for (const auto& [name, value] : sprites->items()) {
    SpriteEntry e;
    e.name = name;
    e.listed = true;
    if (auto err = ParseEntry(value, e)) {
      Engine::Log::Error("Render", "sprite list {}: entry \"{}\" left out: {}", source, name, *err);
      continue;
    }
    entries.emplace(name, std::move(e));
  }
  _entries = std::move(entries);
  return std::nullopt;
}

// The pointer leads into the map and is valid only until the list is next loaded or cleared;
// Resolve returns a copy instead.
const SpriteEntry* SpriteList::Find(std::string_view name) const {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

SpriteEntry SpriteList::Resolve(std::string_view name) const {
  if (const SpriteEntry* e = Find(name)) return *e;
  // Category, shape, size and grade keep their defaults, and listed stays false to mark the entry
  // as derived.
  SpriteEntry e;
  e.name = std::string(name);
  e.color = DerivedColor(name);
  e.label = DerivedLabel(name);
  return e;
}

Color SpriteList::DerivedColor(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: the same colour for a name on every run
  // The unsigned char keeps bytes above 127 from being sign-extended, and the multiplication wraps
  // at 32 bits by design of the hash.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  float hue = static_cast<float>(h % 360u);
  // Saturation falls in 0.45 to 0.64 and brightness in 0.75 to 0.89, each taken from other bits of
  // the hash than the lowest ones.
  float s = 0.45f + static_cast<float>((h >> 9) % 20u) / 100.0f;
  float v = 0.75f + static_cast<float>((h >> 17) % 15u) / 100.0f;
  // HSV to RGB: c is the spread between strongest and weakest channel, x the middle one, m the
  // amount added to all three. Hue 90, s 0.5, v 0.8 give c 0.4, x 0.2, m 0.4, and sector 1 yields
  // (0.6, 0.8, 0.4).
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
  const float sectors[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
  const float* rgb = sectors[std::min(5, static_cast<int>(hue / 60.0f))];
  return {rgb[0] + m, rgb[1] + m, rgb[2] + m, 1};
}

Color SpriteList::GradeColor(int32_t grade) {
  if (grade < 0 || grade >= static_cast<int32_t>(GRADE_COLORS.size())) return GRADE_COLORS[0];
  return GRADE_COLORS[static_cast<size_t>(grade)];
}

Color SpriteList::CategoryColor(SpriteCategory category) {
  return CategoryInfo(category).color;
}

std::string SpriteList::DerivedLabel(std::string_view name) {
  std::string out;
  bool wordStart = true;
  for (char c : name) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter && wordStart && out.size() < 3) out.push_back(static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c));
    // A digit continues a word, so "item2go" gives "I", and a word that begins with a digit adds
    // no letter. A capital inside a word starts no new one: "dropItem" gives "D".
    wordStart = !letter && !(c >= '0' && c <= '9');
  }
  return out;
}

bool SpriteList::IsSafeFileName(std::string_view name) {
  // Refusing a leading dot rules out "." and ".." as whole names. The length is counted in bytes.
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
  return true;
}

std::optional<Color> SpriteList::ParseColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  // Only the first eight digits are read, which keeps the index inside the array; longer texts are
  // refused by the length switch below.
  std::array<int, 8> d{};
  for (size_t i = 0; i < text.size() && i < d.size(); ++i)
    if ((d[i] = HexDigit(text[i])) < 0) return std::nullopt;
  auto pair = [&](size_t i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
  switch (text.size()) {
    case 3:
      // One digit over 15 equals the doubled digit over 255: 8 / 15 is the same as 0x88 / 255.
      return Color{d[0] / 15.0f, d[1] / 15.0f, d[2] / 15.0f, 1};
    case 6:
      return Color{pair(0), pair(2), pair(4), 1};
    case 8:
      return Color{pair(0), pair(2), pair(4), pair(6)};
    default:
      return std::nullopt;
  }
}

}  // namespace Render
