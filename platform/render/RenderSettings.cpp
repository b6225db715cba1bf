/*
 * Reads the settings file in stages: the whole text, then a JSON object, then each key checked for
 * type and range before it is stored. The first failure ends the load with a message naming the
 * file.
 */
#include "platform/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"

namespace Render {

std::optional<std::string> RenderSettings::Load(const std::filesystem::path& path) {
  std::string text;
  if (auto bad = Base::ReadWholeFile(path, Base::MAX_TEXT_FILE_BYTES, text))
    return "render settings " + Base::Describe(path, bad) + "; they cannot be read";
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // check turns into a message.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    return "render settings " + path.string() + " are not a JSON object";

  // Checked into a copy first, so that one bad value leaves every setting as it was.
  RenderSettings next = *this;
  // The JSON library keeps object keys sorted by name, so with several bad values the one reported
  // is the first by name, not by place in the file.
  for (auto item = doc.begin(); item != doc.end(); ++item) {
    const std::string& key = item.key();
    const auto& value = item.value();
    auto bad = [&](const char* what) {
      return fmt::format("render settings {}: \"{}\" must be {}", path.string(), key, what);
    };
    // A number written with a fraction, such as 1280.0, is refused. The range is checked at 64
    // bits, so the later narrowing to int32_t cannot overflow.
    auto wholeIn = [&](int64_t lo, int64_t hi) {
      return value.is_number_integer() && value.get<int64_t>() >= lo && value.get<int64_t>() <= hi;
    };
    if (key == "width" || key == "height") {
      if (!wholeIn(64, 16384)) return bad("a whole number from 64 to 16384");
      (key == "width" ? next.width : next.height) = value.get<int32_t>();
    } else if (key == "title") {
      if (!value.is_string()) return bad("a text");
      next.title = value.get<std::string>();
    } else if (key == "fontPath") {
      if (!value.is_string()) return bad("a text");
      next.fontPath = value.get<std::string>();
    } else if (key == "fontIndex") {
      if (!wholeIn(0, 255)) return bad("a whole number from 0 to 255");
      next.fontIndex = value.get<int32_t>();
    } else if (key == "sortingLayers") {
      if (!value.is_array() || value.empty()) return bad("a list of names");
      // The file's list replaces the default names and is not added to them.
      next.sortingLayers.clear();
      for (const auto& n : value) {
        if (!n.is_string()) return bad("a list of names");
        next.sortingLayers.push_back(n.get<std::string>());
      }
    } else if (key == "sortByY") {
      if (!value.is_boolean()) return bad("true or false");
      next.sortByY = value.get<bool>();
    } else if (key == "background") {
      if (!value.is_array() || value.size() != 3 ||
          !std::all_of(value.begin(), value.end(), [](const auto& v) {
            // The type test must come first, since reading a non-number as double throws.
            return v.is_number() && v.template get<double>() >= 0 && v.template get<double>() <= 1;
          }))
        return bad("three numbers from 0 to 1 (red, green, blue)");
      next.background = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1};
    } else if (key == "textureBudgetMB") {
      if (!wholeIn(4, 4096)) return bad("a whole number from 4 to 4096");
      next.textureBudgetMB = value.get<int32_t>();
    } else {
      // The fields with no branch above, headless, assetsDir, artIndex, videoDriver and drawEvery,
      // land here too: a file that names them gets a warning and no change.
      Engine::Log::Warning("Render", "render settings {}: unknown key \"{}\" left alone", path.string(), key);
    }
  }
  *this = std::move(next);
  return std::nullopt;
}

}  // namespace Render
