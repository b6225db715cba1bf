#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "data/Skill.h"
#include "tables/SkillType.h"

namespace Ostrelvane {

class ActiveSkill;

// The skill kinds no skill type of the tables creates. Each comes with a sample row: a copy of the
// table row it is nearest to, naming the kind's own templates, under a type of its own outside the
// tables, so that several can sit in one holder (CharacterSkill::AddSkill).
enum class UnassignedKind : int32_t { Bound, Drill, ElectricBall, Bat, SpiderMine, ThrowAxe, LightningAwake };

inline constexpr std::array<UnassignedKind, 7> UNASSIGNED_KINDS{
    UnassignedKind::Bound,      UnassignedKind::Drill,    UnassignedKind::ElectricBall,  UnassignedKind::Bat,
    UnassignedKind::SpiderMine, UnassignedKind::ThrowAxe, UnassignedKind::LightningAwake};

[[nodiscard]] const char* UnassignedName(UnassignedKind kind);
[[nodiscard]] SkillType UnassignedType(UnassignedKind kind);
[[nodiscard]] std::unique_ptr<ActiveSkill> CreateUnassignedSkill(UnassignedKind kind);
// The sample row at `level` (past the top level: awakened); none when the table lacks the row it
// copies.
[[nodiscard]] std::optional<Data::Skill::ActiveSkillInfo> UnassignedSampleRow(const Data::Skill& data,
                                                                              UnassignedKind kind,
                                                                              int32_t level);

}  // namespace Ostrelvane
