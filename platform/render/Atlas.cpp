/*
 * Turns a JSON index into a list of pages and a table of sprites by name. Load reads the text
 * under a size limit and hands it to LoadFromString, which parses the pages first because each
 * sprite is checked against its page. Errors come back as text and nullopt means success;
 * ParseEntry gives only the end of a sentence, which LoadFromString completes with the sprite's
 * name.
 */
#include "platform/render/Atlas.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/OpenFile.h"
#include "platform/render/SpriteList.h"

namespace Render {
namespace {

// Far above any index the game ships; pages far above any GPU's texture limit are refused.
constexpr size_t MAX_INDEX_BYTES = size_t{16} << 20;
constexpr int32_t MAX_PAGE_SIDE = 16384;
constexpr size_t MAX_PAGES = 256;

// Takes JSON integers only, so 3.0 is refused. The range is tested in 64 bits before narrowing:
// 4294967296 fails instead of turning into 0.
bool Int(const nlohmann::json& j, int32_t lo, int32_t hi, int32_t& out) {
  if (!j.is_number_integer()) return false;
  const auto v = j.get<int64_t>();
  if (v < lo || v > hi) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// A failure may leave the first numbers already written, so out is of use only after true.
bool Ints(const nlohmann::json& j, int32_t* out, int32_t hi) {
  if (!j.is_array() || j.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!Int(j[i], 0, hi, out[i])) return false;
  return true;
}

std::optional<std::string> ParseEntry(const nlohmann::json& j, const std::vector<AtlasPage>& pages,
                                      AtlasEntry& e) {
  if (!j.is_object()) return "must be an object";
  auto page = j.find("page");
  // With no pages the upper bound is -1 and no number passes, so the lookup below stays within the
  // list.
  if (page == j.end() || !Int(*page, 0, static_cast<int32_t>(pages.size()) - 1, e.page))
    return "has no valid page";
  const AtlasPage& p = pages[static_cast<size_t>(e.page)];
  int32_t r[4] = {};
  auto rect = j.find("rect");
  // Each number is at most MAX_PAGE_SIDE, so the sums cannot overflow. On a page 1024 wide, x 1000
  // fits with width 24 but not with 25.
  if (rect == j.end() || !Ints(*rect, r, MAX_PAGE_SIDE) || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > p.width ||
      r[1] + r[3] > p.height)
    return "has a rect outside its page";
  e.x = r[0], e.y = r[1], e.w = r[2], e.h = r[3];
  auto scale = j.find("scale");
  if (scale == j.end() || !scale->is_number() || !(scale->get<double>() > 0 && scale->get<double>() < 1e4))
    return "has no positive scale";
  e.scale = scale->get<float>();
  if (auto slice = j.find("slice"); slice != j.end()) {
    // Opposite borders must leave at least one pixel between them: a width of 32 takes 16 and 15,
    // but not 16 and 16.
    if (!Ints(*slice, e.slice.data(), MAX_PAGE_SIDE) || e.slice[0] + e.slice[2] >= e.w ||
        e.slice[1] + e.slice[3] >= e.h)
      return "has a slice that does not fit its rect";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> AtlasIndex::Load(const std::filesystem::path& path) {
  std::string text;
  if (auto bad = Base::ReadWholeFile(path, MAX_INDEX_BYTES, text))
    return "art index " + Base::Describe(path, bad);
  return LoadFromString(text, path.parent_path());
}

std::optional<std::string> AtlasIndex::LoadFromString(std::string_view json,
                                                      const std::filesystem::path& folder) {
  _pages.clear();
  _entries.clear();
  // The final false turns parse exceptions off; broken text yields a discarded value instead.
  auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::string("art index is not a JSON object");
  auto version = doc.find("version");
  if (version == doc.end() || *version != 1) return std::string("art index has an unknown version");
  auto pages = doc.find("pages");
  auto sprites = doc.find("sprites");
  if (pages == doc.end() || !pages->is_array() || pages->size() > MAX_PAGES || sprites == doc.end() ||
      !sprites->is_object())
    return std::string("art index needs a \"pages\" list and a \"sprites\" object");
  std::vector<AtlasPage> parsed;
  for (const auto& p : *pages) {
    AtlasPage page;
    auto file = p.is_object() ? p.find("file") : p.end();
    // The contains tests must precede p["width"] and p["height"], because indexing a const object
    // with a missing key is undefined in this library.
    if (!p.is_object() || file == p.end() || !file->is_string() ||
        !SpriteList::IsSafeFileName(file->get<std::string>()) || !p.contains("width") ||
        !p.contains("height") || !Int(p["width"], 1, MAX_PAGE_SIDE, page.width) ||
        !Int(p["height"], 1, MAX_PAGE_SIDE, page.height))
      return fmt::format("art index page {} needs a plain file name and a size", parsed.size());
    page.file = folder / file->get<std::string>();
    page.preload = p.value("preload", false) == true;
    parsed.push_back(std::move(page));
  }
  // Sprites gather in a local table, like the pages, so an error return partway leaves both
  // members empty, as cleared above.
  decltype(_entries) entries;
  for (const auto& [name, value] : sprites->items()) {
    AtlasEntry e;
    if (auto bad = ParseEntry(value, parsed, e)) return fmt::format("art index sprite \"{}\" {}", name, *bad);
    entries.emplace(name, e);
  }
  _pages = std::move(parsed);
  _entries = std::move(entries);
  return std::nullopt;
}

// The table's hash and std::equal_to<> allow the lookup without building a std::string. The
// pointer is valid until the next load clears the table.
const AtlasEntry* AtlasIndex::Find(std::string_view name) const {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace Render
