#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"

namespace Ostrelvane::Table {

// Takes the game constants and the forbidden words from the tables at start-up, and tests texts
// against the words. Survives scene changes.
class TableManager : public Core::PersistentSingleton<TableManager> {
 public:
  // The 36 constants from the table "Constraints", then the words of "AbuseTextFilter" (an empty
  // word, which would match every text, is logged and left out). Called once by the start-up; a
  // later call reads both again.
  void Initialize();
  // True when a forbidden word occurs anywhere in the text, without regard to case.
  [[nodiscard]] bool HasContainAbuseText(std::string_view text) const;

  [[nodiscard]] const std::vector<std::string>& AbuseFilterList() const noexcept { return _abuseFilterList; }

 private:
  std::vector<std::string> _abuseFilterList;
  std::vector<std::u32string> _foldedWords;  // the words case-folded, in the same order
};

}  // namespace Ostrelvane::Table
