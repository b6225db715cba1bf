#include "core/TableManager.h"

#include "platform/base/Utf8.h"
#include "platform/engine/Log.h"
#include "tables/AbuseTextFilter.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Table {
namespace {

// The upper case of the letters that have a simple one (Latin, Greek, Cyrillic, full-width
// Latin); others stand as they are. Hangul, kana and Han have no case.
char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs: even upper, odd lower (with a shift after U+0138 and U+0149).
    const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool lower = shifted ? (c % 2 == 0) : (c % 2 == 1);
    return lower ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
  return c;
}

// UTF-8 to code points, upper-cased; a malformed byte stands for U+FFFD.
std::u32string Fold(std::string_view text) {
  std::u32string out = Base::Utf8::Decode(text);
  for (char32_t& c : out) c = Upper(c);
  return out;
}

}  // namespace

void TableManager::Initialize() {
  ConstraintsTable table;
  table.Initialize();
  Constraints::Apply(table);

  _abuseFilterList.clear();
  _foldedWords.clear();
  BGData::AbuseTextFilter::ForEachEntity([&](BGData::AbuseTextFilter& row) {
    if (row.ftext().empty()) {
      Engine::Log::Error("TableManager", "AbuseTextFilter row '{}' has an empty word; it is left out",
                         row.name());
      return;
    }
    _abuseFilterList.push_back(row.ftext());
    _foldedWords.push_back(Fold(row.ftext()));
  });
}

bool TableManager::HasContainAbuseText(std::string_view text) const {
  if (_foldedWords.empty()) return false;
  const std::u32string folded = Fold(text);
  for (const std::u32string& word : _foldedWords) {
    if (folded.find(word) != std::u32string::npos) return true;
  }
  return false;
}

}  // namespace Ostrelvane::Table
