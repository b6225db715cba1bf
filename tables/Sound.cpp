/*
 * Checks that sound numbers resolve: one pass gathers the idx of every row and checks its
 * loudness, then the numbers the code names and those the active skills play are looked up in that
 * set.
 */
#include "tables/Sound.h"

#include <set>

#include "tables/SkillActive.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// The numbers that the code asks for by name.
constexpr int32_t NAMED_SOUNDS[] = {0,  1,  2,  3,  11,  12,  13,  18,  19,  20,  22,  28,  30,  31,  32, 33,
                                    34, 35, 36, 37, 106, 108, 109, 110, 113, 114, 117, 118, 121, 126, 127};

void CheckNumbers(TableDb::CheckReport& report) {
  std::set<int32_t> numbers;
  Sound::ForEachEntity([&](Sound& row) {
    numbers.insert(row.idx());
    // The range test is negated so that NaN, which fails both comparisons, is reported too.
    if (!(row.volume() >= 0.0f && row.volume() <= 1.0f)) {
      report.Error(row, Sound::Names::volume, fmt::format("a loudness of {}, not from 0 to 1", row.volume()));
    }
  });
  // The set has to be complete before this point, since a wanted number may stand in any row of
  // the table.
  for (int32_t idx : NAMED_SOUNDS) {
    if (!numbers.contains(idx)) report.Error(Sound::TableName, fmt::format("sound {} has no row", idx));
  }
  // The active skills play their sound number, 0 included.
  SkillActive::ForEachEntity([&](SkillActive& skill) {
    if (!numbers.contains(skill.sound_index())) {
      report.Error(skill, SkillActive::Names::sound_index,
                   fmt::format("{} names no Sound row by idx", skill.sound_index()));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({Sound::Names::idx});
  rules.AddCheck(&CheckNumbers);
}

}  // namespace

TABLEDB_REGISTER(Sound, &Rules);

}  // namespace Ostrelvane::BGData
