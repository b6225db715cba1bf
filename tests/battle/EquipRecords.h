#pragma once
// Equipment records made by a test, kept while the hero's equipment reads them.
#include <cstddef>
#include <deque>
#include <initializer_list>

#include "data/Skill.h"
#include "tables/SkillType.h"

namespace BattleTest {

class EquipRecords {
 public:
  // A record of that type with those values in order (value 1 first).
  const Ostrelvane::Data::Skill::EquipSkillInfo* Add(SkillType type, std::initializer_list<float> values) {
    Ostrelvane::Data::Skill::EquipSkillInfo& r = _records.emplace_back();
    r.type = type;
    float* slots[] = {&r.skillValue01, &r.skillValue02, &r.skillValue03,
                      &r.skillValue04, &r.skillValue05, &r.skillValue06};
    size_t i = 0;
    for (float v : values) *slots[i++] = v;
    return &r;
  }

 private:
  std::deque<Ostrelvane::Data::Skill::EquipSkillInfo> _records;
};

}  // namespace BattleTest
