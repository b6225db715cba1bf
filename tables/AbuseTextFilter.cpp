#include "tables/AbuseTextFilter.h"

namespace Ostrelvane::BGData {
namespace {

// An empty word occurs in every text and would refuse every nickname.
void CheckWords(TableDb::CheckReport& report) {
  AbuseTextFilter::ForEachEntity([&](AbuseTextFilter& row) {
    if (row.ftext().empty()) {
      report.Error(row, AbuseTextFilter::Names::ftext, "an empty word matches every nickname");
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddCheck(&CheckWords);
}

}  // namespace

TABLEDB_REGISTER(AbuseTextFilter, &Rules);

}  // namespace Ostrelvane::BGData
