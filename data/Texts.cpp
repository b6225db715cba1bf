/*
 * Answers text ids through an installed lookup function and provides helpers that fill in, defuse
 * and format display strings. The lookup and the missing-store flag are process-wide, so a lookup
 * set later takes effect at the next Get.
 */
#include "data/Texts.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Ostrelvane::Data {
namespace {
// One per process: the lookup is a plain function that answers from the current world's texts.
Texts::Lookup lookup = nullptr;
bool reportedMissing = false;
}  // namespace

void Texts::SetLookup(Lookup l) noexcept {
  lookup = l;
}

std::string Texts::Get(std::string_view id) {
  if (lookup != nullptr) return lookup(id);
  if (!reportedMissing) {
    reportedMissing = true;
    Engine::Log::Error("Data", "no text store is installed; display texts read NO_DATA");
  }
  return "NO_DATA";
}

std::string Texts::Format(std::string_view text, std::string_view value) {
  std::string out;
  out.reserve(text.size() + value.size());
  for (size_t at = 0; at < text.size();) {
    // Inserted values are not scanned again, so a value that itself contains {0} appears as
    // written. Near the end, compare shortens its range instead of reading past it.
    if (text.compare(at, 3, "{0}") == 0) {
      out += value;
      at += 3;
    } else {
      out += text[at++];
    }
  }
  return out;
}

std::string Texts::NeutraliseMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      out += "\uFF1C";
    } else if (c == '>') {
      out += "\uFF1E";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Texts::Number(float value) {
  return fmt::format("{}", value);
}

}  // namespace Ostrelvane::Data
