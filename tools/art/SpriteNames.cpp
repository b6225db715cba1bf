/*
 * Gathers sprite names from several kinds of JSON asset into one map from name to file.
 * CollectSpriteNames visits each source in a fixed order, parses a file at a time and passes the
 * values it finds to Add, which filters them. Because the first file to give a name keeps it, the
 * order of the visits decides which file later messages mention.
 */
#include "tools/art/SpriteNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Ostrelvane::Art {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<fs::path> JsonFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Sorting makes the first file to name a sprite the same on every run. A directory that cannot
  // be opened gives an empty list, not an error.
  std::sort(files.begin(), files.end());
  return files;
}

bool Parse(const fs::path& file, json& out, SpriteNames& names) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Exceptions are off, so malformed text gives a discarded value, which is reported below while
  // the caller moves on to the next file.
  out = json::parse(text.str(), nullptr, false);
  if (!in || out.is_discarded()) {
    names.errors.push_back(file.string() + " cannot be read as JSON");
    return false;
  }
  return true;
}

void Add(SpriteNames& names, const json& value, const fs::path& file) {
  // Callers pass values of any type; those that are not strings, and empty strings, are dropped
  // here. emplace leaves an existing entry alone, so duplicates keep their first file.
  if (value.is_string() && !value.get_ref<const std::string&>().empty())
    names.where.emplace(value.get<std::string>(), file.filename().string());
}

// Templates: "sprite" and "_spriteName" fields, and lists of names under any other sprite field
// (a component's frames); "spriteLibraryAsset" names a library, not a sprite.
void FromTemplate(const json& j, SpriteNames& names, const fs::path& file) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      std::string lower = key;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (key == "sprite" || key == "_spriteName")
        Add(names, value, file);
      else if (value.is_array() && lower.find("sprite") != std::string::npos && key != "spriteLibraryAsset")
        for (const auto& v : value) Add(names, v, file);
      // The descent happens whether or not the key matched, so fields nested at any depth are
      // found.
      FromTemplate(value, names, file);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) FromTemplate(v, names, file);
  }
}

// Animations: "sprites": [[time, name], ...]; a name with '/' is a key of the object's library.
void FromAnimation(const json& j, SpriteNames& names, const fs::path& file) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (key == "sprites" && value.is_array())
        for (const auto& frame : value)
          if (frame.is_array() && frame.size() == 2 && frame[1].is_string() &&
              frame[1].get_ref<const std::string&>().find('/') == std::string::npos)
            Add(names, frame[1], file);
      FromAnimation(value, names, file);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) FromAnimation(v, names, file);
  }
}

}  // namespace

const std::vector<std::string>& SpriteColumns() {
  static const std::vector<std::string> columns = {
      "icon",         "grade_icon",   "slot_icon",     "reward_icon",         "map_icon",
      "map_cha_icon", "destroy_icon", "weapon_sprite", "awake_weapon_sprite", "sprite"};
  return columns;
}

SpriteNames CollectSpriteNames(const fs::path& assetsDir) {
  SpriteNames names;
  json doc;
  const fs::path list = assetsDir / "sprites.json";
  // Keys are the names here, so each is wrapped in a json value to go through the same filter in
  // Add.
  if (Parse(list, doc, names) && doc.is_object() && doc.contains("sprites") && doc["sprites"].is_object())
    for (const auto& [name, entry] : doc["sprites"].items()) Add(names, json(name), list);
  for (const auto& f : JsonFiles(assetsDir / "templates"))
    if (Parse(f, doc, names)) FromTemplate(doc, names, f);
  for (const auto& f : JsonFiles(assetsDir / "animations"))
    if (Parse(f, doc, names)) FromAnimation(doc, names, f);
  for (const auto& f : JsonFiles(assetsDir / "spritelibraries"))
    if (Parse(f, doc, names) && doc.is_object())
      for (const auto& [key, value] : doc.items()) Add(names, value, f);
  for (const auto& f : JsonFiles(assetsDir / "tables")) {
    if (!Parse(f, doc, names) || !doc.is_array()) continue;
    for (const auto& row : doc) {
      if (!row.is_object()) continue;
      // A row need not have every column; absent ones are skipped.
      for (const auto& column : SpriteColumns())
        if (auto it = row.find(column); it != row.end()) Add(names, *it, f);
    }
  }
  return names;
}

}  // namespace Ostrelvane::Art
